/*
 * Checks the pixel operations of CImaging on small bitmaps whose contents are known exactly:
 * blending with a mask or a constant opacity, tinting, inverting, framing, clipping and reduction
 * to two greys. The usual path is to fill one or more CCanvas objects, run one operation on a
 * rectangle, and compare pixels just inside and just outside its edges. Expected blends come from
 * Mix, which repeats the integer arithmetic in plain form. Two further tests look at the reading
 * of pixels into a buffer and at drawing on the screen itself.
 */
#include <pirsel/Imaging.h>
#include <gtest/gtest.h>

namespace {

// A memory DC over a 24-bit bitmap of its own, filled with one colour.
class CCanvas
{
public:
    // The 24-bit DIB section stores each channel in a full byte, so results can be compared
    // exactly. The bitmap stays selected for the canvas's whole life, which lets a test draw on dc
    // and read it at any time.
    CCanvas(int width, int height, COLORREF fill) : m_width(width), m_height(height)
    {
        dc.CreateCompatibleDC(NULL);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        void* bits = NULL;
        bitmap.Attach(::CreateDIBSection(dc.m_hDC, &info, DIB_RGB_COLORS, &bits, NULL, 0));
        m_old = ::SelectObject(dc.m_hDC, bitmap.m_hObject);
        Fill(fill);
    }
    // Runs before the members are destroyed. Bitmap is declared after dc and so goes first, and
    // GDI does not delete a bitmap that is still selected into a DC.
    ~CCanvas() { ::SelectObject(dc.m_hDC, m_old); }

    void Fill(COLORREF color) { dc.FillSolidRect(0, 0, m_width, m_height, color); }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }

    CDC dc;
    CBitmap bitmap;

private:
    int m_width, m_height;
    HGDIOBJ m_old;
};

// Per channel (127 × dest + 128 × src) / 255, and the like.
COLORREF Mix(COLORREF dest, COLORREF src, COLORREF mask)
{
    // The division drops the fraction: d = 10, s = 200, m = 128 gives (1270 + 25600) / 255 = 105.
    // At m = 255 the result is exactly s, at m = 0 exactly d.
    auto channel = [](int d, int s, int m) { return (BYTE)(((255 - m) * d + m * s) / 255); };
    return RGB(channel(GetRValue(dest), GetRValue(src), GetRValue(mask)),
               channel(GetGValue(dest), GetGValue(src), GetGValue(mask)),
               channel(GetBValue(dest), GetBValue(src), GetBValue(mask)));
}

// A constant opacity is the same as a mask with that value in all three channels.
COLORREF Tint(COLORREF pixel, COLORREF color, int alpha)
{
    return Mix(pixel, color, RGB(alpha, alpha, alpha));
}

const COLORREF kDest = RGB(10, 100, 250);
const COLORREF kSource = RGB(200, 50, 0);

class ImagingTest : public ::testing::Test
{
protected:
    // Drops MFC's temporary handle objects after each test, since no idle processing does it here.
    void TearDown() override { CGdiObject::DeleteTempMap(); }

    CImaging imaging;
};

}  // namespace

TEST_F(ImagingTest, MaskedBlendMixesEachChannelByTheMask)
{
    // The last mask differs per channel: red comes from the source, green stays, and blue is mixed
    // at 64. A blend that used one mask value for the whole pixel would fail on it.
    const COLORREF masks[] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(128, 128, 128), RGB(255, 0, 64)};
    for (COLORREF maskColor : masks)
    {
        CCanvas dest(8, 6, kDest), src(8, 6, kSource), mask(8, 6, maskColor);
        // Covers columns 2 to 4 and rows 1 to 2 of the destination. The three start points differ,
        // so mixing them up between the bitmaps would show.
        ASSERT_TRUE(imaging.BitmapBlend(&dest.dc, 2, 1, 3, 2, &src.dc, 0, 0, &mask.dc, 4, 4));
        EXPECT_EQ(Mix(kDest, kSource, maskColor), dest.At(2, 1)) << std::hex << maskColor;
        EXPECT_EQ(Mix(kDest, kSource, maskColor), dest.At(4, 2)) << std::hex << maskColor;
        EXPECT_EQ(kDest, dest.At(5, 1)) << "outside the rectangle";
        EXPECT_EQ(kDest, dest.At(2, 3)) << "outside the rectangle";
    }
    // The cases the callers rely on: white takes the source, black keeps the destination.
    EXPECT_EQ(kSource, Mix(kDest, kSource, RGB(255, 255, 255)));
    EXPECT_EQ(kDest, Mix(kDest, kSource, RGB(0, 0, 0)));
    // Worked out by hand to check Mix itself; the result is RGB(105, 74, 124).
    EXPECT_EQ(RGB((127 * 10 + 128 * 200) / 255, (127 * 100 + 128 * 50) / 255, (127 * 250) / 255),
              Mix(kDest, kSource, RGB(128, 128, 128)));
}

