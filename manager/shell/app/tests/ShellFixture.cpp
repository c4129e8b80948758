/*
 * Runs the document against a running cache thread, with a second thread in the link's place that
 * records requests and answers none. A test posts to the cache what the link would have sent, then
 * pumps its own message queue so that the cache's notices reach the application object. The
 * recording view keeps what the document broadcasts, for the test to inspect afterwards.
 */
#include "ShellFixture.h"

#include "ImportExportRows.h"
#include "PbxParams.h"

IMPLEMENT_DYNCREATE(CStandInLink, CWinThread)

BOOL CStandInLink::PreTranslateMessage(MSG* msg)
{
    // Thread messages carry no window handle; a message for a window is left to normal dispatch.
    if (msg->hwnd)
        return FALSE;
    switch (msg->message) {
    // The sender gives up the block in wParam, so each case frees it as the type it was made with.
    case WM_LINK_LOGIN:
        delete reinterpret_cast<CString*>(msg->wParam);
        break;
    case WM_LINK_READ_ITEMS: {
        CMsgUsrIPbxIImportRowArray* rows = reinterpret_cast<CMsgUsrIPbxIImportRowArray*>(msg->wParam);
        std::vector<CTI_CFG_ID> items;
        for (int i = 0; rows && i < rows->GetSize(); ++i)
            items.push_back(rows->GetData()[i].m_item);
        delete rows;
        // This lock ends with the case's braces, before the one below is taken: the mutex is not
        // recursive, and holding both would hang the thread.
        std::lock_guard<std::mutex> lock(m_lock);
        m_reads.push_back(items);
        break;
    }
    case WM_LINK_READ_CELLS:
        delete reinterpret_cast<CMsgUsrIPbxIImportExArray*>(msg->wParam);
        break;
    case WM_LINK_WRITE_ITEMS:
        delete reinterpret_cast<CMsgUsrIPbxIExport*>(msg->wParam);
        break;
    default:
        break;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_requests.push_back(msg->message);
    return TRUE;
}

// Returns a copy made under the lock, since the link thread may append while the test reads.
std::vector<UINT> CStandInLink::Requests()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

std::vector<std::vector<CTI_CFG_ID>> CStandInLink::Reads()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_reads;
}

int CStandInLink::Count(UINT message)
{
    int count = 0;
    for (UINT request : Requests())
        if (request == message)
            ++count;
    return count;
}

// Copies the fields out, because a hint may live only as long as its broadcast. An update without
// a hint, such as code 13 with a null object, leaves an entry with just its code.
void CHintRecorder::OnUpdate(CView*, LPARAM code, CObject* object)
{
    Seen entry{code, {}, false, false, 0, {}};
    if (CStdViewUpdateHint* hint = dynamic_cast<CStdViewUpdateHint*>(object)) {
        for (int i = 0; i < hint->m_items.GetSize(); ++i)
            entry.items.push_back(hint->m_items.ElementAt(i)->m_item);
        for (int i = 0; i < hint->m_types.GetCount(); ++i)
            entry.types.push_back(static_cast<int>(hint->m_types.GetAt(i)));
        entry.enable = hint->m_enable;
        entry.busy = hint->m_busy;
        entry.notice = hint->m_notice;
    }
    seen.push_back(entry);
}

bool CHintRecorder::Saw(int type) const
{
    for (const Seen& entry : seen)
        for (int t : entry.types)
            if (t == type)
                return true;
    return false;
}

// Searches from the newest entry back: 1 or 0 for the last hint that enabled or disabled the
// views, -1 if none did.
int CHintRecorder::LastEnable() const
{
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
        for (int t : it->types)
            if (t == CStdViewUpdateHint::hintEnable)
                return it->enable ? 1 : 0;
    return -1;
}

