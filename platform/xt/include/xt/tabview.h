// The tab view: a framework view whose window is a tab control and whose pages are
// its child windows (views or any window), one per tab. Every page switch, by code
// (SetActiveView) or by a click on a tab, goes through the overridable ActivatePage.
#pragma once
#include "xt/base.h"

// The page list and the page switching, beside a view that is the tab control.
class XT_API CXTTabCtrlBaseEx {
public:
    CXTTabCtrlBaseEx();
    virtual ~CXTTabCtrlBaseEx();

    virtual CTabCtrl& GetTabCtrl() = 0;

    // A page made already (or made here as a child of the tab control when it has no
    // window yet), appended at the end when nIndex is -1.
    BOOL AddView(LPCTSTR lpszLabel, CView* pView, int nIndex = -1, int nIconIndex = -1);
    // A page made from a run-time class for pDoc (or the context's document).
    BOOL AddView(LPCTSTR lpszLabel, CRuntimeClass* pViewClass, CDocument* pDoc = NULL,
                 CCreateContext* pContext = NULL, int nIndex = -1, int nIconIndex = -1);
    int GetViewCount() const { return (int)m_pages.GetSize(); }
    CWnd* GetView(int nIndex) const;
    CWnd* GetActiveView() const { return m_pActivePage; }
    // Selects tab nIndex and shows its page through ActivatePage.
    void SetActiveView(int nIndex);
    BOOL SetTabText(int nIndex, const char* lpszText);
    // Removes every tab and destroys its page.
    void RemoveAllTabs();
    // Fits pView into the tab control's page area.
    void ResizeTabView(CWnd* pView);
    // Initial update of every page that is a view; the first page is shown.
    void OnInitialUpdateImpl();

protected:
    // Shows pPage and hides the others: the page switch that derived views override.
    virtual void ActivatePage(CWnd* pPage);
    // The tab control's selection changed: show its page.
    void OnSelchangeImpl();
    void ResizeAllPages();

    CPtrArray m_pages;     // CWnd* per tab
    CWnd* m_pActivePage;
    BOOL m_bInitialUpdate;
    UINT m_nNextPageID;
};

class XT_API CXTTabView : public CCtrlView, public CXTTabCtrlBaseEx {
    DECLARE_DYNCREATE(CXTTabView)
public:
    CXTTabView();
    virtual ~CXTTabView();

    virtual CTabCtrl& GetTabCtrl() override { return *reinterpret_cast<CTabCtrl*>(this); }
    using CXTTabCtrlBaseEx::GetActiveView;
    using CXTTabCtrlBaseEx::SetActiveView;

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual void OnInitialUpdate() override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSelchange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnNotifyFormat(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
