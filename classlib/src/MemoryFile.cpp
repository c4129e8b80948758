/*
 * Keeps a file's contents in a growing memory block held by the storage container base. Read and
 * Write each advance a position of their own, while Seek and Clear set both together. Data just
 * written can therefore be read without seeking back, and a write after some reads continues where
 * the last write ended.
 */
#include "tolbak/MemoryFile.h"
#include <string.h>

CMemoryFile::CMemoryFile(int initialSize)
    : CMemoryStorageContainer(256), m_nReadPosition(0), m_nWritePosition(0)
{
    if (initialSize >= 0)
        Create(initialSize);
}

CMemoryFile::CMemoryFile(const void* data, unsigned long length)
    : CMemoryStorageContainer(256), m_nReadPosition(0), m_nWritePosition(0)
{
    Create(0);
    if (data && length)
        Write(data, length);
}

CMemoryFile::~CMemoryFile() {}

void CMemoryFile::Create(int size)
{
    Allocate((unsigned long)size);
}

void CMemoryFile::Truncate(int size)
{
    Allocate((unsigned long)size);
}

void CMemoryFile::Clear()
{
    m_nReadPosition = 0;
    m_nWritePosition = 0;
    Create(0);
}

void CMemoryFile::SeekToBegin()
{
    Seek(0, CFile::begin);
}

void CMemoryFile::SetFilePath(LPCSTR lpszNewName)
{
    CFile::SetFilePath(lpszNewName);
}

DWORD CMemoryFile::GetLength() const
{
    return m_pStorage ? m_pStorage->GetStorageSize() : 0;
}

UINT CMemoryFile::Read(void* lpBuf, UINT nCount)
{
    const unsigned long size = m_pStorage ? m_pStorage->GetStorageSize() : 0;
    // Truncate leaves the positions alone, so the read position may lie past the end; this test
    // also keeps the subtraction below from wrapping.
    if ((unsigned long)m_nReadPosition >= size)
        return 0;
    const unsigned long remaining = size - (unsigned long)m_nReadPosition;
    if (nCount > remaining)
        nCount = (UINT)remaining;
    memcpy(lpBuf, m_pStorage->GetAllocation() + m_nReadPosition, nCount);
    m_nReadPosition += (int)nCount;
    return nCount;
}

void CMemoryFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    const unsigned long end = (unsigned long)m_nWritePosition + nCount;
    // Only growth allocates, so overwriting inside the contents keeps the length. Allocate may
    // move the block, which is why its address is fetched afterwards.
    if (!m_pStorage || end > m_pStorage->GetStorageSize())
        Allocate(end);
    memcpy(GetAllocation() + m_nWritePosition, lpBuf, nCount);
    m_nWritePosition += (int)nCount;
}

LONG CMemoryFile::Seek(LONG lOff, UINT nFrom)
{
    LONG base = 0;
    if (nFrom == CFile::current)
        base = m_nReadPosition;
    else if (nFrom == CFile::end)
        base = (LONG)GetLength();
    LONG position = base + lOff;
    if (position < 0)
        position = 0;
    m_nReadPosition = m_nWritePosition = (int)position;
    return position;
}

DWORD CMemoryFile::GetPosition() const
{
    // A Write does not change this: ten bytes written to a new file leave it at 0.
    return (DWORD)m_nReadPosition;
}

void CMemoryFile::SetLength(DWORD dwNewLen)
{
    Truncate((int)dwNewLen);
}

void CMemoryFile::Flush() {}
void CMemoryFile::Close() {}
void CMemoryFile::Abort() {}
