// The document's handling of the link notices the application relays: messages for
// the user, hints for all views, the transfer flag, and the edits kept until the
// telephone system holds them.
#include "TavrelDoc.h"

#include "LinkMessages.h"
#include "LinkRefusalText.h"
#include "PbxDataTypeSet.h"
#include "PbxParams.h"
#include "StdLdbh.h"
#include "StdViewUpdate.h"
#include "TavrelApp.h"

#include <cstdlib>
#include <memory>
#include <set>

namespace {

typedef CStdViewUpdateHint Hint;

// Ends of reads after a log-in that may bring the kept edits' items and cells before
// the edits go back into the log without them: the read asked for, the cells asked
// for, and screens' reads that came between. Each asks again for what is missing;
// then the wait ends, so that a "Yes" waiting for the write never waits without end.
const int kKeptItemReads = 3;

// The oldest firmware family before this version number lacks fixes the manager relies on.
const int kFirstFullyCompatibleVersion = 19;

CString SystemIdentity(const CPbxParams* params)
{
    if (!params)
        return CString();
    return params->GetPbxType() + "|" + params->GetPbxRelease() + "|" + params->GetPbxVersion() + "|" +
           params->GetFirmwareVersion();
}

}  // namespace

void CTavrelDoc::BroadcastNotice(WPARAM kind, UINT notice, WPARAM wParam, LPARAM lParam)
{
    Hint hint;
    hint.AddType(Hint::hintPbxNotification);
    hint.m_noticeKind = static_cast<int>(kind);
    hint.m_notice = notice;
    hint.m_wParam = wParam;
    hint.m_lParam = lParam;
    UpdateAllViews(NULL, 0, &hint);
}

void CTavrelDoc::OnCacheHint(CObject* object)
{
    std::unique_ptr<CObject> owned(object);
    const Hint* hint = DYNAMIC_DOWNCAST(CStdViewUpdateHint, object);
    if (hint && CValueHintBatch::IsBatchable(*hint)) {
        m_valueHints.Add(*hint);
        // Gathered only while the cache's next notice waits right behind: any other
        // message finds the views told, as when each hint was broadcast at once.
        if (!IsCacheNoticeNext())
            FlushValueHints();
        return;
    }
    FlushValueHints();
    BroadcastNotice(UdbhNoticeHint, 0, 0, reinterpret_cast<LPARAM>(object));
    UpdateViewsKeepingFocus(object);
}

bool CTavrelDoc::IsCacheNoticeNext()
{
    MSG next;
    return ::PeekMessage(&next, NULL, 0, 0, PM_NOREMOVE | PM_NOYIELD) && next.hwnd == NULL &&
           next.message == WM_UDBH_NOTIFY;
}

void CTavrelDoc::FlushValueHints()
{
    std::unique_ptr<Hint> hint = m_valueHints.Take();
    if (!hint)
        return;
    BroadcastNotice(UdbhNoticeHint, 0, 0, reinterpret_cast<LPARAM>(hint.get()));
    UpdateViewsKeepingFocus(hint.get());
}

