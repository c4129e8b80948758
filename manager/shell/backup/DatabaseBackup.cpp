// The thread, its messages and the backup's course. The file and the log are in
// DatabaseBackupFile.cpp, the restore in DatabaseBackupRestore.cpp.
#include "DatabaseBackup.h"
#include "BackupNames.h"
#include "DataTypeInterface.h"
#include "LinkMessages.h"
#include "PbxParams.h"
#include "StoredRecords.h"
#include "TextIds.h"

// The map below sends the end of a conversion to OnRestoreNext as well, so the first record of a
// converted restore goes out only once the conversion is reported done.
IMPLEMENT_DYNCREATE(CDatabaseBackup, CWinThread)

BEGIN_MESSAGE_MAP(CDatabaseBackup, CWinThread)
    ON_THREAD_MESSAGE(WM_BACKUP_SYSTEM_PARAMS, OnSystemParams)
    ON_THREAD_MESSAGE(WM_BACKUP_DATA_TYPE, OnDataType)
    ON_THREAD_MESSAGE(WM_BACKUP_SECTION_START, OnSectionStart)
    ON_THREAD_MESSAGE(WM_BACKUP_SECTION_RECORD, OnSectionRecord)
    ON_THREAD_MESSAGE(WM_BACKUP_SECTION_END, OnSectionEnd)
    ON_THREAD_MESSAGE(WM_BACKUP_RESTORE_NEXT, OnRestoreNext)
    ON_THREAD_MESSAGE(WM_BACKUP_RESTORE_ITEM_FAILED, OnRestoreItemFailed)
    ON_THREAD_MESSAGE(WM_BACKUP_CONVERSION_DONE, OnRestoreNext)
    ON_THREAD_MESSAGE(WM_BACKUP_FAILED, OnBackupFailed)
END_MESSAGE_MAP()

namespace {
// Progress of a backup: the fixed points of its course, and the counts its record
// steps are sized for (more only slow the estimate, which stays below the end).
const float kProgressSystemStart = 34.0f;
const float kProgressHalf = 50.0f;
// A backup of both sections runs in thirds: descriptors from 0, system records from 34, station
// records from 66. A single section uses two halves, split at kProgressHalf.
const float kProgressStationStart = 66.0f;
const float kProgressDone = 100.0f;
const float kProgressFailed = -1.0f;
const float kProgressCeiling = 99.0f;
const float kDescriptorSteps = 255.0f;
const float kSystemRecordSteps = 199.0f;
const float kStationRecordSteps = 816.0f;

// Cause codes of a refused item that the log state keeps.
bool IsKeptCause(DWORD cause) { return cause == 9 || cause == 10 || cause == 11; }

// Takes over a DWORD the sender allocated and frees it. A null parameter reads as 0, which the
// caller then treats as a cause outside the kept ones.
DWORD TakeHeapDword(UINT_PTR parameter) {
    DWORD* value = reinterpret_cast<DWORD*>(parameter);
    if (value == NULL)
        return 0;
    DWORD result = *value;
    delete value;
    return result;
}
}  // namespace

// The offsets start at zero because zero means "section absent" to the restore and to
// GetSectionWeight.
CDatabaseBackup::CDatabaseBackup()
    : m_pLink(NULL), m_pHost(NULL), m_nFileVersion(kFileVersion), m_pFile(NULL), m_pArchive(NULL), m_pLog(NULL),
      m_bLogWritten(false), m_progress(0.0f), m_nOffsetsPosition(0), m_offsets(), m_nBackupType(BackupNone),
      m_nLogState(LogNothing), m_bSectionOpen(false), m_nNextEntry(0), m_nRangeStart(0), m_nRangeEnd(0),
      m_bRestoring(false) {}

CDatabaseBackup::~CDatabaseBackup() { CloseFiles(); }

// Must return TRUE: the framework's default is FALSE, which would end the thread before its
// message loop runs.
BOOL CDatabaseBackup::InitInstance() { return TRUE; }

// Reached on WM_QUIT, also in the middle of a run. Closing the files here drops an unfinished
// backup, and the destructor's second CloseFiles then finds nothing left to do.
int CDatabaseBackup::ExitInstance() {
    m_pLink = NULL;
    CloseFiles();
    return CWinThread::ExitInstance();
}

