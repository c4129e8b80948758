#include "StdSkinXP.h"
#include <xt.h>

namespace {
CStdSkinXP g_themedSkin;
CStdSkinDefault g_defaultSkin;

// The date-time picker's up-down style: no drop button, only the two frames.
const DWORD kUpDownStyle = 0x0001;
}  // namespace

IStdSkin* IStdSkin::GetInstance()
{
    if (xtAfxData.bXPMode)
        return &g_themedSkin;
    return &g_defaultSkin;
}

void CStdFlatComboProxyXP::DrawComboBox(CWnd* control, CDC* dc, bool pressed)
{
    CRect rect;
    control->GetClientRect(&rect);
    const bool dropped = control->SendMessage(CB_GETDROPPEDSTATE) != 0;
    Draw(dc, rect, pressed, dropped, true);
}

void CStdFlatComboProxyXP::DrawComboBoxEx(CWnd* control, CDC* dc, bool pressed)
{
    DrawComboBox(control, dc, pressed);
}

// The picker's border lies outside its client area: it is drawn in the window
// rectangle moved to the origin. Its calendar counts as the dropped list.
void CStdFlatComboProxyXP::DrawDateTimePicker(CWnd* control, CDC* dc, bool pressed)
{
    CRect rect;
    control->GetWindowRect(&rect);
    rect.OffsetRect(-rect.left, -rect.top);
    const bool dropped = control->SendMessage(DTM_GETMONTHCAL) != 0;
    const bool withButton = (control->GetStyle() & kUpDownStyle) == 0;
    Draw(dc, rect, pressed, dropped, withButton);
}

void CStdFlatComboProxyXP::Draw(CDC* dc, CRect rect, bool pressed, bool droppedDown, bool withButton)
{
    if (m_site && m_site->IsPressedSuppressed())
        pressed = false;
    // Colour roles: the outer border and a resting button share the normal fill.
    const COLORREF border = xtAfxData.clrFillNormal;
    COLORREF buttonFill = border;
    COLORREF buttonFrame = xtAfxData.clrFrameNormal;
    COLORREF arrow = xtAfxData.clrArrow;
    if (droppedDown) {
        buttonFill = xtAfxData.clrFillDropped;
        buttonFrame = xtAfxData.clrFrameHot;
        arrow = xtAfxData.clrFrameNormal;
    } else if (pressed) {
        buttonFill = xtAfxData.clrFillPressed;
        buttonFrame = xtAfxData.clrFrameHot;
    }

    dc->Draw3dRect(&rect, border, border);
    rect.DeflateRect(1, 1);
    CRect button(rect.right - xtAfxData.cxComboDropButton - 2, rect.top, rect.right, rect.bottom);
    dc->Draw3dRect(&button, buttonFrame, buttonFrame);
    if (!withButton)
        return;
    button.DeflateRect(1, 1);
    dc->FillSolidRect(&button, buttonFill);
    const COLORREF oldText = dc->SetTextColor(arrow);
    const COLORREF oldBack = dc->SetBkColor(buttonFill);
    DrawDropArrow(dc, button);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

CPoint CStdFlatComboProxyXP::ArrowOrigin(const CRect& button)
{
    return CPoint((button.left + button.right - 3) / 2, (button.top + button.bottom - 1) / 2);
}

void CStdFlatComboProxyXP::DrawDropArrow(CDC* dc, const CRect& button)
{
    // Rows of an 8-pixel-wide monochrome bitmap; the zero bits from column 1 on form
    // the triangle, and copying it paints them in the text colour.
    static const WORD kRows[3] = {0x83, 0xC7, 0xEF};
    CBitmap glyph;
    if (!glyph.CreateBitmap(8, 3, 1, 1, kRows))
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    CBitmap* old = memory.SelectObject(&glyph);
    const CPoint at = ArrowOrigin(button);
    dc->BitBlt(at.x, at.y, 5, 3, &memory, 1, 0, SRCCOPY);
    memory.SelectObject(old);
}
