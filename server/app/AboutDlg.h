// CAboutDlg: the About box (template 100): product, version and build texts.
#pragma once
#include "ServerDialog.h"

class CAboutDlg : public CServerDialog {
public:
    explicit CAboutDlg(CWnd* parent = NULL);
    void Retranslate() override;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnOkButton();
    DECLARE_MESSAGE_MAP()
};
