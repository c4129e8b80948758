// Layer 2 driven directly: establishment, I frames with k = 1, acknowledgement,
// retransmission, busy peer, FRMR, release and T1/N200 failure. The driver opens
// as master (role 0x80): it sends commands with address 01 and responses with 03;
// the telephone system sends commands with 03 and responses with 01.
#include "LayerTwoRig.h"
#include <gtest/gtest.h>

namespace {

const uint8_t kPbxCommand = 0x03, kPbxResponse = 0x01;

class LayerTwoTest : public ::testing::Test, public LayerTwoRig {
protected:
  void Expire(uint8_t timer) {
    ASSERT_TRUE(timers.Expire(timer)) << int(timer);
    Event(timer, 1);
  }
  // A frame from the telephone system, as the byte level hands it over.
  void Receive(const Bytes& frame) {
    Element e = pools.TakeLarge();
    e[1] = 1;
    e[2] = 0;
    SetElementLength(e, (unsigned)frame.size());
    std::copy(frame.begin(), frame.end(), e + 5);
    uint8_t c = frame[1];
    e[0] = (c & 3) == 1 ? RCV_S : (c & 1) == 0 ? RCV_I : RCV_U;
    L2Message m;
    m.event = e[0];
    m.element = e;
    l2.Handle(m);
    RunSelfPosted();
  }
  void Data(const Bytes& info) {
    Element e = pools.TakeLarge();
    e[0] = SL_DAT_OUT;
    e[1] = 1;
    SetElementLength(e, (unsigned)info.size() + 2);
    e[5] = e[6] = 0xFF;
    std::copy(info.begin(), info.end(), e + 7);
    L2Message m;
    m.event = SL_DAT_OUT;
    m.element = e;
    l2.Handle(m);
    RunSelfPosted();
  }
  std::vector<Bytes> Sent() {
    std::vector<Bytes> frames;
    for (auto& w : port.writes) frames.push_back(DecodeWrite(w));
    port.writes.clear();
    return frames;
  }
  Bytes LastSent() {
    auto s = Sent();
    return s.empty() ? Bytes{} : s.back();
  }
  std::vector<uint8_t> ToDv() {
    std::vector<uint8_t> prims;
    for (auto& m : poster.Take(Target::DvThread)) {
      prims.push_back(m.primitive);
      dvParams.push_back({m.p1, m.p2});
      if (m.element) {
        received.emplace_back(m.element + 7, m.element + 5 + ElementLength(m.element));
        pools.Release(m.element);
      }
    }
    return prims;
  }
  void Unlock(uint8_t role = 0x80) {
    Event(SL_ULK_REQ, role, 0);
    ASSERT_EQ(ToDv(), std::vector<uint8_t>{IO_ULK_CNF});
  }
  void EstablishLink() {
    Unlock();
    Event(SL_EST_REQ);
    ASSERT_EQ(LastSent(), (Bytes{0x01, 0x3F}));  // SABM P=1
    Written();
    Receive({kPbxResponse, 0x73});                 // UA F=1
    ASSERT_EQ(ToDv(), std::vector<uint8_t>{IO_EST_CNF});
    ASSERT_EQ(Lapd().state, (uint32_t)kEstablished);
  }
  LapdVars& Lapd() { return l2.Instance(1).lapd; }
  uint8_t Counter(L2Instance::Counter c) { return l2.Instance(1).counters[c]; }

