// Texts the backup dialogs share: labels from the language database, and the
// preview of a backup file's header as the restore's file dialog shows it.
#pragma once
#include <afx.h>

class CLdbh;

// The text of id; a label ("Company:") keeps one blank before what follows it.
CString GetBackupLabel(CLdbh& texts, UINT id);

// Type, company, author and product, then each comment, every line ended by CR LF;
// texts the file lacks show empty.
CString FormatBackupPreview(CLdbh& texts, int backupType, const CStringArray& info);

// The information texts of a multi-line edit: one per non-empty line.
void SplitBackupComments(const CString& comments, CStringArray& lines);
