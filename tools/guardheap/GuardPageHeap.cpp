#include "GuardPageHeap.h"

namespace {
const unsigned long kInsideRun = 0xFFFFFFFFul;
}

CGuardPageHeap& CGuardPageHeap::Instance()
{
    static CGuardPageHeap heap;
    return heap;
}

CGuardPageHeap::CGuardPageHeap() : m_cursor(0), m_runs()
{
    InitializeCriticalSection(&m_lock);
    m_arena = static_cast<BYTE*>(VirtualAlloc(NULL, SIZE_T(ArenaPages) * PageSize, MEM_RESERVE, PAGE_NOACCESS));
}

CGuardPageHeap::~CGuardPageHeap()
{
    // Blocks may still be in use by code that ends after this object; the arena is
    // left to the process's end.
    DeleteCriticalSection(&m_lock);
}

bool CGuardPageHeap::Owns(const void* address) const
{
    const BYTE* p = static_cast<const BYTE*>(address);
    return m_arena != NULL && p >= m_arena && p < m_arena + SIZE_T(ArenaPages) * PageSize;
}

long CGuardPageHeap::FindRun(unsigned long pages) const
{
    unsigned long start = m_cursor, checked = 0;
    while (checked < ArenaPages) {
        if (start + pages > ArenaPages) {  // a run does not wrap: go on from page 0
            checked += ArenaPages - start;
            start = 0;
            continue;
        }
        unsigned long i = 0;
        while (i < pages && m_runs[start + i] == 0)
            ++i;
        if (i == pages)
            return long(start);
        checked += i + 1;
        start += i + 1;
        if (start >= ArenaPages)
            start = 0;
    }
    return -1;
}

void* CGuardPageHeap::Allocate(size_t size, size_t alignment)
{
    if (m_arena == NULL || alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment > PageSize)
        return NULL;
    if (size > SIZE_T(ArenaPages - 1) * PageSize)
        return NULL;
    unsigned long dataPages = static_cast<unsigned long>((size + alignment - 1 + PageSize - 1) / PageSize);
    if (dataPages == 0)
        dataPages = 1;  // an empty block still has an address of its own
    const unsigned long pages = dataPages + 1;
    EnterCriticalSection(&m_lock);
    long first = FindRun(pages);
    BYTE* block = NULL;
    if (first >= 0) {
        BYTE* run = m_arena + SIZE_T(first) * PageSize;
        if (VirtualAlloc(run, SIZE_T(dataPages) * PageSize, MEM_COMMIT, PAGE_READWRITE) != NULL) {
            m_runs[first] = pages;
            for (unsigned long i = 1; i < pages; ++i)
                m_runs[first + i] = kInsideRun;
            m_cursor = (unsigned long)(first) + pages;
            if (m_cursor >= ArenaPages)
                m_cursor = 0;
            BYTE* end = run + SIZE_T(dataPages) * PageSize;  // the guard page begins here
            block = reinterpret_cast<BYTE*>((reinterpret_cast<UINT_PTR>(end) - size) & ~UINT_PTR(alignment - 1));
        }
    }
    LeaveCriticalSection(&m_lock);
    return block;
}

void CGuardPageHeap::Free(void* block)
{
    if (block == NULL || !Owns(block))
        return;
    EnterCriticalSection(&m_lock);
    // A block lies in its run's first data page unless it is larger than a page:
    // walk back to the page where the run begins.
    unsigned long page = static_cast<unsigned long>((static_cast<BYTE*>(block) - m_arena) / PageSize);
    if (page < ArenaPages && m_runs[page] == kInsideRun) {
        while (page > 0 && m_runs[page] == kInsideRun)
            --page;
    }
    const unsigned long pages = page < ArenaPages ? m_runs[page] : 0;
    if (pages != 0 && pages != kInsideRun) {
        VirtualFree(m_arena + SIZE_T(page) * PageSize, SIZE_T(pages - 1) * PageSize, MEM_DECOMMIT);
        for (unsigned long i = 0; i < pages; ++i)
            m_runs[page + i] = 0;
    }
    LeaveCriticalSection(&m_lock);
}
