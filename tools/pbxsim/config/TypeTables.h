// What the cell encoding needs to know of each data type: its base type, its value
// count and its option, filled from the reported types the way the manager fills its
// own tables from the descriptors, so both sides resolve the same storage type.
#pragma once
#include "DataSet.h"

namespace pbxsim {

class TypeTables {
public:
  TypeTables();
  explicit TypeTables(const std::vector<DataTypeRecord>& types);
  void Add(const DataTypeRecord& type);

  int Base(int id) const { return base_[id & 0xFF]; }
  int ValueCount(int id) const { return count_[id & 0xFF]; }
  int Option(int id) const { return option_[id & 0xFF]; }

  // The fundamental type (240 to 252) that fixes the byte form of one value.
  int StorageType(int id) const;
  static bool IsRestricted(int id) { return id >= 144 && id <= 216; }
  // Number of values a row of an item holds (1 without columns).
  int ColumnCount(int columnType) const { return columnType == 255 ? 1 : ValueCount(columnType); }

private:
  int StorageType(int id, int depth) const;
  int base_[256], count_[256], option_[256];
};

}  // namespace pbxsim
