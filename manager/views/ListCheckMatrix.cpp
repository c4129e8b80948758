/*
 * Works out the effect of one click on copies of the rows' lists and returns the rows to write,
 * leaving the input untouched.
 */
#include "ListCheckMatrix.h"
#include <algorithm>

namespace ListCheckMatrix {

namespace {

bool Holds(const CValues& list, long value) { return std::find(list.begin(), list.end(), value) != list.end(); }

}  // namespace

CResult Toggle(const CClick& click)
{
    CResult result;
    result.refused = false;
    result.clickedRow = click.row;
    CValues list = click.clickedList;
    if (click.exclusive) {
        // With value 5, clicked row 2 holding {1} and row 3 holding {5, 7}, the sweep records {7}
        // for row 3 and the toggle below gives row 2 {1, 5}.
        for (const auto& other : click.otherRows) {
            const bool clicked = other.first == click.row;
            if (clicked && !click.sweepClickedRow)
                continue;
            CValues swept = clicked ? list : other.second;
            auto first = std::find(swept.begin(), swept.end(), click.value);
            if (first == swept.end())
                continue;
            swept.erase(first);
            if (clicked)
                list = swept;
            else
                result.writes[other.first] = swept;
        }
    }
    if (Holds(list, click.value))
        list.erase(std::remove(list.begin(), list.end(), click.value), list.end());
    else
        list.push_back(click.value);
    if (click.maxCount >= 0 && static_cast<int>(list.size()) > click.maxCount) {
        result.refused = true;
        // Drops the changes the sweep has already recorded for other rows, so a refusal leaves
        // them their values too.
        result.writes.clear();
        return result;
    }
    result.writes[click.row] = list;
    return result;
}

}  // namespace ListCheckMatrix
