/*
 * Draws a caption strip with an icon, a text and an optional button at its right end, and reports
 * clicks to the owner window. Painting and hit testing both take the button's place from
 * GetButtonRect, so what is drawn and what reacts stay together. The setters only store values and
 * invalidate; OnPaint reads them all again.
 */
#include "xt/controls.h"
#include "xt/memdc.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CXTCaption, CStatic)
BEGIN_MESSAGE_MAP(CXTCaption, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CXTCaption::CXTCaption()
    : m_dwExStyle(0), m_clrBorder(xtAfxData.clr3DFace), m_clrBackground(xtAfxData.clr3DShadow),
      m_clrFont(xtAfxData.clrWindow), m_hIcon(NULL), m_pFont(NULL)
{
}

CXTCaption::~CXTCaption() {}

BOOL CXTCaption::Create(CWnd* pParentWnd, LPCTSTR lpszWindowName, DWORD dwExStyle, DWORD dwStyle, const CRect& rect,
                        UINT nID)
{
    // These are the caption's own flags, read by GetButtonRect and OnPaint; they are not passed on
    // to Windows as an extended style.
    m_dwExStyle = dwExStyle;
    // Clicks reach a static only with SS_NOTIFY.
    return CStatic::Create(lpszWindowName, dwStyle | WS_CHILD | SS_NOTIFY, rect, pParentWnd, nID);
}

void CXTCaption::SetCaptionColors(COLORREF clrBorder, COLORREF clrBackground, COLORREF clrFont)
{
    m_clrBorder = clrBorder;
    m_clrBackground = clrBackground;
    m_clrFont = clrFont;
    if (m_hWnd != NULL)
        Invalidate();
}

// The caption does not destroy the icon, so the caller must keep it alive for as long as it is
// shown.
void CXTCaption::UpdateCaption(LPCTSTR lpszText, HICON hIcon)
{
    m_hIcon = hIcon;
    SetWindowText(lpszText);
    Invalidate();
}

// A square as wide as the strip is high: a client area of 200 by 20 gives 180 to 200. Without
// CPWS_EX_CLOSEBUTTON the rectangle is empty and contains no point, so every click counts as a
// caption click.
CRect CXTCaption::GetButtonRect() const
{
    CRect rc;
    GetClientRect(&rc);
    if (!(m_dwExStyle & CPWS_EX_CLOSEBUTTON))
        return CRect(0, 0, 0, 0);
    return CRect(rc.right - rc.Height(), rc.top, rc.right, rc.bottom);
}

BOOL CXTCaption::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CXTCaption::OnPaint()
{
    CPaintDC paint(this);
    CRect rc;
    GetClientRect(&rc);
    // Declared after the paint DC and so destroyed before it: the copy to the screen happens while
    // the paint DC is still valid.
    CXTMemDC dc(&paint, rc, m_clrBackground);
    if (m_dwExStyle & CPWS_EX_RAISED_EDGE)
        dc.Draw3dRect(rc, xtAfxData.clr3DHilight, xtAfxData.clr3DShadow);
    else if (m_dwExStyle & CPWS_EX_GROOVE_EDGE)
        dc.Draw3dRect(rc, xtAfxData.clr3DShadow, xtAfxData.clr3DHilight);
    else
        dc.Draw3dRect(rc, m_clrBorder, m_clrBorder);
    CRect rcText = rc;
    rcText.DeflateRect(4, 1);
    if (m_hIcon != NULL) {
        // The icon shrinks with a low strip: a height of 14 gives a 12-pixel icon, and the text
        // then moves right by 16.
        int cy = std::min(16, (int)rc.Height() - 2);
        ::DrawIconEx(dc.GetSafeHdc(), rcText.left, rc.top + (rc.Height() - cy) / 2, m_hIcon, cy, cy, 0, NULL, DI_NORMAL);
        rcText.left += cy + 4;
    }
    CRect rcButton = GetButtonRect();
    if (!rcButton.IsRectEmpty()) {
        rcText.right = rcButton.left;
        CImageList images;
        if (images.Create(XT_IDB_CAPTION_BUTTONS, 16, 1, XT_IMAGE_MASK_COLOR))
            images.Draw(&dc, 2, CPoint(rcButton.left + (rcButton.Width() - 16) / 2, rcButton.top + (rcButton.Height() - 16) / 2),
                        ILD_TRANSPARENT);
    }
    CString text;
    GetWindowText(text);
    CFont* pOld = dc.SelectObject(m_pFont != NULL ? m_pFont : &xtAfxData.fontCaption);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_clrFont);
    DWORD style = GetStyle();
    UINT format = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER;
    format |= (style & SS_TYPEMASK) == SS_CENTER ? DT_CENTER : (style & SS_TYPEMASK) == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    dc.DrawText(text, rcText, format);
    dc.SelectObject(pOld);
}

void CXTCaption::Notify(UINT message)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL)
        pOwner = GetParent();
    if (pOwner != NULL)
        pOwner->SendMessage(message, (WPARAM)GetDlgCtrlID(), (LPARAM)m_hWnd);
}

void CXTCaption::OnLButtonDown(UINT, CPoint point)
{
    Notify(GetButtonRect().PtInRect(point) ? XTWM_CAPTION_BUTTON : XTWM_CAPTION_CLICK);
}
