#include "BrenloWnd.h"
#include "BrenloApp.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CBrenloWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_TRAY_CALLBACK, OnTrayCallback)
    ON_MESSAGE(WM_TRAY_STATE, OnTrayState)
    ON_MESSAGE(WM_LANGUAGE_CHANGED, OnLanguageChanged)
    ON_COMMAND(ID_APP_ABOUT_BOX, OnAbout)
    ON_COMMAND(ID_APP_PROPERTIES, OnProperties)
    ON_COMMAND(ID_APP_EXIT_SERVER, OnExit)
END_MESSAGE_MAP()

namespace {
// Sent to every top-level window when the shell's task bar was made again (the
// shell restarted): the icon must be added again.
UINT TaskbarCreatedMessage()
{
    static UINT message = RegisterWindowMessageA("TaskbarCreated");
    return message;
}
}  // namespace

CBrenloWnd::CBrenloWnd() : m_trayIcon(IDR_TRAY), m_trayState(0) {}

BOOL CBrenloWnd::CreateHidden()
{
    LPCTSTR windowClass = AfxRegisterWndClass(0, NULL, NULL, NULL);
    return CreateEx(0, windowClass, "Brenlo", 0, 0, 0, 0, 0, NULL, NULL);
}

UINT CBrenloWnd::TrayIconOf(int trayState)
{
    switch (trayState) {
    case 1:
        return IDI_LINK_UP;
    case 2:
        return IDI_COMING_UP;
    default:
        return IDI_DISABLED;
    }
}

void CBrenloWnd::ShowTrayState(int trayState)
{
    m_trayState = trayState;
    m_trayIcon.SetIcon(TrayIconOf(trayState));
}

int CBrenloWnd::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    ShowWindow(SW_HIDE);
    m_trayIcon.SetNotificationWnd(this, WM_TRAY_CALLBACK);
    ShowTrayState(0);
    return 0;
}

void CBrenloWnd::OnDestroy()
{
    m_trayIcon.SetIcon(0);  // while the window still exists
    CWnd::OnDestroy();
}

// Closing the hidden window (the session ends, another program asks) is an Exit:
// the link and the threads are stopped in order, not cut off with the window.
void CBrenloWnd::OnClose() { GetBrenloApp()->OnAppExit(); }

LRESULT CBrenloWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == TaskbarCreatedMessage() && message != 0) {
        m_trayIcon.SetIcon(0);
        ShowTrayState(m_trayState);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CBrenloWnd::OnTrayCallback(WPARAM iconId, LPARAM mouseMessage)
{
    return m_trayIcon.OnTrayNotification(iconId, mouseMessage);
}

LRESULT CBrenloWnd::OnTrayState(WPARAM trayState, LPARAM)
{
    ShowTrayState(int(trayState));
    return 0;
}

// The tip is a language text: show it in the new language.
LRESULT CBrenloWnd::OnLanguageChanged(WPARAM code, LPARAM)
{
    if (code == LANGUAGE_CHANGED_CODE)
        ShowTrayState(m_trayState);
    return 0;
}

void CBrenloWnd::OnAbout() { GetBrenloApp()->OnAppAbout(); }

void CBrenloWnd::OnProperties() { GetBrenloApp()->OnProperties(); }

void CBrenloWnd::OnExit() { GetBrenloApp()->OnAppExit(); }
