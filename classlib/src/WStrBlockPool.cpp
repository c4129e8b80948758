/*
 * Hands out blocks of one fixed size from chunks of 64, under a lock. Freed blocks go on a list
 * threaded through the blocks themselves and are reused last in, first out; chunks go back to the
 * heap only in the destructor, which ends the life of every block.
 */
#include "WStrBlockPool.h"
#include <stdlib.h>

// A free block stores a link, so smaller sizes are raised to a pointer's size: 4 becomes 8 in a
// 64-bit build.
CWStrBlockPool::CWStrBlockPool(size_t blockSize)
    : m_blockSize(blockSize < sizeof(FreeBlock) ? sizeof(FreeBlock) : blockSize), m_chunks(NULL), m_free(NULL)
{
    InitializeCriticalSection(&m_lock);
}

CWStrBlockPool::~CWStrBlockPool()
{
    while (m_chunks)
    {
        Chunk* next = m_chunks->next;
        free(m_chunks);
        m_chunks = next;
    }
    DeleteCriticalSection(&m_lock);
}

void* CWStrBlockPool::Allocate()
{
    EnterCriticalSection(&m_lock);
    if (!m_free)
    {
        // The chunk header is padded to 16 bytes so that blocks stay aligned.
        const size_t header = 16;
        Chunk* chunk = (Chunk*)malloc(header + m_blockSize * blocksPerChunk);
        if (!chunk)
        {
            LeaveCriticalSection(&m_lock);
            return NULL;
        }
        chunk->next = m_chunks;
        m_chunks = chunk;
        char* blocks = (char*)chunk + header;
        // Linking backwards puts the lowest address at the head.
        for (int i = blocksPerChunk - 1; i >= 0; --i)
        {
            FreeBlock* block = (FreeBlock*)(blocks + i * m_blockSize);
            block->next = m_free;
            m_free = block;
        }
    }
    FreeBlock* block = m_free;
    m_free = block->next;
    LeaveCriticalSection(&m_lock);
    return block;
}

void CWStrBlockPool::Free(void* block)
{
    EnterCriticalSection(&m_lock);
    FreeBlock* freed = (FreeBlock*)block;
    freed->next = m_free;
    m_free = freed;
    LeaveCriticalSection(&m_lock);
}
