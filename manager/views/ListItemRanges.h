// The cell ranges of a list's selection: list items, within them list columns, and
// within a column's first and last cell the parts a hit test reports (positions inside
// a cell, such as the quarter hours of a time-table cell). Every range copies deeply.
#pragma once
#include <climits>
#include <vector>

// Parts first .. last; a last of kUnbounded is open to the right.
class CListItemRange {
public:
    static const int kUnbounded = INT_MIN;
    CListItemRange(int first = 0, int last = kUnbounded) : m_first(first), m_last(last) {}
    bool IsOpen() const { return m_last == kUnbounded; }
    int m_first;
    int m_last;
};
typedef std::vector<CListItemRange> CListItemRangeArray;

// List columns first .. last and the part ranges that apply at their first and last column.
class CSubItemRange {
public:
    CSubItemRange(int first = 0, int last = -1) : m_first(first), m_last(last) {}
    bool Contains(int column) const { return m_first <= column && column <= m_last; }
    bool ContainsPart(int column, int part) const;
    int m_first;
    int m_last;
    CListItemRangeArray m_parts;
};
typedef std::vector<CSubItemRange> CSubItemRangeArray;

// List items first .. last; without column ranges it stands for whole list items.
class CItemRange {
public:
    CItemRange(int first = 0, int last = -1) : m_first(first), m_last(last) {}
    bool HasItem(int item) const { return m_first <= item && item <= m_last; }
    bool Contains(int item, int column) const;
    bool ContainsPart(int item, int column, int part) const;
    int m_first;
    int m_last;
    CSubItemRangeArray m_columns;
};

class CItemRangeArray {
public:
    // One range of one column range of one part range; nothing when lastColumn < firstColumn.
    void AddRange(int firstItem, int lastItem, int firstColumn, int lastColumn, int firstPart, int lastPart);
    void Add(const CItemRange& range) { m_ranges.push_back(range); }
    bool Contains(int item, int column) const;
    bool ContainsPart(int item, int column, int part) const;
    void RemoveAll() { m_ranges.clear(); }
    void Copy(const CItemRangeArray& other) { m_ranges = other.m_ranges; }
    int GetSize() const { return static_cast<int>(m_ranges.size()); }
    bool IsEmpty() const { return m_ranges.empty(); }
    const CItemRange& GetAt(int index) const { return m_ranges[index]; }
    CItemRange& ElementAt(int index) { return m_ranges[index]; }

private:
    std::vector<CItemRange> m_ranges;
};
