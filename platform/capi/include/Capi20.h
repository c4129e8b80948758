// CAPI 2.0 messages as the ISDN transport and the stand-in driver exchange them:
// command words, the info values both sides use, and a bounded writer and reader
// of the message layout (little-endian header of total length, application id,
// command, subcommand and message number, then the parameters: dwords, words and
// structures of one length octet and their contents).
//
// Plain C++ (no Windows types), so the writer and reader can be shared by any
// program that speaks these messages.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string.h>

namespace capi {

// Commands (low octet of a command word) and subcommands (high octet).
enum : uint8_t {
    CmdConnect = 0x02, CmdConnectActive = 0x03, CmdDisconnect = 0x04, CmdListen = 0x05, CmdInfo = 0x08,
    CmdConnectB3 = 0x82, CmdConnectB3Active = 0x83, CmdDisconnectB3 = 0x84, CmdDataB3 = 0x86,
    CmdConnectB3T90Active = 0x88
};
enum : uint8_t { SubReq = 0x80, SubConf = 0x81, SubInd = 0x82, SubResp = 0x83 };

constexpr uint16_t CommandWord(uint8_t command, uint8_t subcommand) { return uint16_t(subcommand << 8 | command); }

enum : uint16_t {
    CONNECT_REQ = 0x8002, CONNECT_CONF = 0x8102, CONNECT_IND = 0x8202, CONNECT_RESP = 0x8302,
    CONNECT_ACTIVE_IND = 0x8203, CONNECT_ACTIVE_RESP = 0x8303,
    DISCONNECT_REQ = 0x8004, DISCONNECT_CONF = 0x8104, DISCONNECT_IND = 0x8204, DISCONNECT_RESP = 0x8304,
    LISTEN_REQ = 0x8005, LISTEN_CONF = 0x8105,
    INFO_IND = 0x8208, INFO_RESP = 0x8308,
    CONNECT_B3_REQ = 0x8082, CONNECT_B3_CONF = 0x8182, CONNECT_B3_IND = 0x8282, CONNECT_B3_RESP = 0x8382,
    CONNECT_B3_ACTIVE_IND = 0x8283, CONNECT_B3_ACTIVE_RESP = 0x8383,
    DISCONNECT_B3_REQ = 0x8084, DISCONNECT_B3_CONF = 0x8184, DISCONNECT_B3_IND = 0x8284,
    DISCONNECT_B3_RESP = 0x8384,
    DATA_B3_REQ = 0x8086, DATA_B3_CONF = 0x8186, DATA_B3_IND = 0x8286, DATA_B3_RESP = 0x8386,
    CONNECT_B3_T90_ACTIVE_IND = 0x8288, CONNECT_B3_T90_ACTIVE_RESP = 0x8388
};

// Info values of the calls and confirmations that the two sides rely on.
enum : uint32_t {
    InfoOk = 0,
    InfoMessageBufferTooSmall = 0x1004,
    InfoLogicalBlockTooSmall = 0x1002,
    InfoIllegalApplication = 0x1101,
    InfoIllegalCommand = 0x1102,
    InfoQueueFull = 0x1103,
    InfoQueueEmpty = 0x1104,
    InfoQueueOverflow = 0x1105,
    InfoNotInstalled = 0x1109,
    InfoWrongState = 0x2001,
    InfoIllegalIdentifier = 0x2002,
    InfoOutOfPlci = 0x2003,
    InfoIllegalParameter = 0x2007,
    InfoDataLengthNotSupported = 0x300C,
    ReasonLayer1Error = 0x3301,
    ReasonNetworkCause = 0x3400  // | the ITU-T Q.850 cause
};

// CIP value 2 (unrestricted digital information) and its bit in a CIP mask.
constexpr uint16_t CipUnrestrictedDigital = 2;
constexpr uint32_t CipMaskUnrestrictedDigital = 1u << CipUnrestrictedDigital;

constexpr size_t HeaderSize = 8;
// Longest structure with a one-octet length; longer ones would need the escape
// form, which none of these messages uses.
constexpr size_t MaxShortStruct = 254;

// Builds one message into a caller's buffer and never writes past its end: a
// message that does not fit leaves the writer failed and Finish() false.
class MessageWriter {
public:
    MessageWriter(uint8_t* buffer, size_t capacity) : m_buffer(buffer), m_capacity(capacity), m_length(0), m_ok(true)
    {
    }

