/*
 * Answers whether an item, a column or a part of a cell lies in a set of ranges. The ranges nest:
 * the array holds item ranges, these hold column ranges, and these hold part ranges. One match at
 * a level is enough, so overlapping ranges do no harm and are not merged.
 */
#include "ListItemRanges.h"

// For columns 2 to 4 with parts 3 to 5, column 2 contains parts from 3 on, column 3 every part,
// and column 4 parts up to 5. A range of a single column must pass both tests. Without part
// ranges, neither edge column contains a part.
bool CSubItemRange::ContainsPart(int column, int part) const
{
    if (!Contains(column))
        return false;
    // Columns strictly inside the range count whole; the first column needs a part range
    // that starts at or before the part, the last one a part range that ends at or after it.
    if (column == m_first) {
        bool from = false;
        for (const CListItemRange& range : m_parts)
            from = from || part >= range.m_first;
        if (!from)
            return false;
    }
    if (column == m_last) {
        bool to = false;
        for (const CListItemRange& range : m_parts)
            to = to || range.IsOpen() || part <= range.m_last;
        if (!to)
            return false;
    }
    return true;
}

bool CItemRange::Contains(int item, int column) const
{
    if (!HasItem(item))
        return false;
    // No column ranges means the whole item is covered, whatever the column.
    if (m_columns.empty())
        return true;
    for (const CSubItemRange& range : m_columns)
        if (range.Contains(column))
            return true;
    return false;
}

bool CItemRange::ContainsPart(int item, int column, int part) const
{
    if (!HasItem(item))
        return false;
    if (m_columns.empty())
        return true;
    for (const CSubItemRange& range : m_columns)
        if (range.ContainsPart(column, part))
            return true;
    return false;
}

void CItemRangeArray::AddRange(int firstItem, int lastItem, int firstColumn, int lastColumn, int firstPart,
                               int lastPart)
{
    // A reversed column span adds nothing; otherwise the call appends an item range of its own
    // with one column range and one part range.
    if (lastColumn < firstColumn)
        return;
    CSubItemRange columns(firstColumn, lastColumn);
    columns.m_parts.push_back(CListItemRange(firstPart, lastPart));
    CItemRange range(firstItem, lastItem);
    range.m_columns.push_back(columns);
    m_ranges.push_back(range);
}

bool CItemRangeArray::Contains(int item, int column) const
{
    for (const CItemRange& range : m_ranges)
        if (range.Contains(item, column))
            return true;
    return false;
}

bool CItemRangeArray::ContainsPart(int item, int column, int part) const
{
    for (const CItemRange& range : m_ranges)
        if (range.ContainsPart(item, column, part))
            return true;
    return false;
}
