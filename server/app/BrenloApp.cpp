#include "BrenloApp.h"
#include "AboutDlg.h"
#include "CapiConnection.h"
#include "Layer3Messages.h"
#include "BrenloWnd.h"
#include "CmIpc.h"
#include "DispatchingWait.h"
#include "ProgramFolder.h"
#include "InstanceName.h"
#include "LinkValues.h"
#include "PropertiesDlg.h"
#include "SerialTransport.h"
#include "ServerCommandLine.h"
#include "ServerNotice.h"
#include "ServerSettings.h"
#include <algorithm>

BEGIN_MESSAGE_MAP(CBrenloApp, CWinApp)
    ON_THREAD_MESSAGE(WM_LANGUAGE_CHANGED, OnLanguageChanged)
    ON_THREAD_MESSAGE(WM_SERVER_NOTICE, OnServerNotice)
END_MESSAGE_MAP()

namespace {
// Exit: how long the channel manager may take to close the link, to shut down
// (it waits at most 10 s for layer 3) and for its thread to end.
const DWORD kLinkCloseMs = 2000;
const DWORD kShutdownMs = 15000;
const DWORD kThreadEndMs = 2000;

// The ISDN transport's thread, noted when layer 3 makes it, so that a new own
// number from the properties dialog reaches a link that already waits for calls.
volatile LONG g_isdnTransportThread = 0;

CWinThread* CreateProgramTransport(int type, DWORD layer3Thread)
{
    CWinThread* transport = CreateServerTransport(type, layer3Thread);
    if (type == 1)
        InterlockedExchange(&g_isdnTransportThread,
                            transport ? LONG(transport->m_nThreadID) : 0);
    return transport;
}

bool IsChannelManagerIdle(void* context)
{
    return static_cast<CCmIpc*>(context)->GetState() == CCmIpc::Idle;
}
}  // namespace

CBrenloApp* GetBrenloApp()
{
    return dynamic_cast<CBrenloApp*>(AfxGetApp());
}

CBrenloApp::CBrenloApp()
    : CWinApp("Brenlo"), m_instanceMutex(NULL), m_comInitialised(FALSE), m_ldbh(nullptr), m_cmipc(nullptr),
      m_propertiesOpen(FALSE), m_exiting(FALSE)
{
}

