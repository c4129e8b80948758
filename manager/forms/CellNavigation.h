// Where keyboard navigation moves an in-cell editor of a form list: the next or
// previous editable cell in reading order and the editable cell below or above, each
// wrapping round the list and ending at the current cell when no other is editable. A
// current cell of (-1, -1) means no editor is open: the search starts before the first cell.
#pragma once
#include <functional>

class CCellNavigation {
public:
    typedef std::function<bool(int row, int column)> IsEditable;

    CCellNavigation(int rows, int columns, IsEditable isEditable)
        : m_rows(rows), m_columns(columns), m_isEditable(std::move(isEditable)) {}

    void FindNext(int row, int column, int& foundRow, int& foundColumn) const;
    void FindPrevious(int row, int column, int& foundRow, int& foundColumn) const;
    int FindBelow(int row, int column) const;
    int FindAbove(int row, int column) const;

private:
    bool Editable(int row, int column) const
    {
        return row >= 0 && row < m_rows && column >= 0 && column < m_columns && m_isEditable(row, column);
    }

    int m_rows;
    int m_columns;
    IsEditable m_isEditable;
};

// The total height of a flat combo box laid over a cell: its selection field plus room
// for its entries, at most eleven, each one cell high.
int GetCellComboHeight(int entryCount, int cellHeight);