void CTavrelDoc::OnLinkNotification(WPARAM kind, UINT notice, WPARAM wParam, LPARAM lParam)
{
    if (kind == UdbhNoticeHint) {
        OnCacheHint(reinterpret_cast<CObject*>(lParam));
        return;
    }
    // An arriving item's notice leaves the batch gathering while more notices follow;
    // any other notice finds the views told of every value that came before it.
    const bool itemArrived = kind == UdbhNoticeRelay && (notice == WM_LINK_ITEM_DATA || notice == WM_LINK_ITEM_DATA_EX);
    if (!itemArrived || !IsCacheNoticeNext())
        FlushValueHints();
    BroadcastNotice(kind, notice, wParam, lParam);
    if (kind != UdbhNoticeRelay)
        return;

    switch (notice) {
    case WM_LINK_LOGIN_ACCEPTED:
        m_afterWrite = nullptr;
        m_bUpdateAfterReconcile = false;
        break;
    case WM_LINK_LOGIN_REFUSED:
        OnLoginRefused(wParam, lParam);
        break;
    case WM_LINK_LOGGED_OUT:
    case WM_LINK_NOTICE_C21:
        // The user chose to log out of the system he is connected to: edits of it he
        // did not write are given up.
        if (notice == WM_LINK_LOGGED_OUT && !m_connectedSystem.IsEmpty() && m_changesSystem == m_connectedSystem &&
            !m_bReconcileAfterRead)
            m_changes.Clear();
        OnConnectionEnded(notice);
        break;
    case WM_LINK_LOGOUT_REFUSED: {
        ShowText(LogoutRefusalMessage().textId, LogoutRefusalMessage().boxType);
        OnConnectionEnded(notice);
        Hint refused;
        refused.AddType(Hint::hintDisconnectRefused);
        UpdateAllViews(NULL, 0, &refused);
        break;
    }
    case WM_LINK_SYSTEM_PARAMS:
        OnSystemParams(wParam);
        break;
    case WM_LINK_DATA_TYPE: {
        if (m_pUdbh && m_pUdbh->IsReady())
            m_nTransferRunning = 1;
        CPbxDataTypeSet* batch = reinterpret_cast<CPbxDataTypeSet*>(wParam);
        if (batch && m_pFormat && m_pFormat->GetDataTypeSet())
            m_pFormat->GetDataTypeSet()->Merge(*batch);
        delete batch;
        break;
    }
    case WM_LINK_DATA_TYPES_END:
        if (m_pFormat && m_pFormat->GetDataTypeSet()) {
            m_pFormat->GetDataTypeSet()->BuildItemTypes(m_pViewInfo);
            m_pFormat->GetDataTypeSet()->Init();
        }
        m_nTransferRunning = 0;
        EnableViews(true);
        // Asked before the cache hears that the types are in, the kept edits' items
        // come with its first read, whatever screen is shown.
        if (m_bReconcileAfterRead && m_pUdbh)
            ReadKeptItems();
        break;
    case WM_LINK_READ_ITEMS_DONE:
    case WM_LINK_READ_CELLS_DONE:
        m_nTransferRunning = 0;
        EnableViews(true);
        OnItemsRead();
        break;
    case WM_LINK_ITEM_ACCEPTED:
        // One element of the write was answered: the write goes on.
        m_nTransferRunning = 1;
        OnElementAnswered(EUdbhElementAnswer::Accepted);
        break;
    case WM_LINK_ITEM_REJECTED:
    case WM_LINK_ITEM_VALUE:
        OnElementAnswered(EUdbhElementAnswer::Refused);
        break;
    case WM_LINK_WRITE_ITEM_UNSENT: {
        // Plain values: the item and the cause. The change stays pending.
        OnElementAnswered(EUdbhElementAnswer::Unsent);
        CStdLdbh* ldbh = CTavrelApp::GetApp() ? CTavrelApp::GetApp()->GetLdbh() : NULL;
        CString text;
        if (ldbh)
            text.Format(static_cast<LPCTSTR>(ldbh->GetText(IDS_WRITE_ITEM_UNSENT)), static_cast<unsigned>(wParam));
        ShowTextMessage(text, MB_ICONEXCLAMATION | MB_OK);
        break;
    }
    case WM_LINK_WRITE_DONE:
        OnWriteDone(wParam);
        break;
    case WM_LINK_TIMEOUT:
        ShowText(IDS_LINK_NOT_RESPONDING, MB_ICONINFORMATION);
        OnConnectionEnded(notice);
        break;
    case WM_LINK_CONNECTION_LOST:
        ShowText(IDS_LINK_SERVER_CLOSED, MB_ICONINFORMATION);
        OnConnectionEnded(notice);
        break;
    case WM_LINK_NOTICE_C26:
        ShowText(IDS_LINK_RESTABLISHED, MB_ICONINFORMATION);
        OnConnectionEnded(notice);
        break;
    case WM_LINK_CALL_REFUSED: {
        const DWORD* reason = reinterpret_cast<const DWORD*>(wParam);
        const CLinkRefusalMessage message = CallRefusalMessage(reason ? static_cast<int>(*reason & 0xFF) : -1);
        if (message.textId)
            ShowText(message.textId, message.boxType);
        break;
    }
    case WM_LINK_CALL_RELEASED:
    case WM_LINK_CHANNEL_CLOSE_ACK:
        if (m_bQuitAfterRelease)
            BroadcastQuit();
        break;
    case WM_LINK_CHANNEL_CLOSED:
        if (m_pUdbh && m_pUdbh->IsConnected())
            ShowText(IDS_LINK_COMMUNICATION_LOST, MB_OK);
        OnConnectionEnded(notice);
        break;
    default:
        break;
    }
}

