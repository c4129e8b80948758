// The split layout's arithmetic: pane sizes and rectangles, bars, fitting into the
// main window, dragging limits and stored sizes.
#include "SplitBarWnd.h"
#include "SplitLayout.h"
#include "StdSplitView.h"
#include "StdTabView.h"
#include "ViewTestSupport.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace viewtest;

namespace {

// A layout hosted by a child of a borderless main window, with plain pane windows.
class LayoutFixture : public ::testing::Test {
protected:
    void Build(int orientation, int panes, int cx = 300, int cy = 400, int mainCy = 0)
    {
        m_main.reset(new CMainWindowScope(cx, mainCy ? mainCy : cy));
        m_host.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, cx, cy), m_main->Get(), 1);
        m_layout.reset(new CSplitLayout);
        m_layout->SetHost(&m_host);
        m_layout->Create(orientation, panes);
        for (int i = 0; i < panes; ++i) {
            m_windows.push_back(std::unique_ptr<CWnd>(NewPaneWindow(&m_host, 10 + i)));
            m_layout->SetPaneWnd(i, true, m_windows.back().get(), 100);
        }
    }
    void TearDown() override
    {
        if (m_layout)
            m_layout->RemoveAllPanes();  // destroys the pane windows
        m_windows.clear();
        m_layout.reset();
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
        // Before the next case makes its own: each scope gives the main window back.
        m_main.reset();
    }
    LRESULT BarMessage(int bar, UINT message, int x, int y)
    {
        // Positions are given in host coordinates, as a person would point at the host.
        CPoint point(x, y);
        m_host.ClientToScreen(&point);
        m_layout->GetBar(bar)->ScreenToClient(&point);
        LRESULT result = 0;
        m_layout->OnBarMessage(bar, message, 0, MAKELPARAM(point.x, point.y), &result);
        return result;
    }

    std::unique_ptr<CMainWindowScope> m_main;
    CWnd m_host;
    std::unique_ptr<CSplitLayout> m_layout;
    std::vector<std::unique_ptr<CWnd>> m_windows;
};

}  // namespace

TEST_F(LayoutFixture, PaneRectanglesAreInsetByKindAndPosition)
{
    struct Case { int orientation; int kind; int pane; CRect expected; };
    // Three panes of 100 in a 300 x 400 host; the last takes the rest.
    const Case cases[] = {
        {CSplitLayout::Stacked, CSplitLayout::PaneWindow, 0, CRect(1, 1, 299, 97)},
        {CSplitLayout::Stacked, CSplitLayout::PaneWindow, 1, CRect(1, 103, 299, 197)},
        {CSplitLayout::Stacked, CSplitLayout::PaneWindow, 2, CRect(1, 203, 299, 399)},
        {CSplitLayout::SideBySide, CSplitLayout::PaneWindow, 0, CRect(1, 1, 97, 399)},
        {CSplitLayout::SideBySide, CSplitLayout::PaneWindow, 1, CRect(103, 1, 197, 399)},
        {CSplitLayout::SideBySide, CSplitLayout::PaneWindow, 2, CRect(203, 1, 299, 399)},
    };
    for (const Case& c : cases) {
        TearDown();
        Build(c.orientation, 3);
        CRect rect;
        ASSERT_TRUE(m_layout->GetPaneRect(c.pane, rect));
        EXPECT_EQ(c.expected, rect) << "orientation " << c.orientation << " pane " << c.pane;
    }
    CRect rect;
    EXPECT_FALSE(m_layout->GetPaneRect(3, rect));
    EXPECT_EQ(0, m_layout->GetPaneSize(3, true));
}

TEST_F(LayoutFixture, RecalcPlacesFourPixelBarsOnTheBoundaries)
{
    Build(CSplitLayout::Stacked, 3);
    m_layout->RecalcLayout();
    ASSERT_EQ(2, m_layout->GetBarCount());
    CRect bar;
    ASSERT_TRUE(m_layout->GetBarRect(0, bar));
    EXPECT_EQ(CRect(0, 98, 300, 102), bar);
    ASSERT_TRUE(m_layout->GetBarRect(1, bar));
    EXPECT_EQ(CRect(0, 198, 300, 202), bar);
    CRect window;
    m_layout->GetBar(1)->GetWindowRect(&window);
    m_host.ScreenToClient(&window);
    EXPECT_EQ(bar, window);
    m_windows[2]->GetWindowRect(&window);
    m_host.ScreenToClient(&window);
    EXPECT_EQ(CRect(1, 203, 299, 399), window);
}