// A failed post throws, so ownership of a heap parameter stays with the caller, who must free it
// before the exception leaves.
void CDatabaseBackup::PostToLink(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pLink == NULL || !::PostThreadMessage(m_pLink->m_nThreadID, message, wParam, lParam))
        AfxThrowUserException();  // nobody to carry the run: it has failed
}

void CDatabaseBackup::PostHeapByte(UINT message) {
    WPARAM all = MakeLinkHeapByte(0xFF);
    try {
        PostToLink(message, all);
    } catch (...) {
        // The message never left, so the byte is taken back here; after a successful post it
        // belongs to the receiver.
        TakeLinkHeapByte(all);
        throw;
    }
}

// Keeps exceptions from reaching the message loop. Handlers take their payload into a unique_ptr
// before calling this, so it is freed whether the body completes or throws.
template <class F> void CDatabaseBackup::Guarded(F body) {
    try {
        body();
    } catch (CException* e) {
        e->Delete();
        ReportFailure();
    } catch (...) {
        ReportFailure();
    }
}

// Ends a run without a message box. Clearing both run flags makes late restore answers and section
// ends drop out, and CloseFiles deletes an unfinished work file.
void CDatabaseBackup::Fail() {
    SetProgress(kProgressFailed);
    m_bSectionOpen = false;
    m_bRestoring = false;
    m_entries.clear();
    CloseFiles();
}

CString CDatabaseBackup::Text(UINT id) { return m_pHost != NULL ? m_pHost->GetText(id) : CString(); }

void CDatabaseBackup::ReportFailure() {
    // The run is ended before the box is shown, so the files are closed and the starter reads -1
    // while the user has yet to answer.
    Fail();
    if (m_pHost != NULL)
        m_pHost->ShowMessage(IDS_BACKUP_FILE_ACCESS_ERROR, MB_ICONSTOP);
}

// ---------------------------------------------------------------------------
// Backup

bool CDatabaseBackup::StartBackup(const CString& path, const CStringArray& info) {
    try {
        if (!OpenBackupFile(path) || !WriteHeader(info))
            return false;
        // Posted last, because the answers need the open archive with its header already written.
        PostToLink(WM_LINK_BACKUP_START);
        return true;
    } catch (CException* e) {
        e->Delete();
    }
    CloseFiles();
    return false;
}

void CDatabaseBackup::OnSystemParams(WPARAM wParam, LPARAM) {
    std::unique_ptr<CPbxParams> params(reinterpret_cast<CPbxParams*>(wParam));
    Guarded([&] {
        if (m_pArchive == NULL || params == NULL)
            AfxThrowUserException();
        // The two positions bracket the parameter block. A restore compares its own end position
        // with the second one, so nothing else may be written between them.
        m_offsets[0] = NotePosition();
        params->SerializeEx(*m_pArchive);
        m_offsets[1] = NotePosition();
        PostHeapByte(WM_LINK_BACKUP_READ_TYPES);
    });
}

void CDatabaseBackup::OnDataType(WPARAM wParam, LPARAM lParam) {
    std::unique_ptr<CDataTypeInterface> descriptor(reinterpret_cast<CDataTypeInterface*>(lParam));
    Guarded([&] {
        if (m_pArchive == NULL || descriptor == NULL)
            AfxThrowUserException();
        WriteDescriptor((DWORD)wParam, *descriptor);
        // Only descriptors with continuation 1 move the progress: each adds 50/255, about 0.2, for
        // a single section and 33/255, about 0.13, for both.
        if (wParam == 1)
            AddProgress(GetSectionWeight() / kDescriptorSteps);
    });
}

void CDatabaseBackup::OnSectionStart(WPARAM, LPARAM) {
    Guarded([&] {
        if (m_pArchive == NULL)
            AfxThrowUserException();
        // Any type but BackupStation starts with the system section; for both, EndSection asks for
        // the stations later. The offset is noted before the request, so it points at the
        // section's first record.
        if (m_nBackupType == BackupStation) {
            m_offsets[3] = NotePosition();
            PostHeapByte(WM_LINK_BACKUP_READ_STATIONS);
        } else {
            m_offsets[2] = NotePosition();
            PostHeapByte(WM_LINK_BACKUP_READ_SYSTEM);
        }
        m_bSectionOpen = true;
        SetProgress(m_nBackupType == BackupBoth ? kProgressSystemStart : kProgressHalf);
    });
}

