// The simulator's own checks, native and quick: its framing against the line's
// worked examples, and its data link against a scripted peer.
#include "Framing.h"
#include "LinkLayer.h"
#include <cstdio>
#include <string>
#include <vector>

using namespace pbxsim;

namespace {
int failures = 0;

void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++failures;
    fprintf(stderr, "FAILED: %s\n", what.c_str());
  }
}

void FramingExamples() {
  Check(EncodeFrame(Bytes{0x03, 0x3F}) == Bytes{0x7E, 0x7D, 0x23, 0x3F, 0xA4, 0x13, 0x7E},
        "SABM at address 03 encodes as 7E 7D 23 3F A4 13 7E");
  Check(EncodeFrame(Bytes{}) == Bytes{0x7E, 0xFF, 0xFF, 0x7E}, "empty frame encodes as 7E FF FF 7E");
  Bytes plain = EncodeFrame(Bytes{0x20, 0x11, 0x13, 0x7F});
  Check(plain.size() == 8, "0x20, 0x11, 0x13 and 0x7F are not escaped");

  std::vector<Bytes> got;
  FrameDecoder d([&](const Bytes& f) { got.push_back(f); });
  for (uint8_t b : EncodeFrame(Bytes{0x01, 0x7E, 0x7D, 0x03, 0x42})) d.Feed(b);
  Check(got.size() == 1 && got[0] == (Bytes{0x01, 0x7E, 0x7D, 0x03, 0x42}), "escaped octets decode back");
  for (uint8_t b : Bytes{0x7E, 0x01, 0x02, 0x7D, 0x7E}) d.Feed(b);
  Check(d.Counters().aborts == 1 && got.size() == 1, "7D 7E aborts a frame");
  for (uint8_t b : Bytes{0x7E, 0x01, 0x3F, 0x00, 0x00, 0x7E}) d.Feed(b);
  Check(d.Counters().badFcs == 1, "a bad FCS is counted");
}

// A peer that records the frames the link layer sends.
struct Wire {
  std::vector<Bytes> frames;
  int64_t now = 0;
  int64_t Send(const Bytes& f) {
    frames.push_back(f);
    return now + 1000;
  }
};

struct Collect : IUpperLayer {
  std::vector<Bytes> data;
  bool up = false;
  const char* Name() const override { return "collect"; }
  void OnLinkUp(ILinkSender&) override { up = true; }
  void OnLinkDown() override { up = false; }
  void OnData(const Bytes& info, ILinkSender&) override { data.push_back(info); }
};

void LinkExamples() {
  Wire wire;
  Collect upper;
  LinkSettings s;
  LinkLayer link(s, [&](const Bytes& f) { return wire.Send(f); });
  link.SetUpperLayer(&upper);
  // The driver (master) sends SABM as a command with C/R 0: address 01.
  link.OnFrame(Bytes{0x01, 0x3F}, 0);
  Check(link.Up() && upper.up, "SABM establishes");
  Check(wire.frames.back() == (Bytes{0x01, 0x73}), "UA F=1 as a response with C/R 0");
  // I frame N(S)=0 N(R)=0 with data.
  link.OnFrame(Bytes{0x01, 0x00, 'h', 'i'}, 10);
  Check(upper.data.size() == 1 && upper.data[0] == (Bytes{'h', 'i'}), "I frame delivered");
  Check(wire.frames.back() == (Bytes{0x01, 0x21}), "acknowledged by RR N(R)=1");
  // The same frame again (our RR was lost): not delivered twice, answered by REJ.
  link.OnFrame(Bytes{0x01, 0x00, 'h', 'i'}, 20);
  Check(upper.data.size() == 1, "a repeated frame is not delivered again");
  Check(wire.frames.back() == (Bytes{0x01, 0x29}), "REJ N(R)=1");
  // Our data: I frame as a command with C/R 1, N(S)=0 N(R)=1.
  Check(link.SendData(Bytes{'x'}), "send accepted");
  Check(wire.frames.back() == (Bytes{0x03, 0x20, 'x'}), "I frame N(S)=0 N(R)=1");
  // k = 1: a second one waits until the first is acknowledged.
  link.SendData(Bytes{'y'});
  Check(wire.frames.back()[2] == 'x', "second frame waits");
  link.OnFrame(Bytes{0x03, 0x21}, 30);  // RR response N(R)=1
  Check(wire.frames.back() == (Bytes{0x03, 0x22, 'y'}), "sent after the acknowledgement");
  // T1 expires: poll with RR command P=1 (C/R 1), then the peer's RR F=1 N(R)=1
  // makes it send the frame again.
  wire.now = 5000000;
  link.OnTime(5000000);
  Check(wire.frames.back() == (Bytes{0x03, 0x31}), "RR poll after T1");
  link.OnFrame(Bytes{0x03, 0x31}, 5000100);
  Check(wire.frames.back() == (Bytes{0x03, 0x22, 'y'}), "retransmitted after the poll's answer");
  Check(link.Counters().txIRetransmitted == 1, "retransmission counted");
  // DISC: UA and released.
  link.OnFrame(Bytes{0x01, 0x53}, 6000000);
  Check(!link.Up() && wire.frames.back() == (Bytes{0x01, 0x73}), "DISC answered by UA F=1");
}
}  // namespace

int main() {
  FramingExamples();
  LinkExamples();
  if (failures) return 1;
  puts("pbxsim self-test passed");
  return 0;
}
