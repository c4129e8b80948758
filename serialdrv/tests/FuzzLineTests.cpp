// Seeded mutations of the octets the telephone system put on the serial line
// (recorded by the simulator: SABM/UA, RR, I frames with the system's answers)
// against the driver's receive path as the port thread runs it: octet by octet into
// the line's HDLC decoder, parked frames posted to layer 2, layer 2 handling them
// with an established link. Every input lies in a block that ends right before an
// inaccessible page (see tools/fuzz); elements must all come back to the pools.
#include "Campaign.h"
#include "Corpus.h"
#include "LayerTwoRig.h"
#include <gtest/gtest.h>

using fuzz::Verdict;

namespace {

const uint8_t kPbxCommand = 0x03, kPbxResponse = 0x01;

class DriverReceivePath : private LayerTwoRig {
public:
  DriverReceivePath() { Event(SL_ULK_REQ, 0x80); }

  // The octets as the port thread hands them over; the verdict is whether layer 2
  // got a frame that passed the decoder's checks.
  Verdict Feed(const uint8_t* octets, size_t count) {
    const unsigned before = frames;
    for (size_t i = 0; i < count; ++i) {
      if (line1.ReceiveOctets(octets + i, 1)) line1.PostParkedFrames();
      RunLayerTwo();
    }
    return frames > before ? Verdict::Taken : Verdict::Refused;
  }

  // Brings the link up when the last input took it down, so that the next input
  // meets the established state again: the driver's own establishment answered by
  // UA, or, in any other state, the telephone system's SABM.
  void Reestablish() {
    for (int attempt = 0; attempt < 3 && l2.Instance(1).lapd.state != kEstablished; ++attempt) {
      if (l2.Instance(1).lmState == kLocked) Event(SL_ULK_REQ, 0x80);
      if (l2.Instance(1).lapd.state == kReleased && attempt == 0) Event(SL_EST_REQ);
      Written();
      if (l2.Instance(1).lapd.state == kAwaitingEstablishment)
        FeedFrame({kPbxResponse, 0x73});  // UA F=1
      else
        FeedFrame({kPbxCommand, 0x3F});   // SABM P=1
      Written();
    }
  }

  void FeedFrame(const fuzz::Bytes& frame) {
    uint8_t encoded[hdlc::kMaxEncoded + 6];
    unsigned n = hdlc::Encode(frame.data(), unsigned(frame.size()), encoded);
    Feed(encoded, n);
  }

  // The line is free again once the port wrote what layer 2 put on it; timers that
  // run go off now and then, as they would while the line is quiet.
  void Settle(uint64_t tick) {
    Written();
    if (tick % 7 == 0) {
      for (uint8_t t : {uint8_t(T_T1), uint8_t(T_T3)}) {
        if (timers.Expire(t)) Event(t, 1);
      }
      Written();
    }
  }

  // Elements that layer 2 gave up must be back in the pools (or in the line's reserves).
  unsigned FreeElements() const { return pools.FreeLarge() + pools.FreeSmall() + pools.FreeMedium(); }
  const L2Instance& Instance() { return l2.Instance(1); }
  unsigned FramesToLayerTwo() const { return frames; }

private:
  // The port's write finished; what it wrote is of no interest here.
  void Written() {
    port.writes.clear();
    LayerTwoRig::Written();
    RunLayerTwo();
  }
  // What was posted to the layer-2 thread runs there; what reaches the DV thread is
  // taken and its elements released, as the DV thread does.
  void RunLayerTwo() {
    for (int round = 0; round < 8; ++round) {
      bool any = false;
      for (const Posted& p : poster.messages) {
        if (p.target != Target::L2Thread) continue;
        any = true;
        if (p.element && (p.primitive == RCV_I || p.primitive == RCV_S || p.primitive == RCV_U)) ++frames;
      }
      if (!any) break;
      RunSelfPosted();
    }
    for (auto& m : poster.Take(Target::DvThread)) pools.Release(m.element);
    poster.messages.clear();
  }

  unsigned frames = 0;
};

}  // namespace

TEST(FuzzLine, SystemOctetsThroughDecoderAndLayerTwo) {
  std::vector<fuzz::Bytes> corpus = fuzz::LoadCorpus(fuzz::CorpusFolder(), "line");
  ASSERT_FALSE(corpus.empty()) << "no recorded line octets in " << fuzz::CorpusFolder();
  DriverReceivePath path;
  path.Reestablish();
  ASSERT_EQ(path.Instance().lapd.state, (uint32_t)kEstablished);
  const unsigned freeAtStart = path.FreeElements();

  for (const fuzz::Bytes& recorded : corpus) {
    path.Reestablish();
    EXPECT_EQ(fuzz::FeedOne("line receive", recorded, [&](const uint8_t* d, size_t n) { return path.Feed(d, n); }),
              Verdict::Taken);
  }
  fuzz::Budget budget = fuzz::BudgetFromEnvironment(21, 5000);
  // After the opening flag: address, control, and the first octets of the I field
  // (the layer-3 header's length word).
  fuzz::Mutator mutator(budget.seed, corpus, {{1, 1, false, 3}, {2, 1, false, 0xFF}, {7, 1, false, 250}});
  uint64_t tick = 0;
  fuzz::Result r = fuzz::RunCampaign("line receive", mutator, budget, [&](const uint8_t* d, size_t n) {
    path.Reestablish();
    Verdict v = path.Feed(d, n);
    path.Settle(++tick);
    return v;
  });
  EXPECT_GT(r.taken, 0u);
  EXPECT_GT(r.refused, 0u);

  // Usable for the next valid input: the link comes up again and takes a frame.
  path.Reestablish();
  EXPECT_EQ(path.Instance().lapd.state, (uint32_t)kEstablished);
  // The pools hold what they held at the start, give or take the line's reserves
  // and the frames layer 2 still queues.
  EXPECT_GE(path.FreeElements() + 8, freeAtStart);
}
