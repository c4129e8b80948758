// The whole configuration read over the serial chain (core, Brenlo, SL_DRV, the line,
// the telephone-system simulator) equals, item by item and cell by cell, what the
// demonstration system serves from the same data set, with and without line faults.
#include "ChainFixture.h"
#include "KnownDifferences.h"

#include <cstdio>
#include <map>
#include <set>

namespace {

// Fails on every difference outside the known items; reports the known ones seen.
void ExpectSameAsReference(const DumpTable& reference, const DumpTable& read)
{
    std::map<int, std::vector<std::string>> unexplained;
    std::set<int> explained;
    for (const CellDifference& difference : Compare(reference, read)) {
        if (KnownDifferenceReason(difference.item))
            explained.insert(difference.item);
        else
            unexplained[difference.item].push_back(difference.Text());
    }
    for (const auto& item : unexplained)
        ADD_FAILURE() << "item " << item.first << " differs from the demonstration system:\n" << Joined(item.second);
    for (int item : explained)
        std::printf("known difference in item %d: %s\n", item, KnownDifferenceReason(item));
    EXPECT_EQ(reference.Items().size(), read.Items().size()) << "every item is read";
}

class WholeRead : public ChainTest {
protected:
    // Logs a core in, reads every item and compares the read with the demonstration
    // system's; false when the test cannot go on.
    bool ReadAndCompare(CoreProcess& core)
    {
        if (!LogIn(core))
            return false;
        const std::vector<std::string> read = MustStep(core, "read-all");
        std::printf("%s", Joined(read).c_str());
        ExpectSameAsReference(Reference(), DumpTable(MustStep(core, "dump")));
        return true;
    }
};

} // namespace

TEST_F(WholeRead, ReadOverTheSerialChainEqualsTheDemonstrationSystem)
{
    ASSERT_NO_FATAL_FAILURE(StartChain());
    CoreProcess core;
    ASSERT_NO_FATAL_FAILURE(StartCore(core));
    if (!ReadAndCompare(core))
        return;
    MustStep(core, "logout");
    EXPECT_EQ(0, core.Finish());
}

TEST_F(WholeRead, ReadThroughLineFaultsStillEqualsTheDemonstrationSystem)
{
    ASSERT_NO_FATAL_FAILURE(StartChain());
    // One octet in a hundred corrupted or dropped, the same ones on every run.
    ASSERT_TRUE(m_chain.SetFaults(0.005, 0.005, 20261217));
    CoreProcess core;
    ASSERT_NO_FATAL_FAILURE(StartCore(core));
    if (!ReadAndCompare(core))
        return;
    ASSERT_TRUE(m_chain.FaultsOff());

    PbxSimulator& simulator = m_chain.Simulator();
    const long long corrupted = simulator.Stat("corrupted"), dropped = simulator.Stat("dropped");
    const long long retransmitted = simulator.Stat("tx_i_retransmitted");
    const long long badFrames = simulator.Stat("rx_bad_fcs"), rejects = simulator.Stat("rej_sent");
    const long long timeouts = simulator.Stat("t1_expiries");
    std::printf("line faults: %lld octets corrupted, %lld dropped; simulator retransmitted %lld I frames, "
                "received %lld frames with a bad check sequence, sent %lld rejects, %lld T1 expiries\n",
                corrupted, dropped, retransmitted, badFrames, rejects, timeouts);
    RecordProperty("octets_corrupted", static_cast<int>(corrupted));
    RecordProperty("octets_dropped", static_cast<int>(dropped));
    RecordProperty("simulator_retransmissions", static_cast<int>(retransmitted));
    RecordProperty("frames_with_bad_fcs_from_driver", static_cast<int>(badFrames));
    EXPECT_GT(corrupted + dropped, 0) << "the faults reached the line";
    EXPECT_GT(retransmitted + badFrames + rejects + timeouts, 0) << "the faults were recovered by retransmission";
    MustStep(core, "logout");
    EXPECT_EQ(0, core.Finish());
}
