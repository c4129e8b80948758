/*
 * Runs the modal dialogs of a backup, a restore and a transfer, handing what one dialog collected
 * to the next. Leaving a choosing dialog without OK ends the sequence with false; a backup writes
 * its outputs only after the last OK, while a restore has set the path before the type is asked.
 * The dialogs share one backup object, whose type changes when a file is read.
 */
#include "BackupDialogFlow.h"
#include "DatabaseBackup.h"
#include "DatabaseBackupDlg.h"
#include "DatabaseBackupInfoDlg.h"
#include "DatabaseBackupSaveDlg.h"
#include "DatabaseBackupTypeDlg.h"
#include "DatabaseTransferDlg.h"

bool RunBackupDialogs(CLdbh& texts, CDatabaseBackup& backup, CWnd* parent, CString& path, CStringArray& info)
{
    CDatabaseBackupSaveDlg save(texts, &backup, parent);
    if (save.DoModal() != IDOK)
        return false;
    CDatabaseBackupInfoDlg information(texts, parent);
    information.m_info.Copy(save.m_info);
    if (information.DoModal() != IDOK)
        return false;
    // Set only now: the previews in the save dialog read files through this same object, and its
    // type is then the file's.
    backup.SetBackupType(save.m_nBackupType);
    path = save.m_strFileName;
    info.Copy(information.m_info);
    return true;
}

bool RunRestoreDialogs(CLdbh& texts, CDatabaseBackup& backup, CWnd* parent, CString& path, int& chosenType)
{
    CBackupFileDialog open(true, texts, &backup, CString(), parent);
    if (open.DoModal() != IDOK)
        return false;
    path = open.GetPathName();
    AfxGetApp()->WriteProfileString("Backup", "Path", path.Left(path.ReverseFind('\\')));
    // The type offered is the chosen file's, also when its name was typed rather than
    // previewed; a file that does not read is refused by the start, with its reason.
    CStringArray info;
    // 0 stands when no type is asked: the file holds one section or did not read.
    chosenType = 0;
    if (!backup.ReadFileInfo(path, info) || backup.GetBackupType() != CDatabaseBackup::BackupBoth)
        return true;
    CDatabaseBackupTypeDlg type(texts, backup.GetBackupType(), parent);
    if (type.DoModal() != IDOK)
        return false;
    chosenType = type.m_nBackupType;
    return true;
}

void RunTransferDialog(CLdbh& texts, CDatabaseBackup& backup, bool restore, std::function<bool()> isLinkLost,
                       CWnd* parent)
{
    // The dialog keeps only a reference, so the state is declared first and outlives it.
    CBackupThreadTransferState state(backup, std::move(isLinkLost));
    CDatabaseTransferDlg transfer(texts, restore, state, parent);
    transfer.DoModal();
}
