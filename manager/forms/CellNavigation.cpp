/*
 * Searches a grid for an editable cell by trying each candidate once, so that an open current cell
 * is tried last. Every candidate passes through Editable, which checks the bounds before it asks
 * the callback; without a hit the caller gets its own position back.
 */
#include "CellNavigation.h"

void CCellNavigation::FindNext(int row, int column, int& foundRow, int& foundColumn) const
{
    foundRow = row;
    foundColumn = column;
    const int cells = m_rows * m_columns;
    if (cells <= 0)
        return;
    // Linear positions in reading order; (-1, -1) stands just before the first cell.
    const int start = row < 0 ? -1 : row * m_columns + column;
    for (int step = 1; step <= cells; ++step) {
        // With 2 rows of 3 columns, cell (1, 2) is position 5, and step 1 gives 6 % 6 = 0, cell
        // (0, 0).
        const int position = ((start + step) % cells + cells) % cells;
        if (Editable(position / m_columns, position % m_columns)) {
            foundRow = position / m_columns;
            foundColumn = position % m_columns;
            return;
        }
    }
}

void CCellNavigation::FindPrevious(int row, int column, int& foundRow, int& foundColumn) const
{
    foundRow = row;
    foundColumn = column;
    const int cells = m_rows * m_columns;
    if (cells <= 0)
        return;
    // With no open cell the start is one past the end, so step 1 tries the last cell.
    const int start = row < 0 ? cells : row * m_columns + column;
    for (int step = 1; step <= cells; ++step) {
        const int position = ((start - step) % cells + cells) % cells;
        if (Editable(position / m_columns, position % m_columns)) {
            foundRow = position / m_columns;
            foundColumn = position % m_columns;
            return;
        }
    }
}

int CCellNavigation::FindBelow(int row, int column) const
{
    if (m_rows <= 0)
        return row;
    // The column stays fixed, so a column of -1 fails in Editable for every row and row is
    // returned.
    const int start = row < 0 ? -1 : row;
    for (int step = 1; step <= m_rows; ++step) {
        const int candidate = (start + step) % m_rows;
        if (Editable(candidate, column))
            return candidate;
    }
    return row;
}

int CCellNavigation::FindAbove(int row, int column) const
{
    if (m_rows <= 0)
        return row;
    const int start = row < 0 ? m_rows : row;
    for (int step = 1; step <= m_rows; ++step) {
        const int candidate = ((start - step) % m_rows + m_rows) % m_rows;
        if (Editable(candidate, column))
            return candidate;
    }
    return row;
}

int GetCellComboHeight(int entryCount, int cellHeight)
{
    int shown = entryCount + 1;
    if (shown > 11)
        shown = 11;
    return (shown + 1) * cellHeight;
}
