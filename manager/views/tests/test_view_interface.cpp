// The hint dispatch every view shares, the queue of pending updates and the keeper
// view that hands every broadcast to the frame.
#include "LinkMessages.h"
#include "ProbeView.h"
#include "StdFormInterface.h"
#include "StdTabView.h"
#include "StdView.h"
#include "ViewMessages.h"
#include "ViewTestSupport.h"
#include <gtest/gtest.h>
#include <memory>

using namespace viewtest;
typedef CStdViewUpdateHint Hint;
typedef std::vector<std::string> Log;

namespace {

// A frame that records the hint types of every WM_FRAME_STATE_REQUEST.
class CRecordingFrame : public CFrameWnd {
public:
    std::vector<std::vector<int>> m_requests;

protected:
    afx_msg LRESULT OnStateRequest(WPARAM, LPARAM lParam)
    {
        const CStdViewUpdate* update = reinterpret_cast<const CStdViewUpdate*>(lParam);
        std::vector<int> types;
        for (int i = 0; i < update->m_hint.m_types.GetCount(); ++i)
            types.push_back(update->m_hint.m_types.GetAt(i));
        m_requests.push_back(types);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordingFrame, CFrameWnd)
    ON_MESSAGE(WM_FRAME_STATE_REQUEST, OnStateRequest)
END_MESSAGE_MAP()

// Two probe views ("a" then "b") of one document in a frame; views end with the frame.
class DispatchFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        CProbeView::s_log.clear();
        m_document->m_bAutoDelete = FALSE;  // the fixture owns it, not its last view
        m_frame = new CRecordingFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "dispatch", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
        m_a = AddProbe("a", 1);
        m_b = AddProbe("b", 2);
    }
    void TearDown() override
    {
        m_frame->DestroyWindow();  // frees the frame and its views
        m_document.reset();
    }
    // A view of the document in the frame; null when its window could not be made.
    template <class View>
    View* AddView(View* view, UINT id)
    {
        CCreateContext context;
        context.m_pCurrentDoc = m_document.get();
        if (!view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), m_frame, id, &context))
            return nullptr;
        return view;
    }
    CProbeView* AddProbe(const char* name, UINT id)
    {
        CProbeView* view = new CProbeView;
        view->m_name = name;
        return AddView(view, id);
    }
    void Broadcast(Hint& hint) { m_document->UpdateAllViews(nullptr, 0, &hint); }
    // Broadcasts one type naming one window, as activation and deactivation do.
    void BroadcastNaming(Hint::EType type, CWnd* window)
    {
        CProbeView::s_log.clear();
        Hint hint;
        hint.AddType(type);
        hint.m_activatedView = hint.m_deactivatedView = window;
        Broadcast(hint);
    }

    std::unique_ptr<CDocument> m_document{new CDocument};
    CRecordingFrame* m_frame = nullptr;
    CProbeView* m_a = nullptr;
    CProbeView* m_b = nullptr;
};

}  // namespace

TEST_F(DispatchFixture, TypesAreHandledInOrderAndOnlyByViewsBelowTheNamedWindow)
{
    Hint hint;
    hint.AddType(Hint::hintActivateView);
    hint.AddType(Hint::hintPbxNotification);
    hint.m_activatedView = m_b;
    Broadcast(hint);
    EXPECT_EQ((Log{"a:notice", "b:notice", "b:activated"}), CProbeView::s_log);

    // A view that is active already is not activated again; the frame names both.
    BroadcastNaming(Hint::hintActivateView, m_frame);
    EXPECT_EQ((Log{"a:activated"}), CProbeView::s_log);

    BroadcastNaming(Hint::hintDeactivateView, m_a);
    EXPECT_EQ((Log{"a:deactivated"}), CProbeView::s_log);
    EXPECT_TRUE(m_b->IsActive());
}

TEST_F(DispatchFixture, QueryAnswersAreFirstComeAndLaterReceiversAreNotAsked)
{
    m_a->m_canWrite = false;
    m_b->m_canWrite = false;
    m_a->m_pendingCheck = true;
    Hint hint;
    hint.AddType(Hint::hintQueryCanWrite);
    hint.AddType(Hint::hintQueryCheckPending);
    Broadcast(hint);
    EXPECT_TRUE(hint.m_writeVeto);
    EXPECT_TRUE(hint.m_checkPending);
    EXPECT_EQ((Log{"a:IsCheckPending", "a:CanWrite"}), CProbeView::s_log);

    // Nobody refuses: the answers stay empty and everyone was asked.
    CProbeView::s_log.clear();
    m_a->m_canWrite = m_b->m_canWrite = true;
    m_a->m_pendingCheck = false;
    hint.Reset();
    hint.AddType(Hint::hintQueryCanWrite);
    Broadcast(hint);
    EXPECT_FALSE(hint.m_writeVeto);
    EXPECT_EQ((Log{"a:CanWrite", "b:CanWrite"}), CProbeView::s_log);
}

