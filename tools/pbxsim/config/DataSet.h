// The telephone system's whole configuration as the simulator holds it: system
// parameters, data types and configuration items with their cells. It is loaded from
// the data-set file that the manager's demonstration system exports at build time, so
// the simulator serves exactly the demonstration data without a second copy of it.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pbxsim {

enum class CellKind { Number, Text, Empty, Numbers, Texts };

struct CellValue {
  CellKind kind = CellKind::Empty;
  int32_t number = 0;
  std::string text;
  std::vector<int32_t> numbers;
  std::vector<std::string> texts;
  bool operator==(const CellValue& o) const {
    return kind == o.kind && number == o.number && text == o.text && numbers == o.numbers &&
           texts == o.texts;
  }
};

struct Cell {
  int32_t row = 0, column = 0;
  CellValue value;
};

struct ConfigItem {
  int id = 0;
  int rowType = 255, columnType = 255, valueType = 255;
  std::vector<Cell> cells;  // in the order they are served
};

struct SystemParameters {
  std::string systemType, release, version, versionSpecific, firmware;
  int presentExtensions = 0, presentLines = 0, maximumExtensions = 0, maximumLines = 0;
};

enum class TypeKind { Basic, BasicTexts, Restrict, Hybrid, Primitive };

// One data type as the system reports it.
struct DataTypeRecord {
  TypeKind kind = TypeKind::Basic;
  int id = 0, base = 0;
  int count = 1;                     // Basic: value count; Restrict: maximum count
  std::vector<uint8_t> record;       // Basic: the value record
  std::vector<int> textIds;          // BasicTexts
  int option = 0;                    // Restrict, Hybrid
  int firstExcluded = 0, excludedCount = 0;  // Restrict
  std::vector<int> members;          // Hybrid
};

struct DataSet {
  SystemParameters params;
  std::vector<DataTypeRecord> types;   // in the order they are reported
  std::map<int, std::string> texts;    // language texts by id
  std::vector<ConfigItem> items;       // the master table in order (an id may repeat)

  // The first entry with this id, or null.
  const ConfigItem* FindItem(int id) const;
  ConfigItem* FindItem(int id);
};

// Reads the exported data-set file; false with a message naming the bad line.
bool LoadDataSet(const std::string& path, DataSet& set, std::string& error);
bool ParseDataSet(const std::string& text, DataSet& set, std::string& error);
// One cell in the data set's notation without its verb: ITEM ROW COLUMN VALUE.
bool ParseCellText(const std::string& text, int& item, Cell& cell);

}  // namespace pbxsim
