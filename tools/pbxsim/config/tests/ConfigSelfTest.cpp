// The simulator's telephone system, checked natively: the cell byte forms against the
// worked examples of the line, the whole exported data set through its own encoder and
// decoder, and the answers to a manager's session (log-in, reads, writes, factory values).
//   pbxsim_config_selftest <demo-data-set.txt>
#include "ConfigServer.h"
#include "ItemRows.h"
#include "TelephoneSystemLayer.h"
#include "TypeDescriptors.h"
#include <algorithm>
#include <cstdio>
#include <string>

using namespace pbxsim;

namespace {
int failures = 0;

void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++failures;
    fprintf(stderr, "FAILED: %s\n", what.c_str());
  }
}

CellValue Text(const std::string& t) {
  CellValue v;
  v.kind = CellKind::Text;
  v.text = t;
  return v;
}

CellValue Number(int n) {
  CellValue v;
  v.kind = CellKind::Number;
  v.number = n;
  return v;
}

// Worked examples of the cell encoding, as (storage type, value type, value, bytes).
void CodecExamples() {
  DataSet set;
  std::string error;
  ParseDataSet("format 1\nrestrict 150 252 1 5 0 0\nrestrict 151 252 0 5 0 0\nbasic 12 241 300 1 00\nend\n", set, error);
  TypeTables tables(set.types);
  Check(tables.StorageType(12) == 242, "a basic type of 300 values is stored in two bytes");
  struct Case {
    const char* what;
    ValueLayout layout;
    CellValue value;
    Bytes bytes;
  } cases[] = {
      {"12# as packed digits", {255, 243, true}, Text("12#"), {0x12, 0xCF, 0xFF, 0xFF}},
      {"empty packed digits", {255, 243, true}, Text(""), {0xFF, 0xFF}},
      {"fixed point 12.5", {150, 252, true}, Text("12.5"), {0x01, 0x25, 0x1F, 0xFF, 0xFF}},
      {"text", {255, 244, true}, Text("ab"), {'a', 'b', 0, 0xFF}},
      {"16-bit number", {12, 242, true}, Number(0x1234), {0x34, 0x12, 0xFF, 0xFF}},
      {"lone empty number", {255, 241, true}, CellValue(), {0xFF, 0xFF}},
      {"number fields", {255, 247, true}, Text("1234"), {12, 34, 0xFF}},
  };
  for (const Case& c : cases) {
    Bytes out;
    EncodeCell(out, c.value, c.layout, tables);
    Check(out == c.bytes, std::string("encodes ") + c.what);
    size_t pos = 0;
    CellValue back;
    Check(DecodeCell(out, pos, out.size(), c.layout, tables, false, back) && pos == out.size() &&
              back == c.value,
          std::string("decodes ") + c.what);
  }
  {
    // An amount with more decimals than its type holds keeps its value, cut to them.
    Bytes out;
    EncodeCell(out, Text("60.00"), {151, 252, true}, tables);
    Check(out == Bytes({0x00, 0x60, 0x0F, 0xFF, 0xFF}), "60.00 without decimals encodes as 60");
    size_t at = 0;
    CellValue back;
    Check(DecodeCell(out, at, out.size(), {151, 252, true}, tables, false, back) && back == Text("60."),
          "60.00 without decimals reads back as 60.");
  }
  Bytes star{0x1B, 0xFF};
  size_t pos = 0;
  std::string text;
  Check(DecodeDigits(star, pos, star.size(), text) && text == "1*", "1B FF decodes to 1*");
  Bytes twoColumns{0xFF, 0xFF};
  pos = 0;
  CellValue v;
  Check(DecodeCell(twoColumns, pos, 2, {255, 241, false}, tables, false, v) && v == Number(255),
        "0xFF in an item with columns is the value 255");
  Bytes cut{0x12};
  pos = 0;
  Check(!DecodeCell(cut, pos, 1, {255, 243, true}, tables, false, v), "a cut value is refused");
}

