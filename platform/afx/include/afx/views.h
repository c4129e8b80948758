// Views made of a control or a dialog template: CCtrlView (a view that is a
// system control), CListView (a list control as the view), CScrollView (a view
// larger than its window, reached through its scroll bars), CFormView (a dialog
// template as a child view, with data exchange and dialog keys, scrolled when the
// template is larger than the view).
#pragma once
#include "afx/docview.h"
#include "afx/listctrl.h"
#include "afx/dialogs.h"

class AFX_API CCtrlView : public CView {
    DECLARE_DYNCREATE(CCtrlView)
public:
    CCtrlView(LPCTSTR lpszClass = NULL, DWORD dwStyle = 0);
    CString m_strClass;
    DWORD m_dwDefaultStyle;

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual void OnDraw(CDC* pDC) override;  // the control draws itself

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class AFX_API CListView : public CCtrlView {
    DECLARE_DYNCREATE(CListView)
public:
    CListView();
    // The view's own window is the list control.
    CListCtrl& GetListCtrl() const { return *reinterpret_cast<CListCtrl*>(const_cast<CListView*>(this)); }
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Owner-drawn rows (LVS_OWNERDRAWFIXED) override this.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// A view whose drawing or children are larger than its window. The total size is in
// device units (MM_TEXT, the one mapping mode here); the window's own scroll bars show
// while the window is smaller than the total, and scrolling moves the client area and
// the child windows with it.
class AFX_API CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    static const SIZE sizeDefault;  // {0, 0}: a tenth (line) or the window's size (page)

    CScrollView();

    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    CPoint GetScrollPosition() const { return m_ptPos; }
    CPoint GetDeviceScrollPosition() const { return m_ptPos; }
    // Scrolls so that pt is the top left corner of the window (clamped to the range).
    void ScrollToPosition(POINT pt);

    virtual void OnPrepareDC(CDC* pDC, void* pInfo = NULL) override;  // origin at the scroll position
    // Scrolls by a distance in device units; FALSE when nothing can move.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);

protected:
    int m_nMapMode;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    CPoint m_ptPos;
    BOOL m_bInsideUpdate;  // showing or hiding a bar resizes the window: no second pass

    // Shows or hides the bars for the window's size and keeps the position in range.
    void UpdateBars();
    // Moves the client area to a position already in range.
    void ScrollToDevicePosition(POINT ptDev);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()
};

class AFX_API CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate);
    explicit CFormView(LPCTSTR lpszTemplateName);

    LPCTSTR m_lpszTemplateName;

    // Makes the view from its dialog template, as a child of pParentWnd with id nID.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL) override;
    virtual void OnInitialUpdate() override;  // UpdateData(FALSE)
    virtual void OnDraw(CDC* pDC) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

protected:
    // Scrolls the form so that the control with the focus is seen whole (Tab into a part
    // of the form below or right of the window).
    void ScrollToFocus();

    CCreateContext* m_pCreateContext;  // the context during creation (dialogs carry none of their own)
    HWND m_hWndFocus;                  // the control that had the focus when the view was left

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