void ShellFixture::SetUp()
{
    theTestApp.Texts().shown.clear();
    theTestApp.Texts().answer = IDOK;
    theTestApp.acknowledged.clear();
    theTestApp.SetDemoMode(false);
    theTestApp.SetLinkState(LinkStateOffline);
    // Created suspended so that auto-delete is off before the thread can run; otherwise the object
    // could delete itself on ending, and TearDown still waits on its handle and deletes it.
    link = static_cast<CStandInLink*>(AfxBeginThread(RUNTIME_CLASS(CStandInLink), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    link->m_bAutoDelete = FALSE;
    link->ResumeThread();
    format = new CPbxFormat;
    udbh = static_cast<CUdbh*>(AfxBeginThread(RUNTIME_CLASS(CUdbh), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    udbh->m_bAutoDelete = FALSE;
    // The cache gets its link, application and catalogue before its thread starts.
    ASSERT_TRUE(udbh->Init(link, &theTestApp, format));
    udbh->ResumeThread();
    format->Init(udbh);
    doc = MakeDocument();
    // MFC closes and deletes an auto-delete document when its last view is removed, which TearDown
    // does before its own delete.
    doc->m_bAutoDelete = FALSE;
    doc->UseCache(udbh, format);
    view = new CHintRecorder;
    doc->AddView(view);
    theTestApp.UseDocument(doc);
}

// The order matters: the application lets go of the document first, the cache thread ends before
// the objects it works with are deleted, and the link goes last, as the cache may post to it until
// then.
void ShellFixture::TearDown()
{
    theTestApp.UseDocument(NULL);
    RunFor(50);
    doc->RemoveView(view);
    delete view;
    udbh->PostThreadMessage(WM_QUIT, 0, 0);
    ::WaitForSingleObject(udbh->m_hThread, 5000);
    // Notices the cache posted before it ended: their blocks are the cache's to free.
    MSG msg;
    // With the cache thread ended no new notice can arrive, and the cache object still exists
    // while the leftovers are handled.
    while (::PeekMessage(&msg, NULL, WM_UDBH_NOTIFY, WM_UDBH_NOTIFY, PM_REMOVE))
        theTestApp.HandleUdbhNotice(msg.wParam, reinterpret_cast<MSG*>(msg.lParam));
    delete doc;
    delete udbh;
    delete format;
    link->PostThreadMessage(WM_QUIT, 0, 0);
    ::WaitForSingleObject(link->m_hThread, 5000);
    delete link;
}

void ShellFixture::PostFromLink(UINT message, WPARAM wParam, LPARAM lParam)
{
    ASSERT_TRUE(udbh->PostThreadMessage(message, wParam, lParam));
}

bool ShellFixture::RunUntil(UINT notice, WPARAM kind)
{
    // Some notices wait for the cache's own timers (the cell watchdog's 1.5 s): on a
    // machine busy with builds those fire late, and a notice that comes is never a
    // failure. The limit only ends a wait for one that never comes.
    const DWORD end = ::GetTickCount() + 10000;
    // The signed difference survives the tick counter's wrap: from 0xFFFFFF00 the end is 0x2610,
    // and subtracting still gives 10000.
    while (static_cast<LONG>(end - ::GetTickCount()) > 0) {
        MSG msg;
        if (!::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
            continue;
        }
        if (msg.message != WM_UDBH_NOTIFY) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            continue;
        }
        MSG* block = reinterpret_cast<MSG*>(msg.lParam);
        // Compared before the handler runs, as the block may be gone afterwards.
        const bool done = msg.wParam == kind && block->message == notice;
        theTestApp.HandleUdbhNotice(msg.wParam, block);
        if (done)
            return true;
    }
    return false;
}

// Pumps for the whole time whatever arrives, which suits a check that something does not happen.
void ShellFixture::RunFor(DWORD ms)
{
    const DWORD end = ::GetTickCount() + ms;
    while (static_cast<LONG>(end - ::GetTickCount()) > 0) {
        MSG msg;
        if (!::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_UDBH_NOTIFY)
            theTestApp.HandleUdbhNotice(msg.wParam, reinterpret_cast<MSG*>(msg.lParam));
        else
            ::DispatchMessage(&msg);
    }
}

// One cell in column 0, on the heap: whoever receives the message it is posted with takes it over.
CMsgPbxIUsrIImport* ShellFixture::ItemAnswer(CTI_CFG_ID item, int row, long value)
{
    CMsgPbxIUsrIImport* import = new CMsgPbxIUsrIImport;
    CMsgPbxIUsrIImportRowArray rows;
    rows.m_item = item;
    rows.m_rowDataType = 10;
    rows.m_columnDataType = 10;
    rows.m_valueDataType = 241;
    CMsgPbxIUsrIImportRow cell(static_cast<DWORD>(row), 0, COleVariant(value));
    rows.Add(cell);
    import->Add(rows);
    return import;
}

// Puts the value into the cache directly from the test's thread, with no link message or notice to
// wait for.
void ShellFixture::Store(CTI_CFG_ID item, int row, int column, long value)
{
    CMsgPbxIUsrIImport import;
    CMsgPbxIUsrIImportRowArray rows;
    rows.m_item = item;
    rows.m_rowDataType = 10;
    rows.m_columnDataType = 10;
    rows.m_valueDataType = 241;
    CMsgPbxIUsrIImportRow cell(static_cast<DWORD>(row), static_cast<DWORD>(column), COleVariant(value));
    rows.Add(cell);
    import.Add(rows);
    udbh->StoreItems(import, true);
}

// -999 marks a value that is held but is not a long; ValueOf gives -1000 when the cache has none.
long ValueOfVariant(const VARIANT& value) { return value.vt == VT_I4 ? value.lVal : -999; }

long ShellFixture::ValueOf(CTI_CFG_ID item, int row, int column)
{
    COleVariant value;
    if (!udbh->GetValue(item, row, column, value))
        return -1000;
    return ValueOfVariant(value);
}

// Plays a log-in step by step, waiting for each notice before posting the next message. The
// parameters pass to the document's side, which keeps or deletes them. The last wait is for the
// cache's internal notice, not a relayed one, so the test goes on once the cache has reported its
// types ready.
void ShellFixture::Connect(const char* type)
{
    PostFromLink(WM_LINK_LOGIN_ACCEPTED);
    ASSERT_TRUE(RunUntil(WM_LINK_LOGIN_ACCEPTED));
    CPbxParams* params = new CPbxParams;
    lstrcpynA(params->m_systemType, type, sizeof(params->m_systemType));
    PostFromLink(WM_LINK_SYSTEM_PARAMS, reinterpret_cast<WPARAM>(params));
    ASSERT_TRUE(RunUntil(WM_LINK_SYSTEM_PARAMS));
    PostFromLink(WM_LINK_DATA_TYPES_END);
    ASSERT_TRUE(RunUntil(WM_UDBH_TYPES_READY, UdbhNoticeInternal));
}
