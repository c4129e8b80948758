/*
 * Converts a data message to and from its bytes: two of code and two of length, both high byte
 * first, then the data.
 */
#include "DataMessages.h"

namespace pbxsim {

std::vector<uint8_t> EncodeDataMessage(const DataMessage& m) {
  std::vector<uint8_t> out;
  out.push_back(static_cast<uint8_t>(m.code >> 8));
  out.push_back(static_cast<uint8_t>(m.code & 0xFF));
  out.push_back(static_cast<uint8_t>(m.data.size() >> 8));
  out.push_back(static_cast<uint8_t>(m.data.size() & 0xFF));
  out.insert(out.end(), m.data.begin(), m.data.end());
  return out;
}

bool DecodeDataMessage(const std::vector<uint8_t>& payload, DataMessage& m) {
  if (payload.size() < 4) return false;
  m.code = static_cast<uint16_t>(payload[0] << 8 | payload[1]);
  size_t length = static_cast<size_t>(payload[2] << 8 | payload[3]);
  m.data.clear();
  // Bytes past the stated length are ignored: ten bytes with length 4 yield those at offsets 4 to
  // 7.
  if (length > 0 && payload.size() - 4 >= length)
    m.data.assign(payload.begin() + 4, payload.begin() + 4 + static_cast<long>(length));
  return true;
}

}  // namespace pbxsim
