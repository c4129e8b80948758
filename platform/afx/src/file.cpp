// CFile over a Win32 handle; CMemFile and CStdioFile are in their own sources.
#include "afx/files.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// The two low bits are one access value, not two separate flags. Whatever is neither modeRead nor
// modeWrite gets both rights.
DWORD AccessFor(UINT flags)
{
    switch (flags & 3) {
    case CFile::modeRead: return GENERIC_READ;
    case CFile::modeWrite: return GENERIC_WRITE;
    default: return GENERIC_READ | GENERIC_WRITE;
    }
}

// The share bits are also one value, and they say what others are denied, while Win32 wants what
// they are allowed. So shareDenyWrite becomes FILE_SHARE_READ.
DWORD ShareFor(UINT flags)
{
    switch (flags & 0x70) {
    case CFile::shareExclusive: return 0;
    case CFile::shareDenyWrite: return FILE_SHARE_READ;
    case CFile::shareDenyRead: return FILE_SHARE_WRITE;
    case CFile::shareDenyNone: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: return 0; // compatibility mode shares nothing
    }
}

// modeNoTruncate counts only together with modeCreate: it keeps the content of an existing file.
// Without modeCreate the file must already exist.
DWORD CreationFor(UINT flags)
{
    if (flags & CFile::modeCreate)
        return (flags & CFile::modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    return OPEN_EXISTING;
}

// The full path of a file name, or the name itself when it cannot be resolved.
CString FullPathOf(LPCSTR lpszFileName)
{
    char path[MAX_PATH];
    LPSTR filePart = NULL;
    // When the buffer is too small, the result is the size needed, not the length copied, and path
    // can't be used. That is why a length of MAX_PATH or more is treated like a failure.
    DWORD length = GetFullPathNameA(lpszFileName, MAX_PATH, path, &filePart);
    if (length == 0 || length >= MAX_PATH)
        return CString(lpszFileName);
    return CString(path);
}

} // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// The caller keeps ownership: the destructor leaves this handle open, though an explicit Close or
// Abort does close it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
    // Open reports by return value, so its details are collected here and thrown on as an
    // exception.
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // Abort and not Close, because Close can throw and a destructor must not.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

