// A framework view that hosts one CSplitLayout in its client area and paints the
// sunken frames round its panes.
#pragma once
#include "SplitLayout.h"

class CSplitterView : public CView {
    DECLARE_DYNCREATE(CSplitterView)
public:
    CSplitterView();
    virtual ~CSplitterView();

    bool Create(CWnd* parent, UINT id, CCreateContext* context);
    CSplitLayout* GetLayout() { return &m_layout; }
    CWnd* GetPane(int pane) const { return m_layout.GetPaneWnd(pane); }
    bool ShowPane(int pane) { return m_layout.ShowPane(pane); }
    bool HidePane(int pane) { return m_layout.HidePane(pane); }
    bool RecalcLayout(int minimum = -1) { return m_layout.RecalcLayout(minimum, 0); }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The plain window's pre-translation: the framework view's would route keys to the
    // frame's accelerators before the panes see them.
    BOOL PreTranslateMessage(MSG* msg) override { return CWnd::PreTranslateMessage(msg); }

protected:
    void OnDraw(CDC* dc) override;
    void OnUpdate(CView*, LPARAM, CObject*) override {}

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg LRESULT OnLanguageChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    CSplitLayout m_layout;
};
