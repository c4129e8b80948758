// The line between the CAPI stand-in and the telephone-system simulator: one TCP
// connection per call (or per waiting listener), carrying blocks of
//   u16 big-endian count of the octets that follow (1 to MaxBlock),
//   one type octet, then the payload.
// Plain C++, shared by the stand-in (Windows) and the simulator (Linux).
#pragma once
#include <stdint.h>
#include <string>
#include <vector>

namespace isdnline {

enum BlockType : uint8_t {
    Listen = 'L',    // stand-in -> simulator: this connection waits for a call
    Call = 'C',      // either way: called digits, a zero octet, calling digits
    Answer = 'A',    // the called side accepts the call
    Reject = 'R',    // the called side refuses it: one octet Q.850 cause
    Data = 'D',      // one B3 data block
    HangUp = 'H'     // the call ends: one octet Q.850 cause
};

// Q.850 causes used on the line.
enum : uint8_t {
    CauseUnallocatedNumber = 1, CauseNormalClearing = 16, CauseUserBusy = 17, CauseNoUserResponding = 18,
    CauseCallRejected = 21, CauseIncompatibleDestination = 88
};

constexpr size_t MaxBlock = 2048;

struct Block {
    uint8_t type = 0;
    std::vector<uint8_t> payload;
};

inline std::vector<uint8_t> Encode(uint8_t type, const uint8_t* payload = nullptr, size_t n = 0)
{
    if (n + 1 > MaxBlock)
        return {};
    std::vector<uint8_t> out;
    out.reserve(n + 3);
    out.push_back(uint8_t((n + 1) >> 8));
    out.push_back(uint8_t(n + 1));
    out.push_back(type);
    if (n)
        out.insert(out.end(), payload, payload + n);
    return out;
}

inline std::vector<uint8_t> EncodeCause(uint8_t type, uint8_t cause) { return Encode(type, &cause, 1); }

inline std::vector<uint8_t> EncodeCall(const std::string& called, const std::string& calling)
{
    std::vector<uint8_t> payload(called.begin(), called.end());
    payload.push_back(0);
    payload.insert(payload.end(), calling.begin(), calling.end());
    return Encode(Call, payload.data(), payload.size());
}

// The two numbers of a Call block.
inline void DecodeCall(const Block& block, std::string& called, std::string& calling)
{
    std::string text(block.payload.begin(), block.payload.end());
    size_t zero = text.find('\0');
    called = text.substr(0, zero);
    calling = zero == std::string::npos ? std::string() : text.substr(zero + 1);
}

inline uint8_t CauseOf(const Block& block) { return block.payload.empty() ? 0 : block.payload[0]; }

// Collects received octets and hands out whole blocks. A count of 0 or above
// MaxBlock breaks the stream for good (the connection is to be dropped).
class BlockReader {
public:
    void Append(const uint8_t* data, size_t n) { m_pending.insert(m_pending.end(), data, data + n); }
    bool Broken() const { return m_broken; }
    bool Next(Block& block)
    {
        if (m_broken || m_pending.size() < 2)
            return false;
        size_t count = size_t(m_pending[0]) << 8 | m_pending[1];
        if (count == 0 || count > MaxBlock) {
            m_broken = true;
            return false;
        }
        if (m_pending.size() < count + 2)
            return false;
        block.type = m_pending[2];
        block.payload.assign(m_pending.begin() + 3, m_pending.begin() + 2 + count);
        m_pending.erase(m_pending.begin(), m_pending.begin() + 2 + count);
        return true;
    }

private:
    std::vector<uint8_t> m_pending;
    bool m_broken = false;
};

}  // namespace isdnline