BOOL CBrenloApp::InitInstance()
{
    CString instance = GetSideBySideInstanceName();
    // One server per session: a second one ends silently.
    m_instanceMutex = CreateMutexA(NULL, FALSE, GetInstanceMutexName(instance));
    if (!m_instanceMutex || GetLastError() == ERROR_ALREADY_EXISTS)
        return FALSE;
    UseServerSettingsKey(GetInstanceSettingsKey(instance));

    m_comInitialised = SUCCEEDED(CoInitialize(NULL));
    if (!AfxSocketInit()) {
        ShowText(IDS_SOCKETS_INIT_FAILED, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    AfxEnableControlContainer();
    Enable3dControls();
    SetRegistryKey(GetInstanceProfileKey(instance));
    LoadStdProfileSettings(0);

    // The manager starts the server from the folder recorded here: the program's
    // own folder, whatever the current directory was when it was started.
    // The whole folder: a cut one would name another folder.
    GetServerSettings().SetApplicationDirectory(ProgramFolder());

    CCommandLineInfo shellCommand;
    ParseCommandLine(shellCommand);

    m_ldbh = new CLdbh(GetLanguageDatabaseName());
    if (!m_ldbh->Open(AfxGetResourceHandle())) {
        delete m_ldbh;  // the open has said why
        m_ldbh = nullptr;
        return FALSE;
    }
    if (!CreateMainWindow())
        return FALSE;
    if (!ProcessShellCommand(shellCommand))
        return FALSE;

    m_propertiesOpen = FALSE;
    ApplyCommandLine();
    StartChannelManager();
    return TRUE;
}

CString CBrenloApp::GetLanguageDatabaseName() const { return CLdbh::kServerDatabase; }

BOOL CBrenloApp::CreateMainWindow()
{
    CBrenloWnd* window = new CBrenloWnd;
    if (!window->CreateHidden()) {
        delete window;
        return FALSE;
    }
    m_pMainWnd = window;
    CAPInterf::SetTimerWindow(window->GetSafeHwnd());
    return TRUE;
}

void CBrenloApp::StartChannelManager()
{
    m_cmipc = static_cast<CCmIpc*>(AfxBeginThread(RUNTIME_CLASS(CCmIpc), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (!m_cmipc)
        return;
    m_cmipc->m_bAutoDelete = FALSE;
    m_cmipc->SetTransportFactory(&CreateProgramTransport);
    CCmIpc::SetTrayWindow(m_pMainWnd->GetSafeHwnd(), WM_TRAY_STATE);
    m_cmipc->ResumeThread();
}

void CBrenloApp::ApplyCommandLine()
{
    CServerCommandLine arguments = ParseServerCommandLine(GetProcessArguments());
    CAPInterf::SetCommandLinePort(arguments.port, DWORD(arguments.baud));
}

CString CBrenloApp::GetText(UINT id) const
{
    if (m_ldbh)
        return m_ldbh->GetText(id);
    CString text;
    text.LoadString(id);
    return text;
}

int CBrenloApp::ShowText(UINT id, UINT type)
{
    if (m_ldbh)
        return m_ldbh->ShowMessage(id, type);
    return AfxMessageBox(GetText(id), type);
}

void CBrenloApp::RegisterDialog(CWnd* dialog)
{
    if (dialog && std::find(m_dialogs.begin(), m_dialogs.end(), dialog) == m_dialogs.end())
        m_dialogs.push_back(dialog);
}

void CBrenloApp::UnregisterDialog(CWnd* dialog)
{
    m_dialogs.erase(std::remove(m_dialogs.begin(), m_dialogs.end(), dialog), m_dialogs.end());
}

void CBrenloApp::RefreshTrayIcon()
{
    CBrenloWnd* window = dynamic_cast<CBrenloWnd*>(m_pMainWnd);
    if (window)
        window->ShowTrayState(CCmIpc::TrayStateOf(m_cmipc ? m_cmipc->GetState() : CCmIpc::Idle));
}

void CBrenloApp::OnLanguageChanged(WPARAM code, LPARAM)
{
    if (code != LANGUAGE_CHANGED_CODE)
        return;
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd()) {
        m_pMainWnd->SendMessage(WM_LANGUAGE_CHANGED, LANGUAGE_CHANGED_CODE, 0);
        m_pMainWnd->SendMessageToDescendants(WM_LANGUAGE_CHANGED, LANGUAGE_CHANGED_CODE, 0, TRUE);
    }
    // A dialog may unregister while it re-labels itself: walk a copy.
    std::vector<CWnd*> dialogs = m_dialogs;
    for (CWnd* dialog : dialogs)
        if (std::find(m_dialogs.begin(), m_dialogs.end(), dialog) != m_dialogs.end() && dialog->GetSafeHwnd())
            dialog->SendMessage(WM_LANGUAGE_CHANGED, LANGUAGE_CHANGED_CODE, 0);
}

// A worker thread's message for the user, shown here on the user-interface thread.
void CBrenloApp::OnServerNotice(WPARAM textId, LPARAM type)
{
    if (!m_exiting)
        ShowText(UINT(textId), UINT(type));
}

void CBrenloApp::OnAppAbout()
{
    if (m_exiting)
        return;
    CAboutDlg dialog(m_pMainWnd);
    dialog.DoModal();
}

void CBrenloApp::OnProperties()
{
    if (m_propertiesOpen || m_exiting)
        return;
    m_propertiesOpen = TRUE;
    CServerSettings& settings = GetServerSettings();
    CPropertiesDlg dialog(m_pMainWnd, m_cmipc, settings.GetSocketPort(), int(g_activeConnectionType),
                          g_isdnAvailable != 0);
    if (dialog.DoModal() == IDOK) {
        if (dialog.GetPort() != settings.GetSocketPort()) {
            settings.SetSocketPort(dialog.GetPort());  // the slots keep their ports until the next start
            ShowText(IDS_PROPERTIES_NEW_PORT, MB_OK | MB_ICONINFORMATION);
        } else if (dialog.HasRestartChanges()) {
            ShowText(IDS_PROPERTIES_RESTART_NEEDED, MB_OK | MB_ICONINFORMATION);
        }
    }
    if (DWORD isdn = DWORD(g_isdnTransportThread))
        ::PostThreadMessage(isdn, WM_CAPI_SET_OWN_NUMBER, WM_CAPI_SET_OWN_NUMBER, 0);
    m_propertiesOpen = FALSE;
}

void CBrenloApp::OnAppExit()
{
    if (m_exiting)
        return;
    if (IsAnyChannelOpen() && ShowText(IDS_EXIT_WHILE_CONNECTED, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    m_exiting = TRUE;
    StopChannelManager();
    PostQuitMessage(0);
}

// Closes the link, then stops the channel manager, which stops layer 3 and the
// transports. Every wait is bounded, and the thread's messages keep flowing
// meanwhile (the serial-line driver's timers run on the main window).
void CBrenloApp::StopChannelManager()
{
    if (!m_cmipc)
        return;
    CCmIpc::SetTrayWindow(NULL, 0);
    InterlockedExchange(&g_isdnTransportThread, 0);
    m_cmipc->PostThreadMessage(WM_CMIPC_CLOSE, WM_CMIPC_CLOSE, 0);
    WaitDispatching(NULL, kLinkCloseMs, &IsChannelManagerIdle, m_cmipc);

    HANDLE done = CreateEvent(NULL, TRUE, FALSE, NULL);
    if (m_cmipc->PostThreadMessage(WM_QUIT, 0, reinterpret_cast<LPARAM>(done)))
        WaitDispatching(done, kShutdownMs);
    BOOL ended = WaitDispatching(m_cmipc->m_hThread, kThreadEndMs);
    CloseHandle(done);
    if (ended)
        delete m_cmipc;
    // else: a thread that does not end keeps its object; the process ends anyway
    m_cmipc = nullptr;
}

int CBrenloApp::ExitInstance()
{
    if (!m_exiting) {
        m_exiting = TRUE;  // ended another way (session end): still stop in order
        StopChannelManager();
    }
    delete m_ldbh;
    m_ldbh = nullptr;
    if (m_pMainWnd) {
        CWnd* window = m_pMainWnd;
        m_pMainWnd = nullptr;
        if (window->GetSafeHwnd())
            window->DestroyWindow();
        delete window;  // removes the tray icon
    }
    if (m_comInitialised)
        CoUninitialize();
    m_comInitialised = FALSE;
    if (m_instanceMutex)
        CloseHandle(m_instanceMutex);
    m_instanceMutex = NULL;
    return CWinApp::ExitInstance();
}
