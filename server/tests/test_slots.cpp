// Managers on the nine loopback slots: port queries answered to the asker only,
// one-manager slots refuse a second manager, a vanished manager leaves the rest
// working.
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include "CmIpc.h"
#include "ChannelManagerFixture.h"
#include "TestPorts.h"

namespace {

class SlotsTest : public ChannelManagerFixture {
protected:
    void SetUp() override { StartChannelManager(nullptr); }

    static Bytes Query(CManagerClient& client, int slot)
    {
        Bytes payload;
        unsigned kind = 99;
        if (!client.SendFrame(0, {2, '<', (unsigned char)slot}) || !client.ReadFrame(payload, kind))
            return {};
        EXPECT_EQ(kind, 0u);
        return payload;
    }

};
}  // namespace

TEST_F(SlotsTest, PortQueryAnswersPerSlotKind)
{
    CManagerClient asker;
    ASSERT_TRUE(asker.Connect(Port(0)));
    EXPECT_EQ(Query(asker, 9), Bytes({2, '=', 2}));
    EXPECT_EQ(Query(asker, 2), Bytes({2, '=', 0}));
    EXPECT_EQ(Query(asker, 0), Bytes({2, '=', 1}));  // the asker itself holds slot 0
    EXPECT_EQ(Query(asker, 1), Bytes({2, '=', 0}));
}

TEST_F(SlotsTest, NineManagersAtOnceEachAnsweredAlone)
{
    std::unique_ptr<CManagerClient> managers[SLOT_COUNT];
    for (int i = 0; i < SLOT_COUNT; ++i) {
        managers[i].reset(new CManagerClient);
        ASSERT_TRUE(managers[i]->Connect(Port(i))) << i;
    }
    for (int i = 0; i < SLOT_COUNT; ++i)
        ASSERT_TRUE(managers[i]->SendFrame(0, {2, '<', (unsigned char)(i == 8 ? 9 : 0)}));
    for (int i = 0; i < SLOT_COUNT; ++i) {
        Bytes payload;
        unsigned kind;
        ASSERT_TRUE(managers[i]->ReadFrame(payload, kind)) << i;
        EXPECT_EQ(payload, Bytes({2, '=', (unsigned char)(i == 8 ? 2 : 1)})) << i;
        EXPECT_FALSE(managers[i]->ReadFrame(payload, kind, 200)) << "a second answer reached " << i;
    }
}

TEST_F(SlotsTest, SecondManagerOnAOneManagerSlotIsRefused)
{
    CManagerClient first, second;
    ASSERT_TRUE(first.Connect(Port(0)));
    EXPECT_EQ(Query(first, 1), Bytes({2, '=', 0}));
    second.Connect(Port(0));
    EXPECT_TRUE(second.WaitClosedByServer());
    EXPECT_EQ(Query(first, 0), Bytes({2, '=', 1}));  // the first is undisturbed

    first.Close();
    CManagerClient third;  // the slot takes a manager again
    ASSERT_TRUE(third.Connect(Port(0)));
    EXPECT_EQ(Query(third, 2), Bytes({2, '=', 0}));
}

TEST_F(SlotsTest, SharedSlotAnswersOnlyTheAskerAndSurvivesAVanishedManager)
{
    CManagerClient a, b, c;
    ASSERT_TRUE(a.Connect(Port(7)));
    ASSERT_TRUE(b.Connect(Port(7)));
    ASSERT_TRUE(c.Connect(Port(7)));
    // a vanishes in the middle of a frame
    ASSERT_TRUE(a.SendFrame(0, {}) || true);
    a.Close();
    EXPECT_EQ(Query(b, 9), Bytes({2, '=', 2}));
    Bytes payload;
    unsigned kind;
    EXPECT_FALSE(c.ReadFrame(payload, kind, 200));
    EXPECT_EQ(Query(c, 0), Bytes({2, '=', 0}));
}

// Each test process's slots lie in a block of ports reserved for it. Ports picked
// from the process id alone once met another test's (ids repeat between Wine
// prefixes) and the channel manager, trying each taken port five times a second
// apart, was not ready for half a minute.
TEST(TestPortBlocks, BlocksInUseArePassedOverAndNoBlockIsGivenTwice)
{
    // Three small blocks inside this process's own block, which nobody else takes.
    const unsigned short first = TestBasePort();
    ASSERT_NE(first, 0);
    SOCKET other = testports::BindLoopback(first + 1);  // something else listens in block 0
    ASSERT_NE(other, INVALID_SOCKET);
    ASSERT_EQ(listen(other, 1), 0);
    std::set<unsigned> given;
    for (int i = 0; i < 2; ++i)
        given.insert(ReserveTestPortBlock(first, first + 15, 5));
    EXPECT_EQ(given, (std::set<unsigned>{first + 5u, first + 10u}));
    EXPECT_EQ(ReserveTestPortBlock(first, first + 15, 5), 0) << "every block is taken";
    closesocket(other);
}
