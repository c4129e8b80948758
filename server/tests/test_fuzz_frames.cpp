// Seeded mutations of recorded traffic against the server's two receive parsers:
// the frame receiver of a manager connection (the frames managers sent, as the
// simulator saw them arrive) and the layer-3 sort of the telephone system's frames
// (CCmIpcFrame, on the frames the system sent). Every input lies in a block that
// ends right before an inaccessible page; a read past it faults and the campaign
// prints the input (see tools/fuzz).
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "Campaign.h"
#include "Corpus.h"
#include "CmIpcFrame.h"
#include "FrameReceiver.h"
#include "LinkValues.h"
#include "tests/PlantedOverRead.h"

using fuzz::Bytes;
using fuzz::Verdict;

namespace {

const uint64_t kInputs = 20000;

// A manager connection's receiver that checks every frame it cuts out.
class CheckingReceiver : public CFrameReceiver {
public:
    int checked = 0, dropped = 0;
    std::vector<Bytes> messages;
    bool BufferEmpty() const { return GetReceiveBuffer().GetSize() == 0; }

protected:
    void OnFrame(int total) override
    {
        // The frame lies whole at the buffer's front.
        EXPECT_GE(GetReceiveBuffer().GetSize(), total);
        bool control = false;
        CByteArray* message = CheckFrame(GetReceiveBuffer().GetData(), total, 3, control);
        if (message == nullptr) {
            ++dropped;
            return;
        }
        ++checked;
        EXPECT_EQ(int(message->GetSize()), total - CLinkFrameHeader::Size + 1);
        EXPECT_EQ(message->GetAt(0), 3);
        messages.emplace_back(message->GetData(), message->GetData() + message->GetSize());
        delete message;
    }
};

Bytes ValidFrame()
{
    return {0xA3, 0xFF, 0x03, 0x00, 0x01, 0x00, 0x10, 0x20, 0x30};
}

// One connection's bytes: the input in up to three reads, then a valid frame,
// which must come out whole whenever the input left nothing waiting.
Verdict FeedConnection(const uint8_t* data, size_t size)
{
    CheckingReceiver receiver;
    size_t first = size / 3, second = size - size / 4;
    receiver.Feed(data, int(first));
    receiver.Feed(data + first, int(second - first));
    receiver.Feed(data + second, int(size - second));
    const int taken = receiver.checked;
    if (receiver.BufferEmpty()) {
        Bytes valid = ValidFrame();
        receiver.Feed(valid.data(), int(valid.size()));
        EXPECT_EQ(receiver.checked, taken + 1);
        if (!receiver.messages.empty())
            EXPECT_EQ(receiver.messages.back(), (Bytes{3, 0x10, 0x20, 0x30}));
    }
    return taken > 0 ? Verdict::Taken : Verdict::Refused;
}

// Layer 3's sort of one received frame, as the thread does it: the version check
// while the link comes up, then primitive or channel data.
Verdict SortSystemFrame(const uint8_t* data, size_t size)
{
    CCmIpcBytes frame(data, int(size));
    if (CCmIpcFrame::IsVersionFrame(frame))
        CCmIpcFrame::IsVersionAccepted(frame);
    BOOL primitive = CCmIpcFrame::Classify(frame);
    ResetChannelTable();
    // Channel data goes on only with a length that matches the frame.
    bool whole = !primitive && size >= CCmIpcFrame::HeaderSize
                 && CCmIpcFrame::Length(frame) + CCmIpcFrame::HeaderSize == size && CCmIpcFrame::Length(frame) > 0;
    return primitive || whole ? Verdict::Taken : Verdict::Refused;
}

// A manager's request becomes a frame to the system, or is refused.
Verdict BuildSystemFrame(const uint8_t* data, size_t size)
{
    CByteArray request;
    request.SetSize(INT_PTR(size));
    if (size)
        memcpy(request.GetData(), data, size);
    CByteArray out;
    BOOL built = request.GetSize() >= 3 && request[1] == 0 ? CCmIpcFrame::BuildPrimitive(out, request)
                                                           : CCmIpcFrame::BuildData(out, request);
    if (!built)
        return Verdict::Refused;
    EXPECT_GE(out.GetSize(), CCmIpcFrame::HeaderSize);
    EXPECT_EQ(CCmIpcFrame::Length(out) + CCmIpcFrame::HeaderSize, unsigned(out.GetSize()));
    return Verdict::Taken;
}

std::vector<Bytes> Corpus(const char* kind)
{
    std::vector<Bytes> corpus = fuzz::LoadCorpus(fuzz::CorpusFolder(), kind);
    EXPECT_FALSE(corpus.empty()) << "no recorded " << kind << " in " << fuzz::CorpusFolder();
    return corpus;
}

}  // namespace