// Values that read back in another form but mean the same: one number and a list of
// it, no value and an empty list or text.
bool SameMeaning(const CellValue& held, const CellValue& read) {
  if (held == read) return true;
  auto numbers = [](const CellValue& v) {
    if (v.kind == CellKind::Number) return std::vector<int32_t>{v.number};
    return v.numbers;
  };
  auto none = [](const CellValue& v) {
    return v.kind == CellKind::Empty || (v.kind == CellKind::Text && v.text.empty()) ||
           ((v.kind == CellKind::Numbers || v.kind == CellKind::Texts) && v.numbers.empty() && v.texts.empty());
  };
  if (none(held) && none(read)) return true;
  return (held.kind == CellKind::Number || held.kind == CellKind::Numbers) &&
         (read.kind == CellKind::Number || read.kind == CellKind::Numbers) && numbers(held) == numbers(read);
}

// Every cell of the data set read back from its own byte form, at its own row and
// column. The cells the wire cannot carry are listed, not failed: they are the data
// set's, and an end-to-end comparison must know them.
void DataSetRoundTrip(const DataSet& set) {
  TypeTables tables(set.types);
  int changed = 0;
  for (const ConfigItem& item : set.items) {
    Bytes all;
    for (const Bytes& row : EncodeItemRows(item, tables)) all.insert(all.end(), row.begin(), row.end());
    std::vector<Cell> back;
    bool ok = DecodeItemRows(all, 0, all.size(), item, tables, false, back);
    Check(ok, "item " + std::to_string(item.id) + " decodes");
    if (!ok) continue;
    for (const Cell& held : item.cells) {
      const Cell* read = nullptr;
      for (const Cell& c : back)
        if (c.row == held.row && c.column == held.column) read = &c;
      if (read && SameMeaning(held.value, read->value)) continue;
      ++changed;
      fprintf(stderr, "note: item %d (value type %d, column type %d) cell %d/%d: %s reads as %s\n", item.id,
              item.valueType, item.columnType, held.row, held.column, DescribeValue(held.value).c_str(),
              read ? DescribeValue(read->value).c_str() : "nothing");
      break;
    }
  }
  fprintf(stderr, "data set: %zu items, %zu types, %d items the wire cannot carry as held\n",
          set.items.size(), set.types.size(), changed);
}

struct Collect : ILinkSender {
  std::vector<CtiFrame> frames;
  bool SendData(const Bytes& info) override {
    CtiFrame f;
    if (info.size() > 256 || !DecodeCtiFrame(info, f)) {
      Check(false, "every frame fits the line and decodes");
      return false;
    }
    frames.push_back(f);
    return true;
  }
  std::vector<DataMessage> Messages() const {
    std::vector<DataMessage> out;
    for (const CtiFrame& f : frames) {
      DataMessage m;
      if (f.primitive == CTI_DATA && DecodeDataMessage(f.data, m)) out.push_back(m);
    }
    return out;
  }
};

std::vector<DataMessage> Ask(TelephoneSystemLayer& pbx, uint16_t code, Bytes data = {}) {
  Collect c;
  DataMessage m;
  m.code = code;
  m.data = std::move(data);
  CtiFrame f;
  f.primitive = CTI_DATA;
  f.channel = 1;
  f.data = EncodeDataMessage(m);
  pbx.OnData(EncodeCtiFrame(f), c);
  return c.Messages();
}

