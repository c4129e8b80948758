/*
 * Checks the geometry, GDI and image-list wrappers, often by comparing them with what the plain
 * Win32 functions report. The ownership tests keep the raw handle outside the wrapper and ask
 * Windows whether it still exists once the wrapper is destroyed, detached or dropped from the
 * temporary map. The drawing tests share the MemoryDC fixture: SetUp selects a black 20 x 10
 * bitmap into a memory DC, the test draws, and GetPixel reads the result back. TearDown has to
 * select the former bitmap again before the members are destroyed.
 */
#include <afx.h>
#include <gtest/gtest.h>

// ---- Geometry

TEST(Geometry, RectangleOperations)
{
    // Edges are left, top, right, bottom, so the width is 110 - 10 = 100 and the centre is ((10 +
    // 110) / 2, (20 + 70) / 2) = (60, 45).
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(100, r.Width());
    EXPECT_EQ(50, r.Height());
    EXPECT_TRUE(r.Size() == CSize(100, 50));
    EXPECT_TRUE(r.CenterPoint() == CPoint(60, 45));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(110, 20)));  // right and bottom are outside

    struct Case { const char* what; CRect result; CRect expected; };
    // The lambdas change a copy, so each row starts from the same r. Inflating by (2, 3) moves the
    // left edge to 10 - 2 = 8 and the right to 110 + 2 = 112. An intersection takes the larger
    // left and top and the smaller right and bottom: max(10, 50), max(20, 0), min(110, 200),
    // min(70, 30) gives (50, 20, 110, 30).
    const Case cases[] = {
        {"inflate", [&] { CRect t(r); t.InflateRect(2, 3); return t; }(), CRect(8, 17, 112, 73)},
        {"deflate by sides", [&] { CRect t(r); t.DeflateRect(1, 2, 3, 4); return t; }(), CRect(11, 22, 107, 66)},
        {"offset", [&] { CRect t(r); t.OffsetRect(-10, 5); return t; }(), CRect(0, 25, 100, 75)},
        {"plus point", r + CPoint(1, 1), CRect(11, 21, 111, 71)},
        {"minus size", r - CSize(10, 20), CRect(0, 0, 100, 50)},
        {"intersection", r & CRect(50, 0, 200, 30), CRect(50, 20, 110, 30)},
        {"union", r | CRect(0, 0, 5, 5), CRect(0, 0, 110, 70)},
        {"empty intersection", r & CRect(200, 200, 300, 300), CRect(0, 0, 0, 0)},
        {"normalize", [] { CRect t(10, 10, 0, 0); t.NormalizeRect(); return t; }(), CRect(0, 0, 10, 10)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.result == c.expected) << c.what;

    // The corners are the rectangle's own fields.
    CRect moved(r);
    // Writing through a corner moves that corner alone, so the rectangle grows instead of
    // shifting: first to (0, 0, 110, 70), then to (0, 0, 111, 71).
    moved.TopLeft() = CPoint(0, 0);
    moved.BottomRight() += CSize(1, 1);
    EXPECT_TRUE(moved == CRect(0, 0, 111, 71));
    const RECT* raw = moved;  // usable wherever a RECT* is expected
    EXPECT_EQ(111, raw->right);
}

TEST(Geometry, PointsAndSizes)
{
    // The difference of two points is a size, while a point plus a size is a point again.
    EXPECT_TRUE(CPoint(5, 7) - CPoint(2, 3) == CSize(3, 4));
    EXPECT_TRUE(CPoint(5, 7) + CSize(1, 1) == CPoint(6, 8));
    EXPECT_TRUE(-CPoint(1, -2) == CPoint(-1, 2));
    // Packed coordinates are signed 16-bit halves, as in mouse messages.
    EXPECT_TRUE(CPoint((DWORD)MAKELONG(-3, 4)) == CPoint(-3, 4));
    // MAKELONG(2, -1) is 0xFFFF0002. The high half must be sign-extended to give -1; read as
    // unsigned it would be 65535.
    EXPECT_TRUE(CSize((DWORD)MAKELONG(2, -1)) == CSize(2, -1));
}

// ---- Objects and their handles

