#include "ServerWaitDlg.h"
#include "ConnectionDialogIds.h"
#include "Ldbh.h"
#include <commctrl.h>

BEGIN_MESSAGE_MAP(CServerWaitDlg, CConnectionDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CServerWaitDlg::CServerWaitDlg(IConnectionDialogHost& host, CWnd* pParent)
    : CConnectionDialog(IDD_SERVER_WAIT, host, pParent), m_nPosition(0) {
    // The template holds a progress bar: its window class must exist before the
    // dialog is made from it.
    INITCOMMONCONTROLSEX classes = {sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&classes);
}

CServerWaitDlg::~CServerWaitDlg() {}

void CServerWaitDlg::DoDataExchange(CDataExchange* pDX) {
    CConnectionDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SERVER_WAIT_PROGRESS, m_progress);
}

BOOL CServerWaitDlg::OnInitDialog() {
    CConnectionDialog::OnInitDialog();
    Ldbh().SetControlText(GetDlgItem(IDC_SERVER_WAIT_TEXT));
    SetCaptionText(IDS_SERVER_WAIT_CAPTION);
    Ldbh().SetTextById(GetDlgItem(IDCANCEL), IDS_SERVER_WAIT_CANCEL);
    m_progress.SetRange(0, 100);
    m_progress.SetPos(m_nPosition);
    SetTimer(WaitTimerId, TickMs, NULL);
    return TRUE;
}

void CServerWaitDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != WaitTimerId) {
        CConnectionDialog::OnTimer(nIDEvent);
        return;
    }
    // The call came (2), or the wait was refused, released or timed out (0).
    if (Host().GetLinkState() != LinkStateWaiting) {
        KillTimer(WaitTimerId);
        EndDialog(IDOK);
        return;
    }
    m_nPosition = m_nPosition >= 100 ? 0 : m_nPosition + 1;
    m_progress.SetPos(m_nPosition);
}

void CServerWaitDlg::OnCancel() {
    KillTimer(WaitTimerId);
    Host().SetServerMode(false);
    CConnectionDialog::OnCancel();
}
