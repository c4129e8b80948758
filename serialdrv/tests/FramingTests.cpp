// The line's framing: encodings and escapes, the decoder's aborts, limits and
// counters, and how received frames travel in pool elements.
#include "DriverFakes.h"
#include <gtest/gtest.h>

namespace {

// Returns exactly the octets written, flags included; a frame the encoder refuses (length 0) comes
// back empty.
Bytes Encode(const Bytes& frame) {
  uint8_t out[hdlc::kMaxEncoded + 8];
  unsigned n = hdlc::Encode(frame.data(), (unsigned)frame.size(), out);
  return Bytes(out, out + n);
}

// Traced: opening flag 7E, address 03 escaped as 7D 23 (03 xor 20), control 3F as it is, FCS A4
// 13, closing flag 7E.
TEST(HdlcEncode, SabmAtAddress03MatchesTheLinesExample) {
  EXPECT_EQ(Encode({0x03, 0x3F}), (Bytes{0x7E, 0x7D, 0x23, 0x3F, 0xA4, 0x13, 0x7E}));
  const uint8_t withFcs[] = {0x03, 0x3F, 0xA4, 0x13};
  EXPECT_EQ(hdlc::Fcs(withFcs, 4), 0);  // not complemented: a good frame checks to 0
}

TEST(HdlcEncode, EscapesExactlyTheFourOctets) {
  // The unescaped rows include neighbours of the escaped values (02, 7F) and the flow-control
  // characters 11 and 13, which go out as they are.
  struct Case { uint8_t octet; bool escaped; } cases[] = {
    {0x01, true}, {0x03, true}, {0x7D, true}, {0x7E, true},
    {0x20, false}, {0x11, false}, {0x13, false}, {0x7F, false}, {0x02, false}, {0xFF, false}};
  for (const Case& c : cases) {
    // The leading 00 is sent unescaped at index 1, behind the flag, so the octet under test starts
    // at index 2.
    Bytes enc = Encode({0x00, c.octet});
    ASSERT_GE(enc.size(), 4u);
    if (c.escaped) {
      EXPECT_EQ(enc[2], 0x7D) << int(c.octet);
      EXPECT_EQ(enc[3], c.octet ^ 0x20) << int(c.octet);
    } else {
      EXPECT_EQ(enc[2], c.octet) << int(c.octet);
    }
  }
}

TEST(HdlcEncode, LengthLimits) {
  // With no octets the FCS keeps its starting value FFFF, which is sent between the flags.
  EXPECT_EQ(Encode({}), (Bytes{0x7E, 0xFF, 0xFF, 0x7E}));
  uint8_t out[hdlc::kMaxEncoded + 8];
  Bytes worst(258, 0x7E);
  // The worst case doubles everything but the flags: 258 octets become 516, two FCS octets at most
  // 4, and two flags make 522.
  EXPECT_LE(hdlc::Encode(worst.data(), 258, out), 522u);
  Bytes tooLong(261, 0x00);
  EXPECT_EQ(hdlc::Encode(tooLong.data(), 261, out), 0u);
}

// A receiving line with fakes around it.
class ReceiveTest : public ::testing::Test {
protected:
  // DecoderCasesAndCounters calls this again before each case and relies on it to start the
  // counters at zero. The reserves must be filled before octets arrive, as received frames are
  // stored in them.
  void SetUp() override {
    line.Init(true);
    line.SetServices(&port, &timers);
    line.RefillReserves();
  }
  // One octet per call makes the decoder keep its state between calls. A finished frame stays
  // parked in the line until PostParkedFrames hands it to the poster.
  void Feed(const Bytes& octets) {
    for (uint8_t b : octets) {
      if (line.ReceiveOctets(&b, 1)) line.PostParkedFrames();
    }
  }
  // Takes the messages out of the record, so a second call returns only what was posted since. The
  // caller then holds the elements.
  std::vector<Posted> Delivered() { return poster.Take(Target::L2Thread); }
  // The frame starts behind the element's five leading octets; its length covers address, control
  // and information, without the FCS.
  static Bytes Frame(const Posted& p) {
    return Bytes(p.element + 5, p.element + 5 + ElementLength(p.element));
  }

