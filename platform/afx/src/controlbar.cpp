// CControlBar: a bar docked along one side of its frame. It takes its room in
// the frame's layout (WM_SIZEPARENT) and updates its items at idle time.
#include "afx/bars.h"
#include "afx/app.h"
#include "afx/gdi.h"

// Joins a bar to its frame and cuts its place out of the frame's client area. CreateBar makes the
// window, registers the bar with the frame and asks for a new layout. The layout then sends
// WM_SIZEPARENT to the bars, and each visible bar takes its strip from the shared rectangle and
// leaves the remainder for the next one, so their order decides who lies outermost. Derived bars
// supply their thickness through CalcFixedLayout and their item states through OnUpdateCmdUI.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CControlBar::CControlBar()
    : m_dwStyle(0), m_dwDockStyle(0), m_pDockSite(NULL), m_bAutoDelete(FALSE), m_cxLeftBorder(2),
      m_cxRightBorder(2), m_cyTopBorder(2), m_cyBottomBorder(2)
{
}

CControlBar::~CControlBar()
{
    if (m_pDockSite != NULL && CWnd::FromHandlePermanent(m_pDockSite->m_hWnd) == m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
}

BOOL CControlBar::CreateBar(LPCTSTR lpszClass, DWORD dwCtrlStyle, DWORD dwStyle, CWnd* pParentWnd, UINT nID)
{
    static bool bInit = false;
    if (!bInit) {
        INITCOMMONCONTROLSEX icc = {sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&icc);
        bInit = true;
    }
    // The CBRS bits are kept in the member and removed from the window style below, since the
    // system class would read them as styles of its own.
    m_dwStyle = dwStyle & CBRS_ALL;
    // The frame lays the bar out, not the control itself.
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | dwCtrlStyle | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (!CWnd::Create(lpszClass, NULL, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // Under a parent that is not a frame the bar still works as a window, but it has no dock site
    // and is not entered in any frame's list of bars.
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
    if (pFrame != NULL) {
        m_pDockSite = pFrame;
        pFrame->AddControlBar(this);
        pFrame->DelayRecalcLayout();
    }
    return TRUE;
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    m_dwStyle = dwStyle & CBRS_ALL;
}

void CControlBar::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }

CFrameWnd* CControlBar::GetDockingFrame() const
{
    // Before the bar is docked anywhere, the frame above it in the window tree stands in.
    return m_pDockSite != NULL ? m_pDockSite : GetParentFrame();
}

BOOL CControlBar::IsVisible() const { return (GetStyle() & WS_VISIBLE) != 0; }

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size;
    // 32767 means "as long as there is room"; OnSizeParent cuts it to the space available. The
    // thickness is 0 here, so a bar that keeps this version takes no room.
    size.cx = bStretch && bHorz ? 32767 : 0;
    size.cy = bStretch && !bHorz ? 32767 : 0;
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD) { return CalcFixedLayout(TRUE, IsHorz()); }

void CControlBar::PostNcDestroy()
{
    // The window is gone by now, so the object may go as well. A bar with m_bAutoDelete set must
    // come from new, and nothing may touch a member after this.
    if (m_bAutoDelete)
        delete this;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A hidden bar leaves the rectangle alone, so its neighbours close the gap.
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    DWORD dwAlign = m_dwStyle & CBRS_ALIGN_ANY;
    // A bar without any alignment is laid out like one at the top.
    BOOL bHorz = (dwAlign & CBRS_ORIENT_HORZ) != 0 || dwAlign == 0;
    CSize size = CalcFixedLayout(pLayout->bStretch, bHorz);
    CRect rect(pLayout->rect);
    CSize sizeAvail = rect.Size();
    // Example: 800 x 600 left, stretched, thickness 28. A top bar gets 0 to 28 and moves the
    // shared top to 28; a bottom bar gets 572 to 600 and moves the shared bottom to 572. sizeTotal
    // adds up the thicknesses and keeps the greatest length.
    if (bHorz) {
        size.cx = pLayout->bStretch ? sizeAvail.cx : (size.cx < sizeAvail.cx ? size.cx : sizeAvail.cx);
        size.cy = size.cy < sizeAvail.cy ? size.cy : sizeAvail.cy;
        pLayout->sizeTotal.cy += size.cy;
        if (pLayout->sizeTotal.cx < size.cx)
            pLayout->sizeTotal.cx = size.cx;
        if (dwAlign & CBRS_ALIGN_BOTTOM) {
            rect.top = rect.bottom - size.cy;
            pLayout->rect.bottom -= size.cy;
        } else {
            rect.bottom = rect.top + size.cy;
            pLayout->rect.top += size.cy;
        }
        rect.right = rect.left + size.cx;
    } else {
        size.cy = pLayout->bStretch ? sizeAvail.cy : (size.cy < sizeAvail.cy ? size.cy : sizeAvail.cy);
        size.cx = size.cx < sizeAvail.cx ? size.cx : sizeAvail.cx;
        pLayout->sizeTotal.cx += size.cx;
        if (pLayout->sizeTotal.cy < size.cy)
            pLayout->sizeTotal.cy = size.cy;
        if (dwAlign & CBRS_ALIGN_RIGHT) {
            rect.left = rect.right - size.cx;
            pLayout->rect.right -= size.cx;
        } else {
            rect.right = rect.left + size.cx;
            pLayout->rect.left += size.cx;
        }
        rect.bottom = rect.top + size.cy;
    }
    // Without a handle the frame is only measuring: the rectangle shrinks but no window moves.
    // DeferWindowPos may return a different handle, so it is stored back for the next bar.
    if (pLayout->hDWP != NULL)
        pLayout->hDWP = ::DeferWindowPos(pLayout->hDWP, m_hWnd, NULL, rect.left, rect.top, rect.Width(),
                                         rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC)
{
    // Bars have the face colour of buttons; a flat tool bar would ask the frame,
    // whose view covers its client area and which therefore paints no background.
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    // The owner is asked first, as it may be another frame than the parent; otherwise the parent
    // frame receives the update commands.
    CFrameWnd* pTarget = DYNAMIC_DOWNCAST(CFrameWnd, GetOwner());
    if (pTarget == NULL)
        pTarget = GetParentFrame();
    if (pTarget != NULL)
        OnUpdateCmdUI(pTarget, (BOOL)wParam);
    return 0;
}
