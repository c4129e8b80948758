// The relayed notices as the application, the document and the connection state see
// them: each acknowledged once, the user's messages, the views enabled again.
#include "ShellFixture.h"
#include "TextIds.h"

#include <algorithm>

namespace {

// The application with the requests it would post to the real link recorded.
std::vector<UINT> g_realLinkPosts;

class NoticeTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        g_realLinkPosts.clear();
    }
    void Relay(UINT notice, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        MSG* block = new MSG();
        block->message = notice;
        block->wParam = wParam;
        block->lParam = lParam;
        theTestApp.HandleUdbhNotice(UdbhNoticeRelay, block);
    }
    // The cache's notices as they pile up while this thread is busy (building a screen):
    // taken from the queue up to the relayed `last` and put back in one go, so that
    // each finds the next one waiting behind it.
    bool QueueUpTo(UINT last)
    {
        std::vector<MSG> queued;
        const DWORD end = ::GetTickCount() + 3000;
        while (static_cast<LONG>(end - ::GetTickCount()) > 0) {
            MSG msg;
            if (!::PeekMessage(&msg, NULL, WM_UDBH_NOTIFY, WM_UDBH_NOTIFY, PM_REMOVE)) {
                ::Sleep(5);
                continue;
            }
            queued.push_back(msg);
            const MSG* block = reinterpret_cast<const MSG*>(msg.lParam);
            if (msg.wParam == UdbhNoticeRelay && block->message == last)
                break;
        }
        for (const MSG& msg : queued)
            ::PostThreadMessage(::GetCurrentThreadId(), msg.message, msg.wParam, msg.lParam);
        return !queued.empty() && reinterpret_cast<const MSG*>(queued.back().lParam)->message == last;
    }
};

}  // namespace

void CShellTestApp::PostToRealLink(UINT message) { g_realLinkPosts.push_back(message); }