  MessagePools pools;
  RecordingPoster poster;
  DriverLog log;
  FakeTimers timers;
  FakePort port;
  // Has to stay below pools, poster and log: members are initialised in the order of declaration,
  // and the line is built with these three.
  ByteLine line{1, pools, poster, log};
};

// The low bits of the control octet choose the primitive: 21 ends in 01 (S), 00 has bit 0 clear
// (I), 73 ends in 11 (U).
TEST_F(ReceiveTest, GoodFramesArePostedWithTheirPrimitive) {
  Feed(Encode({0x01, 0x21}));           // RR
  Feed(Encode({0x03, 0x00, 'a', 'b'}));  // I
  Feed(Encode({0x01, 0x73}));           // UA
  auto got = Delivered();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].primitive, RCV_S);
  EXPECT_EQ(got[1].primitive, RCV_I);
  EXPECT_EQ(got[2].primitive, RCV_U);
  EXPECT_EQ(Frame(got[1]), (Bytes{0x03, 0x00, 'a', 'b'}));
  for (auto& p : got) {
    EXPECT_EQ(p.layer, SLDRV_LAYER_TO_L2);
    EXPECT_EQ(p.element[1], 1);
  }
  EXPECT_EQ(line.CounterValue(ByteLine::CRC), 0);
}

