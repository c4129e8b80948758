/*
 * Polls a running transfer on a timer and shows how far it is. A tick goes through ShowProgress,
 * which moves the bar for 0 to 99 and ends the run on a negative value or on 100 and more. The end
 * flag set there is what lets Cancel through.
 */
#include "DatabaseTransferDlg.h"
#include "BackupDialogIds.h"
#include "BackupNames.h"
#include "DatabaseBackup.h"
#include "Ldbh.h"
#include "TextIds.h"

int CBackupThreadTransferState::GetProgress()
{
    const int progress = m_backup.GetProgress();
    // The link is asked about only while the run is going, so a finished run keeps its 100 even if
    // the connection drops afterwards; an empty function is not called.
    if (progress >= 0 && progress < 100 && m_isLinkLost && m_isLinkLost())
        return -1;
    return progress;
}
int CBackupThreadTransferState::GetLogState() { return m_backup.GetLogState(); }

BEGIN_MESSAGE_MAP(CDatabaseTransferDlg, CStdDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CDatabaseTransferDlg::CDatabaseTransferDlg(CLdbh& texts, bool restore, IBackupTransferState& state, CWnd* parent)
    : CStdDialog(IDD_BACKUP_TRANSFER, nullptr, parent), m_texts(texts), m_bRestore(restore), m_state(state),
      m_bEnded(false)
{
}

BOOL CDatabaseTransferDlg::OnInitDialog()
{
    CStdDialog::OnInitDialog();
    m_texts.SetTextById(this, m_bRestore ? IDS_BACKUP_RESTORE_CAPTION : IDS_BACKUP_SAVE_CAPTION);
    m_texts.SetTextById(GetDlgItem(IDCANCEL), IDS_BACKUP_CANCEL);
    m_texts.SetTextById(GetDlgItem(IDOK), IDS_BACKUP_CLOSE);
    SetDlgItemText(IDC_BACKUP_TRANSFER_STATUS,
                   m_texts.GetText(m_bRestore ? IDS_BACKUP_TRANSFER_SENDING : IDS_BACKUP_TRANSFER_RECEIVING));
    // The bar is attached by DoDataExchange during the base class's OnInitDialog, so it must not
    // be used before that.
    m_progress.SetRange(0, 100);
    m_progress.SetStep(5);
    SetTimer(kTimerId, kTimerPeriod, NULL);
    return TRUE;
}

void CDatabaseTransferDlg::DoDataExchange(CDataExchange* pDX)
{
    CStdDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BACKUP_TRANSFER_PROGRESS, m_progress);
}

void CDatabaseTransferDlg::OnTimer(UINT_PTR id)
{
    if (id == kTimerId)
        ShowProgress();
}

bool CDatabaseTransferDlg::ShowProgress()
{
    // A timer message already queued can still arrive after KillTimer.
    if (m_bEnded)
        return true;
    const int progress = m_state.GetProgress();
    if (progress < 0) {
        SetDlgItemText(IDC_BACKUP_TRANSFER_STATUS, "");
        EndRun();
    } else if (progress >= 100) {
        SetDlgItemText(IDC_BACKUP_TRANSFER_STATUS, m_texts.GetText(GetTransferEndTextId(m_state.GetLogState())));
        m_progress.SetPos(100);
        EndRun();
    } else {
        m_progress.SetPos(progress);
    }
    return m_bEnded;
}

void CDatabaseTransferDlg::EndRun()
{
    m_bEnded = true;
    KillTimer(kTimerId);
    // Enabled first, since a disabled button cannot take the focus.
    GetDlgItem(IDOK)->EnableWindow(TRUE);
    GetDlgItem(IDOK)->SetFocus();
}

// Escape and the window's close box do nothing while the run goes on.
void CDatabaseTransferDlg::OnCancel()
{
    if (m_bEnded)
        CStdDialog::OnCancel();
}