  std::vector<std::pair<uint8_t, uint8_t>> dvParams;
  std::vector<Bytes> received;
};

TEST_F(LayerTwoTest, EstablishesAsAsked) {
  Unlock();
  EXPECT_TRUE(timers.Running(T_ZZ));
  Event(SL_EST_REQ);
  EXPECT_EQ(LastSent(), (Bytes{0x01, 0x3F}));
  EXPECT_TRUE(timers.Running(T_T1));
  EXPECT_FALSE(timers.Running(T_ZZ));
  Written();
  Receive({kPbxResponse, 0x73});
  EXPECT_EQ(ToDv(), std::vector<uint8_t>{IO_EST_CNF});
  EXPECT_EQ(Lapd().state, (uint32_t)kEstablished);
  EXPECT_FALSE(timers.Running(T_T1));
  EXPECT_TRUE(timers.Running(T_T3));
  EXPECT_EQ(timers.period[T_T3], 10000u);
}

TEST_F(LayerTwoTest, SabmOnALockedLineAsksTheDvSideFirst) {
  Receive({kPbxCommand, 0x3F});
  EXPECT_EQ(ToDv(), std::vector<uint8_t>{IO_EST_REQ});
  EXPECT_TRUE(Sent().empty());
  Event(SL_EST_REQ);  // not unlocked: released without answer
  EXPECT_TRUE(ToDv().empty());
  EXPECT_TRUE(Sent().empty());
  Unlock();
  Receive({kPbxCommand, 0x3F});
  EXPECT_EQ(LastSent(), (Bytes{0x03, 0x73}));  // UA F=1 as a response
  EXPECT_EQ(ToDv(), std::vector<uint8_t>{IO_EST_IND});
}

TEST_F(LayerTwoTest, SecondUnlockIsRefused) {
  Unlock();
  Event(SL_ULK_REQ, 0x80, 0);
  EXPECT_EQ(ToDv(), std::vector<uint8_t>{IO_ULK_REJ});
  EXPECT_EQ(dvParams.back(), std::make_pair(uint8_t(2), uint8_t(16)));
}

TEST_F(LayerTwoTest, IFramesWithWindowOneAndConfirm) {
  EstablishLink();
  Written();
  Data({'a'});
  Data({'b'});
  EXPECT_EQ(LastSent(), (Bytes{0x01, 0x00, 'a'}));  // N(S)=0 N(R)=0
  EXPECT_EQ(Lapd().iQueue.size(), 2u);
  EXPECT_EQ(Lapd().outstanding, 1);
  EXPECT_TRUE(timers.Running(T_T1));
  Written();
  EXPECT_TRUE(Sent().empty());  // k = 1: the second waits for the acknowledgement
  Receive({kPbxResponse, 0x21});  // RR N(R)=1
  EXPECT_EQ(LastSent(), (Bytes{0x01, 0x02, 'b'}));  // N(S)=1
  EXPECT_TRUE(ToDv().empty());  // confirmed only when the queue is empty
  Written();
  Receive({kPbxResponse, 0x41});  // RR N(R)=2
  EXPECT_EQ(ToDv(), std::vector<uint8_t>{IO_DAT_CNF});
  EXPECT_EQ(dvParams.back().first, 2);
  EXPECT_FALSE(timers.Running(T_T1));
  EXPECT_TRUE(timers.Running(T_T3));
}

TEST_F(LayerTwoTest, ReceivesInSequenceAndRejectsAGap) {
  EstablishLink();
  Written();
  Receive({kPbxCommand, 0x00, 'x'});  // N(S)=0
  EXPECT_EQ(LastSent(), (Bytes{0x03, 0x21}));  // RR N(R)=1
  EXPECT_EQ(ToDv(), std::vector<uint8_t>{IO_DAT_IN});
  EXPECT_EQ(received.back(), (Bytes{'x'}));
  Written();
  Receive({kPbxCommand, 0x04, 'z'});  // N(S)=2: one missing
  EXPECT_EQ(LastSent(), (Bytes{0x03, 0x29}));  // REJ N(R)=1
  Written();
  Receive({kPbxCommand, 0x04, 'z'});  // again: no second REJ
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(ToDv().empty());
  Receive({kPbxCommand, 0x02, 'y'});  // N(S)=1
  EXPECT_EQ(ToDv(), std::vector<uint8_t>{IO_DAT_IN});
  EXPECT_EQ(received.back(), (Bytes{'y'}));
  EXPECT_FALSE(Lapd().rejectException);
}

TEST_F(LayerTwoTest, T1PollThenRetransmission) {
  EstablishLink();
  Written();
  Data({'a'});
  Written();
  Sent();
  Expire(T_T1);
  EXPECT_EQ(LastSent(), (Bytes{0x01, 0x11}));  // RR command P=1 N(R)=0
  EXPECT_EQ(Lapd().state, (uint32_t)kTimerRecovery);
  Written();
  Receive({kPbxResponse, 0x11});  // RR response F=1 N(R)=0: nothing arrived
  EXPECT_EQ(Lapd().state, (uint32_t)kEstablished);
  EXPECT_EQ(LastSent(), (Bytes{0x01, 0x00, 'a'}));  // the same frame, N(S)=0
}

TEST_F(LayerTwoTest, RejResendsTheOutstandingFrame) {
  EstablishLink();
  Written();
  Data({'a'});
  Written();
  Sent();
  Receive({kPbxResponse, 0x09});  // REJ N(R)=0 = V(A)
  EXPECT_EQ(LastSent(), (Bytes{0x01, 0x00, 'a'}));
}

TEST_F(LayerTwoTest, BusyPeerHoldsDataBack) {
  EstablishLink();
  Written();
  Receive({kPbxResponse, 0x05});  // RNR N(R)=0
  EXPECT_TRUE(Lapd().peerBusy);
  Data({'a'});
  EXPECT_TRUE(Sent().empty());
  Receive({kPbxResponse, 0x01});  // RR N(R)=0
  EXPECT_EQ(LastSent(), (Bytes{0x01, 0x00, 'a'}));
}

TEST_F(LayerTwoTest, NrRuleWithWindowOne) {
  EstablishLink();
  Lapd().va = 7;
  Lapd().vs = 0;
  EXPECT_TRUE(l2.NrValid(0));  // one frame outstanding (N(S)=7), N(R)=0 acknowledges it
  Lapd().vs = 7;
  EXPECT_FALSE(l2.NrValid(0));  // nothing outstanding: N(R)=0 would acknowledge an unsent frame
  EXPECT_TRUE(l2.NrValid(7));
}

TEST_F(LayerTwoTest, InvalidNrIsAnsweredByFrmr) {
  EstablishLink();
  Written();
  Lapd().vs = Lapd().va = 3;
  Lapd().vr = 5;
  Receive({kPbxCommand, (uint8_t)(0x10 | (2 << 1) | (6 << 5))});  // I, P=1, N(S)=2, N(R)=6
  EXPECT_EQ(LastSent(), (Bytes{0x03, 0xB9}));  // the gap is answered first: REJ F=1 N(R)=5
  Written();  // then the FRMR that waited
  Bytes frmr = LastSent();
  ASSERT_EQ(frmr.size(), 5u);
  EXPECT_EQ(frmr[0], 0x03);
  EXPECT_EQ(frmr[1], 0x97);  // FRMR with F=1
  EXPECT_EQ(frmr[3], 0xB6);  // V(S)=3, C/R 1, V(R)=5
  EXPECT_EQ(frmr[4], 0x08);  // invalid N(R)
  EXPECT_EQ(Lapd().state, (uint32_t)kFrameRejected);
  EXPECT_EQ(Counter(L2Instance::NR_CNT), 1);
  // T1 repeats the FRMR; the peer's SABM ends the rejected state.
  Written();
  Expire(T_T1);
  EXPECT_EQ(LastSent()[1], 0x97);
  EXPECT_EQ(Counter(L2Instance::FR_I_SZ), 1);
  Written();
  Receive({kPbxCommand, 0x3F});
  EXPECT_EQ(LastSent(), (Bytes{0x03, 0x73}));
  EXPECT_EQ(Lapd().state, (uint32_t)kEstablished);
}

TEST_F(LayerTwoTest, PeersFrmrReestablishes) {
  EstablishLink();
  Written();
  Receive({kPbxResponse, 0x87, 0x00, 0x00, 0x01});
  EXPECT_EQ(Counter(L2Instance::FRMR), 1);
  EXPECT_EQ(LastSent(), (Bytes{0x01, 0x3F}));
  EXPECT_EQ(Lapd().state, (uint32_t)kAwaitingEstablishment);
  EXPECT_EQ(Lapd().cause, 1u);
}

TEST_F(LayerTwoTest, OrderlyReleaseAndLock) {
  EstablishLink();
  Written();
  Event(SL_REL_REQ);
  EXPECT_EQ(LastSent(), (Bytes{0x01, 0x53}));  // DISC P=1
  EXPECT_EQ(Lapd().state, (uint32_t)kAwaitingRelease);
  Written();
  Receive({kPbxResponse, 0x73});
  EXPECT_EQ(ToDv(), std::vector<uint8_t>{IO_REL_CNF});
  EXPECT_EQ(Lapd().state, (uint32_t)kReleased);
  Event(SL_LCK_REQ);
  EXPECT_EQ(ToDv(), std::vector<uint8_t>{IO_LCK_CNF});
  EXPECT_EQ(l2.Instance(1).lmState, (uint32_t)kLocked);
  EXPECT_EQ(line1.Claim(), 0);
}

TEST_F(LayerTwoTest, N200ExpiriesOfT1EndTheEstablishment) {
  Unlock();
  Event(SL_EST_REQ);
  for (int i = 0; i < 3; ++i) {
    Written();
    Sent();
    Expire(T_T1);
    EXPECT_EQ(LastSent(), (Bytes{0x01, 0x3F})) << i;
  }
  Written();
  Expire(T_T1);
  EXPECT_EQ(ToDv(), std::vector<uint8_t>{IO_REL_IND});
  EXPECT_EQ(dvParams.back(), std::make_pair(uint8_t(2), uint8_t(10)));
  EXPECT_EQ(Lapd().state, (uint32_t)kReleased);
  EXPECT_EQ(Counter(L2Instance::REPEAT), 1);
  EXPECT_FALSE(timers.Running(T_T1));
}

TEST_F(LayerTwoTest, DmInEstablishedEndsTheLink) {
  EstablishLink();
  Written();
  Receive({kPbxResponse, 0x0F});
  EXPECT_EQ(LastSent(), (Bytes{0x03, 0x63}));  // UA F=0
  EXPECT_EQ(ToDv(), std::vector<uint8_t>{IO_REL_IND});
  EXPECT_EQ(dvParams.back(), std::make_pair(uint8_t(2), uint8_t(13)));
}

TEST_F(LayerTwoTest, NoEstablishmentWithinZz) {
  Unlock();
  Expire(T_ZZ);
  EXPECT_EQ(ToDv(), std::vector<uint8_t>{IO_REL_IND});
  EXPECT_EQ(dvParams.back(), std::make_pair(uint8_t(1), uint8_t(4)));
  EXPECT_EQ(l2.Instance(1).lmState, (uint32_t)kUnlocked);
}

TEST_F(LayerTwoTest, StaleTimerEventsHaveNoEffect) {
  Unlock();
  Event(SL_EST_REQ);
  Written();
  Sent();
  Event(T_T1, 1);  // an expiry that the timer service did not report
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Lapd().rc, 0);
}

