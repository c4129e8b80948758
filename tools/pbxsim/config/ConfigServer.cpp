/*
 * Answers the manager's configuration messages from a current data set, with the factory set kept
 * beside it for resets and factory reads. Handle checks the log-in, picks the method by message
 * code and returns the answers in sending order. Reads cut items into messages of limited size
 * whose last byte tells what follows; writes are decoded into a copy that replaces the current set
 * only when all of it was good. Station records are held apart from the items and have their own
 * restore message. Manager writes are also logged cell by cell in written_. The functions at the
 * end render values and stores as text.
 */
#include "ConfigServer.h"
#include "ItemRows.h"
#include "TypeDescriptors.h"

#include <algorithm>
#include <sstream>

namespace pbxsim {
namespace {

constexpr uint8_t kCauseUnknownItem = 1;
constexpr uint8_t kCauseBadValue = 2;
constexpr uint8_t kRefusedPassword = 1;
constexpr uint8_t kFlagLastItem = 0, kFlagMoreItems = 1, kFlagMoreRows = 2;
// The six bytes of ItemHeader plus the two zero bytes that ServeItem adds.
constexpr size_t kItemHeader = 8;

DataMessage Message(uint16_t code, Bytes data = {}) {
  DataMessage m;
  m.code = code;
  m.data = std::move(data);
  return m;
}

// Low byte first; the caller has checked that at + 1 is inside the data.
int Read16(const Bytes& d, size_t at) { return d[at] | d[at + 1] << 8; }

void Put16(Bytes& d, int value) {
  d.push_back(static_cast<uint8_t>(value & 0xFF));
  d.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// Only the common start of an answer: ServeItem adds two zero bytes, ReadCell a row and a column
// of two bytes each.
Bytes ItemHeader(const ConfigItem& item, int storageType) {
  return Bytes{static_cast<uint8_t>(item.id), static_cast<uint8_t>(item.rowType),
               static_cast<uint8_t>(item.columnType), static_cast<uint8_t>(item.valueType),
               static_cast<uint8_t>(storageType), 0xFF};
}

// Replaces the cell at (row, column), or adds it in row order.
void StoreCell(ConfigItem& item, const Cell& cell) {
  for (Cell& c : item.cells)
    if (c.row == cell.row && c.column == cell.column) {
      c.value = cell.value;
      return;
    }
  auto at = item.cells.begin();
  // Stops at the first cell that is not lower in row and then column, which gives the right place
  // only if the cells are already in that order.
  while (at != item.cells.end() &&
         (at->row < cell.row || (at->row == cell.row && at->column < cell.column)))
    ++at;
  item.cells.insert(at, cell);
}

}  // namespace

// Members are initialised in the order of their declaration, not of this list. current_ must come
// before factory_, which takes the data set over, and tables_ after factory_, whose types it is
// made from.
ConfigServer::ConfigServer(DataSet dataSet, std::string password)
    : current_(dataSet), factory_(std::move(dataSet)), stations_(FactoryStations()), tables_(factory_.types),
      password_(PasswordDigits(password)) {}

// One byte per character, holding the digit's value and not its character code, because Login
// compares the result directly with the message data. Characters other than digits become 0.
std::vector<uint8_t> ConfigServer::PasswordDigits(const std::string& password) {
  std::vector<uint8_t> digits;
  for (char c : password) digits.push_back(c >= '0' && c <= '9' ? static_cast<uint8_t>(c - '0') : 0);
  return digits;
}

std::vector<DataMessage> ConfigServer::Handle(const DataMessage& m, ManagerSession& session) {
  Answers out;
  // Comes before the log-in check, since otherwise no session could ever log in.
  if (m.code == DC_LOGIN) {
    Login(m, session, out);
    return out;
  }
  if (!session.loggedIn) return out;  // a channel that has not logged in is not served
  switch (m.code) {
  case DC_LOGOUT:
    session.loggedIn = false;
    out.push_back(Message(DC_LOGGED_OUT));
    break;
  case DC_READ_PARAMS:
    Params(out);
    break;
  case DC_READ_PARAMS_EX:
    out.push_back(Message(DC_PARAMS_EX, {0}));
    break;
  case DC_READ_TYPES:
    Types(out);
    break;
  case DC_READ_ITEMS:
    // Only a lone 0xFF asks for everything; in a longer list it is looked up as an item number
    // like the others.
    if (m.data.size() == 1 && m.data[0] == 0xFF) ReadAllItems(out);
    else ReadItems(m.data, current_, DC_ITEM_ROWS, DC_ITEM_ERROR, out);
    break;
  case DC_READ_FACTORY_VALUES:
    ReadItems(m.data, factory_, DC_ITEM_ROWS_EX, DC_ITEM_ERROR_EX, out);
    break;
  case DC_READ_CELLS:
    ReadCell(m.data, out);
    break;
  case DC_WRITE_ITEM:
    Write(m, false, session, out);
    break;
  case DC_WRITE_ITEM_EX:
    Write(m, true, session, out);
    break;
  case DC_FACTORY_RESET:
    // A copy, so factory_ stays whole for the next reset and for reads of factory values.
    current_ = factory_;
    stations_ = FactoryStations();
    break;
  case DC_RESTORE_STATION:
    RestoreStation(m, out);
    break;
  case DC_CONVERT:
    out.push_back(Message(DC_CONVERT_DONE));
    break;
  default:
    break;  // codes the system does not know draw no answer
  }
  return out;
}

void ConfigServer::Login(const DataMessage& m, ManagerSession& session, Answers& out) {
  // The whole data must match, length included. A refused attempt also ends a log-in that the
  // session already had.
  session.loggedIn = m.data == password_;
  if (session.loggedIn) out.push_back(Message(DC_LOGIN_ACCEPTED));
  else out.push_back(Message(DC_LOGIN_REFUSED, {kRefusedPassword}));
}

void ConfigServer::Params(Answers& out) const {
  out.push_back(Message(DC_PARAMS, EncodeSystemParams(current_.params)));
}

void ConfigServer::Types(Answers& out) const {
  for (Bytes& d : EncodeTypeDescriptors(current_)) out.push_back(Message(DC_DATA_TYPE, std::move(d)));
  // Works because Handle passes an empty answer list: it is still empty here only if there was no
  // type to describe.
  if (out.empty()) out.push_back(Message(DC_TYPES_END));
}

// One item as answers of at most one message each: header, whole rows, flag.
void ConfigServer::ServeItem(const ConfigItem& item, uint16_t code, bool moreItems, Answers& out) const {
  const int storageType = tables_.StorageType(item.valueType);
  // Room for rows in one message, after the header and the closing flag byte.
  const size_t room = kMaxMessageData - kItemHeader - 1;
  std::vector<Bytes> rows = EncodeItemRows(item, tables_);
  size_t next = 0;
  // Runs at least once, so an item without rows is still answered, with its header and flag.
  do {
    Bytes d = ItemHeader(item, storageType);
    d.push_back(0);
    d.push_back(0);
    size_t used = 0;
    // A row longer than a message would never fit; it goes alone and is cut.
    do {
      if (next >= rows.size()) break;
      // Rows are kept whole. If room were 100, rows of 60, 30 and 20 bytes would go as 90 in one
      // message and 20 in the next. The test of used lets an oversized row in when the message is
      // still empty.
      if (used > 0 && used + rows[next].size() > room) break;
      size_t take = std::min(rows[next].size(), room - used);
      d.insert(d.end(), rows[next].begin(), rows[next].begin() + static_cast<long>(take));
      used += take;
      ++next;
    } while (true);
    bool last = next >= rows.size();
    // Remaining rows take precedence, so the flag for more items appears only on the last message
    // of an item.
    d.push_back(!last ? kFlagMoreRows : moreItems ? kFlagMoreItems : kFlagLastItem);
    out.push_back(Message(code, std::move(d)));
  } while (next < rows.size());
}

void ConfigServer::ReadItems(const Bytes& ids, const DataSet& from, uint16_t rowsCode,
                             uint16_t errorCode, Answers& out) const {
  // Each number is answered in the order asked, and one asked twice is served twice. An unknown
  // item gets an error answer and the loop goes on. For the request 5, 9 the last message of item
  // 5 carries flag 1 and that of item 9 flag 0.
  for (size_t i = 0; i < ids.size(); ++i) {
    const ConfigItem* item = from.FindItem(ids[i]);
    if (item) ServeItem(*item, rowsCode, i + 1 < ids.size(), out);
    else out.push_back(Message(errorCode, {ids[i], kCauseUnknownItem}));
  }
}

void ConfigServer::ReadAllItems(Answers& out) const {
  // Keeps the entries that FindItem returns for their number, so a number stored twice is served
  // once. They are collected first because ServeItem has to know whether another item follows.
  std::vector<const ConfigItem*> distinct;
  for (const ConfigItem& item : current_.items)
    if (current_.FindItem(item.id) == &item) distinct.push_back(&item);
  for (size_t i = 0; i < distinct.size(); ++i)
    ServeItem(*distinct[i], DC_ITEM_ROWS, i + 1 < distinct.size(), out);
  out.push_back(Message(DC_ITEMS_END));
}

void ConfigServer::ReadCell(const Bytes& address, Answers& out) const {
  // The address is the item in byte 0, the row in bytes 2 and 3 and the column in bytes 4 and 5;
  // byte 1 is not used. The request for all cells needs the full six bytes too.
  if (address.size() < 6) {
    out.push_back(Message(DC_STATION_ROWS_END));
    return;
  }
  if (address[0] == 0xFF) {
    // All cells: the station records, each message ending with its flag (0 on the
    // last), then the section's end code as well, as the system ends every section.
    for (Bytes& d : EncodeStationAnswers(stations_, tables_)) out.push_back(Message(DC_STATION_ROWS, std::move(d)));
    out.push_back(Message(DC_STATION_ROWS_END));
    return;
  }
  const int row = Read16(address, 2), column = Read16(address, 4);
  const ConfigItem* item = current_.FindItem(address[0]);
  const Cell* found = nullptr;
  if (item)
    for (const Cell& c : item->cells)
      if (c.row == row && c.column == column) found = &c;
  // An unknown item and an unknown cell get the same answer, the end code without any row.
  if (!found) {
    out.push_back(Message(DC_STATION_ROWS_END));
    return;
  }
  const ValueLayout layout = LayoutOf(tables_, item->valueType, item->columnType);
  Bytes d = ItemHeader(*item, layout.storageType);
  Put16(d, row);
  Put16(d, column);
  EncodeCell(d, found->value, layout, tables_);
  d.push_back(kFlagLastItem);
  out.push_back(Message(DC_STATION_ROWS, std::move(d)));
}

// A write is taken whole or not at all; the changed cells are logged once each.
void ConfigServer::Write(const DataMessage& m, bool counted, ManagerSession& session, Answers& out) {
  const Bytes& d = m.data;
  // A continuation holds only for the very next write, so the mark is taken and cleared before
  // anything can fail. A rejected write thus ends it as well.
  const int continuedItem = session.continuedItem;
  session.continuedItem = -1;
  // The least is the more byte, plus the leading byte of the counted form, which is skipped
  // unread. A write with nothing else is accepted and changes nothing.
  if (d.size() < 1 + (counted ? 1 : 0)) {
    out.push_back(Message(DC_ITEM_REJECTED, {0, kCauseBadValue, 0}));
    return;
  }
  const size_t end = d.size() - 1;  // the more byte
  size_t pos = counted ? 1 : 0;
  // All changes go to this copy. A reject simply returns, and the copy is lost along with the
  // cells noted so far.
  DataSet changed = current_;
  std::vector<WrittenCell> cells;
  // Named in the rejection when an address is cut short and the item number cannot be relied on; 0
  // if the message holds no address at all.
  int firstItem = pos + 1 <= end ? d[pos] : 0;
  auto reject = [&](int item, uint8_t cause) {
    out.push_back(Message(DC_ITEM_REJECTED, {static_cast<uint8_t>(item), cause, 0}));
  };
  while (pos < end) {
    if (pos + 6 > end) return reject(firstItem, kCauseBadValue);
    const int id = d[pos], row = Read16(d, pos + 2), column = Read16(d, pos + 4);
    pos += 6;
    ConfigItem* item = changed.FindItem(id);
    if (!item) return reject(id, kCauseUnknownItem);
    // Row and column both 0xFFFF announce rows of the whole item instead of one cell; they take up
    // the rest of the message.
    if (row == 0xFFFF && column == 0xFFFF) {
      std::vector<Cell> restored;
      if (!DecodeItemRows(d, pos, end, *item, tables_, true, restored)) return reject(id, kCauseBadValue);
      if (id == continuedItem) {
        // The rows go on after those of the item's previous part.
        int32_t next = 0;
        // One past the highest row stored, or 0 for an item without cells. If rows 0 to 4 are
        // there, row 0 of this part becomes row 5.
        for (const Cell& c : item->cells) next = std::max(next, c.row + 1);
        for (Cell& c : restored) c.row += next;
      }
      // Has to stand between the shift and the merge below: the log then shows the final row
      // numbers and leaves out the cells of earlier parts, which were logged with their own
      // message.
      for (const Cell& c : restored) cells.push_back({id, c.row, c.column});
      if (id == continuedItem) restored.insert(restored.begin(), item->cells.begin(), item->cells.end());
      // A more byte other than 0 announces another part, so the next write to this item adds rows
      // instead of replacing them.
      if (d[end] != 0) session.continuedItem = id;
      // Without a continuation this drops every former cell of the item, including those the
      // message does not mention.
      item->cells = restored;
      pos = end;
      break;
    }
    Cell cell;
    cell.row = row;
    cell.column = column;
    // Moves pos behind the value and its terminator, where the next address starts.
    if (!DecodeCell(d, pos, end, LayoutOf(tables_, item->valueType, item->columnType), tables_, true,
                    cell.value))
      return reject(id, kCauseBadValue);
    StoreCell(*item, cell);
    cells.push_back({id, row, column});
  }
  // Reached only when the whole message was decoded; the store and the log change together here.
  current_ = std::move(changed);
  written_.insert(written_.end(), cells.begin(), cells.end());
  out.push_back(Message(DC_ITEM_ACCEPTED, {0}));
}

bool ConfigServer::SetCell(int id, const Cell& cell) {
  // Station cells come first, so an address found there does not reach the items. They are only
  // overwritten, whereas a cell missing from an item is added. Nothing is logged in written_.
  for (Station& station : stations_)
    for (StationCell& c : station.cells)
      if (c.item == id && c.row == cell.row && c.column == cell.column) {
        c.value = cell.value;
        return true;
      }
  ConfigItem* item = current_.FindItem(id);
  if (!item) return false;
  StoreCell(*item, cell);
  return true;
}

void ConfigServer::RestoreStation(const DataMessage& m, Answers& out) {
  std::vector<StationCell> cells;
  int item = 0;
  // On failure item names the item to report in the rejection; on success cells lists what goes
  // into the log.
  if (!RestoreStations(m.data, tables_, stations_, cells, item)) {
    out.push_back(Message(DC_ITEM_REJECTED, {static_cast<uint8_t>(item), kCauseBadValue, 0}));
    return;
  }
  for (const StationCell& c : cells) written_.push_back({c.item, c.row, c.column});
  out.push_back(Message(DC_ITEM_ACCEPTED, {0}));
}

namespace {
// Quotes a text as the data set does: '"' and '\\' escaped with '\\'.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  // For example, a"b becomes "a\"b", so a quote inside the text cannot be taken for its end.
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}
}  // namespace

std::string DescribeValue(const CellValue& v) {
  std::ostringstream s;
  switch (v.kind) {
  case CellKind::Number: s << "number " << v.number; break;
  case CellKind::Text: s << "text " << Quoted(v.text); break;
  case CellKind::Empty: s << "empty"; break;
  // The count goes before the members, so 3 and 7 give "numbers 2 3 7" and a reader knows where
  // the list ends.
  case CellKind::Numbers:
    s << "numbers " << v.numbers.size();
    for (int32_t n : v.numbers) s << ' ' << n;
    break;
  case CellKind::Texts:
    s << "texts " << v.texts.size();
    for (const std::string& t : v.texts) s << ' ' << Quoted(t);
    break;
  }
  return s.str();
}

std::string ConfigServer::DescribeItem(int id) const {
  const ConfigItem* item = current_.FindItem(id);
  if (!item) return "ERR no item " + std::to_string(id);
  std::ostringstream s;
  // Everything stays on one line, with " | " before each cell: item 5 with the number 7 at row 0,
  // column 0 gives "item 5 cells 1 | 0 0 number 7".
  s << "item " << id << " cells " << item->cells.size();
  for (const Cell& c : item->cells) s << " | " << c.row << ' ' << c.column << ' ' << DescribeValue(c.value);
  return s.str();
}

// Looks for a text at row 0, column 0 of the item. A missing item, a missing cell and a value of
// another kind all give an empty string.
std::string ProgrammingPassword(const DataSet& set) {
  const ConfigItem* item = set.FindItem(kProgrammingPasswordItem);
  if (!item) return "";
  for (const Cell& c : item->cells)
    if (c.row == 0 && c.column == 0 && c.value.kind == CellKind::Text) return c.value.text;
  return "";
}

std::string StoreText(const DataSet& set) {
  std::ostringstream s;
  std::vector<int> written;
  for (const ConfigItem& entry : set.items) {
    // A number that occurs twice is written once, at the place of its first entry.
    if (std::find(written.begin(), written.end(), entry.id) != written.end()) continue;
    written.push_back(entry.id);
    // Takes the cells from the entry that FindItem returns, the one reads are served from, so the
    // text agrees with the answers. The pointer cannot be null, as the number comes from this very
    // set.
    const ConfigItem& item = *set.FindItem(entry.id);
    s << "item " << item.id << " cells " << item.cells.size() << '\n';
    for (const Cell& c : item.cells)
      s << "cell " << item.id << ' ' << c.row << ' ' << c.column << ' ' << DescribeValue(c.value) << '\n';
  }
  return s.str();
}

// One line per cell in list order, with no count line before a station's cells, unlike StoreText.
std::string StationsText(const std::vector<Station>& stations) {
  std::ostringstream s;
  for (const Station& station : stations)
    for (const StationCell& c : station.cells)
      s << "station " << c.item << ' ' << c.row << ' ' << c.column << ' ' << DescribeValue(c.value) << '\n';
  return s.str();
}

}  // namespace pbxsim
