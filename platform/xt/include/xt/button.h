// CXTButton: an owner-drawn push button with an icon (and optional text beside it),
// plain 3-D or flat. A flat button shows its frame only while the pointer is over it
// or it is pressed. Created with BS_OWNERDRAW, so that DrawItem paints it.
#pragma once
#include "xt/base.h"

// Toolkit button styles (SetXButtonStyle)
#define BS_XT_FLAT 0x0001           // frame only while hot or pressed
#define BS_XT_SEMIFLAT 0x0002       // thin frame at rest
#define BS_XT_SHOWFOCUS 0x0004      // focus rectangle when focused
#define BS_XT_HILITEPRESSED 0x0010  // pressed face in the highlight tint
#define BS_XT_XPFLAT 0x0040         // themed flat look: highlight frame and tint while hot

class XT_API CXTButton : public CButton {
    DECLARE_DYNAMIC(CXTButton)
public:
    CXTButton();
    virtual ~CXTButton();

    // Icon resource nID (found through the resource search) at the given size; nHotID
    // (0: the same) while the pointer is over the button.
    BOOL SetIcon(CSize size, UINT nID, UINT nHotID = 0, BOOL bRedraw = TRUE);
    // A copy of hIcon (the caller keeps its own) at the given size.
    BOOL SetIcon(CSize size, HICON hIcon, HICON hHotIcon = NULL, BOOL bRedraw = TRUE);
    HICON GetXIcon() const { return m_hIcon; }
    HICON GetXHotIcon() const { return m_hIconHot; }
    CSize GetIconSize() const { return m_sizeIcon; }

    DWORD SetXButtonStyle(DWORD dwxStyle, BOOL bRedraw = TRUE);
    DWORD GetXButtonStyle() const { return m_dwxStyle; }
    BOOL IsHot() const { return m_bHot; }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    HICON m_hIcon;
    HICON m_hIconHot;
    CSize m_sizeIcon;
    DWORD m_dwxStyle;
    BOOL m_bHot;
    BOOL m_bTracking;

    void FreeIcons();
    void SetHot(BOOL bHot);
    virtual void DrawButtonFace(CDC* pDC, const CRect& rc, UINT state);
    virtual void DrawButtonContent(CDC* pDC, CRect rc, UINT state);

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