TEST_F(LayerTwoTest, WaitingFramesGoOutSBeforeUBeforeI) {
  EstablishLink();
  Data({'a'});  // on the line
  Receive({kPbxCommand, 0x11});  // RR command P=1: the answer waits
  Receive({kPbxCommand, 0x11});  // again: the newer answer replaces it
  Data({'b'});
  EXPECT_EQ(Sent().size(), 1u);
  Written();
  EXPECT_EQ(LastSent(), (Bytes{0x03, 0x11}));  // RR response F=1 N(R)=0
}

TEST_F(LayerTwoTest, OversizedDataDoesNotStallTheQueue) {
  EstablishLink();
  Written();
  Data(Bytes(261, 0x55));
  Data({'b'});
  EXPECT_EQ(LastSent(), (Bytes{0x01, 0x00, 'b'}));
}

TEST_F(LayerTwoTest, DsrOffReleasesTheLink) {
  EstablishLink();
  line1.NoteDsr(false);
  timers.Start(T_DEB, 600);
  Expire(T_DEB);
  EXPECT_EQ(ToDv(), std::vector<uint8_t>{IO_REL_IND});
  EXPECT_EQ(dvParams.back(), std::make_pair(uint8_t(1), uint8_t(1)));
  EXPECT_EQ(Lapd().n200, 0);
  line1.NoteDsr(true);
  timers.Start(T_DEB, 600);
  Expire(T_DEB);
  EXPECT_EQ(ToDv(), std::vector<uint8_t>{IO_EST_REQ});
}

}  // namespace
