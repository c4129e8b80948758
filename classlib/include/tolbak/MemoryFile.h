// CMemoryFile: a framework file over a memory storage, so data can be written to and
// read from memory through the file and archive interfaces. Reads and writes have
// their own positions.
#pragma once
#include "tolbak/MemoryStorageContainer.h"

class TOLBAK_API CMemoryFile : public CFile, public CMemoryStorageContainer
{
public:
    // A negative initial size leaves the file without storage until Create.
    explicit CMemoryFile(int initialSize = 0);
    CMemoryFile(const void* data, unsigned long length);
    virtual ~CMemoryFile();

    void Create(int size);
    void Truncate(int size);
    void Clear();
    void SeekToBegin();

    virtual void SetFilePath(LPCSTR lpszNewName);
    virtual DWORD GetLength() const;
    // Copies at most count bytes from the read position; 0 at or past the end.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // Writes at the write position; the file grows to exactly the end of the data.
    virtual void Write(const void* lpBuf, UINT nCount);

    // There is no handle behind a memory file: seeking moves both positions, and
    // flushing and closing have nothing to do, so archives and file users work on it.
    virtual LONG Seek(LONG lOff, UINT nFrom);
    virtual DWORD GetPosition() const;
    virtual void SetLength(DWORD dwNewLen);
    virtual void Flush();
    virtual void Close();
    virtual void Abort();

    int GetReadPosition() const { return m_nReadPosition; }
    int GetWritePosition() const { return m_nWritePosition; }

private:
    int m_nReadPosition;
    int m_nWritePosition;
};
