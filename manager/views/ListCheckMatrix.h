// A click on a check of a check matrix: the row's list of values gains or loses the
// value of the clicked list column. In an exclusive matrix a value may be held by one
// row only, so the click also takes it from the other rows. Everything is decided
// before anything is written: a click that would put more values in the row than its
// type allows changes no row.
#pragma once
#include <map>
#include <vector>

namespace ListCheckMatrix {

typedef std::vector<long> CValues;

struct CClick {
    int row;                          // the clicked data row
    long value;                       // the value of the clicked list column
    bool exclusive;                   // attribute bit 0x01
    bool sweepClickedRow;             // attribute bit 0x80: the sweep takes the clicked row too
    int maxCount;                     // most values a row may hold; negative: no maximum
    CValues clickedList;              // the clicked row's list as read
    std::map<int, CValues> otherRows; // the lists of the rows the list shows (exclusive only)
};

struct CResult {
    bool refused;                     // over the maximum: nothing to write
    std::map<int, CValues> writes;    // rows to write, each with its new list
    int clickedRow;                   // the row whose list is written last
};

CResult Toggle(const CClick& click);

}  // namespace ListCheckMatrix
