/*
 * Fills the About box from the language object as it opens and paints it white with one brush kept
 * for the dialog's lifetime.
 */
#include "AboutDlg.h"

#include "ShellIds.h"
#include "StdLdbh.h"
#include "TavrelApp.h"

namespace {
const char kVersionNumber[] = "1.1.0.11";
const char kBuildText[] = "QA73T5.02.011";
}  // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) { m_whiteBrush.CreateSolidBrush(RGB(255, 255, 255)); }

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CStdLdbh* ldbh = AppLdbh();
    if (ldbh) {
        SetWindowText(ldbh->GetText(IDS_APP_ABOUT_CAPTION));
        SetDlgItemText(IDC_ABOUT_PRODUCT, ldbh->GetText(IDS_APP_TITLE));
        SetDlgItemText(IDC_ABOUT_VERSION, ldbh->GetText(IDS_APP_ABOUT_VERSION) + " " + kVersionNumber);
        SetDlgItemText(IDC_ABOUT_NOTICE, ldbh->GetText(IDS_APP_ABOUT_NOTICE));
    }
    // Needs no language object, so the build shows even when the other texts can't be set.
    SetDlgItemText(IDC_ABOUT_BUILD, kBuildText);
    return TRUE;
}

HBRUSH CAboutDlg::OnCtlColor(CDC* pDC, CWnd*, UINT)
{
    // Text is drawn on this colour, so it has to match the brush or the labels would stand out as
    // patches.
    pDC->SetBkColor(RGB(255, 255, 255));
    return static_cast<HBRUSH>(m_whiteBrush.GetSafeHandle());
}
