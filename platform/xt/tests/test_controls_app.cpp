// The toolkit's smaller controls on a real window with real input: outlook bar
// clicks and delete questions to the owner, caption notices, the image combo's
// drawing virtual, the flat combo lighting up, the folder dialog's chosen folder.
#include <xt.h>
#include <gtest/gtest.h>
#include <Input.h>
#include <Screenshot.h>
#include "steps.h"
#include <functional>
#include <string>
#include <vector>

namespace controls_tests {

using xt_test_steps::StartSteps;

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("XtControlsTests") {}
};
CTestApp theApp;

// Handles messages for at least ms milliseconds; with 0 it empties the queue once and returns.
void Pump(int ms = 0)
{
    // The loop tests the signed difference, which survives the wrap of the tick count: with end at
    // 5 and the count at 0xFFFFFFF0 it is -21, so the wait goes on.
    DWORD end = ::GetTickCount() + ms;
    do {
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (ms > 0)
            ::Sleep(10);
    } while ((int)(::GetTickCount() - end) < 0);
}
// Tries for about 3 seconds, 150 rounds of 20 ms, and returns as soon as the condition holds. The
// condition is evaluated again for the result, so it must be free of side effects.
bool PumpUntil(std::function<bool()> done)
{
    for (int i = 0; i < 150 && !done(); i++)
        Pump(20);
    return done();
}

// The owner of the controls: records their notices and answers the questions.
class CHost : public CWnd {
public:
    // Each entry is the message and its wParam, which for the outlook bar carries the notice code.
    std::vector<std::pair<UINT, WPARAM>> notices;
    // The reply to every outlook bar notice: 0 refuses a deletion, 1 allows it. Caption messages
    // always get 0.
    LRESULT answer = 1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Caught ahead of the message map and not passed on, so the reply seen by the control is
        // exactly the one chosen by the test.
        if (message == XTWM_OUTBAR_NOTIFY || message == XTWM_CAPTION_CLICK || message == XTWM_CAPTION_BUTTON) {
            notices.push_back({message, wParam});
            return message == XTWM_OUTBAR_NOTIFY ? answer : 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CCountingComboEx : public CXTComboBoxEx {
public:
    int draws = 0;
    BOOL DrawComboItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        // Counts the call and leaves the drawing to the base class, so the combo looks as usual.
        ++draws;
        return CXTComboBoxEx::DrawComboItem(lpDIS);
    }
};

// Puts an outlook bar and a caption side by side on a visible host window. The free area below the
// caption is where the combo test places its controls.
class XtControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CString cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_3DFACE + 1));
        ASSERT_TRUE(host.CreateEx(0, cls, "Toolkit controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(60, 60, 560, 420), NULL, 0));
        ASSERT_TRUE(bar.CreateEx(WS_EX_STATICEDGE, WS_CHILD | WS_VISIBLE, CRect(0, 0, 130, 330), &host, 0, 0xFC));
        bar.SetAnimationTickCount(10);
        bar.ModifyFlag(0, OBS_XT_ANIMATION);
        ASSERT_TRUE(caption.Create(&host, "Configurations", CPWS_EX_RAISED_EDGE | CPWS_EX_CLOSEBUTTON,
                                   WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE, CRect(140, 0, 480, 22), 0xFFFF));
        caption.SetCaptionColors(xtAfxData.clr3DFace, xtAfxData.clr3DShadow, xtAfxData.clrWindow);
        host.SetForegroundWindow();
        Pump();
    }
    void TearDown() override
    {
        ::KillTimer(NULL, 0);
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
    }
    // Takes the point by value, so the caller's copy keeps its client coordinates while the result
    // suits the input helpers.
    POINT ScreenPoint(CWnd& w, CPoint pt)
    {
        w.ClientToScreen(&pt);
        return pt;
    }
    CHost host;
    CXTOutBarCtrl bar;
    CXTCaption caption;
};

