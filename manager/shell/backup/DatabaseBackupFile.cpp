// The backup file and its log: header, offsets, parameter block, descriptor
// entries, and the log's entries. Every position is taken after a flush of the
// archive, so that it is the file position of the next byte written or read.
#include "DatabaseBackup.h"
#include <time.h>
#include "BackupCompatibility.h"
#include "BackupNames.h"
#include "DataTypeInterface.h"
#include "PbxParams.h"

namespace {
const int kArchiveBuffer = 4096;
const DWORD kOldestReadableVersion = 2;
// A header holds a handful of short texts; more than this is a damaged file.
const DWORD kMaxInfoTexts = 1024;
const DWORD kMaxInfoTextLength = 0x10000;

// The descriptor's kind by the range of its type id, tested basic, hybrid,
// restricted, alias, as the link tells them apart.
DWORD GetDescriptorKind(BYTE typeId) {
    if (typeId <= 92)
        return 1;
    if (typeId >= 128 && typeId <= 134)
        return 2;
    if (typeId >= 144 && typeId <= 216)
        return 4;
    if (typeId >= 224 && typeId <= 228)
        return 3;
    return 0;
}

// The framework's string form, with the length checked before anything is read.
CString ReadBoundedString(CArchive& ar, DWORD maxLength) {
    BYTE shortLength = 0;
    ar >> shortLength;
    DWORD length = shortLength;
    if (shortLength == 0xFF) {
        WORD wordLength = 0;
        ar >> wordLength;
        length = wordLength;
        if (wordLength == 0xFFFF)
            ar >> length;
    }
    if (length > maxLength)
        AfxThrowArchiveException(CArchiveException::badIndex);
    CString text;
    if (length > 0) {
        // EnsureRead throws when the file ends early, so a shortened text is never returned.
        ar.EnsureRead(text.GetBuffer((int)length), length);
        text.ReleaseBuffer((int)length);
    }
    return text;
}

CString ErrorText(const CFileException& error) {
    char text[512] = "";
    CFileException copy(error.m_cause, error.m_lOsError, error.m_strFileName);
    // When the framework has no text for the cause, the file name is shown instead.
    if (!copy.GetErrorMessage(text, sizeof text))
        lstrcpynA(text, error.m_strFileName, sizeof text);
    return text;
}
}  // namespace

DWORD CDatabaseBackup::NotePosition() {
    // When storing, this writes out the buffer. When loading, it moves the file back over what was
    // read ahead: after 28 bytes used of a 4096-byte buffer the file stands at 4096, and the flush
    // returns it to 28.
    m_pArchive->Flush();
    return m_pFile->GetPosition();
}

bool CDatabaseBackup::CreateLog(const CString& backupPath) {
    m_strLogPath = GetBackupLogPath(backupPath);
    m_bLogWritten = false;
    m_pLog = new CFile;
    // modeCreate empties a log that already has this name; CloseLog removes the file again if the
    // run writes no entry.
    if (m_pLog->Open(m_strLogPath, CFile::modeCreate | CFile::modeWrite))
        return true;
    delete m_pLog;
    m_pLog = NULL;
    return false;
}

bool CDatabaseBackup::OpenBackupFile(const CString& path) {
    // Ends whatever an earlier run left open, so one object can serve several runs.
    CloseFiles();
    m_strBackupPath = path;
    m_strWorkPath = GetBackupWorkPath(path);
    CFileException error;
    m_pFile = new CFile;
    if (!m_pFile->Open(m_strWorkPath, CFile::modeCreate | CFile::modeWrite, &error)) {
        delete m_pFile;
        m_pFile = NULL;
        // Emptied so that CloseFiles does not delete a file this run failed to open.
        m_strWorkPath.Empty();
        if (m_pHost != NULL)
            m_pHost->ShowText(ErrorText(error), MB_ICONEXCLAMATION);
        return false;
    }
    m_pArchive = new CArchive(m_pFile, CArchive::store, kArchiveBuffer);
    return CreateLog(path);
}

bool CDatabaseBackup::WriteHeader(const CStringArray& info) {
    m_nFileVersion = kFileVersion;
    *m_pArchive << m_nFileVersion << (DWORD)m_nBackupType << (DWORD)info.GetSize();
    for (INT_PTR i = 0; i < info.GetSize(); ++i)
        *m_pArchive << info[i];
    // The offsets are not known yet, so four values are written to hold their place until
    // WriteSectionOffsets. With no info texts the header takes 12 bytes, the offsets start at 12
    // and the parameter block at 28.
    m_nOffsetsPosition = NotePosition();
    for (DWORD offset : m_offsets)
        *m_pArchive << offset;
    return true;
}

void CDatabaseBackup::WriteSectionOffsets() {
    // Without this flush, buffered records would land on the header after the seek. The flush
    // after the loop is needed likewise, before the file moves back to its end.
    m_pArchive->Flush();
    m_pFile->Seek((LONG)m_nOffsetsPosition, CFile::begin);
    for (DWORD offset : m_offsets)
        *m_pArchive << offset;
    m_pArchive->Flush();
    m_pFile->SeekToEnd();
}

