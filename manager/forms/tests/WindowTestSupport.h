// What the forms' window tests share: the application object's pump (keyboard messages
// go through the framework's pre-translation, as in the program) and waiting for it.
#pragma once
#include <afx.h>
#include <functional>

namespace formtest {

inline void Pump(int ms = 0)
{
    const DWORD end = ::GetTickCount() + ms;
    do {
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            CWinThread* thread = AfxGetThread();
            if (thread != nullptr && thread->PreTranslateMessage(&msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (ms > 0)
            ::Sleep(10);
    } while (static_cast<int>(::GetTickCount() - end) < 0);
}

inline bool PumpUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 150 && !done(); i++)
        Pump(20);
    return done();
}

} // namespace formtest