TEST_F(ImagingTest, MaskedBlendUsesTheSourcePixelsAtTheirOwnPlace)
{
    CCanvas dest(4, 4, kDest), src(4, 4, RGB(0, 0, 0)), mask(4, 4, RGB(255, 255, 255));
    // The only source pixel that is not black, so a wrong source offset would give black.
    src.dc.SetPixel(3, 2, RGB(1, 2, 3));
    ASSERT_TRUE(imaging.BitmapBlend(&dest.dc, 0, 0, 1, 1, &src.dc, 3, 2, &mask.dc, 0, 0));
    EXPECT_EQ(RGB(1, 2, 3), dest.At(0, 0));
    EXPECT_EQ(kDest, dest.At(1, 0));
}

TEST_F(ImagingTest, BlendsRespectViewportAndEdges)
{
    CCanvas dest(8, 4, kDest), src(8, 4, kSource), mask(8, 4, RGB(255, 255, 255));
    // An empty rectangle succeeds and changes nothing.
    EXPECT_TRUE(imaging.BitmapBlend(&dest.dc, 0, 0, 0, 4, &src.dc, 0, 0, &mask.dc, 0, 0));
    EXPECT_TRUE(imaging.BitmapBlend(&dest.dc, 0, 0, 4, -1, &src.dc, 0, 0, (BYTE)255));
    EXPECT_EQ(kDest, dest.At(0, 0));
    // A start column left of a bitmap blends nothing.
    EXPECT_FALSE(imaging.BitmapBlend(&dest.dc, -1, 0, 2, 2, &src.dc, 0, 0, &mask.dc, 0, 0));
    EXPECT_EQ(kDest, dest.At(0, 0));

    // The viewport origin moves the rectangle; a rectangle running off the right edge stops there.
    dest.dc.SetViewportOrg(5, 1);
    // Ten columns are asked for from column 5, but the bitmap ends at column 7, so three are
    // blended.
    EXPECT_TRUE(imaging.BitmapBlend(&dest.dc, 0, 0, 10, 1, &src.dc, 0, 0, &mask.dc, 0, 0));
    // GetPixel takes logical coordinates as well, so the origin goes back before pixels are read.
    dest.dc.SetViewportOrg(0, 0);
    EXPECT_EQ(kDest, dest.At(4, 1));
    EXPECT_EQ(kSource, dest.At(5, 1));
    EXPECT_EQ(kSource, dest.At(7, 1));
    EXPECT_EQ(kDest, dest.At(5, 0));
    EXPECT_EQ(kDest, dest.At(5, 2));
}

TEST_F(ImagingTest, ConstantOpacityBlend)
{
    struct Case { BYTE alpha; COLORREF expected; };
    const Case cases[] = {
        {255, kSource},
        {0, kDest},
        {64, Mix(kDest, kSource, RGB(64, 64, 64))},
    };
    // At alpha 64 red becomes (191 × 10 + 64 × 200) / 255 = 57.
    for (const Case& c : cases)
    {
        CCanvas dest(4, 4, kDest), src(4, 4, kSource);
        ASSERT_TRUE(imaging.BitmapBlend(&dest.dc, 1, 1, 2, 2, &src.dc, 0, 0, c.alpha));
        // Converted to int because a BYTE would be printed as a character.
        EXPECT_EQ(c.expected, dest.At(2, 2)) << int(c.alpha);
        EXPECT_EQ(kDest, dest.At(0, 0)) << int(c.alpha);
    }
}

TEST_F(ImagingTest, ColorBlendTintsUpToTheBitmapsEdges)
{
    const COLORREF tint = RGB(0, 255, 30);
    struct Case { BYTE alpha; COLORREF expected; };
    const Case cases[] = {
        {255, tint},
        {0, kDest},
        {100, Tint(kDest, tint, 100)},
    };
    for (const Case& c : cases)
    {
        CCanvas canvas(8, 4, kDest);
        // Runs beyond the right and the bottom edge of the bitmap.
        ASSERT_TRUE(imaging.ColorBlend(&canvas.dc, 5, 2, 10, 10, tint, c.alpha));
        // The four pixels surround the corner where the tint starts and include the last pixel of
        // the bitmap, (7,3).
        EXPECT_EQ(c.expected, canvas.At(5, 2)) << int(c.alpha);
        EXPECT_EQ(c.expected, canvas.At(7, 3)) << int(c.alpha);
        EXPECT_EQ(kDest, canvas.At(4, 2)) << int(c.alpha);
        EXPECT_EQ(kDest, canvas.At(5, 1)) << int(c.alpha);
    }

    // Rows and columns before the bitmap's start are skipped, not written elsewhere.
    CCanvas canvas(4, 4, kDest);
    // Right and bottom are exclusive, so the rectangle covers columns and rows -2 to 0, and only
    // (0,0) lies on the bitmap.
    CRect rect(-2, -2, 1, 1);
    ASSERT_TRUE(imaging.ColorBlend(&canvas.dc, &rect, tint, 255));
    EXPECT_EQ(tint, canvas.At(0, 0));
    EXPECT_EQ(kDest, canvas.At(1, 0));
    EXPECT_EQ(kDest, canvas.At(3, 3));
    EXPECT_EQ(kDest, canvas.At(0, 1));
}

