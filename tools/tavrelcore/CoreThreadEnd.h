// Ends one of the core's threads (the cache or the link) before its object is freed:
// a thread still running would go on using freed memory and corrupt the heap, with
// the fault showing far from its cause. One that takes longer than expected is
// reported on standard error and still awaited, so a real hang ends only with the
// time limit of whoever runs the core.
#pragma once
#include <afx.h>

// Posts WM_QUIT to `thread` (resumed first if it never ran) and waits for its end;
// false when it took longer than `expectedMs`.
bool EndCoreThread(CWinThread* thread, DWORD expectedMs, const char* name);
