#include "BrenloApp.h"
#include "CmIpc.h"
#include "LinkValues.h"
#include "SerialTransport.h"
#include "ServerSettings.h"
#include "Trace.h"
#include <shellapi.h>

namespace {
const UINT WM_TRAY_NOTIFY = WM_APP + 1;
const UINT TRAY_ID = 1;
const UINT TRAY_TIMER = 1;
const UINT ID_TRAY_MENU = 134;
const UINT ID_PROPERTIES = 32776;
const UINT ID_EXIT = 57665;
const char kInstanceMutex[] = "QRT_Gateway";

CBrenloApp theApp;

// The hidden main window: tray notifications, its menu's commands and the timers of
// the serial-line driver.
class CServerWindow : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TRAY_NOTIFY) {
            theApp.OnTrayNotify(lParam);
            return 0;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == ID_EXIT) {
            theApp.OnExitCommand();
            return 0;
        }
        if (message == WM_TIMER && wParam == TRAY_TIMER) {
            theApp.UpdateTray();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

CString ProgramFolder()
{
    char module[MAX_PATH] = {0};
    GetModuleFileNameA(NULL, module, MAX_PATH);
    CString folder = module;
    int slash = folder.ReverseFind('\\');
    return slash >= 0 ? folder.Left(slash) : folder;
}
}  // namespace

CBrenloApp::CBrenloApp() : m_instanceMutex(NULL), m_ldbh(nullptr), m_cmipc(nullptr), m_shownTrayState(-1) {}

BOOL CBrenloApp::InitInstance()
{
    m_instanceMutex = CreateMutexA(NULL, FALSE, kInstanceMutex);
    if (GetLastError() == ERROR_ALREADY_EXISTS)
        return FALSE;  // one server per session
    m_ldbh = new CLdbh(CLdbh::kServerDatabase);
    if (!m_ldbh->Open(AfxGetResourceHandle()))
        return FALSE;  // the language object has said why
    if (!AfxSocketInit()) {
        m_ldbh->ShowMessage(IDS_SOCKETS_INIT_FAILED);
        return FALSE;
    }
    // The manager starts the server from the folder recorded here.
    GetServerSettings().SetApplicationDirectory(ProgramFolder());
    if (!CreateMainWindow())
        return FALSE;
    CAPInterf::SetTimerWindow(m_pMainWnd->GetSafeHwnd());
    AddTrayIcon();

    m_cmipc = static_cast<CCmIpc*>(AfxBeginThread(RUNTIME_CLASS(CCmIpc), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    m_cmipc->m_bAutoDelete = FALSE;
    m_cmipc->SetTransportFactory(&CreateServerTransport);
    m_cmipc->ResumeThread();
    return TRUE;
}

BOOL CBrenloApp::CreateMainWindow()
{
    CServerWindow* window = new CServerWindow;
    LPCTSTR windowClass = AfxRegisterWndClass(0);
    if (!window->CreateEx(0, windowClass, "Brenlo", WS_OVERLAPPED, 0, 0, 0, 0, NULL, NULL)) {
        delete window;
        return FALSE;
    }
    m_pMainWnd = window;
    window->SetTimer(TRAY_TIMER, 1000, NULL);
    return TRUE;
}

void CBrenloApp::AddTrayIcon()
{
    NOTIFYICONDATAA data = {};
    data.cbSize = sizeof data;
    data.hWnd = m_pMainWnd->GetSafeHwnd();
    data.uID = TRAY_ID;
    data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = WM_TRAY_NOTIFY;
    data.hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    lstrcpynA(data.szTip, m_ldbh->GetText(IDS_TRAY_DISABLED), sizeof data.szTip);
    Shell_NotifyIconA(NIM_ADD, &data);
    m_shownTrayState = 0;
}

// The tip follows the channel manager's tray state.
void CBrenloApp::UpdateTray()
{
    int state = m_cmipc ? m_cmipc->m_trayState : 0;
    if (state == m_shownTrayState || !m_pMainWnd)
        return;
    static const UINT tips[3] = {IDS_TRAY_DISABLED, IDS_TRAY_LINK_UP, IDS_TRAY_LINK_COMING_UP};
    NOTIFYICONDATAA data = {};
    data.cbSize = sizeof data;
    data.hWnd = m_pMainWnd->GetSafeHwnd();
    data.uID = TRAY_ID;
    data.uFlags = NIF_TIP;
    lstrcpynA(data.szTip, m_ldbh->GetText(tips[state < 0 || state > 2 ? 0 : state]), sizeof data.szTip);
    Shell_NotifyIconA(NIM_MODIFY, &data);
    m_shownTrayState = state;
}

void CBrenloApp::RemoveTrayIcon()
{
    if (!m_pMainWnd)
        return;
    NOTIFYICONDATAA data = {};
    data.cbSize = sizeof data;
    data.hWnd = m_pMainWnd->GetSafeHwnd();
    data.uID = TRAY_ID;
    Shell_NotifyIconA(NIM_DELETE, &data);
}

void CBrenloApp::OnTrayNotify(LPARAM event)
{
    if (event != WM_RBUTTONUP && event != WM_CONTEXTMENU)
        return;
    HMENU menu = ::LoadMenu(m_hInstance, MAKEINTRESOURCE(ID_TRAY_MENU));
    if (!menu)
        return;
    HMENU popup = GetSubMenu(menu, 0);
    EnableMenuItem(popup, ID_PROPERTIES, MF_BYCOMMAND | MF_GRAYED);  // the dialog is not part of this build
    POINT at;
    GetCursorPos(&at);
    HWND window = m_pMainWnd->GetSafeHwnd();
    SetForegroundWindow(window);
    TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x, at.y, 0, window, NULL);
    DestroyMenu(menu);
}

void CBrenloApp::OnExitCommand()
{
    if (IsAnyChannelOpen() && m_ldbh->ShowMessage(IDS_EXIT_WHILE_CONNECTED, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_pMainWnd->DestroyWindow();
}

// Bounded at every step: a hung link must not keep the program from ending.
void CBrenloApp::StopChannelManager()
{
    if (!m_cmipc)
        return;
    HANDLE done = CreateEvent(NULL, TRUE, FALSE, NULL);
    m_cmipc->PostThreadMessage(WM_CMIPC_CLOSE, WM_CMIPC_CLOSE, 0);
    m_cmipc->PostThreadMessage(WM_QUIT, 0, reinterpret_cast<LPARAM>(done));
    WaitForSingleObject(m_cmipc->m_hThread, 15000);
    CloseHandle(done);
    delete m_cmipc;
    m_cmipc = nullptr;
}

int CBrenloApp::ExitInstance()
{
    RemoveTrayIcon();
    StopChannelManager();
    delete m_ldbh;
    m_ldbh = nullptr;
    if (m_instanceMutex)
        CloseHandle(m_instanceMutex);
    return CWinApp::ExitInstance();
}