void CTavrelDoc::OnLoginRefused(WPARAM wParam, LPARAM lParam)
{
    const BYTE* reason = reinterpret_cast<const BYTE*>(wParam);
    const BYTE* argument = reinterpret_cast<const BYTE*>(lParam);
    const CLinkRefusalMessage message =
        LoginRefusalMessage(reason ? *reason : 0, argument ? *argument : NoRefusalArgument);
    if (message.textId)
        ShowText(message.textId, message.boxType);
    // The notice once more, with the views enabled so that the user can try again.
    Hint hint;
    hint.AddType(Hint::hintPbxNotification);
    hint.AddType(Hint::hintEnable);
    hint.AddType(Hint::hintBusy);
    hint.m_noticeKind = UdbhNoticeRelay;
    hint.m_notice = WM_LINK_LOGIN_REFUSED;
    hint.m_wParam = wParam;
    hint.m_lParam = lParam;
    hint.m_enable = true;
    hint.m_busy = false;
    UpdateViewsKeepingFocus(&hint);
}

void CTavrelDoc::OnSystemParams(WPARAM wParam)
{
    CPbxParams* params = reinterpret_cast<CPbxParams*>(wParam);
    if (!params)
        return;
    m_connectedSystem = SystemIdentity(params);
    // Kept edits go back only to the system they were made on.
    m_bReconcileAfterRead = !m_changes.Empty() && m_changesSystem == m_connectedSystem && !AppInDemoMode();
    m_nKeptItemReadsLeft = kKeptItemReads;
    if (m_pFormat)
        m_pFormat->SetParams(params);
    else
        delete params;
    const CPbxParams* held = m_pFormat ? m_pFormat->GetParams() : NULL;
    if (held)
        m_pViewInfo->SetSystemVersion(*held);
    UpdateAllViews(NULL, 13, NULL);
    const int family = m_pViewInfo->GetVersionIndex();
    if (family == -1) {
        Connect(false);
    } else if (family == 0 && held && atoi(held->GetPbxVersion()) < kFirstFullyCompatibleVersion) {
        ShowText(IDS_SYSTEM_UPDATE_RECOMMENDED, MB_OK);
    }
}

void CTavrelDoc::OnElementAnswered(EUdbhElementAnswer answer)
{
    if (m_changes.IsWriting())
        m_changes.OnElementAnswered(answer);
}

void CTavrelDoc::OnWriteDone(WPARAM incomplete)
{
    m_nTransferRunning = 0;
    EnableViews(true);
    CUdbhWriteOutcome outcome;
    if (m_changes.IsWriting())
        outcome = m_changes.EndWrite();
    if (incomplete) {
        // Items that could not be sent were told one by one; only they are changes
        // now, so the log is made of them alone and the user stays where he is.
        if (m_pUdbh) {
            ClearHistory();
            m_bRecordingEdits = false;
            m_changes.Restore(*m_pUdbh);
            m_bRecordingEdits = true;
        }
        m_afterWrite = nullptr;
        return;
    }
    if (m_pUdbh && m_pUdbh->IsModified()) {
        // Edits made while the write ran: they are still to be written.
        m_afterWrite = nullptr;
        return;
    }
    ClearHistory();
    if (!outcome.refused.empty()) {
        // The system refused some values (they are read back): the user sees them first.
        m_afterWrite = nullptr;
        return;
    }
    if (m_bDisconnectAfterWrite) {
        m_bDisconnectAfterWrite = false;
        Connect(false);
    }
    RunAfterWrite();
}

void CTavrelDoc::OnConnectionEnded(UINT notice)
{
    // Nothing waits for a write that will never end.
    m_afterWrite = nullptr;
    m_bUpdateAfterReconcile = false;
    if (m_changes.IsWriting())
        m_changes.InterruptWrite();
    if (notice == WM_LINK_TIMEOUT || notice == WM_LINK_CONNECTION_LOST || notice == WM_LINK_NOTICE_C26)
        m_nTransferRunning = 0;
    Hint hint;
    hint.AddType(Hint::hintDisconnected);
    UpdateAllViews(NULL, 0, &hint);
    EnableViews(true);
    // Closing waited for the release of the call; a connection that broke ends it as well.
    if (m_bQuitAfterRelease && notice != WM_LINK_LOGOUT_REFUSED && notice != WM_LINK_LOGGED_OUT)
        BroadcastQuit();
    // No system is connected now: the end of a later session that never read one (a
    // refused log-in's) gives up no kept edit.
    if (notice != WM_LINK_LOGOUT_REFUSED) {
        m_connectedSystem.Empty();
        // Kept edits wait for the next log-in to their system; offline none is pending.
        m_bReconcileAfterRead = false;
    }
}