void CDatabaseBackup::CommitBackupFile() {
    m_pArchive->Close();
    delete m_pArchive;
    m_pArchive = NULL;
    // Close reports a failed write by an exception, where Abort would hide it. Both objects must
    // be gone before the move, since Windows does not rename a file held open this way.
    m_pFile->Close();
    delete m_pFile;
    m_pFile = NULL;
    // If the move fails, the work path is still set, so the CloseFiles that follows the exception
    // deletes the work file; the older backup keeps its name.
    if (!::MoveFileExA(m_strWorkPath, m_strBackupPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
        CFileException::ThrowOsError((LONG)::GetLastError(), m_strBackupPath);
    m_strWorkPath.Empty();
}

// An entry is the kind, the descriptor itself and the continuation, in this order.
void CDatabaseBackup::WriteDescriptor(DWORD continuation, const CDataTypeInterface& descriptor) {
    *m_pArchive << GetDescriptorKind(descriptor.m_typeId);
    const_cast<CDataTypeInterface&>(descriptor).Serialize(*m_pArchive);
    *m_pArchive << continuation;
}

bool CDatabaseBackup::OpenRestoreFile(const CString& path) {
    CloseFiles();
    m_pFile = new CFile;
    if (!m_pFile->Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        delete m_pFile;
        m_pFile = NULL;
        return false;
    }
    m_pArchive = new CArchive(m_pFile, CArchive::load, kArchiveBuffer);
    return CreateLog(path);
}

bool CDatabaseBackup::ReadHeader(CStringArray& info) {
    DWORD version = 0;
    *m_pArchive >> version;
    // An old version returns false and is refused as incompatible, while a bad type or count
    // throws, which StartRestore turns into "damaged".
    if (version < kOldestReadableVersion)
        return false;
    m_nFileVersion = version;
    DWORD type = 0, count = 0;
    *m_pArchive >> type >> count;
    if (type < BackupSystem || type > BackupBoth || count > kMaxInfoTexts)
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_nBackupType = (int)type;
    for (DWORD i = 0; i < count; ++i)
        info.Add(ReadBoundedString(*m_pArchive, kMaxInfoTextLength));
    return true;
}

bool CDatabaseBackup::ReadSectionOffsets() {
    // Kept for CheckOffsets, which expects the parameter block directly behind the four offsets.
    m_nOffsetsPosition = NotePosition();
    for (DWORD& offset : m_offsets)
        *m_pArchive >> offset;
    // A file with neither section holds nothing to restore.
    return m_offsets[2] != 0 || m_offsets[3] != 0;
}

bool CDatabaseBackup::CheckCompatibility(CByteArray& conversion) {
    const CPbxParams* system = m_pHost != NULL ? m_pHost->GetConnectedParams() : NULL;
    m_pArchive->Flush();
    // The flush drops the bytes read ahead; without it the next read would continue in the old
    // buffer despite the seek.
    m_pFile->Seek((LONG)m_offsets[0], CFile::begin);
    CPbxParams file;
    if (m_nFileVersion == 2)
        file.Serialize(*m_pArchive);
    else
        file.SerializeEx(*m_pArchive);
    // The block must end where the file says it does; anything else is damage.
    if (NotePosition() != m_offsets[1])
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The block is read and checked even with no system connected; the missing system then counts
    // as incompatible.
    return system != NULL && CheckReleaseCompatibility(file, *system, conversion);
}

bool CDatabaseBackup::ReadFileInfo(const CString& path, CStringArray& info) {
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
            return false;
        // Declared after the file, so it is destroyed first, while the file it reads is still
        // open.
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        DWORD version = 0, type = 0, count = 0;
        ar >> version;
        if (version < kOldestReadableVersion)
            return false;
        ar >> type >> count;
        if (type < BackupSystem || type > BackupBoth || count > kMaxInfoTexts)
            return false;
        CStringArray texts;
        for (DWORD i = 0; i < count; ++i)
            texts.Add(ReadBoundedString(ar, kMaxInfoTextLength));
        // The caller's array and the backup type change only after the whole header was read, so a
        // failed preview leaves both as they were.
        info.Append(texts);
        m_nBackupType = (int)type;
        return true;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return false;
}

void CDatabaseBackup::WriteLogEntry(const CStringArray& lines) {
    if (m_pLog == NULL)
        return;
    char stamp[128] = "";
    time_t now = time(NULL);
    strftime(stamp, sizeof stamp, "%A, %B %d, %Y  %H : %M : %S", localtime(&now));
    CString entry = stamp;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        entry += "\r\n" + lines[i];
    entry += "\r\n\r\n";
    m_pLog->Write((LPCSTR)entry, (UINT)entry.GetLength());
    m_bLogWritten = true;
}

void CDatabaseBackup::CloseBackupArchive() {
    if (m_pArchive != NULL) {
        // A backup that did not finish is dropped, not closed into a file that
        // looks complete.
        if (m_pArchive->IsStoring() && !m_strWorkPath.IsEmpty())
            m_pArchive->Abort();
        else
            m_pArchive->Close();
        delete m_pArchive;
        m_pArchive = NULL;
    }
    if (m_pFile != NULL) {
        // Abort closes the file without throwing, which cleanup after a failure relies on.
        m_pFile->Abort();
        delete m_pFile;
        m_pFile = NULL;
    }
}

void CDatabaseBackup::CloseLog() {
    if (m_pLog == NULL)
        return;
    // Entries went straight to the file, with no archive buffer between, so Abort loses none of
    // them.
    m_pLog->Abort();
    delete m_pLog;
    m_pLog = NULL;
    if (!m_bLogWritten)
        ::DeleteFileA(m_strLogPath);
}

void CDatabaseBackup::CloseFiles() {
    // The file must be closed before it can be deleted. Pointers and work path are reset on the
    // way, so a repeated call does nothing.
    CloseBackupArchive();
    if (!m_strWorkPath.IsEmpty()) {
        ::DeleteFileA(m_strWorkPath);
        m_strWorkPath.Empty();
    }
    CloseLog();
}
