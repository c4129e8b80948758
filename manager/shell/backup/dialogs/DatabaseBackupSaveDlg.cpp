/*
 * Asks for the target file and the sections to save, and accepts OK only with a name that passed
 * the checks. Opening fills the name from the stored folder, Browse replaces it and takes over the
 * previewed texts, and OK trims and checks it, stores its folder for the next time and sets the
 * results the caller reads.
 */
#include "DatabaseBackupSaveDlg.h"
#include "BackupDialogIds.h"
#include "BackupDialogTexts.h"
#include "DatabaseBackupDlg.h"
#include "Ldbh.h"
#include "TextIds.h"

namespace {
const char kProfileSection[] = "Backup";
const char kProfilePath[] = "Path";

bool IsChecked(CWnd& dialog, int id) { return dialog.IsDlgButtonChecked(id) == BST_CHECKED; }

bool IsFolder(const CString& folder)
{
    // A path that does not exist counts as no folder.
    const DWORD attributes = ::GetFileAttributesA(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
}  // namespace

BEGIN_MESSAGE_MAP(CDatabaseBackupSaveDlg, CStdDialog)
    ON_BN_CLICKED(IDC_BACKUP_SAVE_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_BACKUP_SAVE_SYSTEM, OnTypeChanged)
    ON_BN_CLICKED(IDC_BACKUP_SAVE_STATION, OnTypeChanged)
END_MESSAGE_MAP()

CDatabaseBackupSaveDlg::CDatabaseBackupSaveDlg(CLdbh& texts, CDatabaseBackup* backup, CWnd* parent)
    : CStdDialog(IDD_BACKUP_SAVE, nullptr, parent), m_pBackup(backup), m_nBackupType(0), m_texts(texts)
{
}

BOOL CDatabaseBackupSaveDlg::OnInitDialog()
{
    CStdDialog::OnInitDialog();
    m_texts.SetTextById(this, IDS_BACKUP_SAVE_CAPTION);
    m_texts.SetTextById(GetDlgItem(IDCANCEL), IDS_BACKUP_CANCEL);
    SetDlgItemText(IDC_BACKUP_SAVE_PROMPT, m_texts.GetText(IDS_BACKUP_SAVE_PROMPT));
    SetDlgItemText(IDC_BACKUP_SAVE_NAME_LABEL, GetBackupLabel(m_texts, IDS_BACKUP_SAVE_NAME_LABEL));
    const int labelled[] = {IDC_BACKUP_SAVE_BROWSE, IDC_BACKUP_SAVE_TYPE_GROUP, IDC_BACKUP_SAVE_SYSTEM,
                            IDC_BACKUP_SAVE_STATION};
    for (int id : labelled)
        m_texts.SetControlText(GetDlgItem(id));
    const CString folder = AfxGetApp()->GetProfileString(kProfileSection, kProfilePath, "");
    // "C:\Data" becomes "C:\Data\.bup", which CheckFileName refuses until a name is put before the
    // dot.
    SetDlgItemText(IDC_BACKUP_SAVE_NAME, folder.IsEmpty() ? CString() : folder + "\\.bup");
    CheckDlgButton(IDC_BACKUP_SAVE_SYSTEM, BST_CHECKED);
    CheckDlgButton(IDC_BACKUP_SAVE_STATION, BST_CHECKED);
    // Checking a box in code sends no click, so the OK button is set here.
    OnTypeChanged();
    return TRUE;
}

void CDatabaseBackupSaveDlg::OnTypeChanged()
{
    GetDlgItem(IDOK)->EnableWindow(IsChecked(*this, IDC_BACKUP_SAVE_SYSTEM) || IsChecked(*this, IDC_BACKUP_SAVE_STATION));
}

void CDatabaseBackupSaveDlg::OnBrowse()
{
    CString name;
    GetDlgItemText(IDC_BACKUP_SAVE_NAME, name);
    CStringArray info;
    // Cancel leaves both the name and the earlier texts as they were.
    if (!ChooseFile(name, info))
        return;
    SetDlgItemText(IDC_BACKUP_SAVE_NAME, name);
    m_info.Copy(info);
}

bool CDatabaseBackupSaveDlg::ChooseFile(CString& path, CStringArray& info)
{
    CBackupFileDialog dialog(false, m_texts, m_pBackup, path, this);
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetPathName();
    info.Copy(dialog.m_companion.m_info);
    return true;
}

int CDatabaseBackupSaveDlg::Ask(const CString& text, UINT type) { return AfxMessageBox(text, type); }

bool CDatabaseBackupSaveDlg::CheckFileName(const CString& name)
{
    // Only an existing file is asked about, not an existing folder; any answer but Yes keeps the
    // dialog open.
    if (::GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES && !IsFolder(name)) {
        CString question;
        question.Format("%s %s", (LPCTSTR)name, (LPCTSTR)m_texts.GetText(IDS_BACKUP_FILE_EXISTS));
        if (Ask(question, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return false;
    }
    const int lastBackslash = name.ReverseFind('\\');
    // The folder is looked up, never opened: opening it would run the shell on
    // whatever the name points to (windows, network paths).
    const CString folder = name.Left(lastBackslash + 1);
    // The folder keeps its trailing backslash, so "C:\a.bup" looks up the root "C:\" and not the
    // drive's current folder. A bare name has an empty folder and is left to the next check.
    if (!folder.IsEmpty() && !IsFolder(folder)) {
        m_texts.ShowMessage(IDS_BACKUP_PATH_MISSING, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const int lastDot = name.ReverseFind('.');
    // Refused are "a.bup" (no backslash, so -1), "C:\Data\" (ends in one) and "C:\Data\.bup"
    // (backslash at 7, dot at 8); a name without a dot passes.
    if (lastBackslash < 1 || lastBackslash == name.GetLength() - 1 || (lastDot >= 0 && lastDot == lastBackslash + 1)) {
        m_texts.ShowMessage(IDS_BACKUP_FILE_NAME_INVALID, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CDatabaseBackupSaveDlg::OnOK()
{
    CString name;
    GetDlgItemText(IDC_BACKUP_SAVE_NAME, name);
    name.TrimLeft();
    name.TrimRight();
    if (!CheckFileName(name))
        return;
    m_strFileName = name;
    // The check has ensured a backslash past index 0. "C:\a.bup" stores "C:", and OnInitDialog
    // adds the backslash again.
    AfxGetApp()->WriteProfileString(kProfileSection, kProfilePath, name.Left(name.ReverseFind('\\')));
    m_nBackupType = (IsChecked(*this, IDC_BACKUP_SAVE_STATION) ? 2 : 0) + (IsChecked(*this, IDC_BACKUP_SAVE_SYSTEM) ? 1 : 0);
    CStdDialog::OnOK();
}
