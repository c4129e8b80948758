// CBrenloCfgDialog: edits the communication server's address and port, kept in the
// profile section "Brenlo". The next connection uses what was stored.
#pragma once
#include "ConnectionDialog.h"

class CBrenloCfgDialog : public CConnectionDialog {
public:
    explicit CBrenloCfgDialog(IConnectionDialogHost& host, CWnd* pParent = NULL);

    // The accepted server ports.
    enum { MinPort = 1025, MaxPort = 5000 };
    // A port text is valid when it holds only the digits 0 to 9 and its value lies in
    // MinPort..MaxPort; then *pPort is that value.
    static bool ParsePort(const CString& text, int* pPort);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnEditChange();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateOkState();
    CString EditText(int nID) const;
};
