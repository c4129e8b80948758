/*
 * Checks the embossed "disabled" look that CImaging gives to a picture with a mask, first on a
 * bare bitmap pair and then on an image list. In both cases dark opaque pixels turn into the
 * button shadow colour and throw a highlight one pixel down and to the right, while the rest
 * becomes transparent. CMaskedImage builds the small picture both tests start from. The first test
 * reads the changed bitmaps directly; the second draws the lists over a background to see which
 * pixels show through.
 */
#include <pirsel/Imaging.h>
#include <gtest/gtest.h>

namespace {

const COLORREF kBright = RGB(250, 250, 250);
const COLORREF kDark = RGB(10, 10, 10);
const COLORREF kBackground = RGB(1, 2, 3);

// An image of 5 × 3 with its mask (black opaque, white transparent):
//   (1,0) and (3,1) dark and opaque, (0,1) dark but transparent, (4,0) dark outside
//   the 4 × 3 rectangle that is embossed, everything else bright and opaque.
class CMaskedImage
{
public:
    // The image is a 24-bit DIB section, so its pixels keep their exact colours whatever the
    // colour depth of the display.
    CMaskedImage()
    {
        CDC dc;
        dc.CreateCompatibleDC(NULL);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 5;
        info.bmiHeader.biHeight = 3;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        void* bits = NULL;
        image.Attach(::CreateDIBSection(dc.m_hDC, &info, DIB_RGB_COLORS, &bits, NULL, 0));
        // Without initial bits the content of the mask is undefined, so it is filled completely
        // further down.
        mask.CreateBitmap(5, 3, 1, 1, NULL);

        // The DC's first bitmap is kept and selected again at the end. A bitmap can be selected
        // into only one DC at a time, and the code under test needs both bitmaps free.
        HGDIOBJ old = ::SelectObject(dc.m_hDC, image.m_hObject);
        dc.FillSolidRect(0, 0, 5, 3, kBright);
        for (POINT p : {POINT{1, 0}, POINT{3, 1}, POINT{0, 1}, POINT{4, 0}})
            dc.SetPixel(p.x, p.y, kDark);
        ::SelectObject(dc.m_hDC, mask.m_hObject);
        dc.FillSolidRect(0, 0, 5, 3, RGB(0, 0, 0));
        dc.SetPixel(0, 1, RGB(255, 255, 255));
        ::SelectObject(dc.m_hDC, old);
    }

    COLORREF ImageAt(int x, int y) { return PixelOf(image, x, y); }
    bool OpaqueAt(int x, int y) { return PixelOf(mask, x, y) == RGB(0, 0, 0); }

    CBitmap image, mask;

private:
    // Uses a DC of its own for each read and takes the bitmap out again, so reads can be mixed
    // freely with other uses of the bitmap.
    static COLORREF PixelOf(CBitmap& bitmap, int x, int y)
    {
        CDC dc;
        dc.CreateCompatibleDC(NULL);
        HGDIOBJ old = ::SelectObject(dc.m_hDC, bitmap.m_hObject);
        COLORREF color = dc.GetPixel(x, y);
        ::SelectObject(dc.m_hDC, old);
        return color;
    }
};

struct Expected
{
    int x, y;
    COLORREF color;
    bool opaque;
};

}  // namespace

TEST(GrayImages, EmbossedDisabledLook)
{
    CImaging imaging;
    CMaskedImage picture;
    CClientDC screen(NULL);
    // One column narrower than the image, so that column 4 shows whether pixels outside the
    // rectangle stay as they were.
    CRect rect(0, 0, 4, 3);
    ASSERT_TRUE(imaging.GrayVRCP(screen.m_hDC, (HBITMAP)picture.image.m_hObject, (HBITMAP)picture.mask.m_hObject,
                                 &rect, RGB(192, 192, 192)));

    // Read at run time because these colours depend on the user's settings.
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // The dark pixel (1,0) gives the highlight at (2,1). The one at (3,1) would put its highlight
    // at (4,2), which lies outside the rectangle and stays bright. Pixels that become transparent
    // are also black in the image.
    const Expected pixels[] = {
        {1, 0, shadow, true},           // dark and opaque
        {2, 1, highlight, true},        // down and right of it
        {3, 1, shadow, true},           // last column: no highlight beyond the rectangle
        {4, 2, kBright, true},          // outside the rectangle
        {0, 1, RGB(0, 0, 0), false},    // dark but transparent
        {0, 0, RGB(0, 0, 0), false},    // bright
        {3, 2, RGB(0, 0, 0), false},
        {4, 0, kDark, true},            // outside the rectangle
    };
    for (const Expected& e : pixels)
    {
        EXPECT_EQ(e.color, picture.ImageAt(e.x, e.y)) << e.x << "," << e.y;
        EXPECT_EQ(e.opaque, picture.OpaqueAt(e.x, e.y)) << e.x << "," << e.y;
    }
}

TEST(GrayImages, GreyImageListLeavesTheSource)
{
    CImaging imaging;
    CMaskedImage picture;
    CImageList source;
    ASSERT_TRUE(source.Create(5, 3, ILC_COLOR24 | ILC_MASK, 1, 1));
    ASSERT_EQ(0, source.Add(&picture.image, &picture.mask));

    CClientDC screen(NULL);
    CImageList* grey = imaging.CreateGrayVRCPImageList(&screen, &source);
    ASSERT_NE(nullptr, grey);
    EXPECT_EQ(1, grey->GetImageCount());

    // Drawn over a background, transparent pixels show it.
    auto drawn = [](CImageList& list, int x, int y) {
        // The list is drawn afresh for every pixel asked for, so no call depends on an earlier
        // one.
        CDC dc;
        dc.CreateCompatibleDC(NULL);
        CClientDC display(NULL);
        CBitmap canvas;
        // Made compatible with the display, since a new memory DC holds a monochrome bitmap and
        // would lead to a canvas without colours.
        canvas.CreateCompatibleBitmap(&display, 5, 3);
        CBitmap* old = dc.SelectObject(&canvas);
        dc.FillSolidRect(0, 0, 5, 3, kBackground);
        list.Draw(&dc, 0, CPoint(0, 0), ILD_NORMAL);
        COLORREF color = dc.GetPixel(x, y);
        // Takes the canvas out of the DC before both are destroyed.
        dc.SelectObject(old);
        return color;
    };
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), drawn(*grey, 1, 0));
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), drawn(*grey, 2, 1));
    EXPECT_EQ(kBackground, drawn(*grey, 0, 0));
    EXPECT_EQ(kDark, drawn(source, 1, 0)) << "the source list keeps its images";
    EXPECT_EQ(kBright, drawn(source, 0, 0));

    // Into an existing list, which is replaced.
    CImageList into;
    // The list starts empty and with another image size, so the count of 1 below can only come
    // from the call.
    into.Create(2, 2, ILC_COLOR24 | ILC_MASK, 3, 1);
    EXPECT_EQ(&into, imaging.CreateGrayVRCPImageList(&screen, &into, &source));
    EXPECT_EQ(1, into.GetImageCount());
    // The overload without a target list returns a new one, which belongs to the caller.
    delete grey;
    // MFC normally drops its temporary handle objects in idle time, which a test body never
    // reaches.
    CGdiObject::DeleteTempMap();
}
