// Managers open channels through the channel manager and layer 3 to a scripted
// telephone system; their data frames are answered; on a shared slot one manager's
// close leaves the others' channel open.
#include <gtest/gtest.h>
#include <algorithm>
#include "CmIpc.h"
#include "LinkValues.h"
#include "ChannelManagerFixture.h"
#include "ScriptedSystem.h"
#include "Trace.h"
#include "TestFolder.h"
#include <string>

namespace {

class ChannelsTest : public ChannelManagerFixture {
protected:
    // Each test gets its own channel manager, started with the scripted telephone system as its
    // transport, so no channel state is set up by the tests themselves.
    void SetUp() override { StartChannelManager(&CScriptedSystem::Create); }

    // The scripted system answers a data frame with the same bytes backwards, which tells a real
    // answer from a mere echo. The parameter is a copy, so the caller's bytes stay as sent.
    static Bytes Reversed(Bytes b)
    {
        std::reverse(b.begin(), b.end());
        return b;
    }

};
}  // namespace

TEST_F(ChannelsTest, OpenExchangeAndCloseOneChannel)
{
    CManagerClient manager;
    ASSERT_TRUE(manager.Connect(Port(3)));
    // The sixth byte of the acknowledgement is the channel, which equals the slot the manager
    // connected to: port 3 gives channel 3.
    EXPECT_EQ(Exchange(manager, 0, {0, 20, 1, 0, 2, 0}), Bytes({0, 21, 0, 0x34, 0x12, 3, 0}));
    Bytes data = {0x10, 0x00, 0x05, 0x00, 'p', 'i', 'n', 'g'};
    EXPECT_EQ(Exchange(manager, 1, data), Reversed(data));
    EXPECT_EQ(Exchange(manager, 0, {0, 23}), Bytes({0, 24}));
    EXPECT_EQ(GetChannelState(3), CHANNEL_CLOSED);
}

TEST_F(ChannelsTest, NineManagersEachGetTheirOwnAnswers)
{
    CManagerClient managers[SLOT_COUNT];
    // All nine requests go out before any answer is read, so the opens overlap and a mixed-up
    // answer would show as a wrong channel byte.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        ASSERT_TRUE(managers[i].Connect(Port(i)));
        ASSERT_TRUE(managers[i].SendFrame(0, {0, 20, 1, 0, 2, 0}));
    }
    for (int i = 0; i < SLOT_COUNT; ++i) {
        Bytes answer;
        unsigned kind;
        ASSERT_TRUE(managers[i].ReadFrame(answer, kind)) << i;
        EXPECT_EQ(answer, Bytes({0, 21, 0, 0x34, 0x12, (unsigned char)i, 0})) << i;
    }
    // The slot number ends each payload and so leads the reversed answer: slot 5 sends 1, 2, 3, 5
    // and must read 5, 3, 2, 1.
    for (int i = 0; i < SLOT_COUNT; ++i)
        ASSERT_TRUE(managers[i].SendFrame(1, {1, 2, 3, (unsigned char)i}));
    for (int i = 0; i < SLOT_COUNT; ++i) {
        Bytes answer;
        unsigned kind;
        ASSERT_TRUE(managers[i].ReadFrame(answer, kind)) << i;
        EXPECT_EQ(answer, Bytes({(unsigned char)i, 3, 2, 1})) << i;
        EXPECT_FALSE(managers[i].ReadFrame(answer, kind, 200)) << "extra frame at " << i;
    }
}

TEST_F(ChannelsTest, OneManagerClosingOrVanishingLeavesTheSharedChannelOpen)
{
    CManagerClient a, b, c;
    ASSERT_TRUE(a.Connect(Port(7)));
    ASSERT_TRUE(b.Connect(Port(7)));
    ASSERT_TRUE(c.Connect(Port(7)));
    EXPECT_EQ(Exchange(a, 0, {0, 20, 1, 0, 2, 0}), Bytes({0, 21, 0, 0x34, 0x12, 7, 0}));
    Bytes ignored;
    unsigned kind;
    // Neither b nor c asked for anything, yet both receive the answer to a's open. It has to be
    // read off here, or the next exchange would take it for its own answer.
    ASSERT_TRUE(b.ReadFrame(ignored, kind));  // the system's acknowledgement reaches the slot
    ASSERT_TRUE(c.ReadFrame(ignored, kind));
    EXPECT_EQ(Exchange(b, 0, {0, 20, 1, 0, 2, 0}), Bytes({0, 21}));  // already open

    EXPECT_EQ(Exchange(a, 0, {0, 23}), Bytes({0, 24}));
    EXPECT_FALSE(b.ReadFrame(ignored, kind, 200)) << "the close answer reached another manager";

    // c vanishes in the middle of a frame; b keeps working.
    c.SendFrame(1, {});
    c.Close();
    Bytes data = {9, 8, 7};
    // In the first test the sole manager's close left the channel closed; here b is still on the
    // slot, so it must stay open.
    EXPECT_EQ(GetChannelState(7), CHANNEL_OPEN);
    Bytes answer = Exchange(b, 1, data);
    EXPECT_EQ(answer, Reversed(data));
}

TEST_F(ChannelsTest, TraceRecordsEventsButNeverTheFramesContents)
{
    std::string folder = MakeTestFolder("channels");
    std::string path = folder + "\\trace.txt";
    WriteWholeFile(path, "");
    SetTraceFolder(folder.c_str());

    CManagerClient manager;
    ASSERT_TRUE(manager.Connect(Port(1)));
    EXPECT_EQ(Exchange(manager, 0, {0, 20, 1, 0, 2, 0}).size(), 7u);
    Bytes login = {0x20, 0x00, 0x06, 0x00, 's', 'e', 'c', 'r', 'e', 't'};  // a log-in with its password
    EXPECT_EQ(Exchange(manager, 1, login), Reversed(login));
    // The trace must be written out before it is read, or the checks for absent text could pass on
    // an incomplete file.
    ASSERT_TRUE(TraceWaitWritten(5000));

    std::string text = ReadWholeFile(path);
    // Finding an expected event proves that tracing was on; an empty file would satisfy the two
    // checks below.
    EXPECT_NE(text.find("Connection accepted using port"), std::string::npos);
    EXPECT_EQ(text.find("secret"), std::string::npos);
    // This is the password backwards, as the system's answer carries it, so both directions are
    // covered.
    EXPECT_EQ(text.find("terces"), std::string::npos);
}
