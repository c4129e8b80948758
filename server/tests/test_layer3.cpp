// Layer 3 driven step by step: the test thread plays both the channel manager and
// the transport (through a forwarding transport thread). The version exchange
// accepted, refused, never answered and lost to a re-establishment; a close in
// Idle; a link lost before the version; re-opening after a close and a settings
// change.
#include <gtest/gtest.h>
#include "CmIpcFrame.h"
#include "CommLayer3.h"
#include "ForwardingTransport.h"
#include "Layer3Messages.h"
#include "LinkValues.h"
#include "PostedMessages.h"
#include "SlotMessages.h"
#include <memory>
#include <string>

namespace {

// Used in the failure texts, so a message number reads like the constants in the headers: 1025
// comes out as 0x401.
std::string Hex(UINT message)
{
    char text[16];
    snprintf(text, sizeof text, "0x%X", message);
    return text;
}

// Gives each test its own layer 3 thread. What that thread sends to the channel manager and what
// it sends to the transport land in the one queue of the test thread, so the order between the two
// is checked as well.
class Layer3Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These globals outlive a test. One that stops at a failed assertion may leave a changed
        // value behind, so they are set here and not only at a test's end.
        InterlockedExchange(&g_activeConnectionType, 0);
        InterlockedExchange(&g_callWaitMode, 0);
        // A tenth of the wait that TearDown puts back, so the tests in which no version answer
        // comes stay short.
        CCommLayer3::SetVersionRetry(300, 3);
        CForwardingTransport::SetTestThread(GetCurrentThreadId());
        // Created suspended: the thread must not run before its lifetime, its channel manager and
        // its transport factory are set below.
        m_layer3 = static_cast<CCommLayer3*>(
            AfxBeginThread(RUNTIME_CLASS(CCommLayer3), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        // MFC would otherwise delete the object when the thread ends, while TearDown still needs
        // its handle and deletes it itself.
        m_layer3->m_bAutoDelete = FALSE;
        m_layer3->SetChannelManagerThread(GetCurrentThreadId());
        m_layer3->SetTransportFactory(&CForwardingTransport::Create);
        m_layer3->ResumeThread();
    }
    void TearDown() override
    {
        // The thread has to be over before the object is deleted, or its code would run on freed
        // memory.
        EXPECT_TRUE(CServerThread::QuitAndWait(m_layer3->m_nThreadID, 15000));
        WaitForSingleObject(m_layer3->m_hThread, 15000);
        delete m_layer3;
        CCommLayer3::SetVersionRetry(3000, 3);
        // What layer 3 still posted is dropped with its frames.
        MSG msg;
        // The deadline is set anew each time round, so the loop ends after 100 ms of silence. A
        // message left in the queue would be the first one the next test sees.
        while (NextPostedMessage(msg, GetTickCount() + 100))
            if (msg.message == WM_TRANSPORT_SEND || msg.message == WM_CMIPC_SYSTEM_DATA)
                delete reinterpret_cast<CByteArray*>(msg.lParam);
    }

    // Returns at once, before layer 3 has handled the message; a test sees the effect only through
    // the messages that come back.
    void Post(UINT message, LPARAM lParam = 0) { ::PostThreadMessage(m_layer3->m_nThreadID, message, message, lParam); }

    // The next message layer 3 posted to the channel manager or the transport must
    // be `message`; a frame it carries comes back in `frame`.
    ::testing::AssertionResult Expect(UINT message, std::unique_ptr<CByteArray>* frame = nullptr,
                                      DWORD timeoutMs = 5000)
    {
        MSG msg;
        if (!NextPostedMessage(msg, GetTickCount() + timeoutMs))
            return ::testing::AssertionFailure() << "nothing came; expected " << Hex(message);
        // These two messages carry a heap array in lParam that the receiver must free. It is owned
        // before the comparison below, so an unexpected frame is freed too.
        bool carriesFrame = msg.message == WM_TRANSPORT_SEND || msg.message == WM_CMIPC_SYSTEM_DATA;
        std::unique_ptr<CByteArray> owned(carriesFrame ? reinterpret_cast<CByteArray*>(msg.lParam) : nullptr);
        // A different message is a failure and is not skipped, so a run of Expect calls also
        // proves that nothing came in between.
        if (msg.message != message)
            return ::testing::AssertionFailure() << Hex(msg.message) << " came; expected " << Hex(message);
        if (frame)
            *frame = std::move(owned);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult ExpectNothing(DWORD ms)
    {
        // A pass takes the whole time given, so the waits are kept just long enough to show the
        // unwanted message.
        MSG msg;
        if (NextPostedMessage(msg, GetTickCount() + ms)) {
            if (msg.message == WM_TRANSPORT_SEND || msg.message == WM_CMIPC_SYSTEM_DATA)
                delete reinterpret_cast<CByteArray*>(msg.lParam);
            return ::testing::AssertionFailure() << Hex(msg.message) << " came";
        }
        return ::testing::AssertionSuccess();
    }
    // A sent frame's primitive.
    ::testing::AssertionResult ExpectSent(unsigned primitive)
    {
        std::unique_ptr<CByteArray> frame;
        auto sent = Expect(WM_TRANSPORT_SEND, &frame);
        if (!sent)
            return sent;
        if (CCmIpcFrame::Primitive(*frame) != primitive)
            return ::testing::AssertionFailure() << "primitive " << CCmIpcFrame::Primitive(*frame) << " sent";
        return ::testing::AssertionSuccess();
    }
    void Receive(unsigned primitive, unsigned channel, std::initializer_list<BYTE> data)
    {
        // On the heap because the post returns before layer 3 reads the frame; the pointer travels
        // in the message and is not freed here.
        CByteArray* frame = new CByteArray;
        CCmIpcFrame::Build(*frame, primitive, channel, data.begin(), int(data.size()));
        Post(WM_L3_FRAME_RECEIVED, reinterpret_cast<LPARAM>(frame));
    }
    // In these tests an answer with a 1 in either place is accepted, as (7, 1), (1, 5) and (1, 1)
    // are, while (2, 2) is refused.
    void AnswerVersion(BYTE first, BYTE second) { Receive(PrimVersion, CCmIpcFrame::LinkChannel, {first, 0, second, 0}); }
    CByteArray* OpenRequest(BYTE slot)
    {
        CByteArray* open = new CByteArray;
        // The first byte is the slot, which comes back as the channel of the frame layer 3 sends:
        // slot 3 gives channel 3.
        const BYTE bytes[] = {slot, 0, 20, 1, 0, 2, 0};
        open->SetSize(sizeof bytes);
        memcpy(open->GetData(), bytes, sizeof bytes);
        return open;
    }

    // Opens the transport up to the sent CTI_VERSION.
    void OpenToVersion()
    {
        // Leaves the send of the version unconfirmed, so that a test can choose whether the answer
        // or WM_L3_SEND_DONE comes first.
        Post(WM_L3_CONNECT);
        ASSERT_TRUE(Expect(WM_TRANSPORT_OPEN));
        Post(WM_L3_TRANSPORT_UP);
        ASSERT_TRUE(ExpectSent(PrimVersion));
    }
    void OpenToUp()
    {
        OpenToVersion();
        Post(WM_L3_SEND_DONE);
        AnswerVersion(1, 5);
        ASSERT_TRUE(Expect(WM_CMIPC_LINK_UP));
        ASSERT_TRUE(ExpectSent(PrimStart));
        // Confirms CTI_START, so no frame is outstanding when the test goes on.
        Post(WM_L3_SEND_DONE);
    }

    CCommLayer3* m_layer3 = nullptr;
};

}  // namespace

TEST_F(Layer3Test, StartFollowsTheAcceptedVersionOnlyAfterItsSendAndQueuedOpensFollowInOrder)
{
    OpenToVersion();
    AnswerVersion(7, 1);  // before the transport confirmed the CTI_VERSION send
    // The opens come before CTI_START may go out, so layer 3 has to hold both and keep their
    // order.
    Post(WM_CMIPC_APP_CONTROL, reinterpret_cast<LPARAM>(OpenRequest(3)));
    Post(WM_CMIPC_APP_CONTROL, reinterpret_cast<LPARAM>(OpenRequest(4)));
    // The link is reported up without waiting for the send; only the next frame waits for it.
    ASSERT_TRUE(Expect(WM_CMIPC_LINK_UP));
    EXPECT_TRUE(ExpectNothing(200)) << "CTI_START before the send was done";
    Post(WM_L3_SEND_DONE);
    ASSERT_TRUE(ExpectSent(PrimStart));
    // Each confirmation releases exactly one frame: this one the open of slot 3, the next one that
    // of slot 4.
    Post(WM_L3_SEND_DONE);
    std::unique_ptr<CByteArray> frame;
    ASSERT_TRUE(Expect(WM_TRANSPORT_SEND, &frame));
    EXPECT_EQ(CCmIpcFrame::Channel(*frame), 3u);
    EXPECT_TRUE(ExpectNothing(200)) << "a second frame while one is outstanding";
    Post(WM_L3_SEND_DONE);
    ASSERT_TRUE(Expect(WM_TRANSPORT_SEND, &frame));
    EXPECT_EQ(CCmIpcFrame::Channel(*frame), 4u);
}

TEST_F(Layer3Test, ARefusedVersionFailsTheLinkAndClosesTheTransport)
{
    OpenToVersion();
    Post(WM_L3_SEND_DONE);
    AnswerVersion(2, 2);
    ASSERT_TRUE(Expect(WM_CMIPC_LINK_FAILED));
    ASSERT_TRUE(Expect(WM_TRANSPORT_CLOSE));
    Post(WM_L3_TRANSPORT_CLOSED);
    // The link counts as down only once the transport has confirmed its close, not when the close
    // was asked for.
    ASSERT_TRUE(Expect(WM_CMIPC_LINK_DOWN));
    // Longer than three retry waits of 300 ms, so a timer still running would show itself.
    EXPECT_TRUE(ExpectNothing(1200)) << "the version was sent again after the refusal";
}

TEST_F(Layer3Test, AMissingVersionAnswerIsAskedAgainThenFailsTheLink)
{
    OpenToVersion();
    Post(WM_L3_SEND_DONE);
    Post(WM_CMIPC_APP_CONTROL, reinterpret_cast<LPARAM>(OpenRequest(1)));
    // The second of three sends: one in OpenToVersion and two here make up the 3 given to
    // SetVersionRetry. The failure comes after the third has gone unanswered.
    ASSERT_TRUE(ExpectSent(PrimVersion));
    Post(WM_L3_SEND_DONE);
    ASSERT_TRUE(ExpectSent(PrimVersion));
    Post(WM_L3_SEND_DONE);
    ASSERT_TRUE(Expect(WM_CMIPC_LINK_FAILED));
    ASSERT_TRUE(Expect(WM_TRANSPORT_CLOSE));
    Post(WM_L3_TRANSPORT_CLOSED);
    ASSERT_TRUE(Expect(WM_CMIPC_LINK_DOWN));
    // The queued open went with the link; the next connect starts afresh.
    OpenToUp();
    EXPECT_TRUE(ExpectNothing(500)) << "the queued open of the failed link was sent";
}

// The system re-established layer 2 and the driver dropped the CTI_VERSION with its
// queue: the repeat is answered and the link comes up.
TEST_F(Layer3Test, AVersionLostOnTheLineIsSentAgainAndAnswered)
{
    OpenToVersion();
    Post(WM_L3_SEND_DONE);
    ASSERT_TRUE(ExpectSent(PrimVersion));
    Post(WM_L3_SEND_DONE);
    AnswerVersion(1, 1);
    ASSERT_TRUE(Expect(WM_CMIPC_LINK_UP));
    ASSERT_TRUE(ExpectSent(PrimStart));
    Post(WM_L3_SEND_DONE);
    EXPECT_TRUE(ExpectNothing(1200)) << "the version was sent again after it was accepted";
}

TEST_F(Layer3Test, ACloseInIdleIsAnsweredAsDone)
{
    Post(WM_CMIPC_CLOSE);
    // No WM_TRANSPORT_CLOSE may come first, as Expect would fail on it: in Idle there is no
    // transport to close.
    EXPECT_TRUE(Expect(WM_CMIPC_LINK_DOWN));
}

TEST_F(Layer3Test, ALinkLostBeforeTheVersionFailsTheLink)
{
    OpenToVersion();
    Post(WM_L3_TRANSPORT_LOST);
    ASSERT_TRUE(Expect(WM_CMIPC_LINK_FAILED));
    // Between the failure and this confirmation layer 3 asks for no close; a WM_TRANSPORT_CLOSE
    // would be met by the next Expect and fail it.
    Post(WM_L3_TRANSPORT_CLOSED);
    ASSERT_TRUE(Expect(WM_CMIPC_LINK_DOWN));
}

TEST_F(Layer3Test, AConnectWhileClosingOpensAgainOnceClosed)
{
    OpenToUp();
    Post(WM_CMIPC_CLOSE);
    ASSERT_TRUE(Expect(WM_TRANSPORT_CLOSE));
    Post(WM_L3_CONNECT);
    EXPECT_TRUE(ExpectNothing(200));
    Post(WM_L3_TRANSPORT_CLOSED);
    // The remembered connect shows here: the transport is opened again where a plain close would
    // report WM_CMIPC_LINK_DOWN.
    ASSERT_TRUE(Expect(WM_TRANSPORT_OPEN));
    Post(WM_L3_TRANSPORT_UP);
    ASSERT_TRUE(ExpectSent(PrimVersion));
}

TEST_F(Layer3Test, ASettingsChangeWhileUpReopensWithTheNewType)
{
    OpenToUp();
    // Changed before it is announced, so the new type is in place when layer 3 handles the
    // message.
    InterlockedExchange(&g_activeConnectionType, 1);
    Post(WM_CMIPC_SETTINGS_CHANGED);
    ASSERT_TRUE(Expect(WM_TRANSPORT_CLOSE));
    Post(WM_L3_TRANSPORT_CLOSED);
    // Layer 3 reopens by itself; the test posts no WM_L3_CONNECT for it.
    ASSERT_TRUE(Expect(WM_TRANSPORT_OPEN));
    EXPECT_EQ(m_layer3->GetState(), CCommLayer3::Opening);
    InterlockedExchange(&g_activeConnectionType, 0);
}
