// CBrenloApp: the communication server program. One instance per session; it shows
// a tray icon with its menu, records its folder for the manager and runs the
// channel manager until Exit.
#pragma once
#include <afx.h>
#include "StdLdbh.h"

class CCmIpc;

class CBrenloApp : public CWinApp {
public:
    CBrenloApp();
    BOOL InitInstance() override;
    int ExitInstance() override;

    void OnTrayNotify(LPARAM event);
    void OnExitCommand();
    void UpdateTray();

private:
    BOOL CreateMainWindow();
    void AddTrayIcon();
    void RemoveTrayIcon();
    void StopChannelManager();

    HANDLE m_instanceMutex;
    CLdbh* m_ldbh;
    CCmIpc* m_cmipc;
    int m_shownTrayState;
};
