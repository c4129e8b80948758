// CBrenloApp: the communication server program. One instance per session; it
// records its folder for the manager, opens its language database, shows a tray
// icon with its menu (properties, About, Exit) and runs the channel manager until
// Exit. Its dialogs follow language changes while they are open.
#pragma once
#include <afx.h>
#include <vector>
#include "Ldbh.h"

class CCmIpc;

class CBrenloApp : public CWinApp {
public:
    CBrenloApp();
    BOOL InitInstance() override;
    int ExitInstance() override;

    // The language object (NULL before start-up opened it) and the text of an id
    // through it, the string table's when there is none.
    CLdbh* GetLanguage() const { return m_ldbh; }
    CString GetText(UINT id) const;
    // A message box with the text of id; the button pressed.
    int ShowText(UINT id, UINT type = MB_OK | MB_ICONINFORMATION);

    CCmIpc* GetChannelManager() const { return m_cmipc; }

    // Dialogs that follow language changes while they are open (no ownership).
    void RegisterDialog(CWnd* dialog);
    void UnregisterDialog(CWnd* dialog);
    const std::vector<CWnd*>& GetRegisteredDialogs() const { return m_dialogs; }

    // The server's own arguments (serial port and baud rate) for the serial transport.
    void ApplyCommandLine();
    // Shows the tray state that belongs to the channel manager's state.
    void RefreshTrayIcon();

    // Tray menu commands.
    void OnAppAbout();
    void OnProperties();
    void OnAppExit();

    BOOL IsPropertiesOpen() const { return m_propertiesOpen; }

protected:
    // The language database beside the program.
    virtual CString GetLanguageDatabaseName() const;

    afx_msg void OnLanguageChanged(WPARAM code, LPARAM);
    afx_msg void OnServerNotice(WPARAM textId, LPARAM type);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateMainWindow();
    void StartChannelManager();
    void StopChannelManager();

    HANDLE m_instanceMutex;
    BOOL m_comInitialised;
    CLdbh* m_ldbh;
    CCmIpc* m_cmipc;
    BOOL m_propertiesOpen;
    BOOL m_exiting;
    std::vector<CWnd*> m_dialogs;
};

// The application object of this process.
CBrenloApp* GetBrenloApp();