// Call this on a closed object, since the members are reset at the start. Failure is reported
// through the result and pError, which may be NULL; the object then has no handle and no name.
BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    m_bCloseOnDelete = FALSE;
    m_hFile = hFileNull;
    m_strFileName.Empty();
    if (lpszFileName == NULL || *lpszFileName == '\0') {
        if (pError != NULL) {
            pError->m_cause = CFileException::badPath;
            // No system call has failed yet, so the code is supplied by hand. It fits the cause:
            // OsErrorToException also maps ERROR_INVALID_NAME to badPath.
            pError->m_lOsError = ERROR_INVALID_NAME;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_strFileName = FullPathOf(lpszFileName);

    // Child processes can inherit the handle unless modeNoInherit is given.
    SECURITY_ATTRIBUTES security = {sizeof security, NULL, (nOpenFlags & modeNoInherit) ? FALSE : TRUE};
    HANDLE handle = CreateFileA(lpszFileName, AccessFor(nOpenFlags), ShareFor(nOpenFlags), &security,
                                CreationFor(nOpenFlags), FILE_ATTRIBUTE_NORMAL, NULL);
    if (handle == INVALID_HANDLE_VALUE) {
        // Read at once, before any other call can replace the last error.
        LONG osError = (LONG)GetLastError();
        if (pError != NULL) {
            pError->m_lOsError = osError;
            pError->m_cause = CFileException::OsErrorToException(osError);
            pError->m_strFileName = lpszFileName;
        }
        m_strFileName.Empty();
        return FALSE;
    }
    m_hFile = handle;
    // Only a handle opened here is closed by the destructor.
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    DWORD read = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &read, NULL))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
    // Fewer bytes than asked for, or 0 at the end of the file, is a normal result and not an
    // exception.
    return read;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    DWORD written = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &written, NULL))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
    // A write that succeeds but comes up short is reported as a full disk. The -1 stands in for a
    // system code, as the call itself gave no error.
    if (written != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

LONG CFile::Seek(LONG lOff, UINT nFrom)
{
    // Any nFrom other than begin and current counts from the end.
    DWORD method = nFrom == begin ? FILE_BEGIN : nFrom == current ? FILE_CURRENT : FILE_END;
    // 0xFFFFFFFF is both the failure value and a possible position, so only the last error tells
    // them apart. It must be cleared first, or an old error would make a good seek throw.
    SetLastError(NO_ERROR);
    DWORD position = SetFilePointer(m_hFile, lOff, NULL, method);
    if (position == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
    return (LONG)position;
}

DWORD CFile::GetPosition() const
{
    SetLastError(NO_ERROR);
    // Moving by 0 from the current position reads it without changing it.
    DWORD position = SetFilePointer(m_hFile, 0, NULL, FILE_CURRENT);
    if (position == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
    return position;
}

DWORD CFile::GetLength() const
{
    SetLastError(NO_ERROR);
    DWORD length = GetFileSize(m_hFile, NULL);
    // The failure value can also be a real length, hence the same check of the last error as in
    // Seek.
    if (length == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
    return length;
}

void CFile::SetLength(DWORD dwNewLen)
{
    // SetEndOfFile cuts or extends at the current position, so the seek must come first. The
    // position stays at the new end afterwards.
    Seek((LONG)dwNewLen, begin);
    if (!SetEndOfFile(m_hFile))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
}

void CFile::LockRange(DWORD dwPos, DWORD dwCount)
{
    if (!::LockFile(m_hFile, dwPos, 0, dwCount, 0))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
}

void CFile::UnlockRange(DWORD dwPos, DWORD dwCount)
{
    // The range must be exactly one that was locked; Windows doesn't release part of a lock or two
    // neighbouring locks in one call.
    if (!::UnlockFile(m_hFile, dwPos, 0, dwCount, 0))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    if (!FlushFileBuffers(m_hFile))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
}

// The error code and the name are saved before the members are reset, because the exception needs
// both. The object therefore counts as closed even when this throws.
void CFile::Close()
{
    BOOL failed = FALSE;
    if (m_hFile != hFileNull)
        failed = !CloseHandle(m_hFile);
    LONG osError = failed ? (LONG)GetLastError() : 0;
    CString name = m_strFileName;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
    if (failed)
        CFileException::ThrowOsError(osError, name);
}

// Closes like Close but ignores a failure, so it can be used during cleanup.
void CFile::Abort()
{
    if (m_hFile != hFileNull)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

CString CFile::GetFilePath() const { return m_strFileName; }

CString CFile::GetFileName() const
{
    int slash = -1;
    for (int i = m_strFileName.GetLength() - 1; i >= 0; --i) {
        char ch = m_strFileName[i];
        // The colon counts as a separator for names relative to a drive: "C:notes.txt" gives
        // "notes.txt".
        if (ch == '\\' || ch == '/' || ch == ':') {
            slash = i;
            break;
        }
    }
    return slash < 0 ? m_strFileName : m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".profile" gives an empty title.
    // Dots in directory names don't matter, as GetFileName has removed them.
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

// Changes only the stored name, which the exceptions and name methods use; the file on disk is not
// renamed.
void CFile::SetFilePath(LPCSTR lpszNewName) { m_strFileName = lpszNewName; }

void PASCAL CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName)
{
    if (!MoveFileA(lpszOldName, lpszNewName))
        CFileException::ThrowOsError((LONG)GetLastError(), lpszOldName);
}

void PASCAL CFile::Remove(LPCSTR lpszFileName)
{
    if (!DeleteFileA(lpszFileName))
        CFileException::ThrowOsError((LONG)GetLastError(), lpszFileName);
}
