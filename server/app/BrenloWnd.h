// CBrenloWnd: the server's hidden main window. It owns the tray icon and takes its
// mouse messages and menu commands; the serial-line driver runs its timers on it.
#pragma once
#include <afx.h>
#include "TrayIcon.h"

// The tray icon's mouse messages.
#define WM_TRAY_CALLBACK WM_USER
// Posted by the channel manager: wParam the new tray state (0, 1 or 2).
#define WM_TRAY_STATE (WM_APP + 2)

class CBrenloWnd : public CWnd {
public:
    CBrenloWnd();

    // Registers a class without cursor, brush or icon and creates the window with
    // no style, size, parent or menu.
    BOOL CreateHidden();

    // Shows tray state 0 (no link), 1 (link up) or 2 (coming up).
    void ShowTrayState(int trayState);
    static UINT TrayIconOf(int trayState);
    CTrayIcon& GetTrayIcon() { return m_trayIcon; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg LRESULT OnTrayCallback(WPARAM iconId, LPARAM mouseMessage);
    afx_msg LRESULT OnTrayState(WPARAM trayState, LPARAM);
    afx_msg LRESULT OnLanguageChanged(WPARAM code, LPARAM);
    afx_msg void OnAbout();
    afx_msg void OnProperties();
    afx_msg void OnExit();
    DECLARE_MESSAGE_MAP()

private:
    CTrayIcon m_trayIcon;
    int m_trayState;
};
