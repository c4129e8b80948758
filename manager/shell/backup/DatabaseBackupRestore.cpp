// The restore: the file is read and checked whole before the first record goes to
// the system (entries must parse and end on the bounds of their section, offsets
// must rise within the file), then the records are sent one at a time, each after
// the system answered the one before. A file that fails a check writes nothing.
#include "DatabaseBackup.h"
#include "LinkMessages.h"
#include "StoredRecords.h"
#include "TextIds.h"

namespace {
// With the offsets at 12, CheckOffsets demands that the parameter block start at 12 + 16 = 28.
const DWORD kOffsetsSize = 16;  // the four offsets behind the header
const DWORD kLastContinuation = 2;
}  // namespace

bool CDatabaseBackup::StartRestore(const CString& path, int chosenType) {
    // Preparing the restore names its own reason when it returns false; an exception, such as the
    // end of the file inside an entry, counts as damage.
    ERefusal refusal = RefusedDamaged;
    CByteArray conversion;
    bool ready = false;
    try {
        ready = PrepareRestore(path, chosenType, conversion, refusal);
    } catch (CException* e) {
        e->Delete();
        refusal = RefusedDamaged;
    } catch (...) {
        refusal = RefusedDamaged;
    }
    if (ready) {
        try {
            m_bRestoring = true;
            m_nNextEntry = 0;
            // With nothing to convert the first record goes out at once. Otherwise the list goes
            // first, and the records wait for WM_BACKUP_CONVERSION_DONE.
            if (conversion.GetSize() == 0) {
                SendNextRecord();
            } else {
                // A heap copy, because the message outlives this call; the receiver owns it once
                // posted, and the handler below frees it if the post fails.
                CByteArray* list = new CByteArray;
                list->Copy(conversion);
                try {
                    PostToLink(WM_LINK_RESTORE_CONVERSION, reinterpret_cast<WPARAM>(list));
                } catch (...) {
                    delete list;
                    throw;
                }
            }
            return true;
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
        // The file was good but the link could not be reached, so none of the refusal texts would
        // fit.
        refusal = RefusedSilently;
    }
    m_bRestoring = false;
    m_entries.clear();
    CloseFiles();
    ShowRefusal(refusal);
    return false;
}

bool CDatabaseBackup::PrepareRestore(const CString& path, int chosenType, CByteArray& conversion, ERefusal& refusal) {
    // The reason is set before each check, so every return false below carries the one that
    // belongs to it. A new check needs its own assignment.
    refusal = RefusedSilently;
    if (!OpenRestoreFile(path))
        return false;
    refusal = RefusedIncompatible;
    CStringArray info;
    if (!ReadHeader(info))
        return false;
    // A chosen type replaces the file's own before the section test, so choosing 3 for a file with
    // only system records is refused as a missing section.
    if (chosenType != BackupNone)
        m_nBackupType = chosenType;
    refusal = RefusedDamaged;
    if (!ReadSectionOffsets() || !CheckOffsets(m_pFile->GetLength()))
        return false;
    refusal = RefusedSectionMissing;
    const bool needsSystem = m_nBackupType != BackupStation;
    const bool needsStations = m_nBackupType != BackupSystem;
    if ((needsSystem && GetSystemStart() == 0) || (needsStations && GetStationStart() == 0))
        return false;
    refusal = RefusedIncompatible;
    // Must follow CheckOffsets, because it seeks to the parameter block by the offsets read from
    // the file.
    if (!CheckCompatibility(conversion))
        return false;
    refusal = RefusedDamaged;
    GetRestoreRange(m_nRangeStart, m_nRangeEnd);
    m_entries.clear();
    if (needsSystem) {
        DWORD systemEnd = GetStationStart() != 0 ? GetStationStart() : m_pFile->GetLength();
        if (!ReadRange(GetSystemStart(), systemEnd, true))
            return false;
    }
    if (needsStations && !ReadRange(GetStationStart(), m_pFile->GetLength(), false))
        return false;
    return true;
}

// A section offset of 0 means the section is absent and passes. A present one must lie behind the
// parameter block and within the file, with the system section not after the stations.
bool CDatabaseBackup::CheckOffsets(DWORD length) const {
    const DWORD paramsStart = GetParamsStart(), paramsEnd = GetParamsEnd();
    const DWORD system = GetSystemStart(), station = GetStationStart();
    if (paramsStart != m_nOffsetsPosition + kOffsetsSize || paramsEnd <= paramsStart || paramsEnd > length)
        return false;
    if (system != 0 && (system < paramsEnd || system > length))
        return false;
    if (station != 0 && (station < paramsEnd || station > length))
        return false;
    return system == 0 || station == 0 || system <= station;
}

// The span that progress is measured over. With system at 500, stations at 2000 and a length of
// 9000, it is 500 to 2000 for the system, 2000 to 9000 for the stations and 500 to 9000 for both.
void CDatabaseBackup::GetRestoreRange(DWORD& start, DWORD& end) const {
    const DWORD length = m_pFile->GetLength();
    switch (m_nBackupType) {
    case BackupSystem:
        start = GetSystemStart();
        end = GetStationStart() != 0 ? GetStationStart() : length;
        break;
    case BackupStation:
        start = GetStationStart();
        end = length;
        break;
    default:
        start = GetSystemStart();
        end = length;
        break;
    }
}

bool CDatabaseBackup::ReadRange(DWORD start, DWORD end, bool system) {
    m_pArchive->Flush();
    m_pFile->Seek((LONG)start, CFile::begin);
    // Entries must end exactly on the bound; one that runs past it makes the file damaged. Equal
    // bounds are an empty section and add no entry.
    for (DWORD position = start; position != end; position = NotePosition()) {
        if (position > end)
            return false;
        CRestoreEntry entry;
        entry.payload.reset(new CMsgPbxIStoInterfaceArray);
        entry.payload->Serialize(*m_pArchive);
        *m_pArchive >> entry.continuation;
        if (entry.continuation > kLastContinuation)
            return false;
        entry.position = position;
        entry.system = system;
        m_entries.push_back(std::move(entry));
    }
    return true;
}

void CDatabaseBackup::SetRestoreProgress(DWORD position) {
    // An empty range would divide by zero below.
    if (m_nRangeEnd <= m_nRangeStart) {
        SetProgress(100.0f);
        return;
    }
    // Measured at the start of the entry being sent, so it stays below 100 until the end: position
    // 1500 in a range from 1000 to 3000 gives 25.
    SetProgress((float)(position - m_nRangeStart) * 100.0f / (float)(m_nRangeEnd - m_nRangeStart));
}

void CDatabaseBackup::SendNextRecord() {
    if (m_nNextEntry >= m_entries.size()) {
        // Cleared before the logout is posted, so a further answer cannot end the run twice.
        m_bRestoring = false;
        m_entries.clear();
        PostToLink(WM_LINK_LOGOUT);
        CloseFiles();
        SetProgress(100.0f);
        return;
    }
    // The index moves on before the post, so the answer to this record finds the next one.
    CRestoreEntry& entry = m_entries[m_nNextEntry++];
    SetRestoreProgress(entry.position);
    DWORD continuation = entry.continuation;
    // The last system record of a restore of both sections: the stations follow.
    if (entry.system && m_nBackupType == BackupBoth && continuation == LINK_SECTION_LAST)
        continuation = LINK_SECTION_MORE_ITEMS;
    const UINT message = entry.system ? WM_LINK_RESTORE_SYSTEM_RECORD : WM_LINK_RESTORE_STATION_RECORD;
    PostToLink(message, continuation, reinterpret_cast<LPARAM>(entry.payload.get()));
    // Given up only after the post succeeded; had it thrown, the entry would still own the payload
    // and clearing the list would free it.
    entry.payload.release();
}

void CDatabaseBackup::ShowRefusal(ERefusal refusal) {
    // Indexed by ERefusal, so the order must match the enum. RefusedSilently has no entry and is
    // tested before the table is read.
    static const UINT texts[] = {IDS_BACKUP_FILE_DAMAGED, IDS_BACKUP_FILE_INCOMPATIBLE, IDS_BACKUP_SECTION_MISSING};
    if (refusal != RefusedSilently && m_pHost != NULL)
        m_pHost->ShowMessage(texts[refusal], MB_ICONEXCLAMATION);
}