TEST_F(LayoutFixture, AOnePaneLayoutHasNoBarsAndThePaneFillsTheHost)
{
    Build(CSplitLayout::Stacked, 1);
    m_layout->SetPaneSize(0, 50);
    m_layout->RecalcLayout();
    EXPECT_EQ(0, m_layout->GetBarCount());
    EXPECT_EQ(400, m_layout->GetPaneSize(0, false));
}

// A frame lays out its panes before it is first shown: a pane hidden only because its
// host is not shown yet still takes its room, so the panes stand right when it appears.
TEST_F(LayoutFixture, APaneOfAHostNotShownYetKeepsItsRoom)
{
    Build(CSplitLayout::Stacked, 2);
    m_host.ShowWindow(SW_HIDE);
    m_layout->SetPaneSize(0, 150);
    m_layout->RecalcLayout();
    EXPECT_EQ(150, m_layout->GetPaneSize(0, false));
    EXPECT_EQ(250, m_layout->GetPaneSize(1, false));
    m_host.ShowWindow(SW_SHOW);
    CRect window;
    m_windows[1]->GetWindowRect(&window);
    m_host.ScreenToClient(&window);
    EXPECT_NEAR(150, window.top, 4);
}

TEST_F(LayoutFixture, AHiddenFirstPaneGivesTheNextTheWholeHeightAndKeepsItsSize)
{
    Build(CSplitLayout::Stacked, 2);
    m_layout->SetPaneSize(0, 150);
    m_layout->HidePane(0);
    EXPECT_EQ(0, m_layout->GetPaneSize(0, false));
    EXPECT_EQ(150, m_layout->GetPaneSize(0, true));
    EXPECT_EQ(400, m_layout->GetPaneSize(1, false));
    m_layout->ShowPane(0);
    EXPECT_EQ(150, m_layout->GetPaneSize(0, false));
    EXPECT_EQ(250, m_layout->GetPaneSize(1, false));
}

TEST_F(LayoutFixture, AStackedPaneTallerThanTheMainWindowGetsItsShare)
{
    struct Case { int mainHeight; int stored; int expected; };
    const Case cases[] = {
        {700, 800, 300},  // (700 - 100) / 2 * 1
        {700, 500, 500},  // fits: unchanged
        {150, 800, 40},   // the room left is 50: never below the drag minimum
        {60, 800, 40},    // no room at all: still the minimum, never negative
    };
    for (const Case& c : cases) {
        TearDown();
        Build(CSplitLayout::Stacked, 2, 300, c.mainHeight, c.mainHeight);
        m_layout->SetPaneSize(0, c.stored);
        m_layout->RecalcLayout();
        EXPECT_EQ(c.expected, m_layout->GetPaneSize(0, true)) << "main height " << c.mainHeight;
    }
}

TEST_F(LayoutFixture, DraggingABarStopsAtTheMinimumAndIgnoresPointsOutsideItsPanes)
{
    struct Case { int orientation; int x; int y; int expected; };
    const Case cases[] = {
        {CSplitLayout::Stacked, 50, 150, 149},     // y - top of the pane above (1)
        {CSplitLayout::Stacked, 50, 11, 40},       // 10 pixels below its top: the minimum
        {CSplitLayout::Stacked, 50, 399, 100},     // beyond the pane below: unchanged
        {CSplitLayout::SideBySide, 150, 50, 149},
        {CSplitLayout::SideBySide, 6, 50, 30},
        {CSplitLayout::SideBySide, 299, 50, 100},
    };
    for (const Case& c : cases) {
        TearDown();
        Build(c.orientation, 3);
        m_layout->RecalcLayout();
        BarMessage(0, WM_LBUTTONDOWN, 100, 100);
        BarMessage(0, WM_MOUSEMOVE, c.x, c.y);
        BarMessage(0, WM_LBUTTONUP, c.x, c.y);
        EXPECT_EQ(c.expected, m_layout->GetPaneSize(0, true)) << c.orientation << " " << c.x << "," << c.y;
        // Not dragging any more: moves change nothing.
        BarMessage(0, WM_MOUSEMOVE, 120, 120);
        EXPECT_EQ(c.expected, m_layout->GetPaneSize(0, true));
    }
}

