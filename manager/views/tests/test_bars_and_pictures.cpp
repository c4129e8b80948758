// The outlook bar's background and the picture static, as the screen shows them; the
// tabs renamed after a change of language; Ctrl+Tab through the pages of a tab view.
#include "Input.h"
#include "Screenshot.h"
#include "StdOutBarCtrl.h"
#include "StdStaticEx.h"
#include "StdTabView.h"
#include "ViewMessages.h"
#include "ViewWindowFixture.h"
#include "test_bars_and_pictures.rh"

using namespace viewtest;
using _PbxViewInfo::EView;

namespace {

// Drives real windows inside the fixture's frame and compares what they show with system colours,
// bitmap colours, captions and keyboard focus. The pixel checks need a fixed order: change the
// state, call UpdateWindow to paint, pump messages, then read the screen. The tab tests fill a
// CStdTabView with CProbeView pages, act on it through messages or key presses, and read labels
// back from the tab control itself.
CString TabText(CStdTabView* tab, int index)
{
    char text[128] = {0};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    tab->GetTabCtrl().GetItem(index, &item);
    return text;
}

}  // namespace

TEST_F(ViewWindowFixture, TheOutlookBarsBackgroundFollowsEnabling)
{
    CStdOutBarCtrl bar;
    ASSERT_TRUE(bar.CreateEx(0, WS_CHILD | WS_VISIBLE, CRect(0, 0, 160, 300), m_frame, 200));
    bar.AddFolder("Configuration", 0);
    Pump(100);
    const CPoint empty(80, 250);  // below the one folder button

    bar.EnableWindow(FALSE);
    bar.UpdateWindow();
    Pump(100);
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), bar.GetBackColor());
    // GetBackColor alone would also pass if the bar had not repainted; the pixel proves that the
    // new colour reached the screen.
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), wintest::ScreenPixel(bar.GetSafeHwnd(), empty.x, empty.y));
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "views_outlook_bar_disabled");

    bar.EnableWindow(TRUE);
    bar.UpdateWindow();
    Pump(100);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), bar.GetBackColor());
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), wintest::ScreenPixel(bar.GetSafeHwnd(), empty.x, empty.y));
    // Destroyed while the C++ object is still complete, so that its own handlers can see the last
    // window messages; in the CWnd destructor the derived part is already gone.
    bar.DestroyWindow();
}

TEST_F(ViewWindowFixture, ThePictureStaticShowsItsBitmapAndRefusesAMissingOne)
{
    CStdStaticEx picture;
    ASSERT_TRUE(picture.Create("", WS_CHILD | WS_VISIBLE, CRect(20, 20, 52, 36), m_frame, 201));
    ASSERT_TRUE(picture.SetBitmap(IDB_TEST_PICTURE));
    // UpdateWindow paints only when there is an update region, so the area is invalidated first.
    picture.Invalidate();
    picture.UpdateWindow();
    Pump(100);
    // The static is 32 by 16 pixels (20 to 52, 20 to 36). One point near the top left and one near
    // the bottom right, in different colours, catch a picture that is shifted or only partly
    // drawn.
    EXPECT_EQ(RGB(255, 0, 0), wintest::ScreenPixel(picture.GetSafeHwnd(), 3, 3));
    EXPECT_EQ(RGB(0, 0, 255), wintest::ScreenPixel(picture.GetSafeHwnd(), 28, 12));
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "views_picture_static");

    EXPECT_FALSE(picture.SetBitmap(IDB_TEST_PICTURE + 1));
    picture.DestroyWindow();
}

// The pages stand in another order than their views in the navigation tree: each tab
// still gets its own page's caption.
TEST_F(ViewWindowFixture, TabsAreRenamedFromTheirOwnPagesViews)
{
    CStdTabView* tab = CreateClientView(new CStdTabView);
    const EView ids[] = {_PbxViewInfo::EViewBasicMsnNightIncoming, _PbxViewInfo::EViewBasicMsnConfigurations,
                         _PbxViewInfo::EViewBasicMsnDayIncoming};
    for (EView id : ids) {
        ASSERT_TRUE(tab->AddView("?", RUNTIME_CLASS(CProbeView), m_document.get()));
        // A page just added is the last one, hence count - 1. The view ID set here is what ties
        // the page to its caption.
        DYNAMIC_DOWNCAST(CProbeView, tab->GetPage(tab->GetViewCount() - 1))->SetViewId(id);
    }
    tab->SendMessage(WM_LANGUAGE_CHANGED, 3);  // another code: nothing changes
    EXPECT_STREQ("?", TabText(tab, 0));

    tab->SendMessage(WM_LANGUAGE_CHANGED, LANGUAGE_CHANGED_CODE);
    for (int i = 0; i < 3; ++i) {
        _PbxViewInfo::CViewMapItem* item = nullptr;
        ASSERT_TRUE(m_document->GetViewInfo()->LookupView(ids[i], item));
        const CString caption = theViewsApp.GetLdbh()->GetText(static_cast<UINT>(item->m_captionId));
        // Without this check two empty strings would compare equal and a rename that found no text
        // would pass.
        EXPECT_FALSE(caption.IsEmpty());
        EXPECT_STREQ(caption, TabText(tab, i)) << i;
    }
}

TEST_F(ViewWindowFixture, CtrlTabWalksThePagesOfATabView)
{
    CStdTabView* tab = CreateClientView(new CStdTabView);
    for (const char* name : {"One", "Two", "Three"}) {
        ASSERT_TRUE(tab->AddView(name, RUNTIME_CLASS(CProbeView), m_document.get()));
        DYNAMIC_DOWNCAST(CProbeView, tab->GetPage(tab->GetViewCount() - 1))->m_name = name;
    }
    tab->SendMessage(WM_INITIALUPDATE);
    tab->GetPage(0)->SetFocus();
    Pump(100);
    for (int page : {1, 2}) {
        wintest::PressKey(VK_TAB, true);
        // Page and focus are awaited together, and each press starts from the focus the previous
        // one left.
        EXPECT_TRUE(PumpUntil([&] { return tab->GetCurrentPage() == page && ::GetFocus() == tab->GetPage(page)->GetSafeHwnd(); }))
            << page;
    }
    // Entered from outside at its first page, it starts again at page 0.
    tab->SendMessage(WM_PANE_FOCUS_ENTER, PANE_FOCUS_CTRL_TAB | PANE_FOCUS_FIRST);
    // The walk above ended on page 2, so page 0 can only come from the message.
    EXPECT_EQ(0, tab->GetCurrentPage());
    EXPECT_EQ(tab->GetPage(0)->GetSafeHwnd(), ::GetFocus());
}
