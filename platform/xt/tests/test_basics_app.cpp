// The toolkit pieces that stand on the framework alone: its resources found through
// the program's resource search, the memory DC that reaches its target only when it
// is destroyed, the look data, and icon buttons on a real window with real input.
#include <xt.h>
#include <gtest/gtest.h>
#include <Input.h>
#include <Screenshot.h>

namespace basics_tests {

const UINT IDI_TEST = 130;

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("XtBasicsTests") {}
};
// MFC expects the application object to exist before AfxWinInit runs; as a global it is
// constructed before main.
CTestApp theApp;

// Dispatches what is queued and returns at once when the queue is empty. It does not wait for
// input still on its way, so callers that need some have to poll.
void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// ---------------------------------------------------------------------------
// Resources

TEST(XtResources, EachStringAndBitmapIsFoundInTheToolkitThroughTheSearch)
{
    // GetModuleHandle only finds a library that is already loaded, so this also shows that the
    // toolkit came in with the program.
    HINSTANCE hToolkit = ::GetModuleHandleA("xt.dll");
    ASSERT_NE(nullptr, hToolkit);
    EXPECT_EQ(hToolkit, XTFuncGetResourceHandle());
    const UINT strings[] = {XT_IDS_BROWSE,       XT_IDS_DEFEXT,       XT_IDS_FILTER,
                            XT_IDS_FOLDER_TITLE, XT_IDS_EDITLIST_CAPTION, XT_IDC_EDITLIST_ADD,
                            XT_IDC_EDITLIST_REMOVE, XT_IDC_EDITLIST_UP, XT_IDC_EDITLIST_DOWN};
    for (UINT id : strings) {
        // String resources are stored in blocks of 16, numbered from 1, and the search works on
        // blocks: ID 100 lies in block 100 / 16 + 1 = 7, which holds 96 to 111.
        EXPECT_EQ(hToolkit, AfxFindResourceHandle(MAKEINTRESOURCEA(id / 16 + 1), RT_STRING)) << id;
        CString text;
        // Finding the block does not prove that this string is in it, so the text itself is loaded
        // as well.
        EXPECT_TRUE(text.LoadString(id)) << id;
        EXPECT_FALSE(text.IsEmpty()) << id;
    }
    struct Strip {
        UINT id;
        // cx is the width used to cut the bitmap into images, while cy is only compared with the
        // result. minImages is a lower bound, so a strip may grow without breaking the test.
        int cx, cy, minImages;
    };
    const Strip strips[] = {{XT_IDB_BROWSE_IMAGES, 11, 11, 5},
                            {XT_IDB_CAPTION_BUTTONS, 16, 16, 3},
                            {XT_IDB_EDITLIST_IMAGES, 14, 12, 4}};
    for (const Strip& s : strips) {
        EXPECT_EQ(hToolkit, AfxFindResourceHandle(MAKEINTRESOURCEA(s.id), RT_BITMAP)) << s.id;
        CImageList images;
        ASSERT_TRUE(images.Create(s.id, s.cx, 1, XT_IMAGE_MASK_COLOR)) << s.id;
        EXPECT_LE(s.minImages, images.GetImageCount()) << s.id;
        IMAGEINFO info;
        ASSERT_TRUE(images.GetImageInfo(0, &info));
        // The list takes its image height from the bitmap, so this checks the height of the strip
        // itself.
        EXPECT_EQ(s.cy, info.rcImage.bottom - info.rcImage.top) << s.id;
    }
}

// ---------------------------------------------------------------------------
// Look data

TEST(XtAfxData, FollowsTheSystemColoursAndStartsUnthemed)
{
    // Colours and the scroll bar width are compared with the live system values, so the test holds
    // under any colour scheme. For the fonts and the pen it is enough that they exist.
    EXPECT_FALSE(xtAfxData.bXPMode);
    EXPECT_EQ(::GetSysColor(COLOR_3DFACE), xtAfxData.clr3DFace);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), xtAfxData.clrWindow);
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), xtAfxData.clrFrameHot);
    EXPECT_EQ(::GetSystemMetrics(SM_CXVSCROLL), xtAfxData.cxVScroll);
    EXPECT_LT(0, xtAfxData.cxComboDropButton);
    EXPECT_NE(nullptr, xtAfxData.font.GetSafeHandle());
    EXPECT_NE(nullptr, xtAfxData.fontCaption.GetSafeHandle());
    EXPECT_NE(nullptr, xtAfxData.penDark3D.GetSafeHandle());
}