TEST_F(ReceiveTest, DecoderCasesAndCounters) {
  struct Case {
    const char* name;
    Bytes octets;
    size_t frames;
    uint8_t crc, rfo;
  };
  Bytes longest(258, 0x55);
  longest[0] = 0x03;
  longest[1] = 0x00;
  Bytes tooLong(259, 0x55);
  tooLong[0] = 0x03;
  tooLong[1] = 0x00;
  // An abort, an empty gap between flags and address 0 are dropped without counting. A frame too
  // short for its FCS counts as a CRC error, and so does one whose FCS is good but which has no
  // address and control. 258 octets is the longest frame taken; one more counts in RFO only.
  const Case cases[] = {
    {"abort 7D 7E", {0x7E, 0x03, 0x00, 0x7D, 0x7E, 0x7E}, 0, 0, 0},
    {"two flags", {0x7E, 0x7E}, 0, 0, 0},
    {"short bad frame", {0x7E, 0x03, 0x3F, 0x7E}, 0, 1, 0},
    {"bad FCS", {0x7E, 0x03, 0x3F, 0x00, 0x00, 0x7E}, 0, 1, 0},
    {"FCS good but no address and control", Encode({}), 0, 1, 0},
    {"address octet 0", Encode({0x00, 0x3F}), 0, 0, 0},
    {"258 octets", Encode(longest), 1, 0, 0},
    {"259 octets", Encode(tooLong), 0, 0, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    Feed(c.octets);
    Feed(Encode({0x01, 0x21}));  // a good frame after it shows the decoder recovered
    auto got = Delivered();
    EXPECT_EQ(got.size(), c.frames + 1) << c.name;
    EXPECT_EQ(line.CounterValue(ByteLine::CRC), c.crc) << c.name;
    EXPECT_EQ(line.CounterValue(ByteLine::RFO), c.rfo) << c.name;
    // SetUp refills the reserves but does not renew the pools, so elements not released here would
    // be missing in later cases.
    for (auto& p : got) pools.Release(p.element);
  }
}

TEST_F(ReceiveTest, SmallFramesTravelInSmallElements) {
  // Each delivered frame used up one reserve element; refilling shows which pool it came from.
  unsigned smallBefore = pools.FreeSmall(), largeBefore = pools.FreeLarge();
  // 15 octets still fit a small element; the 16 fed below need a large one.
  Feed(Encode(Bytes(15, 0x42)));
  ASSERT_EQ(Delivered().size(), 1u);
  line.RefillReserves();
  EXPECT_EQ(pools.FreeSmall(), smallBefore - 1);
  EXPECT_EQ(pools.FreeLarge(), largeBefore);
  Feed(Encode(Bytes(16, 0x42)));
  auto large = Delivered();
  ASSERT_EQ(large.size(), 1u);
  EXPECT_EQ(Frame(large[0]), Bytes(16, 0x42));
  line.RefillReserves();
  EXPECT_EQ(pools.FreeSmall(), smallBefore - 1);
  EXPECT_EQ(pools.FreeLarge(), largeBefore - 1);
}

// Transmit side: the encoded length is cleared when a write completes, so frame
// after frame goes out; a frame that cannot be encoded does not block the line.
TEST_F(ReceiveTest, FrameAfterFrameGoesOut) {
  line.SetClaim(2);
  for (int i = 0; i < 3; ++i) {
    Element e = pools.TakeSmall();
    e[5] = 0x01;
    e[6] = 0x21;
    SetElementLength(e, 2);
    ASSERT_TRUE(line.CanTransmit()) << i;
    line.TransmitStart(e, true);
    ASSERT_EQ(port.writes.size(), (size_t)i + 1);
    // The order follows a real write: the port falls idle, the line clears its encoded length,
    // then it lets go of the element. Only after that does the element return to the pool, where
    // it may be handed out again.
    port.busy = false;
    line.TransmitDone();
    line.ForgetPending();
    pools.Release(e);
  }
  EXPECT_EQ(Delivered().size(), 3u);  // a TX_XPR each
}

TEST_F(ReceiveTest, RefusedFrameLeavesTheLineFree) {
  Element big = pools.TakeLarge();
  SetElementLength(big, 261);
  // Counted after the element was taken, so one more afterwards means that TransmitStart itself
  // gave the refused element back. After a successful start the release is left to the caller, as
  // in the test above.
  unsigned freeBefore = pools.FreeLarge();
  line.TransmitStart(big, true);
  EXPECT_TRUE(port.writes.empty());
  EXPECT_EQ(line.Pending(), nullptr);
  EXPECT_EQ(pools.FreeLarge(), freeBefore + 1);  // released
  EXPECT_TRUE(line.CanTransmit());
}

TEST(Pools, ReleaseIsIdempotentAndIgnoresForeignAddresses) {
  MessagePools pools;
  EXPECT_EQ(pools.FreeLarge(), 50u);
  EXPECT_EQ(pools.FreeMedium(), 50u);
  Element e = pools.TakeLarge();
  EXPECT_EQ(pools.FreeLarge(), 49u);
  pools.Release(e);
  pools.Release(e);
  EXPECT_EQ(pools.FreeLarge(), 50u);
  uint8_t foreign[20];
  pools.Release(foreign);
  // An address inside the pool that is not the start of an element is ignored like a foreign one.
  pools.Release(e + 1);
  EXPECT_EQ(pools.FreeLarge(), 50u);
  std::vector<Element> all;
  while (Element x = pools.TakeSmall()) all.push_back(x);
  EXPECT_EQ(all.size(), 50u);
  // The small pool alone being empty is enough, as the large and medium ones are still full.
  EXPECT_TRUE(pools.PoolsLow());
}

TEST(ThreadMessagePacking, ElementAddressSurvivesTheTwoWords) {
  // The values put all bits in one half or set the top bit, so a lost half or a sign extension
  // while joining the words would show.
  const UINT_PTR addresses[] = {0x12345678u, 0xFFFF0000u, 0x0000FFFFu, 0x80000001u,
                                (UINT_PTR)&addresses};
  for (UINT_PTR a : addresses) {
    WPARAM w;
    LPARAM l;
    SlDrvPackElement(5, (const uint8_t*)a, &w, &l);
    EXPECT_EQ((UINT_PTR)SlDrvUnpackElement(w, l), a);
    // The low byte is the layer; FF above it stands where a short message has its channel, which
    // tells the two forms apart.
    EXPECT_EQ(w & 0xFFFF, 0xFF05u);
  }
  WPARAM w;
  LPARAM l;
  SlDrvPackShort(SlDrvShortMessage{2, 0, AP_OPE_REQ, 0x80, 7, 9}, &w, &l);
  // From the low byte up: layer 02, channel 00, primitive 1F, p1 80. The second word holds p2 (07)
  // below p3 (09).
  EXPECT_EQ((uint32_t)w, 0x801F0002u);
  EXPECT_EQ((uint32_t)l, 0x0907u);
  SlDrvShortMessage m = SlDrvUnpackShort(w, l);
  EXPECT_EQ(m.primitive, AP_OPE_REQ);
  EXPECT_EQ(m.p3, 9);
}

}  // namespace
