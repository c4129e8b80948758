/*
 * Holds the document that stands between the cache thread and the views. The cache keeps the
 * values and the undo log, while m_changes keeps a second record of the edits that can outlast a
 * lost connection. OnNewDocument or UseCache has to supply the cache and the format; until then
 * the methods find null pointers and fall back to a neutral answer. Views are told of changes
 * through hint objects, broadcast at once by UpdateAllViews or later through a hidden window. A
 * write runs through UpdateSystem: numbering plan check, a query that lets views object, then
 * ExportChanges, which locks the views and starts the cache's export.
 */
#include "TavrelDoc.h"

#include "LinkMessages.h"
#include "LinkRefusalText.h"
#include "MainFrame.h"
#include "MsgTransHdl.h"
#include "PasswordDialog.h"
#include "PbxDataType.h"
#include "PbxDataTypeSet.h"
#include "PbxParams.h"
#include "ShellIds.h"
#include "ShellMessages.h"
#include "ViewMessages.h"
#include "StdLdbh.h"
#include "StdDDX.h"
#include "StdView.h"
#include "StdViewUpdate.h"
#include "TavrelApp.h"

#include <memory>

namespace {

typedef CStdViewUpdateHint Hint;

// Language texts of the notices: Info is the information icon, OK a plain box.
const UINT Info = MB_ICONINFORMATION;

// The view information of the running manager: a telephone system whose firmware
// matches no family it knows is told to the user before the manager logs out of it
// (it would otherwise only go offline, without a word).
class CShellViewInfo : public CPbxViewInfo {
public:
    explicit CShellViewInfo(IRestrictedMode* restricted) : CPbxViewInfo(restricted) {}

protected:
    void ShowUnknownFirmware() override
    {
        CTavrelApp* app = CTavrelApp::GetApp();
        if (app && app->GetLdbh())
            app->GetLdbh()->ShowMessage(kUnknownFirmwareMessage, MB_ICONEXCLAMATION | MB_OK, 0);
    }
};

}  // namespace

// While either class is null, ShowNumberingPlanCheck still runs the check but creates no window
// for it.
CRuntimeClass* CTavrelDoc::s_pCheckFrameClass = NULL;
CRuntimeClass* CTavrelDoc::s_pCheckViewClass = NULL;

IMPLEMENT_DYNCREATE(CTavrelView, CView)
IMPLEMENT_DYNCREATE(CTavrelDoc, CDocument)

// ---------------------------------------------------------------------------
// The document's hidden window
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTavrelDocWnd, CWnd)
    ON_MESSAGE(WM_DEFERRED_UPDATE_VIEWS, OnDeferredUpdate)
END_MESSAGE_MAP()

BOOL CTavrelDocWnd::CreateHidden(CTavrelDoc* doc)
{
    // Set before the window exists, because OnDeferredUpdate needs the document for its broadcast.
    m_pDoc = doc;
    const CString windowClass = AfxRegisterWndClass(0);
    // No parent and no WS_VISIBLE: the window serves only as a target for posted messages.
    return CreateEx(0, windowClass, "TavrelDocWnd", 0, CRect(0, 0, 0, 0), NULL, 0);
}

// Second half of PostUpdateAllViews. The posted object belongs to this handler, and the unique_ptr
// frees it after the broadcast, also when there is no document to broadcast to.
LRESULT CTavrelDocWnd::OnDeferredUpdate(WPARAM, LPARAM lParam)
{
    std::unique_ptr<CStdViewUpdate> update(reinterpret_cast<CStdViewUpdate*>(lParam));
    if (update && m_pDoc)
        m_pDoc->UpdateAllViews(update->m_sender, update->m_hintCode, &update->m_hint);
    return 0;
}

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTavrelDoc, CDocument)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_COMMAND(ID_UPDATE_TO_SYSTEM, OnUpdateToSystem)
    ON_UPDATE_COMMAND_UI(ID_UPDATE_TO_SYSTEM, OnUpdateUpdateToSystem)
    ON_COMMAND(ID_NUMBERING_PLAN, OnNumberingPlan)
    ON_UPDATE_COMMAND_UI(ID_NUMBERING_PLAN, OnUpdateNumberingPlan)
    ON_COMMAND(ID_CONNECT, OnConnect)
    ON_UPDATE_COMMAND_UI(ID_CONNECT, OnUpdateConnect)
    ON_COMMAND(ID_DISCONNECT, OnDisconnect)
    ON_UPDATE_COMMAND_UI(ID_DISCONNECT, OnUpdateDisconnect)
