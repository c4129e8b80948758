// Screenshots of real windows for window tests: what the virtual display shows
// of a top-level window, saved as a PNG file that a person can look at.
#pragma once
#include <windows.h>
#include <string>

namespace wintest {

// Paints the window (and its children) at once, raises its top-level window above
// all others (tests share one display) and grabs it
// with xwd and writes "screenshots/<name>.png" below the current folder (the
// build's bin folder for tests) with ImageMagick's convert. Returns the file's
// path, or an empty string when the picture could not be made.
// The name may hold folders ("tour/start"), which are created.
std::string SaveScreenshot(HWND hWnd, const char* name);

// The whole screen as "screenshots/<name>.png".
std::string SaveScreenScreenshot(const char* name);

// The colour on the screen at client point (x, y) of the window: for checks that a
// part of a window is not blank.
COLORREF ScreenPixel(HWND hWnd, int x, int y);

// TRUE when a pixel of the screen rectangle is dark (text, lines, images): the
// rectangle is not blank.
bool HasDarkPixel(const RECT& rcScreen);

}  // namespace wintest
