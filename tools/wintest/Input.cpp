// Real input through SendInput: Wine queues it as hardware input for the window
// under the pointer or with the focus.
#include "Input.h"
#include <vector>

namespace wintest {

namespace {

// SendInput's absolute coordinates run from 0 to 65535 across the primary screen whatever its
// size, so pixels are scaled with the last pixel as the far end: on a screen 1025 wide, x = 1024
// gives 65535 and x = 512 gives 32767.
INPUT MouseInput(POINT ptScreen, DWORD dwFlags)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = ptScreen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = ptScreen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = dwFlags | MOUSEEVENTF_ABSOLUTE;
    return in;
}

}  // namespace

void PressKeyWith(WORD modifier, WORD vk)
{
    // One SendInput call takes the whole sequence, so no other input can come between the modifier
    // and the key; the modifier goes up last, and 0 stands for none.
    std::vector<INPUT> inputs;
    auto key = [&](WORD code, bool up) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = code;
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(in);
    };
    if (modifier)
        key(modifier, false);
    key(vk, false);
    key(vk, true);
    if (modifier)
        key(modifier, true);
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

void PressKey(WORD vk, bool ctrl) { PressKeyWith(ctrl ? VK_CONTROL : 0, vk); }

void MoveMouseTo(POINT ptScreen)
{
    INPUT in = MouseInput(ptScreen, MOUSEEVENTF_MOVE);
    ::SendInput(1, &in, sizeof in);
}

void ClickAt(POINT ptScreen)
{
    INPUT in[3] = {MouseInput(ptScreen, MOUSEEVENTF_MOVE), MouseInput(ptScreen, MOUSEEVENTF_LEFTDOWN),
                   MouseInput(ptScreen, MOUSEEVENTF_LEFTUP)};
    ::SendInput(3, in, sizeof(INPUT));
}

// Leaves the button held: MouseUpAt must follow, or later pointer moves arrive as a drag.
void MouseDownAt(POINT ptScreen)
{
    INPUT in[2] = {MouseInput(ptScreen, MOUSEEVENTF_MOVE), MouseInput(ptScreen, MOUSEEVENTF_LEFTDOWN)};
    ::SendInput(2, in, sizeof(INPUT));
}

void MouseUpAt(POINT ptScreen)
{
    INPUT in[2] = {MouseInput(ptScreen, MOUSEEVENTF_MOVE), MouseInput(ptScreen, MOUSEEVENTF_LEFTUP)};
    ::SendInput(2, in, sizeof(INPUT));
}

}  // namespace wintest
