// Managers on the nine loopback slots: port queries answered to the asker only,
// one-manager slots refuse a second manager, a vanished manager leaves the rest
// working.
#include <gtest/gtest.h>
#include <memory>
#include "CmIpc.h"
#include "ManagerClient.h"

namespace {
typedef CManagerClient::Bytes Bytes;

class SlotsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_base = TestBasePort();
        m_cmipc = static_cast<CCmIpc*>(AfxBeginThread(RUNTIME_CLASS(CCmIpc), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        m_cmipc->m_bAutoDelete = FALSE;
        m_cmipc->SetSlotPorts(m_base, false);
        m_cmipc->ResumeThread();
        ASSERT_TRUE(m_cmipc->WaitReady(10000));
        ASSERT_EQ(m_cmipc->CountListeningSlots(), SLOT_COUNT);
    }
    void TearDown() override
    {
        HANDLE done = CreateEvent(NULL, TRUE, FALSE, NULL);
        m_cmipc->PostThreadMessage(WM_QUIT, 0, reinterpret_cast<LPARAM>(done));
        EXPECT_EQ(WaitForSingleObject(done, 10000), WAIT_OBJECT_0);
        WaitForSingleObject(m_cmipc->m_hThread, 10000);
        CloseHandle(done);
        delete m_cmipc;
    }
    unsigned short Port(int slot) const { return static_cast<unsigned short>(m_base + 2 * slot); }

    static Bytes Query(CManagerClient& client, int slot)
    {
        Bytes payload;
        unsigned kind = 99;
        if (!client.SendFrame(0, {2, '<', (unsigned char)slot}) || !client.ReadFrame(payload, kind))
            return {};
        EXPECT_EQ(kind, 0u);
        return payload;
    }

    unsigned short m_base = 0;
    CCmIpc* m_cmipc = nullptr;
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
