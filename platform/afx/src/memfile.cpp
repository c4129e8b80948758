// CMemFile: a file held in one growable block of memory.
#include "afx/files.h"
#include <stdlib.h>
#include <string.h>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(NULL),
      m_bAutoDelete(TRUE)
{
}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : m_nGrowBytes(0), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(NULL),
      m_bAutoDelete(FALSE)
{
    // Attach leaves m_bAutoDelete FALSE, so the caller still owns the block and Close only forgets
    // it.
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    if (m_lpBuffer != NULL)
        Close();
}

// With nGrowBytes 0, a 100-byte block reads as a 100-byte file. With nGrowBytes 64 the length
// starts at 0, and writes fill the 100 bytes before GrowFile asks for more.
void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_nBufferSize = nBufferSize;
    // A fixed block is the file's content; a growable one starts empty.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_lpBuffer = lpBuffer;
    m_bAutoDelete = FALSE;
}

// Ownership passes to the caller: with m_lpBuffer NULL, neither Close nor the destructor frees the
// block. Read the length beforehand, as it is reset here.
BYTE* CMemFile::Detach()
{
    BYTE* block = m_lpBuffer;
    m_lpBuffer = NULL;
    m_nFileSize = 0;
    m_nBufferSize = 0;
    m_nPosition = 0;
    return block;
}

BOOL CMemFile::Open(LPCSTR, UINT, CFileException* pError)
{
    // A memory file has no name to open.
    if (pError != NULL)
        pError->m_cause = CFileException::generic;
    return FALSE;
}

BYTE* CMemFile::Alloc(DWORD nBytes) { return (BYTE*)malloc(nBytes); }
BYTE* CMemFile::Realloc(BYTE* lpMem, DWORD nBytes) { return (BYTE*)realloc(lpMem, nBytes); }
BYTE* CMemFile::Memcpy(BYTE* lpMemTarget, const BYTE* lpMemSource, UINT nBytes)
{
    return (BYTE*)memcpy(lpMemTarget, lpMemSource, nBytes);
}
void CMemFile::Free(BYTE* lpMem) { free(lpMem); }

// Makes room for dwNewLen bytes and leaves the file length alone. The size rises in steps of
// m_nGrowBytes: from 0 with a step of 1024, a request for 2500 gives 3072. A step of 0 marks a
// fixed block, which throws instead.
void CMemFile::GrowFile(DWORD dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    DWORD newSize = m_nBufferSize;
    while (newSize < dwNewLen) {
        if (newSize > 0xFFFFFFFFu - m_nGrowBytes)
            AfxThrowMemoryException();
        newSize += m_nGrowBytes;
    }
    BYTE* block = m_lpBuffer == NULL ? Alloc(newSize) : Realloc(m_lpBuffer, newSize);
    // The members change only after success; a failed realloc leaves the old block valid, so the
    // file keeps its content.
    if (block == NULL)
        AfxThrowMemoryException();
    m_lpBuffer = block;
    m_nBufferSize = newSize;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    UINT available = m_nFileSize - m_nPosition;
    UINT count = nCount < available ? nCount : available;
    Memcpy((BYTE*)lpBuf, m_lpBuffer + m_nPosition, count);
    m_nPosition += count;
    return count;
}

// With length 10 and position 15, writing 5 bytes zeroes 10 to 14, stores the data at 15 to 19 and
// makes the length 20.
void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (nCount > 0xFFFFFFFFu - m_nPosition)
        AfxThrowFileException(CFileException::diskFull);
    DWORD end = m_nPosition + nCount;
    GrowFile(end);
    // A write after a seek past the end leaves zeros in the gap.
    if (m_nPosition > m_nFileSize)
        memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    Memcpy(m_lpBuffer + m_nPosition, (const BYTE*)lpBuf, nCount);
    m_nPosition = end;
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

// The sum is done in 64 bits so that it can't wrap, and is capped at 0x7FFFFFFF because it is
// returned as a LONG. A target past the end is accepted; Read then returns 0.
LONG CMemFile::Seek(LONG lOff, UINT nFrom)
{
    LONGLONG origin = nFrom == begin ? 0 : nFrom == current ? (LONGLONG)m_nPosition : (LONGLONG)m_nFileSize;
    LONGLONG target = origin + lOff;
    if (target < 0 || target > 0x7FFFFFFF)
        AfxThrowFileException(CFileException::badSeek);
    m_nPosition = (DWORD)target;
    return (LONG)target;
}

DWORD CMemFile::GetPosition() const { return m_nPosition; }
DWORD CMemFile::GetLength() const { return m_nFileSize; }

void CMemFile::SetLength(DWORD dwNewLen)
{
    // Growing comes first, so a throw leaves length and position unchanged. Shrinking keeps the
    // block, which is why a later extension must zero the old bytes.
    GrowFile(dwNewLen);
    if (dwNewLen > m_nFileSize)
        memset(m_lpBuffer + m_nFileSize, 0, dwNewLen - m_nFileSize);
    if (dwNewLen < m_nPosition)
        m_nPosition = dwNewLen;
    m_nFileSize = dwNewLen;
}

void CMemFile::LockRange(DWORD, DWORD) { AfxThrowNotSupportedException(); }
void CMemFile::UnlockRange(DWORD, DWORD) { AfxThrowNotSupportedException(); }
void CMemFile::Flush() {}

void CMemFile::Close()
{
    if (m_lpBuffer != NULL && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = NULL;
    // With no growth step and no block, a later Write of any data throws until Attach is called.
    m_nGrowBytes = 0;
    m_nPosition = 0;
    m_nBufferSize = 0;
    m_nFileSize = 0;
}

void CMemFile::Abort() { Close(); }
