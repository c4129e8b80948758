// Geometry of a list that needs no window: the slots of a value-bar cell, the bar
// inside a slot, and the balloon of the list's tool tip.
#pragma once
#include <windows.h>

namespace ListGeometry {

// Slot of value index of count values in a cell: the cell cut into equal slots, one
// pixel less at top and bottom.
RECT ValueSlot(const RECT& cell, int index, int count);
// The bar inside a rectangle from fraction start to fraction end of its width, one
// pixel less at top and bottom.
RECT Bar(const RECT& slot, double start, double end);
// The balloon over a cell for a text of the given extent: its corner three fifths of
// the way back from the cell's lower right corner, its body 12 pixels further in.
RECT TipBalloon(const RECT& cell, SIZE text);
// The corner offset of the balloon from the cell's lower right corner.
POINT TipStem(const RECT& cell);

const int kTipBodyOffset = 12;

}  // namespace ListGeometry
