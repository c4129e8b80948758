// The DV thread's channel state machine, driven directly.
#include "ChannelMachine.h"
#include "DriverFakes.h"
#include <gtest/gtest.h>

namespace {

// Plays both neighbours of the channel machine, the application and layer 2. Handle is called
// directly on the test's thread, so what it posts can be read as soon as it returns.
class ChannelTest : public ::testing::Test {
protected:
  void FromApp(uint8_t channel, uint8_t primitive, uint8_t p1 = 0, uint8_t p2 = 0) {
    DvMessage m;
    m.layer = SLDRV_LAYER_FROM_APP;
    m.channel = channel;
    m.primitive = primitive;
    m.p1 = p1;
    m.p2 = p2;
    dv.Handle(m);
  }
  void FromL2(uint8_t primitive, uint8_t p1 = 0, uint8_t p2 = 0) {
    DvMessage m;
    m.layer = SLDRV_LAYER_TO_DV;
    m.channel = 1;
    m.primitive = primitive;
    m.p1 = p1;
    m.p2 = p2;
    dv.Handle(m);
  }
  // Hands over a large element with its data from offset 7. The stored length is two more than the
  // data: "hi" gives 4.
  void ElementFromApp(uint8_t channel, const Bytes& data) {
    Element e = pools.TakeLarge();
    e[0] = AP_DAT_OUT;
    e[1] = channel;
    SetElementLength(e, (unsigned)data.size() + 2);
    std::copy(data.begin(), data.end(), e + 7);
    DvMessage m;
    m.layer = SLDRV_LAYER_FROM_APP;
    m.channel = channel;
    m.primitive = AP_DAT_OUT;
    m.element = e;
    dv.Handle(m);
  }
  // "primitive(channel,p1,p2)" of each message to the application, in order.
  std::vector<std::string> App() { return Describe(poster.Take(Target::Application)); }
  // Reading also takes the messages out: Open reads this queue twice and expects only the newer
  // request the second time. A check therefore covers everything posted to that thread since the
  // previous one.
  std::vector<std::string> L2() { return Describe(poster.Take(Target::L2Thread)); }
  static std::vector<std::string> Describe(const std::vector<Posted>& ms) {
    std::vector<std::string> out;
    for (auto& m : ms) {
      out.push_back(DriverLog::PrimitiveName(m.primitive) + "(" + std::to_string(m.channel) + "," +
                    std::to_string(m.p1) + "," + std::to_string(m.p2) + ")");
    }
    return out;
  }
  // Walks through the whole opening: layer 2 first unlocks, then establishes the link, and then
  // the application has its confirmation. The application's channel is 0 by default, while layer 2
  // is addressed as 1. A failed ASSERT in here leaves only this helper, not the calling test.
  void Open(uint8_t channel = 0) {
    FromApp(channel, AP_OPE_REQ, 0x80, 0);
    ASSERT_EQ(L2(), std::vector<std::string>{"SL_ULK_REQ(1,128,0)"});
    FromL2(IO_ULK_CNF);
    ASSERT_EQ(L2(), std::vector<std::string>{"SL_EST_REQ(1,0,0)"});
    FromL2(IO_EST_CNF);
    ASSERT_EQ(App(), std::vector<std::string>{"DV_OPE_CNF(" + std::to_string(channel) + ",0,0)"});
  }

