// What a manager program sees of the server's slots: they listen on the loopback
// address only unless remote managers are allowed; a manager asks on the slot at
// SocketPort + 14 whether slot 0 is free, then connects there and opens a channel;
// with nine managers connected a tenth on a taken slot is turned away while the
// others keep being answered.
#include <gtest/gtest.h>
#include <memory>
#include "ChannelManagerFixture.h"
#include "ScriptedSystem.h"
#include "SlotListenSocket.h"

namespace {

class ManagerSlotsTest : public ChannelManagerFixture {
protected:
    void SetUp() override { StartChannelManager(&CScriptedSystem::Create); }
};

}  // namespace

TEST(SlotListener, ListensOnLoopbackUnlessRemoteManagersAreAllowed)
{
    ASSERT_TRUE(AfxSocketInit());
    struct Case {
        bool allowRemote;
        const char* address;
    } cases[] = {{false, "127.0.0.1"}, {true, "0.0.0.0"}};
    ASSERT_NE(TestBasePort(), 0) << "no free block of test ports";
    UINT port = TestBasePort() + 18;  // above the nine slots of this process
    for (const Case& c : cases) {
        CSlotListenSocket slot(GetCurrentThreadId(), 0);
        ASSERT_EQ(slot.CreateAndListen(port, c.allowRemote, 1), port) << c.address;
        CString address;
        UINT boundPort = 0;
        ASSERT_TRUE(slot.GetSockName(address, boundPort));
        EXPECT_EQ(address, c.address);
        EXPECT_EQ(boundPort, port);
        slot.Shutdown();
    }
}

TEST_F(ManagerSlotsTest, ManagerAsksOnTheQuerySlotThenOpensAChannelOnSlotZero)
{
    CManagerClient query;
    ASSERT_TRUE(query.Connect(m_base + 14));
    EXPECT_EQ(Exchange(query, 0, {2, '<', 0}), Bytes({2, '=', 0}));
    query.Close();

    CManagerClient manager;
    ASSERT_TRUE(manager.Connect(Port(0)));
    EXPECT_EQ(Exchange(manager, 0, {0, 20, 1, 0, 2, 0}), Bytes({0, 21, 0, 0x34, 0x12, 0, 0}));
    Bytes data = {0x10, 0x00, 0x02, 0x00, 'h', 'i'};
    EXPECT_EQ(Exchange(manager, 1, data), Bytes({'i', 'h', 0x00, 0x02, 0x00, 0x10}));
}

TEST_F(ManagerSlotsTest, TenthManagerOnATakenSlotIsTurnedAwayAndTheNineGoOn)
{
    std::unique_ptr<CManagerClient> managers[SLOT_COUNT];
    for (int i = 0; i < SLOT_COUNT; ++i) {
        managers[i].reset(new CManagerClient);
        ASSERT_TRUE(managers[i]->Connect(Port(i))) << i;
        EXPECT_EQ(Exchange(*managers[i], 0, {2, '<', 9}), Bytes({2, '=', 2})) << i;
    }
    CManagerClient tenth;
    tenth.Connect(Port(4));
    EXPECT_TRUE(tenth.WaitClosedByServer());
    for (int i = 0; i < SLOT_COUNT; ++i)
        EXPECT_EQ(Exchange(*managers[i], 0, {2, '<', 4}), Bytes({2, '=', 1})) << i;
}
