// The LCR tables of the least-cost-routing screen: the rows of item 109 whose name is
// not empty, one tab each, and the checks of "Create new tab".
#pragma once
#include <vector>
#include "ScreenCells.h"

namespace LcrTables {

enum : CTI_CFG_ID { ItemTableName = 109 };
enum : CTI_CFG_DATA_TYPE { TypeTables = 37 };
enum : UINT { TextMaximumReached = 62971, TextEmptyName = 62970, TextNameTaken = 110 };

struct Table {
    int row;
    CString name;
};

// The existing tables in row order.
std::vector<Table> GetTables(IScreenCells& cells);
// The first row holding an empty name; a row without a cell is never taken. -1 none.
int FindFreeRow(IScreenCells& cells);
// Before the name dialog: 0, or 62971 when every table exists.
UINT CheckRoomForTable(IScreenCells& cells);
// After the name dialog: 0, or the refusal (empty name, a name already used, compared
// exactly).
UINT CheckName(IScreenCells& cells, const CString& name);

}  // namespace LcrTables