TEST(GdiObject, OwnsAttachedHandleAndFindsItsObject)
{
    // Declared outside the block so that the handle value can still be examined after the brush's
    // destructor has run.
    HBRUSH handle;
    {
        CBrush brush;
        ASSERT_TRUE(brush.CreateSolidBrush(RGB(1, 2, 3)));
        handle = (HBRUSH)brush.GetSafeHandle();
        EXPECT_EQ(&brush, CBrush::FromHandle(handle));
        EXPECT_EQ((UINT)OBJ_BRUSH, brush.GetObjectType());
        LOGBRUSH log;
        ASSERT_TRUE(brush.GetLogBrush(&log));
        EXPECT_EQ(RGB(1, 2, 3), log.lbColor);
    }
    EXPECT_EQ(0u, (UINT)::GetObjectType(handle)) << "the destructor deletes the handle";

    CPen pen(PS_SOLID, 1, RGB(9, 9, 9));
    // From here the test owns the pen and has to delete it itself; the CPen destructor has nothing
    // left to delete.
    HGDIOBJ detached = pen.Detach();
    EXPECT_EQ(nullptr, pen.GetSafeHandle());
    EXPECT_NE(&pen, CGdiObject::FromHandle(detached)) << "a detached handle is no longer the object's";
    // FromHandle above made a temporary wrapper for the detached pen. Dropping that wrapper must
    // leave the pen alive, which the next line checks.
    CGdiObject::DeleteTempMap();
    EXPECT_EQ((UINT)OBJ_PEN, (UINT)::GetObjectType(detached));
    ::DeleteObject(detached);
}

TEST(GdiObject, TemporaryWrappersLeaveTheHandle)
{
    // Made with the plain API, so no CBitmap owns it and FromHandle has to supply a temporary
    // wrapper.
    HBITMAP handle = ::CreateBitmap(4, 4, 1, 1, NULL);
    CBitmap* wrapper = CBitmap::FromHandle(handle);
    ASSERT_NE(nullptr, wrapper);
    EXPECT_EQ(wrapper, CBitmap::FromHandle(handle)) << "one wrapper per handle and thread";
    BITMAP info;
    ASSERT_TRUE(wrapper->GetBitmap(&info));
    EXPECT_EQ(4, info.bmWidth);
    // This deletes the wrapper object, so the wrapper pointer must not be used below; the raw
    // handle stays valid.
    CGdiObject::DeleteTempMap();
    EXPECT_EQ((UINT)OBJ_BITMAP, (UINT)::GetObjectType(handle));
    ::DeleteObject(handle);
    EXPECT_EQ(nullptr, CBitmap::FromHandle(NULL));
}

TEST(GdiObject, SafeHandleOfNullObjectsIsNull)
{
    CBitmap* none = nullptr;
    CDC* noDC = nullptr;
    CImageList* noList = nullptr;
    EXPECT_EQ(nullptr, none->GetSafeHandle());
    EXPECT_EQ(nullptr, noDC->GetSafeHdc());
    EXPECT_EQ(nullptr, noList->GetSafeHandle());
}

TEST(GdiObject, RegionsCombine)
{
    CRgn a, b, result;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgn(5, 0, 20, 10));
    // CombineRgn writes into an existing region, so the destination is created empty first. Each
    // later call replaces its former shape.
    ASSERT_TRUE(result.CreateRectRgn(0, 0, 0, 0));
    CRect box;
    // a spans x from 0 to 10 and b from 5 to 20, so they share 5 to 10, and a without b leaves 0
    // to 5. Both results are single rectangles, hence SIMPLEREGION.
    EXPECT_EQ(SIMPLEREGION, result.CombineRgn(&a, &b, RGN_AND));
    result.GetRgnBox(&box);
    EXPECT_TRUE(box == CRect(5, 0, 10, 10));
    EXPECT_EQ(SIMPLEREGION, result.CombineRgn(&a, &b, RGN_DIFF));
    result.GetRgnBox(&box);
    EXPECT_TRUE(box == CRect(0, 0, 5, 10));
    EXPECT_EQ(SIMPLEREGION, result.CopyRgn(&b));
    EXPECT_TRUE(result.EqualRgn(&b));
    // (19, 9) is the last point inside b, because the edges at 20 and 10 are excluded.
    EXPECT_TRUE(result.PtInRegion(19, 9));
}