TEST_F(DispatchFixture, AnActivationNamingATabViewNeverReachesTheViewsInside)
{
    CStdTabView* tab = AddView(new CStdTabView, 3);
    ASSERT_TRUE(tab);
    CProbeView* page = new CProbeView;
    page->m_name = "page";
    ASSERT_TRUE(tab->AddView("Page", page));

    Hint hint;
    hint.AddType(Hint::hintActivateView);
    hint.m_activatedView = tab;
    Broadcast(hint);
    EXPECT_FALSE(page->IsActive());
    EXPECT_TRUE(tab->IsActive());  // the tab view activates itself, then its page
    Pump(200);
    EXPECT_TRUE(page->IsActive());
}

TEST_F(DispatchFixture, NonHintsAreIgnoredAndTheKeeperViewForwardsThemEmpty)
{
    ASSERT_TRUE(AddView(new CStdView, 100));

    m_document->UpdateAllViews(nullptr, 1, m_frame);  // an object that is no hint
    m_document->UpdateAllViews(nullptr, 2, nullptr);
    EXPECT_TRUE(CProbeView::s_log.empty());
    Hint hint;
    hint.AddType(Hint::hintEnable);
    hint.AddType(Hint::hintBusy);
    Broadcast(hint);
    ASSERT_EQ(3u, m_frame->m_requests.size());
    EXPECT_TRUE(m_frame->m_requests[0].empty());
    EXPECT_TRUE(m_frame->m_requests[1].empty());
    EXPECT_EQ(2u, m_frame->m_requests[2].size());
}

TEST_F(DispatchFixture, FlushingReplaysInQueueOrderOnlyWhatWasQueuedBefore)
{
    m_a->FlushPendingUpdates();  // empty: nothing happens
    EXPECT_TRUE(CProbeView::s_log.empty());

    for (CTI_CFG_ID item : {11u, 12u, 13u}) {
        Hint hint;
        hint.AddType(Hint::hintValueChanged);
        hint.AddItem(item, 0, 0);
        m_a->QueuePendingUpdate(CStdViewUpdate(nullptr, 0, &hint));
    }
    m_a->FlushPendingUpdates();
    EXPECT_EQ((Log{"a:value 11", "a:value 12", "a:value 13"}), CProbeView::s_log);
    EXPECT_EQ(0, m_a->GetPendingCount());

    // A view that queues every value hint again (its controls do not exist yet) ends
    // the flush with them queued for the next one, instead of replaying for ever.
    CProbeView::s_log.clear();
    m_a->m_requeueValues = true;
    Hint hint;
    hint.AddType(Hint::hintValueChanged);
    hint.AddItem(21, 0, 0);
    m_a->QueuePendingUpdate(CStdViewUpdate(nullptr, 0, &hint));
    m_a->FlushPendingUpdates();
    EXPECT_EQ((Log{"a:value 21"}), CProbeView::s_log);
    EXPECT_EQ(1, m_a->GetPendingCount());
}

TEST_F(DispatchFixture, ATabViewFlushesItsQueueWhenTheWriteIsDone)
{
    CStdTabView* tab = AddView(new CStdTabView, 3);
    ASSERT_TRUE(tab);
    Hint queued;
    queued.AddType(Hint::hintEnable);
    queued.m_enable = false;
    tab->QueuePendingUpdate(CStdViewUpdate(nullptr, 0, &queued));

    Hint notice;
    notice.AddType(Hint::hintPbxNotification);
    notice.m_notice = WM_LINK_READ_ITEMS_DONE;
    Broadcast(notice);
    EXPECT_EQ(1, tab->GetPendingCount());
    EXPECT_TRUE(tab->IsWindowEnabled());
    notice.m_notice = WM_LINK_WRITE_DONE;
    Broadcast(notice);
    EXPECT_EQ(0, tab->GetPendingCount());
    EXPECT_FALSE(tab->IsWindowEnabled());
}

namespace {
// A plain window that is a form, to hold a view.
class CFormWindow : public CWnd, public CStdFormInterface {};
}  // namespace

TEST_F(DispatchFixture, ReadItemsDoneEnablesAViewThatSitsInAForm)
{
    CFormWindow form;
    ASSERT_TRUE(form.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 120), m_frame, 50));
    CProbeView* inside = new CProbeView;
    inside->m_name = "c";
    CCreateContext context;
    context.m_pCurrentDoc = m_document.get();
    ASSERT_TRUE(inside->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(0, 0, 60, 60), &form, 1, &context));
    m_a->EnableWindow(FALSE);

    struct Case { int kind; UINT notice; bool enabled; };
    const Case cases[] = {
        {0, WM_LINK_WRITE_DONE, false},
        {1, WM_LINK_READ_ITEMS_DONE, false},  // a relayed hint, not the link's notice
        {0, WM_LINK_READ_ITEMS_DONE, true},
    };
    for (const Case& c : cases) {
        Hint notice;
        notice.AddType(Hint::hintPbxNotification);
        notice.m_noticeKind = c.kind;
        notice.m_notice = c.notice;
        Broadcast(notice);
        EXPECT_EQ(c.enabled, inside->IsWindowEnabled() != FALSE) << c.kind << " " << c.notice;
    }
    EXPECT_FALSE(m_a->IsWindowEnabled());  // its parent is the frame, no form
}
