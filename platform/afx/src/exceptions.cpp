/*
 * Turns failures into exception objects and readable messages. A Win32 or errno code enters
 * through ThrowOsError or ThrowErrno, is mapped to a cause, and leaves as a thrown pointer. The
 * handler then asks GetErrorMessage or ReportError for the text, which for file and archive
 * exceptions comes from a table indexed by the cause, with the file name filled in. The handler
 * ends with Delete, which frees an object only when its auto-delete flag is set, so the static
 * memory exception survives being thrown many times.
 */
#include "afx/exceptions.h"
#include "afx/app.h"
#include <errno.h>
#include <stdio.h>
#include <string.h>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// Copies text into a caller's buffer, cut to fit and always terminated.
BOOL CopyMessage(LPCSTR text, LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    // The help context is cleared before the buffer check, so a caller that passes no buffer still
    // gets 0 there.
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    // The count includes the terminator: with nMaxError 5, "Out of memory." is cut to the four
    // characters "Out " plus the NUL. A NULL text leaves an empty string, so the buffer can be
    // read whatever the result.
    lstrcpynA(lpszError, text == NULL ? "" : text, (int)nMaxError);
    // TRUE means there was a message to give, even when it was cut. ReportError relies on FALSE to
    // move on to its fallback texts.
    return text != NULL && *text != '\0';
}

// A message text with "%1" replaced by the file name, or "An unnamed file" when there is none.
CString WithFileName(LPCSTR pattern, const CString& fileName, bool startOfSentence)
{
    CString text(pattern);
    CString name = fileName;
    if (name.IsEmpty())
        name = startOfSentence ? "An unnamed file" : "an unnamed file";
    text.Replace("%1", name);
    return text;
}

// The message for a cause from a table of patterns (index = cause, 1 = generic).
BOOL CopyCauseMessage(const char* const* patterns, size_t count, int cause, const CString& fileName,
                      LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    // The sign is tested before the cast, because a negative cause would turn into a huge size_t.
    // Any cause outside the table takes the generic entry: with the 15 file patterns, both -1 and
    // 15 select index 1. Each table therefore needs at least two entries.
    LPCSTR pattern = patterns[(cause >= 0 && (size_t)cause < count) ? cause : 1];
    // A pattern that starts with "%1" puts the name at the head of the sentence and needs the
    // capital: "An unnamed file was not found." but "Disk full while accessing an unnamed file."
    CString text = WithFileName(pattern, fileName, strncmp(pattern, "%1", 2) == 0);
    return CopyMessage(text, lpszError, nMaxError, pnHelpContext);
}

} // namespace

// ---- CException ----

CException::CException() : m_bAutoDelete(TRUE) {}
// Pass FALSE for an object that was not made with new, such as a static one; Delete then leaves it
// in place.
CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}
CException::~CException() {}

// Handlers call this instead of the delete operator, because they can't tell a heap exception from
// a static one. The pointer must not be used afterwards.
void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    // With no text to copy, this only empties the caller's buffer and clears the help context.
    CopyMessage(NULL, lpszError, nMaxError, pnHelpContext);
    return FALSE;
}

// Tries three texts in order: the exception's own message, the string resource nMessageID when it
// isn't 0, and last a fixed sentence, so the box is not left blank. Returns the answer of the
// message box.
int CException::ReportError(UINT nType, UINT nMessageID)
{
    char text[512];
    CString message;
    if (GetErrorMessage(text, sizeof text, NULL))
        message = text;
    else if (nMessageID != 0)
        message.LoadString(nMessageID);
    if (message.IsEmpty())
        message = "No error message is available.";
    return AfxMessageBox(message, nType);
}

// The link owns the exception it holds and releases it when it is destroyed. Going through Delete
// keeps this valid for the static memory exception too.
AFX_EXCEPTION_LINK::~AFX_EXCEPTION_LINK()
{
    if (m_pException != NULL)
        m_pException->Delete();
}

// ---- simple exceptions ----

BOOL CSimpleException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    return CopyMessage(GetDefaultMessage(), lpszError, nMaxError, pnHelpContext);
}

// NULL means no text of its own: GetErrorMessage then returns FALSE with an empty buffer.
LPCSTR CSimpleException::GetDefaultMessage() const { return NULL; }
LPCSTR CMemoryException::GetDefaultMessage() const { return "Out of memory."; }
LPCSTR CNotSupportedException::GetDefaultMessage() const { return "The request is not supported."; }
LPCSTR CResourceException::GetDefaultMessage() const { return "A required resource was unavailable."; }
LPCSTR CInvalidArgException::GetDefaultMessage() const { return "An invalid argument was encountered."; }