// ---------------------------------------------------------------------------
// Memory DC

// A target DC over a white bitmap, so its pixels can be read back.
struct TargetDC {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    TargetDC()
    {
        dc.CreateCompatibleDC(NULL);
        // The bitmap is made compatible with the screen, not with the new memory DC: that one
        // still holds its default monochrome bitmap and would yield a monochrome one, losing the
        // colours under test.
        CClientDC screen(NULL);
        bitmap.CreateCompatibleBitmap(&screen, 100, 100);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 100, 100, RGB(255, 255, 255));
    }
    // Members are destroyed in reverse order, the bitmap before the DC, and GDI does not delete a
    // bitmap that is still selected. The old one therefore goes back in first.
    ~TargetDC() { dc.SelectObject(old); }
};

TEST(XtMemDC, DrawingReachesTheTargetOnlyWhenTheMemoryDCIsDestroyed)
{
    TargetDC target;
    {
        CXTMemDC mem(&target.dc, CRect(20, 30, 60, 70), RGB(0, 0, 255));
        // Logical coordinates are the target's: (25, 35) is inside the rectangle.
        mem.FillSolidRect(25, 35, 10, 10, RGB(255, 0, 0));
        // (26, 36) lies in the red square, which spans 25 to 34 across and 35 to 44 down; (50, 60)
        // lies outside it and shows the background colour.
        EXPECT_EQ(RGB(255, 0, 0), mem.GetPixel(26, 36));
        EXPECT_EQ(RGB(0, 0, 255), mem.GetPixel(50, 60));
        EXPECT_EQ(RGB(255, 255, 255), target.dc.GetPixel(26, 36)) << "drawn through before destruction";
        EXPECT_EQ(RGB(255, 255, 255), target.dc.GetPixel(50, 60));
    }
    EXPECT_EQ(RGB(255, 0, 0), target.dc.GetPixel(26, 36));
    EXPECT_EQ(RGB(0, 0, 255), target.dc.GetPixel(50, 60));
    EXPECT_EQ(RGB(255, 255, 255), target.dc.GetPixel(10, 10)) << "outside the rectangle";
    // The right and bottom edges are exclusive: the rectangle ends at pixel (59, 69), so (60, 70)
    // must still be white.
    EXPECT_EQ(RGB(255, 255, 255), target.dc.GetPixel(60, 70));
}

TEST(XtMemDC, EmptyRectangleDrawsStraightIntoTheTargetAndLeavesItsDCAlone)
{
    TargetDC target;
    {
        CXTMemDC mem(&target.dc, CRect(10, 10, 10, 10), RGB(0, 0, 255));
        // There is no area to buffer here, so the pixel is expected in the target at the same
        // coordinates.
        mem.SetPixel(5, 5, RGB(0, 255, 0));
    }
    EXPECT_EQ(RGB(0, 255, 0), target.dc.GetPixel(5, 5));
    // GetPixel returns CLR_INVALID for a DC that no longer exists; (6, 6) is well inside the
    // bitmap, so its position cannot be the cause.
    EXPECT_NE(CLR_INVALID, target.dc.GetPixel(6, 6)) << "the target's DC was deleted";
}

// ---------------------------------------------------------------------------
// Buttons on a real window

class CButtonHost : public CWnd {
public:
    // IDs of the clicked buttons in order of arrival, so a test can see both a missing and a
    // doubled click.
    std::vector<UINT> clicks;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == BN_CLICKED)
            clicks.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

