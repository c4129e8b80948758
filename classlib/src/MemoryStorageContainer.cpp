/*
 * Holds a memory block through a CMemoryStorage object, either its own or one supplied by a
 * caller; m_bOwned decides whether the container deletes it. Callers may register pointers into
 * the block. When the storage reports that the block got its first address, moved or was detached,
 * the container shifts each of those pointers by the same distance.
 */
#include "tolbak/MemoryStorageContainer.h"

CMemoryStorageContainer::CMemoryStorageContainer(unsigned long reserve)
    : m_pStorage(NULL), m_bOwned(false), m_dwReserve(reserve)
{
}

CMemoryStorageContainer::CMemoryStorageContainer(const void* data, unsigned long length)
    : m_pStorage(NULL), m_bOwned(false), m_dwReserve(512)
{
    if (data && length)
    {
        Allocate(length);
        memcpy(m_pStorage->GetAllocation(), data, length);
    }
}

CMemoryStorageContainer::CMemoryStorageContainer(const CMemoryStorageContainer& other)
    : m_pStorage(NULL), m_bOwned(false), m_dwReserve(other.m_dwReserve)
{
    *this = other;
}

CMemoryStorageContainer::~CMemoryStorageContainer()
{
    if (m_bOwned)
        delete m_pStorage;
}

void CMemoryStorageContainer::CreateOwnedStorage()
{
    m_pStorage = new CMemoryStorage(this);
    // A new storage starts with a reserve of 512, so the container's own value has to go in before
    // the first allocation.
    m_pStorage->SetReserve(m_dwReserve);
    m_bOwned = true;
}

void CMemoryStorageContainer::Allocate(unsigned long size)
{
    if (!m_pStorage)
        CreateOwnedStorage();
    m_pStorage->Allocate(size);
}

void CMemoryStorageContainer::AllocateAddUp(unsigned long extra)
{
    Allocate((m_pStorage ? m_pStorage->GetStorageSize() : 0) + extra);
}

bool CMemoryStorageContainer::Lock()
{
    if (!m_pStorage)
        return false;
    m_pStorage->Lock();
    return true;
}

bool CMemoryStorageContainer::Unlock()
{
    if (!m_pStorage)
        return false;
    m_pStorage->Unlock();
    return true;
}

unsigned char* CMemoryStorageContainer::DetachStorage()
{
    // The caller takes over the block, which came from malloc, and must release it with free.
    return m_pStorage ? m_pStorage->DetachStorage() : NULL;
}

void CMemoryStorageContainer::FullLoad(CMemoryStorage* storage, bool own)
{
    // Passing the storage already held must not delete it; only the ownership flag can change
    // then.
    if (m_bOwned && m_pStorage != storage)
        delete m_pStorage;
    m_pStorage = storage;
    m_bOwned = own;
}

void CMemoryStorageContainer::FullLoad(CArchive& archive)
{
    if (!m_pStorage)
        CreateOwnedStorage();
    m_pStorage->FullLoad(archive);
}

bool CMemoryStorageContainer::KeepStoragePointer(void** pointer)
{
    m_arKeptPointers.Add(pointer);
    return true;
}

bool CMemoryStorageContainer::OffsetStorageKeptPointers(INT_PTR delta)
{
    for (int i = 0; i < (int)m_arKeptPointers.GetSize(); ++i)
    {
        // A kept value of 8 becomes 0x1008 when the first block lands at 0x1000, and 0x3008 when a
        // later move adds 0x2000.
        void** kept = m_arKeptPointers.GetAt(i);
        *kept = (void*)((INT_PTR)*kept + delta);
    }
    return true;
}

CMemoryStorageContainer& CMemoryStorageContainer::operator=(const CMemoryStorageContainer& other)
{
    if (this == &other)
        return *this;
    if (m_bOwned)
        delete m_pStorage;
    // Cleared before the new storage is made: should that throw, the destructor meets NULL and not
    // the deleted object.
    m_pStorage = NULL;
    m_arKeptPointers.RemoveAll();
    if (other.m_pStorage)
    {
        // A new storage, bound to this container: a copy is always ours to delete.
        m_pStorage = new CMemoryStorage(this);
        m_pStorage->SetReserve(m_dwReserve);
        m_pStorage->CopyData(other.m_pStorage);
        m_bOwned = true;
    }
    else
        m_bOwned = other.m_bOwned;
    return *this;
}
