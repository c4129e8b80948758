// Fixed-size block pools for the text blocks of CWStr (internal to the library).
#pragma once
#include <windows.h>

class CWStrBlockPool
{
public:
    explicit CWStrBlockPool(size_t blockSize);
    ~CWStrBlockPool();

    void* Allocate();
    void Free(void* block);

private:
    CWStrBlockPool(const CWStrBlockPool&) = delete;
    CWStrBlockPool& operator=(const CWStrBlockPool&) = delete;

    enum { blocksPerChunk = 64 };
    struct Chunk { Chunk* next; };
    struct FreeBlock { FreeBlock* next; };

    size_t m_blockSize;
    Chunk* m_chunks;
    FreeBlock* m_free;
    CRITICAL_SECTION m_lock;
};
