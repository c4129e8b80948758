// The byte form of cell values on the link: one value per storage type, each
// followed by its terminator (0xFF, or 0xFF 0xFF for 16-bit values).
#pragma once
#include "DataSet.h"
#include "TypeTables.h"

namespace pbxsim {

using Bytes = std::vector<uint8_t>;

// How a value is laid out: its value data type, that type's storage type, and
// whether it stands alone in its row (a lone 0xFF number then means "no value").
struct ValueLayout {
  int valueType = 255;
  int storageType = 241;
  bool singleColumn = true;
};

ValueLayout LayoutOf(const TypeTables& tables, int valueType, int columnType);

// Appends the value and its terminator as the system sends it in a read answer.
void EncodeCell(Bytes& out, const CellValue& value, const ValueLayout& layout, const TypeTables& tables);

// Reads one value and its terminator from [pos, end). In a write from the manager an
// empty number-field value carries its own terminator after the 0xFF (fromManager).
// False when the bytes run out before the value ends.
bool DecodeCell(const Bytes& in, size_t& pos, size_t end, const ValueLayout& layout,
                const TypeTables& tables, bool fromManager, CellValue& out);

void AppendTerminator(Bytes& out, int storageType);
size_t TerminatorLength(int storageType);

// Packed digits: two characters a byte, '*' 11, '#' 12, filler 15, closed by 0xFF.
void EncodeDigits(Bytes& out, const std::string& text);
bool DecodeDigits(const Bytes& in, size_t& pos, size_t end, std::string& text);

}  // namespace pbxsim