void CDatabaseBackup::OnSectionRecord(WPARAM wParam, LPARAM lParam) {
    std::unique_ptr<CMsgPbxIStoInterfaceArray> payload(reinterpret_cast<CMsgPbxIStoInterfaceArray*>(lParam));
    Guarded([&] {
        // A record outside an open section is refused, since no noted offset would cover it.
        if (m_pArchive == NULL || !m_bSectionOpen || payload == NULL)
            AfxThrowUserException();
        payload->Serialize(*m_pArchive);
        *m_pArchive << (DWORD)wParam;
        if (wParam == LINK_SECTION_MORE_ITEMS) {
            const float steps = m_nBackupType == BackupStation ? kStationRecordSteps : kSystemRecordSteps;
            // Progress follows the items, not the messages: 10 items of a system-only backup add
            // 10 * 50 / 199, about 2.5.
            AddProgress((float)payload->GetSize() * GetSectionWeight() / steps);
        } else if (wParam == LINK_SECTION_LAST) {
            EndSection();
        }
    });
}

void CDatabaseBackup::OnSectionEnd(WPARAM, LPARAM) {
    // The end of a section whose last record already ended it changes nothing.
    if (m_bSectionOpen)
        Guarded([&] { EndSection(); });
}

void CDatabaseBackup::EndSection() {
    if (m_nBackupType == BackupBoth) {
        // From here the run counts as a station backup, so the next end finishes it. The header
        // already holds type 3 and is not rewritten. The section stays open for the station
        // records.
        m_nBackupType = BackupStation;
        m_offsets[3] = NotePosition();
        PostHeapByte(WM_LINK_BACKUP_READ_STATIONS);
        SetProgress(kProgressStationStart);
        return;
    }
    m_bSectionOpen = false;
    Finish();
}

// The order matters: the real offsets replace the placeholders while the archive is open, then the
// file takes its name, and only then can the starter read 100. If a step throws, Guarded reports
// the failure instead.
void CDatabaseBackup::Finish() {
    WriteSectionOffsets();
    CommitBackupFile();
    CloseFiles();
    SetProgress(kProgressDone);
}

float CDatabaseBackup::GetSectionWeight() const {
    // In the second part of a backup of both the type is already BackupStation; the noted system
    // offset still tells it from a station-only run.
    const bool partOfBoth = m_nBackupType == BackupBoth || (m_nBackupType == BackupStation && m_offsets[2] != 0);
    return partOfBoth ? 33.0f : kProgressHalf;
}

void CDatabaseBackup::AddProgress(float step) {
    // The steps are an estimate: a larger configuration must not reach the end
    // before the run has.
    float value = GetProgressValue() + step;
    SetProgress(value < kProgressCeiling ? value : kProgressCeiling);
}

// ---------------------------------------------------------------------------
// Answers to a restore, and the end of a run by the link

void CDatabaseBackup::OnRestoreNext(WPARAM, LPARAM) {
    if (m_bRestoring)
        Guarded([&] { SendNextRecord(); });
}

void CDatabaseBackup::OnRestoreItemFailed(WPARAM wParam, LPARAM lParam) {
    // Both values are taken before the test below, so an answer that arrives after the run ended
    // leaks nothing.
    const DWORD item = TakeHeapDword(wParam);
    const DWORD cause = TakeHeapDword(lParam);
    if (!m_bRestoring)
        return;
    // The latest of 9, 10 and 11 wins, and another cause never hides one: causes 5, 9, 7 leave the
    // state at 0, then 9, then 9.
    if (IsKeptCause(cause))
        m_nLogState = (int)cause;
    else if (m_nLogState == LogNothing)
        m_nLogState = LogOtherCause;
    Guarded([&] {
        CStringArray lines;
        CString line;
        line.Format(Text(IDS_BACKUP_LOG_ITEM_NOT_EXPORTED), (int)item);
        lines.Add(line);
        lines.Add("Cause: " + Text(GetRefusalCauseTextId((int)cause)));
        WriteLogEntry(lines);
        // A refused item does not stop the restore; it is logged and the next record follows.
        SendNextRecord();
    });
}

void CDatabaseBackup::OnBackupFailed(WPARAM, LPARAM) {
    // The link could not carry the step (no answer, a lost connection, a read error
    // of the system): the run ends here; the link has told the user's side already.
    Fail();
}
