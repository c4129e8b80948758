/*
 * Runs the cache as a thread of its own between the link thread and the user interface. Messages
 * from the link are dispatched by the message map, requests leave through PostToLink, and
 * PostToGui sends notices and hints to the user-interface thread in heap blocks that change owner
 * with the message. A hidden window gives the thread its timers. Init or SetTransactionThread must
 * supply the link thread before a request can go out.
 */
#include "Udbh.h"
#include "LinkMessages.h"

IMPLEMENT_DYNCREATE(CUdbh, CWinThread)

BEGIN_MESSAGE_MAP(CUdbhWnd, CWnd)
    ON_WM_TIMER()
    ON_MESSAGE(WM_UDBH_NOTIFY_DONE, OnNotifyDone)
END_MESSAGE_MAP()

void CUdbhWnd::OnTimer(UINT_PTR id)
{
    if (m_udbh)
        m_udbh->OnTimer(id);
}

LRESULT CUdbhWnd::OnNotifyDone(WPARAM wParam, LPARAM lParam)
{
    if (m_udbh)
        m_udbh->OnNotifyDone(wParam, lParam);
    return 0;
}

// These handlers run one after another on the cache thread. ON_THREAD_MESSAGE sees only messages
// posted to the thread itself, not those addressed to a window.
BEGIN_MESSAGE_MAP(CUdbh, CWinThread)
    ON_THREAD_MESSAGE(WM_LINK_WRITE_DONE, OnWriteDone)
    ON_THREAD_MESSAGE(WM_LINK_WRITE_ITEM_UNSENT, OnWriteItemUnsent)
    ON_THREAD_MESSAGE(WM_LINK_ITEM_ACCEPTED, OnItemAccepted)
    ON_THREAD_MESSAGE(WM_LINK_ITEM_VALUE, OnItemValue)
    ON_THREAD_MESSAGE(WM_LINK_ITEM_REJECTED, OnItemRejected)
    ON_THREAD_MESSAGE(WM_LINK_ITEM_DATA, OnItemData)
    ON_THREAD_MESSAGE(WM_LINK_READ_ITEMS_DONE, OnReadItemsDone)
    ON_THREAD_MESSAGE(WM_LINK_READ_CELLS_DONE, OnReadCellsDone)
    ON_THREAD_MESSAGE(WM_LINK_ITEM_ERROR, OnItemError)
    ON_THREAD_MESSAGE(WM_LINK_NOTICE_C14, OnNoticeC14)
    ON_THREAD_MESSAGE(WM_LINK_DATA_TYPE, OnDataType)
    ON_THREAD_MESSAGE(WM_LINK_DATA_TYPES_END, OnDataTypesEnd)
    ON_THREAD_MESSAGE(WM_LINK_NOTICE_C07, OnNoticeC07)
    ON_THREAD_MESSAGE(WM_LINK_SYSTEM_PARAMS, OnSystemParams)
    ON_THREAD_MESSAGE(WM_LINK_LOGIN_REFUSED, OnLoginRefused)
    ON_THREAD_MESSAGE(WM_LINK_LOGIN_ACCEPTED, OnLoginAccepted)
    ON_THREAD_MESSAGE(WM_LINK_LOGOUT_REFUSED, OnEndSessionRefused)
    ON_THREAD_MESSAGE(WM_LINK_LOGGED_OUT, OnSessionEnded)
    ON_THREAD_MESSAGE(WM_LINK_ITEM_DATA_EX, OnItemDataEx)
    ON_THREAD_MESSAGE(WM_LINK_ITEM_ERROR_EX, OnItemErrorEx)
    ON_THREAD_MESSAGE(WM_LINK_NOTICE_C21, OnNoticeC21)
    ON_THREAD_MESSAGE(WM_LINK_NOTICE_C22, OnNoticeC22)
    ON_THREAD_MESSAGE(WM_LINK_TIMEOUT, OnTimeout)
    ON_THREAD_MESSAGE(WM_LINK_CONNECTION_LOST, OnConnectionLost)
    ON_THREAD_MESSAGE(WM_LINK_NOTICE_C26, OnNoticeC26)
    ON_THREAD_MESSAGE(WM_LINK_CALL_REFUSED, OnCallRefused)
    ON_THREAD_MESSAGE(WM_LINK_RELEASE_REFUSED, OnCallRefused)
    ON_THREAD_MESSAGE(WM_LINK_CALL_RELEASED, OnCallReleased)
    ON_THREAD_MESSAGE(WM_LINK_CHANNEL_INDICATED, OnChannelIndicated)
    ON_THREAD_MESSAGE(WM_LINK_CHANNEL_CLOSED, OnChannelClosed)
    ON_THREAD_MESSAGE(WM_LINK_CHANNEL_CLOSE_ACK, OnChannelCloseAck)
    ON_THREAD_MESSAGE(WM_UDBH_NOTIFY_DONE, OnNotifyDone)
    ON_THREAD_MESSAGE(WM_UDBH_IMPORT_ROWS, OnImportRows)
    ON_THREAD_MESSAGE(WM_UDBH_SEND_READS, OnSendReads)
