// CItemTreeView: the navigation tree in the left pane of the work area ("Folder
// List"). It shows the view tree of the connected system's firmware family with the
// screens' captions and icons; selecting an item shows that screen.
#pragma once
#include <afx.h>
#include <xt.h>
#include <map>

class CTavrelDoc;

class CItemTreeView : public CView {
    DECLARE_DYNCREATE(CItemTreeView)
public:
    CItemTreeView();
    virtual ~CItemTreeView();

    // Rebuilds the tree; false while no system is connected (the tree stays empty).
    bool FillTree();
    // Every item's text again from its record, the folder list fitted to its entries and
    // the outlook bar refilled.
    bool RelabelTree();
    // The pixels the tree's client area lacks to show every entry, each folder open, beside
    // a vertical scroll bar without a horizontal one; negative by the pixels it has to
    // spare, 0 while the tree is empty.
    int MissingWidth();
    // Leaves no entry selected, without switching screens: after the work area was
    // cleared, a click on the entry shown before must show its screen again.
    void ClearSelection();
    CXTTreeCtrl& GetTreeCtrl() { return m_tree; }
    CTavrelDoc* GetTavrelDoc() const;
    // The small icon of an icon resource as the tree shows it; null when none.
    HICON GetSmallIcon(int iconId);
    CImageList& GetIconList() { return m_icons; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC*) override {}
    void OnUpdate(CView* sender, LPARAM code, CObject* hint) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnCaptionButton();
    afx_msg void OnSelChanging(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnLanguageChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaneFocus(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void PassFocusOn(WPARAM flags);
    void LoadIcons();
    int ImageOf(int iconId) const;
    void Redraw();
    void Enable(bool enable);

    bool m_bSuppressSelection;
    CXTCaption m_caption;
    CXTButton m_button;
    CXTTreeCtrl m_tree;
    CImageList m_buttonImages;
    CImageList m_icons;
    std::map<int, int> m_iconMap;
};
