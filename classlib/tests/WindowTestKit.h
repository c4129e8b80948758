// What the window tests share: waiting while the thread's messages flow, real
// mouse and key input, and screenshots of a window saved as PNG (screenshots/ in
// the working folder, through tools/wintest) to be looked at.
#pragma once
#include <afx.h>
#include <Screenshot.h>
#include <functional>
#include <string>

namespace windowtest {

// How many WM_QUIT messages the pumps below have taken off this thread's queue.
inline int& QuitCount()
{
    static int count = 0;
    return count;
}

// Dispatches the thread's messages until the condition holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& condition, DWORD limit = 5000)
{
    const DWORD start = GetTickCount();
    for (;;)
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_QUIT)
            {
                ++QuitCount();
                continue;
            }
            if (!AfxGetThread() || !AfxGetThread()->PreTranslateMessage(&msg))
            {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        if (condition())
            return true;
        if (GetTickCount() - start > limit)
            return false;
        MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
    }
}

inline void Pump(DWORD milliseconds)
{
    PumpUntil([] { return false; }, milliseconds);
}

// A real mouse move to a screen point, as the user's hand makes it.
inline void MoveMouseTo(int x, int y)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

inline void ClickAt(int x, int y)
{
    MoveMouseTo(x, y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof input[0]);
}

// Alt+F4 on the window, as the user closes it from the keyboard.
inline void CloseWithKeyboard(HWND window)
{
    SetForegroundWindow(window);
    SetFocus(window);
    INPUT input[4] = {};
    for (INPUT& one : input)
        one.type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[3].ki.wVk = VK_MENU;
    input[1].ki.wVk = input[2].ki.wVk = VK_F4;
    input[2].ki.dwFlags = input[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, input, sizeof input[0]);
}

inline void PressKey(WORD key)
{
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof input[0]);
}

// Saves what the screen shows of the window as screenshots/<name>.png.
inline bool SaveScreenshot(HWND window, const char* name)
{
    return !wintest::SaveScreenshot(window, name).empty();
}

} // namespace windowtest