  MessagePools pools;
  RecordingPoster poster;
  DriverLog log;
  // Declared last: members are constructed in order, and this one is given the other three.
  ChannelMachine dv{pools, poster, log};
};

TEST_F(ChannelTest, OpenDataAndOrderlyClose) {
  Open();
  ElementFromApp(0, {'h', 'i'});
  auto toL2 = poster.Take(Target::L2Thread);
  ASSERT_EQ(toL2.size(), 1u);
  Element out = toL2[0].element;
  EXPECT_EQ(out[0], SL_DAT_OUT);
  EXPECT_EQ(out[1], 1);
  EXPECT_EQ(out[5], 0xFF);
  EXPECT_EQ(out[6], 0xFF);
  EXPECT_EQ(out[7], 'h');
  // The test stands in for layer 2 here, so it gives the element back.
  pools.Release(out);

  Element in = pools.TakeLarge();
  in[0] = IO_DAT_IN;
  in[1] = 1;
  DvMessage m;
  m.layer = SLDRV_LAYER_TO_DV;
  m.channel = 1;
  m.primitive = IO_DAT_IN;
  m.element = in;
  dv.Handle(m);
  auto toApp = poster.Take(Target::Application);
  ASSERT_EQ(toApp.size(), 1u);
  EXPECT_EQ(toApp[0].element[0], DV_DAT_IN);
  EXPECT_EQ(toApp[0].element[1], 0);  // the channel, no longer the line

  FromL2(IO_DAT_CNF, 1);
  EXPECT_EQ(App(), std::vector<std::string>{"DV_DAT_CNF(0,1,0)"});
  // With p1 of 0 the close is orderly: the lock request follows only once layer 2 has confirmed
  // the release.
  FromApp(0, AP_CLO_REQ, 0);
  EXPECT_EQ(L2(), std::vector<std::string>{"SL_REL_REQ(1,0,0)"});
  FromL2(IO_REL_CNF);
  EXPECT_EQ(App(), std::vector<std::string>{"DV_CLO_CNF(0,0,0)"});
  EXPECT_EQ(L2(), std::vector<std::string>{"SL_LCK_REQ(1,0,0)"});
  EXPECT_EQ(dv.LinkOf(1).state, ChannelMachine::kClosed);
  Open();  // the channel can be opened again
}

TEST_F(ChannelTest, OpensThatAreRefused) {
  Open(0);
  FromApp(1, AP_OPE_REQ, 0x80, 0);
  EXPECT_EQ(App(), std::vector<std::string>{"DV_OPE_REJ(1,3,0)"});
  // Channel 2 gets a different answer the first time than the second, though channel 0 holds the
  // line in both cases.
  FromApp(2, AP_OPE_REQ, 0x80, 0);
  EXPECT_EQ(App(), std::vector<std::string>{"DV_ERR_IND(2,3,1)"});
  FromApp(2, AP_OPE_REQ, 0x80, 0);
  EXPECT_EQ(App(), std::vector<std::string>{"DV_OPE_REJ(2,3,0)"});
  FromApp(7, AP_OPE_REQ, 0x80, 0);
  EXPECT_EQ(App(), std::vector<std::string>{"DV_OPE_REJ(7,3,0)"});
  // None of the refusals may disturb the link that channel 0 holds.
  EXPECT_EQ(dv.LinkOf(1).state, ChannelMachine::kOpen);
}

TEST_F(ChannelTest, TheTelephoneSystemAsksForAChannel) {
  FromL2(IO_EST_REQ);
  EXPECT_EQ(App(), std::vector<std::string>{"DV_OPE_REQ(1,0,0)"});
}

TEST_F(ChannelTest, CloseAtOnce) {
  Open();
  // With p1 of 1 the release is skipped: confirmation and lock request come without any answer
  // from layer 2.
  FromApp(0, AP_CLO_REQ, 1);
  EXPECT_EQ(App(), std::vector<std::string>{"DV_CLO_CNF(0,0,0)"});
  EXPECT_EQ(L2(), std::vector<std::string>{"SL_LCK_REQ(1,0,0)"});
  EXPECT_EQ(dv.LinkOf(1).channel, ChannelMachine::kFree);
}

TEST_F(ChannelTest, LostLineClosesAtOnceOnlyForTheNextClose) {
  Open();
  FromL2(IO_REL_IND, 1, 4);
  EXPECT_EQ(App(), std::vector<std::string>{"DV_CLO_IND(0,1,4)"});
  ElementFromApp(0, {'x'});  // data on a lost channel: told again
  EXPECT_EQ(App(), std::vector<std::string>{"DV_CLO_IND(0,1,4)"});
  FromApp(0, AP_CLO_REQ, 0);
  EXPECT_EQ(App(), std::vector<std::string>{"DV_CLO_CNF(0,0,0)"});
  // The only request since Open, so the element with 'x' was not passed down and no release was
  // asked for.
  EXPECT_EQ(L2(), std::vector<std::string>{"SL_LCK_REQ(1,0,0)"});
  Open();
  FromApp(0, AP_CLO_REQ, 0);  // orderly again: the line-gone mark was used up
  EXPECT_EQ(L2(), std::vector<std::string>{"SL_REL_REQ(1,0,0)"});
}

// Layer 2 reports an establishment while open only when the peer's SABM dropped
// frames not yet acknowledged.
TEST_F(ChannelTest, AReEstablishmentThatDroppedFramesIsALostLink) {
  Open();
  FromL2(IO_EST_IND);
  // The application gets 2 as p1 here, whereas the lost-line test above expects the 1 and 4 that
  // layer 2 sent.
  EXPECT_EQ(App(), std::vector<std::string>{"DV_CLO_IND(0,2,0)"});
  FromApp(0, AP_CLO_REQ, 0);
  EXPECT_EQ(App(), std::vector<std::string>{"DV_CLO_CNF(0,0,0)"});
  EXPECT_EQ(L2(), std::vector<std::string>{"SL_LCK_REQ(1,0,0)"});
  Open();
}

TEST_F(ChannelTest, RefusedUnlockFreesTheChannel) {
  FromApp(0, AP_OPE_REQ, 0x80, 0);
  // Discards the unlock request, which would otherwise spoil the first check in Open below.
  L2();
  FromL2(IO_ULK_REJ, 2, 16);
  EXPECT_EQ(App(), std::vector<std::string>{"DV_OPE_REJ(0,3,0)"});
  Open();
}

TEST_F(ChannelTest, BadOpenParameterLeavesTheChannelUsable) {
  FromApp(0, AP_OPE_REQ, 0x80, 0xFF);
  EXPECT_EQ(App(), std::vector<std::string>{"DV_ERR_IND(0,0,0)"});
  // The first check in Open also shows that the bad request sent nothing to layer 2.
  Open();
}

TEST_F(ChannelTest, WrongLayerCode) {
  DvMessage m;
  m.layer = 7;
  m.primitive = AP_OPE_REQ;
  // The primitive is one that opens a channel in the other tests, yet the layer code decides: an
  // error and no opening.
  dv.Handle(m);
  EXPECT_EQ(App(), std::vector<std::string>{"DV_ERR_IND(0,3,2)"});
}

}  // namespace
