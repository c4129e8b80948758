// The dialogs of the Save Backup and Restore Backup commands, in their order, run
// on a backup thread that the command has started and linked with the link thread.
#pragma once
#include <afx.h>
#include <functional>

class CDatabaseBackup;
class CLdbh;

// Save, then information. True when both were confirmed: the thread's backup type is
// the sections chosen, path and info are what StartBackup takes.
bool RunBackupDialogs(CLdbh& texts, CDatabaseBackup& backup, CWnd* parent, CString& path, CStringArray& info);

// The open file dialog with its preview, then, for a file holding both sections, the
// type dialog. True when confirmed: path and chosenType are what StartRestore takes.
// The chosen file's folder is kept as the profile value "Backup"/"Path".
bool RunRestoreDialogs(CLdbh& texts, CDatabaseBackup& backup, CWnd* parent, CString& path, int& chosenType);

// The transfer dialog of a started run, until the user closes it after its end;
// isLinkLost ends a run whose connection is gone as failed.
void RunTransferDialog(CLdbh& texts, CDatabaseBackup& backup, bool restore, std::function<bool()> isLinkLost,
                       CWnd* parent);
