#include "CoreSession.h"
#include "ValueText.h"

#include <LinkMessages.h>
#include <PbxDataTypeSet.h>
#include <PbxParams.h>
#include <StdViewUpdateHint.h>
#include <UdbhMessages.h>

#include <cstdarg>

namespace {

bool Is(WPARAM kind, const MSG& block, WPARAM wantedKind, UINT wanted)
{
    return kind == wantedKind && block.message == wanted;
}

// Columns a row of the manager's items can have.
constexpr int kMaxColumns = 256;

bool IsRelay(WPARAM kind, const MSG& block, UINT wanted) { return Is(kind, block, UdbhNoticeRelay, wanted); }

// Removes the next message posted to this thread, waiting until `deadline`.
bool NextMessage(MSG& msg, DWORD deadline)
{
    for (;;) {
        if (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            return true;
        const DWORD now = ::GetTickCount();
        if (static_cast<LONG>(deadline - now) <= 0)
            return false;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, deadline - now, QS_ALLPOSTMESSAGE);
    }
}

} // namespace

CoreSession::CoreSession(FILE* out, DWORD timeoutMs) : m_out(out), m_timeoutMs(timeoutMs)
{
    MSG msg;
    ::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);  // gives this thread its queue
}

CoreSession::~CoreSession() { Stop(); }

void CoreSession::Report(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(m_out, format, args);
    va_end(args);
    std::fputc('\n', m_out);
    std::fflush(m_out);
}

