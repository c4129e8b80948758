/*
 * Runs the manager's process: it starts the language, the two link threads, the document and the
 * frame, and takes them down again in an order that respects who uses whom. Start-up ends by
 * posting a message to its own thread, so connecting begins once messages are pumped. LogIn then
 * binds the document's cache to either the real or the demonstration link thread. Notices come
 * back as thread messages and pass through document and frame before their payloads are released,
 * the link state moves and the block is acknowledged. The language commands, the idle hook and the
 * Tab handling run on the same thread.
 */
#include "TavrelApp.h"

#include "AboutDlg.h"
#include "LinkMessages.h"
#include "MainFrame.h"
#include "MsgTransHdl.h"
#include "PbxTextSource.h"
#include "MsgTransHdlVirtual.h"
#include "RelayedPayloads.h"
#include "ShellIds.h"
#include "ShellMessages.h"
#include "ViewMessages.h"
#include "StdLdbh.h"
#include "TavrelDoc.h"
#include <pirsel/Imaging.h>

IMPLEMENT_DYNAMIC(CTavrelApp, CWinApp)

// The application as the connection dialogs see it.
class CTavrelApp::CConnectionHost : public IConnectionDialogHost {
public:
    explicit CConnectionHost(CTavrelApp& app) : m_app(app) {}
    // Dereferences the language object, so the dialogs may ask for it only while one is installed.
    CLdbh& GetLdbh() override { return *m_app.GetLdbh(); }
    CString GetStartPassword() override { return m_app.GetStartPassword(); }
    bool TakeAutoLogin() override { return m_app.TakeAutoConfirm(); }
    void SetDemoMode(bool demo) override { m_app.SetDemoMode(demo); }
    bool LogIn(const CString& password, bool demo) override { return m_app.LogIn(password, demo); }
    int GetLinkState() override { return m_app.GetLinkState(); }
    void SetServerMode(bool on) override
    {
        // Without a document or a cache the request is dropped silently.
        if (CTavrelDoc* doc = m_app.GetDocument())
            if (CUdbh* udbh = doc->GetUdbh())
                udbh->SetServerMode(on);
    }
    void OpenChannelOnCurrentConnection() override
    {
        // The message is queued for the link thread, so this returns before the channel is open.
        if (CMsgTransHdl* link = m_app.GetMsgTransHdl())
            link->PostThreadMessage(WM_LINK_GO_ONLINE, 0, 0);
    }

private:
    CTavrelApp& m_app;
};

// The language texts as the model reads them (captions, value texts of data types).
class CTavrelApp::CLanguageTexts : public IPbxTextSource {
public:
    explicit CLanguageTexts(CTavrelApp& app) : m_app(app) {}
    // The language object is looked up at each call, so this source stays usable when UseLanguage
    // swaps it. With none installed the caller gets FALSE and its text is left unchanged.
    BOOL GetString(CString& text, UINT id) override { return m_app.GetLdbh() ? m_app.GetLdbh()->GetString(text, id) : FALSE; }

private:
    CTavrelApp& m_app;
};

// The window has no size and no visible style, so it stays off the screen and never needs a paint
// handler.
BOOL CTavrelAppWnd::CreateHidden(CWinApp* app)
{
    m_pApp = app;
    const CString windowClass = AfxRegisterWndClass(0);
    return CreateEx(0, windowClass, "", 0, CRect(0, 0, 0, 0), NULL, 0);
}

