#include "CoreThreadEnd.h"

#include <cstdio>

bool EndCoreThread(CWinThread* thread, DWORD expectedMs, const char* name)
{
    // A thread created suspended cannot take its quit: let it run first. Resuming a
    // running thread changes nothing.
    DWORD suspended;
    do
        suspended = thread->ResumeThread();
    while (suspended != DWORD(-1) && suspended > 1);
    thread->PostThreadMessage(WM_QUIT, 0, 0);
    if (::WaitForSingleObject(thread->m_hThread, expectedMs) == WAIT_OBJECT_0)
        return true;
    std::fprintf(stderr, "tavrelcore: the %s thread did not end within %lu ms; still waiting\n", name,
                 static_cast<unsigned long>(expectedMs));
    std::fflush(stderr);
    ::WaitForSingleObject(thread->m_hThread, INFINITE);
    return false;
}