END_MESSAGE_MAP()

CUdbh::CUdbh()
    : m_undoBlocked(false), m_paramsReceived(false), m_typesReceived(false), m_connected(false), m_exporting(false),
      m_format(nullptr), m_linkThread(nullptr), m_userInterfaceThread(nullptr), m_wnd(this), m_demonstration(false),
      m_requestsSinceIdle(false), m_linkStateSink(nullptr), m_editObserver(nullptr)
{
}

CUdbh::~CUdbh() {}

// ---------------------------------------------------------------------------
// Lifetime
// ---------------------------------------------------------------------------

bool CUdbh::Init(CWinThread* linkThread, CWinThread* userInterfaceThread, CPbxFormat* format)
{
    // Each pointer is stored before the next is checked, so a failed call leaves the earlier ones
    // set: a null format returns false with both threads stored.
    CLock lock(m_lock);
    if (!linkThread)
        return false;
    m_linkThread = linkThread;
    if (!userInterfaceThread)
        return false;
    m_userInterfaceThread = userInterfaceThread;
    if (!format)
        return false;
    m_format = format;
    return true;
}

void CUdbh::SetTransactionThread(CWinThread* linkThread, bool demonstration)
{
    CLock lock(m_lock);
    m_linkThread = linkThread;
    m_demonstration = demonstration;
}

BOOL CUdbh::InitInstance()
{
    m_wnd.m_udbh = this;
    const CString windowClass = AfxRegisterWndClass(0, NULL, NULL, NULL);
    // The window has to be created here, on the cache thread, because Windows delivers timer
    // messages to the thread that owns the window. It has no size and no visible style.
    m_wnd.CreateEx(WS_EX_TOOLWINDOW, windowClass, "", 0, 0, 0, 0, 0, NULL, NULL, NULL);
    return TRUE;
}

int CUdbh::ExitInstance()
{
    // Only the thread that created a window can destroy it, so this must happen before the thread
    // ends.
    if (m_wnd.GetSafeHwnd())
        m_wnd.DestroyWindow();
    return CWinThread::ExitInstance();
}

// ---------------------------------------------------------------------------
// Posting
// ---------------------------------------------------------------------------

bool CUdbh::PostToLink(UINT message)
{
    CWinThread* link = nullptr;
    {
        CLock lock(m_lock);
        link = m_linkThread;
    }
    return link && link->PostThreadMessage(message, 0, 0);
}

