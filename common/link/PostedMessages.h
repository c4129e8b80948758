// Waiting, on a thread without a message loop of its own (a test thread, the
// windowless driver), for the thread messages posted to it.
#pragma once
#include <windows.h>

// Removes the next thread message posted to the calling thread and answers true;
// messages for the thread's windows met on the way are dispatched. Answers false
// when none came before `deadline` (a GetTickCount value).
inline bool NextPostedMessage(MSG& msg, DWORD deadline)
{
    for (;;) {
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == NULL)
                return true;
            ::DispatchMessage(&msg);
        }
        const DWORD now = ::GetTickCount();
        if (static_cast<LONG>(deadline - now) <= 0)
            return false;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, deadline - now, QS_ALLINPUT);
    }
}
