/*
 * Wraps frames for the serial line and recovers them. EncodeFrame appends the checksum, escapes
 * reserved octets and adds a flag at each end. FrameDecoder::Feed reverses this one octet at a
 * time, keeping its state between calls, and passes each good frame to sink_ without the checksum.
 */
#include "Framing.h"

namespace pbxsim {

uint16_t LineFcs(const uint8_t* data, size_t length, uint16_t start) {
  uint16_t fcs = start;
  for (size_t i = 0; i < length; ++i) {
    fcs ^= data[i];
    for (int bit = 0; bit < 8; ++bit) fcs = (fcs & 1) ? (uint16_t)((fcs >> 1) ^ 0x8408) : (uint16_t)(fcs >> 1);
  }
  return fcs;
}

namespace {
void PutEscaped(Bytes& out, uint8_t b) {
  if (b == 0x01 || b == 0x03 || b == 0x7D || b == 0x7E) {
    out.push_back(0x7D);
    out.push_back((uint8_t)(b ^ 0x20));
  } else {
    out.push_back(b);
  }
}
}  // namespace

Bytes EncodeFrame(const Bytes& frame) {
  Bytes out;
  // Worst case: every frame octet and both checksum octets escaped, plus two flags, 2 * (n + 2) +
  // 2.
  out.reserve(frame.size() * 2 + 6);
  out.push_back(0x7E);
  for (uint8_t b : frame) PutEscaped(out, b);
  uint16_t fcs = LineFcs(frame.data(), frame.size());
  PutEscaped(out, (uint8_t)(fcs & 0xFF));
  PutEscaped(out, (uint8_t)(fcs >> 8));
  out.push_back(0x7E);
  return out;
}

void FrameDecoder::Feed(uint8_t c) {
  if (escaped_) {
    escaped_ = false;
    if (c == 0x7E) {  // 7D 7E: the sender aborted the frame
      ++counters_.aborts;
      buffer_.clear();
      return;
    }
    c ^= 0x20;
  } else if (c == 0x7E) {
    if (overrun_) {
      ++counters_.overruns;
      overrun_ = false;
      buffer_.clear();
      return;
    }
    // One flag may close a frame and open the next, so nothing between two flags is no error.
    if (buffer_.empty()) return;
    if (buffer_.size() < 4) {
      ++counters_.shortFrames;
    } else if (LineFcs(buffer_.data(), buffer_.size()) != 0) {
      ++counters_.badFcs;
    } else {
      ++counters_.goodFrames;
      Bytes frame(buffer_.begin(), buffer_.end() - 2);
      // Cleared before the call, so a sink that feeds this decoder again starts with an empty
      // buffer.
      buffer_.clear();
      sink_(frame);
      return;
    }
    buffer_.clear();
    return;
  } else if (c == 0x7D) {
    escaped_ = true;
    return;
  }
  if (buffer_.size() >= kMaxFrame) {
    overrun_ = true;
    return;
  }
  buffer_.push_back(c);
}

}  // namespace pbxsim
