/*
 * Lets the user narrow a restore to some of the sections the file holds. The file type given to
 * the constructor sets which boxes are usable, the boxes steer the OK button, and OK turns them
 * back into a type in the same member. Without OK the member stays the file's type.
 */
#include "DatabaseBackupTypeDlg.h"
#include "BackupDialogIds.h"
#include "Ldbh.h"
#include "TextIds.h"

namespace {
bool IsChecked(CWnd& dialog, int id) { return dialog.IsDlgButtonChecked(id) == BST_CHECKED; }
}  // namespace

BEGIN_MESSAGE_MAP(CDatabaseBackupTypeDlg, CStdDialog)
    ON_BN_CLICKED(IDC_BACKUP_TYPE_SYSTEM, OnTypeChanged)
    ON_BN_CLICKED(IDC_BACKUP_TYPE_STATION, OnTypeChanged)
END_MESSAGE_MAP()

CDatabaseBackupTypeDlg::CDatabaseBackupTypeDlg(CLdbh& texts, int fileType, CWnd* parent)
    : CStdDialog(IDD_BACKUP_TYPE, nullptr, parent), m_nBackupType(fileType), m_texts(texts)
{
}

BOOL CDatabaseBackupTypeDlg::OnInitDialog()
{
    CStdDialog::OnInitDialog();
    m_texts.SetTextById(this, IDS_BACKUP_TYPE_CAPTION);
    m_texts.SetTextById(GetDlgItem(IDCANCEL), IDS_BACKUP_CANCEL);
    const int labelled[] = {IDC_BACKUP_TYPE_PROMPT, IDC_BACKUP_TYPE_SYSTEM, IDC_BACKUP_TYPE_STATION};
    for (int id : labelled)
        m_texts.SetControlText(GetDlgItem(id));
    // The type is a pair of bits, 1 system and 2 station. For type 2 only the station box is
    // checked and enabled, so a section the file lacks cannot be clicked.
    const bool system = (m_nBackupType & 1) != 0;
    const bool station = (m_nBackupType & 2) != 0;
    CheckDlgButton(IDC_BACKUP_TYPE_SYSTEM, system ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BACKUP_TYPE_STATION, station ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_BACKUP_TYPE_SYSTEM)->EnableWindow(system);
    GetDlgItem(IDC_BACKUP_TYPE_STATION)->EnableWindow(station);
    OnTypeChanged();
    return TRUE;
}

void CDatabaseBackupTypeDlg::OnTypeChanged()
{
    GetDlgItem(IDOK)->EnableWindow(IsChecked(*this, IDC_BACKUP_TYPE_SYSTEM) || IsChecked(*this, IDC_BACKUP_TYPE_STATION));
}

void CDatabaseBackupTypeDlg::OnOK()
{
    m_nBackupType = (IsChecked(*this, IDC_BACKUP_TYPE_STATION) ? 2 : 0) + (IsChecked(*this, IDC_BACKUP_TYPE_SYSTEM) ? 1 : 0);
    CStdDialog::OnOK();
}
