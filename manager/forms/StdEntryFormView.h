// The form view: every form screen of the manager and the first-time wizard. It routes
// its window messages, commands, notifications and view updates into its form.
#pragma once
#include "StdFormInterface.h"
#include <afx.h>

class CStdEntryFormView : public CFormView, public CStdFormInterface {
    DECLARE_DYNAMIC(CStdEntryFormView)
public:
    explicit CStdEntryFormView(UINT templateId);
    virtual ~CStdEntryFormView();

    CWnd* GetWnd() override { return this; }
    CDocument* GetDocument() override { return CView::GetDocument(); }
    CView* GetView() override { return this; }
    bool IsActive() override { return CStdFormInterface::IsActive(); }
    void OnViewActivated(CView* sender, LPARAM code, CObject* hint) override;
    void OnViewDeactivated(CView* sender, LPARAM code, CObject* hint) override;
    void OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam) override
    {
        CStdFormInterface::OnPbxNotification(kind, notice, wParam, lParam);
    }
    bool CanWrite() override { return CStdFormInterface::CanWrite(); }
    // False when a check-box group's check states stand for no single value.
    bool CheckControls() override;
    void OnFormMessage(WPARAM code, LPARAM lParam) override;

protected:
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM code, CObject* hint) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;

    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnEnable(BOOL enable);
    afx_msg LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnUpdateEditCopyPaste(CCmdUI* command);
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();
    afx_msg LRESULT OnLanguageChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAfterInitialUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAfterActivate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChildNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaneFocus(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CWnd* GetFocusedEdit();

    // An initial update whose WM_STDFORM_AFTER_INITIAL_UPDATE is still queued: the frame
    // sends WM_INITIALUPDATE to the work area two or three times while it builds a
    // screen, and each would fill every control again (a quarter of a second on a large
    // form) for the same result.
    bool m_afterInitialUpdatePosted = false;
    bool m_ctrlHeld;
};
