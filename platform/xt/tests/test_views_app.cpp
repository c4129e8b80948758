// Tab view and lists on real windows: pages added as objects and by run-time class,
// every page switch (by code or by a click on a tab) through the overridable
// ActivatePage, a vetoed tab change, renamed tabs, all pages removed; report lists
// built from column tables whose header clicks sort with the toggled direction and
// show the arrow at that column.
#include <xt.h>
#include <gtest/gtest.h>
#include <Input.h>
#include <Screenshot.h>
#include <functional>
#include <string>
#include <vector>

namespace views_tests {

// Page switches and sort requests share this one list, so its order shows how they follow each
// other. Tests clear it just before an action and then compare the whole list.
std::vector<std::string> g_log;
void Log(const std::string& s) { g_log.push_back(s); }

class CSheetDoc : public CDocument {
    DECLARE_DYNCREATE(CSheetDoc)
};
IMPLEMENT_DYNCREATE(CSheetDoc, CDocument)

// A list page that sorts (by logging what it was asked).
class CSortListView : public CXTListView {
    DECLARE_DYNCREATE(CSortListView)
public:
    // Called with the column and the new direction when a header is clicked. Returning true
    // reports the sort as done, though no rows are moved: the test looks only at the request and
    // the arrow.
    bool SortList(int nCol, bool bAscending) override
    {
        Log("sort " + std::to_string(nCol) + (bAscending ? " up" : " down"));
        return true;
    }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        // The style is set before the window exists because only a report list has the header that
        // the columns and SubclassHeader need.
        cs.style |= LVS_REPORT;
        return CXTListView::PreCreateWindow(cs);
    }
};
IMPLEMENT_DYNCREATE(CSortListView, CXTListView)

class CSortListCtrl : public CXTListCtrl {
public:
    bool SortList(int nCol, bool bAscending) override
    {
        Log("ctrl sort " + std::to_string(nCol) + (bAscending ? " up" : " down"));
        return true;
    }
};

class CPlainView : public CView {
    DECLARE_DYNCREATE(CPlainView)
public:
    // Embedded in the view, so the object lives as long as the page. Its window is created only by
    // the test that needs it.
    CSortListCtrl list;
    void OnDraw(CDC* pDC) override
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, RGB(255, 255, 240));
    }
};
IMPLEMENT_DYNCREATE(CPlainView, CView)

class CTestTabView : public CXTTabView {
    DECLARE_DYNCREATE(CTestTabView)
public:
    bool veto = false;

protected:
    void ActivatePage(CWnd* pPage) override
    {
        // Turns the page pointer back into its index for the log before the base class makes the
        // switch. Without the call to the base class the switch would be logged but not carried
        // out.
        for (int i = 0; i < GetViewCount(); i++)
            if (GetView(i) == pPage)
                Log("activate " + std::to_string(i));
        CXTTabView::ActivatePage(pPage);
    }
    // A nonzero result tells the tab control to refuse the change, which then keeps the old
    // selection. The notification is reflected from the parent back to this view.
    void OnSelchanging(NMHDR*, LRESULT* pResult) { *pResult = veto ? 1 : 0; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestTabView, CXTTabView)
BEGIN_MESSAGE_MAP(CTestTabView, CXTTabView)
    ON_NOTIFY_REFLECT(TCN_SELCHANGING, OnSelchanging)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("XtViewsTests") {}
    BOOL InitInstance() override
    {
        // The template stays with the application object between tests, so it is added only once,
        // while ProcessShellCommand opens a new frame each time.
        if (GetFirstDocTemplatePosition() == NULL)
            AddDocTemplate(new CSingleDocTemplate(118, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CFrameWnd),
                                                  RUNTIME_CLASS(CTestTabView)));
        CCommandLineInfo cmdInfo;
        return ProcessShellCommand(cmdInfo);
    }
};
CTestApp theApp;

