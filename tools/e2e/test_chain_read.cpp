// The whole configuration read over the serial chain (core, Brenlo, SL_DRV, the line,
// the telephone-system simulator) equals, item by item and cell by cell, what the
// demonstration system serves from the same data set, with and without line faults.
#include "ChainFixture.h"
#include "KnownDifferences.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// Fails on every cell that differs outside the known differences, on a known difference
// whose cells no longer all differ (it would hide a fault in the cells the wire now
// carries), and reports how many cells each reason covers.
void ExpectSameAsReference(const DumpTable& reference, const DumpTable& read)
{
    std::map<int, std::vector<std::string>> unexplained;
    std::map<const KnownDifference*, int> explained;  // known difference -> cells seen
    for (const CellDifference& difference : Compare(reference, read)) {
        if (const KnownDifference* known = ExplainDifference(difference))
            ++explained[known];
        else
            unexplained[difference.item].push_back(difference.Text());
    }
    for (const auto& item : unexplained)
        ADD_FAILURE() << "item " << item.first << " differs from the demonstration system:\n" << Joined(item.second);
    std::map<std::string, int> cellsByReason;
    for (const KnownDifference& known : KnownDifferences()) {
        cellsByReason[known.reason] += explained[&known];
        EXPECT_EQ(known.CellCount(), explained[&known]) << "cells of a known difference that the read holds as the "
                                                           "demonstration system does: "
                                                        << known.Text();
    }
    for (const auto& reason : cellsByReason)
        std::printf("known difference in %d cells: %s\n", reason.second, reason.first.c_str());
    EXPECT_EQ(reference.Items().size(), read.Items().size()) << "every item is read";
}

class WholeRead : public ChainTest {
protected:
    // Reads every item and compares the read with the demonstration system's.
    void ReadAndCompare(CoreProcess& core)
    {
        const std::vector<std::string> read = MustStep(core, "read-all");
        std::printf("%s", Joined(read).c_str());
        ExpectSameAsReference(Reference(), DumpTable(MustStep(core, "dump")));
    }
};

} // namespace

TEST_F(WholeRead, ReadOverTheSerialChainEqualsTheDemonstrationSystem)
{
    ASSERT_NO_FATAL_FAILURE(StartChain());
    CoreProcess core;
    ASSERT_NO_FATAL_FAILURE(StartCore(core));
    LOGIN_OR_END(core);
    ReadAndCompare(core);
    MustStep(core, "logout");
    EXPECT_EQ(0, core.Finish());
}

// The items whose whole answer is one short frame: on a line that spoils one octet in
// a hundred, a frame of 250 octets arrives whole one time in thirteen, so a read of
// the long items would take many minutes of retries; the short ones still show every
// loss recovered.
std::string ShortItems(const DumpTable& reference)
{
    std::string list;
    for (const auto& item : reference.Items())
        if (item.second.size() == 1)
            list += (list.empty() ? "" : ",") + std::to_string(item.first);
    return list;
}

TEST_F(WholeRead, ReadThroughLineFaultsStillEqualsTheDemonstrationSystem)
{
    // The telephone system polls after 300 ms without an answer instead of a second.
    ASSERT_NO_FATAL_FAILURE(StartChain("--t1 300"));
    CoreProcess core;
    ASSERT_NO_FATAL_FAILURE(StartCore(core));
    LOGIN_OR_END(core);
    // One octet in a hundred corrupted or dropped, the same ones on every run.
    ASSERT_TRUE(m_chain.SetFaults(0.005, 0.005, 20261217));
    const std::string items = ShortItems(Reference());
    const std::vector<std::string> read = MustStep(core, "read " + items);
    std::printf("%s", Joined(read).c_str());
    std::vector<std::string> dump;
    size_t start = 0;
    while (start < items.size()) {
        size_t comma = items.find(',', start);
        if (comma == std::string::npos)
            comma = items.size();
        const std::vector<std::string> lines = MustStep(core, "dump-item " + items.substr(start, comma - start));
        dump.insert(dump.end(), lines.begin(), lines.end());
        start = comma + 1;
    }
    const DumpTable faulty(dump);
    for (const CellDifference& difference : Compare(Reference(), faulty))
        if (faulty.Has(difference.item) && !ExplainDifference(difference))
            ADD_FAILURE() << difference.Text();
    EXPECT_EQ(std::count(items.begin(), items.end(), ',') + 1, static_cast<long>(faulty.Items().size()));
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

// The whole read on a line that corrupts or drops one octet in a thousand (the same
// octets on every run) equals the same read on a clean line, cell by cell. Its time
// and the frames resent are printed (and kept in the README).
TEST_F(WholeRead, AWholeReadThroughATenthOfAPercentOfLineFaultsEqualsACleanRead)
{
    ASSERT_NO_FATAL_FAILURE(StartChain());
    std::vector<std::string> cleanDump;
    DWORD cleanMs = 0;
    {
        CoreProcess core;
        ASSERT_NO_FATAL_FAILURE(StartCore(core));
        LOGIN_OR_END(core);
        const DWORD start = GetTickCount();
        MustStep(core, "read-all");
        cleanMs = GetTickCount() - start;
        cleanDump = MustStep(core, "dump");
        MustStep(core, "logout");
        EXPECT_EQ(0, core.Finish());
    }
    PbxSimulator& simulator = m_chain.Simulator();
    const long long retransmittedBefore = simulator.Stat("tx_i_retransmitted");
    const long long badBefore = simulator.Stat("rx_bad_fcs"), rejectsBefore = simulator.Stat("rej_sent");
    const long long expiriesBefore = simulator.Stat("t1_expiries");
    ASSERT_TRUE(m_chain.SetFaults(0.0005, 0.0005, 20261218));
    CoreProcess core;
    ASSERT_NO_FATAL_FAILURE(StartCore(core));
    LOGIN_OR_END(core);
    const DWORD start = GetTickCount();
    MustStep(core, "read-all");
    const DWORD faultyMs = GetTickCount() - start;
    const DumpTable faulty(MustStep(core, "dump"));
    ASSERT_TRUE(m_chain.FaultsOff());
    const DumpTable clean(cleanDump);
    for (const CellDifference& difference : Compare(clean, faulty))
        ADD_FAILURE() << "differs from the clean read: " << difference.Text();
    EXPECT_EQ(clean.Items().size(), faulty.Items().size());

    const long long corrupted = simulator.Stat("corrupted"), dropped = simulator.Stat("dropped");
    const long long retransmitted = simulator.Stat("tx_i_retransmitted") - retransmittedBefore;
    const long long badFrames = simulator.Stat("rx_bad_fcs") - badBefore;
    const long long rejects = simulator.Stat("rej_sent") - rejectsBefore;
    const long long expiries = simulator.Stat("t1_expiries") - expiriesBefore;
    std::printf("whole read: clean %.2f s, with 0.1%% line faults %.2f s (%lld octets corrupted, %lld dropped); "
                "the system resent %lld I frames, received %lld frames of the driver with a bad check sequence, "
                "sent %lld rejects, %lld T1 expiries\n",
                cleanMs / 1000.0, faultyMs / 1000.0, corrupted, dropped, retransmitted, badFrames, rejects,
                expiries);
    RecordProperty("clean_ms", static_cast<int>(cleanMs));
    RecordProperty("faulty_ms", static_cast<int>(faultyMs));
    RecordProperty("simulator_retransmissions", static_cast<int>(retransmitted));
    EXPECT_GT(corrupted + dropped, 0) << "the faults reached the line";
    MustStep(core, "logout");
    EXPECT_EQ(0, core.Finish());
}