    void Header(uint16_t application, uint16_t command, uint16_t number)
    {
        m_length = 0;
        m_ok = true;
        Word(0);  // total length, written by Finish
        Word(application);
        Word(command);
        Word(number);
    }
    void Byte(uint8_t value) { Put(&value, 1); }
    void Word(uint16_t value)
    {
        uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
        Put(b, 2);
    }
    void Dword(uint32_t value)
    {
        uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
        Put(b, 4);
    }
    void Qword(uint64_t value)
    {
        Dword(uint32_t(value));
        Dword(uint32_t(value >> 32));
    }
    void EmptyStruct() { Byte(0); }
    // A structure of up to MaxShortStruct octets.
    void Struct(const uint8_t* data, size_t n)
    {
        if (n > MaxShortStruct) {
            m_ok = false;
            return;
        }
        Byte(uint8_t(n));
        Put(data, n);
    }
    // A party number structure: the leading octets (type, presentation), then digits.
    void Number(const uint8_t* lead, size_t leadCount, const char* digits)
    {
        size_t count = digits ? strlen(digits) : 0;
        if (leadCount + count > MaxShortStruct) {
            m_ok = false;
            return;
        }
        Byte(uint8_t(leadCount + count));
        Put(lead, leadCount);
        Put(reinterpret_cast<const uint8_t*>(digits), count);
    }
    // Writes the total length; false when the message did not fit.
    bool Finish()
    {
        if (!m_ok || m_length < HeaderSize)
            return false;
        m_buffer[0] = uint8_t(m_length);
        m_buffer[1] = uint8_t(m_length >> 8);
        return true;
    }
    size_t Length() const { return m_length; }
    bool Ok() const { return m_ok; }

private:
    void Put(const uint8_t* data, size_t n)
    {
        if (!m_ok || n > m_capacity - m_length) {
            m_ok = false;
            return;
        }
        if (n)
            memcpy(m_buffer + m_length, data, n);
        m_length += n;
    }

    uint8_t* m_buffer;
    size_t m_capacity;
    size_t m_length;
    bool m_ok;
};

// Reads one message within its own total length (and never past the bytes the
// caller says are there); a read past the end fails and leaves the value 0.
class MessageReader {
public:
    MessageReader(const uint8_t* message, size_t available) : m_message(message), m_end(0), m_position(HeaderSize)
    {
        if (message && available >= HeaderSize) {
            size_t total = size_t(message[0] | message[1] << 8);
            m_end = total < available ? total : available;
        }
        m_ok = m_end >= HeaderSize;
    }

    bool Ok() const { return m_ok; }
    size_t Length() const { return m_end; }
    uint16_t Application() const { return m_ok ? HeaderWord(2) : 0; }
    uint16_t Command() const { return m_ok ? HeaderWord(4) : 0; }
    uint16_t Number() const { return m_ok ? HeaderWord(6) : 0; }
    bool AtEnd() const { return m_position >= m_end; }

    uint8_t Byte()
    {
        const uint8_t* p = Take(1);
        return p ? p[0] : 0;
    }
    uint16_t Word()
    {
        const uint8_t* p = Take(2);
        return p ? uint16_t(p[0] | p[1] << 8) : 0;
    }
    uint32_t Dword()
    {
        const uint8_t* p = Take(4);
        return p ? uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24) : 0;
    }
    uint64_t Qword()
    {
        uint64_t low = Dword();
        return low | uint64_t(Dword()) << 32;
    }
    // A structure: its contents and their count (the escape form is read too).
    bool Struct(const uint8_t*& data, size_t& n)
    {
        data = nullptr;
        n = Byte();
        if (n == 0xFF)
            n = Word();
        if (n == 0)
            return m_ok;
        data = Take(n);
        if (!data)
            n = 0;
        return data != nullptr;
    }
    void SkipStruct()
    {
        const uint8_t* data;
        size_t n;
        Struct(data, n);
    }

private:
    uint16_t HeaderWord(size_t at) const { return uint16_t(m_message[at] | m_message[at + 1] << 8); }
    const uint8_t* Take(size_t n)
    {
        if (!m_ok || n > m_end - m_position) {
            m_ok = false;
            return nullptr;
        }
        const uint8_t* p = m_message + m_position;
        m_position += n;
        return p;
    }

    const uint8_t* m_message;
    size_t m_end;
    size_t m_position;
    bool m_ok;
};

// The parameters of a DATA_B3_REQ or DATA_B3_IND, which share their layout: NCCI,
// 32-bit data address, length, data handle, flags and the 64-bit data address.
// The 32-bit field holds the address only where addresses have 32 bits.
struct DataB3 {
    uint32_t ncci = 0;
    uintptr_t address = 0;
    uint16_t length = 0;
    uint16_t handle = 0;
};

inline void WriteDataB3(MessageWriter& w, const DataB3& data)
{
    w.Dword(data.ncci);
    w.Dword(sizeof(void*) == 4 ? uint32_t(data.address) : 0);
    w.Word(data.length);
    w.Word(data.handle);
    w.Word(0);  // flags
    w.Qword(uint64_t(data.address));
}

// False when the message is cut short. A message without the 64-bit field gives
// no address where addresses have 64 bits.
inline bool ReadDataB3(MessageReader& in, DataB3& data)
{
    data.ncci = in.Dword();
    uint32_t address32 = in.Dword();
    data.length = in.Word();
    data.handle = in.Word();
    in.Word();  // flags
    uint64_t address64 = in.Length() >= 30 ? in.Qword() : 0;
    data.address = address64 ? uintptr_t(address64) : (sizeof(void*) == 4 ? uintptr_t(address32) : 0);
    return in.Ok();
}

// The digits of a party number structure after its leading octets (as many as
// fit in maxDigits - 1 characters plus the terminating zero).
inline void NumberDigits(const uint8_t* data, size_t n, size_t leadCount, char* out, size_t maxDigits)
{
    size_t count = 0;
    for (size_t i = leadCount; data && i < n && count + 1 < maxDigits; ++i)
        out[count++] = char(data[i]);
    if (maxDigits)
        out[count] = 0;
}

}  // namespace capi