void CTavrelDoc::BroadcastQuit()
{
    Hint quit;
    quit.AddType(Hint::hintQuit);
    quit.AddType(Hint::hintEnable);
    quit.AddType(Hint::hintBusy);
    quit.m_enable = false;
    quit.m_busy = true;
    UpdateAllViews(NULL, 0, &quit);
}

// After a log-in the system's items were read again: edits kept from before go back
// into the cache's log (those the system already holds are dropped), so the next
// update writes them. The first screen after the log-in need not show the kept edits'
// items: they are read first, as an edit whose item the cache does not hold cannot go
// back into the log (it stayed kept, but was no longer pending: never asked about,
// never written). A write asked for before goes ahead now.
void CTavrelDoc::OnItemsRead()
{
    if (!m_bReconcileAfterRead || !m_pUdbh)
        return;
    if (m_nKeptItemReadsLeft > 0) {
        --m_nKeptItemReadsLeft;
        if (ReadKeptItems())
            return;
    }
    m_bReconcileAfterRead = false;
    std::vector<CUdbhChangedCell> notApplied;
    m_bRecordingEdits = false;
    m_changes.Reconcile(*m_pUdbh, notApplied);
    m_bRecordingEdits = true;
    Hint hint;
    hint.AddType(Hint::hintValueChanged);
    for (const CUdbhChangedCell& cell : m_changes.Cells())
        hint.AddItem(cell.item, cell.row, cell.column);
    UpdateAllViews(NULL, 0, &hint);
    // Edits whose values never came stay kept (for the next log-in to this system) but
    // are not written now: what waited for the write does not go on without them.
    if (!notApplied.empty())
        m_afterWrite = nullptr;
    if (m_bUpdateAfterReconcile) {
        m_bUpdateAfterReconcile = false;
        const bool asked = UpdateSystem();
        if (!IsExporting()) {
            // Nothing was left to write (the system held every kept value): the user goes on.
            if (asked && !HasPendingEdits())
                RunAfterWrite();
            else
                m_afterWrite = nullptr;
        }
    }
    if (!notApplied.empty())
        ShowText(IDS_KEPT_EDITS_NOT_READ, MB_ICONEXCLAMATION);
}

bool CTavrelDoc::ReadKeptItems()
{
    // An item the cache holds whole is read, or is being read: its read was asked for
    // with the first read after the log-in (a cached item without cells is read again
    // then). Asking again for one the system holds empty would never be answered (the
    // cache serves a cached item), and the kept edits would wait for ever. An item read
    // cell by cell is never read whole: the kept cell itself is asked for (once while
    // its read is under way).
    std::set<CTI_CFG_ID> missing;
    bool cellsAwaited = false;
    for (const CUdbhChangedCell& cell : m_changes.Cells()) {
        if (m_pUdbh->GetCellCount(cell.item) < 0) {
            missing.insert(cell.item);
        } else if (m_pUdbh->IsOnDemand(cell.item)) {
            CTI_CFG_DATA_TYPE type = PBX_NO_TYPE;
            COleVariant value;
            if (!m_pUdbh->GetValueEx(cell.item, cell.row, cell.column, type, value))
                cellsAwaited = true;
        }
    }
    if (!missing.empty()) {
        CMsgUsrIPbxIImportRowArray rows;
        for (CTI_CFG_ID item : missing)
            rows.AddId(item);
        m_pUdbh->RequestData(rows);
    }
    return !missing.empty() || cellsAwaited;
}

void CTavrelDoc::OnRecordedEdit(CTI_CFG_ID item, int row, int column, const VARIANT& before, const VARIANT& value)
{
    // The demonstration system takes no writes: its edits are never kept.
    if (!m_bRecordingEdits || AppInDemoMode())
        return;
    if (m_changes.Empty())
        m_changesSystem = m_connectedSystem;
    m_changes.Record(item, row, column, before, value);
}

void CTavrelDoc::ShowTextMessage(const CString& text, UINT type) { AfxMessageBox(text, type); }
