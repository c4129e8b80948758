// The channel manager's wait, dial, release and settings-change paths, driven by
// managers over TCP against a scripted telephone system whose opens the test may
// hold back and whose waiting ISDN link only listens until the test places a call.
#include <gtest/gtest.h>
#include "ChannelManagerFixture.h"
#include "CmIpcFrame.h"
#include "LinkValues.h"
#include "ScriptedSystem.h"
#include "ServerSettings.h"
#include <string>
#include <vector>

namespace {

// A test may make layer 3 take its close late: layer 3 takes its messages through
// this hook, installed on its thread by the transport factory (which runs there),
// and waits as it takes WM_CMIPC_CLOSE while the close is held.
HANDLE g_closeLetThrough = CreateEvent(NULL, TRUE, TRUE, NULL);

LRESULT CALLBACK HoldLayer3Close(int code, WPARAM removal, LPARAM lParam)
{
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && removal == PM_REMOVE && message->message == WM_CMIPC_CLOSE)
        WaitForSingleObject(g_closeLetThrough, 10000);
    return CallNextHookEx(NULL, code, removal, lParam);
}

CWinThread* CreateWithHoldableClose(int type, DWORD layer3Thread)
{
    if (type == 0)
        SetWindowsHookExA(WH_GETMESSAGE, HoldLayer3Close, NULL, GetCurrentThreadId());
    return CScriptedSystem::CreateWithIsdn(type, layer3Thread);
}

// Layer 3 takes no close while this lives (or until LetThrough).
class HeldLayer3Close {
public:
    HeldLayer3Close() { ResetEvent(g_closeLetThrough); }
    ~HeldLayer3Close() { LetThrough(); }
    void LetThrough() { SetEvent(g_closeLetThrough); }
};

class ChannelStatesTest : public ChannelManagerFixture {
protected:
    void SetUp() override
    {
        std::string key = "Software\\BrenloTests\\channel-states-" + std::to_string(GetCurrentProcessId()) + "\\Settings";
        UseServerSettingsKey(key.c_str());
        GetServerSettings().SetWorkingMode(0);
        GetServerSettings().SetConnectionType(ConnectionTypeAtStart());
        CScriptedSystem::HoldOpens(false);
        StartChannelManager(&CreateWithHoldableClose);
        ASSERT_TRUE(WaitFor([] { return g_isdnAvailable != 0; }));
    }
    virtual int ConnectionTypeAtStart() const { return 0; }

    template <class Condition> static bool WaitFor(Condition condition, DWORD ms = 5000)
    {
        for (DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(20))
            if (condition())
                return true;
        return condition();
    }
    bool WaitForState(CCmIpc::EState state) { return WaitFor([&] { return m_cmipc->GetState() == state; }); }

    static Bytes CallRequest(BYTE code, const char* own, const char* dial = "")
    {
        Bytes request = {1, code};
        for (const char* field : {own, dial})
            for (int i = 0; i < 24; ++i)
                request.push_back(i < int(strlen(field)) ? BYTE(field[i]) : 0);
        return request;
    }
    static Bytes Wait() { return CallRequest(40, "123"); }
    static Bytes Dial() { return CallRequest(46, "123", "4711"); }
    static Bytes Open() { return {0, 20, 1, 0, 2, 0}; }
    static Bytes Ack(BYTE channel) { return {0, 21, 0, 0x34, 0x12, channel, 0}; }

    static Bytes Read(CManagerClient& manager, int timeoutMs = 5000)
    {
        Bytes answer;
        unsigned kind = 0;
        if (!manager.ReadFrame(answer, kind, timeoutMs))
            return {};
        return answer;
    }
    // A manager on `slot` whose wait request was acknowledged: the ISDN link listens.
    void WaitingManager(CManagerClient& manager, int slot)
    {
        ASSERT_TRUE(manager.Connect(Port(slot)));
        ASSERT_EQ(Exchange(manager, 0, Wait()), Bytes({1, 41}));
        ASSERT_EQ(m_cmipc->GetState(), CCmIpc::WaitUp);
    }
};

}  // namespace

// Its manager went while the link came up: a new manager on the slot gets one
// acknowledgement, its own.
TEST_F(ChannelStatesTest, AQueuedOpenOfAManagerThatWentIsNotSent)
{
    CScriptedSystem::HoldOpens(true);
    CManagerClient gone, next;
    ASSERT_TRUE(gone.Connect(Port(2)));
    ASSERT_TRUE(gone.SendFrame(0, Open()));
    ASSERT_TRUE(WaitForState(CCmIpc::Connecting));
    gone.Close();
    Sleep(300);
    ASSERT_TRUE(next.Connect(Port(2)));
    ASSERT_TRUE(next.SendFrame(0, Open()));
    Sleep(200);
    CScriptedSystem::ReleaseOpens();
    EXPECT_EQ(Read(next), Ack(2));
    EXPECT_EQ(Read(next, 500), Bytes()) << "a second acknowledgement";
}

