// The balloon a list shows half a second after the mouse comes to rest over a cell
// that has a tip (a cell an in-cell editor edits: "click inside to edit"); it hides
// itself after five seconds, when the mouse leaves the cell, while cells are dragged
// and when an editor opens.
#pragma once
#include <afx.h>
#include <afx/window.h>
#include <afx/gdi.h>

class CStdListCtrlInterface;

class CStdListCtrlTip : public CWnd {
public:
    enum ETimer { TimerHide = 1, TimerShow = 2 };
    static const UINT kHideDelay = 5000;
    static const UINT kShowDelay = 500;

    explicit CStdListCtrlTip(CStdListCtrlInterface* owner);
    virtual ~CStdListCtrlTip();

    bool Create();
    bool RelayEvent(MSG* msg);
    void Enable(bool on);
    bool IsEnabled() const { return m_enabled; }
    bool Hide();
    void Show(int item, int column);
    bool ShowPending();
    bool CalcTipRect(CDC* dc, RECT& rect, const CString& text);
    void SetBalloonRegion();
    const CString& GetTipText() const { return m_text; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void OnPoint(CPoint point);

    CStdListCtrlInterface* m_owner;
    CString m_text;
    int m_hoveredItem, m_hoveredColumn;
    int m_shownItem, m_shownColumn;
    CFont m_font;
    CPoint m_stem;
    CPoint m_body;
    bool m_enabled;
};
