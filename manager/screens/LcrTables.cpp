/*
 * Treats a table as existing when its name cell can be read and is not empty; the free-row search
 * and both checks rest on that.
 */
#include "LcrTables.h"

namespace LcrTables {

std::vector<Table> GetTables(IScreenCells& cells)
{
    std::vector<Table> tables;
    for (int row = 0; row < cells.GetTypeCount(TypeTables); ++row) {
        CString name;
        if (cells.GetText(ItemTableName, row, 0, name) && !name.IsEmpty())
            tables.push_back({row, name});
    }
    return tables;
}

int FindFreeRow(IScreenCells& cells)
{
    for (int row = 0; row < cells.GetTypeCount(TypeTables); ++row) {
        CString name;
        // The read must succeed as well, since a failed one would also leave the name empty.
        if (cells.GetText(ItemTableName, row, 0, name) && name.IsEmpty())
            return row;
    }
    return -1;
}

UINT CheckRoomForTable(IScreenCells& cells)
{
    return static_cast<int>(GetTables(cells).size()) >= cells.GetTypeCount(TypeTables) ? TextMaximumReached : 0;
}

UINT CheckName(IScreenCells& cells, const CString& name)
{
    if (name.IsEmpty())
        return TextEmptyName;
    // GetTables leaves out unnamed rows, so only existing tables can make a name count as taken.
    for (const Table& table : GetTables(cells))
        if (table.name == name)
            return TextNameTaken;
    return 0;
}

}  // namespace LcrTables
