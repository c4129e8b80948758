// The data messages the manager exchanges with the telephone system: a big-endian
// code and length, then the data (at most 246 bytes).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pbxsim {

enum DataCode : uint16_t {
  DC_LOGIN = 0, DC_LOGIN_REFUSED = 1, DC_LOGIN_ACCEPTED = 2, DC_READ_TYPES = 3,
  DC_DATA_TYPE = 4, DC_READ_PARAMS = 5, DC_PARAMS = 6, DC_READ_ITEMS = 7,
  DC_ITEM_ERROR = 8, DC_ITEM_ROWS = 9, DC_ITEMS_END = 10, DC_READ_FACTORY_VALUES = 11,
  DC_ITEM_ROWS_EX = 12, DC_ITEM_ERROR_EX = 13, DC_WRITE_ITEM = 14, DC_ITEM_REJECTED = 15,
  DC_ITEM_ACCEPTED = 16, DC_FACTORY_RESET = 17, DC_LOGOUT = 20, DC_LOGOUT_REFUSED = 21,
  DC_LOGGED_OUT = 22, DC_TYPES_END = 24, DC_READ_CELLS = 27, DC_STATION_ROWS = 28,
  DC_STATION_ROWS_END = 29, DC_RESTORE_STATION = 30, DC_WRITE_ITEM_EX = 31,
  DC_READ_PARAMS_EX = 34, DC_PARAMS_EX = 35, DC_CONVERT = 36, DC_CONVERT_DONE = 37,
};

constexpr size_t kMaxMessageData = 246;

struct DataMessage {
  uint16_t code = 0;
  std::vector<uint8_t> data;
};

std::vector<uint8_t> EncodeDataMessage(const DataMessage& message);
// False when the payload is shorter than its header; a length beyond the payload
// leaves the data empty, as the manager reads it.
bool DecodeDataMessage(const std::vector<uint8_t>& payload, DataMessage& message);

}  // namespace pbxsim
