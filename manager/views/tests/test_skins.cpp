// The skins of the flat controls, drawn into a memory DC.
#include "StdSkinXP.h"
#include <gtest/gtest.h>
#include <xt.h>

namespace {

// Switches the toolkit's themed look for one test.
class CThemedLook {
public:
    // The initialiser list reads the global flag before the body overwrites it, so the destructor
    // can put the old value back, also when an ASSERT leaves the test early.
    explicit CThemedLook(BOOL on) : m_old(xtAfxData.bXPMode) { xtAfxData.bXPMode = on; }
    ~CThemedLook() { xtAfxData.bXPMode = m_old; }
private:
    BOOL m_old;
};

// A combo box or picker window and a memory DC of its size, filled white.
class SkinFixture : public ::testing::Test {
protected:
    void Create(const char* cls, DWORD style, int cx = 120, int cy = 22)
    {
        m_control.CreateEx(0, cls, "", WS_POPUP | style, CRect(0, 0, cx, cy), nullptr, 0);
        ASSERT_TRUE(m_control.GetSafeHwnd());
        CClientDC screen(nullptr);
        m_dc.CreateCompatibleDC(&screen);
        // The bitmap is made from the screen DC, because a new memory DC holds a monochrome bitmap
        // and one compatible with it could not keep the colours the tests read back.
        m_bitmap.CreateCompatibleBitmap(&screen, cx, cy);
        m_old = m_dc.SelectObject(&m_bitmap);
        // White marks the pixels that no drawing has touched; the picker test relies on it.
        m_dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    }
    void TearDown() override
    {
        // The bitmap must leave the DC before it is deleted, and m_bitmap is destroyed before
        // m_dc. m_old is still null if Create stopped early.
        if (m_old)
            m_dc.SelectObject(m_old);
        m_control.DestroyWindow();
    }
    // Works out the drop button's rectangle inside the one pixel border. With a client area 120
    // wide, right becomes 119 and left 117 - cxComboDropButton.
    CRect Button()
    {
        CRect rect;
        m_control.GetClientRect(&rect);
        rect.DeflateRect(1, 1);
        return CRect(rect.right - xtAfxData.cxComboDropButton - 2, rect.top, rect.right, rect.bottom);
    }
    CWnd m_control;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

}  // namespace

TEST(StdSkin, TheThemedLookFlagChoosesTheSkinAtEveryCall)
{
    {
        CThemedLook classic(FALSE);
        IStdSkin* skin = IStdSkin::GetInstance();
        ASSERT_NE(nullptr, skin);
        EXPECT_EQ(nullptr, skin->GetFlatComboProxy());
    }
    CThemedLook themed(TRUE);
    // Fetched again after the switch, since the pointer from the block above was obtained for the
    // classic look.
    IStdSkin* skin = IStdSkin::GetInstance();
    EXPECT_NE(nullptr, skin->GetFlatComboProxy());
    EXPECT_TRUE(skin->SuppressPressed(true));
    // The result follows the argument, not the previous state, which would be true here. The call
    // also leaves suppression off.
    EXPECT_FALSE(skin->SuppressPressed(false));
}

TEST(StdSkin, TheArrowSitsAtTheButtonsCentreByIntegerDivision)
{
    struct Case { CRect button; CPoint at; };
    // The values fit left + (width - 3) / 2 and top + (height - 1) / 2. The first button is 16 x
    // 20: 13 / 2 gives 6, so x is 106, and 19 / 2 gives 9, so y is 10.
    const Case cases[] = {
        {CRect(100, 1, 116, 21), CPoint(106, 10)},
        {CRect(10, 2, 21, 9), CPoint(14, 5)},
        {CRect(0, 0, 3, 1), CPoint(0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.at, CStdFlatComboProxyXP::ArrowOrigin(c.button)) << c.button.left;
}

TEST_F(SkinFixture, ThemedComboDrawsFramesButtonFillAndADownwardTriangle)
{
    Create("COMBOBOX", CBS_DROPDOWNLIST);
    CThemedLook themed(TRUE);
    IStdSkin::GetInstance()->GetFlatComboProxy()->DrawComboBox(&m_control, &m_dc, false);

    EXPECT_EQ(xtAfxData.clrFillNormal, m_dc.GetPixel(0, 0));  // the outer border
    const CRect button = Button();
    EXPECT_EQ(xtAfxData.clrFrameNormal, m_dc.GetPixel(button.left, button.top + 3));
    CRect inner = button;
    inner.DeflateRect(1, 1);
    const CPoint at = CStdFlatComboProxyXP::ArrowOrigin(inner);
    // 5-3-1: the top row's five pixels, the middle row's three, the tip.
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(xtAfxData.clrArrow, m_dc.GetPixel(at.x + x, at.y)) << x;
    // The pixels beside the shorter rows must keep the fill, or a solid block would pass for a
    // triangle.
    EXPECT_EQ(xtAfxData.clrFillNormal, m_dc.GetPixel(at.x, at.y + 1));
    EXPECT_EQ(xtAfxData.clrArrow, m_dc.GetPixel(at.x + 1, at.y + 1));
    EXPECT_EQ(xtAfxData.clrArrow, m_dc.GetPixel(at.x + 2, at.y + 2));
    EXPECT_EQ(xtAfxData.clrFillNormal, m_dc.GetPixel(at.x + 1, at.y + 2));
    EXPECT_EQ(xtAfxData.clrFillNormal, m_dc.GetPixel(inner.left + 1, inner.top + 1));
}

TEST_F(SkinFixture, PressedFillsTheButtonUnlessTheSkinSuppressesPressed)
{
    Create("COMBOBOX", CBS_DROPDOWNLIST);
    CThemedLook themed(TRUE);
    IStdSkin* skin = IStdSkin::GetInstance();
    CRect inner = Button();
    inner.DeflateRect(1, 1);

    skin->GetFlatComboProxy()->DrawComboBox(&m_control, &m_dc, true);
    EXPECT_EQ(xtAfxData.clrFillPressed, m_dc.GetPixel(inner.left + 1, inner.top + 1));
    EXPECT_EQ(xtAfxData.clrFrameHot, m_dc.GetPixel(inner.left - 1, inner.top + 3));

    // The setting outlasts this call and acts on the next drawing. That drawing goes over the
    // pressed one without a refill, so it must repaint both fill and frame.
    skin->SuppressPressed(true);
    skin->GetFlatComboProxy()->DrawComboBox(&m_control, &m_dc, true);
    // Switched off before the checks, so that a failing one cannot leave it on.
    skin->SuppressPressed(false);
    EXPECT_EQ(xtAfxData.clrFillNormal, m_dc.GetPixel(inner.left + 1, inner.top + 1));
    EXPECT_EQ(xtAfxData.clrFrameNormal, m_dc.GetPixel(inner.left - 1, inner.top + 3));
}

TEST_F(SkinFixture, AnUpDownPickerGetsItsTwoFramesOnly)
{
    // The picker's window class has to be registered first, or Create finds no class and its
    // ASSERT fails.
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&init);
    Create(DATETIMEPICK_CLASSA, DTS_UPDOWN);
    CThemedLook themed(TRUE);
    IStdSkin::GetInstance()->GetFlatComboProxy()->DrawDateTimePicker(&m_control, &m_dc, true);

    CRect window;
    m_control.GetWindowRect(&window);
    // Moves the rectangle to the origin, keeping its size. The button is measured from the whole
    // window here, whereas Button() starts from the client area.
    window.OffsetRect(-window.left, -window.top);
    window.DeflateRect(1, 1);
    const CRect button(window.right - xtAfxData.cxComboDropButton - 2, window.top, window.right, window.bottom);
    EXPECT_EQ(xtAfxData.clrFillNormal, m_dc.GetPixel(0, 0));
    EXPECT_EQ(xtAfxData.clrFrameHot, m_dc.GetPixel(button.left, button.top + 3));
    // Inside the button frame nothing was drawn: no fill, no arrow.
    const CPoint at = CStdFlatComboProxyXP::ArrowOrigin(CRect(button.left + 1, button.top + 1, button.right - 1, button.bottom - 1));
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(button.left + 2, button.top + 2));
    // The middle of what would be the arrow's top row, so an arrow drawn at its usual place would
    // show here.
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(at.x + 2, at.y));
}
