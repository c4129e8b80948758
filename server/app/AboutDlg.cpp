/*
 * Fills the About box as it opens: the controls are translated first, then the fixed product,
 * version and build texts are set.
 */
#include "AboutDlg.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CServerDialog)
    ON_BN_CLICKED(IDC_OK_BUTTON, OnOkButton)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* parent) : CServerDialog(IDD_ABOUTBOX, parent) {}

BOOL CAboutDlg::OnInitDialog()
{
    CServerDialog::OnInitDialog();
    Retranslate();
    SetDlgItemText(IDC_ABOUT_PRODUCT, "Ortavi K470 Communication Server 1.0");
    SetDlgItemText(IDC_ABOUT_VERSION, "1.1.0.4");
    SetDlgItemText(IDC_ABOUT_BUILD, "QO73T5.02.C04");
    return TRUE;
}

void CAboutDlg::Retranslate()
{
    // The 1 passed below is this array's length and must grow with it.
    static const UINT ids[] = {IDC_OK_BUTTON};
    TranslateControls(ids, 1, IDD_ABOUTBOX);
}

void CAboutDlg::OnOkButton() { OnOK(); }