// ---- Device contexts

class MemoryDC : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
        CClientDC screen(NULL);
        // Made compatible with the screen, not with dc: a new memory DC holds a 1 x 1 monochrome
        // bitmap, and a bitmap compatible with that could not store the colours the tests read
        // back.
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 20, 10));
        old = dc.SelectObject(&bitmap);
        ASSERT_NE(nullptr, old);
        // A known black background lets the tests tell untouched pixels from drawn ones.
        dc.FillSolidRect(0, 0, 20, 10, RGB(0, 0, 0));
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, bitmap before dc, and GDI does not delete a
        // bitmap that is still selected. This must also precede DeleteTempMap, since old may be a
        // temporary wrapper.
        dc.SelectObject(old);
        CGdiObject::DeleteTempMap();
    }

    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

TEST_F(MemoryDC, SelectsAndReportsObjects)
{
    EXPECT_EQ(&bitmap, dc.GetCurrentBitmap());
    EXPECT_EQ(&bitmap, dc.SelectObject(old)) << "selecting back returns our own bitmap";
    EXPECT_EQ(&dc, CDC::FromHandle(dc.m_hDC));
    // Restores the state SetUp left, so TearDown finds the fixture's bitmap selected.
    dc.SelectObject(&bitmap);
}

TEST_F(MemoryDC, FillsAndFrames)
{
    dc.FillSolidRect(CRect(1, 1, 3, 3), RGB(10, 20, 30));
    EXPECT_EQ(RGB(10, 20, 30), dc.GetPixel(1, 1));
    EXPECT_EQ(RGB(10, 20, 30), dc.GetPixel(2, 2));
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(3, 3));

    const COLORREF light = RGB(255, 255, 255), dark = RGB(128, 128, 128);
    // The right and bottom edges are exclusive, so the frame's last column is 9 and its last row
    // is 8. The light lines stop one pixel short of them, which gives the corners (9, 5) and (5,
    // 8) to the dark lines.
    dc.Draw3dRect(CRect(5, 5, 10, 9), light, dark);
    struct Pixel { int x, y; COLORREF colour; };
    const Pixel pixels[] = {
        {5, 5, light}, {8, 5, light}, {5, 7, light},  // top and left
        {9, 5, dark},  {9, 8, dark},  {5, 8, dark},   // right and bottom
        {6, 6, RGB(0, 0, 0)},                         // inside untouched
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(p.colour, dc.GetPixel(p.x, p.y)) << p.x << "," << p.y;
}

TEST_F(MemoryDC, ViewportOriginMovesDrawing)
{
    // The setter returns the previous origin, here the default (0, 0).
    EXPECT_TRUE(dc.SetViewportOrg(4, 2) == CPoint(0, 0));
    EXPECT_TRUE(dc.GetViewportOrg() == CPoint(4, 2));
    dc.SetPixel(0, 0, RGB(1, 2, 3));
    // The origin goes back to zero so that GetPixel(4, 2) names the device pixel where logical (0,
    // 0) was drawn. With the old origin it would read device pixel (8, 4).
    dc.SetViewportOrg(0, 0);
    EXPECT_EQ(RGB(1, 2, 3), dc.GetPixel(4, 2));
    EXPECT_EQ(MM_TEXT, dc.GetMapMode());
}

