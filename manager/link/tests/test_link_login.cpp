// The link thread's connection set-up against a scripted server: port probe,
// channel, log-in and its refusals, log-out, time-out and a server that goes away.
#include "LinkFixture.h"
#include "LinkMessages.h"

namespace {

TEST_F(LinkTest, LogsInThroughTheProbeSlotAndOut) {
    LoginAccepted("12345");
    Post(WM_LINK_LOGOUT);
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(20, {})));
    peer->SendData(22, {});
    ASSERT_TRUE(ExpectNotice(WM_LINK_LOGGED_OUT));
    ASSERT_TRUE(peer->ExpectFrame(CloseChannel()));
}

TEST_F(LinkTest, WithoutAProbeSlotConnectsDirectlyAndOpensTheChannel) {
    peer->CloseProbeSlot();
    Login("901");
    ASSERT_TRUE(peer->AcceptMain());
    ASSERT_TRUE(peer->ExpectFrame(OpenChannel()));
    peer->SendControl({0x00, 0x15});
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(0, {9, 0, 1})));
}

TEST_F(LinkTest, APasswordWithOtherCharactersThanDigitsIsRefusedWithoutConnecting) {
    for (const char* password : {"abcde", "1234a", "12 45"}) {
        Login(password);
        Notice notice;
        ASSERT_TRUE(ExpectNotice(WM_LINK_LOGIN_REFUSED, &notice)) << password;
        EXPECT_EQ(LINK_REFUSED_WRONG_PASSWORD, TakeLinkHeapByte(notice.wParam)) << password;
        EXPECT_EQ(0, notice.lParam) << password;
    }
    EXPECT_FALSE(peer->AcceptProbe(300));
    EXPECT_FALSE(peer->AcceptMain(300));
}

struct Refusal {
    const char* name;
    Bytes answer;         // what the server sends after OPEN_CHANNEL (or after DC_LOGIN)
    bool afterLogin;      // the answer is a data message to DC_LOGIN
    BYTE reason;          // WM_LINK_LOGIN_REFUSED wParam
    int argument;         // lParam byte, -1 for none
};

