// A view larger than its window: the window's own scroll bars and the wheel move the
// client area, child windows included.
#include "afx/views.h"
#include "afx/gdi.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

namespace {

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

// The new position of one bar for a scroll code; the old one when the code moves nothing.
int PositionFor(UINT code, UINT thumb, int pos, int page, int line, int last)
{
    switch (code) {
    case SB_TOP: return 0;
    case SB_BOTTOM: return last;
    case SB_LINEUP: return pos - line;
    case SB_LINEDOWN: return pos + line;
    case SB_PAGEUP: return pos - page;
    case SB_PAGEDOWN: return pos + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return (int)thumb;
    default: return pos;
    }
}

// The message carries 16 bits of the thumb's place; the bar knows all of it.
UINT ThumbPosition(HWND hWnd, int bar, UINT fromMessage)
{
    SCROLLINFO info = {sizeof info};
    info.fMask = SIF_TRACKPOS;
    return ::GetScrollInfo(hWnd, bar, &info) ? (UINT)info.nTrackPos : fromMessage;
}

}  // namespace

CScrollView::CScrollView() : m_nMapMode(0), m_bInsideUpdate(FALSE) {}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    ASSERT(nMapMode == MM_TEXT);
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_totalDev = sizeTotal;
    m_pageDev = sizePage;
    m_lineDev = sizeLine;
    // The defaults: a tenth of the total a page, a tenth of a page a line.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    if (m_hWnd != NULL)
        UpdateBars();
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

void CScrollView::OnPrepareDC(CDC* pDC, void* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
    if (pDC != NULL)
        ::SetViewportOrgEx(pDC->m_hDC, -m_ptPos.x, -m_ptPos.y, NULL);
}

void CScrollView::UpdateBars()
{
    if (m_bInsideUpdate || m_hWnd == NULL || m_nMapMode == 0)
        return;
    m_bInsideUpdate = TRUE;
    // The client area the window would have without bars; a bar needed in one direction
    // takes room from the other, which may then need its bar too.
    CRect client;
    GetClientRect(&client);
    const DWORD style = GetStyle();
    int cx = client.Width() + ((style & WS_VSCROLL) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
    int cy = client.Height() + ((style & WS_HSCROLL) ? ::GetSystemMetrics(SM_CYHSCROLL) : 0);
    bool horizontal = m_totalDev.cx > cx, vertical = m_totalDev.cy > cy;
    if (vertical && !horizontal)
        horizontal = m_totalDev.cx > cx - ::GetSystemMetrics(SM_CXVSCROLL);
    if (horizontal && !vertical)
        vertical = m_totalDev.cy > cy - ::GetSystemMetrics(SM_CYHSCROLL);
    if (vertical)
        cx -= ::GetSystemMetrics(SM_CXVSCROLL);
    if (horizontal)
        cy -= ::GetSystemMetrics(SM_CYHSCROLL);

    // Back into range first, so that a bar that goes leaves nothing scrolled away.
    const CPoint target(horizontal ? Clamp(m_ptPos.x, 0, m_totalDev.cx - cx) : 0,
                        vertical ? Clamp(m_ptPos.y, 0, m_totalDev.cy - cy) : 0);
    ScrollToDevicePosition(target);

    // A page as large as the whole range hides the bar.
    SCROLLINFO info = {sizeof info};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = horizontal ? m_totalDev.cx - 1 : 0;
    info.nPage = horizontal ? (UINT)cx : 1;
    info.nPos = m_ptPos.x;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &info, TRUE);
    info.nMax = vertical ? m_totalDev.cy - 1 : 0;
    info.nPage = vertical ? (UINT)cy : 1;
    info.nPos = m_ptPos.y;
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
    m_bInsideUpdate = FALSE;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    if (m_hWnd == NULL)
        return;
    CRect client;
    GetClientRect(&client);
    ScrollToDevicePosition(CPoint(Clamp(pt.x, 0, m_totalDev.cx > client.Width() ? m_totalDev.cx - client.Width() : 0),
                                  Clamp(pt.y, 0, m_totalDev.cy > client.Height() ? m_totalDev.cy - client.Height() : 0)));
}

void CScrollView::ScrollToDevicePosition(POINT ptDev)
{
    const int dx = m_ptPos.x - ptDev.x, dy = m_ptPos.y - ptDev.y;
    if (dx == 0 && dy == 0)
        return;
    m_ptPos = ptDev;
    ::ScrollWindowEx(m_hWnd, dx, dy, NULL, NULL, NULL, NULL, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    if (GetStyle() & WS_HSCROLL)
        ::SetScrollPos(m_hWnd, SB_HORZ, m_ptPos.x, TRUE);
    if (GetStyle() & WS_VSCROLL)
        ::SetScrollPos(m_hWnd, SB_VERT, m_ptPos.y, TRUE);
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    const DWORD style = GetStyle();
    if (!(style & WS_HSCROLL))
        sizeScroll.cx = 0;
    if (!(style & WS_VSCROLL))
        sizeScroll.cy = 0;
    const CPoint before = m_ptPos;
    if (bDoScroll)
        ScrollToPosition(CPoint(m_ptPos.x + sizeScroll.cx, m_ptPos.y + sizeScroll.cy));
    else
        return sizeScroll.cx != 0 || sizeScroll.cy != 0;
    return m_ptPos != before;
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    // The low byte is the horizontal code, the high byte the vertical one; 0xFF moves nothing.
    CRect client;
    GetClientRect(&client);
    const UINT horizontal = LOBYTE(nScrollCode), vertical = HIBYTE(nScrollCode);
    const int x = horizontal == 0xFF ? m_ptPos.x
                                     : PositionFor(horizontal, nPos, m_ptPos.x, m_pageDev.cx, m_lineDev.cx,
                                                   m_totalDev.cx - client.Width());
    const int y = vertical == 0xFF ? m_ptPos.y
                                   : PositionFor(vertical, nPos, m_ptPos.y, m_pageDev.cy, m_lineDev.cy,
                                                 m_totalDev.cy - client.Height());
    return OnScrollBy(CSize(x - m_ptPos.x, y - m_ptPos.y), bDoScroll);
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A scroll bar control of the view's own is its owner's business.
    if (pScrollBar != NULL) {
        CView::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    OnScroll(MAKEWORD(nSBCode, 0xFF), ThumbPosition(m_hWnd, SB_HORZ, nPos));
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != NULL) {
        CView::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    OnScroll(MAKEWORD(0xFF, nSBCode), ThumbPosition(m_hWnd, SB_VERT, nPos));
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    const DWORD style = GetStyle();
    if (!(style & (WS_VSCROLL | WS_HSCROLL)))
        return FALSE;
    UINT lines = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    const int notches = zDelta / WHEEL_DELTA;
    const bool pages = lines == WHEEL_PAGESCROLL;
    if (style & WS_VSCROLL)
        return OnScrollBy(CSize(0, -notches * (pages ? m_pageDev.cy : (int)lines * m_lineDev.cy)));
    return OnScrollBy(CSize(-notches * (pages ? m_pageDev.cx : (int)lines * m_lineDev.cx), 0));
}
