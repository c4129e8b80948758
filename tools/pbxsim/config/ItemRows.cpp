#include "ItemRows.h"

#include <algorithm>

namespace pbxsim {

// The link numbers rows by their place, so every row up to the last one held is sent,
// a missing row or column as an empty value: row and column numbers then line up.
std::vector<Bytes> EncodeItemRows(const ConfigItem& item, const TypeTables& tables) {
  const ValueLayout layout = LayoutOf(tables, item.valueType, item.columnType);
  const bool columns = item.columnType != 255;
  const int32_t perRow = std::max(1, tables.ColumnCount(item.columnType));
  int32_t lastRow = -1;
  for (const Cell& c : item.cells) lastRow = std::max(lastRow, c.row);
  std::vector<Bytes> rows;
  for (int32_t r = 0; r <= lastRow; ++r) {
    Bytes row;
    for (int32_t column = 0; column < perRow; ++column) {
      const Cell* held = nullptr;
      for (const Cell& c : item.cells)
        if (c.row == r && c.column == column) held = &c;
      EncodeCell(row, held ? held->value : CellValue(), layout, tables);
    }
    if (columns) AppendTerminator(row, layout.storageType);
    rows.push_back(row);
  }
  return rows;
}

bool DecodeItemRows(const Bytes& in, size_t pos, size_t end, const ConfigItem& item,
                    const TypeTables& tables, bool fromManager, std::vector<Cell>& cells) {
  const ValueLayout layout = LayoutOf(tables, item.valueType, item.columnType);
  const bool columns = item.columnType != 255;
  const size_t term = TerminatorLength(layout.storageType);
  const int perRow = std::max(1, tables.ColumnCount(item.columnType));
  for (int32_t row = 0; pos < end; ++row) {
    for (int32_t column = 0; column < perRow; ++column) {
      Cell cell;
      cell.row = row;
      cell.column = column;
      if (!DecodeCell(in, pos, end, layout, tables, fromManager, cell.value)) return false;
      cells.push_back(cell);
    }
    if (columns) {
      if (pos + term > end) return false;
      pos += term;
    }
  }
  return true;
}

}  // namespace pbxsim
