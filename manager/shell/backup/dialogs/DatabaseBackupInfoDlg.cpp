/*
 * Shows the information texts for editing and rebuilds the same array from the controls on OK. The
 * caller fills the array before the dialog runs; leaving without OK does not bring the edits back
 * into it.
 */
#include "DatabaseBackupInfoDlg.h"
#include "BackupDialogIds.h"
#include "BackupDialogTexts.h"
#include "Ldbh.h"
#include "TextIds.h"

namespace {
const int kFieldEdits[] = {IDC_BACKUP_INFO_COMPANY, IDC_BACKUP_INFO_AUTHOR, IDC_BACKUP_INFO_PRODUCT};
const int kFieldCount = 3;
}  // namespace

CDatabaseBackupInfoDlg::CDatabaseBackupInfoDlg(CLdbh& texts, CWnd* parent)
    : CStdDialog(IDD_BACKUP_INFO, nullptr, parent), m_texts(texts)
{
}

BOOL CDatabaseBackupInfoDlg::OnInitDialog()
{
    CStdDialog::OnInitDialog();
    m_texts.SetTextById(this, IDS_BACKUP_SAVE_CAPTION);
    m_texts.SetTextById(GetDlgItem(IDCANCEL), IDS_BACKUP_CANCEL);
    SetDlgItemText(IDC_BACKUP_INFO_PROMPT, m_texts.GetText(IDS_BACKUP_INFO_PROMPT));
    SetDlgItemText(IDC_BACKUP_INFO_COMPANY_LABEL, GetBackupLabel(m_texts, IDS_BACKUP_INFO_COMPANY));
    SetDlgItemText(IDC_BACKUP_INFO_AUTHOR_LABEL, GetBackupLabel(m_texts, IDS_BACKUP_INFO_AUTHOR));
    SetDlgItemText(IDC_BACKUP_INFO_PRODUCT_LABEL, GetBackupLabel(m_texts, IDS_BACKUP_INFO_PRODUCT));
    SetDlgItemText(IDC_BACKUP_INFO_COMMENTS_LABEL, GetBackupLabel(m_texts, IDS_BACKUP_INFO_COMMENTS));
    // Pads a short array so that indexes 0 to 2 can be read below.
    while (m_info.GetSize() < kFieldCount + 1)
        m_info.Add(CString());
    for (int i = 0; i < kFieldCount; ++i)
        SetDlgItemText(kFieldEdits[i], m_info[i]);
    CString comments;
    // The padding texts show as an empty box, not as empty lines.
    for (INT_PTR i = kFieldCount; i < m_info.GetSize(); ++i)
        if (!m_info[i].IsEmpty())
            comments += m_info[i] + "\r\n";
    SetDlgItemText(IDC_BACKUP_INFO_COMMENTS, comments);
    return TRUE;
}

void CDatabaseBackupInfoDlg::OnOK()
{
    // The three fields are added even when empty, which keeps the comments at index 3 and up:
    // company "A" with comment lines "x" and "y" gives "A", "", "", "x", "y".
    m_info.RemoveAll();
    for (int i = 0; i < kFieldCount; ++i) {
        CString text;
        GetDlgItemText(kFieldEdits[i], text);
        m_info.Add(text);
    }
    CString comments;
    GetDlgItemText(IDC_BACKUP_INFO_COMMENTS, comments);
    SplitBackupComments(comments, m_info);
    CStdDialog::OnOK();
}