TEST_F(LayoutFixture, BarsAreNumberedByPositionAfterMiddleInsertsAndRemoves)
{
    Build(CSplitLayout::Stacked, 3);
    // Removing a pane deletes its window object.
    m_layout->RemovePane(1, true);
    m_windows[1].release();
    ASSERT_EQ(2, m_layout->GetPaneCount());
    ASSERT_EQ(1, m_layout->GetBarCount());
    EXPECT_EQ(0, m_layout->GetBar(0)->GetNumber());

    ASSERT_TRUE(m_layout->InsertPane(0));
    m_windows.push_back(std::unique_ptr<CWnd>(NewPaneWindow(&m_host, 20)));
    m_layout->SetPaneWnd(0, true, m_windows.back().get(), 80);
    ASSERT_EQ(2, m_layout->GetBarCount());
    for (int i = 0; i < m_layout->GetBarCount(); ++i)
        EXPECT_EQ(i, m_layout->GetBar(i)->GetNumber());
    m_layout->RecalcLayout();

    // Dragging the second bar resizes the pane above it, not the inserted first one.
    BarMessage(1, WM_LBUTTONDOWN, 50, 180);
    BarMessage(1, WM_MOUSEMOVE, 50, 200);
    BarMessage(1, WM_LBUTTONUP, 50, 200);
    EXPECT_EQ(80, m_layout->GetPaneSize(0, true));
    EXPECT_EQ(117, m_layout->GetPaneSize(1, true));

    // Removing the last pane takes the bar before it: no stray bar is left.
    ASSERT_TRUE(m_layout->RemovePane(2, true));
    m_windows[2].release();
    EXPECT_EQ(1, m_layout->GetBarCount());
    ASSERT_TRUE(m_layout->RemovePane(1, true));
    m_windows[0].release();
    EXPECT_EQ(0, m_layout->GetBarCount());
    EXPECT_FALSE(m_layout->RemovePane(1, true));
    EXPECT_FALSE(m_layout->RemovePane(5, true));
    EXPECT_EQ(1, m_layout->GetPaneCount());
}

TEST_F(LayoutFixture, StoredSizesComeBackAndAMissingKeyGives400)
{
    Build(CSplitLayout::Stacked, 3);
    m_layout->SetPaneSize(0, 0);
    m_layout->LoadSizes();  // no section: nothing is read
    EXPECT_EQ(0, m_layout->GetPaneSize(0, true));

    m_layout->SetSection("SplitLayoutTest.Missing");
    m_layout->SetPaneSize(1, 70);
    m_layout->LoadSizes();
    EXPECT_EQ(400, m_layout->GetPaneSize(0, true));
    EXPECT_EQ(70, m_layout->GetPaneSize(1, true));

    m_layout->SetSection("SplitLayoutTest.Stored");
    m_layout->SetPaneSize(0, 120);
    m_layout->SetPaneSize(1, 90);
    m_layout->SaveSizes();
    m_layout->SetPaneSize(0, 1);
    m_layout->SetPaneSize(1, 2);
    m_layout->LoadSizes();
    EXPECT_EQ(120, m_layout->GetPaneSize(0, true));
    EXPECT_EQ(90, m_layout->GetPaneSize(1, true));
    int stored = 0;
    EXPECT_FALSE(m_layout->ReadInt("Dimension[2]", stored));  // the last pane has none
}

// A tab view pane cut to fit the main window hands the cut on to the stacked split view
// on its current page, whose first pane takes its share.
TEST_F(LayoutFixture, AFittedTabPaneSharesItsSizeWithTheSplitViewOnItsPage)
{
    Build(CSplitLayout::Stacked, 2, 300, 700, 700);
    CCreateContext context;
    ASSERT_TRUE(m_layout->CreateView(0, true, RUNTIME_CLASS(CStdTabView), 800, &context));
    CStdTabView* tab = DYNAMIC_DOWNCAST(CStdTabView, m_layout->GetPaneWnd(0));
    ASSERT_TRUE(tab->AddView("Split", RUNTIME_CLASS(CStdSplitView)));
    CStdSplitView* page = DYNAMIC_DOWNCAST(CStdSplitView, tab->GetPage(0));
    ASSERT_TRUE(page);
    page->GetLayout()->Create(CSplitLayout::Stacked, 2);
    page->GetLayout()->SetPaneSize(0, 500);

    m_layout->RecalcLayout();
    EXPECT_EQ(300, m_layout->GetPaneSize(0, true));
    EXPECT_EQ(150, page->GetLayout()->GetPaneSize(0, true));
}
