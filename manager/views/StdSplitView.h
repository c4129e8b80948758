// A split view with the common view interface: it activates and deactivates its panes
// through the document's broadcasts, keeps its pane sizes in the profile section
// "SplitLayout.View(<view id>)", and moves the focus from pane to pane on Ctrl+Tab.
#pragma once
#include "SplitterView.h"
#include "StdViewInterface.h"

class CStdSplitView : public CSplitterView, public CStdViewInterface {
    DECLARE_DYNCREATE(CStdSplitView)
public:
    CStdSplitView();
    virtual ~CStdSplitView();

    // Called once the window exists (posted after WM_CREATE).
    virtual void OnCreated() {}

    bool IsActive() override { return m_active; }
    void OnViewActivated(CView* sender, LPARAM code, CObject* hint) override;
    void OnViewDeactivated(CView* sender, LPARAM code, CObject* hint) override;
    // One broadcast of hintActivateView per pane, then the stored sizes; false when active.
    bool Activate(bool focus);
    bool Deactivate();

    CWnd* GetFirstVisiblePane();
    CWnd* GetFirstLeafView();
    void ActivateFirstView();

    using CStdViewInterface::GetDocument;
    CWnd* GetWnd() override { return this; }

protected:
    void OnUpdate(CView* sender, LPARAM code, CObject* hint) override;
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg LRESULT OnDeferred(WPARAM, LPARAM);
    afx_msg LRESULT OnStdChildNotify(WPARAM code, LPARAM lParam);
    afx_msg LRESULT OnPaneFocusEnter(WPARAM flags, LPARAM);
    afx_msg LRESULT OnPaneFocusLeave(WPARAM flags, LPARAM window);
    DECLARE_MESSAGE_MAP()

private:
    void Broadcast(CStdViewUpdateHint::EType type, bool focus);
    bool IsEligible(int pane) const;
    bool IsTarget(int pane) const;
    int FindPaneHolding(HWND window) const;
    LRESULT GiveFocus(int pane, WPARAM flags);
    bool HasContainerParent() const;
    LRESULT LeaveToParent(WPARAM flags);

    bool m_active;
};