// Stands in for the application's own loop: dispatches what is queued, then does idle work, until
// the time is over. With ms at 0 it makes exactly one pass.
void Pump(int ms = 0)
{
    DWORD end = ::GetTickCount() + ms;
    do {
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (!theApp.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        theApp.OnIdle(0);
        if (ms > 0)
            ::Sleep(10);
    } while ((int)(::GetTickCount() - end) < 0);
}
bool PumpUntil(std::function<bool()> done)
{
    for (int i = 0; i < 150 && !done(); i++)
        Pump(20);
    return done();
}

class XtViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        ASSERT_TRUE(theApp.InitInstance());
        frame = DYNAMIC_DOWNCAST(CFrameWnd, theApp.m_pMainWnd);
        ASSERT_NE(nullptr, frame);
        tabs = DYNAMIC_DOWNCAST(CTestTabView, frame->GetActiveView());
        ASSERT_NE(nullptr, tabs);
        frame->SetWindowPos(&CWnd::wndTop, 60, 60, 600, 400, SWP_SHOWWINDOW);
        frame->SetForegroundWindow();
        Pump();
    }
    void TearDown() override
    {
        if (theApp.m_pMainWnd != NULL)
            theApp.m_pMainWnd->DestroyWindow();
    }
    // The tab's rectangle is converted by the view itself, which holds as long as the tab control
    // and the view share one client area.
    POINT TabCentre(int i)
    {
        CRect rc;
        tabs->GetTabCtrl().SendMessage(TCM_GETITEMRECT, i, (LPARAM)&rc);
        tabs->ClientToScreen(&rc);
        return rc.CenterPoint();
    }
    static POINT HeaderCentre(CXTFlatHeaderCtrl& header, int i)
    {
        CRect rc;
        header.SendMessage(HDM_GETITEMRECT, i, (LPARAM)&rc);
        header.ClientToScreen(&rc);
        return rc.CenterPoint();
    }
    // Adds the list page by class and the plain page as an object.
    void AddPages()
    {
        ASSERT_TRUE(tabs->AddView("List", RUNTIME_CLASS(CSortListView), tabs->GetDocument(), NULL));
        // Made with new because a view deletes itself once its window is destroyed; nothing in the
        // fixture deletes it.
        plain = new CPlainView;
        ASSERT_TRUE(tabs->AddView("Plain", plain));
        listPage = DYNAMIC_DOWNCAST(CSortListView, tabs->GetView(0));
        ASSERT_NE(nullptr, listPage);
        Pump();
    }
    CFrameWnd* frame = nullptr;
    CTestTabView* tabs = nullptr;
    CSortListView* listPage = nullptr;
    CPlainView* plain = nullptr;
};

