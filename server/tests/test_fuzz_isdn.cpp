// Seeded mutations of the CAPI messages the ISDN transport reads (recorded as the
// CAPI stand-in handed them out during calls placed and taken, data both ways and
// clearings) against the server's connection object through its own poll: each
// message lies in a block of exactly its length that ends right before an
// inaccessible page, and a data indication's block (the driver's memory the
// message points to) likewise. The driver is the scripted one of this test: what
// the connection puts is taken and counted.
#include <gtest/gtest.h>
#include "Campaign.h"
#include "CapiConnection.h"
#include "Corpus.h"
#include "GuardPageHeap.h"
#include "ScriptedCapiDriver.h"

using namespace capi;
using fuzz::Bytes;
using fuzz::Verdict;

namespace {

// The connection's reports to this thread: how many, and every one taken off.
int TakeReports()
{
    int n = 0;
    MSG msg;
    while (PeekMessage(&msg, NULL, WM_CAPI_CALL_INDICATED, WM_CAPI_DATA_CONFIRMED, PM_REMOVE))
        ++n;
    return n;
}

class PollFeeder {
public:
    PollFeeder() : connection(&driver)
    {
        connection.SetReportThread(GetCurrentThreadId());
        MSG msg;
        PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);
        Restart(0);
    }

    // A fresh registration now and then, listening or dialling, so that messages
    // meet the states of both kinds of call.
    void Restart(uint64_t tick)
    {
        connection.Release();
        EXPECT_TRUE(connection.Register());
        connection.SetOwnNumber("123");
        if (tick % 2)
            connection.ListenStart();
        else
            connection.Dial(NULL, "456");
        TakeReports();
    }

    // The input is the message and, for a data indication, the data block behind
    // it. A driver's message always holds the length word it begins with, and that
    // word tells its length: where the input's word says more than there is, or
    // less than a header, the message is the whole input.
    Verdict Feed(const uint8_t* input, size_t size)
    {
        size_t length = size >= 2 ? size_t(input[0] | input[1] << 8) : 0;
        if (length < HeaderSize || length > size)
            length = size < 2 ? 2 : size;
        CGuardPageHeap& heap = CGuardPageHeap::Instance();
        uint8_t* message = static_cast<uint8_t*>(heap.Allocate(length));
        memset(message, 0, length);
        memcpy(message, input, length < size ? length : size);
        message[0] = uint8_t(length);
        message[1] = uint8_t(length >> 8);
        uint8_t* data = nullptr;
        if (length >= 18 && (message[4] | message[5] << 8) == DATA_B3_IND) {
            // The data block holds as many octets as the indication announces.
            size_t announced = size_t(message[16] | message[17] << 8);
            data = static_cast<uint8_t*>(heap.Allocate(announced));
            for (size_t i = 0; i < announced; ++i)
                data[i] = length + i < size ? input[length + i] : 0;
            uintptr_t address = reinterpret_cast<uintptr_t>(data);
            for (int i = 0; i < 4; ++i)
                message[12 + i] = uint8_t(uint64_t(address) >> (8 * i));
            if (length >= 30)
                for (int i = 0; i < 8; ++i)
                    message[22 + i] = uint8_t(uint64_t(address) >> (8 * i));
        }
        g_script.put.clear();
        g_script.handOut = message;
        EXPECT_TRUE(connection.Poll());
        int reports = TakeReports();
        heap.Free(message);
        heap.Free(data);
        return reports > 0 || !g_script.put.empty() ? Verdict::Taken : Verdict::Refused;
    }

    CCapiConnection& Connection() { return connection; }

private:
    CCapiDriver driver = ScriptedDriver();
    CCapiConnection connection;
};

}  // namespace

TEST(FuzzIsdn, CapiMessagesThroughThePoll)
{
    std::vector<Bytes> corpus = fuzz::LoadCorpus(fuzz::CorpusFolder(), "capi");
    ASSERT_FALSE(corpus.empty()) << "no recorded CAPI messages in " << fuzz::CorpusFolder();
    PollFeeder feeder;
    uint64_t tick = 0;
    for (const Bytes& recorded : corpus)
        fuzz::FeedOne("capi poll", recorded, [&](const uint8_t* d, size_t n) { return feeder.Feed(d, n); });
    fuzz::Budget budget = fuzz::BudgetFromEnvironment(41, 10000);
    // The length word, the command, and the struct lengths and data length that
    // follow the first identifiers.
    fuzz::Mutator mutator(budget.seed, corpus,
                          {{0, 2, false, 0xFF}, {4, 2, false, 0x8682}, {12, 1, false, 0xFF}, {14, 1, false, 0xFF},
                           {16, 2, false, CCapiConnection::MaxDataBlock}, {18, 1, false, 0xFF}});
    fuzz::Result r = fuzz::RunCampaign("capi poll", mutator, budget, [&](const uint8_t* d, size_t n) {
        if (++tick % 64 == 0)
            feeder.Restart(tick / 64);
        return feeder.Feed(d, n);
    });
    EXPECT_GT(r.taken, 0u);
    EXPECT_GT(r.refused, 0u);
    // Usable afterwards: a fresh registration dials again.
    feeder.Restart(0);
    EXPECT_TRUE(feeder.Connection().GetFlags() & CCapiConnection::FlagRegistered);
}