TEST_F(MemoryDC, CopiesBlocksAndClips)
{
    CDC other;
    ASSERT_TRUE(other.CreateCompatibleDC(&dc));
    CBitmap target;
    // dc already has a colour bitmap selected, so a bitmap compatible with it is a colour one too.
    ASSERT_TRUE(target.CreateCompatibleBitmap(&dc, 20, 10));
    CBitmap* previous = other.SelectObject(&target);
    other.FillSolidRect(0, 0, 20, 10, RGB(0, 0, 0));

    dc.FillSolidRect(0, 0, 2, 2, RGB(200, 0, 0));
    CRgn clip;
    clip.CreateRectRgn(0, 0, 1, 2);
    EXPECT_NE(ERROR, other.SelectClipRgn(&clip));
    CRect box;
    other.GetClipBox(&box);
    EXPECT_TRUE(box == CRect(0, 0, 1, 2));
    // The block is two pixels wide but the clipping region covers x = 0 only, so column 1 of the
    // target keeps its black.
    EXPECT_TRUE(other.BitBlt(0, 0, 2, 2, &dc, 0, 0, SRCCOPY));
    EXPECT_EQ(RGB(200, 0, 0), other.GetPixel(0, 1));
    EXPECT_EQ(RGB(0, 0, 0), other.GetPixel(1, 1)) << "outside the clipping region";
    other.SelectClipRgn(NULL);
    // target is destroyed before other, so it must be deselected first.
    other.SelectObject(previous);
}

TEST(WindowDC, ScreenDCsAreTakenAndGivenBack)
{
    CClientDC screen(NULL);
    ASSERT_NE(nullptr, screen.GetSafeHdc());
    EXPECT_GT(screen.GetDeviceCaps(LOGPIXELSY), 0);
    CWindowDC whole(NULL);
    EXPECT_NE(nullptr, whole.GetSafeHdc());
}

TEST(WindowDC, WindowDCsBelongToTheirWindow)
{
    // STATIC is a system window class, so the test needs no class registration of its own.
    HWND handle = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 40, 30, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, handle);
    CWnd* window = CWnd::FromHandle(handle);
    {
        // The block bounds the DCs' lifetime: WindowFromDC can name the window only while the DC
        // is held, and the destructors release both at the brace.
        CClientDC client(window);
        EXPECT_EQ(handle, ::WindowFromDC(client.m_hDC));
        CWindowDC whole(window);
        EXPECT_EQ(handle, ::WindowFromDC(whole.m_hDC));
    }
    ::InvalidateRect(handle, NULL, FALSE);
    {
        // The constructor calls BeginPaint and the destructor EndPaint, so the update region is
        // examined after this block.
        CPaintDC paint(window);
        EXPECT_EQ(paint.m_ps.hdc, paint.m_hDC);
        EXPECT_EQ(handle, ::WindowFromDC(paint.m_hDC));
    }
    RECT update;
    EXPECT_FALSE(::GetUpdateRect(handle, &update, FALSE)) << "EndPaint validated the window";
    ::DestroyWindow(handle);
    CWnd::DeleteTempMap();
}

// ---- Image lists

TEST(ImageList, CreatesCopiesAndAttaches)
{
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 2));
    CClientDC screen(NULL);
    CBitmap image, mask;
    ASSERT_TRUE(image.CreateCompatibleBitmap(&screen, 32, 16));
    ASSERT_TRUE(mask.CreateBitmap(32, 16, 1, 1, NULL));
    // Add returns the index of the first new image and derives the count from the strip's width:
    // 32 / 16 = 2.
    EXPECT_EQ(0, list.Add(&image, &mask));
    EXPECT_EQ(2, list.GetImageCount()) << "a 32-wide strip holds two images";

    IMAGEINFO info;
    ASSERT_TRUE(list.GetImageInfo(1, &info));
    EXPECT_EQ(16, info.rcImage.right - info.rcImage.left);

    CImageList copy;
    // Duplicates the images into a second list with its own handle, so each object destroys its
    // own list.
    ASSERT_TRUE(copy.Create(&list));
    EXPECT_EQ(2, copy.GetImageCount());
    EXPECT_NE(list.GetSafeHandle(), copy.GetSafeHandle());
    EXPECT_EQ(&copy, CImageList::FromHandle(copy.GetSafeHandle()));

    // The handle passes from copy through a local variable to adopted, which then destroys it;
    // copy no longer refers to it.
    HIMAGELIST handle = copy.Detach();
    CImageList adopted;
    ASSERT_TRUE(adopted.Attach(handle));
    EXPECT_EQ(2, adopted.GetImageCount());
    EXPECT_TRUE(adopted.Remove(0));
    EXPECT_EQ(1, adopted.GetImageCount());
}
