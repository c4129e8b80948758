// Waiting on the user-interface thread without freezing it: the serial-line driver
// runs its timers on the server's main window, so while the exit waits for the
// link to close, the thread's messages must keep flowing.
#pragma once
#include <afx.h>

// Waits until handle is signalled or done() answers true, at most timeoutMs,
// dispatching this thread's messages meanwhile (thread messages through the
// thread's message map). A WM_QUIT met on the way is posted again at the end.
// TRUE when the wait ended before the time was up.
typedef bool (*WaitDoneCheck)(void* context);
BOOL WaitDispatching(HANDLE handle, DWORD timeoutMs, WaitDoneCheck done = nullptr, void* context = nullptr);
