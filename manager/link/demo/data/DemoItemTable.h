// The master table of the demonstration data set: every configuration item that the
// demonstration system serves, with its row, column and value data types and its
// row list, in the order in which the table is searched.
#pragma once
#include "DemoCell.h"

namespace DemoData {

// Data type "none".
constexpr uint32_t NoType = 255;

struct ItemEntry {
    uint32_t item;          // 0 marks the end entry
    uint32_t rowType;
    uint32_t columnType;
    uint32_t valueType;
    const Cell* rows;       // closed by End()
    int32_t repeatFlag;     // 1 or 0
    int32_t repeatCount;    // 0 throughout: no item is extended

    constexpr bool IsEnd() const { return item == 0; }
};

// The table: 191 item entries, then the end entry.
const ItemEntry* ItemTable();

// Number of item entries (the end entry not counted).
int ItemTableSize();

// From `first` onward, the first entry of `item`; null when the end entry comes first.
const ItemEntry* FindItem(const ItemEntry* first, uint32_t item);

// Number of cells of a row list (the end marker not counted).
int CountCells(const Cell* rows);

} // namespace DemoData
