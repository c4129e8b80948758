// The demonstration frame on the screen: each toolkit class's window is found on it
// and is not blank, page by page of the tab view; screenshots of each page.
#include "DemoFrame.h"
#include <gtest/gtest.h>
#include <Screenshot.h>
#include <string>

namespace xtdemo_tests {

using namespace xtdemo;

// MFC needs its one application object constructed before AfxWinInit is called in main, so it is a
// global.
CDemoApp theApp;

// Stands in for the message loop of CWinApp::Run, which the test never enters. With 0 ms it
// empties the queue and does one idle step.
void Pump(int ms = 0)
{
    // The sum may wrap round with the tick counter; the signed difference in the loop condition
    // allows for that. With end = 5 and a tick of 0xFFFFFFF0 it is -21, so the loop goes on.
    DWORD end = ::GetTickCount() + ms;
    do {
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (!theApp.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        // MFC refreshes the state of bars and buttons in its idle work, which would otherwise not
        // happen here.
        theApp.OnIdle(0);
        if (ms > 0)
            ::Sleep(10);
    } while ((int)(::GetTickCount() - end) < 0);
}

CRect ScreenRect(CWnd& w)
{
    CRect rc;
    w.GetWindowRect(&rc);
    return rc;
}

void ExpectShown(CWnd& w, const char* what)
{
    // Everything is painted before the call returns, because the pixel check below reads the
    // screen itself.
    theApp.m_pMainWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_NE(nullptr, w.m_hWnd) << what;
    EXPECT_TRUE(w.IsWindowVisible()) << what;
    CRect rc = ScreenRect(w);
    EXPECT_FALSE(rc.IsRectEmpty()) << what;
    EXPECT_TRUE(wintest::HasDarkPixel(rc)) << what << " is blank";
}

TEST(XtDemo, EveryToolkitClassShowsOnTheFrame)
{
    ASSERT_TRUE(theApp.InitInstance());
    auto* frame = DYNAMIC_DOWNCAST(CDemoFrame, theApp.m_pMainWnd);
    ASSERT_NE(nullptr, frame);
    auto* tabs = DYNAMIC_DOWNCAST(CDemoTabView, frame->GetActiveView());
    ASSERT_NE(nullptr, tabs);
    // The checks look at screen pixels, so the frame has to lie above other windows.
    frame->SetWindowPos(&CWnd::wndTop, 30, 30, 760, 520, SWP_SHOWWINDOW);
    frame->SetForegroundWindow();
    Pump(200);

    ExpectShown(*frame->GetMenuBar(), "menu bar");
    ExpectShown(frame->m_wndToolBar, "tool bar");
    ExpectShown(frame->m_wndStatusBar, "status bar");
    ExpectShown(frame->m_wndOutBar, "outlook bar");
    ExpectShown(frame->m_wndCaption, "caption");
    ExpectShown(*tabs, "tab view");
    ASSERT_EQ(3, tabs->GetViewCount());

    auto* rows = DYNAMIC_DOWNCAST(CRowsView, tabs->GetView(0));
    ASSERT_NE(nullptr, rows);
    EXPECT_EQ(xtdemo::ROW_COUNT, rows->GetListCtrl().GetItemCount());
    ExpectShown(*rows, "list view");
    ExpectShown(rows->GetFlatHeaderCtrl(), "flat header");
    wintest::SaveScreenshot(frame->m_hWnd, "xtdemo_list");

    // Only the active page is visible, so each one is activated and given time to paint before its
    // controls are checked.
    tabs->SetActiveView(1);
    Pump(200);
    auto* tree = DYNAMIC_DOWNCAST(CTreePage, tabs->GetView(1));
    ASSERT_NE(nullptr, tree);
    ExpectShown(tree->m_tree, "tree");
    wintest::SaveScreenshot(frame->m_hWnd, "xtdemo_tree");

    tabs->SetActiveView(2);
    Pump(200);
    auto* controls = DYNAMIC_DOWNCAST(CControlsPage, tabs->GetView(2));
    ASSERT_NE(nullptr, controls);
    ExpectShown(controls->m_iconButton, "icon button");
    ExpectShown(controls->m_flatButton, "flat button");
    ExpectShown(controls->m_textButton, "text button");
    ExpectShown(controls->m_flatCombo, "flat combo");
    ExpectShown(controls->m_comboEx, "image combo");
    ExpectShown(controls->m_date, "date-time picker");
    wintest::SaveScreenshot(frame->m_hWnd, "xtdemo_controls");
    // MFC frames and views delete themselves when their windows are destroyed, so none of the
    // pointers above may be used after this.
    frame->DestroyWindow();
}

}  // namespace xtdemo_tests

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // A program with its own main has to initialise MFC itself, before a test creates any window.
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    return RUN_ALL_TESTS();
}