BEGIN_MESSAGE_MAP(CTavrelApp, CWinApp)
    ON_THREAD_MESSAGE(WM_APP_START_CONNECT, OnStartConnect)
    ON_THREAD_MESSAGE(WM_UDBH_NOTIFY, OnUdbhNotify)
    ON_THREAD_MESSAGE(WM_LANGUAGE_CHANGED, OnLanguageChanged)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_UPDATE_COMMAND_UI(ID_LANGUAGE_LIST, OnUpdateLanguageList)
    ON_COMMAND_RANGE(ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST, OnLanguage)
    ON_UPDATE_COMMAND_UI_RANGE(ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST, OnUpdateLanguage)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CTavrelApp::CTavrelApp()
    : m_pLdbh(NULL), m_bOwnsLdbh(false), m_pDocTemplate(NULL), m_pAppWnd(NULL), m_bDemoMode(false),
      m_nLinkState(LinkStateOffline), m_pMsgTransHdl(NULL), m_pMsgTransHdlVirtual(NULL), m_bOwnsLinkThreads(false),
      m_bRealLinkSuspended(false), m_bAutoConfirm(false), m_hInstanceMutex(NULL), m_pConnectionHost(NULL),
      m_pTestDocument(NULL), m_pLanguageTexts(NULL)
{
    // ExitInstance reads wVersion to decide on WSACleanup, so it must be zero when start-up ends
    // before the sockets were started.
    ZeroMemory(&m_wsaData, sizeof(m_wsaData));
    // Both helpers exist from construction on, so UseLanguage can register the text source even
    // before InitInstance runs.
    m_pConnectionHost = new CConnectionHost(*this);
    m_pLanguageTexts = new CLanguageTexts(*this);
}

CTavrelApp::~CTavrelApp()
{
    WipePasswordOption();
    delete m_pConnectionHost;
    // Must come before the text source is deleted: ReleaseLanguage compares the registered source
    // with m_pLanguageTexts and unregisters it, which would otherwise leave a dangling pointer
    // behind.
    ReleaseLanguage();
    delete m_pLanguageTexts;
    if (m_hInstanceMutex)
        ::CloseHandle(m_hInstanceMutex);
}

// Gives NULL when the running application is of another class, which is why the free functions
// below test the result.
CTavrelApp* CTavrelApp::GetApp() { return DYNAMIC_DOWNCAST(CTavrelApp, AfxGetApp()); }

CStdLdbh* AppLdbh()
{
    CTavrelApp* app = CTavrelApp::GetApp();
    return app ? app->GetLdbh() : NULL;
}

bool AppInDemoMode()
{
    CTavrelApp* app = CTavrelApp::GetApp();
    return app && app->IsDemoMode();
}

IConnectionDialogHost& CTavrelApp::GetConnectionHost() { return *m_pConnectionHost; }

CTavrelDoc* CTavrelApp::GetDocument() const
{
    // Before InitInstance has made the template, the document is the one set in m_pTestDocument,
    // which may be NULL.
    if (!m_pDocTemplate)
        return m_pTestDocument;
    POSITION pos = m_pDocTemplate->GetFirstDocPosition();
    return pos ? DYNAMIC_DOWNCAST(CTavrelDoc, m_pDocTemplate->GetNextDoc(pos)) : NULL;
}

CMainFrame* CTavrelApp::GetMainFrame() const { return DYNAMIC_DOWNCAST(CMainFrame, m_pMainWnd); }

// ---------------------------------------------------------------------------
// Start-up and exit
// ---------------------------------------------------------------------------

