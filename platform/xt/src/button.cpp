/*
 * Paints a push button with an optional icon and text, and shows a hot look while the pointer is
 * over it. Mouse messages change m_bHot through SetHot, which invalidates the window; the repaint
 * arrives as DrawItem, which draws the face, then the content, then the focus rectangle. Face and
 * icon are chosen from that flag, the style bits and the item state. The button owns its icon
 * handles: both SetIcon versions replace them through FreeIcons, as does the destructor.
 */
#include "xt/button.h"

IMPLEMENT_DYNAMIC(CXTButton, CButton)

BEGIN_MESSAGE_MAP(CXTButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CXTButton::CXTButton()
    : m_hIcon(NULL), m_hIconHot(NULL), m_sizeIcon(0, 0), m_dwxStyle(0), m_bHot(FALSE), m_bTracking(FALSE)
{
}

CXTButton::~CXTButton()
{
    FreeIcons();
}

// Without a separate hot icon both members hold the same handle, so the hot one is destroyed only
// when it differs; otherwise one icon would be destroyed twice.
void CXTButton::FreeIcons()
{
    if (m_hIconHot != NULL && m_hIconHot != m_hIcon)
        ::DestroyIcon(m_hIconHot);
    if (m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
    m_hIcon = m_hIconHot = NULL;
}

namespace {
HICON LoadIconById(UINT nID, CSize size)
{
    if (nID == 0)
        return NULL;
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nID), RT_GROUP_ICON);
    // Without LR_SHARED the loaded icon belongs to the button, so FreeIcons has to destroy it.
    return (HICON)::LoadImageA(hInst, MAKEINTRESOURCEA(nID), IMAGE_ICON, size.cx, size.cy, LR_DEFAULTCOLOR);
}

HICON CopyIconAt(HICON hIcon, CSize size)
{
    return hIcon == NULL ? NULL : (HICON)::CopyImage(hIcon, IMAGE_ICON, size.cx, size.cy, 0);
}
}  // namespace

// Loads the new icon before the old ones go, so a zero nID or a failed load returns FALSE and
// leaves the button as it was. A hot icon that fails to load is no error: the normal one stands in
// for it.
BOOL CXTButton::SetIcon(CSize size, UINT nID, UINT nHotID, BOOL bRedraw)
{
    HICON hIcon = LoadIconById(nID, size);
    if (hIcon == NULL)
        return FALSE;
    HICON hHot = nHotID != 0 ? LoadIconById(nHotID, size) : NULL;
    FreeIcons();
    m_hIcon = hIcon;
    m_hIconHot = hHot != NULL ? hHot : hIcon;
    m_sizeIcon = size;
    if (bRedraw && m_hWnd != NULL)
        Invalidate();
    return TRUE;
}

// Keeps copies scaled to size, so the caller still owns the handles it passed in.
BOOL CXTButton::SetIcon(CSize size, HICON hIcon, HICON hHotIcon, BOOL bRedraw)
{
    HICON hCopy = CopyIconAt(hIcon, size);
    if (hCopy == NULL)
        return FALSE;
    HICON hHot = CopyIconAt(hHotIcon, size);
    FreeIcons();
    m_hIcon = hCopy;
    m_hIconHot = hHot != NULL ? hHot : hCopy;
    m_sizeIcon = size;
    if (bRedraw && m_hWnd != NULL)
        Invalidate();
    return TRUE;
}

DWORD CXTButton::SetXButtonStyle(DWORD dwxStyle, BOOL bRedraw)
{
    DWORD dwOld = m_dwxStyle;
    m_dwxStyle = dwxStyle;
    if (bRedraw && m_hWnd != NULL)
        Invalidate();
    return dwOld;
}

void CXTButton::SetHot(BOOL bHot)
{
    if (m_bHot == bHot)
        return;
    m_bHot = bHot;
    Invalidate(FALSE);
}

void CXTButton::OnMouseMove(UINT nFlags, CPoint point)
{
    // A TME_LEAVE request ends with the WM_MOUSELEAVE it produces, so OnMouseLeave clears the flag
    // and the next move asks again. A failed request leaves the flag FALSE and is retried on the
    // next move.
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&tme);
    }
    SetHot(TRUE);
    CButton::OnMouseMove(nFlags, point);
}

LRESULT CXTButton::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracking = FALSE;
    SetHot(FALSE);
    return 0;
}

BOOL CXTButton::OnEraseBkgnd(CDC*)
{
    return TRUE;  // DrawItem paints every pixel
}

void CXTButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rc(lpDIS->rcItem);
    DrawButtonFace(pDC, rc, lpDIS->itemState);
    DrawButtonContent(pDC, rc, lpDIS->itemState);
    if ((m_dwxStyle & BS_XT_SHOWFOCUS) && (lpDIS->itemState & ODS_FOCUS)) {
        CRect rcFocus = rc;
        rcFocus.DeflateRect(3, 3);
        ::DrawFocusRect(lpDIS->hDC, &rcFocus);
    }
}

void CXTButton::DrawButtonFace(CDC* pDC, const CRect& rc, UINT state)
{
    const BOOL bPressed = (state & ODS_SELECTED) != 0;
    const BOOL bDisabled = (state & ODS_DISABLED) != 0;
    const BOOL bHot = m_bHot && !bDisabled;
    const BOOL bFlat = (m_dwxStyle & (BS_XT_FLAT | BS_XT_SEMIFLAT | BS_XT_XPFLAT)) != 0;

    if (m_dwxStyle & BS_XT_XPFLAT) {
        // Pressed without BS_XT_HILITEPRESSED takes the hot fill, so only the frame colour tells
        // it from a hovered button.
        COLORREF fill = bPressed && (m_dwxStyle & BS_XT_HILITEPRESSED) ? xtAfxData.clrFillPressed
                        : bHot || bPressed                              ? xtAfxData.clrFillHot
                                                                        : xtAfxData.clr3DFace;
        pDC->FillSolidRect(rc, fill);
        if (bHot || bPressed) {
            COLORREF frame = bPressed ? xtAfxData.clrFramePressed : xtAfxData.clrFrameHot;
            pDC->Draw3dRect(rc, frame, frame);
        }
        return;
    }
    pDC->FillSolidRect(rc, bPressed && (m_dwxStyle & BS_XT_HILITEPRESSED) ? xtAfxData.clrFillPressed
                                                                          : xtAfxData.clr3DFace);
    // Pressed is tested before hot because a button held down under the pointer is both. With
    // BS_XT_FLAT alone, a button at rest matches no branch and gets no edge.
    if (!bFlat) {
        CRect r = rc;
        ::DrawEdge(pDC->GetSafeHdc(), &r, bPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    } else if (bPressed) {
        pDC->Draw3dRect(rc, xtAfxData.clr3DShadow, xtAfxData.clr3DHilight);
    } else if (bHot) {
        pDC->Draw3dRect(rc, xtAfxData.clr3DHilight, xtAfxData.clr3DShadow);
    } else if (m_dwxStyle & BS_XT_SEMIFLAT) {
        pDC->Draw3dRect(rc, xtAfxData.clr3DShadow, xtAfxData.clr3DShadow);
    }
}

void CXTButton::DrawButtonContent(CDC* pDC, CRect rc, UINT state)
{
    const BOOL bPressed = (state & ODS_SELECTED) != 0;
    const BOOL bDisabled = (state & ODS_DISABLED) != 0;
    if (bPressed && !(m_dwxStyle & BS_XT_XPFLAT))
        rc.OffsetRect(1, 1);

    CString text;
    GetWindowText(text);
    CFont* pFont = GetFont();
    CFont* pOldFont = pDC->SelectObject(pFont != NULL ? pFont : &xtAfxData.font);
    CSize sizeText = text.IsEmpty() ? CSize(0, 0) : pDC->GetTextExtent(text);
    const int gap = (m_hIcon != NULL && !text.IsEmpty()) ? 4 : 0;
    const int cxIcon = m_hIcon != NULL ? m_sizeIcon.cx : 0;
    // Icon, gap and text are centred as one block: in a width of 100, an icon of 16, the gap of 4
    // and a text of 40 take 60, so the icon starts at 20 and the text at 40.
    int x = rc.left + (rc.Width() - (cxIcon + gap + sizeText.cx)) / 2;

    if (m_hIcon != NULL) {
        HICON hIcon = m_bHot && !bDisabled ? m_hIconHot : m_hIcon;
        int y = rc.top + (rc.Height() - m_sizeIcon.cy) / 2;
        ::DrawState(pDC->GetSafeHdc(), NULL, NULL, (LPARAM)hIcon, 0, x, y, m_sizeIcon.cx, m_sizeIcon.cy,
                    DST_ICON | (bDisabled ? DSS_DISABLED : DSS_NORMAL));
        x += cxIcon + gap;
    }
    if (!text.IsEmpty()) {
        CRect rcText(x, rc.top, x + sizeText.cx, rc.bottom);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(bDisabled ? xtAfxData.clrGrayText : xtAfxData.clrBtnText);
        pDC->DrawText(text, rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    }
    pDC->SelectObject(pOldFont);
}
