/*
 * Turns cell values into link bytes and back, choosing the byte form by storage type: 240 to 242
 * numbers, 243 packed digits, 244 zero-ended texts, 246 to 251 pairs of digits, 252 fixed point. A
 * caller first gets a ValueLayout from LayoutOf and passes it to EncodeCell or DecodeCell, which
 * must mirror each other branch by branch. The decoder moves pos past what it reads, so values
 * that follow one another can be read in a loop. The helpers rely on their callers for range
 * checks.
 */
#include "CellCodec.h"

#include <cstdlib>

namespace pbxsim {
namespace {

// Holds only for storage types 246 to 251, the range of the array; EncodeCell and DecodeCell ask
// IsNumberFields first.
int BytesPerField(int storageType) {
  static const int kBytes[] = {1, 2, 3, 2, 5, 4};  // storage types 246 to 251
  return kBytes[storageType - 246];
}

bool IsNumberFields(int storageType) { return storageType >= 246 && storageType <= 251; }

// Value types 148 and 183 hold two fields, so with storage type 247 one value is 2 * 2 = 4 bytes
// wide.
int FieldsPerValue(int valueType) { return (valueType == 148 || valueType == 183) ? 2 : 1; }

// The low four bits of '0' to '9' are the digit itself; '*' and '#' need codes of their own.
int Nibble(char c) {
  if (c == '*') return 11;
  if (c == '#') return 12;
  return c & 0x0F;
}

// A number-field value: pairs of decimal digits, one byte each, padded with zero bytes
// to the width of the value.
void EncodeFields(Bytes& out, const std::string& text, size_t width) {
  // Counts bytes, not characters. "1234" in a width of 3 becomes 12, 34, 0, and DecodeFields
  // returns the padding as digits: "123400".
  size_t written = 0;
  for (size_t i = 0; i + 1 < text.size() && written < width; i += 2, ++written)
    out.push_back(static_cast<uint8_t>((text[i] - '0') * 10 + (text[i + 1] - '0')));
  for (; written < width; ++written) out.push_back(0);
}

// The caller has checked that width bytes are there. The remainder keeps each byte to two
// characters, so the text is 2 * width long.
std::string DecodeFields(const Bytes& in, size_t pos, size_t width) {
  std::string text;
  for (size_t k = 0; k < width; ++k) {
    unsigned v = in[pos + k] % 100;
    text += static_cast<char>('0' + v / 10);
    text += static_cast<char>('0' + v % 10);
  }
  return text;
}

void EncodeFixedPoint(Bytes& out, const std::string& text, int decimals, int digits) {
  size_t dot = text.find('.');
  std::string whole = text.substr(0, dot);
  std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
  // digits counts the whole part, the fraction and the closing digit, hence the 1 taken off.
  int wholeWidth = digits - decimals - 1;
  // Decimals beyond the type's are cut: the digit at the end tells where the fraction
  // starts, and more fraction digits would move into the whole part.
  if (static_cast<int>(fraction.size()) > decimals) fraction.resize(decimals);
  while (static_cast<int>(whole.size()) < wholeWidth) whole.insert(whole.begin(), '0');
  while (static_cast<int>(fraction.size()) < decimals) fraction += '0';
  // With 2 decimals and 6 digits, "3.5" becomes "003" + "50" + "2", sent as 00 35 02 FF.
  EncodeDigits(out, whole + fraction + std::to_string(decimals % 10));
}

std::string DecodeFixedPoint(const std::string& digits) {
  if (digits.empty()) return "";
  int decimals = digits.back() - '0';
  std::string body = digits.substr(0, digits.size() - 1);
  // A '*' or '#' at the end gives a negative count, and a count may exceed the digits left; both
  // are read as no decimals, which keeps the substr positions in range.
  if (decimals < 0 || decimals > static_cast<int>(body.size())) decimals = 0;
  std::string whole = body.substr(0, body.size() - decimals);
  std::string fraction = body.substr(body.size() - decimals);
  while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
  // The conversion drops the leading zeros of the padding: "003502" splits into "003" and "50" and
  // comes back as "3.5".
  long number = whole.empty() ? 0 : std::strtol(whole.c_str(), nullptr, 10);
  return std::to_string(number) + "." + fraction;
}

void AppendNumber(Bytes& out, int32_t value, int storageType) {
  // Low byte first. Only storage type 242 keeps the second byte: 300 goes out as 2C 01 there, and
  // as 2C in the one-byte types.
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  if (storageType == 242) out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

std::string AsText(const CellValue& v) {
  if (v.kind == CellKind::Text) return v.text;
  if (v.kind == CellKind::Number) return std::to_string(v.number);
  if (v.kind == CellKind::Texts && !v.texts.empty()) return v.texts[0];
  return "";
}

// A text of decimal digits stands for its number where the storage holds numbers.
bool NumericText(const std::string& text, int32_t& number) {
  // Nine digits at most, so that the largest, 999999999, still fits an int32_t.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  number = static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
  return true;
}

// An empty result means that the value has no number form; EncodeCell then writes the mark for no
// value.
std::vector<int32_t> AsNumbers(const CellValue& v) {
  int32_t number;
  if (v.kind == CellKind::Numbers) return v.numbers;
  if (v.kind == CellKind::Number) return {v.number};
  if (v.kind == CellKind::Text && NumericText(v.text, number)) return {number};
  return {};
}

// For storage type 242 a single 0xFF is not enough, since 255 is sent as FF 00. The caller must
// have checked that both bytes are there.
bool IsEmptyMark(const Bytes& in, size_t pos, int storageType) {
  return in[pos] == 0xFF && (storageType != 242 || in[pos + 1] == 0xFF);
}

}  // namespace

ValueLayout LayoutOf(const TypeTables& tables, int valueType, int columnType) {
  ValueLayout layout;
  layout.valueType = valueType;
  layout.storageType = tables.StorageType(valueType);
  layout.singleColumn = tables.ColumnCount(columnType) <= 1;
  return layout;
}

size_t TerminatorLength(int storageType) { return storageType == 242 ? 2 : 1; }

void AppendTerminator(Bytes& out, int storageType) {
  out.push_back(0xFF);
  if (storageType == 242) out.push_back(0xFF);
}

void EncodeDigits(Bytes& out, const std::string& text) {
  for (size_t i = 0; i < text.size(); i += 2) {
    int high = Nibble(text[i]);
    // An odd count leaves half a byte, filled with 15: "123" becomes 12 3F FF.
    int low = i + 1 < text.size() ? Nibble(text[i + 1]) : 15;
    out.push_back(static_cast<uint8_t>(high << 4 | low));
  }
  out.push_back(0xFF);
}

// On success pos is behind the closing 0xFF. On false the bytes ended without one, and text holds
// the digits read so far.
bool DecodeDigits(const Bytes& in, size_t& pos, size_t end, std::string& text) {
  text.clear();
  while (pos < end && in[pos] != 0xFF) {
    for (int nibble : {in[pos] >> 4, in[pos] & 0x0F}) {
      if (nibble == 11) text += '*';
      else if (nibble == 12) text += '#';
      else if (nibble != 15) text += std::to_string(nibble);
    }
    ++pos;
  }
  if (pos >= end) return false;
  ++pos;  // the closing 0xFF
  return true;
}

void EncodeCell(Bytes& out, const CellValue& v, const ValueLayout& layout, const TypeTables& tables) {
  const int st = layout.storageType;
  const int vt = layout.valueType;
  // Each branch writes the value alone and leaves the terminator to the last line, except where a
  // branch returns early.
  if (st == 240 || st == 241 || st == 242) {
    if (TypeTables::IsRestricted(vt)) {
      std::vector<int32_t> list = AsNumbers(v);
      if (list.empty() && tables.Option(vt) == 0 && tables.ValueCount(vt) == 1)
        AppendTerminator(out, st);  // an empty single value keeps its place
      for (int32_t n : list) AppendNumber(out, n, st);
    } else if (!AsNumbers(v).empty()) {
      AppendNumber(out, AsNumbers(v)[0], st);
    } else {
      AppendTerminator(out, st);  // no value
    }
  } else if (st == 243) {
    // The digits close with their own 0xFF and the terminator follows, so "12" is sent as 12 FF
    // FF.
    EncodeDigits(out, AsText(v));
  } else if (st == 244) {
    std::vector<std::string> texts;
    if (v.kind == CellKind::Texts) texts = v.texts;
    else if (v.kind != CellKind::Empty) texts.push_back(AsText(v));
    // Each text ends with a zero byte, so an empty text still shows as one 00, while an empty list
    // is the terminator alone.
    for (const std::string& t : texts) {
      out.insert(out.end(), t.begin(), t.end());
      out.push_back(0);
    }
  } else if (IsNumberFields(st)) {
    const size_t width = static_cast<size_t>(BytesPerField(st) * FieldsPerValue(vt));
    // Type 183 is a list of values of equal width put end to end; only the Texts form is read
    // here, which is also the form DecodeCell gives.
    if (vt == 183) {
      for (const std::string& t : v.texts) EncodeFields(out, t, width);
    } else {
      std::string text = AsText(v);
      if (text.empty()) {
        out.push_back(0xFF);  // the empty value is its own terminator
        return;
      }
      EncodeFields(out, text, width);
    }
  } else if (st == 252) {
    std::string text = AsText(v);
    if (text.empty()) out.push_back(0xFF);
    else EncodeFixedPoint(out, text, tables.Option(vt), tables.ValueCount(vt));
  }
  AppendTerminator(out, st);
}

bool DecodeCell(const Bytes& in, size_t& pos, size_t end, const ValueLayout& layout,
                const TypeTables& tables, bool fromManager, CellValue& out) {
  const int st = layout.storageType;
  const int vt = layout.valueType;
  const size_t term = TerminatorLength(st);
  // Clears what an earlier call left. After a false return, out may be partly filled and pos
  // moved, so the caller has to drop both.
  out = CellValue();
  if (st == 240 || st == 241 || st == 242) {
    const size_t width = st == 242 ? 2 : 1;
    if (TypeTables::IsRestricted(vt)) {
      out.kind = CellKind::Numbers;
      // The list has no count; the first empty mark ends it, so 255 (65535 in two bytes) cannot be
      // a member.
      while (pos + width <= end && !IsEmptyMark(in, pos, st)) {
        out.numbers.push_back(width == 2 ? in[pos] | in[pos + 1] << 8 : in[pos]);
        pos += width;
      }
      if (pos + width > end) return false;
      pos += width;  // the terminator
      // Mirrors EncodeCell: an empty single value is sent as a mark plus a terminator. The loop
      // stopped at the mark, so one more is skipped.
      if (out.numbers.empty() && tables.Option(vt) == 0 && tables.ValueCount(vt) == 1) {
        if (pos + width > end) return false;
        pos += width;
      }
      return true;
    }
    if (pos + width + term > end) return false;
    bool none = IsEmptyMark(in, pos, st);
    // In a row of several columns 0xFF is an ordinary number, 255 or 65535; only a value alone in
    // its row can be empty.
    if (none && layout.singleColumn) out.kind = CellKind::Empty;
    else {
      out.kind = CellKind::Number;
      out.number = width == 2 ? in[pos] | in[pos + 1] << 8 : in[pos];
    }
    pos += width + term;
    return true;
  }
  if (st == 243 || st == 252) {
    std::string digits;
    if (pos < end && in[pos] == 0xFF) ++pos;
    else if (!DecodeDigits(in, pos, end, digits)) return false;
    out.kind = CellKind::Text;
    out.text = st == 252 ? DecodeFixedPoint(digits) : digits;
  } else if (st == 244) {
    std::vector<std::string> texts;
    // 0xFF ends the list only where a text would start; inside a text it is an ordinary character.
    while (pos < end && in[pos] != 0xFF) {
      std::string t;
      while (pos < end && in[pos] != 0) t += static_cast<char>(in[pos++]);
      if (pos >= end) return false;
      ++pos;
      texts.push_back(t);
    }
    // A single text comes back as Text, even if it was encoded from a list of one; none or several
    // come back as Texts.
    if (texts.size() == 1) {
      out.kind = CellKind::Text;
      out.text = texts[0];
    } else {
      out.kind = CellKind::Texts;
      out.texts = texts;
    }
  } else if (IsNumberFields(st)) {
    const size_t width = static_cast<size_t>(BytesPerField(st) * FieldsPerValue(vt));
    if (vt == 183) {
      out.kind = CellKind::Texts;
      while (pos < end && in[pos] != 0xFF) {
        if (pos + width > end) return false;
        out.texts.push_back(DecodeFields(in, pos, width));
        pos += width;
      }
    } else {
      out.kind = CellKind::Text;
      if (pos < end && in[pos] == 0xFF) {
        ++pos;  // the empty value ends itself in an answer
        // In an answer the 0xFF just read was the terminator too, and going on would eat a byte of
        // the next value. A write from the manager has one more to skip.
        if (!fromManager) return true;
      } else {
        if (pos + width > end) return false;
        out.text = DecodeFields(in, pos, width);
        pos += width;
      }
    }
  } else {
    return false;
  }
  // The terminator is skipped by its length; its bytes are not compared with 0xFF.
  if (pos + term > end) return false;
  pos += term;
  return true;
}

}  // namespace pbxsim