BOOL CTavrelApp::InitInstance()
{
    // One manager per user session; a second start ends silently.
    m_hInstanceMutex = ::CreateMutexA(NULL, FALSE, "Manager");
    // CreateMutex also returns a valid handle when the name already exists, so the last error
    // tells the two cases apart. The handle stays open until the destructor, which keeps the name
    // taken for the whole run.
    if (!m_hInstanceMutex || ::GetLastError() == ERROR_ALREADY_EXISTS)
        return FALSE;

    if (::WSAStartup(MAKEWORD(1, 0), &m_wsaData) != 0) {
        AfxMessageBox(IDS_APP_SOCKETS_FAILED, MB_OK);
        return FALSE;
    }
    m_pAppWnd = new CTavrelAppWnd;
    if (!m_pAppWnd->CreateHidden(this)) {
        AfxMessageBox(IDS_APP_WINDOW_FAILED, MB_OK);
        return FALSE;
    }
    // The process-wide imaging object; installed once and never deleted.
    CImaging::SetImaging(new CImaging);
    AfxOleInit();
    AfxEnableControlContainer();

    char path[1024] = {};
    ::GetModuleFileNameA(NULL, path, sizeof(path) - 1);
    m_appFolder = path;
    // Keeps the trailing backslash: for C:\Apps\Manager.exe the last one is at index 7, so Left(8)
    // gives C:\Apps\.
    m_appFolder = m_appFolder.Left(m_appFolder.ReverseFind('\\') + 1);

    // Has to precede LoadStdProfileSettings, which reads the recent-file list from the place
    // chosen here.
    SetRegistryKey("Norvane");

    // A language object installed beforehand through UseLanguage is kept; otherwise one is opened
    // here and owned by the application.
    if (!m_pLdbh) {
        CStdLdbh* ldbh = new CStdLdbh;
        if (!ldbh->Open(AfxGetResourceHandle())) {
            delete ldbh;
            return FALSE;
        }
        UseLanguage(ldbh, true);
    }
    // Comes after the language, because StartLinkThreads hands m_pLdbh to the demonstration thread
    // as its text source.
    if (!m_pMsgTransHdl && !StartLinkThreads())
        return FALSE;

    Enable3dControls();
    LoadStdProfileSettings(4);

    m_pDocTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTavrelDoc), RUNTIME_CLASS(CMainFrame),
                                            RUNTIME_CLASS(CTavrelView));
    AddDocTemplate(m_pDocTemplate);

    m_passwordOption = GetCommandLineOption("/P:");
    // The option's value comes back in upper case, so /C:yes matches as well as /C:YES.
    m_bAutoConfirm = GetCommandLineOption("/C:") == "YES";

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    CMainFrame* frame = GetMainFrame();
    if (frame) {
        frame->RestorePlacement(SW_SHOWNORMAL);
        frame->UpdateWindow();
        frame->SetWindowText(m_pLdbh->GetText(IDS_APP_TITLE));
    }
    // The document exists by now, made by ProcessShellCommand. Posting instead of calling lets
    // InitInstance return first, so the connection dialogs open over a running frame.
    PostThreadMessage(WM_APP_START_CONNECT, START_CONNECT_CODE, 0);
    return TRUE;
}

// The framework calls this after a failed InitInstance too, so each step copes with parts that
// were not created.
int CTavrelApp::ExitInstance()
{
    // The program ends through WM_QUIT with the frame still up: destroying it stores
    // its placement and bars.
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
        m_pMainWnd->DestroyWindow();
    // The threads stop before the language goes, since the demonstration thread reads its texts
    // from that object.
    StopLinkThreads();
    ReleaseLanguage();
    WipePasswordOption();
    if (m_pAppWnd) {
        m_pAppWnd->DestroyWindow();
        delete m_pAppWnd;
        m_pAppWnd = NULL;
    }
    if (m_wsaData.wVersion)
        ::WSACleanup();
    return CWinApp::ExitInstance();
}

