// CPasswordDialog: asks for the log-in password, or for demonstration mode, and
// starts the log-in. It checks only the password's form (five digits); the telephone
// system accepts or refuses the password itself.
#pragma once
#include "ConnectionFormDialog.h"

class CPasswordDialog : public CConnectionFormDialog {
public:
    explicit CPasswordDialog(IConnectionDialogHost& host, CWnd* pParent = NULL);
    virtual ~CPasswordDialog();

    // The number of characters a password must have outside demonstration mode.
    int GetRequiredLength() const { return m_nRequiredLength; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnConfirm() { OnOK(); }
    afx_msg void OnCancelButton() { OnCancel(); }
    afx_msg void OnDemoModeClicked();
    DECLARE_MESSAGE_MAP()

private:
    bool IsDemoModeTicked() const;
    void UpdatePasswordState();

    CEdit m_password;
    int m_nRequiredLength;
};
