// Seeded mutations of the frames the server sent to managers (recorded on the
// simulator's side and framed as the server frames them) against the manager's
// frame reader: each input is one connection's bytes, in up to three reads, in a
// block that ends right before an inaccessible page (see tools/fuzz).
#include <gtest/gtest.h>
#include "Campaign.h"
#include "Corpus.h"
#include "KovSocket.h"
#include "LinkFrame.h"

using fuzz::Bytes;
using fuzz::Verdict;

namespace {

class CCountingSink : public COMM_EVENT {
public:
    int frames = 0;
    Bytes last;
    void OnDataFrame(const BYTE* p, int n) override { Take(p, n); }
    void OnControlFrame(const BYTE* p, int n) override { Take(p, n); }
    void OnConnectionClosed(int) override {}

private:
    void Take(const BYTE* p, int n)
    {
        EXPECT_GE(n, 0);
        ++frames;
        last.assign(p, p + n);
    }
};

Verdict FeedConnection(const uint8_t* data, size_t size)
{
    CCountingSink sink;
    CKovSocket socket(&sink);
    size_t first = size / 2, second = size - size / 5;
    socket.Feed(data, int(first));
    socket.Feed(data + first, int(second - first));
    socket.Feed(data + second, int(size - second));
    const int taken = sink.frames;
    // With nothing left waiting, the next frame of the connection comes out whole.
    if (socket.GetBuffer().GetSize() == 0) {
        const Bytes next = {0xA3, 0xFF, 0x02, 0x00, 0x01, 0x00, 0x5A, 0xA5};
        socket.Feed(next.data(), int(next.size()));
        EXPECT_EQ(sink.frames, taken + 1);
        EXPECT_EQ(sink.last, (Bytes{0x5A, 0xA5}));
    }
    return taken > 0 ? Verdict::Taken : Verdict::Refused;
}

}  // namespace

TEST(FuzzManagerFrames, ServerConnectionBytes)
{
    std::vector<Bytes> corpus = fuzz::LoadCorpus(fuzz::CorpusFolder(), "to-manager");
    ASSERT_FALSE(corpus.empty()) << "no recorded frames in " << fuzz::CorpusFolder();
    for (const Bytes& recorded : corpus)
        EXPECT_EQ(fuzz::FeedOne("manager frame reader", recorded, FeedConnection), Verdict::Taken);
    fuzz::Budget budget = fuzz::BudgetFromEnvironment(11, 20000);
    fuzz::Mutator mutator(budget.seed, corpus, {{2, 2, false, LINK_MAX_DATA_PAYLOAD}, {4, 2, false, 1}});
    fuzz::Result r = fuzz::RunCampaign("manager frame reader", mutator, budget, FeedConnection);
    EXPECT_GT(r.taken, 0u);
    EXPECT_GT(r.refused, 0u);
}