END_MESSAGE_MAP()

CTavrelDoc::CTavrelDoc()
    : m_bQuitAfterRelease(false), m_bCheckWindowOpen(false), m_pViewInfo(NULL), m_pStdDDX(NULL),
      m_pKeeperView(NULL), m_pFormat(NULL), m_pUdbh(NULL), m_pNumberingPlan(NULL), m_nTransferRunning(0),
      m_pCheckWindow(NULL), m_bDisconnectAfterWrite(false), m_bModifiedFlag(false), m_bRecordingEdits(true),
      m_bReconcileAfterRead(false), m_nKeptItemReadsLeft(0), m_bUpdateAfterReconcile(false)
{
    // These three objects belong to the document and go in the destructor. The cache and the
    // format are not made here, which is why most methods test them for null.
    m_pViewInfo = new CShellViewInfo(&m_restrictedMode);
    m_pStdDDX = new CStdDDX(this);
    m_pNumberingPlan = new CNumberingPlan;
    // Made this early so that PostUpdateAllViews has a target before the first OnNewDocument.
    m_docWnd.CreateHidden(this);
}

CTavrelDoc::~CTavrelDoc()
{
    // The cache outlives the document, so its pointer back to this object must be cleared first;
    // otherwise a later edit notice would reach a destroyed observer.
    if (m_pUdbh)
        m_pUdbh->SetEditObserver(NULL);
    delete m_pNumberingPlan;
    delete m_pStdDDX;
    delete m_pViewInfo;
    if (m_docWnd.GetSafeHwnd())
        m_docWnd.DestroyWindow();
    // The catalogue and the cache thread live to the end of the process.
}

bool CTavrelDoc::CRestrictedMode::IsRestrictedMode() const
{
    // The frame is looked up at each call, because the view information is built before a main
    // frame need exist. Without a frame the mode counts as not restricted.
    CMainFrame* frame = CMainFrame::GetMainFrame();
    return frame && frame->IsRestrictedMode();
}

BOOL CTavrelDoc::OnNewDocument()
{
    // A single-document template reuses one document object, so this can run more than once. The
    // null tests make the format, the cache and the keeper view once, while the link, the format's
    // Init, the view map and the broadcast are renewed on each call.
    if (!CDocument::OnNewDocument())
        return FALSE;
    if (!m_pFormat)
        m_pFormat = new CPbxFormat;
    CTavrelApp* app = CTavrelApp::GetApp();
    CMsgTransHdl* link = app ? app->GetMsgTransHdl() : NULL;
    if (!m_pUdbh) {
        if (!CreateCacheThread())
            return FALSE;
        if (!m_pUdbh->Init(link, AfxGetThread(), m_pFormat))
            return FALSE;
        m_pUdbh->SetLinkStateSink(app);
        m_pUdbh->SetEditObserver(this);
    }
    LinkCacheToRealLink();
    // CreateCacheThread left the thread suspended. It is released only here, after the link, the
    // format, the state sink and the edit observer are in place, so it cannot start half
    // configured.
    m_pUdbh->ResumeThread();
    m_pFormat->Init(m_pUdbh);
    m_pViewInfo->BuildViewMap();
    UpdateAllViews(NULL, 1, NULL);
    if (!m_pKeeperView)
        CreateKeeperView();
    return TRUE;
}

