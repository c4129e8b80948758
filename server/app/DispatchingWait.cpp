/*
 * Blocks the calling thread in slices until a handle is signalled, a condition holds or the time
 * runs out, and empties the thread's message queue after each slice. The end condition is tested
 * before the first slice, so a wait that is already over dispatches nothing.
 */
#include "DispatchingWait.h"

namespace {
const DWORD kCheckIntervalMs = 20;

bool IsFinished(HANDLE handle, WaitDoneCheck done, void* context)
{
    // A zero timeout only polls. A successful poll resets an auto-reset event, so the caller has
    // to keep the result instead of asking twice.
    if (handle && WaitForSingleObject(handle, 0) == WAIT_OBJECT_0)
        return true;
    return done && done(context);
}

// Dispatches what is queued now; true when a WM_QUIT was taken out.
bool DispatchQueued()
{
    CWinThread* thread = AfxGetThread();
    bool quit = false;
    MSG msg;
    while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quit = true;
            continue;
        }
        if (thread && thread->PreTranslateMessage(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return quit;
}
}  // namespace

BOOL WaitDispatching(HANDLE handle, DWORD timeoutMs, WaitDoneCheck done, void* context)
{
    DWORD start = GetTickCount();
    bool quitSeen = false;
    bool finished = IsFinished(handle, done, context);
    while (!finished) {
        // Unsigned subtraction survives the wrap of the tick count: start 0xFFFFFFF0 and now 0x10
        // give 0x20, 32 ms.
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs)
            break;
        DWORD slice = timeoutMs - elapsed;
        if (done && slice > kCheckIntervalMs)
            slice = kCheckIntervalMs;  // the condition is not a handle: look again soon
        if (handle)
            MsgWaitForMultipleObjects(1, &handle, FALSE, slice, QS_ALLINPUT);
        else
            MsgWaitForMultipleObjects(0, NULL, FALSE, slice, QS_ALLINPUT);
        if (DispatchQueued())
            quitSeen = true;
        finished = IsFinished(handle, done, context);
    }
    // Posted only after the loop: posted inside it, the message would be taken out again by the
    // next DispatchQueued.
    if (quitSeen)
        PostQuitMessage(0);
    return finished ? TRUE : FALSE;
}
