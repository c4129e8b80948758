/*
 * Turns the exported data-set text into a DataSet, one record per line, and looks items up by id.
 * LoadDataSet reads the whole file and hands it to ParseDataSet, which takes each line's first
 * word as the record's verb and lets a Fields cursor feed the rest to the parser for that record.
 * Order matters for cells: a cell line names no item and joins the item read last. ParseCellText
 * uses the same cell parser for a single cell that names its item first.
 */
#include "DataSet.h"

#include <fstream>
#include <sstream>

namespace pbxsim {

const ConfigItem* DataSet::FindItem(int id) const {
  for (const ConfigItem& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

ConfigItem* DataSet::FindItem(int id) {
  // The cast to const picks the other overload; without it this one would call itself. Dropping
  // const again is allowed because this object is not const.
  return const_cast<ConfigItem*>(static_cast<const DataSet*>(this)->FindItem(id));
}

namespace {

// Reads the space-separated fields of one record; texts are quoted with '\' escapes.
class Fields {
public:
  explicit Fields(const std::string& line) : line_(line) {}

  bool Word(std::string& out) {
    Skip();
    if (pos_ >= line_.size()) return false;
    size_t start = pos_;
    while (pos_ < line_.size() && line_[pos_] != ' ') ++pos_;
    out = line_.substr(start, pos_ - start);
    return true;
  }
  // The whole word must be a decimal number: "12x" fails because only two of its three characters
  // are used. When stol throws, on a word without a number or one too large for long, the field
  // simply fails.
  bool Int(int& out) {
    std::string w;
    if (!Word(w)) return false;
    try {
      size_t used = 0;
      long v = std::stol(w, &used, 10);
      if (used != w.size()) return false;
      out = static_cast<int>(v);
      return true;
    } catch (...) {
      return false;
    }
  }
  bool Hex(int& out) {
    std::string w;
    // A byte takes exactly two characters, so ten is written 0A and a lone A fails.
    if (!Word(w) || w.size() != 2) return false;
    try {
      out = std::stoi(w, nullptr, 16);
      return true;
    } catch (...) {
      return false;
    }
  }
  bool Quoted(std::string& out) {
    Skip();
    if (pos_ >= line_.size() || line_[pos_] != '"') return false;
    ++pos_;
    out.clear();
    while (pos_ < line_.size() && line_[pos_] != '"') {
      // Drops the backslash and takes the next character as it stands, so an escaped quote does
      // not end the text.
      if (line_[pos_] == '\\' && pos_ + 1 < line_.size()) ++pos_;
      out += line_[pos_++];
    }
    // The line ended before the closing quote.
    if (pos_ >= line_.size()) return false;
    ++pos_;
    return true;
  }
  // Appends to the list; after a failure the values read before it stay there.
  bool IntList(int n, std::vector<int>& out) {
    for (int k = 0; k < n; ++k) {
      int v;
      if (!Int(v)) return false;
      out.push_back(v);
    }
    return true;
  }

private:
  void Skip() {
    while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
  }
  // Only a reference, so the line must outlive its reader.
  const std::string& line_;
  size_t pos_ = 0;
};

bool ParseParams(Fields& f, SystemParameters& p) {
  // && reads from left to right, so this chain is also the order of the fields in the record.
  return f.Quoted(p.systemType) && f.Quoted(p.release) && f.Quoted(p.version) &&
         f.Quoted(p.versionSpecific) && f.Quoted(p.firmware) && f.Int(p.presentExtensions) &&
         f.Int(p.presentLines) && f.Int(p.maximumExtensions) && f.Int(p.maximumLines);
}

bool ParseType(const std::string& kind, Fields& f, DataTypeRecord& t) {
  if (kind == "basic") {
    int length;
    t.kind = TypeKind::Basic;
    // The length counts the two-digit bytes that follow: 3 goes with 01 02 03.
    if (!(f.Int(t.id) && f.Int(t.base) && f.Int(t.count) && f.Int(length)) || length < 0) return false;
    for (int k = 0; k < length; ++k) {
      int b;
      if (!f.Hex(b)) return false;
      t.record.push_back(static_cast<uint8_t>(b));
    }
    return true;
  }
  if (kind == "basic-texts") {
    int n;
    t.kind = TypeKind::BasicTexts;
    if (!(f.Int(t.id) && f.Int(t.base) && f.Int(n)) || n < 0) return false;
    // This record has no value count of its own; the number of text ids serves as one.
    t.count = n;
    return f.IntList(n, t.textIds);
  }
  if (kind == "restrict") {
    t.kind = TypeKind::Restrict;
    return f.Int(t.id) && f.Int(t.base) && f.Int(t.option) && f.Int(t.count) &&
           f.Int(t.firstExcluded) && f.Int(t.excludedCount);
  }
  if (kind == "hybrid") {
    int n;
    t.kind = TypeKind::Hybrid;
    if (!(f.Int(t.id) && f.Int(t.option) && f.Int(n)) || n < 0) return false;
    return f.IntList(n, t.members);
  }
  // Only "primitive" gets here, as ParseDataSet passes no other verb.
  t.kind = TypeKind::Primitive;
  return f.Int(t.id) && f.Int(t.base);
}

bool ParseCell(Fields& f, Cell& c) {
  std::string kind;
  if (!(f.Int(c.row) && f.Int(c.column) && f.Word(kind))) return false;
  CellValue& v = c.value;
  if (kind == "number") {
    v.kind = CellKind::Number;
    return f.Int(v.number);
  }
  if (kind == "text") {
    v.kind = CellKind::Text;
    return f.Quoted(v.text);
  }
  if (kind == "empty") {
    v.kind = CellKind::Empty;
    return true;
  }
  // Both list kinds give their length before the elements, as in: numbers 3 5 6 7.
  int n;
  if (!f.Int(n) || n < 0) return false;
  if (kind == "numbers") {
    v.kind = CellKind::Numbers;
    std::vector<int> list;
    if (!f.IntList(n, list)) return false;
    v.numbers.assign(list.begin(), list.end());
    return true;
  }
  if (kind == "texts") {
    v.kind = CellKind::Texts;
    for (int k = 0; k < n; ++k) {
      std::string t;
      if (!f.Quoted(t)) return false;
      v.texts.push_back(t);
    }
    return true;
  }
  return false;
}

}  // namespace

bool ParseCellText(const std::string& text, int& item, Cell& cell) {
  Fields f(text);
  std::string rest;
  // The last Word has to fail: anything but spaces after the value refuses the text.
  return f.Int(item) && ParseCell(f, cell) && !f.Word(rest);
}

bool ParseDataSet(const std::string& text, DataSet& set, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool ended = false;
  // Nothing of an earlier load survives. After a failure the set holds the records read before the
  // bad line.
  set = DataSet();
  while (std::getline(in, line)) {
    ++number;
    // The file is opened in binary mode, so a CR LF ending still has its CR here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    Fields f(line);
    std::string record;
    f.Word(record);
    bool ok = true;
    if (record == "format") {
      int format = 0;
      ok = f.Int(format) && format == 1;
    } else if (record == "params") {
      ok = ParseParams(f, set.params);
    } else if (record == "basic" || record == "basic-texts" || record == "restrict" ||
               record == "hybrid" || record == "primitive") {
      DataTypeRecord t;
      ok = ParseType(record, f, t);
      if (ok) set.types.push_back(t);
    } else if (record == "text") {
      int id;
      std::string t;
      ok = f.Int(id) && f.Quoted(t);
      if (ok) set.texts[id] = t;
    } else if (record == "item") {
      int position, repeatFlag, repeatCount, cellCount;
      ConfigItem item;
      // Position, repeat fields and cell count must be present but are not kept; the cell lines
      // that follow decide what the item holds.
      ok = f.Int(position) && f.Int(item.id) && f.Int(item.rowType) && f.Int(item.columnType) &&
           f.Int(item.valueType) && f.Int(repeatFlag) && f.Int(repeatCount) && f.Int(cellCount);
      if (ok) set.items.push_back(item);
    } else if (record == "cell") {
      Cell c;
      // A cell before the first item has nothing to join and is refused.
      ok = !set.items.empty() && ParseCell(f, c);
      if (ok) set.items.back().cells.push_back(c);
    } else if (record == "end") {
      ended = true;
      break;
    } else {
      ok = false;
    }
    if (!ok) {
      error = "data set line " + std::to_string(number) + " not understood: " + line;
      return false;
    }
  }
  // The end record is the proof that the text is complete; a file cut off between two lines would
  // otherwise pass as a smaller set.
  if (!ended) {
    error = "data set has no end record (cut short?)";
    return false;
  }
  return true;
}

bool LoadDataSet(const std::string& path, DataSet& set, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open data set " + path;
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return ParseDataSet(text.str(), set, error);
}

}  // namespace pbxsim