TEST_F(XtControlsTest, OutlookBarClicksAndDeleteQuestionsGoToTheOwner)
{
    CImageList large;
    ASSERT_TRUE(large.Create(32, 32, ILC_COLOR24 | ILC_MASK, 2, 1));
    large.Add(::LoadIcon(NULL, IDI_INFORMATION));
    large.Add(::LoadIcon(NULL, IDI_WARNING));
    bar.SetImageList(&large, OBS_XT_LARGEICON);
    EXPECT_EQ(0, bar.AddFolder("Basic", 0));
    EXPECT_EQ(1, bar.AddFolder("Advanced", 0));
    // Position -1 appends, so in the first folder Users gets index 0 and Groups index 1.
    bar.InsertItem(0, -1, "Users", 0, 101);
    bar.InsertItem(0, -1, "Groups", 1, 102);
    bar.InsertItem(1, -1, "Routing", 0, 201);
    EXPECT_EQ(0, bar.GetSelFolder());
    // Counts only the selected folder: two items, although three were inserted in all.
    EXPECT_EQ(2, bar.GetItemCount());
    EXPECT_EQ((DWORD_PTR)102, bar.GetItemData(1));
    bar.UpdateWindow();
    wintest::SaveScreenshot(host.m_hWnd, "xt_outbar");

    wintest::ClickAt(ScreenPoint(bar, bar.GetItemRect(1).CenterPoint()));
    EXPECT_TRUE(PumpUntil([&] { return !host.notices.empty(); }));
    // Stops the test here if there is no notice, since the next lines index into the list. It also
    // rules out a second notice for the same click.
    ASSERT_EQ(1u, host.notices.size());
    EXPECT_EQ((UINT)XTWM_OUTBAR_NOTIFY, host.notices[0].first);
    EXPECT_EQ((WPARAM)OBN_XT_ITEMCLICK, host.notices[0].second);
    EXPECT_EQ(1, bar.GetHighlightedItem());

    // A click on the lower folder's button selects it.
    wintest::ClickAt(ScreenPoint(bar, bar.GetFolderRect(1).CenterPoint()));
    EXPECT_TRUE(PumpUntil([&] { return bar.GetSelFolder() == 1; }));
    EXPECT_EQ(1, bar.GetItemCount());

    // The owner is asked before a folder goes; 0 keeps it.
    host.notices.clear();
    host.answer = 0;
    // The question is sent while RemoveFolder runs, so the answer must be set beforehand and the
    // notice can be checked right after, without pumping messages.
    EXPECT_FALSE(bar.RemoveFolder(0));
    EXPECT_EQ(2, bar.GetFolderCount());
    ASSERT_EQ(1u, host.notices.size());
    EXPECT_EQ((WPARAM)OBN_XT_DELETEFOLDER, host.notices[0].second);
    // Item 0 is Routing, as the second folder is the selected one by now. It has to survive for
    // the check at the end.
    EXPECT_FALSE(bar.RemoveItem(0));
    EXPECT_EQ((WPARAM)OBN_XT_DELETEITEM, host.notices.back().second);
    host.answer = 1;
    EXPECT_TRUE(bar.RemoveFolder(0));
    EXPECT_EQ(1, bar.GetFolderCount());
    EXPECT_EQ(0, bar.GetSelFolder()) << "the selected folder moved up";
    // The selection followed its folder from index 1 to 0: the first item is still Routing, not
    // one of the removed folder's.
    EXPECT_STREQ("Routing", bar.GetItemText(0));
    bar.SetBackColor(xtAfxData.clr3DFace);
    EXPECT_EQ(xtAfxData.clr3DFace, bar.GetBackColor());
}

