// The frames of the TCP link between the manager and the communication server:
// a 6-byte header (all fields little-endian) and a payload that is either a
// control message (answered by the server itself) or a data message (passed to
// the telephone system and back unchanged).
#pragma once
#include <cstdint>

struct CLinkFrameHeader {
    enum { Size = 6 };
    static constexpr uint16_t Magic = 0xFFA3;  // on the wire A3 FF
    static constexpr uint8_t MagicByte0 = 0xA3;
    static constexpr uint8_t MagicByte1 = 0xFF;

    uint16_t magic = Magic;
    uint16_t length = 0;  // payload bytes after the header
    uint16_t kind = 0;    // EFrameKind

    // Writes the six bytes field by field.
    void Write(uint8_t* out) const {
        out[0] = uint8_t(magic & 0xFF);
        out[1] = uint8_t(magic >> 8);
        out[2] = uint8_t(length & 0xFF);
        out[3] = uint8_t(length >> 8);
        out[4] = uint8_t(kind & 0xFF);
        out[5] = uint8_t(kind >> 8);
    }
    static CLinkFrameHeader Read(const uint8_t* in) {
        CLinkFrameHeader h;
        h.magic = uint16_t(in[0] | (in[1] << 8));
        h.length = uint16_t(in[2] | (in[3] << 8));
        h.kind = uint16_t(in[4] | (in[5] << 8));
        return h;
    }
};

enum EFrameKind : uint16_t { Control = 0, Data = 1 };

// Most payload bytes of a data frame: the 4-byte data-message header and 246 data bytes.
constexpr int LINK_MAX_DATA_PAYLOAD = 250;
constexpr int LINK_DATA_HEADER_SIZE = 4;
constexpr int LINK_MAX_DATA_BYTES = LINK_MAX_DATA_PAYLOAD - LINK_DATA_HEADER_SIZE;
// Most payload bytes of a control frame.
constexpr int LINK_MAX_CONTROL_PAYLOAD = 50;

// A control message: group byte, code byte, arguments (wider ones little-endian).
enum EControlGroup : uint8_t { GroupChannel = 0, GroupCall = 1, GroupPort = 2 };

namespace LinkControl {
// Group 0, channel
constexpr uint8_t OPEN_CHANNEL = 20;
constexpr uint8_t CTI_OPEN_CHN_ACK = 21;
constexpr uint8_t OPEN_CHANNEL_NACK = 22;
constexpr uint8_t CLOSE_CHANNEL = 23;
constexpr uint8_t CLOSE_CHANNEL_ACK = 24;
constexpr uint8_t CLOSE_CHANNEL_NACK = 25;
constexpr uint8_t OPEN_CHANNEL_IND = 26;
// The server's reason in OPEN_CHANNEL_NACK, and in CLOSE_CHANNEL while an ISDN
// link requested by a wait or dial comes up: the link is not up.
constexpr uint8_t LINK_NOT_UP = 30;
// Group 1, call
constexpr uint8_t CALL_WAIT_REQ = 40;
constexpr uint8_t CALL_WAIT_ACK = 41;
constexpr uint8_t CALL_WAIT_NACK = 42;
constexpr uint8_t CALL_RELEASE_REQ = 43;
constexpr uint8_t CALL_RELEASE_ACK = 44;
constexpr uint8_t CALL_RELEASE_NACK = 45;
constexpr uint8_t CALL_DIAL_REQ = 46;
constexpr uint8_t CALL_DIAL_ACK = 47;
constexpr uint8_t CALL_DIAL_NACK = 48;
constexpr uint8_t CALL_CMD_49 = 49;  // release the dialled link
constexpr uint8_t CALL_CMD_50 = 50;  // the dialled link is released
// Reasons of CALL_WAIT_NACK and CALL_DIAL_NACK.
constexpr uint8_t CALL_REFUSED_LINK_FAILED = 0;
constexpr uint8_t CALL_REFUSED_NOT_NOW = 2;
constexpr uint8_t CALL_REFUSED_NO_ISDN = 3;
// Group 2, port
constexpr uint8_t PORT_QUERY = '<';
constexpr uint8_t PORT_QUERY_ANSWER = '=';
// The number fields of CALL_WAIT_REQ and CALL_DIAL_REQ: zero-terminated, zero-padded.
constexpr int CALL_NUMBER_SIZE = 24;
// The slot that answers port queries lies this far above the configured port.
constexpr int PROBE_PORT_OFFSET = 14;
}  // namespace LinkControl
