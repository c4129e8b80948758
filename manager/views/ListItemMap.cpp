/*
 * Maintains and reads the order in which list items show data rows.
 */
#include "ListItemMap.h"
#include <algorithm>
#include <cstring>
#include <numeric>

namespace ListItemMap {

void Follow(CMap& map, int count)
{
    if (count < 0)
        count = 0;
    // Shrinking {2, 0, 1} to two entries gives {0, 1}, while growing it to four gives {2, 0, 1,
    // 3}. An equal count changes nothing.
    if (static_cast<int>(map.size()) > count) {
        map.resize(count);
        std::iota(map.begin(), map.end(), 0);
        return;
    }
    while (static_cast<int>(map.size()) < count)
        map.push_back(static_cast<int>(map.size()));
}

int ItemToRow(const CMap& map, int item, bool appendItem, int rowCount)
{
    if (item < 0)
        return -1;
    if (item < static_cast<int>(map.size()))
        return map[item];
    return appendItem ? rowCount : -1;
}

int ItemToMappedRow(const CMap& itemMap, const CMap& rowMap, int item)
{
    if (item < 0 || item >= static_cast<int>(itemMap.size()))
        return -1;
    // The item's entry is a position in the row map, not yet a data row, so it needs a range check
    // of its own.
    const int entry = itemMap[item];
    if (entry < 0 || entry >= static_cast<int>(rowMap.size()))
        return -1;
    return rowMap[entry];
}

void Sort(CMap& map, const std::vector<CString>& texts, const CCompare& compareCells, bool descending)
{
    std::vector<int> order(map.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions, not rows, so texts needs an entry for every map position. The map stays
    // unchanged until the swap, which keeps the positions given to compareCells valid throughout.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        int r = compareCells ? compareCells(a, b) : 0;
        if (r == 0)
            r = std::strcmp(texts[a], texts[b]);
        return descending ? r > 0 : r < 0;
    });
    CMap sorted(map.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = map[order[i]];
    map.swap(sorted);
}

}  // namespace ListItemMap
