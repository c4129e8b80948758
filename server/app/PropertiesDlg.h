// CPropertiesDlg: the server's properties (template 131): connection type, the ISDN
// numbers, the interface language, the base port of the manager slots, the serial
// port, whether the ISDN link waits for the system's call and whether managers
// from other computers are accepted. Numbers are stored when OK is pressed; the
// port, the remote-manager switch and the working mode take effect at the next
// start, the application says so.
#pragma once
#include "ServerDialog.h"
#include "Ldbh.h"

class CCmIpc;

class CPropertiesDlg : public CServerDialog {
public:
    // The connection type in use (not the stored setting) and whether ISDN is
    // available; the channel manager is told when the connection type changed.
    CPropertiesDlg(CWnd* parent, CCmIpc* channelManager, unsigned short port, int connectionType,
                   BOOL isdnAvailable);

    void Retranslate() override;

    // After OK: the port entered, and whether a setting changed that is applied at
    // the next start only (the port aside).
    unsigned short GetPort() const { return m_port; }
    BOOL HasRestartChanges() const { return m_restartChanges; }


protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnEditChanged();
    afx_msg void OnUsb();
    afx_msg void OnIsdn();
    afx_msg void OnAdvanced();
    afx_msg void OnLanguageSelected();
    afx_msg void OnOkButton();
    afx_msg void OnCancelButton();
    afx_msg BOOL OnHelpInfo(HELPINFO* help);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void FillLanguages();
    void SelectConnection(int type);
    void CleanEdit(int id, int maxLength);
    BOOL ConfirmConnectionChange();
    BOOL StoreStartSettings();
    void ShowHelp(HWND control, UINT command);

    CCmIpc* m_channelManager;
    unsigned short m_port;
    int m_connectionType;
    UINT m_selectedRadio;
    BOOL m_isdnAvailable;
    CDBLangRowArray m_languages;
    int m_languageAtOpen;
    BOOL m_restartChanges;
    BOOL m_cleaning;
};
