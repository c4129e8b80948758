// Asynchronous HDLC framing as the telephone system puts it on the serial line:
// flags 0x7E, escape 0x7D (XOR 0x20) for the octets 0x01, 0x03, 0x7D and 0x7E, and a
// 16-bit FCS sent low octet first and not complemented.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace pbxsim {

using Bytes = std::vector<uint8_t>;

// The FCS of the line, computed bit by bit (reflected polynomial 0x8408, start 0xFFFF).
uint16_t LineFcs(const uint8_t* data, size_t length, uint16_t start = 0xFFFF);

// The octets that go on the line for one frame, flags included.
Bytes EncodeFrame(const Bytes& frame);

struct FramingCounters {
  uint64_t goodFrames = 0, badFcs = 0, shortFrames = 0, aborts = 0, overruns = 0;
};

// Collects received octets into frames; calls the sink with each good frame
// (address, control, information, without the FCS).
class FrameDecoder {
public:
  static constexpr size_t kMaxFrame = 260;  // octets stored per frame, FCS included
  explicit FrameDecoder(std::function<void(const Bytes&)> sink) : sink_(std::move(sink)) {}
  void Feed(uint8_t octet);
  const FramingCounters& Counters() const { return counters_; }

private:
  std::function<void(const Bytes&)> sink_;
  Bytes buffer_;
  bool escaped_ = false;
  bool overrun_ = false;
  FramingCounters counters_;
};

}  // namespace pbxsim
