// The code word of a data message between the manager and the telephone system.
#pragma once

enum EDataCode {
    DC_LOGIN = 0,
    DC_LOGIN_REFUSED = 1,
    DC_LOGIN_ACCEPTED = 2,
    DC_READ_TYPES = 3,
    DC_DATA_TYPE = 4,
    DC_READ_PARAMS = 5,
    DC_PARAMS = 6,
    DC_READ_ITEMS = 7,
    DC_ITEM_ERROR = 8,
    DC_ITEM_ROWS = 9,
    DC_ITEMS_END = 10,
    DC_READ_FACTORY_VALUES = 11,
    DC_ITEM_ROWS_EX = 12,
    DC_ITEM_ERROR_EX = 13,
    DC_WRITE_ITEM = 14,
    DC_ITEM_REJECTED = 15,
    DC_ITEM_ACCEPTED = 16,
    DC_FACTORY_RESET = 17,
    DC_ACK_18 = 18,
    DC_ACK_19 = 19,
    DC_LOGOUT = 20,
    DC_LOGOUT_REFUSED = 21,
    DC_LOGGED_OUT = 22,
    DC_TYPES_END = 24,
    DC_DATA_TYPE_EX = 25,
    DC_TYPES_END_EX = 26,
    DC_READ_CELLS = 27,
    DC_STATION_ROWS = 28,
    DC_STATION_ROWS_END = 29,
    DC_RESTORE_STATION = 30,
    DC_WRITE_ITEM_EX = 31,
    DC_WRITE_RESULT = 32,
    DC_CELL_REJECTED = 33,
    DC_READ_PARAMS_EX = 34,
    DC_PARAMS_EX = 35,
    DC_CONVERT = 36,
    DC_CONVERT_DONE = 37,
    DC_CONVERT_DONE_EX = 38,
};

// The server's argument of a refused channel (OPEN_CHANNEL_NACK byte 2), as the
// server sends it.
enum EChannelRefusal {
    ChannelLinkDown = 30,         // the link to the telephone system failed to come up, or is closing
    ChannelRefusedBySystem = 32,  // the telephone system refused, without data
    ChannelVersionMismatch = 33,  // '!': the telephone system refused; two data words follow
};
