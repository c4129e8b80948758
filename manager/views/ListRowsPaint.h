// What the rows of one paint of a list share. The list control asks for its visible
// rows one at a time (owner draw); the focus and the cursor (each a question to the
// window server, the cursor one to the display too: about 0.2 ms together under Wine),
// the column widths, the client area, the width of "..." and the pen of the hover frame
// are the same for every row of a paint. They are read when its first row is drawn and
// forgotten when the paint ends.
#pragma once
#include <afx/gdi.h>
#include <vector>

struct CListRowsPaint {
    int depth = 0;          // open scopes: the window's paint, a row drawn on its own
    bool known = false;     // read for this paint
    bool focused = false;   // the list window has the keyboard focus
    CPoint cursor;          // in the list's client coordinates
    CRect client;
    std::vector<int> widths;  // of the display columns, in order
    int ellipsisWidth = 0;    // of "..." on the paint's device context
    int hot[3] = {-1, -1, 0}; // the hot cell: item, column, part
    CPen pen;                 // the hover frame's, COLOR_3DLIGHT
};
