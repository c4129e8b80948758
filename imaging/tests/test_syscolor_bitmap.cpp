/*
 * Checks the loading of a colour-table bitmap from a resource, with standard colours replaced by
 * the system's or, in mono mode, by black and white. The good resource is a single row of six
 * pixels, one per colour of interest, which is compared pixel by pixel. The others are damaged or
 * unsupported and must give a null handle instead of a bitmap.
 */
#include <pirsel/Imaging.h>
#include <gtest/gtest.h>

namespace {

// The values must match the ids of the RCDATA resources linked into the test program.
enum EResource
{
    resGood = 101,
    resTrueColour = 102,
    resTooManyColours = 103,
    resTableBeyondEnd = 104,
    resPixelsBeyondEnd = 105,
    resShortHeader = 106,
};

HBITMAP Load(int id, BOOL mono, CDC* dc = NULL)
{
    HINSTANCE module = ::GetModuleHandle(NULL);
    HRSRC resource = ::FindResource(module, MAKEINTRESOURCE(id), RT_RCDATA);
    // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot be used
    // in a function that returns a handle.
    EXPECT_NE(nullptr, resource) << id;
    return CImaging::LoadSysColorBitmap(dc, module, resource, mono);
}

COLORREF PixelOf(HBITMAP bitmap, int x)
{
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, bitmap);
    COLORREF color = dc.GetPixel(x, 0);
    ::SelectObject(dc.m_hDC, old);
    return color;
}

}  // namespace

TEST(SysColorBitmap, StandardColoursBecomeSystemColours)
{
    const COLORREF red = RGB(255, 0, 0), other = RGB(0x12, 0x34, 0x56);
    struct Case { BOOL mono; COLORREF expected[6]; };
    // The first four pixels are replaced, in mono mode by black and three times white. The last
    // two are not standard colours and keep their values in both modes.
    const Case cases[] = {
        {FALSE, {::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNFACE),
                 ::GetSysColor(COLOR_BTNHIGHLIGHT), red, other}},
        {TRUE, {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), red, other}},
    };
    CClientDC screen(NULL);
    for (const Case& c : cases)
    {
        HBITMAP bitmap = Load(resGood, c.mono, &screen);
        ASSERT_NE(nullptr, bitmap);
        BITMAP description;
        ASSERT_TRUE(::GetObject(bitmap, sizeof description, &description));
        EXPECT_EQ(6, description.bmWidth);
        EXPECT_EQ(1, description.bmHeight);
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(c.expected[x], PixelOf(bitmap, x)) << "mono " << c.mono << ", pixel " << x;
        ::DeleteObject(bitmap);
    }
}

TEST(SysColorBitmap, RefusesResourcesThatDoNotHoldWhatTheyAnnounce)
{
    for (int id : {resTrueColour, resTooManyColours, resTableBeyondEnd, resPixelsBeyondEnd, resShortHeader})
        EXPECT_EQ(nullptr, Load(id, FALSE)) << id;
    // A resource that was not found arrives as a null handle and is refused in the same way.
    EXPECT_EQ(nullptr, CImaging::LoadSysColorBitmap(NULL, ::GetModuleHandle(NULL), NULL, FALSE));
}