// A close while the waiting link comes up answers the wait, and nothing of it is
// handed on to the next link.
TEST_F(ChannelStatesTest, ACloseWhileAWaitComesUpAnswersItAndTheServerGoesOn)
{
    CScriptedSystem::HoldOpens(true);
    CManagerClient manager;
    ASSERT_TRUE(manager.Connect(Port(1)));
    ASSERT_TRUE(manager.SendFrame(0, Wait()));
    ASSERT_TRUE(WaitForState(CCmIpc::WaitConnecting));
    m_cmipc->PostThreadMessage(WM_CMIPC_CLOSE, WM_CMIPC_CLOSE, 0);
    EXPECT_EQ(Read(manager), Bytes({1, 42, 0}));
    CScriptedSystem::ReleaseOpens();
    ASSERT_TRUE(WaitForState(CCmIpc::LinkUp));  // the USB link of the settings
    EXPECT_EQ(Exchange(manager, 0, Open()), Ack(1));
}

TEST_F(ChannelStatesTest, AnOpenWhileTheIsdnLinkOnlyListensIsRefusedUntilACallIsUp)
{
    CManagerClient waiting, opener;
    WaitingManager(waiting, 1);
    ASSERT_TRUE(opener.Connect(Port(3)));
    EXPECT_EQ(Exchange(opener, 0, Open()), Bytes({0, 22, 30}));
    CScriptedSystem::PlaceCall();
    Sleep(500);
    EXPECT_EQ(Exchange(opener, 0, Open()), Ack(3));
}

// The link goes down with the change: the channel manager leaves its waiting state
// and the next open brings the USB link up.
TEST_F(ChannelStatesTest, ASettingsChangeWhileWaitingForACallBringsTheNewLinkUp)
{
    CManagerClient waiting, opener;
    WaitingManager(waiting, 1);
    m_cmipc->PostThreadMessage(WM_CMIPC_SETTINGS_CHANGED, WM_CMIPC_SETTINGS_CHANGED, 0);
    ASSERT_TRUE(WaitForState(CCmIpc::Idle));
    ASSERT_TRUE(opener.Connect(Port(3)));
    EXPECT_EQ(Exchange(opener, 0, Open()), Ack(3));
}

// Without a link there is nothing to close: an open that follows the change at once
// brings the link up, however late layer 3 reports that it had nothing to close.
TEST_F(ChannelStatesTest, ASettingsChangeWhileIdleLeavesTheServerServing)
{
    HeldLayer3Close close;
    m_cmipc->PostThreadMessage(WM_CMIPC_SETTINGS_CHANGED, WM_CMIPC_SETTINGS_CHANGED, 0);
    CManagerClient opener;
    ASSERT_TRUE(opener.Connect(Port(4)));
    ASSERT_TRUE(opener.SendFrame(0, Open()));
    EXPECT_TRUE(WaitForState(CCmIpc::Connecting)) << "state " << int(m_cmipc->GetState());
    close.LetThrough();
    EXPECT_EQ(Read(opener), Ack(4));
}

// A manager's close crossed a settings change: layer 3 had marked the channel closed
// on the system's acknowledgement before the channel manager closed the link, so
// the close is answered by that acknowledgement, which arrives while closing.
TEST_F(ChannelStatesTest, ACloseAcknowledgedWhileTheLinkClosesIsAnswered)
{
    CManagerClient manager;
    ASSERT_TRUE(manager.Connect(Port(5)));
    ASSERT_EQ(Exchange(manager, 0, Open()), Ack(5));
    SetChannelState(5, CHANNEL_CLOSED);  // as layer 3 does on CLOSE_CHANNEL_ACK
    m_cmipc->PostThreadMessage(WM_CMIPC_SETTINGS_CHANGED, WM_CMIPC_SETTINGS_CHANGED, 0);
    CByteArray* ack = new CByteArray;
    CCmIpcFrame::Build(*ack, PrimCloseChannelAck, 5, nullptr, 0);
    m_cmipc->PostThreadMessage(WM_CMIPC_SYSTEM_DATA, WM_CMIPC_SYSTEM_PRIMITIVE, reinterpret_cast<LPARAM>(ack));
    EXPECT_EQ(Read(manager), Bytes({0, 24}));
}

