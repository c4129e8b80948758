// CMemoryStorageContainer: owns (or borrows) one CMemoryStorage and keeps the
// addresses of pointer variables that point into its block; whenever the block
// moves, every kept pointer is shifted by the distance, so it stays valid.
#pragma once
#include "tolbak/MemoryStorage.h"

class TOLBAK_API CMemoryStorageContainer
{
public:
    explicit CMemoryStorageContainer(unsigned long reserve = 512);
    // Starts as a container with a private copy of the bytes.
    CMemoryStorageContainer(const void* data, unsigned long length);
    CMemoryStorageContainer(const CMemoryStorageContainer& other);
    virtual ~CMemoryStorageContainer();

    virtual bool IsValid() const { return m_pStorage != NULL; }
    // Creates an owned storage on first use, then sets its size.
    virtual void Allocate(unsigned long size);
    virtual void AllocateAddUp(unsigned long extra);

    CMemoryStorage* GetStorage() const { return m_pStorage; }
    // A storage must be present.
    unsigned long GetStorageSize_() const { return m_pStorage->GetStorageSize(); }
    unsigned char* GetAllocation() const { return m_pStorage ? m_pStorage->GetAllocation() : NULL; }
    bool Lock();
    bool Unlock();
    unsigned char* DetachStorage();

    // Releases the current storage (deleting it when owned) and adopts this one.
    void FullLoad(CMemoryStorage* storage, bool own);
    void FullLoad(CArchive& archive);

    // Registers a pointer variable that points into the block (or, before the first
    // allocation, holds an offset into it).
    bool KeepStoragePointer(void** pointer);
    bool OffsetStorageKeptPointers(INT_PTR delta);

    CMemoryStorageContainer& operator=(const CMemoryStorageContainer& other);

protected:
    void CreateOwnedStorage();

    CMemoryStorage* m_pStorage;
    bool m_bOwned;
    CTypedPtrArray<CPtrArray, void**> m_arKeptPointers;
    unsigned long m_dwReserve;
};
