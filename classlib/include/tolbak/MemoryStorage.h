// CMemoryStorage: a growable byte block from the runtime heap with a reserve added
// on every growth, and a critical section for callers that share it between threads.
// When the block moves, its container re-bases the pointers it keeps into it.
#pragma once
#include "tolbak/export.h"

class CMemoryStorageContainer;

class TOLBAK_API CMemoryStorage
{
public:
    explicit CMemoryStorage(CMemoryStorageContainer* container = NULL);
    CMemoryStorage(CMemoryStorageContainer* container, const void* data, unsigned long length);
    virtual ~CMemoryStorage();

    // Resets to the empty state without freeing: no block, size 0, reserve 512.
    void Construct(CMemoryStorageContainer* container);

    unsigned long GetStorageSize() const { return m_dwSize; }
    unsigned long GetCapacity() const { return m_dwCapacity; }
    unsigned long GetReserve() const { return m_dwReserve; }
    void SetReserve(unsigned long reserve) { m_dwReserve = reserve; }
    // The block, or null when the storage is not enabled.
    unsigned char* GetAllocation() const;

    bool IsLocked() const { return m_bLocked; }
    bool IsEnabled() const { return !m_bLockRequired || m_bLocked; }
    void Lock();
    void Unlock();

    // Sets the size in use, growing the block to size + reserve when it is short.
    // The block never shrinks. Out of memory raises CMemoryException with the storage
    // unchanged; a disabled storage raises a plain CException.
    void Allocate(unsigned long size);
    void AllocateAddUp(unsigned long extra);

    // Hands the block to the caller (who frees it with free()) and resets the storage.
    unsigned char* DetachStorage();

    // Equal sizes and equal bytes in use. Both storages are locked, always in the same
    // (address) order, so two threads comparing a and b either way cannot deadlock.
    bool operator==(CMemoryStorage& other);

    void CopyData(const CMemoryStorage* source);

    // Replaces the contents by the whole file under the archive. A file error empties
    // the storage and is passed on to the caller.
    void FullLoad(CArchive& archive);

private:
    CMemoryStorage(const CMemoryStorage&) = delete;
    CMemoryStorage& operator=(const CMemoryStorage&) = delete;

    CCriticalSection m_lock;
    bool m_bLocked;
    bool m_bLockRequired;
    unsigned char* m_pBlock;
    unsigned long m_dwSize;
    unsigned long m_dwCapacity;
    unsigned long m_dwReserve;
    CMemoryStorageContainer* m_pContainer;
};