bool CoreSession::Start(CWinThread* linkThread, bool demonstration)
{
    m_link = linkThread;
    m_udbh = static_cast<CUdbh*>(AfxBeginThread(RUNTIME_CLASS(CUdbh), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (!m_udbh)
        return false;
    m_udbh->m_bAutoDelete = FALSE;
    if (!m_udbh->Init(linkThread, &m_ui, &m_format))
        return false;
    m_udbh->SetTransactionThread(linkThread, demonstration);
    m_format.Init(m_udbh);
    m_udbh->ResumeThread();
    return true;
}

void CoreSession::Stop()
{
    if (!m_udbh)
        return;
    m_udbh->PostThreadMessage(WM_QUIT, 0, 0);
    ::WaitForSingleObject(m_udbh->m_hThread, 10000);
    // Notices still queued for this thread carry payloads the cache handed over.
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        if (msg.message == WM_UDBH_NOTIFY)
            Handle(msg.wParam, *reinterpret_cast<MSG*>(msg.lParam));
    delete m_udbh;
    m_udbh = nullptr;
}

bool CoreSession::RunUntil(const std::function<bool(WPARAM kind, const MSG& block)>& done)
{
    const DWORD deadline = ::GetTickCount() + m_timeoutMs;
    MSG msg;
    while (NextMessage(msg, deadline)) {
        if (msg.message != WM_UDBH_NOTIFY)
            continue;
        MSG* block = reinterpret_cast<MSG*>(msg.lParam);
        const bool finished = done(msg.wParam, *block);
        const bool lost = IsRelay(msg.wParam, *block, WM_LINK_CONNECTION_LOST) ||
                          IsRelay(msg.wParam, *block, WM_LINK_TIMEOUT);
        Handle(msg.wParam, *block);
        m_udbh->Acknowledge(msg.wParam, msg.lParam);
        if (finished)
            return true;
        if (lost)
            return false;
    }
    Report("timeout after %lu ms", static_cast<unsigned long>(m_timeoutMs));
    return false;
}

// What the document does with the payloads that the cache relays.
void CoreSession::Handle(WPARAM kind, const MSG& block)
{
    if (kind == UdbhNoticeHint) {
        delete reinterpret_cast<CStdViewUpdateHint*>(block.lParam);
        return;
    }
    if (kind != UdbhNoticeRelay)
        return;
    switch (block.message) {
    case WM_LINK_SYSTEM_PARAMS: {
        CPbxParams* params = reinterpret_cast<CPbxParams*>(block.wParam);
        Report("params type=\"%s\" release=\"%s\" firmware=\"%s\"", static_cast<const char*>(params->GetPbxType()),
               static_cast<const char*>(params->GetPbxRelease()),
               static_cast<const char*>(params->GetFirmwareVersion()));
        m_format.SetParams(params);
        break;
    }
    case WM_LINK_DATA_TYPE: {
        CPbxDataTypeSet* batch = reinterpret_cast<CPbxDataTypeSet*>(block.wParam);
        m_format.GetDataTypeSet()->Merge(*batch);
        delete batch;
        ++m_typeBatches;
        break;
    }
    case WM_LINK_ITEM_ERROR:
        ++m_itemErrors;
        Report("item-error %u cause %u", static_cast<unsigned>(block.wParam & 0xFF),
               static_cast<unsigned>(block.lParam & 0xFF));
        break;
    case WM_LINK_ITEM_ACCEPTED:
        ++m_accepted;
        break;
    case WM_LINK_ITEM_REJECTED:
        ++m_rejected;
        Report("write-rejected %u cause %u", static_cast<unsigned>(block.wParam & 0xFF),
               static_cast<unsigned>(block.lParam & 0xFF));
        break;
    case WM_LINK_CONNECTION_LOST:
        m_connectionLost = true;
        Report("connection lost");
        break;
    case WM_LINK_TIMEOUT:
        Report("link timeout");
        break;
    default:
        break;
    }
}

bool CoreSession::LogIn(const char* password)
{
    m_typeBatches = 0;
    bool refused = false;
    m_udbh->LogIn(password);
    const bool answered = RunUntil([&refused](WPARAM kind, const MSG& block) {
        refused = IsRelay(kind, block, WM_LINK_LOGIN_REFUSED);
        return refused || Is(kind, block, UdbhNoticeInternal, WM_UDBH_TYPES_READY);
    });
    if (refused) {
        Report("login refused");
        return false;
    }
    if (!answered)
        return false;
    Report("login accepted types %d", m_typeBatches);
    return true;
}

bool CoreSession::ReadItems(const std::vector<int>& items)
{
    CMsgUsrIPbxIImportRowArray rows;
    for (int item : items)
        rows.AddId(static_cast<CTI_CFG_ID>(item));
    const DWORD start = ::GetTickCount();
    m_itemErrors = 0;
    if (!m_udbh->RequestData(rows)) {
        Report("read failed request");
        return false;
    }
    if (!RunUntil([](WPARAM kind, const MSG& block) { return IsRelay(kind, block, WM_LINK_READ_ITEMS_DONE); }))
        return false;
    int cells = 0;
    for (int item : items)
        cells += std::max(0, m_udbh->GetCellCount(static_cast<CTI_CFG_ID>(item)));
    Report("read done items %u cells %d errors %d ms %lu", static_cast<unsigned>(items.size()), cells, m_itemErrors,
           static_cast<unsigned long>(::GetTickCount() - start));
    return true;
}

void CoreSession::Dump(const std::vector<int>& items)
{
    for (int item : items) {
        const CTI_CFG_ID id = static_cast<CTI_CFG_ID>(item);
        const int count = m_udbh->GetCellCount(id);
        Report("item %d cells %d", item, count);
        // Rows and columns may have gaps: scan until every cell held has been seen.
        const int maxRow = m_udbh->GetMaxRow(id);
        int found = 0;
        for (int row = 0; found < count && row <= maxRow; ++row) {
            for (int column = 0; found < count && column < kMaxColumns; ++column) {
                COleVariant value;
                if (!m_udbh->GetValue(id, row, column, value))
                    continue;
                ++found;
                Report("cell %d %d %d %s", item, row, column, DescribeVariant(value).c_str());
            }
        }
    }
}

bool CoreSession::Edit(int item, int row, int column, const VARIANT& value)
{
    const bool ok = m_udbh->SetValue(static_cast<CTI_CFG_ID>(item), row, column, value, true, false, true, false);
    Report("edit %d %d %d %s %s", item, row, column, DescribeVariant(value).c_str(), ok ? "ok" : "refused");
    return ok;
}

bool CoreSession::Undo()
{
    CUdbh::COperationItem operation;
    const bool ok = m_udbh->Undo(operation);
    if (ok)
        Report("undo %d %d %d %s", operation.m_item, operation.m_row, operation.m_column,
               DescribeVariant(operation.m_oldValue).c_str());
    else
        Report("undo nothing");
    return ok;
}

bool CoreSession::Update()
{
    m_accepted = m_rejected = 0;
    const DWORD start = ::GetTickCount();
    m_udbh->Export();
    if (!RunUntil([](WPARAM kind, const MSG& block) { return IsRelay(kind, block, WM_LINK_WRITE_DONE); })) {
        Report("update incomplete accepted %d rejected %d modified %d", m_accepted, m_rejected,
               m_udbh->IsModified() ? 1 : 0);
        return false;
    }
    Report("update done accepted %d rejected %d modified %d ms %lu", m_accepted, m_rejected,
           m_udbh->IsModified() ? 1 : 0, static_cast<unsigned long>(::GetTickCount() - start));
    return true;
}

bool CoreSession::LogOut()
{
    m_udbh->EndSession();
    if (!RunUntil([](WPARAM kind, const MSG& block) { return IsRelay(kind, block, WM_LINK_LOGGED_OUT); }))
        return false;
    Report("logout done");
    return true;
}
