// Stand-ins for the driver's threads, timers and port, so the machines can be
// driven directly: every posted message is recorded, timers only remember whether
// they run, and the port keeps what it was asked to write.
#pragma once
#include "ByteLine.h"
#include "DriverServices.h"
#include "HdlcFraming.h"
#include "MessagePools.h"
#include "ThreadMessages.h"
#include <map>
#include <vector>

using Bytes = std::vector<uint8_t>;

struct Posted {
  Target target;
  uint8_t layer, channel, primitive, p1, p2, p3;
  Element element;
};

class RecordingPoster : public IMessagePoster {
public:
  void PostShort(Target target, uint8_t layer, uint8_t channel, uint8_t primitive, uint8_t p1,
                 uint8_t p2, uint8_t p3) override {
    messages.push_back(Posted{target, layer, channel, primitive, p1, p2, p3, nullptr});
  }
  void PostElement(Target target, uint8_t layer, Element e) override {
    messages.push_back(Posted{target, layer, e[1], e[0], 0, 0, 0, e});
  }
  // Takes the messages for one target out of the record, in order.
  std::vector<Posted> Take(Target target) {
    std::vector<Posted> taken, kept;
    for (auto& m : messages) (m.target == target ? taken : kept).push_back(m);
    messages = kept;
    return taken;
  }
  std::vector<Posted> messages;
};

class FakeTimers : public ITimerService {
public:
  void Start(uint8_t event, unsigned periodMs) override {
    running[event] = true;
    period[event] = periodMs;
    fired[event] = false;
  }
  void Stop(uint8_t event) override {
    running[event] = false;
    fired[event] = false;
  }
  unsigned Identifier(uint8_t event) const override {
    auto it = running.find(event);
    return it != running.end() && it->second ? event : 0;
  }
  bool AcceptExpiry(uint8_t event, uint8_t) override {
    bool ok = fired[event];
    fired[event] = false;
    return ok;
  }
  // The timer goes off: true when it was running (the caller then hands the event to layer 2).
  bool Expire(uint8_t event) {
    if (!running[event]) return false;
    running[event] = false;
    fired[event] = true;
    return true;
  }
  bool Running(uint8_t event) { return running[event]; }
  std::map<uint8_t, bool> running, fired;
  std::map<uint8_t, unsigned> period;
};

class FakePort : public IPortControl {
public:
  void StartTransmit(const uint8_t* octets, unsigned length) override {
    writes.emplace_back(octets, octets + length);
    busy = true;
  }
  bool TransmitCursorBusy() const override { return busy; }
  void StopReading() override { reading = false; }
  void StartReading(bool clearCursor) override {
    if (clearCursor) busy = false;
    reading = true;
  }
  std::vector<Bytes> writes;
  bool busy = false, reading = false;
};

// The frame inside one encoded write: flags, escapes and FCS taken off.
inline Bytes DecodeWrite(const Bytes& encoded) {
  Bytes out;
  bool escape = false;
  for (size_t i = 1; i + 1 < encoded.size(); ++i) {
    uint8_t c = encoded[i];
    if (escape) {
      out.push_back(c ^ 0x20);
      escape = false;
    } else if (c == 0x7D) {
      escape = true;
    } else {
      out.push_back(c);
    }
  }
  if (out.size() >= 2) out.resize(out.size() - 2);
  return out;
}
