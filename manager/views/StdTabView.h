// The container view whose pages are other views (lists, forms, split views, nested
// tab views), one per child of its view in the navigation tree. On activation it asks
// the cache for the items of its screen and shows page 0; before a page is left the
// document confirms pending changes; every page change is announced so that the
// navigation tree, the frame and enclosing tab views follow.
#pragma once
#include "ImportExportRows.h"
#include "StdViewInterface.h"
#include <xt.h>

class CStdTabView : public CXTTabView, public CStdViewInterface {
    DECLARE_DYNCREATE(CStdTabView)
public:
    CStdTabView();
    virtual ~CStdTabView();

    virtual bool Deactivate();
    virtual bool Activate(bool focus);
    virtual void OnPageSelected(int page, bool focus);
    // The rows the screen's pages need; none by default.
    virtual void GetImportRows(CMsgUsrIPbxIImportRowArray& rows);

    // Switches to page when the document lets the current page go.
    void SelectTab(int page, bool focus);
    // The document confirms pending changes; then the page is told it is left.
    bool ConfirmPageLeave(int current);

    int GetCurrentPage();
    int GetPageCount();
    CWnd* GetPage(int page) const { return GetView(page); }
    // The view id a page shows: a split view's is that of its layout's view record.
    static _PbxViewInfo::EView GetPageViewId(CWnd* page);

    bool IsActive() override { return m_active; }
    void OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam) override;
    using CStdViewInterface::GetDocument;
    using CStdViewInterface::GetView;
    using CXTTabCtrlBaseEx::GetView;
    CWnd* GetWnd() override { return this; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;

protected:
    void OnUpdate(CView* sender, LPARAM code, CObject* hint) override;
    void ActivatePage(CWnd* page) override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg BOOL OnSelChanging(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnSelChange(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnAfterActivate(WPARAM focus, LPARAM);
    afx_msg LRESULT OnPaneFocusLeave(WPARAM flags, LPARAM window);
    afx_msg LRESULT OnPaneFocusEnter(WPARAM flags, LPARAM);
    afx_msg LRESULT OnLanguageChanged(WPARAM code, LPARAM);
    DECLARE_MESSAGE_MAP()

    CMsgUsrIPbxIImportRowArray m_rows;
    bool m_active;
    bool m_selecting;

private:
    int FindPageOfView(_PbxViewInfo::EView id);
    void AnnounceOwnPage();
    void BroadcastHint(CStdViewUpdateHint& hint);
    void MakeActiveView(CWnd* page);
};
