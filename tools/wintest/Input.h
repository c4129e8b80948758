// Real input for window tests: keys and pointer moves and clicks that go through
// the system's input queue, as a person's would.
#pragma once
#include <windows.h>

namespace wintest {

// Presses and releases a key, with Ctrl held when ctrl is true.
void PressKey(WORD vk, bool ctrl = false);
// Presses and releases a key while a modifier key (VK_MENU for Alt, VK_SHIFT) is held.
void PressKeyWith(WORD modifier, WORD vk);
// Moves the pointer to a point of the screen.
void MoveMouseTo(POINT ptScreen);
// Moves the pointer there and clicks the left button.
void ClickAt(POINT ptScreen);
// Moves the pointer there and presses, or releases, the left button: a drag is a
// press, moves and a release, with the messages pumped between them.
void MouseDownAt(POINT ptScreen);
void MouseUpAt(POINT ptScreen);

}  // namespace wintest
