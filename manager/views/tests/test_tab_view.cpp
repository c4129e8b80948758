// A three-page tab view in a frame, used with the real mouse: activation shows page
// 0 and holds the screen's rows, a refused confirmation keeps the page, the show-view
// hint selects a page and brings an enclosing tab view to it.
#include "Input.h"
#include "Screenshot.h"
#include "StdSplitView.h"
#include "StdTabView.h"
#include "ViewMessages.h"
#include "ViewWindowFixture.h"

using namespace viewtest;
using _PbxViewInfo::EView;
typedef CStdViewUpdateHint Hint;

// A tab view whose screen reads two items; it counts the requests.
class CRowsTabView : public CStdTabView {
    DECLARE_DYNCREATE(CRowsTabView)
public:
    void GetImportRows(CMsgUsrIPbxIImportRowArray& rows) override
    {
        ++m_requests;
        CMsgUsrIPbxIImportRow first(101), second(102);
        rows.Add(first);
        rows.Add(second);
    }
    int HeldRows() const { return static_cast<int>(m_rows.GetSize()); }
    int m_requests = 0;
};
IMPLEMENT_DYNCREATE(CRowsTabView, CStdTabView)

namespace {

class TabViewFixture : public ViewWindowFixture {
protected:
    // A tab view of view id 18 with probe pages of the view ids 21, 22, 23.
    CRowsTabView* BuildTabs(CWnd* parent, UINT id, EView own, std::vector<CProbeView*>& pages)
    {
        CRowsTabView* tab = new CRowsTabView;
        EXPECT_TRUE(tab->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id, &m_context));
        tab->SetViewId(own);
        const char* names[] = {"One", "Two", "Three"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(tab->AddView(names[i], RUNTIME_CLASS(CProbeView), m_document.get()));
            CProbeView* page = DYNAMIC_DOWNCAST(CProbeView, tab->GetPage(i));
            page->m_name = names[i];
            page->SetViewId(EView(21 + i + (own == EView(18) ? 0 : 10)));
            pages.push_back(page);
        }
        tab->SendMessage(WM_INITIALUPDATE);
        return tab;
    }
    CPoint TabCentre(CStdTabView* tab, int index)
    {
        CRect item;
        tab->GetTabCtrl().GetItemRect(index, &item);
        return ScreenCentre(tab, item);
    }
    int TotalHints(const std::vector<CProbeView*>& pages)
    {
        int total = 0;
        for (CProbeView* page : pages)
            total += page->m_hints;
        return total;
    }
};

}  // namespace

TEST_F(TabViewFixture, ActivationHoldsTheRowsAndShowsPageZero)
{
    std::vector<CProbeView*> pages;
    CRowsTabView* tab = BuildTabs(m_frame, AFX_IDW_PANE_FIRST, EView(18), pages);
    m_frame->RecalcLayout();
    tab->SelectTab(2, false);
    ASSERT_EQ(2, tab->GetCurrentPage());

    Activate(tab);
    EXPECT_TRUE(tab->IsActive());
    EXPECT_EQ(1, tab->m_requests);
    EXPECT_EQ(2, tab->HeldRows());
    ASSERT_TRUE(PumpUntil([&] { return tab->GetCurrentPage() == 0; }));
    EXPECT_TRUE(pages[0]->IsWindowVisible());
    EXPECT_FALSE(pages[2]->IsWindowVisible());
    EXPECT_TRUE(pages[0]->IsActive());

    EXPECT_FALSE(tab->Activate(false));  // active already: no second request
    EXPECT_EQ(1, tab->m_requests);
    Deactivate(tab);
    EXPECT_FALSE(tab->IsActive());
    EXPECT_EQ(0, tab->HeldRows());
    EXPECT_FALSE(tab->Deactivate());
}