TEST(FuzzServerFrames, ManagerConnectionBytes)
{
    std::vector<Bytes> corpus = Corpus("to-server");
    // The header's length field (offset 2): 0, 1, the longest data payload, one past.
    fuzz::Mutator mutator(fuzz::BudgetFromEnvironment(1, kInputs).seed, corpus,
                          {{2, 2, false, LINK_MAX_DATA_PAYLOAD}, {4, 2, false, 1}});
    for (const Bytes& recorded : corpus)
        EXPECT_EQ(fuzz::FeedOne("server frame receiver", recorded, FeedConnection), Verdict::Taken);
    fuzz::Result r = fuzz::RunCampaign("server frame receiver", mutator, fuzz::BudgetFromEnvironment(1, kInputs),
                                       FeedConnection);
    EXPECT_GT(r.taken, 0u);
    EXPECT_GT(r.refused, 0u);
}

TEST(FuzzServerFrames, SystemFramesAtLayer3)
{
    std::vector<Bytes> corpus = Corpus("cmipc");
    // The layer-3 header: primitive, channel and length words.
    fuzz::Mutator mutator(fuzz::BudgetFromEnvironment(2, kInputs).seed, corpus,
                          {{0, 2, false, 10}, {2, 2, false, 255}, {4, 2, false, CCmIpcFrame::MaxData}});
    for (const Bytes& recorded : corpus)
        EXPECT_EQ(fuzz::FeedOne("layer-3 sort", recorded, SortSystemFrame), Verdict::Taken) << fuzz::ToHex(recorded);
    fuzz::Result r = fuzz::RunCampaign("layer-3 sort", mutator, fuzz::BudgetFromEnvironment(2, kInputs), SortSystemFrame);
    EXPECT_GT(r.taken, 0u);
    EXPECT_GT(r.refused, 0u);
}

TEST(FuzzServerFrames, ManagerRequestsToTheSystem)
{
    // The channel manager's message: slot, then the control or data payload.
    std::vector<Bytes> corpus;
    for (const Bytes& frame : Corpus("to-server")) {
        Bytes request = {2};
        request.insert(request.end(), frame.begin() + CLinkFrameHeader::Size, frame.end());
        corpus.push_back(request);
    }
    fuzz::Mutator mutator(fuzz::BudgetFromEnvironment(3, kInputs).seed, corpus, {{2, 1, false, 25}});
    fuzz::Result r = fuzz::RunCampaign("layer-3 request", mutator, fuzz::BudgetFromEnvironment(3, kInputs),
                                       BuildSystemFrame);
    EXPECT_GT(r.taken, 0u);
}

namespace {

// How the fault handler tells a read of the guard page behind an input: an access
// violation, "read of" its address. Where the i686 suite runs under qemu's user-mode
// emulation of i386 (scripts/i386-session.sh sets I686_RUN=emulated), the emulator
// hands the segmentation fault to Wine without the processor's trap number, and Wine
// reports it as an illegal instruction (0xc000001d) without the address: the same
// fault, told with less. The setting says how the 32-bit build runs: the x86_64 build
// beside it runs under 64-bit Wine on the processor itself.
std::string GuardPageReadReport()
{
    const char* run = getenv("I686_RUN");
    const bool emulated = sizeof(void*) == 4 && run != nullptr && std::string(run) == "emulated";
    return emulated ? "exception 0xc000001d" : "read of";
}

}  // namespace

// The campaign's own check: a copy of the frame check with an over-read planted on
// purpose (tools/fuzz/tests/PlantedOverRead.h) is caught by the guard page behind
// the input, and the campaign prints the input that did it.
TEST(FuzzServerFrames, PlantedOverReadInACopyOfTheFrameCheckIsCaught)
{
    std::vector<Bytes> corpus = Corpus("to-server");
    auto planted = [](const uint8_t* data, size_t size) {
        std::vector<uint8_t> message;
        return PlantedCheckFrame(data, int(size), message) ? Verdict::Taken : Verdict::Refused;
    };
    fuzz::Budget budget;
    budget.seed = 4;
    budget.inputs = 20000;
    fuzz::Mutator mutator(budget.seed, corpus, {{2, 2, false, LINK_MAX_DATA_PAYLOAD}});
    EXPECT_EXIT(fuzz::RunCampaign("planted frame check", mutator, budget, planted),
                ::testing::ExitedWithCode(fuzz::FaultExitCode), "FUZZ FAULT in planted frame check: " + GuardPageReadReport());
}
