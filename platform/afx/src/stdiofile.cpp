// CStdioFile: a file read and written through the C runtime's streams.
#include "afx/files.h"
#include "read_line.h"
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <string.h>

// Supplies the run-time class data behind IsKindOf, with CFile as the base class.
IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() : m_pStream(NULL) {}

CStdioFile::CStdioFile(LPCSTR lpszFileName, UINT nOpenFlags) : m_pStream(NULL)
{
    // Open cleans up after itself when it fails, so nothing is left to release here. That matters
    // because the destructor does not run for an object whose constructor throws.
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    // Abort rather than Close: it ignores a failing fclose, while Close would throw out of the
    // destructor.
    if (m_pStream != NULL && m_bCloseOnDelete)
        Abort();
}

BOOL CStdioFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    m_pStream = NULL;
    // The text and binary flags are kept from the base open, as the translation happens in the
    // stream above the handle.
    if (!CFile::Open(lpszFileName, nOpenFlags & ~typeText & ~typeBinary, pError))
        return FALSE;

    // The stream takes over the handle the plain open made (which already created or
    // truncated the file), so the stream mode only states the access and text mode.
    const bool binary = (nOpenFlags & typeBinary) != 0;
    // Read and write is tested first and plain reading is what remains. Without typeBinary the
    // file is text, so modeWrite alone gives "wt" and modeReadWrite with typeBinary gives "r+b".
    const char* mode = (nOpenFlags & modeReadWrite) ? (binary ? "r+b" : "r+t")
                       : (nOpenFlags & modeWrite)   ? (binary ? "wb" : "wt")
                                                    : (binary ? "rb" : "rt");

    // Ownership moves up in steps: the descriptor takes over the handle, then the stream takes
    // over the descriptor. From then on one fclose releases all three.
    int descriptor = _open_osfhandle((intptr_t)m_hFile, binary ? _O_BINARY : _O_TEXT);
    if (descriptor != -1)
        m_pStream = _fdopen(descriptor, mode);
    if (m_pStream == NULL) {
        // Whoever owns the handle at this point must close it: the descriptor if there is one,
        // otherwise the base class.
        if (descriptor != -1)
            _close(descriptor);
        else
            CFile::Abort();
        // The handle is already closed, so it must not stay in the object to be closed a second
        // time.
        m_hFile = hFileNull;
        if (pError != NULL) {
            pError->m_cause = CFileException::ErrnoToException(errno);
            pError->m_lOsError = errno;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    return TRUE;
}

BOOL CStdioFile::ReadString(CString& rString)
{
    FILE* stream = m_pStream;
    BOOL gotAny = AfxReadLineInPieces(rString, [stream](LPSTR piece, UINT size) {
        return fgets(piece, (int)size, stream);
    });
    // fgets returns NULL both at the end of the file and on an error, and only ferror tells them
    // apart. The flag is cleared before the throw so that a later call does not report the same
    // error again.
    if (ferror(m_pStream)) {
        clearerr(m_pStream);
        AfxThrowFileException(CFileException::generic, _doserrno, m_strFileName);
    }
    return gotAny;
}

LPSTR CStdioFile::ReadString(LPSTR lpsz, UINT nMax)
{
    // Stores at most nMax - 1 characters and a terminator, and keeps the newline if it fits. NULL
    // without an exception means the end of the file.
    LPSTR result = fgets(lpsz, (int)nMax, m_pStream);
    if (result == NULL && ferror(m_pStream)) {
        clearerr(m_pStream);
        AfxThrowFileException(CFileException::generic, _doserrno, m_strFileName);
    }
    return result;
}

void CStdioFile::WriteString(LPCSTR lpsz)
{
    // fputs adds no newline. The text may stay in the stream's buffer, so a full disk may show
    // only at Flush or Close.
    if (fputs(lpsz, m_pStream) == EOF)
        AfxThrowFileException(CFileException::diskFull, _doserrno, m_strFileName);
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    size_t read = fread(lpBuf, 1, nCount, m_pStream);
    // Throws only if nothing was read; a short count is returned as it is. In text mode the count
    // is taken after line ends are translated.
    if (read == 0 && ferror(m_pStream)) {
        clearerr(m_pStream);
        AfxThrowFileException(CFileException::generic, _doserrno, m_strFileName);
    }
    return (UINT)read;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount > 0 && fwrite(lpBuf, 1, nCount, m_pStream) != nCount)
        AfxThrowFileException(CFileException::generic, _doserrno, m_strFileName);
}

LONG CStdioFile::Seek(LONG lOff, UINT nFrom)
{
    // Anything other than begin or current counts from the end. On a stream open for both
    // directions, a Seek or Flush must come between a write and the read that follows it.
    int origin = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : SEEK_END;
    if (fseek(m_pStream, lOff, origin) != 0)
        AfxThrowFileException(CFileException::badSeek, _doserrno, m_strFileName);
    return ftell(m_pStream);
}

DWORD CStdioFile::GetPosition() const
{
    long position = ftell(m_pStream);
    if (position == -1)
        AfxThrowFileException(CFileException::invalidFile, _doserrno, m_strFileName);
    return (DWORD)position;
}

DWORD CStdioFile::GetLength() const
{
    // Measures by moving to the end and back, so the position is the same afterwards. The seek
    // also writes out buffered data, which is thereby counted.
    long here = ftell(m_pStream);
    fseek(m_pStream, 0, SEEK_END);
    long length = ftell(m_pStream);
    fseek(m_pStream, here, SEEK_SET);
    return (DWORD)length;
}

void CStdioFile::Flush()
{
    if (m_pStream != NULL && fflush(m_pStream) != 0)
        AfxThrowFileException(CFileException::diskFull, _doserrno, m_strFileName);
}

void CStdioFile::Close()
{
    int result = 0;
    if (m_pStream != NULL)
        result = fclose(m_pStream); // also closes the handle
    // The members are reset before the throw, so the object counts as closed even when the last
    // flush fails. The name is copied first because the exception still needs it.
    CString name = m_strFileName;
    m_pStream = NULL;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
    if (result != 0)
        AfxThrowFileException(CFileException::diskFull, _doserrno, name);
}

void CStdioFile::Abort()
{
    if (m_pStream != NULL)
        fclose(m_pStream);
    // With the stream and flag cleared, the destructor does not close the file again.
    m_pStream = NULL;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}
