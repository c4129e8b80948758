// The map from list items to data rows, the part of a list's row logic that needs no
// window or cache: following a new row count, mapping an item to its row, and sorting.
#pragma once
#include <afx.h>
#include <functional>
#include <vector>

namespace ListItemMap {

typedef std::vector<int> CMap;

// Brings a map of data rows to count entries: a growing map appends each new entry's own
// position and keeps the order it had; a shrinking one drops its order (entry i = i), so
// no item shows a row that no longer exists. A negative count counts as 0.
void Follow(CMap& map, int count);

// The data row of a list item in list mode 0: the map's entry, past its end the next free
// row when the list has an append item, else -1.
int ItemToRow(const CMap& map, int item, bool appendItem, int rowCount);
// The same in list modes 1 to 5, through the row map.
int ItemToMappedRow(const CMap& itemMap, const CMap& rowMap, int item);

// Sorts the map by the text of each position (read once) in byte order, after the list's
// own comparison of two positions of the map as it stood before the sort; equal
// positions keep their order. O(n log n).
typedef std::function<int(int, int)> CCompare;
void Sort(CMap& map, const std::vector<CString>& texts, const CCompare& compareCells, bool descending);

}  // namespace ListItemMap
