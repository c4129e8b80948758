// CGuardPageHeap: a debug heap whose every block ends where a page ends, with an
// inaccessible page right behind it, so that a read or write one byte past the
// block faults at once (a heap that only fills freed blocks, or checks a block's
// tail when it is freed, never sees a read past its end). A freed block's pages are
// decommitted, so a use after free faults too, until the cursor comes round to them
// again. Opt-in: code that wants a block checked asks this heap for it.
//
// The blocks come from one reserved arena; allocation and release are serialised.
#pragma once
#include <windows.h>
#include <stddef.h>

class CGuardPageHeap {
public:
    // The heap of this process (its arena is reserved on first use).
    static CGuardPageHeap& Instance();

    // A block of size bytes (0 allowed) whose last byte lies alignment-aligned
    // right before an inaccessible page; alignment 1 places it byte-exactly.
    // NULL when the arena has no room.
    void* Allocate(size_t size, size_t alignment = 1);
    void Free(void* block);
    // True when the address lies in the arena (a fault there is this heap's catch).
    bool Owns(const void* address) const;

private:
    CGuardPageHeap();
    ~CGuardPageHeap();
    CGuardPageHeap(const CGuardPageHeap&) = delete;
    CGuardPageHeap& operator=(const CGuardPageHeap&) = delete;

    // The first page of a run of `pages` free pages from the cursor on (wrapping
    // once), or -1.
    long FindRun(unsigned long pages) const;

    enum : unsigned long { PageSize = 4096, ArenaPages = 16384 };  // 64 MB
    BYTE* m_arena;
    unsigned long m_cursor;
    CRITICAL_SECTION m_lock;
    // Per page: 0 free, else the length in pages (guard page included) of the run
    // that begins there; pages inside a run hold 0xFFFFFFFF.
    unsigned long m_runs[ArenaPages];
};
