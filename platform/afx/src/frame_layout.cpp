// Laying out a frame: docked control bars along the sides, in docking order, and
// the view in the room that is left.
#include "afx/frames.h"
#include "afx/bars.h"

// Each bar is sent the address of the same layout, so whatever one bar takes from layout.rect is
// missing for the next, and the left-over window gets the rest. With reposQuery the same pass only
// measures.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout;
    layout.bStretch = bStretch;
    layout.sizeTotal.cx = layout.sizeTotal.cy = 0;
    if (lpRectClient != NULL)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // A query has no deferral handle, so there is nothing to queue moves on. The 8 is only a first
    // size, as the system enlarges the structure when more windows are added.
    layout.hDWP = (nFlag & reposQuery) ? NULL : ::BeginDeferWindowPos(8);

    // The bars take their room in Z order, which is the order they were docked in.
    HWND hWndLeftOver = NULL;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != NULL; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        UINT nIDC = (UINT)::GetDlgCtrlID(hWndChild);
        // This test comes first because the left-over id may lie inside the bar range, as it can
        // with the 0 to 0xFFFF of RecalcLayout. That window must not take room as a bar.
        if (nIDC == nIDLeftOver)
            hWndLeftOver = hWndChild;
        else if (nIDC >= nIDFirst && nIDC <= nIDLast && FromHandlePermanent(hWndChild) != NULL)
            ::SendMessageA(hWndChild, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }

    if (nFlag & reposQuery) {
        if (lpRectParam != NULL) {
            // Stretched, the caller gets the rectangle still free; otherwise it gets the total
            // size the bars added up, placed at 0,0.
            if (bStretch)
                *lpRectParam = layout.rect;
            else
                ::SetRect(lpRectParam, 0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy);
        }
        return;
    }
    if (nIDLeftOver != 0 && hWndLeftOver != NULL && !(nFlag & reposNoPosLeftOver)) {
        RECT rc = layout.rect;
        // Here lpRectParam holds four margins, not a rectangle: 0,28,640,460 with margins of 2
        // becomes 2,30,638,458.
        if ((nFlag & reposExtra) && lpRectParam != NULL) {
            rc.left += lpRectParam->left;
            rc.top += lpRectParam->top;
            rc.right -= lpRectParam->right;
            rc.bottom -= lpRectParam->bottom;
        }
        // The handle must be stored back, since adding a window can move the structure.
        layout.hDWP = ::DeferWindowPos(layout.hDWP, hWndLeftOver, NULL, rc.left, rc.top, rc.right - rc.left,
                                       rc.bottom - rc.top, SWP_NOACTIVATE | SWP_NOZORDER);
    }
    if (layout.hDWP != NULL)
        ::EndDeferWindowPos(layout.hDWP);
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving the children can send messages that lead back here. A nested call returns at once and
    // is not made up for later.
    if (m_bInRecalcLayout || m_hWnd == NULL)
        return;
    m_bInRecalcLayout = TRUE;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    CWnd::OnSize(nType, 0, 0);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

// ---------------------------------------------------------------------------
// Docking: bars keep to the side they were docked on, in the order they were docked.

void CFrameWnd::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (m_listControlBars.Find(pBar) == NULL)
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    POSITION pos = m_listControlBars.Find(pBar);
    if (pos != NULL)
        m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if ((UINT)pBar->GetDlgCtrlID() == nID)
            return pBar;
    }
    return NULL;
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT)
{
    // A side counts only if bar and frame both permit it. The default case uses this: a bar
    // allowing left and right in a frame allowing all four goes left.
    DWORD dwAllowed = pBar->m_dwDockStyle & m_dwDockStyle;
    DWORD dwSide = 0;
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP:
        dwSide = CBRS_ALIGN_TOP;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        dwSide = CBRS_ALIGN_BOTTOM;
        break;
    case AFX_IDW_DOCKBAR_LEFT:
        dwSide = CBRS_ALIGN_LEFT;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        dwSide = CBRS_ALIGN_RIGHT;
        break;
    default: {
        static const DWORD sides[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
        for (DWORD side : sides) {
            if (dwAllowed & side) {
                dwSide = side;
                break;
            }
        }
        break;
    }
    }
    if (dwSide == 0)
        dwSide = pBar->m_dwStyle & CBRS_ALIGN_ANY;  // no docking allowed: it stays where it was made
    pBar->m_pDockSite = this;
    // The old side bits are cleared first, or a bar moved from top to left would carry both.
    pBar->SetBarStyle((pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | dwSide);

    // Docking order is layout order: the bar goes after the bars docked before it.
    RemoveControlBar(pBar);
    // AddControlBar ignores a bar already listed, so only the removal before it brings a redocked
    // bar to the tail.
    AddControlBar(pBar);
    HWND hWndAfter = HWND_BOTTOM;
    POSITION pos = m_listControlBars.Find(pBar);
    // GetPrev steps pos back to the bar docked before this one, or to NULL when this is the only
    // bar.
    m_listControlBars.GetPrev(pos);
    if (pos != NULL)
        hWndAfter = static_cast<CControlBar*>(m_listControlBars.GetAt(pos))->m_hWnd;
    else
        hWndAfter = HWND_TOP;
    ::SetWindowPos(pBar->m_hWnd, hWndAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // This must follow SetWindowPos, because the layout pass walks the Z order just changed.
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == NULL) {
        pCmdUI->ContinueRouting();
        return;
    }
    // The bar's own style bit is read, so the check mark stays right even while the frame itself
    // is hidden.
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    if (pBar == NULL)
        return FALSE;
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}