class LinkRefusalTest : public LinkTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LinkRefusalTest, IsReportedWithItsReason) {
    const Refusal& r = GetParam();
    ASSERT_NO_FATAL_FAILURE(LoginUpToOpenChannel());
    if (r.afterLogin) {
        peer->SendControl({0x00, 0x15});
        Bytes frame;
        ASSERT_TRUE(peer->ReadFrame(frame));
        peer->SendData(1, r.answer);
    } else {
        peer->SendControl(r.answer);
    }
    Notice notice;
    ASSERT_TRUE(ExpectNotice(WM_LINK_LOGIN_REFUSED, &notice));
    EXPECT_EQ(r.reason, TakeLinkHeapByte(notice.wParam));
    if (r.argument < 0)
        EXPECT_EQ(0, notice.lParam);
    else
        EXPECT_EQ(r.argument, TakeLinkHeapByte(notice.lParam));
    if (r.afterLogin) {
        EXPECT_TRUE(peer->ExpectFrame(CloseChannel()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, LinkRefusalTest,
    ::testing::Values(
        Refusal{"WrongPassword", {1}, true, 1, -1},
        Refusal{"AdministrationBusy", {2}, true, 2, -1},
        Refusal{"LinkDown", {0x00, 0x16, 30}, false, 13, 30},
        Refusal{"RefusedBySystem", {0x00, 0x16, 32}, false, 13, 32},
        // The version refusal: the server's two words follow, first d0 then d1.
        Refusal{"ManagerTooOld", {0x00, 0x16, 33, 3, 0, 1, 0}, false, 16, 33},
        Refusal{"Incompatible", {0x00, 0x16, 33, 2, 0, 1, 0}, false, 17, 33},
        Refusal{"ManagerTooNew", {0x00, 0x16, 33, 3, 0, 0, 0}, false, 18, 33}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(LinkTest, TakenSlotRefusesWithReasonTwo) {
    Login("12345");
    ASSERT_TRUE(peer->AcceptProbe());
    ASSERT_TRUE(peer->ExpectFrame(PortQuery()));
    peer->SendControl({0x02, 0x3D, 0x01});
    Notice notice;
    ASSERT_TRUE(ExpectNotice(WM_LINK_LOGIN_REFUSED, &notice));
    EXPECT_EQ(2, TakeLinkHeapByte(notice.wParam));
    EXPECT_EQ(0, notice.lParam);
}

TEST_F(LinkTest, NoServerRefusesWithReasonFourteen) {
    peer->CloseProbeSlot();
    peer->CloseMainSlot();
    Login("12345");
    Notice notice;
    ASSERT_TRUE(ExpectNotice(WM_LINK_LOGIN_REFUSED, &notice, 30000));
    EXPECT_EQ(14, TakeLinkHeapByte(notice.wParam));
}

TEST_F(LinkTest, SilentPeerTimesOutAndTheChannelIsClosed) {
    ASSERT_NO_FATAL_FAILURE(LoginUpToOpenChannel());
    // The short time-out only for the log-in: set before the channel's opening, it
    // would also bound this test's own answer to it, which a slow machine may miss.
    link->SetReplyTimeout(300);
    peer->SendControl({0x00, 0x15});
    Bytes login;
    ASSERT_TRUE(peer->ReadFrame(login));
    // No answer to DC_LOGIN.
    ASSERT_TRUE(ExpectNotice(WM_LINK_TIMEOUT));
    EXPECT_TRUE(peer->ExpectFrame(CloseChannel()));
}

TEST_F(LinkTest, TimeOutBeforeTheLogInWasSentSendsNothing) {
    link->SetReplyTimeout(300);
    Login("12345");
    ASSERT_TRUE(peer->AcceptProbe());
    ASSERT_TRUE(peer->ExpectFrame(PortQuery()));
    peer->SendControl({0x02, 0x3D, 0x02});  // slot number out of range: nothing follows
    ASSERT_TRUE(ExpectNotice(WM_LINK_TIMEOUT));
    EXPECT_TRUE(peer->WaitForClose());  // the probe connection was closed
}

TEST_F(LinkTest, PeerClosingDuringTheLogInRefusesWithReasonThirteen) {
    ASSERT_NO_FATAL_FAILURE(LoginUpToOpenChannel());
    peer->SendControl({0x00, 0x15});
    Bytes login;
    ASSERT_TRUE(peer->ReadFrame(login));
    peer->Drop();
    Notice notice;
    ASSERT_TRUE(ExpectNotice(WM_LINK_LOGIN_REFUSED, &notice));
    EXPECT_EQ(13, TakeLinkHeapByte(notice.wParam));
    EXPECT_EQ(0, notice.lParam);
}

TEST_F(LinkTest, PeerClosingWhileLoggedInIsAConnectionLossAndTheNextLogInConnectsAgain) {
    LoginAccepted();
    peer->Drop();
    ASSERT_TRUE(ExpectNotice(WM_LINK_CONNECTION_LOST));
    // The application answers the loss by going offline; the link resets.
    Post(WM_LINK_ABORT);
    LoginAccepted();
}

TEST_F(LinkTest, ChannelOpenedWithoutALogInRequestSendsNoPassword) {
    peer->CloseProbeSlot();

    Login("12345");
    ASSERT_TRUE(peer->AcceptMain());
    ASSERT_TRUE(peer->ExpectFrame(OpenChannel()));
    peer->SendControl({0x00, 0x15});
    Bytes login;
    ASSERT_TRUE(peer->ReadFrame(login));
    peer->SendData(2, {});
    ASSERT_TRUE(ExpectNotice(WM_LINK_LOGIN_ACCEPTED));
    // The server-address dialog opens the channel on the held connection.
    ASSERT_TRUE(link->PostOpenChannel());
    ASSERT_TRUE(peer->ExpectFrame(OpenChannel()));
    peer->SendControl({0x00, 0x15});
    EXPECT_TRUE(peer->ExpectSilence(500));
}

TEST_F(LinkTest, AcknowledgeStopsTheReplyTimeOut) {
    LoginAccepted();
    // Long enough for the answer to arrive in time on a busy machine; watched for
    // twice as long.
    link->SetReplyTimeout(1500);
    Post(WM_LINK_FACTORY_RESET);
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(17, {})));
    peer->SendData(18, {0x01});
    EXPECT_TRUE(ExpectNoNotice(3000));
}

TEST_F(LinkTest, ServerModeWaitsForTheCallAndReleasesIt) {
    linkState = 1;
    Post(WM_LINK_GO_ONLINE);
    ASSERT_NO_FATAL_FAILURE(AnswerProbeAndAcceptMain());
    Bytes callWait(50, 0);
    callWait[0] = 0x01;
    callWait[1] = 0x28;
    ASSERT_TRUE(peer->ExpectFrame(CScriptedPeer::Frame(0, callWait)));
    peer->SendControl({0x01, 0x29});
    peer->SendControl({0x00, 0x1A});
    ASSERT_TRUE(ExpectNotice(WM_LINK_CHANNEL_INDICATED));
    // The call is up: the log-in opens the channel on that connection.
    linkState = 2;
    Login("12345");
    ASSERT_TRUE(peer->ExpectFrame(OpenChannel()));
    Post(WM_LINK_GO_OFFLINE);
    ASSERT_TRUE(peer->ExpectFrame(CScriptedPeer::Frame(0, {0x01, 0x2B})));
    peer->SendControl({0x01, 0x2C});
    ASSERT_TRUE(ExpectNotice(WM_LINK_CALL_RELEASED));
}

TEST_F(LinkTest, RefusedCallWaitIsReported) {
    linkState = 1;
    Post(WM_LINK_GO_ONLINE);
    ASSERT_NO_FATAL_FAILURE(AnswerProbeAndAcceptMain());
    Bytes frame;
    ASSERT_TRUE(peer->ReadFrame(frame));
    peer->SendControl({0x01, 0x2A, 3});
    Notice notice;
    ASSERT_TRUE(ExpectNotice(WM_LINK_CALL_REFUSED, &notice));
    EXPECT_EQ(3, TakeLinkHeapWord(notice.wParam));
    EXPECT_EQ((LPARAM)WM_LINK_CALL_REFUSED, notice.lParam);
}

}  // namespace
