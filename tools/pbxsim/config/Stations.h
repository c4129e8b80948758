// The telephone system's station records: per station three cells (its number, its
// class and its name) that a backup reads with DC_READ_CELLS for all cells and a
// restore writes back with DC_RESTORE_STATION. They live beside the configuration
// items, in items of their own that no item read serves.
#pragma once
#include "CellCodec.h"
#include "DataMessages.h"
#include "DataSet.h"

namespace pbxsim {

// One cell of a station: the item it belongs to, that item's data types, its address.
struct StationCell {
  int item = 0;
  int rowType = 255, columnType = 255, valueType = 255;
  int row = 0, column = 0;
  CellValue value;
  bool operator==(const StationCell& o) const {
    return item == o.item && row == o.row && column == o.column && value == o.value;
  }
};

constexpr int kCellsPerStation = 3;

struct Station {
  StationCell cells[kCellsPerStation];
  bool operator==(const Station& o) const {
    for (int k = 0; k < kCellsPerStation; ++k)
      if (!(cells[k] == o.cells[k])) return false;
    return true;
  }
};

// The stations a system fresh from the factory holds: a few extensions, numbered
// 2010 upwards, at rows 0, 1, 2 ... of the station items.
std::vector<Station> FactoryStations();

// The answers to a backup's read of all station cells: as many stations to a
// DC_STATION_ROWS as fit one message, the trailing flag 1 while more follow and 0 on
// the last; no stations give DC_STATION_ROWS_END alone. The caller adds the end code.
std::vector<Bytes> EncodeStationAnswers(const std::vector<Station>& stations, const TypeTables& tables);

// Takes one DC_RESTORE_STATION (count, per station its cell count, per cell the
// address and the value, then the more byte) into `stations`, all or nothing. On
// refusal `item` names the cell at fault and false is returned.
bool RestoreStations(const Bytes& data, const TypeTables& tables, std::vector<Station>& stations,
                     std::vector<StationCell>& written, int& item);

}  // namespace pbxsim
