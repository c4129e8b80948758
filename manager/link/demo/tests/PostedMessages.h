// Waiting for messages posted to the test's own thread.
#pragma once
#include <windows.h>

// Removes the next message posted to this thread; waits for one until `deadline`
// (a GetTickCount value) and answers false when none came by then.
inline bool NextPostedMessage(MSG& msg, DWORD deadline)
{
    for (;;) {
        if (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            return true;
        const DWORD now = ::GetTickCount();
        if (static_cast<LONG>(deadline - now) <= 0)
            return false;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, deadline - now, QS_ALLPOSTMESSAGE);
    }
}