void CUdbh::PostToGui(WPARAM kind, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A thread message has room for two words and kind takes one of them, so the message number
    // and its parameters travel in a MSG on the heap.
    MSG* block = new MSG;
    ZeroMemory(block, sizeof(MSG));
    block->message = message;
    block->wParam = wParam;
    block->lParam = lParam;
    if (!m_userInterfaceThread ||
        !m_userInterfaceThread->PostThreadMessage(WM_UDBH_NOTIFY, kind, reinterpret_cast<LPARAM>(block))) {
        // After a failed post nobody else will receive the block, so it is freed here, and with it
        // a hint that lParam points to.
        if (kind == UdbhNoticeHint)
            delete reinterpret_cast<CStdViewUpdateHint*>(lParam);
        delete block;
    }
}

// Takes over the hint. The caller must not touch it afterwards: the receiver, or a failed post,
// may already have deleted it.
void CUdbh::PostHint(CStdViewUpdateHint* hint) { PostToGui(UdbhNoticeHint, 0, 0, reinterpret_cast<LPARAM>(hint)); }

CStdViewUpdateHint* CUdbh::NewHint(CStdViewUpdateHint::EType type)
{
    CStdViewUpdateHint* hint = new CStdViewUpdateHint;
    hint->AddType(type);
    return hint;
}

void CUdbh::PostEnableBusyHint(bool withImportStarted, bool enable, bool busy)
{
    // One hint carries all the codes, so they arrive in one broadcast; the arguments true, false,
    // true mean import started, disabled and busy.
    CStdViewUpdateHint* hint = new CStdViewUpdateHint;
    if (withImportStarted)
        hint->AddType(CStdViewUpdateHint::hintImportStarted);
    hint->AddType(CStdViewUpdateHint::hintEnable);
    hint->AddType(CStdViewUpdateHint::hintBusy);
    hint->m_enable = enable ? 1 : 0;
    hint->m_busy = busy ? 1 : 0;
    PostHint(hint);
}

void CUdbh::NotifyItemsChanged(const CMsgPbxIUsrIImport& import)
{
    // Two items with 3 and 2 rows give one hint with 5 cells. An empty import still posts a hint,
    // without cells.
    CStdViewUpdateHint* hint = NewHint(CStdViewUpdateHint::hintValueChanged);
    for (int i = 0; i < import.GetSize(); ++i) {
        const CMsgPbxIUsrIImportRowArray& item = import.GetData()[i];
        for (int r = 0; r < item.GetSize(); ++r) {
            const CMsgPbxIUsrIImportRow& row = item.GetData()[r];
            hint->AddItem(item.m_item, static_cast<int>(row.m_row), static_cast<int>(row.m_column));
        }
    }
    PostHint(hint);
}

// Sends the block back to the cache thread, whichever thread calls. The caller must not use the
// block afterwards.
void CUdbh::Acknowledge(WPARAM kind, LPARAM block)
{
    // A cache thread that no longer runs cannot take the answer: the follow-up then
    // runs here, so the block and what it carries are still freed.
    if (!PostThreadMessage(WM_UDBH_NOTIFY_DONE, kind, block))
        OnNotifyDone(kind, block);
}

void CUdbh::StartTimer(ETimer id, UINT delay)
{
    // Without the window this does nothing. Starting a timer that already runs replaces it with
    // the new delay.
    if (m_wnd.GetSafeHwnd())
        m_wnd.SetTimer(id, delay, NULL);
}

void CUdbh::StopTimer(ETimer id)
{
    if (m_wnd.GetSafeHwnd())
        m_wnd.KillTimer(id);
}

// ---------------------------------------------------------------------------
// Log-in and connection
// ---------------------------------------------------------------------------

void CUdbh::LogIn(const char* password) { PostToLink(WM_LINK_LOGIN, new CString(password ? password : "")); }

void CUdbh::EndSession() { PostToLink(WM_LINK_LOGOUT); }

void CUdbh::FactoryReset()
{
    PostToLink(WM_LINK_FACTORY_RESET);
    // Runs the handler of that notice at once, without waiting for an answer from the link.
    OnNoticeC21(0, 0);
}

