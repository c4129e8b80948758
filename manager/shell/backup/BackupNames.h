// Names and texts around a backup file: where its log goes, where a backup is
// written until it is complete, and what the transfer dialog says at the end.
#pragma once
#include <afx.h>

// The log beside a backup file: the file name's extension replaced by ".log" (added
// when the name has none). A backup that is itself named ".log" gets ".log" added,
// so that the log never is the backup.
CString GetBackupLogPath(const CString& backupPath);

// The file a backup writes until it is complete; it replaces the chosen file only
// then, so that a failed backup leaves the older backup of that name as it was.
CString GetBackupWorkPath(const CString& backupPath);

// The text id that ends a run in the transfer dialog, by the thread's log state
// (-1 nothing logged, 9, 10 and 11 the latest of those causes, 0 other refusals).
UINT GetTransferEndTextId(int logState);

// The log line of a refused item's cause: "Absent extension." for cause 11, else
// "Item does not exist.".
UINT GetRefusalCauseTextId(int cause);
