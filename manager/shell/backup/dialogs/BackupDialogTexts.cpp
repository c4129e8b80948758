/*
 * Builds the strings the backup dialogs put in their controls and cuts a comments box back into
 * single texts. The preview relies on a fixed layout of the information array: indexes 0 to 2 are
 * the named fields, and what follows from 3 on is comments.
 */
#include "BackupDialogTexts.h"
#include "Ldbh.h"
#include "TextIds.h"

CString GetBackupLabel(CLdbh& texts, UINT id)
{
    CString label = texts.GetText(id);
    if (!label.IsEmpty() && label[label.GetLength() - 1] != ' ')
        label += ' ';
    return label;
}

namespace {

CString InfoText(const CStringArray& info, INT_PTR index)
{
    return index < info.GetSize() ? info[index] : CString();
}

UINT TypeTextId(int backupType)
{
    switch (backupType) {
    case 1: return IDS_BACKUP_PREVIEW_SYSTEM;
    case 2: return IDS_BACKUP_PREVIEW_STATION;
    case 3: return IDS_BACKUP_PREVIEW_BOTH;
    default: return 0;
    }
}

}  // namespace

CString FormatBackupPreview(CLdbh& texts, int backupType, const CStringArray& info)
{
    CString preview = GetBackupLabel(texts, IDS_BACKUP_PREVIEW_TYPE);
    // An unknown type has text id 0 and leaves the line with its label only.
    if (UINT typeId = TypeTextId(backupType))
        preview += texts.GetText(typeId);
    preview += "\r\n";
    const UINT labels[] = {IDS_BACKUP_INFO_COMPANY, IDS_BACKUP_INFO_AUTHOR, IDS_BACKUP_INFO_PRODUCT};
    for (INT_PTR i = 0; i < 3; ++i)
        preview += GetBackupLabel(texts, labels[i]) + InfoText(info, i) + "\r\n";
    preview += GetBackupLabel(texts, IDS_BACKUP_INFO_COMMENTS);
    for (INT_PTR i = 3; i < info.GetSize(); ++i)
        preview += info[i] + "\r\n";
    return preview;
}

void SplitBackupComments(const CString& comments, CStringArray& lines)
{
    int start = 0;
    const int length = comments.GetLength();
    // One step past the end closes a last line that has no line break: "a\r\n\r\nb" has length 6,
    // adds "a" at 1 and "b" at 6, and the empty line between adds nothing.
    for (int i = 0; i <= length; ++i) {
        if (i < length && comments[i] != '\r' && comments[i] != '\n')
            continue;
        if (i > start)
            lines.Add(comments.Mid(start, i - start));
        start = i + 1;
    }
}
