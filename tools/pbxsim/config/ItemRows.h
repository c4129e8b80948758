// The cells of a configuration item framed row by row, as they travel in item
// answers and restore writes: without columns each row is one value and its
// terminator; with columns every value has its terminator and the row one more.
#pragma once
#include "CellCodec.h"

namespace pbxsim {

// The encoded rows of an item, one byte string per row, in the order served.
std::vector<Bytes> EncodeItemRows(const ConfigItem& item, const TypeTables& tables);

// Reads framed rows from [pos, end) into cells numbered from row 0; false when the
// bytes end inside a value.
bool DecodeItemRows(const Bytes& in, size_t pos, size_t end, const ConfigItem& item,
                    const TypeTables& tables, bool fromManager, std::vector<Cell>& cells);

}  // namespace pbxsim