TEST_F(ChannelStatesTest, TheWaitCounterStartsAfreshWithTheNextWaitingLink)
{
    CManagerClient first, second;
    WaitingManager(first, 1);
    ASSERT_TRUE(second.Connect(Port(2)));
    ASSERT_EQ(Exchange(second, 0, Wait()), Bytes({1, 41}));
    m_cmipc->PostThreadMessage(WM_CMIPC_CLOSE, WM_CMIPC_CLOSE, 0);
    ASSERT_TRUE(WaitFor([&] { return m_cmipc->GetState() == CCmIpc::LinkUp; }));  // USB again
    EXPECT_EQ(Exchange(first, 0, Wait()), Bytes({1, 41}));
    EXPECT_EQ(Exchange(first, 0, {1, 43}), Bytes({1, 44}));
    EXPECT_TRUE(WaitFor([&] { return m_cmipc->GetState() != CCmIpc::WaitUp; }))
        << "the one wait of this link was released, yet the link stays";
}

TEST_F(ChannelStatesTest, WhileDiallingOnlyAnOpenIsTurnedAway)
{
    CScriptedSystem::HoldOpens(true);
    CManagerClient dialler, other;
    ASSERT_TRUE(dialler.Connect(Port(1)));
    ASSERT_TRUE(dialler.SendFrame(0, Dial()));
    ASSERT_TRUE(WaitForState(CCmIpc::DialConnecting));
    ASSERT_TRUE(other.Connect(Port(2)));
    ASSERT_TRUE(other.SendFrame(0, {0, 23}));
    EXPECT_EQ(Read(other, 300), Bytes()) << "a close answered as if it were an open";
    EXPECT_EQ(Exchange(other, 0, Open()), Bytes({0, 23, 30}));
    CScriptedSystem::ReleaseOpens();
    EXPECT_EQ(Read(dialler), Bytes({1, 47}));
}

// An ISDN link set in the settings: one manager coming and going while another's
// open waits for the link leaves that open alone.
class IsdnChannelStatesTest : public ChannelStatesTest {
protected:
    int ConnectionTypeAtStart() const override { return 1; }
};

TEST_F(IsdnChannelStatesTest, AManagerLeavingDoesNotAbortAnothersOpen)
{
    CScriptedSystem::HoldOpens(true);
    CManagerClient opener, passing;
    ASSERT_TRUE(opener.Connect(Port(1)));
    ASSERT_TRUE(opener.SendFrame(0, Open()));
    ASSERT_TRUE(WaitForState(CCmIpc::Connecting));
    ASSERT_TRUE(passing.Connect(Port(2)));
    passing.Close();
    Sleep(300);
    CScriptedSystem::ReleaseOpens();
    EXPECT_EQ(Read(opener), Ack(1));
}

TEST_F(IsdnChannelStatesTest, TheLastManagerLeavingReleasesTheDialledLink)
{
    CManagerClient opener;
    ASSERT_TRUE(opener.Connect(Port(1)));
    ASSERT_EQ(Exchange(opener, 0, Open()), Ack(1));
    opener.Close();
    EXPECT_TRUE(WaitForState(CCmIpc::Idle));
}

namespace {
// A transport that does not end when told to quit, until the test lets it.
volatile bool g_transportsMayEnd = false;

class CStubbornTransport : public CWinThread {
public:
    BOOL InitInstance() override { return TRUE; }
    int Run() override
    {
        MSG msg;
        for (;;) {
            BOOL got = GetMessage(&msg, NULL, 0, 0);
            if (got < 0 || (got == 0 && g_transportsMayEnd) || (got > 0 && msg.message == WM_APP))
                return 0;
        }
    }
    static CWinThread* Create(int, DWORD)
    {
        CStubbornTransport* thread = new CStubbornTransport;
        thread->m_bAutoDelete = FALSE;
        thread->CreateThread();
        s_threads.push_back(thread);
        return thread;
    }
    static std::vector<CStubbornTransport*> s_threads;
};
std::vector<CStubbornTransport*> CStubbornTransport::s_threads;

class StubbornTransportTest : public ChannelManagerFixture {};
}  // namespace

// Layer 3 waits (bounded) for transports that do not end; the channel manager's
// exit waits for layer 3's thread to end before it deletes it, and ends in time.
TEST_F(StubbornTransportTest, TheExitWaitsForLayerThreeAndStaysBounded)
{
    g_transportsMayEnd = false;  // a repeated run starts as the first did
    StartChannelManager(&CStubbornTransport::Create);
    DWORD start = GetTickCount();
    ChannelManagerFixture::TearDown();
    EXPECT_LT(GetTickCount() - start, 15000u);
    g_transportsMayEnd = true;
    for (CStubbornTransport* thread : CStubbornTransport::s_threads) {
        thread->PostThreadMessage(WM_APP, 0, 0);
        AwaitThreadEnd(thread->m_hThread, 5000);
        delete thread;
    }
    CStubbornTransport::s_threads.clear();
}
