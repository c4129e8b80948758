// The table of demonstration cells checked on a screen of the manager: each cell read
// from the windows where the table says and compared with the data set's text.
#pragma once
#include "DemoScreenCells.h"
#include "Driver.h"

#include <string>
#include <vector>

namespace tour {

// What the screen shows where the table's cell says, or a text in brackets saying why
// nothing was read. Only windows right of the folder list count (not the outlook bar).
std::string ShownText(HWND hFrame, HWND hTree, const DemoScreenCell& cell);

// Every cell of the table on the screen of this tree entry, read from the windows and
// compared with the data set (a failure of the running test for each that differs);
// the cells checked are marked in `checked`.
void CheckDemoCells(HWND hFrame, HWND hTree, const wintest::TreeEntry& entry, const std::vector<DemoScreenCell>& cells,
                    std::vector<bool>& checked);

}  // namespace tour
