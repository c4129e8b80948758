// A stacked split view in a frame, used with the real mouse and keys: the bar drag,
// the sizes kept per view, Ctrl+Tab from pane to pane.
#include "Input.h"
#include "Screenshot.h"
#include "SplitBarWnd.h"
#include "StdSplitView.h"
#include "ViewWindowFixture.h"

using namespace viewtest;
using _PbxViewInfo::EView;

namespace {

const EView kSplitViewId = EView(20);

CProbeView* Probe(CWnd* wnd, const char* name)
{
    CProbeView* probe = DYNAMIC_DOWNCAST(CProbeView, wnd);
    if (probe)
        probe->m_name = name;
    return probe;
}

class SplitViewFixture : public ViewWindowFixture {
protected:
    // Pane 0 a probe "a" of 150 pixels, pane 1 a probe "b", or with nested a side-by-side
    // split of the probes "b" and "c".
    void Build(bool nested)
    {
        m_split = CreateClientView(new CStdSplitView);
        m_split->SetViewId(kSplitViewId);
        CSplitLayout* layout = m_split->GetLayout();
        layout->Create(CSplitLayout::Stacked, 2);
        ASSERT_TRUE(layout->CreateView(0, true, RUNTIME_CLASS(CProbeView), 150, &m_context));
        m_a = Probe(layout->GetPaneWnd(0), "a");
        if (nested) {
            ASSERT_TRUE(layout->CreateView(1, true, RUNTIME_CLASS(CStdSplitView), 0, &m_context));
            CStdSplitView* inner = DYNAMIC_DOWNCAST(CStdSplitView, layout->GetPaneWnd(1));
            inner->GetLayout()->Create(CSplitLayout::SideBySide, 2);
            ASSERT_TRUE(inner->GetLayout()->CreateView(0, true, RUNTIME_CLASS(CProbeView), 250, &m_context));
            ASSERT_TRUE(inner->GetLayout()->CreateView(1, true, RUNTIME_CLASS(CProbeView), 0, &m_context));
            m_b = Probe(inner->GetLayout()->GetPaneWnd(0), "b");
            m_c = Probe(inner->GetLayout()->GetPaneWnd(1), "c");
        } else {
            ASSERT_TRUE(layout->CreateView(1, true, RUNTIME_CLASS(CProbeView), 0, &m_context));
            m_b = Probe(layout->GetPaneWnd(1), "b");
        }
        m_split->RecalcLayout();
        Pump(100);
    }
    int PaneSize() { return m_split->GetLayout()->GetPaneSize(0, true); }
    void DragBar(int dy)
    {
        CRect bar;
        ASSERT_TRUE(m_split->GetLayout()->GetBarRect(0, bar));
        const CPoint from = ScreenCentre(m_split, bar);
        // The bar holds the mouse from the press to the release: the drag has begun, and
        // ended, when the capture says so (under emulation later than any fixed wait).
        const auto dragging = [] { return ::GetCapture() != NULL; };
        wintest::MouseDownAt(from);
        ASSERT_TRUE(PumpUntil(dragging, 5000));
        wintest::MoveMouseTo(CPoint(from.x, from.y + dy / 2));
        Pump(150);
        wintest::MoveMouseTo(CPoint(from.x, from.y + dy));
        Pump(150);
        wintest::MouseUpAt(CPoint(from.x, from.y + dy));
        ASSERT_TRUE(PumpUntil([&] { return !dragging(); }, 5000));
    }

    CStdSplitView* m_split = nullptr;
    CProbeView* m_a = nullptr;
    CProbeView* m_b = nullptr;
    CProbeView* m_c = nullptr;
};

}  // namespace

TEST_F(SplitViewFixture, ActivationReachesEveryPaneOnceAndTheBarDragResizesThem)
{
    Build(false);
    Activate(m_split);
    EXPECT_TRUE(m_split->IsActive());
    EXPECT_TRUE(m_a->IsActive());
    EXPECT_TRUE(m_b->IsActive());
    CProbeView::s_log.clear();
    EXPECT_FALSE(m_split->Activate(false));  // active already: nothing is broadcast
    EXPECT_TRUE(CProbeView::s_log.empty());

    ASSERT_EQ(150, PaneSize());
    DragBar(60);
    EXPECT_NEAR(209, PaneSize(), 1);  // the pointer's y less the pane's top (1)
    CRect paneA, paneB;
    m_a->GetWindowRect(&paneA);
    m_b->GetWindowRect(&paneB);
    EXPECT_NEAR(209 - 1 - 3, paneA.Height(), 1);
    EXPECT_EQ(paneB.top - paneA.bottom, 6);  // the bar between the sunken frames

    // Upwards past the minimum: the pane keeps 40 pixels.
    DragBar(-200);
    EXPECT_EQ(40, PaneSize());
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "views_split_after_drag");
}

TEST_F(SplitViewFixture, TheDraggedSizeComesBackFromTheProfileAfterDeactivation)
{
    Build(false);
    Activate(m_split);
    DragBar(80);
    const int dragged = PaneSize();
    EXPECT_NEAR(229, dragged, 1);

    Deactivate(m_split);
    EXPECT_FALSE(m_split->IsActive());
    EXPECT_FALSE(m_a->IsActive());
    EXPECT_EQ(dragged, static_cast<int>(theViewsApp.GetProfileInt("SplitLayout.View(20)", "Dimension[0]", -1)));

    m_split->GetLayout()->SetPaneSize(0, 100);
    Activate(m_split);
    EXPECT_EQ(dragged, PaneSize());
}

TEST_F(SplitViewFixture, CtrlTabMovesTheFocusFromPaneToPaneAndWraps)
{
    Build(true);
    m_frame->SetActiveView(m_a);
    Pump(100);
    ASSERT_EQ(m_a->GetSafeHwnd(), ::GetFocus());

    CProbeView* const order[] = {m_b, m_c, m_a, m_b};
    for (CProbeView* next : order) {
        wintest::PressKey(VK_TAB, true);
        EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == next->GetSafeHwnd(); }, 2000)) << next->m_name;
    }
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "views_split_nested_focus");
}
