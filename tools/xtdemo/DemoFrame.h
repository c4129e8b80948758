// The toolkit demonstration: one frame with every toolkit class in it, for a person
// to look at and for the screenshot test to find.
#pragma once
#include <xt.h>

namespace xtdemo {

const UINT IDR_MAINFRAME = 118;
const int ROW_COUNT = 10000;

// Page 0: an owner-data list of ROW_COUNT rows with a flat, sortable header.
class CRowsView : public CXTListView {
    DECLARE_DYNCREATE(CRowsView)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    bool SortList(int nCol, bool bAscending) override;

protected:
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

// Page 1: a tree. Page 2: buttons, combos and a date-time picker.
class CTreePage : public CView {
    DECLARE_DYNCREATE(CTreePage)
public:
    CXTTreeCtrl m_tree;
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

class CControlsPage : public CView {
    DECLARE_DYNCREATE(CControlsPage)
public:
    CXTButton m_iconButton, m_flatButton, m_textButton;
    CXTFlatComboBox m_flatCombo;
    CXTComboBoxEx m_comboEx;
    CDateTimeCtrl m_date;
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
};

class CDemoTabView : public CXTTabView {
    DECLARE_DYNCREATE(CDemoTabView)
public:
    void OnInitialUpdate() override;
};

class CDemoDoc : public CDocument {
    DECLARE_DYNCREATE(CDemoDoc)
};

class CDemoFrame : public CXTFrameWnd, public CXTFrameImpl {
    DECLARE_DYNCREATE(CDemoFrame)
public:
    CXTToolBar m_wndToolBar;
    CXTStatusBar m_wndStatusBar;
    CXTOutBarCtrl m_wndOutBar;
    CXTCaption m_wndCaption;
    CImageList m_largeIcons;
    void RecalcLayout(BOOL bNotify = TRUE) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg LRESULT OnOutBarNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDemoCommand(UINT nID);
    DECLARE_MESSAGE_MAP()
};

class CDemoApp : public CWinApp {
public:
    CDemoApp() : CWinApp("Toolkit Demo") {}
    BOOL InitInstance() override;
};

}  // namespace xtdemo