bool CTavrelDoc::CreateCacheThread()
{
    m_pUdbh = static_cast<CUdbh*>(AfxBeginThread(RUNTIME_CLASS(CUdbh), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (!m_pUdbh)
        return false;
    // By default MFC deletes a thread object when its thread ends, which would leave m_pUdbh
    // dangling. The flag has to be cleared while the thread is still suspended.
    m_pUdbh->m_bAutoDelete = FALSE;
    return true;
}

void CTavrelDoc::LinkCacheToRealLink()
{
    // The binding goes both ways: the link thread learns where to deliver, and the cache learns
    // where to send. Without an application or a link thread the cache keeps the binding it has.
    CTavrelApp* app = CTavrelApp::GetApp();
    CMsgTransHdl* link = app ? app->GetMsgTransHdl() : NULL;
    if (!link)
        return;
    link->SetUdbh(m_pUdbh);
    m_pUdbh->SetTransactionThread(link);
}

void CTavrelDoc::UseCache(CUdbh* udbh, CPbxFormat* format)
{
    // Takes a cache and a format made elsewhere and does not initialise, link or resume them.
    // Since m_pUdbh is then set, a later OnNewDocument does not create a cache of its own.
    m_pUdbh = udbh;
    m_pFormat = format;
    if (m_pUdbh)
        m_pUdbh->SetEditObserver(this);
    m_pViewInfo->BuildViewMap();
}

// The keeper view carries every broadcast of the document to the main frame.
void CTavrelDoc::CreateKeeperView()
{
    // The parent is the frame of the first view or, when the document has no view yet, the
    // application's main window if that is a frame. With neither, m_pKeeperView stays null and the
    // next OnNewDocument tries again.
    POSITION pos = GetFirstViewPosition();
    CView* first = pos ? GetNextView(pos) : NULL;
    CFrameWnd* frame = first ? first->GetParentFrame() : DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (!frame)
        return;
    CCreateContext context;
    context.m_pCurrentDoc = this;
    CView* keeper = static_cast<CView*>(RUNTIME_CLASS(CStdView)->CreateObject());
    if (!keeper)
        return;
    if (!keeper->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, IDW_KEEPER_VIEW, &context))
        return;  // the view deleted itself with its window
    m_pKeeperView = keeper;
    // The view is created outside the document template, whose frame set-up would normally send
    // the initial update, so it is sent by hand to the view and then to its descendants.
    keeper->SendMessage(WM_INITIALUPDATE);
    keeper->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
}

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

bool CTavrelDoc::IsConnected() const { return m_pUdbh && m_pUdbh->IsConnected(); }
bool CTavrelDoc::IsReady() const { return m_pUdbh && m_pUdbh->IsReady(); }
bool CTavrelDoc::IsExporting() const { return m_pUdbh && m_pUdbh->IsExporting(); }

// SetModifiedFlag alone makes the document count as modified here, but it does not enable the
// update command, which asks HasPendingEdits.
BOOL CTavrelDoc::IsModified() { return m_bModifiedFlag || HasPendingEdits(); }

// Edits kept across a lost connection are pending from the log-in to their system
// on, before their items were read and they went back into the cache's log.
bool CTavrelDoc::HasPendingEdits() const
{
    return (m_pUdbh && m_pUdbh->IsModified()) || AreKeptEditsAwaitingRead();
}

// Both parts are needed: a set flag with an empty change set has nothing to put back and must not
// hold up a write.
bool CTavrelDoc::AreKeptEditsAwaitingRead() const { return m_bReconcileAfterRead && !m_changes.Empty(); }

void CTavrelDoc::SetModifiedFlag(BOOL bModified) { m_bModifiedFlag = bModified != FALSE; }

// The cache can block undo and redo although its log has entries; ClearHistory lifts the block.
bool CTavrelDoc::CanUndo() const { return m_pUdbh && !m_pUdbh->m_undoBlocked && m_pUdbh->CanUndo(); }
bool CTavrelDoc::CanRedo() const { return m_pUdbh && !m_pUdbh->m_undoBlocked && m_pUdbh->CanRedo(); }

void CTavrelDoc::SetCheckWindowOpen(bool open)
{
    m_bCheckWindowOpen = open;
    // A closed window is gone: nothing may point at it any more.
    if (!open)
        m_pCheckWindow = NULL;
}

// ---------------------------------------------------------------------------
// Connection
// ---------------------------------------------------------------------------

bool CTavrelDoc::Connect(bool connect)
{
    // Asking for the state already in force does nothing and returns true. For an opening request,
    // true means that the password dialog ended with OK, not that the link is up; after a
    // cancelled dialog the views stay as they were.
    const bool connected = IsConnected();
    if (connected && !connect) {
        RequestLink(false);
    } else if (!connected && connect) {
        if (!RequestLink(true))
            return false;
        EnableViews(false);
    }
    return true;
}

bool CTavrelDoc::RequestLink(bool open)
{
    // Closing succeeds even without a cache, since there is then no session to end. Opening needs
    // the application, which hosts the modal dialog.
    if (!open) {
        if (m_pUdbh)
            m_pUdbh->EndSession();
        return true;
    }
    CTavrelApp* app = CTavrelApp::GetApp();
    if (!app)
        return false;
    CPasswordDialog dialog(app->GetConnectionHost());
    return dialog.DoModal() == IDOK;
}

void CTavrelDoc::ClearHistory()
{
    if (!m_pUdbh)
        return;
    // Only the cache's log is emptied. The kept edits in m_changes are untouched, so a caller that
    // gives them up must clear them itself.
    m_pUdbh->ClearHistory();
    m_pUdbh->m_undoBlocked = false;
}

bool CTavrelDoc::ConfirmPendingChanges(std::function<void()> afterWrite)
{
    // True means the caller may go on at once: nothing was modified, the demonstration system is
    // in use, or the answer was No. Yes returns false although a write may have begun. For
    // example, OnDisconnect then stops, its continuation is stored while the write runs or waits
    // for kept edits, and RunAfterWrite calls OnDisconnect again later.
    if (IsModified() && !AppInDemoMode()) {
        switch (AskSaveChanges()) {
        case IDYES:
            // The caller stays until the write has ended; then it goes on.
            if (UpdateSystem() && (IsExporting() || m_bUpdateAfterReconcile))
                m_afterWrite = afterWrite;
            return false;
        case IDCANCEL:
            m_bQuitAfterRelease = false;
            return false;
        default:
            // "No": the edits are given up.
            m_changes.Clear();
            m_bReconcileAfterRead = false;
            break;
        }
    }
    // Also reached when there was nothing to ask about, so the undo history is emptied whenever
    // the caller is let through.
    ClearHistory();
    return true;
}

bool CTavrelDoc::ConfirmDropKeptEdits()
{
    // Asks only when offline, outside the demonstration and with edits kept; otherwise there is
    // nothing to lose. The method drops nothing itself, it only reports whether the user agrees.
    if (IsConnected() || AppInDemoMode() || m_changes.Empty())
        return true;
    CTavrelApp* app = CTavrelApp::GetApp();
    if (!app || !app->GetLdbh())
        return true;
    return app->GetLdbh()->ShowMessage(IDS_KEPT_EDITS_DROP_QUESTION, MB_ICONQUESTION | MB_YESNO, 0) == IDYES;
}

void CTavrelDoc::RunAfterWrite()
{
    std::function<void()> next;
    // The member is emptied before the call, because the continuation may pass through
    // ConfirmPendingChanges and store a new one. Clearing it afterwards would lose that one, and
    // not clearing it would run the old one twice.
    next.swap(m_afterWrite);
    if (next)
        next();
}

int CTavrelDoc::AskSaveChanges()
{
    CTavrelApp* app = CTavrelApp::GetApp();
    // With no way to ask, the answer is Cancel, so edits are never given up without a reply.
    if (!app || !app->GetLdbh())
        return IDCANCEL;
    return app->GetLdbh()->ShowMessage(IDS_SAVE_CHANGES_QUESTION, MB_ICONQUESTION | MB_YESNOCANCEL, 0);
}

BOOL CTavrelDoc::SaveModified()
{
    // MFC calls this before it closes or replaces the document, and FALSE stops that. TRUE after
    // Yes means UpdateSystem accepted the request; the write itself may still be running.
    if (!IsModified())
        return TRUE;
    switch (AskSaveChanges()) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CTavrelDoc::DoFileSave() { return UpdateSystem() ? TRUE : FALSE; }

// ---------------------------------------------------------------------------
// Writing to the system
// ---------------------------------------------------------------------------

bool CTavrelDoc::UpdateSystem()
{
    // False means that the user or a view stopped the write. True covers a write that was started,
    // one deferred until the kept edits are read, and the case of nothing to send.
    if (AreKeptEditsAwaitingRead()) {
        // The kept edits go back into the log once their items are in: the write
        // starts then.
        m_bUpdateAfterReconcile = true;
        return true;
    }
    if (!CheckNumberingPlan())
        return false;
    {
        Hint refresh;
        refresh.AddType(Hint::hintActivateView);
        refresh.AddType(Hint::hintCheckNumberingPlan);
        refresh.m_activatedView = m_pCheckWindow;
        UpdateAllViews(NULL, 0, &refresh);
    }
    // One hint object visits each view in turn, and any of them may set m_writeVeto. The broadcast
    // is synchronous, so the result can be read straight after it.
    Hint query;
    query.AddType(Hint::hintQueryCanWrite);
    UpdateAllViews(NULL, 0, &query);
    if (query.m_writeVeto)
        return false;
    return ExportChanges();
}

bool CTavrelDoc::ExportChanges()
{
    if (!m_pUdbh)
        return true;
    // Built before the export so that m_changes can note which edits are on their way. Export
    // takes no message from here, and this one is freed when the method ends.
    std::unique_ptr<CMsgUsrIPbxIExport> exported(m_pUdbh->IsModified() ? m_pUdbh->BuildExportMessage() : NULL);
    // Set before the broadcasts, so the update command is already off while the views react.
    m_nTransferRunning = 1;
    EnableViews(false);
    {
        Hint started;
        started.AddType(Hint::hintExportStarted);
        UpdateAllViews(NULL, 0, &started);
    }
    if (exported)
        m_changes.BeginWrite(*exported);
    m_pUdbh->Export();
    // When nothing is under way after Export, the steps above are taken back one by one: the noted
    // write, the running mark, the locked views and the progress display.
    if (!m_pUdbh->IsExporting()) {
        // Nothing was sent (nothing to write, or no link took it): no end of a write
        // will come to enable the views again.
        m_changes.InterruptWrite();
        m_nTransferRunning = 0;
        EnableViews(true);
        Hint end;
        end.AddType(Hint::hintProgressEnd);
        UpdateAllViews(NULL, 0, &end);
    }
    return true;
}

bool CTavrelDoc::CheckNumberingPlan()
{
    // True lets the write go on: no view has a check pending, the plan shows neither a conflict
    // nor an empty number, or the user answered No. Yes opens the check window and stops the
    // write; Cancel, or having no language object to ask with, stops it too.
    Hint hint;
    hint.AddType(Hint::hintQueryCheckPending);
    UpdateAllViews(NULL, 0, &hint);
    if (!hint.m_checkPending)
        return true;
    // The same hint serves a second broadcast, so it is reset first and then asks the views for
    // their items instead.
    hint.Reset();
    hint.AddType(Hint::hintCollectCheckItems);
    UpdateAllViews(NULL, 0, &hint);
    // The views have filled m_ids during the broadcast. The plan reads the values of those items
    // back through this document, its source of values.
    m_pNumberingPlan->Check(hint.m_ids, *this);
    if (m_pNumberingPlan->GetConflicts().GetSize() == 0 && !m_pNumberingPlan->HasEmptyNumber())
        return true;
    CStdLdbh* ldbh = CTavrelApp::GetApp() ? CTavrelApp::GetApp()->GetLdbh() : NULL;
    const int answer =
        ldbh ? ldbh->ShowMessage(IDS_NUMBERING_PLAN_CONFLICTS, MB_ICONEXCLAMATION | MB_YESNOCANCEL, 0) : IDCANCEL;
    if (answer == IDYES) {
        m_pNumberingPlan->SuppressMessage();
        ShowNumberingPlanCheck();
        return false;
    }
    return answer == IDNO;
}

void CTavrelDoc::ShowNumberingPlanCheck()
{
    // The check runs before any window is made, so a new check view finds the results already in
    // m_pNumberingPlan.
    Hint collect;
    collect.AddType(Hint::hintCollectCheckItems);
    UpdateAllViews(NULL, 0, &collect);
    m_pNumberingPlan->Check(collect.m_ids, *this);

    // One check window at a time: a second check shows the one that is open.
    if (!m_pCheckWindow && s_pCheckFrameClass && s_pCheckViewClass) {
        CFrameWnd* frame = static_cast<CFrameWnd*>(s_pCheckFrameClass->CreateObject());
        if (frame) {
            CCreateContext context;
            context.m_pNewViewClass = s_pCheckViewClass;
            // The context attaches the new view to this document, which is how the broadcast at
            // the end of the method reaches it.
            context.m_pCurrentDoc = this;
            CStdLdbh* ldbh = CTavrelApp::GetApp() ? CTavrelApp::GetApp()->GetLdbh() : NULL;
            const CString caption = ldbh ? ldbh->GetText(IDS_NUMBERING_PLAN_CAPTION) : CString();
            if (frame->Create(NULL, caption, WS_OVERLAPPEDWINDOW, CRect(100, 100, 600, 600), NULL, NULL, 0, &context)) {
                m_pCheckWindow = frame;
                HICON icon = AfxGetApp()->LoadIcon(IDI_NUMBERING_PLAN_CHECK);
                frame->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
                // FALSE leaves the frame hidden; the code below shows it.
                frame->InitialUpdateFrame(this, FALSE);
            }
            // A frame whose creation failed has deleted itself (PostNcDestroy): deleting
            // it here again broke the heap when its list could not be made.
        }
    }
    if (!m_pCheckWindow)
        return;
    // The flag separates a window not shown yet, which is shown normally, from one already open,
    // which is only brought to the front.
    if (!m_bCheckWindowOpen) {
        m_pCheckWindow->ShowWindow(SW_SHOWNORMAL);
        m_bCheckWindowOpen = true;
    } else {
        m_pCheckWindow->ActivateFrame();
    }
    Hint show;
    show.AddType(Hint::hintActivateView);
    show.AddType(Hint::hintCheckNumberingPlan);
    show.m_activatedView = m_pCheckWindow;
    UpdateAllViews(NULL, 0, &show);
}

void CTavrelDoc::FactoryReset()
{
    // The views are locked before the cache is asked to reset, and they are still locked on
    // return.
    EnableViews(false);
    if (m_pUdbh)
        m_pUdbh->FactoryReset();
}

void CTavrelDoc::EnableViews(bool enable)
{
    // Enabling and busy are always sent as opposites: EnableViews(false) carries m_enable false
    // and m_busy true.
    Hint hint;
    hint.AddType(Hint::hintEnable);
    hint.AddType(Hint::hintBusy);
    hint.m_enable = enable;
    hint.m_busy = !enable;
    UpdateViewsKeepingFocus(&hint);
}

void CTavrelDoc::UpdateViewsKeepingFocus(CObject* hint)
{
    // A null hint or one of another class gives null here and is simply broadcast, without any
    // care for the focus.
    const Hint* update = DYNAMIC_DOWNCAST(CStdViewUpdateHint, hint);
    const bool enables = update && update->HasType(Hint::hintEnable);
    CMainFrame* frame = CMainFrame::GetMainFrame();
    // The order matters: the focus must be noted before its window is disabled, and it can return
    // only after the broadcast, since a disabled window cannot take it.
    if (frame && enables && !update->m_enable)
        frame->KeepFocusWhileDisabled();
    UpdateAllViews(NULL, 0, hint);
    if (frame && enables && update->m_enable)
        frame->ReturnKeptFocus();
}

void CTavrelDoc::PostUpdateAllViews(CView*, LPARAM, CObject* pHint)
{
    // Sender and hint code of the caller are not used: the update goes to all views with code 0.
    // Once posted, the object belongs to OnDeferredUpdate; if there is no window or the post
    // fails, it is freed here.
    CStdViewUpdate* update = new CStdViewUpdate(NULL, 0, pHint);
    if (!m_docWnd.GetSafeHwnd() ||
        !m_docWnd.PostMessage(WM_DEFERRED_UPDATE_VIEWS, 0, reinterpret_cast<LPARAM>(update)))
        delete update;
}

// ---------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------

void CTavrelDoc::ApplyItemUpdates(CTI_CFG_ID item, int row, int column)
{
    if (!m_pUdbh || !m_pFormat || !m_pFormat->GetItemInfo())
        return;
    // The value is read once, before the loop, so what the loop writes to other items cannot
    // change which updates apply. If an item has three updates and the value meets the condition
    // of one, a single target is set, at the same row and column.
    COleVariant value;
    if (!m_pUdbh->GetValue(item, row, column, value))
        return;
    const CPbxConfigurationItem* entry = m_pFormat->GetItemInfo()->Find(item);
    if (!entry)
        return;
    for (int i = 0; i < entry->m_updates.GetSize(); ++i) {
        const CPbxConfigurationItem::CItemUpdate& update = entry->m_updates.GetData()[i];
        if (update.Applies(value))
            m_pUdbh->SetValue(update.m_target, row, column, update.m_targetValue, true, true, true, false);
    }
}

DWORD CTavrelDoc::GetDataTypeValueAt(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int index, int)
{
    // Any missing piece, be it format, value or data type, gives PBX_NO_TYPE. With item 0 the
    // cache is not asked, so the lookup works without one; for other items index is the row, read
    // at column 0.
    if (!m_pFormat || !m_pFormat->GetDataTypeSet())
        return PBX_NO_TYPE;
    COleVariant value;
    CTI_CFG_DATA_TYPE valueType = type;
    if (item == 0) {
        value = COleVariant(static_cast<long>(index));
    } else if (!m_pUdbh || !m_pUdbh->GetValueEx(item, index, 0, valueType, value)) {
        return PBX_NO_TYPE;
    }
    const CPbxDataTypeSet* types = m_pFormat->GetDataTypeSet();
    const CPbxDataType* dataType = types->Find(item, valueType);
    if (!dataType)
        return PBX_NO_TYPE;
    return dataType->GetValueType(types, index, false);
}

// INumberingPlanSource
int CTavrelDoc::GetCellCount(CTI_CFG_ID item) { return m_pUdbh ? m_pUdbh->GetCellCount(item) : -1; }

bool CTavrelDoc::GetValue(CTI_CFG_ID item, int row, int column, VARIANT& value)
{
    return m_pUdbh && m_pUdbh->GetValue(item, row, column, value);
}

int CTavrelDoc::GetTypeCount(CTI_CFG_DATA_TYPE type)
{
    // -1 says that there is no catalogue, as distinct from a type with a count of 0.
    return m_pFormat && m_pFormat->GetDataTypeSet() ? m_pFormat->GetDataTypeSet()->GetCount(type) : -1;
}

bool CTavrelDoc::FormatValue(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, CString& text, long index)
{
    return m_pFormat && m_pFormat->GetDataTypeSet() && m_pFormat->GetDataTypeSet()->Format(item, type, text, index);
}

void CTavrelDoc::ShowMessage(UINT id, UINT type) { ShowText(id, type); }

void CTavrelDoc::ShowText(UINT id, UINT type)
{
    CTavrelApp* app = CTavrelApp::GetApp();
    // Without a language object the message is dropped silently.
    if (app && app->GetLdbh())
        app->GetLdbh()->ShowMessage(id, type, 0);
}

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

void CTavrelDoc::OnEditUndo()
{
    if (!m_pUdbh)
        return;
    CUdbh::COperationItem operation;
    if (!m_pUdbh->Undo(operation))
        return;
    // Item 64 records its edits in pairs: both go back together.
    if (operation.m_item == 64) {
        // The first step is reverted inside the block and the second takes its place in operation,
        // for the common Revert below. If no second step can be undone, the first is still in
        // operation and is reverted once.
        CUdbh::COperationItem second;
        if (m_pUdbh->Undo(second)) {
            m_changes.Revert(operation.m_item, operation.m_row, operation.m_column, operation.m_oldValue);
            operation = second;
        }
    }
    // The cache has already taken the edit back. The change set must follow, or the undone edit
    // would still count among the edits kept across a lost connection.
    m_changes.Revert(operation.m_item, operation.m_row, operation.m_column, operation.m_oldValue);
    Hint hint;
    hint.AddType(Hint::hintValueChanged);
    hint.AddType(Hint::hintUndoRedo);
    hint.AddItem(operation.m_item, operation.m_row, operation.m_column);
    UpdateAllViews(NULL, 0, &hint);
}

void CTavrelDoc::OnEditRedo()
{
    if (!m_pUdbh)
        return;
    CUdbh::COperationItem operation;
    if (!m_pUdbh->Redo(operation))
        return;
    // Mirrors OnEditUndo: the first of the pair is recorded inside the block, the second below.
    if (operation.m_item == 64) {
        CUdbh::COperationItem second;
        if (m_pUdbh->Redo(second)) {
            m_changes.Record(operation.m_item, operation.m_row, operation.m_column, operation.m_oldValue,
                             operation.m_newValue);
            operation = second;
        }
    }
    // A redone edit counts again, so it is recorded with both its old and its new value, where
    // undoing needed only the old one.
    m_changes.Record(operation.m_item, operation.m_row, operation.m_column, operation.m_oldValue,
                     operation.m_newValue);
    Hint hint;
    hint.AddType(Hint::hintValueChanged);
    hint.AddType(Hint::hintUndoRedo);
    hint.AddItem(operation.m_item, operation.m_row, operation.m_column);
    UpdateAllViews(NULL, 0, &hint);
}

void CTavrelDoc::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanUndo()); }
void CTavrelDoc::OnUpdateEditRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanRedo()); }