// A folder of more shortcuts than fit above the lower folder button: the lower arrow
// brings the hidden ones into view one by one, the last one is then clicked; the upper
// arrow scrolls back, and choosing another folder starts it at its first shortcut.
TEST_F(XtControlsTest, OutlookBarScrollsAFolderThatDoesNotFit)
{
    bar.AddFolder("Basic", 0);
    bar.AddFolder("Advanced", 0);
    const int count = 8;
    for (int i = 0; i < count; ++i)
        bar.InsertItem(0, -1, ("Shortcut " + std::to_string(i)).c_str(), -1, 100 + i);
    bar.InsertItem(1, -1, "Routing", -1, 200);
    bar.UpdateWindow();
    // The scrolling below would prove nothing if all the shortcuts fitted, so the test stops here
    // in that case.
    ASSERT_FALSE(bar.IsItemVisible(count - 1)) << "the bar is too short for every shortcut";
    EXPECT_TRUE(bar.IsItemVisible(0));
    // Both rectangles are read once and reused for all the clicks, so the test relies on the
    // arrows keeping their places while the folder scrolls.
    const CRect up = bar.GetScrollButtonRect(FALSE), down = bar.GetScrollButtonRect(TRUE);
    // The added 1 lets the edges touch: with the button's top at 300, an arrow ending at 300
    // passes and one ending at 301 fails.
    EXPECT_LT(down.bottom, bar.GetFolderRect(1).top + 1) << "the arrow lies above the lower folder button";
    EXPECT_GT(up.top, bar.GetFolderRect(0).bottom - 1) << "the arrow lies below the folder's own button";

    EXPECT_EQ(0, bar.GetFirstVisibleItem());
    // Every click must scroll by exactly one shortcut: after the first, the first visible item is
    // 1, after the second it is 2. The bound on i ends the loop even if the last shortcut never
    // appears.
    for (int i = 0; i < count && !bar.IsItemVisible(count - 1); ++i) {
        wintest::ClickAt(ScreenPoint(bar, down.CenterPoint()));
        EXPECT_TRUE(PumpUntil([&] { return bar.GetFirstVisibleItem() == i + 1; }));
    }
    ASSERT_TRUE(bar.IsItemVisible(count - 1));
    EXPECT_FALSE(bar.IsItemVisible(0));
    EXPECT_TRUE(host.notices.empty()) << "the arrows click no shortcut";
    bar.UpdateWindow();
    wintest::SaveScreenshot(host.m_hWnd, "xt_outbar_scrolled");
    wintest::ClickAt(ScreenPoint(bar, bar.GetItemRect(count - 1).CenterPoint()));
    EXPECT_TRUE(PumpUntil([&] { return !host.notices.empty(); }));
    EXPECT_EQ(count - 1, bar.GetHighlightedItem());

    // How far the list scrolled depends on the height of the items, so the step back is checked
    // against the position reached and not against a fixed number.
    const int scrolled = bar.GetFirstVisibleItem();
    wintest::ClickAt(ScreenPoint(bar, up.CenterPoint()));
    EXPECT_TRUE(PumpUntil([&] { return bar.GetFirstVisibleItem() == scrolled - 1; }));
    wintest::ClickAt(ScreenPoint(bar, bar.GetFolderRect(1).CenterPoint()));
    EXPECT_TRUE(PumpUntil([&] { return bar.GetSelFolder() == 1; }));
    EXPECT_EQ(0, bar.GetFirstVisibleItem());
    EXPECT_TRUE(bar.IsItemVisible(0));
}

