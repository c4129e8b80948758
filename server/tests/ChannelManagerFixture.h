// A channel manager thread on this test process's own ports, started and stopped
// around each test case.
#pragma once
#include <gtest/gtest.h>
#include "CmIpc.h"
#include "ManagerClient.h"
#include "ThreadEnd.h"

class ChannelManagerFixture : public ::testing::Test {
protected:
    typedef CManagerClient::Bytes Bytes;

    // Starts the channel manager; transports from the factory (none when NULL).
    void StartChannelManager(CCmIpc::TransportFactory factory)
    {
        m_base = TestBasePort();
        ASSERT_NE(m_base, 0) << "no free block of test ports";
        m_cmipc = static_cast<CCmIpc*>(
            AfxBeginThread(RUNTIME_CLASS(CCmIpc), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        m_cmipc->m_bAutoDelete = FALSE;
        m_cmipc->SetSlotPorts(m_base, false);
        m_cmipc->SetTransportFactory(factory);
        m_cmipc->ResumeThread();
        ASSERT_TRUE(m_cmipc->WaitReady(10000));
        ASSERT_EQ(m_cmipc->CountListeningSlots(), SLOT_COUNT);
    }
    // The way the program ends it: close the link, then quit with an event.
    void TearDown() override
    {
        if (!m_cmipc)
            return;
        HANDLE done = CreateEvent(NULL, TRUE, FALSE, NULL);
        m_cmipc->PostThreadMessage(WM_CMIPC_CLOSE, WM_CMIPC_CLOSE, 0);
        m_cmipc->PostThreadMessage(WM_QUIT, 0, reinterpret_cast<LPARAM>(done));
        EXPECT_EQ(WaitForSingleObject(done, 15000), WAIT_OBJECT_0);
        AwaitThreadEnd(m_cmipc->m_hThread, 15000);
        CloseHandle(done);
        delete m_cmipc;
        m_cmipc = nullptr;
    }
    // Sends one frame and reads the answer, which must be of the same kind; empty
    // when none came.
    static Bytes Exchange(CManagerClient& client, unsigned kind, const Bytes& payload)
    {
        Bytes answer;
        unsigned answerKind = 99;
        if (!client.SendFrame(kind, payload) || !client.ReadFrame(answer, answerKind))
            return {};
        EXPECT_EQ(answerKind, kind);
        return answer;
    }
    unsigned short Port(int slot) const { return static_cast<unsigned short>(m_base + 2 * slot); }

    unsigned short m_base = 0;
    CCmIpc* m_cmipc = nullptr;
};
