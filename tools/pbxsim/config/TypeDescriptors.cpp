/*
 * Builds the byte records that describe the data types and the system parameters.
 * EncodeTypeDescriptors walks the types in the data set's order: Head starts a record, the branch
 * for the type's kind adds its fields, and Finish closes it and appends it to the common list. A
 * record's length and the end of the series are known only afterwards, so Finish fills in the
 * first and a last step after the loop marks the second.
 */
#include "TypeDescriptors.h"
#include "DataMessages.h"

namespace pbxsim {
namespace {

using Bytes = std::vector<uint8_t>;

// The record length stands in byte 1; the continuation is appended by the caller.
Bytes Head(int id, std::initializer_list<int> fields) {
  Bytes d{static_cast<uint8_t>(id), 0};
  for (int f : fields) d.push_back(static_cast<uint8_t>(f));
  return d;
}

void Finish(Bytes& d, uint8_t continuation, std::vector<Bytes>& out) {
  d.push_back(continuation);
  // Counts the whole record, with id, length byte and continuation: one field gives 4. A single
  // byte holds it, so a record must stay within 255 bytes.
  d[1] = static_cast<uint8_t>(d.size());
  out.push_back(d);
}

void Basic(const DataTypeRecord& t, const DataSet& set, std::vector<Bytes>& out) {
  Bytes texts;
  if (t.kind == TypeKind::BasicTexts) {
    for (int id : t.textIds) {
      auto found = set.texts.find(id);
      // An id without a text is sent as its own number, so the texts still match the ids one for
      // one.
      std::string text = found == set.texts.end() ? std::to_string(id) : found->second;
      texts.insert(texts.end(), text.begin(), text.end());
      texts.push_back(0);
    }
  } else {
    texts = t.record;
  }
  // Pieces end at a text's end, so every piece holds whole texts.
  const size_t room = kMaxMessageData - 7;
  // The 7 bytes kept free are the id, the length, the four fields and the continuation.
  size_t start = 0;
  // Runs at least once, so a type without any texts still gets its descriptor.
  do {
    size_t end = start + room >= texts.size() ? texts.size() : start + room;
    if (t.kind == TypeKind::BasicTexts && end < texts.size()) {
      // With room for 10 and two texts of 6 bytes, zeros included, cut goes back from 10 to 6. If
      // no text ends within the room, end stays put, so the loop still moves forward.
      size_t cut = end;
      while (cut > start && texts[cut - 1] != 0) --cut;
      if (cut > start) end = cut;
    }
    // The count goes low byte first: 300 becomes 44, 1.
    Bytes d = Head(t.id, {t.count & 0xFF, (t.count >> 8) & 0xFF, t.base, 0});
    d.insert(d.end(), texts.begin() + static_cast<long>(start), texts.begin() + static_cast<long>(end));
    Finish(d, end < texts.size() ? 2 : 1, out);
    start = end;
  } while (start < texts.size());
}

}  // namespace

std::vector<Bytes> EncodeTypeDescriptors(const DataSet& set) {
  std::vector<Bytes> out;
  for (const DataTypeRecord& t : set.types) {
    switch (t.kind) {
    case TypeKind::Basic:
    case TypeKind::BasicTexts:
      Basic(t, set, out);
      break;
    case TypeKind::Hybrid: {
      Bytes d = Head(t.id, {static_cast<int>(t.members.size()), t.option ? 1 : 0});
      for (int m : t.members) d.push_back(static_cast<uint8_t>(m));
      Finish(d, 1, out);
      break;
    }
    case TypeKind::Primitive: {
      Bytes d = Head(t.id, {t.base});
      Finish(d, 1, out);
      break;
    }
    case TypeKind::Restrict: {
      Bytes d = Head(t.id, {t.option, t.count, t.base, 0, t.excludedCount});
      // The excluded values are one unbroken run: first 5 and count 3 give 5, 6, 7.
      for (int k = 0; k < t.excludedCount; ++k) d.push_back(static_cast<uint8_t>(t.firstExcluded + k));
      Finish(d, 1, out);
      break;
    }
    }
  }
  // Turns the last record's 1 into the 0 that ends the series.
  if (!out.empty()) out.back().back() = 0;
  return out;
}

namespace {
void PutText(Bytes& d, size_t offset, size_t width, const std::string& text) {
  // A longer text is cut at the width; a shorter one leaves the record's zeros behind it.
  for (size_t k = 0; k < width && k < text.size(); ++k) d[offset + k] = static_cast<uint8_t>(text[k]);
}
void Put16(Bytes& d, size_t offset, int value) {
  d[offset] = static_cast<uint8_t>(value & 0xFF);
  d[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}
}  // namespace

Bytes EncodeSystemParams(const SystemParameters& p) {
  // The fixed part ends with the 16-bit field at 124; the firmware text follows it with a closing
  // zero.
  Bytes d(126, 0);
  d[0] = 3;
  PutText(d, 1, 20, p.systemType);
  PutText(d, 21, 10, p.release);
  PutText(d, 31, 10, p.version);
  PutText(d, 41, 25, p.versionSpecific);
  Put16(d, 66, 0xFFFF);  // no country
  d[68] = 0xFF;          // no boards
  Put16(d, 118, p.presentExtensions);
  Put16(d, 120, p.presentLines);
  Put16(d, 122, p.maximumExtensions);
  Put16(d, 124, p.maximumLines);
  d.insert(d.end(), p.firmware.begin(), p.firmware.end());
  d.push_back(0);
  return d;
}

}  // namespace pbxsim
