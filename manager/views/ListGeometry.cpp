/*
 * Computes rectangles by plain arithmetic on cell coordinates; TipBalloon builds on TipStem, so
 * both agree on the corner.
 */
#include "ListGeometry.h"

namespace ListGeometry {

RECT ValueSlot(const RECT& cell, int index, int count)
{
    const double width = cell.right - cell.left;
    // A slot's right edge uses the same formula as the next one's left edge, so rounding leaves no
    // gap: a width of 100 in three slots is cut at 33 and 66.
    RECT slot = {cell.left + static_cast<int>(static_cast<double>(index) / count * width), cell.top + 1,
                 cell.left + static_cast<int>(static_cast<double>(index + 1) / count * width), cell.bottom - 1};
    return slot;
}

RECT Bar(const RECT& slot, double start, double end)
{
    const int width = slot.right - slot.left;
    RECT bar = {slot.left + static_cast<int>(width * start), slot.top + 1, slot.left + static_cast<int>(width * end),
                slot.bottom - 1};
    return bar;
}

POINT TipStem(const RECT& cell)
{
    // Negative, as it points back into the cell: 100 by 20 gives (-60, -12).
    POINT stem = {-(3 * (cell.right - cell.left) / 5), -(3 * (cell.bottom - cell.top) / 5)};
    return stem;
}

RECT TipBalloon(const RECT& cell, SIZE text)
{
    const POINT stem = TipStem(cell);
    RECT balloon;
    balloon.left = cell.right + stem.x;
    balloon.top = cell.bottom + stem.y;
    balloon.right = balloon.left + kTipBodyOffset + text.cx + 4;
    balloon.bottom = balloon.top + kTipBodyOffset + text.cy + 4;
    return balloon;
}

}  // namespace ListGeometry