// ---- file exceptions ----

CFileException::CFileException(int cause, LONG lOsError, LPCSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{
}

BOOL CFileException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    // The position in the table is the cause value, so a new cause needs its pattern at the
    // matching index. Entry 1 must stay the generic one, since CopyCauseMessage falls back to it.
    static const char* const patterns[] = {
        "No error occurred.",
        "An unknown error occurred while accessing %1.",
        "%1 was not found.",
        "%1 contains an incorrect path.",
        "%1 could not be opened because there are too many open files.",
        "Access to %1 was denied.",
        "An incorrect file handle was associated with %1.",
        "%1 could not be removed because it is the current directory.",
        "%1 could not be created because the directory is full.",
        "Seek failed on %1.",
        "A hardware I/O error was reported while accessing %1.",
        "A sharing violation occurred while accessing %1.",
        "A locking violation occurred while accessing %1.",
        "Disk full while accessing %1.",
        "An attempt was made to access %1 past its end.",
    };
    return CopyCauseMessage(patterns, _countof(patterns), m_cause, m_strFileName, lpszError, nMaxError,
                            pnHelpContext);
}

// Many system codes share one cause, so the mapping can't be reversed; ThrowOsError keeps the
// original code in the exception beside the cause. An unlisted code becomes generic.
int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_NETPATH: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    // A file that already exists counts as denied access, as there is no separate cause for it
    // here.
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_NETWORK_ACCESS_DENIED: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_CANNOT_MAKE: return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY: return hardIO;
    case ERROR_SHARING_VIOLATION:
    case ERROR_SHARING_BUFFER_EXCEEDED: return sharingViolation;
    case ERROR_LOCK_VIOLATION:
    case ERROR_DRIVE_LOCKED:
    case ERROR_LOCK_FAILED: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return generic;
    }
}

// The same mapping for C runtime errors. EINVAL is taken as a bad seek, and values not listed
// become generic.
int PASCAL CFileException::ErrnoToException(int nErrno)
{
    switch (nErrno) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case EMFILE: return tooManyOpenFiles;
    case EACCES: return accessDenied;
    case EBADF: return invalidFile;
    case EINVAL: return badSeek;
    case ENOSPC: return diskFull;
    case EDEADLOCK: return lockViolation;
    default: return generic;
    }
}

// Callers pass GetLastError() directly as the argument, so the code is read before another system
// call can change it.
void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCSTR lpszFileName)
{
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void PASCAL CFileException::ThrowErrno(int nErrno, LPCSTR lpszFileName)
{
    // The errno value itself is stored as the error code, so after this path m_lOsError is to be
    // read as an errno and not as a Win32 code.
    AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

// ---- archive exceptions ----

CArchiveException::CArchiveException(int cause, LPCSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

BOOL CArchiveException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    // Indexed by cause like the file table, but with eight entries; a cause of 8 or more gives the
    // generic reading error at index 1.
    static const char* const patterns[] = {
        "No error occurred.",
        "An unexpected error occurred while reading %1.",
        "An attempt was made to write to %1 while it was being read.",
        "An attempt was made to read past the end of %1.",
        "An attempt was made to read from %1 while it was being written.",
        "%1 has an incorrect format.",
        "%1 contains an unexpected object.",
        "%1 contains an incorrect schema.",
    };
    return CopyCauseMessage(patterns, _countof(patterns), m_cause, m_strFileName, lpszError, nMaxError,
                            pnHelpContext);
}

// ---- throwing ----

void AfxThrowMemoryException()
{
    // Preallocated: there may be no memory left to allocate an exception object.
    static CMemoryException outOfMemory(FALSE);
    // Every throw hands out the same object, and its FALSE flag turns Delete into a no-op.
    throw &outOfMemory;
}

// These throw a pointer to a new object, so a handler must catch a pointer and release it with
// Delete.
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowResourceException() { throw new CResourceException; }
void AfxThrowUserException() { throw new CUserException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }

// The cause alone selects the message; lOsError is only carried along for the handler.
// CFile::Write passes -1 when there is no system code to report.
void AfxThrowFileException(int cause, LONG lOsError, LPCSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}
