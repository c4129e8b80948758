// The date-time picker of forms: a flat border that lights up under the pointer or
// with the focus, drawn by the current skin when it has a drawing proxy. Every
// message is first offered to the parent (WM_STD_EDIT_NOTIFY), so that a list can
// use the picker as an in-cell editor.
#pragma once
#include <afx.h>

class CStdDateTimePicker : public CDateTimeCtrl {
    DECLARE_DYNCREATE(CStdDateTimePicker)
public:
    enum EBorder { BorderNormal = 1, BorderHot = 2, BorderPressed = 3 };

    CStdDateTimePicker();
    virtual ~CStdDateTimePicker();

    bool IsDroppedDown() const { return m_droppedDown; }
    bool IsHot() const { return m_hot; }
    bool GetWindowBounds(RECT* bounds) const;
    void DrawBorder(CDC* dc, int state, COLORREF topLeft, COLORREF bottomRight);
    void PaintClient(CDC* dc);

protected:
    enum ETimer { TimerHover = 1, TimerRelease = 2 };

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnNcPaint();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnDropDown(NMHDR*, LRESULT* result);
    afx_msg void OnCloseUp(NMHDR*, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    // Follows the pointer and the focus: the hot or normal border, or the pressed one.
    void TrackHover();
    bool IsPointerInside() const;
    void DrawCurrentBorder(CDC* dc);

    bool m_droppedDown;
    bool m_hoverTracking;
    bool m_focused;
    BOOL m_pressed;
    bool m_hot;
};
