/*
 * Builds the station records the simulator starts with and carries them through backup and restore
 * messages. EncodeStationAnswers packs whole stations into answers, starting a new one when the
 * next station would pass kMaxMessageData. RestoreStations finds each cell sent back by item, row
 * and column among the stations held, and replaces the caller's stations only once the whole
 * message has been read.
 */
#include "Stations.h"

namespace pbxsim {
namespace {

// The station items and their types (types of the demonstration set: packed
// digits, a number of up to 64 values, a name of up to 16 characters).
constexpr int kRowType = 29;
struct ItemOfStation {
  int item, valueType;
};
// The order is the order of Station::cells; FactoryStations relies on it when it fills cells 0 to
// 2 by index.
constexpr ItemOfStation kStationItems[kCellsPerStation] = {{200, 160}, {201, 29}, {202, 180}};

constexpr uint8_t kFlagLast = 0, kFlagMore = 1;

// Low byte first, the reverse of the message header: 300 goes out as 2C 01.
void Put16(Bytes& d, int value) {
  d.push_back(static_cast<uint8_t>(value & 0xFF));
  d.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

int Read16(const Bytes& d, size_t at) { return d[at] | d[at + 1] << 8; }

ValueLayout LayoutOfCell(const TypeTables& tables, const StationCell& cell) {
  return LayoutOf(tables, cell.valueType, cell.columnType);
}

// One station's three cell records as a backup answer carries them.
Bytes EncodeStation(const Station& station, const TypeTables& tables) {
  Bytes d;
  for (const StationCell& cell : station.cells) {
    const ValueLayout layout = LayoutOfCell(tables, cell);
    d.push_back(static_cast<uint8_t>(cell.item));
    d.push_back(static_cast<uint8_t>(cell.rowType));
    d.push_back(static_cast<uint8_t>(cell.columnType));
    d.push_back(static_cast<uint8_t>(cell.valueType));
    d.push_back(static_cast<uint8_t>(layout.storageType));
    d.push_back(0);
    Put16(d, cell.row);
    Put16(d, cell.column);
    EncodeCell(d, cell.value, layout, tables);
    d.push_back(0);  // the further byte each record ends with
  }
  return d;
}

// The pointer leads into the given vector and is valid only while that vector keeps its elements
// in place.
StationCell* FindCell(std::vector<Station>& stations, int item, int row, int column) {
  for (Station& station : stations)
    for (StationCell& cell : station.cells)
      if (cell.item == item && cell.row == row && cell.column == column) return &cell;
  return nullptr;
}

}  // namespace

std::vector<Station> FactoryStations() {
  static const char* const kNames[] = {"Reception", "Ana", "Bruno", "Dario", "Workshop", "Fax"};
  std::vector<Station> stations;
  int row = 0;
  for (const char* name : kNames) {
    Station station;
    for (int k = 0; k < kCellsPerStation; ++k) {
      StationCell& cell = station.cells[k];
      cell.item = kStationItems[k].item;
      cell.rowType = kRowType;
      cell.valueType = kStationItems[k].valueType;
      cell.row = row;
    }
    station.cells[0].value.kind = CellKind::Text;
    station.cells[0].value.text = std::to_string(2010 + row);
    station.cells[1].value.kind = CellKind::Number;
    // Runs 1, 2, 3, 1, 2, 3 over the six stations.
    station.cells[1].value.number = 1 + row % 3;
    station.cells[2].value.kind = CellKind::Text;
    station.cells[2].value.text = name;
    stations.push_back(station);
    ++row;
  }
  return stations;
}

std::vector<Bytes> EncodeStationAnswers(const std::vector<Station>& stations, const TypeTables& tables) {
  std::vector<Bytes> answers;
  Bytes body;
  int count = 0;
  auto close = [&](uint8_t flag) {
    Bytes d{static_cast<uint8_t>(count)};
    d.insert(d.end(), body.begin(), body.end());
    d.push_back(flag);
    answers.push_back(std::move(d));
    body.clear();
    count = 0;
  };
  for (const Station& station : stations) {
    Bytes one = EncodeStation(station, tables);
    // The two ones are the count byte and the flag: with 200 bytes collected, a station of 45
    // would make 247, one over the limit, so the answer closes first.
    if (count > 0 && 1 + body.size() + one.size() + 1 > kMaxMessageData) close(kFlagMore);
    body.insert(body.end(), one.begin(), one.end());
    ++count;
  }
  // Without stations there is no answer at all, not an empty one.
  if (count > 0) close(kFlagLast);
  return answers;
}

bool RestoreStations(const Bytes& d, const TypeTables& tables, std::vector<Station>& stations,
                     std::vector<StationCell>& written, int& item) {
  // Names the record being read, so after a failure the caller knows which item it was; 0 means
  // none was reached.
  item = 0;
  if (d.size() < 2) return false;
  const size_t end = d.size() - 1;  // the more byte
  // Works on a copy, so a bad third record also undoes the first two.
  std::vector<Station> changed = stations;
  std::vector<StationCell> cells;
  size_t pos = 1;
  for (int s = 0; s < d[0]; ++s) {
    if (pos >= end) return false;
    const int count = d[pos++];
    for (int k = 0; k < count; ++k) {
      // The head is item, a byte passed over, then row and column. It is shorter than a backup's
      // ten bytes and has no types, so the layout comes from the held cell.
      if (pos + 6 > end) return false;
      item = d[pos];
      StationCell* cell = FindCell(changed, d[pos], Read16(d, pos + 2), Read16(d, pos + 4));
      pos += 6;
      if (!cell) return false;
      CellValue value;
      if (!DecodeCell(d, pos, end, LayoutOfCell(tables, *cell), tables, true, value)) return false;
      cell->value = value;
      cells.push_back(*cell);
    }
  }
  // Bytes left over after the announced stations refuse the whole message.
  if (pos != end) return false;
  stations = std::move(changed);
  written.insert(written.end(), cells.begin(), cells.end());
  return true;
}

}  // namespace pbxsim