TEST_F(NoticeTest, AChannelIndicatedWhileWaitingForTheCallConnectsAndOtherwiseOnlyGoesOffline)
{
    struct Case {
        int state;
        bool loginAnswer;
        int stateAfter;
        size_t loginDialogs;
        size_t offlinePosts;
    } cases[] = {
        {LinkStateWaitingForCall, true, LinkStateConnected, 1, 0},
        {LinkStateWaitingForCall, false, LinkStateConnected, 1, 1},  // log-in cancelled
        {LinkStateOffline, true, LinkStateOffline, 0, 1},
        {LinkStateLoggedIn, true, LinkStateLoggedIn, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        g_realLinkPosts.clear();
        doc->linkRequests.clear();
        doc->loginAnswer = c.loginAnswer;
        theTestApp.SetLinkState(c.state);
        Relay(WM_LINK_CHANNEL_INDICATED);
        EXPECT_EQ(c.stateAfter, theTestApp.GetLinkState());
        EXPECT_EQ(c.loginDialogs, doc->linkRequests.size());
        EXPECT_EQ(c.offlinePosts, g_realLinkPosts.size());
        if (!g_realLinkPosts.empty())
            EXPECT_EQ(WM_LINK_GO_OFFLINE, g_realLinkPosts[0]);
    }
}

TEST_F(NoticeTest, TheConnectionStateFollowsTheNotices)
{
    struct Case {
        int before;
        UINT notice;
        int after;
    } cases[] = {
        {LinkStateConnected, WM_LINK_LOGIN_ACCEPTED, LinkStateLoggedIn},
        {LinkStateOffline, WM_LINK_LOGIN_ACCEPTED, LinkStateOffline},
        {LinkStateWaitingForCall, WM_LINK_LOGIN_ACCEPTED, LinkStateWaitingForCall},
        {LinkStateConnected, WM_LINK_LOGIN_REFUSED, LinkStateOffline},
        {LinkStateLoggedIn, WM_LINK_LOGIN_REFUSED, LinkStateLoggedIn},
        {LinkStateLoggedIn, WM_LINK_TIMEOUT, LinkStateOffline},
        {LinkStateLoggedIn, WM_LINK_CONNECTION_LOST, LinkStateOffline},
        {LinkStateWaitingForCall, WM_LINK_CALL_RELEASED, LinkStateOffline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        theTestApp.SetLinkState(c.before);
        WPARAM payload = c.notice == WM_LINK_LOGIN_REFUSED ? MakeLinkHeapByte(1) : 0;
        Relay(c.notice, payload);
        EXPECT_EQ(c.after, theTestApp.GetLinkState());
    }
}

TEST_F(NoticeTest, ALoginRefusalShowsTheTextOfItsReasonAndEnablesTheViews)
{
    struct Case {
        int reason;
        int argument;
        UINT shown;  // 0: nothing shown
        UINT type;
    } cases[] = {
        {1, -1, IDS_PASSWORD_INCORRECT, MB_ICONINFORMATION},
        {13, 31, IDS_LOGIN_REFUSED_TOO_MANY_APPLICATIONS, MB_OK},
        {13, 30, IDS_LOGIN_REFUSED_SWITCH_NOT_AVAILABLE, MB_OK},
        {13, 99, IDS_LOGIN_REFUSED_SERVER_NOT_INITIALISED, MB_ICONINFORMATION},
        {15, -1, 0, 0},
        {19, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        theTestApp.Texts().shown.clear();
        view->seen.clear();
        Relay(WM_LINK_LOGIN_REFUSED, MakeLinkHeapByte(static_cast<BYTE>(c.reason)),
              c.argument >= 0 ? MakeLinkHeapByte(static_cast<BYTE>(c.argument)) : 0);
        if (c.shown) {
            ASSERT_EQ(1u, theTestApp.Texts().shown.size());
            EXPECT_EQ(c.shown, theTestApp.Texts().shown[0].id);
            EXPECT_EQ(c.type, theTestApp.Texts().shown[0].type);
        } else {
            EXPECT_TRUE(theTestApp.Texts().shown.empty());
        }
        EXPECT_EQ(1, view->LastEnable());
    }
}

TEST_F(NoticeTest, EveryRelayedNoticeIsAcknowledgedOnceAndItsPayloadFreedOnce)
{
    // Each payload the user-interface thread owns; the heap-check pass of this case
    // fails on a block freed twice.
    Relay(WM_LINK_LOGIN_REFUSED, MakeLinkHeapByte(13), MakeLinkHeapByte(31));
    Relay(WM_LINK_ITEM_ERROR, MakeLinkHeapWord(5), MakeLinkHeapWord(2));
    Relay(WM_LINK_ITEM_REJECTED, 0, MakeLinkHeapWord(3));
    Relay(WM_LINK_LOGOUT_REFUSED, MakeLinkHeapWord(1));
    Relay(WM_LINK_CALL_REFUSED, MakeLinkHeapWord(1));
    Relay(WM_LINK_TIMEOUT);
    ASSERT_EQ(6u, theTestApp.acknowledged.size());
    EXPECT_EQ(WM_LINK_LOGIN_REFUSED, theTestApp.acknowledged[0].second);
    EXPECT_EQ(WM_LINK_TIMEOUT, theTestApp.acknowledged[5].second);
}

TEST_F(NoticeTest, NoticesThatArriveInsideAMessageBoxAreEachAcknowledgedOnce)
{
    // The time-out's message box runs a message loop: the cache's next notices are
    // handled inside it and acknowledged there.
    theTestApp.Texts().onShow = [this]() {
        MSG* block = new MSG();
        block->message = WM_LINK_CALL_RELEASED;
        theTestApp.HandleUdbhNotice(UdbhNoticeRelay, block);
    };
    Relay(WM_LINK_TIMEOUT);
    theTestApp.Texts().onShow = nullptr;
    ASSERT_EQ(2u, theTestApp.acknowledged.size());
    EXPECT_EQ(WM_LINK_CALL_RELEASED, theTestApp.acknowledged[0].second);
    EXPECT_EQ(WM_LINK_TIMEOUT, theTestApp.acknowledged[1].second);
}

TEST_F(NoticeTest, ANoticeRelayedThroughTheCacheReachesTheDocumentAndIsAnswered)
{
    PostFromLink(WM_LINK_LOGOUT_REFUSED, MakeLinkHeapWord(1));
    ASSERT_TRUE(RunUntil(WM_LINK_LOGOUT_REFUSED));
    ASSERT_EQ(1u, theTestApp.Texts().shown.size());
    EXPECT_EQ(static_cast<UINT>(IDS_LOGOUT_REFUSED), theTestApp.Texts().shown[0].id);
    EXPECT_TRUE(view->Saw(CStdViewUpdateHint::hintDisconnectRefused));
    EXPECT_TRUE(view->Saw(CStdViewUpdateHint::hintDisconnected));
}

// A screen's items arrive one by one, each with its own value hint from the cache: the
// views are told once, of every cell, before the end of the read; a hint that no other
// notice follows reaches them at once.
TEST_F(NoticeTest, TheValuesOfAReadReachTheViewsInOneBroadcastBeforeItsEnd)
{
    Connect("K470");
    view->seen.clear();
    const CTI_CFG_ID answered[] = {11, 12, 11, 13};
    for (CTI_CFG_ID item : answered)
        PostFromLink(WM_LINK_ITEM_DATA, reinterpret_cast<WPARAM>(ItemAnswer(item, 0, 7)));
    PostFromLink(WM_LINK_READ_ITEMS_DONE);
    ASSERT_TRUE(QueueUpTo(WM_LINK_READ_ITEMS_DONE));
    ASSERT_TRUE(RunUntil(WM_LINK_READ_ITEMS_DONE));

    int valueBroadcasts = 0;
    int valuesBeforeEnd = -1;
    std::vector<CTI_CFG_ID> cells;
    for (const CHintRecorder::Seen& entry : view->seen) {
        if (std::find(entry.types.begin(), entry.types.end(), CStdViewUpdateHint::hintValueChanged) != entry.types.end()) {
            ++valueBroadcasts;
            cells = entry.items;
        }
        if (entry.notice == WM_LINK_READ_ITEMS_DONE && valuesBeforeEnd < 0)
            valuesBeforeEnd = valueBroadcasts;
    }
    EXPECT_EQ(1, valueBroadcasts);
    EXPECT_EQ(1, valuesBeforeEnd);
    EXPECT_EQ((std::vector<CTI_CFG_ID>{11, 12, 13}), cells);

    view->seen.clear();
    PostFromLink(WM_LINK_ITEM_DATA, reinterpret_cast<WPARAM>(ItemAnswer(14, 0, 7)));
    ASSERT_TRUE(RunUntil(WM_LINK_ITEM_DATA));
    ASSERT_TRUE(view->Saw(CStdViewUpdateHint::hintValueChanged));
    EXPECT_EQ(7, ValueOf(14, 0, 0));
}