void CUdbh::SetServerMode(bool on)
{
    if (m_linkStateSink)
        m_linkStateSink->SetLinkState(on ? 1 : 0);
    PostToLink(on ? WM_LINK_GO_ONLINE : WM_LINK_GO_OFFLINE);
}

void CUdbh::RequestSystemParams() { PostToLink(WM_LINK_READ_PARAMS); }

// The argument is one heap byte with the value 0xFF, not an array of 255 bytes.
void CUdbh::RequestDataTypes() { PostToLink(WM_LINK_READ_TYPES, new BYTE(0xFF)); }

bool CUdbh::IsConnected()
{
    CLock lock(m_lock);
    return m_connected;
}

bool CUdbh::IsReady()
{
    CLock lock(m_lock);
    // All three flags are read under one lock, so a Reset on another thread cannot fall between
    // them.
    return m_connected && m_paramsReceived && m_typesReceived;
}

void CUdbh::Reset()
{
    // The entries in m_values are not cleared here; ForgetPreviousSystem is what empties them.
    CLock lock(m_lock);
    m_paramsReceived = false;
    m_typesReceived = false;
    m_connected = false;
    // The link dropped its transactions: the write and the factory-value reads that
    // were under way will never be answered.
    m_exporting = false;
    m_log.Clear();
    DropPendingFactoryRequests();
}

void CUdbh::ResetAndRelay(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Reset comes first so that IsConnected and IsReady already answer false when the notice
    // reaches the user interface.
    Reset();
    RelayNotice(message, wParam, lParam);
}

void CUdbh::ForgetPreviousSystem()
{
    CLock lock(m_lock);
    POSITION position = m_values.GetStartPosition();
    // Entries are emptied but stay in the map, so RequestCachedItemsAgain later finds them without
    // cells and requests those that are not on demand.
    while (position) {
        CTI_CFG_ID item = 0;
        CPbxCfgInfo* entry = nullptr;
        m_values.GetNextAssoc(position, item, entry);
        entry->ClearCells();
        entry->ForgetTypes();
        entry->EndRefresh();
    }
    m_factoryValues.RemoveAll();
    m_cellsWithoutValue.RemoveAll();
    DropPendingFactoryRequests();
    PostHint(NewHint(CStdViewUpdateHint::hintValueChanged));
}

// The first read after the data types: every cached item that holds no cells, and
// the items asked for while the types were read (the document asks for the items of
// edits it kept across a lost connection then), in one request.
void CUdbh::RequestCachedItemsAgain()
{
    CMsgUsrIPbxIImportRowArray* items = new CMsgUsrIPbxIImportRowArray;
    {
        CLock lock(m_lock);
        // Without a connection the list stays empty and the pending items are kept for a later
        // call.
        if (m_connected) {
            for (int i = 0; i < m_pendingItems.GetSize(); ++i) {
                const CTI_CFG_ID item = m_pendingItems.GetData()[i];
                // Each pending request counts as one reference: an item listed twice is created
                // the first time and gets another reference the second time.
                if (CPbxCfgInfo* entry = m_values.Lookup(item))
                    entry->AddReference();
                else
                    m_values.Create(item, 1);
            }
            m_pendingItems.RemoveAll(false);
            // The pending list is empty now, so the batch timer has nothing left to wait for.
            StopTimer(TimerBatch);
            POSITION position = m_values.GetStartPosition();
            while (position) {
                CTI_CFG_ID item = 0;
                CPbxCfgInfo* entry = nullptr;
                m_values.GetNextAssoc(position, item, entry);
                // Pending items created above hold no cells yet and are picked up here too.
                // On-demand entries and entries that hold cells are skipped.
                if (!entry->IsOnDemand() && entry->GetCellCount() == 0)
                    items->AddId(item);
            }
        }
    }
    if (items->GetSize() == 0) {
        delete items;
        return;
    }
    items->SortById();
    PostToLink(WM_LINK_READ_ITEMS, items);
}
