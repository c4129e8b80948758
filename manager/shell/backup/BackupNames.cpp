/*
 * Derives the paths that lie beside a backup file and maps numeric run results to language text
 * ids; the functions touch no file and keep no state, so either thread may call them.
 */
#include "BackupNames.h"
#include <algorithm>
#include "TextIds.h"

namespace {
const char kLogExtension[] = ".log";
const char kWorkSuffix[] = ".part";
}

CString GetBackupLogPath(const CString& backupPath) {
    // Only a dot behind the last separator counts: in C:\my.data\backup the dot at 5 lies before
    // nameStart 11, so ".log" is appended.
    const int nameStart = std::max(backupPath.ReverseFind('\\'), backupPath.ReverseFind('/')) + 1;
    const int dot = backupPath.ReverseFind('.');
    CString log = dot >= nameStart ? backupPath.Left(dot) + kLogExtension : backupPath + kLogExtension;
    // Windows ignores case in names, so site.LOG must become site.LOG.log.
    if (log.CompareNoCase(backupPath) == 0)
        log = backupPath + kLogExtension;
    return log;
}

CString GetBackupWorkPath(const CString& backupPath) { return backupPath + kWorkSuffix; }

UINT GetTransferEndTextId(int logState) {
    switch (logState) {
    case -1: return IDS_BACKUP_TRANSFER_FINISHED;
    case 9: return IDS_BACKUP_RESTORE_UNSUPPORTED;
    case 10: return IDS_BACKUP_RESTORE_DIFFERENT;
    case 11: return IDS_BACKUP_RESTORE_ABSENT_TELEPHONES;
    default: return IDS_BACKUP_RESTORE_WITH_ERRORS;
    }
}

UINT GetRefusalCauseTextId(int cause) {
    return cause == 11 ? IDS_BACKUP_LOG_EXTENSION_ABSENT : IDS_BACKUP_LOG_ITEM_ABSENT;
}
