#include "tolbak/MemoryStorage.h"
#include "tolbak/MemoryStorageContainer.h"
#include <stdlib.h>
#include <string.h>

CMemoryStorage::CMemoryStorage(CMemoryStorageContainer* container)
{
    Construct(container);
}

CMemoryStorage::CMemoryStorage(CMemoryStorageContainer* container, const void* data, unsigned long length)
{
    Construct(container);
    Allocate(length);
    if (length)
        memcpy(m_pBlock, data, length);
}

CMemoryStorage::~CMemoryStorage()
{
    free(m_pBlock);
}

void CMemoryStorage::Construct(CMemoryStorageContainer* container)
{
    m_bLocked = false;
    m_bLockRequired = false;
    m_pContainer = container;
    m_pBlock = NULL;
    m_dwSize = 0;
    m_dwCapacity = 0;
    m_dwReserve = 512;
}

unsigned char* CMemoryStorage::GetAllocation() const
{
    return IsEnabled() ? m_pBlock : NULL;
}

void CMemoryStorage::Lock()
{
    m_lock.Lock();
}

void CMemoryStorage::Unlock()
{
    m_lock.Unlock();
}

void CMemoryStorage::Allocate(unsigned long size)
{
    if (!IsEnabled())
        throw new CException();
    if (size == 0)
    {
        m_dwSize = 0;
        return;
    }
    // Capacities are 32-bit: a size whose reserve does not fit is out of memory,
    // never a wrapped-around small block.
    if (size > 0xFFFFFFFFul - m_dwReserve)
        AfxThrowMemoryException();
    if (m_pBlock)
    {
        if (m_dwCapacity < size)
        {
            unsigned char* moved = (unsigned char*)realloc(m_pBlock, (size_t)size + m_dwReserve);
            if (!moved)
                AfxThrowMemoryException();
            const INT_PTR delta = (INT_PTR)moved - (INT_PTR)m_pBlock;
            m_pBlock = moved;
            m_dwCapacity = size + m_dwReserve;
            if (m_pContainer)
                m_pContainer->OffsetStorageKeptPointers(delta);
        }
        m_dwSize = size;
        return;
    }
    unsigned char* block = (unsigned char*)malloc((size_t)size + m_dwReserve);
    if (!block)
        AfxThrowMemoryException();
    m_pBlock = block;
    m_dwCapacity = size + m_dwReserve;
    m_dwSize = size;
    // Before the first allocation, kept pointers hold plain offsets into the block.
    if (m_pContainer)
        m_pContainer->OffsetStorageKeptPointers((INT_PTR)block);
}

void CMemoryStorage::AllocateAddUp(unsigned long extra)
{
    Allocate(m_dwSize + extra);
}

unsigned char* CMemoryStorage::DetachStorage()
{
    unsigned char* block = m_pBlock;
    // Kept pointers go back to plain offsets, as before a first allocation: the next
    // block turns them into addresses again instead of adding its address to the
    // detached block's.
    if (block && m_pContainer)
        m_pContainer->OffsetStorageKeptPointers(-(INT_PTR)block);
    Construct(m_pContainer);
    return block;
}

bool CMemoryStorage::operator==(CMemoryStorage& other)
{
    if (this == &other)
        return true;
    CMemoryStorage* first = this < &other ? this : &other;
    CMemoryStorage* second = this < &other ? &other : this;
    first->Lock();
    second->Lock();
    const bool equal = m_dwSize == other.m_dwSize &&
                       (m_dwSize == 0 || memcmp(m_pBlock, other.m_pBlock, m_dwSize) == 0);
    second->Unlock();
    first->Unlock();
    return equal;
}

void CMemoryStorage::CopyData(const CMemoryStorage* source)
{
    Allocate(source->m_dwSize);
    if (source->m_dwSize)
        memcpy(m_pBlock, source->m_pBlock, source->m_dwSize);
}

void CMemoryStorage::FullLoad(CArchive& archive)
{
    if (!IsEnabled())
        return;
    CFile* file = archive.GetFile();
    try
    {
        const unsigned long length = (unsigned long)file->GetLength();
        file->SeekToBegin();
        Allocate(length);
        if (length && file->Read(m_pBlock, length) != length)
            AfxThrowFileException(CFileException::endOfFile, -1, file->GetFilePath());
    }
    catch (CFileException*)
    {
        // Keep no partial contents: the caller learns of the failure instead.
        m_dwSize = 0;
        throw;
    }
}