TEST_F(XtViewsTest, EveryPageSwitchGoesThroughActivatePage)
{
    AddPages();
    EXPECT_EQ(2, tabs->GetViewCount());
    EXPECT_EQ(2, tabs->GetTabCtrl().GetItemCount());
    // Adding the second page must not switch to it, so there is a single entry although two pages
    // were added.
    EXPECT_EQ(std::vector<std::string>{"activate 0"}, g_log) << "the first page shows";
    EXPECT_EQ(tabs->GetDocument(), listPage->GetDocument()) << "the class page joined the document";
    EXPECT_EQ(tabs, plain->GetParent());

    g_log.clear();
    tabs->SetActiveView(1);
    EXPECT_EQ(std::vector<std::string>{"activate 1"}, g_log);
    EXPECT_EQ(plain, tabs->GetActiveView());
    EXPECT_EQ(1, tabs->GetTabCtrl().GetCurSel());
    EXPECT_TRUE(plain->IsWindowVisible());
    EXPECT_FALSE(listPage->IsWindowVisible());
    CRect page, tabArea;
    plain->GetWindowRect(&page);
    tabs->GetWindowRect(&tabArea);
    EXPECT_TRUE(tabArea.PtInRect(page.TopLeft()));
    EXPECT_LT(20, page.top - tabArea.top) << "below the tabs";

    g_log.clear();
    wintest::ClickAt(TabCentre(0));
    EXPECT_TRUE(PumpUntil([] { return !g_log.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"activate 0"}, g_log);
    EXPECT_EQ(listPage, tabs->GetActiveView());
    EXPECT_TRUE(listPage->IsWindowVisible());

    // A vetoed change keeps the page.
    g_log.clear();
    tabs->veto = true;
    wintest::ClickAt(TabCentre(1));
    // Here the test waits for something not to happen, so there is no condition to wait for, and a
    // fixed time gives the click its chance to take effect.
    Pump(300);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(0, tabs->GetTabCtrl().GetCurSel());
    EXPECT_EQ(listPage, tabs->GetActiveView());
    tabs->veto = false;

    EXPECT_TRUE(tabs->SetTabText(1, "Renamed"));
    // With two pages the valid indexes are 0 and 1, so 5 must be refused.
    EXPECT_FALSE(tabs->SetTabText(5, "None"));
    char text[32] = "";
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    tabs->GetTabCtrl().GetItem(1, &item);
    EXPECT_STREQ("Renamed", text);
    tabs->UpdateWindow();
    wintest::SaveScreenshot(frame->m_hWnd, "xt_tabview");

    // Removing all tabs destroys the pages and leaves the frame no active view.
    frame->SetActiveView(listPage);
    // The handles are copied first because the page objects are deleted along with their windows;
    // afterwards only the handles may be used for the check. The list page was made the frame's
    // active view just above, so the null expected later shows that the frame dropped it.
    HWND hList = listPage->m_hWnd, hPlain = plain->m_hWnd;
    tabs->RemoveAllTabs();
    EXPECT_EQ(0, tabs->GetViewCount());
    EXPECT_EQ(0, tabs->GetTabCtrl().GetItemCount());
    EXPECT_EQ(nullptr, tabs->GetActiveView());
    EXPECT_EQ(nullptr, frame->GetActiveView());
    EXPECT_FALSE(::IsWindow(hList));
    EXPECT_FALSE(::IsWindow(hPlain));
}

TEST_F(XtViewsTest, HeaderClicksSortWithTheToggledDirectionAndShowTheArrow)
{
    AddPages();
    listPage->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    EXPECT_EQ((DWORD)LVS_EX_FULLROWSELECT, listPage->GetListCtrl().GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    int widths[] = {120, 100, 140};
    CString captions[] = {"Name", "Number", "Group"};
    ASSERT_TRUE(listPage->BuildColumns(3, widths, captions));
    for (int i = 0; i < 40; i++) {
        CString s;
        s.Format("Station %02d", i);
        listPage->GetListCtrl().InsertItem(i, s);
    }
    // Follows BuildColumns, so the header already has its three items when it is taken over.
    ASSERT_TRUE(listPage->SubclassHeader(false));
    HWND hHeader = listPage->GetFlatHeaderCtrl().m_hWnd;
    EXPECT_EQ(3, listPage->GetFlatHeaderCtrl().GetItemCount());
    EXPECT_FALSE(listPage->SubclassHeader(true)) << "a second subclassing fails";
    EXPECT_EQ(hHeader, listPage->GetFlatHeaderCtrl().m_hWnd) << "and keeps the first";
    listPage->GetFlatHeaderCtrl().ShowSortArrow(TRUE);
    // No column counts as sorted until the first click, even with the arrow switched on.
    EXPECT_EQ(-1, listPage->GetSortedCol());

    struct Click {
        int col;
        const char* logged;
        int arrow;
    };
    // The first click on column 1 sorts upward and the second turns the direction round. Column 2
    // then starts upward again, so the direction is not carried over from the column before.
    const Click clicks[] = {{1, "sort 1 up", HDF_SORTUP}, {1, "sort 1 down", HDF_SORTDOWN}, {2, "sort 2 up", HDF_SORTUP}};
    for (const Click& c : clicks) {
        g_log.clear();
        wintest::ClickAt(HeaderCentre(listPage->GetFlatHeaderCtrl(), c.col));
        EXPECT_TRUE(PumpUntil([] { return !g_log.empty(); })) << c.logged;
        EXPECT_EQ(std::vector<std::string>{c.logged}, g_log);
        EXPECT_EQ(c.col, listPage->GetSortedCol());
        EXPECT_EQ(c.arrow, listPage->GetFlatHeaderCtrl().GetArrowOf(c.col));
        Pump((int)::GetDoubleClickTime() + 100);  // the next click is not a double click
    }
    EXPECT_EQ(0, listPage->GetFlatHeaderCtrl().GetArrowOf(1)) << "the arrow left column 1";
    listPage->UpdateWindow();
    wintest::SaveScreenshot(frame->m_hWnd, "xt_listview");

    // The list control sorts in the same way inside another window.
    tabs->SetActiveView(1);
    // The plain page is made active first, since a control on a hidden page could not be clicked.
    // That switch writes its own entry, which is why the log is cleared again before the click.
    ASSERT_TRUE(plain->list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 300, 200), plain, 300));
    ASSERT_TRUE(plain->list.BuildColumns(3, widths, captions));
    ASSERT_TRUE(plain->list.SubclassHeader(true));
    plain->list.GetFlatHeaderCtrl().ShowSortArrow(TRUE);
    g_log.clear();
    Pump();
    wintest::ClickAt(HeaderCentre(plain->list.GetFlatHeaderCtrl(), 0));
    EXPECT_TRUE(PumpUntil([] { return !g_log.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"ctrl sort 0 up"}, g_log);
    EXPECT_EQ(HDF_SORTUP, plain->list.GetFlatHeaderCtrl().GetArrowOf(0));
}

}  // namespace views_tests

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    return RUN_ALL_TESTS();
}