bool CTavrelApp::StartLinkThreads()
{
    // Each thread starts suspended so that its settings are in place before it executes its first
    // instruction.
    m_pMsgTransHdl = static_cast<CMsgTransHdl*>(
        AfxBeginThread(RUNTIME_CLASS(CMsgTransHdl), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (!m_pMsgTransHdl)
        return false;
    // Without this the thread object would delete itself when the thread ends, and StopLinkThreads
    // could neither wait on its handle nor delete it.
    m_pMsgTransHdl->m_bAutoDelete = FALSE;
    // The thread gets a function instead of a value, so each query sees the state as it is at that
    // moment.
    m_pMsgTransHdl->SetLinkStateSource([this]() { return m_nLinkState; });
    m_pMsgTransHdl->ResumeThread();
    m_pMsgTransHdlVirtual = static_cast<CMsgTransHdlVirtual*>(
        AfxBeginThread(RUNTIME_CLASS(CMsgTransHdlVirtual), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (!m_pMsgTransHdlVirtual)
        return false;
    m_pMsgTransHdlVirtual->m_bAutoDelete = FALSE;
    m_pMsgTransHdlVirtual->SetTextSource(m_pLdbh);
    m_pMsgTransHdlVirtual->ResumeThread();
    m_bOwnsLinkThreads = true;
    return true;
}

// Both link threads end with the program: the demonstration thread too, and the real
// one after it was suspended for a demonstration (a suspended thread takes no quit).
void CTavrelApp::StopLinkThreads()
{
    CWinThread* threads[] = {m_pMsgTransHdl, m_pMsgTransHdlVirtual};
    if (m_pMsgTransHdl && m_bRealLinkSuspended) {
        m_pMsgTransHdl->ResumeThread();
        m_bRealLinkSuspended = false;
    }
    // Both threads get their quit message before the first wait, so they can shut down side by
    // side.
    for (CWinThread* thread : threads)
        if (thread)
            thread->PostThreadMessage(WM_QUIT, 0, 0);
    // Threads lent through UseLinkThreads are told to quit as well, but waiting for them and
    // deleting them is left to their owner.
    if (m_bOwnsLinkThreads) {
        for (CWinThread* thread : threads) {
            if (!thread)
                continue;
            ::WaitForSingleObject(thread->m_hThread, 10000);
            delete thread;
        }
    }
    m_pMsgTransHdl = NULL;
    m_pMsgTransHdlVirtual = NULL;
    m_bOwnsLinkThreads = false;
}

// The previous object is released first, so ldbh must not be the owned one already in use. Passing
// NULL leaves the application without a language and the model without a text source.
void CTavrelApp::UseLanguage(CStdLdbh* ldbh, bool owned)
{
    ReleaseLanguage();
    m_pLdbh = ldbh;
    m_bOwnsLdbh = owned;
    if (m_pLdbh)
        PbxSetTextSource(m_pLanguageTexts);
}

// The caller keeps ownership of both threads. Set before InitInstance, a link given here keeps it
// from starting its own pair.
void CTavrelApp::UseLinkThreads(CMsgTransHdl* link, CMsgTransHdlVirtual* demo)
{
    m_pMsgTransHdl = link;
    m_pMsgTransHdlVirtual = demo;
    m_bOwnsLinkThreads = false;
}

void CTavrelApp::ReleaseLanguage()
{
    // Clears the model's source only if it is still ours, so a source that someone else registered
    // survives.
    if (m_pLdbh && PbxGetTextSource() == m_pLanguageTexts)
        PbxSetTextSource(NULL);
    if (m_bOwnsLdbh)
        delete m_pLdbh;
    m_pLdbh = NULL;
    m_bOwnsLdbh = false;
}

// ---------------------------------------------------------------------------
// Command line and log-in
// ---------------------------------------------------------------------------

CString CTavrelApp::FindCommandLineOption(int argc, char* const* argv, LPCTSTR key)
{
    CString wanted(key);
    wanted.MakeUpper();
    // Starts at 1 because entry 0 is the program itself. The first match wins: /c:yes becomes
    // /C:YES, and Mid(3) drops the key and returns YES. A bare /C: and an absent option both give
    // an empty string, so callers can't tell them apart.
    for (int i = 1; i < argc; ++i) {
        CString argument(argv[i]);
        argument.MakeUpper();
        if (argument.Find(wanted) >= 0)
            return argument.GetLength() > 3 ? argument.Mid(3) : CString();
    }
    return CString();
}

CString CTavrelApp::GetCommandLineOption(LPCTSTR key) const { return FindCommandLineOption(__argc, __argv, key); }

// Reads and clears the flag in one step, so the automatic confirmation works once and later
// dialogs wait for the user.
bool CTavrelApp::TakeAutoConfirm()
{
    const bool was = m_bAutoConfirm;
    m_bAutoConfirm = false;
    return was;
}

void CTavrelApp::WipePasswordOption()
{
    // Makes repeated calls harmless; log-in, ExitInstance and the destructor each call this.
    if (m_passwordOption.IsEmpty())
        return;
    ::SecureZeroMemory(m_passwordOption.GetBuffer(0), m_passwordOption.GetLength());
    m_passwordOption.ReleaseBuffer(0);
    m_passwordOption.Empty();
}

// True means that the request was handed to the cache, not that the log-in succeeded; the answer
// arrives later as a notice. False means there was no cache or no link thread, and the command
// line's password is then kept.
bool CTavrelApp::LogIn(const CString& password, bool demo)
{
    CTavrelDoc* doc = GetDocument();
    CUdbh* udbh = doc ? doc->GetUdbh() : NULL;
    if (!udbh)
        return false;
    if (demo && m_pMsgTransHdlVirtual) {
        // The cache is bound to its thread before udbh->LogIn below, so the log-in starts with the
        // right partner in place.
        udbh->SetTransactionThread(m_pMsgTransHdlVirtual, true);
        m_pMsgTransHdlVirtual->SetUdbh(udbh);
        // The real link gets no requests while the demonstration runs.
        if (m_pMsgTransHdl && !m_bRealLinkSuspended) {
            // Windows counts suspensions, so two demonstration log-ins in a row would need two
            // resumes. The flag holds the count at one, which the single ResumeThread here or in
            // StopLinkThreads undoes.
            m_pMsgTransHdl->SuspendThread();
            m_bRealLinkSuspended = true;
        }
    } else if (m_pMsgTransHdl) {
        // A demonstration before this log-in left the real link suspended: it runs again.
        if (m_bRealLinkSuspended) {
            m_pMsgTransHdl->ResumeThread();
            m_bRealLinkSuspended = false;
        }
        udbh->SetTransactionThread(m_pMsgTransHdl, false);
        m_pMsgTransHdl->SetUdbh(udbh);
    } else {
        return false;
    }
    udbh->LogIn(password);
    // The command line's password served its one log-in.
    WipePasswordOption();
    return true;
}

// ---------------------------------------------------------------------------
// Notices of the cache
// ---------------------------------------------------------------------------

void CTavrelApp::OnStartConnect(WPARAM wParam, LPARAM)
{
    if (wParam != START_CONNECT_CODE)
        return;
    if (CTavrelDoc* doc = GetDocument())
        doc->Connect(true);
}

void CTavrelApp::OnUdbhNotify(WPARAM wParam, LPARAM lParam) { HandleUdbhNotice(wParam, reinterpret_cast<MSG*>(lParam)); }

// The order matters: document and frame read the payload, then it is released, then the link state
// moves, and the block goes last because its fields are read until then.
void CTavrelApp::HandleUdbhNotice(WPARAM kind, MSG* block)
{
    if (!block)
        return;
    CTavrelDoc* doc = GetDocument();
    // The cache of this notice, taken before the handlers run: a handler may open a
    // message box whose loop handles later notices, but never replaces the cache.
    CUdbh* udbh = doc ? doc->GetUdbh() : NULL;
    const UINT notice = block->message;
    if (doc)
        doc->OnLinkNotification(kind, notice, block->wParam, block->lParam);
    else if (kind == UdbhNoticeHint)
        delete reinterpret_cast<CObject*>(block->lParam);
    if (CMainFrame* frame = GetMainFrame())
        frame->OnLinkNotification(kind, notice, block->wParam, block->lParam);
    if (kind == UdbhNoticeRelay) {
        ReleaseRelayedPayload(notice, block->wParam, block->lParam, doc != NULL);
        // The payload may be gone by now, so the move goes by the notice code alone.
        MoveLinkState(notice, block->wParam);
    }
    AcknowledgeNotice(udbh, kind, block);
}

// The cache disposes of its own block when acknowledged; without a cache nobody else would free
// it, so it is deleted here.
void CTavrelApp::AcknowledgeNotice(CUdbh* udbh, WPARAM kind, MSG* block)
{
    if (udbh)
        udbh->Acknowledge(kind, reinterpret_cast<LPARAM>(block));
    else
        delete block;
}

// A normal session runs from waiting for a call to connected to logged in. The log-in answers
// count only while connected, so an acceptance that arrives after the link was lost can't turn
// offline into logged in. A loss, timeout, refused call or release leads to offline from every
// state.
void CTavrelApp::MoveLinkState(UINT notice, WPARAM)
{
    switch (notice) {
    case WM_LINK_LOGIN_ACCEPTED:
        if (m_nLinkState == LinkStateConnected)
            m_nLinkState = LinkStateLoggedIn;
        break;
    case WM_LINK_LOGIN_REFUSED:
        if (m_nLinkState == LinkStateConnected)
            m_nLinkState = LinkStateOffline;
        break;
    case WM_LINK_TIMEOUT:
    case WM_LINK_CONNECTION_LOST:
    case WM_LINK_CALL_REFUSED:
    case WM_LINK_CALL_RELEASED:
        m_nLinkState = LinkStateOffline;
        break;
    case WM_LINK_CHANNEL_INDICATED: {
        bool connecting = false;
        if (m_nLinkState == LinkStateWaitingForCall) {
            // Set before Connect runs, so code that asks GetLinkState during the connection
            // already sees the channel as open.
            m_nLinkState = LinkStateConnected;
            CTavrelDoc* doc = GetDocument();
            connecting = doc && doc->Connect(true);
        }
        // Reached for a channel nobody was waiting for, a missing document and a Connect that
        // returned false. In each case the real link is told to drop the channel instead of
        // holding it open.
        if (!connecting)
            PostToRealLink(WM_LINK_GO_OFFLINE);
        break;
    }
    default:
        break;
    }
}

void CTavrelApp::PostToRealLink(UINT message)
{
    if (m_pMsgTransHdl)
        m_pMsgTransHdl->PostThreadMessage(message, 0, 0);
}

// ---------------------------------------------------------------------------
// Language
// ---------------------------------------------------------------------------

void CTavrelApp::OnLanguageChanged(WPARAM wParam, LPARAM)
{
    if (wParam != LANGUAGE_CHANGED_CODE || !m_pMainWnd || !m_pMainWnd->GetSafeHwnd())
        return;
    // The frame is told before its children. The final TRUE and FALSE of the next call make it
    // reach nested windows and also those without a permanent MFC object.
    m_pMainWnd->SendMessage(WM_LANGUAGE_CHANGED, LANGUAGE_CHANGED_CODE, 0);
    m_pMainWnd->SendMessageToDescendants(WM_LANGUAGE_CHANGED, LANGUAGE_CHANGED_CODE, 0, TRUE, FALSE);
    // Makes the frame load its idle prompt again, so the status bar doesn't keep the text of the
    // old language.
    m_pMainWnd->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
}

// Returns the index into the same list that the menu is built from, so it can be compared with a
// command id's offset. Row 0 is the answer when no row matches or no language is installed.
int CTavrelApp::CurrentLanguageRow()
{
    CDBLangRowArray rows;
    if (m_pLdbh)
        m_pLdbh->GetLanguages(rows, FALSE);
    int current = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (m_pLdbh && rows[i].m_nLanguageId == m_pLdbh->GetLanguageId())
            current = static_cast<int>(i);
    return current;
}

void CTavrelApp::OnUpdateLanguageList(CCmdUI* pCmdUI)
{
    // The Tools menu asks too, for its Language item (a pop-up item follows its first
    // item): the list goes into the Language pop-up only, when that opens. Built from
    // the Tools menu, the languages landed there and the pop-up opened empty.
    if (!pCmdUI->m_pMenu || pCmdUI->m_pSubMenu || !m_pLdbh)
        return;
    CDBLangRowArray rows;
    m_pLdbh->GetLanguages(rows, FALSE);
    CMenu* menu = pCmdUI->m_pMenu;
    // The placeholder goes first, so the languages take positions from 0 on. With it gone, this
    // handler is not asked again for the same menu.
    menu->DeleteMenu(ID_LANGUAGE_LIST, MF_BYCOMMAND);
    // The id range has room for 99 languages (32801 to 32899); rows beyond that are left out so
    // their ids can't run into other commands.
    const int count = static_cast<int>(rows.size()) < ID_LANGUAGE_LAST - ID_LANGUAGE_FIRST + 1
                          ? static_cast<int>(rows.size())
                          : ID_LANGUAGE_LAST - ID_LANGUAGE_FIRST + 1;
    for (int i = 0; i < count; ++i)
        menu->InsertMenu(i, MF_BYPOSITION | MF_STRING | MF_ENABLED, ID_LANGUAGE_FIRST + i, rows[i].m_szName);
}

void CTavrelApp::OnUpdateLanguage(CCmdUI* pCmdUI)
{
    // The id carries the row: 32803 is row 2. The current language is checked and disabled, so it
    // can't be chosen again.
    const bool current = static_cast<int>(pCmdUI->m_nID) - ID_LANGUAGE_FIRST == CurrentLanguageRow();
    pCmdUI->Enable(!current);
    pCmdUI->SetCheck(current ? 1 : 0);
}

void CTavrelApp::OnLanguage(UINT nID)
{
    if (!m_pLdbh)
        return;
    CDBLangRowArray rows;
    m_pLdbh->GetLanguages(rows, FALSE);
    const size_t row = nID - ID_LANGUAGE_FIRST;
    // The range accepts all 99 ids whatever the list's length, so a row past its end is ignored.
    if (row < rows.size())
        m_pLdbh->SetLanguage(rows[row].m_nLanguageId);
}

void CTavrelApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

// ---------------------------------------------------------------------------
// Tab and Ctrl+Tab between the panes
// ---------------------------------------------------------------------------

BOOL CTavrelApp::ForwardPaneFocus(HWND messageWindow, bool backward)
{
    HWND focus = ::GetFocus();
    HWND target = focus ? focus : messageWindow;
    for (HWND walk = focus; walk; walk = ::GetParent(walk)) {
        CWnd* object = CWnd::FromHandlePermanent(walk);
        if (object && object->IsKindOf(RUNTIME_CLASS(CView))) {
            target = walk;
            break;
        }
    }
    if (!target)
        return FALSE;
    return ::SendMessage(target, WM_PANE_FOCUS_ENTER, backward ? PANE_FOCUS_CTRL_TAB : 0, 0) != 0;
}

BOOL CTavrelApp::OnIdle(LONG lCount)
{
    // The first call of an idle time: every message of the switch or read just handled
    // (and what it posted here) is done, so the screen has asked for all its items.
    if (lCount == 0)
        if (CTavrelDoc* doc = GetDocument())
            if (CUdbh* udbh = doc->GetUdbh())
                udbh->OnRequesterIdle();
    // The base class decides whether more idle calls follow; the cache's work above doesn't
    // prolong the idle time.
    return CWinApp::OnIdle(lCount);
}

BOOL CTavrelApp::PreTranslateMessage(MSG* pMsg)
{
    // Thread messages have no window and are passed over. Other messages may happen to carry the
    // same wParam, so the message itself is checked below.
    if (pMsg->hwnd && pMsg->wParam == VK_TAB) {
        const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
        // The press of Ctrl+Tab is swallowed so that no control acts on it; the pane changes on
        // release. A plain Tab press goes on to normal handling.
        if (pMsg->message == WM_KEYDOWN && ctrl)
            return TRUE;
        // The release is consumed only if a window took the request; otherwise it continues like
        // any other key.
        if (pMsg->message == WM_KEYUP && ForwardPaneFocus(pMsg->hwnd, ctrl))
            return TRUE;
    }
    return CWinApp::PreTranslateMessage(pMsg);
}
