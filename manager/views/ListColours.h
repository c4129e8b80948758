// The three colours a list blends from the system's highlight H and window W colours
// once, at construction: the tint behind selected values of combo-edited cells and
// behind in-cell edits, its grey for edits without the focus, and the darker blend
// behind the images of marked cells. Integer division per channel; the weights of the
// marked colour add to 13, not 14, which makes it a little darker than a blend.
#pragma once
#include <windows.h>

struct CListColours {
    COLORREF tint;    // (H + 13·W) / 14
    COLORREF grey;    // all channels (T.r + T.g + T.b) / 3
    COLORREF marked;  // (3·H + 10·W) / 14

    static CListColours FromSystem(COLORREF highlight, COLORREF window);
};
