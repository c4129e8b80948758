/*
 * Derives a list's colours from two system colours by weighted sums per channel.
 */
#include "ListColours.h"

namespace {

COLORREF Blend(COLORREF h, int hWeight, COLORREF w, int wWeight)
{
    return RGB((hWeight * GetRValue(h) + wWeight * GetRValue(w)) / 14,
               (hWeight * GetGValue(h) + wWeight * GetGValue(w)) / 14,
               (hWeight * GetBValue(h) + wWeight * GetBValue(w)) / 14);
}

}  // namespace

CListColours CListColours::FromSystem(COLORREF highlight, COLORREF window)
{
    CListColours colours;
    // With a black highlight and a white window, each tint channel is 13 * 255 / 14 = 236, and
    // each marked channel 10 * 255 / 14 = 182.
    colours.tint = Blend(highlight, 1, window, 13);
    const int grey = (GetRValue(colours.tint) + GetGValue(colours.tint) + GetBValue(colours.tint)) / 3;
    colours.grey = RGB(grey, grey, grey);
    colours.marked = Blend(highlight, 3, window, 10);
    return colours;
}