TEST_F(ImagingTest, ColorBlendWorksInTextModeAndRestoresTheMappingMode)
{
    CCanvas canvas(8, 8, kDest);
    // In this mode a unit is a tenth of a millimetre and y grows upwards, so (1,1) would not name
    // the same pixel as in MM_TEXT. The call is expected to take its coordinates as pixels all the
    // same.
    canvas.dc.SetMapMode(MM_LOMETRIC);
    ASSERT_TRUE(imaging.ColorBlend(&canvas.dc, 1, 1, 1, 1, RGB(0, 0, 0), 255));
    EXPECT_EQ(MM_LOMETRIC, canvas.dc.GetMapMode());
    // Needed before At, whose coordinates follow the mapping mode too.
    canvas.dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(1, 1));
}

TEST_F(ImagingTest, InvertAndFrame)
{
    CCanvas canvas(8, 8, kDest);
    ASSERT_TRUE(imaging.ColorInvert(&canvas.dc, 0, 0, 1, 1));
    // Each channel becomes 255 minus its value: 10, 100, 250 turn into 245, 155, 5.
    EXPECT_EQ(RGB(245, 155, 5), canvas.At(0, 0));
    EXPECT_EQ(kDest, canvas.At(1, 0));

    canvas.Fill(RGB(0, 0, 0));
    const COLORREF light = RGB(255, 255, 255), dark = RGB(100, 100, 100);
    // Right and bottom are exclusive, so the frame's last column is 6 and its last row is 5.
    CRect frame(2, 2, 7, 6);
    EXPECT_TRUE(imaging.ColorBlend3dRect(&canvas.dc, &frame, light, 255, dark, 255));
    struct Pixel { int x, y; COLORREF colour; };
    const Pixel pixels[] = {
        {2, 2, light}, {5, 2, light}, {2, 4, light},  // top and left
        {6, 2, RGB(0, 0, 0)},                         // top right corner is left out
        {6, 3, dark},  {6, 5, dark},  {3, 5, dark},   // right and bottom
        {2, 5, RGB(0, 0, 0)},                         // bottom left corner is left out
        {4, 4, RGB(0, 0, 0)},                         // inside
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(p.colour, canvas.At(p.x, p.y)) << p.x << "," << p.y;
}

TEST_F(ImagingTest, ClipColorBlendKeepsToTheRegion)
{
    const COLORREF tint = RGB(255, 0, 0);
    CCanvas canvas(8, 4, kDest);
    CRgn left;
    // Covers columns 0 to 2, as the right edge is exclusive; column 3 is the first one that must
    // stay.
    left.CreateRectRgn(0, 0, 3, 4);
    ASSERT_TRUE(imaging.ClipColorBlend(&canvas.dc, 0, 0, 8, 4, tint, 255, &left));
    EXPECT_EQ(tint, canvas.At(2, 0));
    EXPECT_EQ(kDest, canvas.At(3, 0));

    // Without a region argument the DC's own clipping region counts.
    canvas.Fill(kDest);
    CRgn middle;
    middle.CreateEllipticRgn(0, 0, 8, 4);
    // The DC takes a copy of the region, so middle remains usable for the comparison below.
    canvas.dc.SelectClipRgn(&middle);
    ASSERT_TRUE(imaging.ClipColorBlend(&canvas.dc, 0, 0, 8, 4, tint, 255));
    EXPECT_EQ(tint, canvas.At(4, 2));
    EXPECT_EQ(kDest, canvas.At(0, 0)) << "a corner lies outside the ellipse";
    CRgn after;
    // GetClipRgn copies into an existing region, so an empty one is created first. It returns 1 if
    // the DC has a clipping region and 0 if it has none.
    after.CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(1, ::GetClipRgn(canvas.dc.m_hDC, (HRGN)after.m_hObject));
    EXPECT_TRUE(after.EqualRgn(&middle)) << "the DC keeps its clipping region";
    canvas.dc.SelectClipRgn(NULL);

    // Without any region it is a plain ColorBlend.
    canvas.Fill(kDest);
    CRect all(0, 0, 8, 4);
    ASSERT_TRUE(imaging.ClipColorBlend(&canvas.dc, &all, tint, 255));
    EXPECT_EQ(tint, canvas.At(0, 0));
}

TEST_F(ImagingTest, TwoLevelGrey)
{
    CCanvas canvas(4, 1, RGB(0, 0, 0));
    // The channels are averaged with the fraction dropped: 381 / 3 = 127 gives the light grey, 379
    // / 3 = 126 the dark one. These two pixels enclose the threshold.
    canvas.dc.SetPixel(0, 0, RGB(126, 127, 128));  // average 127
    canvas.dc.SetPixel(1, 0, RGB(126, 126, 127));  // average 126
    canvas.dc.SetPixel(2, 0, RGB(255, 0, 0));      // average 85
    canvas.dc.SetPixel(3, 0, RGB(1, 2, 3));        // outside the rectangle
    ASSERT_TRUE(imaging.GrayVRCP(canvas.dc.m_hDC, 0, 0, 3, 1, RGB(1, 1, 1)));
    EXPECT_EQ(RGB(192, 192, 192), canvas.At(0, 0));
    EXPECT_EQ(RGB(64, 64, 64), canvas.At(1, 0));
    EXPECT_EQ(RGB(64, 64, 64), canvas.At(2, 0));
    EXPECT_EQ(RGB(1, 2, 3), canvas.At(3, 0));
    // An empty rectangle counts as success, as it does for the blends.
    EXPECT_TRUE(imaging.GrayVRCP(canvas.dc.m_hDC, 0, 0, 0, 1, 0));
}

TEST_F(ImagingTest, PixelReaderCountsScanLinesFromTheBottom)
{
    CCanvas canvas(5, 10, kDest);
    canvas.dc.SetPixel(1, 2, RGB(9, 8, 7));
    BITMAP description;
    BITMAPINFO info;
    CMemoryStorage buffer;
    CBitmap work;
    // Goes in pointing to the work bitmap and may come back pointing to another one, so the caller
    // must go on with used, not with work.
    CBitmap* used = &work;
    CRect rect(1, 2, 3, 6);
    int stride = 0, linesRead = 0;
    UINT firstLine = 0, lines = 0;
    ASSERT_TRUE(CImaging::GetDeviceContext24BitsCC(&canvas.dc, description, info, buffer, &used, &rect, stride,
                                                   firstLine, lines, linesRead));
    EXPECT_EQ(&canvas.bitmap, used) << "a memory DC is read from its own bitmap";
    // Whole rows are read, not just the rectangle's columns: 5 pixels × 3 bytes = 15, rounded up
    // to a multiple of 4.
    EXPECT_EQ(16, stride);
    // The bitmap has 10 rows and the rectangle ends before row 6, so 10 - 6 = 4 rows lie below it.
    // Its height, 6 - 2, gives the 4 lines.
    EXPECT_EQ(4u, firstLine);
    EXPECT_EQ(4u, lines);
    EXPECT_EQ(4, linesRead);
    // The buffer begins with the rectangle's top row although firstLine counts from the bottom.
    // Column 1 starts 3 bytes in, and the bytes come in the order blue, green, red.
    const BYTE* pixel = buffer.GetAllocation() + 3;  // row 2, column 1
    EXPECT_EQ(7, pixel[0]);
    EXPECT_EQ(8, pixel[1]);
    EXPECT_EQ(9, pixel[2]);
    EXPECT_EQ(&canvas.bitmap, canvas.dc.GetCurrentBitmap()) << "the DC's bitmap is selected again";
}

TEST_F(ImagingTest, ScreenDCGoesThroughTheWorkBitmap)
{
    CDC screen;
    // A DC from GetDC must go back through ReleaseDC. Detach takes the handle out of the CDC,
    // whose destructor would otherwise delete it.
    screen.Attach(::GetDC(NULL));
    screen.FillSolidRect(0, 0, 6, 6, kDest);
    if (screen.GetPixel(0, 0) != kDest)
    {
        ::ReleaseDC(NULL, screen.Detach());
        // Leaves the test at once, so the DC has to be released before it.
        GTEST_SKIP() << "this display does not keep pixels drawn on the screen";
    }
    EXPECT_TRUE(imaging.ColorBlend(&screen, 1, 1, 2, 2, RGB(0, 0, 0), 255));
    EXPECT_EQ(RGB(0, 0, 0), screen.GetPixel(1, 1));
    EXPECT_EQ(RGB(0, 0, 0), screen.GetPixel(2, 2));
    EXPECT_EQ(kDest, screen.GetPixel(3, 3));
    ::ReleaseDC(NULL, screen.Detach());
}
