/*
 * Reads a millisecond text as a number and answers the text id paired with it in a fixed table.
 */
#include "FlashTimeLabels.h"
#include <cstdlib>

namespace FlashTimeLabels {

UINT GetTextId(const CString& milliseconds)
{
    static const struct { int milliseconds; UINT textId; } kLabels[] = {
        {140, 63182}, {200, 63183}, {280, 8}, {360, 63184}, {370, 63185}, {500, 63186}, {750, 62543}, {1200, 10},
    };
    // Text without leading digits reads as 0, which matches no entry.
    int value = atoi(milliseconds);
    for (const auto& label : kLabels)
        if (label.milliseconds == value)
            return label.textId;
    return 0;
}

}  // namespace FlashTimeLabels
