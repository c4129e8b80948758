// The cells that the serial chain cannot carry as the demonstration system holds them:
// a read over the chain may differ from the demonstration system in these cells only,
// and only by holding the wire value given here. Every other cell of every item must
// equal the demonstration system's.
#pragma once
#include "DumpTable.h"

#include <string>
#include <vector>

// A block of cells (rows and columns, both ends included) in which the demonstration
// system holds `demoValue` and the wire carries `wireValue` instead (both in the
// core's notation; "(none)": no cell).
struct KnownDifference {
    int item;
    int firstRow, lastRow;
    int firstColumn, lastColumn;
    const char* demoValue;
    const char* wireValue;
    const char* reason;

    int CellCount() const { return (lastRow - firstRow + 1) * (lastColumn - firstColumn + 1); }
    bool Covers(int cellItem, int row, int column) const
    {
        return cellItem == item && row >= firstRow && row <= lastRow && column >= firstColumn &&
               column <= lastColumn;
    }
    std::string Text() const;
};

const std::vector<KnownDifference>& KnownDifferences();
// The known difference that explains a difference of one cell (the cell is covered and
// both values are the ones listed), or null when the difference is a fault.
const KnownDifference* ExplainDifference(const CellDifference& difference);