TEST_F(TabViewFixture, ARefusedConfirmationKeepsThePageAndBroadcastsNothing)
{
    std::vector<CProbeView*> pages;
    CRowsTabView* tab = BuildTabs(m_frame, AFX_IDW_PANE_FIRST, EView(18), pages);
    m_frame->RecalcLayout();
    Activate(tab);
    ASSERT_TRUE(PumpUntil([&] { return tab->GetCurrentPage() == 0 && pages[0]->IsWindowVisible(); }));

    m_document->SetModifiedFlag(TRUE);
    theViewsApp.Texts().answer = IDCANCEL;
    const int before = TotalHints(pages);
    wintest::ClickAt(TabCentre(tab, 2));
    ASSERT_TRUE(PumpUntil([&] { return !theViewsApp.Texts().asked.empty(); }));
    Pump(200);
    EXPECT_EQ(0, tab->GetCurrentPage());
    EXPECT_TRUE(pages[0]->IsWindowVisible());
    EXPECT_FALSE(pages[2]->IsWindowVisible());
    EXPECT_EQ(before, TotalHints(pages));

    // Without pending changes the click goes through: the page is left and the new one
    // activated.
    m_document->SetModifiedFlag(FALSE);
    Pump(::GetDoubleClickTime() + 100);  // a second click at once would be a double click
    wintest::ClickAt(TabCentre(tab, 2));
    ASSERT_TRUE(PumpUntil([&] { return tab->GetCurrentPage() == 2 && pages[2]->IsWindowVisible(); }));
    EXPECT_FALSE(pages[0]->IsWindowVisible());
    EXPECT_FALSE(pages[0]->IsActive());
    EXPECT_TRUE(pages[2]->IsActive());
    EXPECT_EQ(1u, theViewsApp.Texts().asked.size());
}

TEST_F(TabViewFixture, ShowViewSelectsThePageAndAnEnclosingTabViewFollows)
{
    // Outer tab view 18 with the probe pages 21-23 and, as a fourth page, the inner tab
    // view 40 with the probe pages 31-33.
    std::vector<CProbeView*> outerPages, innerPages;
    CRowsTabView* outer = BuildTabs(m_frame, AFX_IDW_PANE_FIRST, EView(18), outerPages);
    m_frame->RecalcLayout();
    CRowsTabView* inner = BuildTabs(&outer->GetTabCtrl(), 500, EView(40), innerPages);
    ASSERT_TRUE(outer->AddView("Inner", inner));
    Pump(100);
    ASSERT_EQ(0, outer->GetCurrentPage());

    Hint hint;
    hint.AddType(Hint::hintShowView);
    hint.m_showViewId = EView(32);
    Broadcast(hint);
    Pump(100);
    EXPECT_EQ(1, inner->GetCurrentPage());
    EXPECT_EQ(3, outer->GetCurrentPage());
    EXPECT_TRUE(inner->IsWindowVisible());
    EXPECT_TRUE(innerPages[1]->IsWindowVisible());

    // A page that no tab view shows: nothing changes.
    hint.m_showViewId = EView(99);
    Broadcast(hint);
    EXPECT_EQ(1, inner->GetCurrentPage());
    EXPECT_EQ(3, outer->GetCurrentPage());
    outer->OnPageSelected(outer->GetPageCount(), false);  // one beyond the last: nothing
    EXPECT_EQ(3, outer->GetCurrentPage());
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "views_tabs_show_view");
}

TEST_F(TabViewFixture, ASplitViewHoldsATabViewWithBarFramesAndTabs)
{
    CStdSplitView* split = CreateClientView(new CStdSplitView);
    CSplitLayout* layout = split->GetLayout();
    layout->Create(CSplitLayout::Stacked, 2);
    ASSERT_TRUE(layout->CreateView(0, true, RUNTIME_CLASS(CRowsTabView), 260, &m_context));
    ASSERT_TRUE(layout->CreateView(1, true, RUNTIME_CLASS(CProbeView), 0, &m_context));
    DYNAMIC_DOWNCAST(CProbeView, layout->GetPaneWnd(1))->m_name = "Entry form";
    CRowsTabView* tab = DYNAMIC_DOWNCAST(CRowsTabView, layout->GetPaneWnd(0));
    const char* names[] = {"Extensions", "Keys", "Groups"};
    for (const char* name : names) {
        ASSERT_TRUE(tab->AddView(name, RUNTIME_CLASS(CProbeView), m_document.get()));
        DYNAMIC_DOWNCAST(CProbeView, tab->GetPage(tab->GetViewCount() - 1))->m_name = name;
    }
    tab->SendMessage(WM_INITIALUPDATE);
    split->RecalcLayout();
    Activate(split);
    ASSERT_TRUE(PumpUntil([&] { return tab->IsActive() && tab->GetPage(0)->IsWindowVisible(); }));
    Pump(200);

    const std::string shot = wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "views_split_with_tabs");
    EXPECT_FALSE(shot.empty());
    // The bar between the panes in the face colour, the sunken frame's shadow above it.
    CRect bar;
    ASSERT_TRUE(layout->GetBarRect(0, bar));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), wintest::ScreenPixel(split->GetSafeHwnd(), 100, bar.CenterPoint().y));
    CRect pane;
    layout->GetPaneRect(1, pane);
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), wintest::ScreenPixel(split->GetSafeHwnd(), 100, pane.top - 1));
}
