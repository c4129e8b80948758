// Views made of a control or a dialog template: CCtrlView (a view that is a
// system control), CListView (a list control as the view), CFormView (a dialog
// template as a child view, with data exchange and dialog keys).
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

class AFX_API CFormView : public CView {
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
    CCreateContext* m_pCreateContext;  // the context during creation (dialogs carry none of their own)
    HWND m_hWndFocus;                  // the control that had the focus when the view was left

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