// Gives each test a visible host window with three owner-drawn buttons, 101 to 103, which hold no
// icon until the test sets one.
class XtButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CString cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_3DFACE + 1));
        ASSERT_TRUE(host.CreateEx(0, cls, "Toolkit buttons", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(80, 80, 400, 220),
                                  NULL, 0));
        const DWORD style = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | BS_ICON | BS_CENTER | BS_VCENTER;
        ASSERT_TRUE(byId.Create("", style, CRect(10, 10, 50, 50), &host, 101));
        ASSERT_TRUE(byHandle.Create("", style, CRect(60, 10, 100, 50), &host, 102));
        ASSERT_TRUE(withText.Create("Apply", style, CRect(110, 10, 220, 50), &host, 103));
        // Mouse input goes to whatever window lies under the pointer, so the host is brought to
        // the front first.
        host.SetForegroundWindow();
        Pump();
    }
    void TearDown() override
    {
        // This destroys the buttons' windows as well; their C++ objects live on until the fixture
        // itself goes.
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
    }
    static POINT CentreOf(CWnd& w)
    {
        CRect rc;
        w.GetWindowRect(&rc);
        // The centre is in screen coordinates, which the input helpers work in.
        return rc.CenterPoint();
    }
    CButtonHost host;
    CXTButton byId, byHandle, withText;
};

TEST_F(XtButtonTest, IconsByIdAndByHandleInBothStylesDrawAndClick)
{
    EXPECT_TRUE(byId.SetIcon(CSize(16, 16), IDI_TEST, 0, TRUE));
    EXPECT_NE(nullptr, byId.GetXIcon());
    EXPECT_EQ(byId.GetXIcon(), byId.GetXHotIcon()) << "no hot id: the same icon";
    EXPECT_EQ(CSize(16, 16), byId.GetIconSize());
    EXPECT_FALSE(byId.SetIcon(CSize(16, 16), 9999u, 0, TRUE)) << "a missing icon";
    EXPECT_NE(nullptr, byId.GetXIcon()) << "a failed SetIcon keeps the icon";

    // From an image list (as the edit-list group does): the button keeps its own copy.
    CImageList images;
    ASSERT_TRUE(images.Create(XT_IDB_EDITLIST_IMAGES, 14, 1, XT_IMAGE_MASK_COLOR));
    HICON hAdd = images.ExtractIcon(0);
    EXPECT_TRUE(byHandle.SetIcon(CSize(14, 12), hAdd, NULL, TRUE));
    ::DestroyIcon(hAdd);
    EXPECT_NE(nullptr, byHandle.GetXIcon());
    EXPECT_EQ(CSize(14, 12), byHandle.GetIconSize());
    EXPECT_TRUE(withText.SetIcon(CSize(16, 16), IDI_TEST, 0, FALSE));

    // The setter's result is not the new style: it gives 0 here, while the getter then reports
    // 0x50.
    EXPECT_EQ(0u, byId.SetXButtonStyle(0x50, TRUE));
    EXPECT_EQ(0x50u, byId.GetXButtonStyle());
    EXPECT_EQ(0u, byHandle.SetXButtonStyle(1, TRUE));
    // UpdateWindow paints only the host at once; paint messages still due for the buttons are
    // dispatched by Pump before the picture is taken.
    host.UpdateWindow();
    Pump();
    wintest::SaveScreenshot(host.m_hWnd, "xt_buttons");

    // Each button's middle shows its icon: not the plain face.
    for (CXTButton* b : {&byId, &byHandle, &withText}) {
        CRect rc;
        b->GetWindowRect(&rc);
        EXPECT_TRUE(wintest::HasDarkPixel(rc)) << b->GetDlgCtrlID();
    }

    // Pointer over the flat button makes it hot; a click reaches the parent.
    wintest::MoveMouseTo(CentreOf(byHandle));
    // The pointer message arrives some time after the move, so this polls up to 20 times with 20
    // ms pauses, about 400 ms, and stops as soon as the button is hot.
    for (int i = 0; i < 20 && !byHandle.IsHot(); ++i) {
        Pump();
        ::Sleep(20);
    }
    EXPECT_TRUE(byHandle.IsHot());
    wintest::ClickAt(CentreOf(byId));
    for (int i = 0; i < 20 && host.clicks.empty(); ++i) {
        Pump();
        ::Sleep(20);
    }
    // Comparing the whole list proves one click from button 101 and none from the others. Clicking
    // there also took the pointer off byHandle.
    EXPECT_EQ(std::vector<UINT>{101}, host.clicks);
    EXPECT_FALSE(byHandle.IsHot()) << "the pointer left it";
}

}  // namespace basics_tests

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // With a plain main there is no MFC WinMain to set up the framework, so it is done here,
    // before a test creates windows or loads resources.
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    return RUN_ALL_TESTS();
}