void CTavrelDoc::OnUpdateToSystem() { UpdateSystem(); }

void CTavrelDoc::OnUpdateUpdateToSystem(CCmdUI* pCmdUI)
{
    // Off while a transfer runs, so that the command cannot start a second write over the first.
    pCmdUI->Enable(!AppInDemoMode() && m_pUdbh && !m_nTransferRunning && HasPendingEdits());
}

void CTavrelDoc::OnNumberingPlan() { ShowNumberingPlanCheck(); }

void CTavrelDoc::OnUpdateNumberingPlan(CCmdUI* pCmdUI)
{
    // Off while the check window is open, although a write that finds conflicts can still bring
    // that window to the front.
    pCmdUI->Enable(!AppInDemoMode() && !m_bCheckWindowOpen && IsReady());
}

void CTavrelDoc::OnConnect() { Connect(true); }

void CTavrelDoc::OnUpdateConnect(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    // m_pMenu is null when a toolbar button is being updated; there is then no menu item to
    // exchange.
    if (!pCmdUI->m_pMenu || !IsConnected())
        return;
    // The menu shows Disconnect in place of Connect while connected.
    CStdLdbh* ldbh = CTavrelApp::GetApp() ? CTavrelApp::GetApp()->GetLdbh() : NULL;
    CString text;
    if (ldbh)
        ExtractTextPart(text, ldbh->GetText(ID_DISCONNECT), 1);
    CMenu* menu = pCmdUI->m_pMenu;
    // Deleting and inserting at the same position keeps the menu's order. From then on the item
    // carries ID_DISCONNECT, so OnUpdateDisconnect decides whether it is enabled.
    menu->DeleteMenu(pCmdUI->m_nIndex, MF_BYPOSITION);
    menu->InsertMenu(pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING, ID_DISCONNECT, text);
}

void CTavrelDoc::OnDisconnect()
{
    CTavrelApp* app = CTavrelApp::GetApp();
    // With unsaved edits this pass may end without disconnecting; the stored continuation then
    // runs the whole method again after the write.
    if (ConfirmPendingChanges([this]() { OnDisconnect(); }))
        Connect(false);
    // Cleared last, because ConfirmPendingChanges goes by the demonstration flag: clearing it
    // earlier would ask the user to save edits made in the demonstration.
    if (app && app->IsDemoMode())
        app->SetDemoMode(false);
}

// Goes by IsReady, while the menu exchange in OnUpdateConnect goes by IsConnected, so Disconnect
// can appear greyed while the cache is connected but not ready.
void CTavrelDoc::OnUpdateDisconnect(CCmdUI* pCmdUI) { pCmdUI->Enable(IsReady()); }