TEST_F(XtControlsTest, CaptionClicksNotifyTheOwner)
{
    HICON hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    caption.UpdateCaption("Users", hIcon);
    EXPECT_EQ(hIcon, caption.GetCaptionIcon());
    CString text;
    caption.GetWindowText(text);
    EXPECT_STREQ("Users", text);
    caption.UpdateWindow();
    CRect rc;
    caption.GetWindowRect(&rc);
    // The display shows the window a moment after it was made and painted.
    EXPECT_TRUE(PumpUntil([&] { return wintest::HasDarkPixel(rc); }));

    wintest::ClickAt(ScreenPoint(caption, CPoint(60, 10)));
    EXPECT_TRUE(PumpUntil([&] { return !host.notices.empty(); }));
    // Waits out the double-click time so that the next press counts as a new single click.
    Pump((int)::GetDoubleClickTime() + 100);
    wintest::ClickAt(ScreenPoint(caption, caption.GetButtonRect().CenterPoint()));
    EXPECT_TRUE(PumpUntil([&] { return host.notices.size() >= 2; }));
    // Exactly two: a click on the button must not be reported as a click on the caption too.
    ASSERT_EQ(2u, host.notices.size());
    EXPECT_EQ((UINT)XTWM_CAPTION_CLICK, host.notices[0].first);
    EXPECT_EQ((UINT)XTWM_CAPTION_BUTTON, host.notices[1].first);
}

TEST_F(XtControlsTest, CombosDrawThroughTheToolkit)
{
    // Both combos are locals, so their windows are gone at the end of the test, before TearDown
    // destroys the host.
    CCountingComboEx comboEx;
    ASSERT_TRUE(comboEx.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(140, 40, 340, 200), &host, 201));
    COMBOBOXEXITEMA item = {};
    item.mask = CBEIF_TEXT;
    // An item index of -1 makes the extended combo box append the item.
    item.iItem = -1;
    item.pszText = const_cast<char*>("Ortavi K470");
    comboEx.InsertItem(&item);
    comboEx.SetCurSel(0);
    comboEx.Invalidate();
    comboEx.UpdateWindow();
    Pump(100);
    // How many times the item is drawn depends on the painting, so only a count above zero is
    // asked for.
    EXPECT_LT(0, comboEx.draws) << "the drawing virtual was called";

    CXTFlatComboBox flat;
    ASSERT_TRUE(flat.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(140, 80, 340, 240), &host, 202));
    flat.SetFont(&xtAfxData.font);
    flat.AddString("Internal");
    flat.SetCurSel(0);
    CRect rc;
    flat.GetWindowRect(&rc);
    wintest::MoveMouseTo(rc.CenterPoint());
    // The lighting up follows real pointer messages, so it is awaited, as is its end after the
    // pointer has moved off the combo.
    EXPECT_TRUE(PumpUntil([&] { return flat.IsHot(); }));
    flat.UpdateWindow();
    wintest::SaveScreenshot(host.m_hWnd, "xt_combos");
    wintest::MoveMouseTo(CPoint(rc.left - 100, rc.bottom + 100));
    EXPECT_TRUE(PumpUntil([&] { return !flat.IsHot(); }));
}

TEST_F(XtControlsTest, BrowseDialogReturnsTheChosenFolder)
{
    char windows[MAX_PATH];
    ::GetWindowsDirectoryA(windows, MAX_PATH);
    CXTBrowseDialog dlg(&host);
    dlg.SetSelPath(windows);
    // The dialog opens on the initial folder; Enter chooses it.
    StartSteps({[] {}, [] {}, [] { wintest::PressKey(VK_RETURN); }}, 400);
    ASSERT_EQ(IDOK, dlg.DoModal());
    // Windows paths ignore case, and the dialog may return the folder in another spelling than the
    // one passed in.
    EXPECT_EQ(0, lstrcmpiA(windows, dlg.GetSelPath())) << (LPCTSTR)dlg.GetSelPath();

    StartSteps({[] {}, [] {}, [] { wintest::PressKey(VK_ESCAPE); }}, 400);
    dlg.SetSelPath(windows);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    // Here the comparison is exact, since after a cancel the very string set before must still be
    // there.
    EXPECT_STREQ(windows, dlg.GetSelPath()) << "a cancelled dialog keeps the path";
}

}  // namespace controls_tests

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::CoInitialize(NULL);
    // Must come before the tests run, as their fixtures register a window class and create MFC
    // windows.
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    return RUN_ALL_TESTS();
}