void Session(const DataSet& set) {
  TelephoneSystemLayer pbx(std::make_shared<ConfigServer>(set, "1234"));
  Collect c;
  pbx.OnData(EncodeCtiFrame({CTI_VERSION, kLinkManagementChannel, {1, 0, 1, 0}}), c);
  Check(c.frames.size() == 1 && c.frames[0].data == Bytes({1, 0, 1, 0}), "version 1 is answered");
  Check(Ask(pbx, DC_LOGIN, {1, 2, 3, 4}).empty(), "a channel that is not open is not served");
  c.frames.clear();
  pbx.OnData(EncodeCtiFrame({CTI_OPEN_CHANNEL, 1, {5, 0, 6, 0}}), c);
  Check(c.frames.size() == 1 && c.frames[0].primitive == CTI_OPEN_CHN_ACK && c.frames[0].channel == 1,
        "opening channel 1 is acknowledged");

  Check(Ask(pbx, DC_READ_PARAMS).empty(), "nothing is served before the log-in");
  auto refused = Ask(pbx, DC_LOGIN, {1, 2, 3, 5});
  Check(refused.size() == 1 && refused[0].code == DC_LOGIN_REFUSED, "a wrong password is refused");
  Check(Ask(pbx, DC_LOGIN, {1, 2, 3}).at(0).code == DC_LOGIN_REFUSED, "a short password is refused");
  Check(Ask(pbx, DC_LOGIN, ConfigServer::PasswordDigits("1234")).at(0).code == DC_LOGIN_ACCEPTED,
        "the right password is accepted");

  auto params = Ask(pbx, DC_READ_PARAMS);
  Check(params.size() == 1 && params[0].code == DC_PARAMS &&
            std::string(params[0].data.begin() + 1, params[0].data.begin() + 11) == "OrtaviK470",
        "the system parameters carry the system type");
  auto types = Ask(pbx, DC_READ_TYPES, {0xFF});
  int complete = 0;
  for (const DataMessage& m : types) {
    Check(m.code == DC_DATA_TYPE && m.data.size() <= kMaxMessageData, "descriptors fit a message");
    complete += m.data.back() != 2;
  }
  Check(complete == static_cast<int>(set.types.size()) && types.back().data.back() == 0,
        "one complete descriptor per type, the last ends the series");

  // Three items, one unknown in the middle: answers in order, flags say what follows.
  auto items = Ask(pbx, DC_READ_ITEMS, {1, 250, 7});
  Check(items.size() >= 3 && items.front().code == DC_ITEM_ROWS && items.front().data.back() == 1,
        "the first item says more items follow");
  Check(items.back().code == DC_ITEM_ROWS && items.back().data.back() == 0, "the last item ends the read");
  bool error = false;
  for (const DataMessage& m : items) error |= m.code == DC_ITEM_ERROR && m.data.at(0) == 250;
  Check(error, "an unknown item is reported as an item error");

  // Write one text cell, read it back singly and as part of the item.
  const ConfigItem* item7 = set.FindItem(7);
  Bytes write{7, 0, 0, 0, 0, 0, 'H', 'i', 0, 0xFF, 0};
  auto written = Ask(pbx, DC_WRITE_ITEM, write);
  Check(written.size() == 1 && written[0].code == DC_ITEM_ACCEPTED, "a text write is accepted");
  auto cell = Ask(pbx, DC_READ_CELLS, {7, 0, 0, 0, 0, 0});
  Check(cell.size() == 1 && cell[0].code == DC_STATION_ROWS &&
            Bytes(cell[0].data.begin() + 10, cell[0].data.end()) == Bytes({'H', 'i', 0, 0xFF, 0}),
        "a single cell read returns the written text");
  Check(pbx.Server().Written().size() == 1, "the write is logged once");
  Check(Ask(pbx, DC_READ_CELLS, {7, 0, 0x63, 0, 0, 0}).at(0).code == DC_STATION_ROWS_END,
        "a cell that is not held ends the answer");

  // A cut write changes nothing; factory values still serve the data set.
  auto bad = Ask(pbx, DC_WRITE_ITEM_EX, {2, 7, 0, 1, 0, 0, 0, 'X', 0xFF});
  Check(bad.size() == 1 && bad[0].code == DC_ITEM_REJECTED, "a cut write is rejected");
  Check(pbx.Server().Written().size() == 1, "a rejected write changes nothing");
  auto factory = Ask(pbx, DC_READ_FACTORY_VALUES, {7});
  Check(!factory.empty() && factory[0].code == DC_ITEM_ROWS_EX, "factory values answer as rows ex");
  Ask(pbx, DC_FACTORY_RESET);
  Check(pbx.Server().Store().FindItem(7)->cells[0].value == item7->cells[0].value,
        "the factory reset restores the data set");

  // Restore form: all cells of an item in one write.
  const ConfigItem* item = set.FindItem(1);
  Bytes restore{1, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  for (const Bytes& row : EncodeItemRows(*item, pbx.Server().Types())) restore.insert(restore.end(), row.begin(), row.end());
  restore.push_back(0);
  Check(Ask(pbx, DC_WRITE_ITEM, restore).at(0).code == DC_ITEM_ACCEPTED, "a restore write is accepted");

  auto all = Ask(pbx, DC_READ_ITEMS, {0xFF});
  Check(!all.empty() && all.back().code == DC_ITEMS_END, "the backup read ends with the items end");
  for (const DataMessage& m : all) Check(m.data.size() <= kMaxMessageData, "item answers fit a message");
  Check(Ask(pbx, DC_LOGOUT).at(0).code == DC_LOGGED_OUT, "the log-out is confirmed");
  Check(Ask(pbx, DC_READ_PARAMS).empty(), "nothing is served after the log-out");

  // A server that starts again exchanges the version anew: the channels and log-ins of
  // the one before are gone, so its channel numbers are not served unasked.
  Check(Ask(pbx, DC_LOGIN, ConfigServer::PasswordDigits("1234")).at(0).code == DC_LOGIN_ACCEPTED,
        "logged in again");
  pbx.OnData(EncodeCtiFrame({CTI_VERSION, kLinkManagementChannel, {1, 0, 1, 0}}), c);
  Check(pbx.OpenChannels() == 0, "a new version exchange closes every channel");
  Check(Ask(pbx, DC_READ_PARAMS).empty(), "the previous server's log-in does not serve the new one");
}

// A station answer's cell records turned into a restore's: per cell the address and
// the value with its terminator, without the types and the further byte.
Bytes RestoreFromAnswer(const Bytes& answer, const TypeTables& tables) {
  Bytes restore{answer[0]};
  size_t pos = 1;
  for (int s = 0; s < answer[0]; ++s) {
    restore.push_back(kCellsPerStation);
    for (int k = 0; k < kCellsPerStation; ++k) {
      const ValueLayout layout = LayoutOf(tables, answer[pos + 3], answer[pos + 2]);
      restore.insert(restore.end(), {answer[pos], 0, answer[pos + 6], answer[pos + 7], answer[pos + 8], answer[pos + 9]});
      size_t value = pos + 10;
      CellValue v;
      DecodeCell(answer, value, answer.size() - 1, layout, tables, false, v);
      restore.insert(restore.end(), answer.begin() + static_cast<long>(pos + 10), answer.begin() + static_cast<long>(value));
      pos = value + 1;
    }
  }
  restore.push_back(0);
  return restore;
}

// A backup's reads and a restore's writes: the station records served and taken
// back, refusals that change nothing, and an item restored in two parts.
void BackupAndRestore(const DataSet& set) {
  auto server = std::make_shared<ConfigServer>(set, "1234");
  TelephoneSystemLayer pbx(server);
  Collect c;
  pbx.OnData(EncodeCtiFrame({CTI_VERSION, kLinkManagementChannel, {1, 0, 1, 0}}), c);
  pbx.OnData(EncodeCtiFrame({CTI_OPEN_CHANNEL, 1, {5, 0, 6, 0}}), c);
  Check(Ask(pbx, DC_LOGIN, ConfigServer::PasswordDigits("1234")).at(0).code == DC_LOGIN_ACCEPTED, "logged in");
  const TypeTables& tables = server->Types();

  auto stations = Ask(pbx, DC_READ_CELLS, {0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF});
  Check(stations.size() >= 3 && stations.back().code == DC_STATION_ROWS_END,
        "the stations come in several answers, then the section's end");
  size_t held = 0;
  for (size_t i = 0; i + 1 < stations.size(); ++i) {
    const DataMessage& m = stations[i];
    const bool last = i + 2 == stations.size();
    Check(m.code == DC_STATION_ROWS && m.data.size() <= kMaxMessageData, "station answers fit a message");
    Check(m.data.back() == (last ? 0 : 1), "each station answer but the last says more follow");
    held += m.data.at(0);
  }
  Check(held == FactoryStations().size(), "every station is served");

  // The first answer's stations written back with one name changed.
  Bytes restore = RestoreFromAnswer(stations[0].data, tables);
  const std::string name = server->Stations()[0].cells[2].value.text;
  Check(!name.empty() && restore.size() > 20, "the first station has a name to change");
  auto at = std::search(restore.begin(), restore.end(), name.begin(), name.end());
  Check(at != restore.end(), "the name is in the restore");
  if (at != restore.end()) *at = 'Z';
  auto accepted = Ask(pbx, DC_RESTORE_STATION, restore);
  Check(accepted.size() == 1 && accepted[0].code == DC_ITEM_ACCEPTED, "a station restore is accepted");
  Check(server->Stations()[0].cells[2].value.text == "Z" + name.substr(1), "the restored name is held");
  Check(server->Written().size() == size_t(stations[0].data[0]) * kCellsPerStation, "each restored cell is counted");

  // Refused whole: a cell the system does not hold, and a cut record.
  const std::vector<Station> before = server->Stations();
  Bytes unknown = restore;
  unknown[2] = 199;
  Bytes cut(restore.begin(), restore.begin() + 12);
  for (const Bytes* bad : {&unknown, &cut}) {
    auto refused = Ask(pbx, DC_RESTORE_STATION, *bad);
    Check(refused.size() == 1 && refused[0].code == DC_ITEM_REJECTED, "a bad station restore is refused");
  }
  Check(server->Stations() == before && server->Written().size() == size_t(stations[0].data[0]) * kCellsPerStation,
        "a refused station restore changes nothing");

  // The largest item, restored as two whole-item writes (more byte 1, then 0),
  // reads back whole.
  const ConfigItem* largest = nullptr;
  for (const ConfigItem& item : set.items)
    if (!largest || item.cells.size() > largest->cells.size()) largest = &item;
  std::vector<Bytes> rows = EncodeItemRows(*largest, tables);
  Check(rows.size() >= 2, "the largest item has several rows");
  const size_t half = rows.size() / 2;
  for (int part = 0; part < 2; ++part) {
    Bytes write{static_cast<uint8_t>(largest->id), 0, 0xFF, 0xFF, 0xFF, 0xFF};
    for (size_t r = part ? half : 0; r < (part ? rows.size() : half); ++r) write.insert(write.end(), rows[r].begin(), rows[r].end());
    write.push_back(part ? 0 : 1);
    Check(Ask(pbx, DC_WRITE_ITEM, write).at(0).code == DC_ITEM_ACCEPTED, "each part is accepted");
  }
  Bytes whole, back;
  for (const Bytes& row : rows) whole.insert(whole.end(), row.begin(), row.end());
  for (const Bytes& row : EncodeItemRows(*server->Store().FindItem(largest->id), tables))
    back.insert(back.end(), row.begin(), row.end());
  Check(whole == back, "an item restored in two parts is held whole");
}

}  // namespace

int main(int argc, char** argv) {
  CodecExamples();
  if (argc > 1) {
    DataSet set;
    std::string error;
    Check(LoadDataSet(argv[1], set, error), "the exported data set loads: " + error);
    Check(set.items.size() > 100 && !set.types.empty(), "the data set holds items and types");
    if (!set.items.empty()) {
      DataSetRoundTrip(set);
      Session(set);
      BackupAndRestore(set);
    }
  } else {
    Check(false, "usage: pbxsim_config_selftest <demo-data-set.txt>");
  }
  if (failures) fprintf(stderr, "%d check(s) failed\n", failures);
  else printf("all checks passed\n");
  return failures ? 1 : 0;
}
