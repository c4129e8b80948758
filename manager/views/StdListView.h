// The view of every list screen: the toolkit's list view (the list-view control is the
// view) joined with the list core. It paints through an off-screen bitmap, turns mouse
// messages into the list's mouse events, sorts on header clicks, and offers the Edit
// commands: copy, paste, clear, select all and the reset to factory values. Its cells are
// edited in place through the form list: a click, F2, Tab, Enter or an arrow lays the
// cell's control over it, and the control saves to the cache when it closes.
#pragma once
#include "StdFormListInterface.h"
#include "StdListCtrlInterface.h"

class CStdListView : public CXTListView, public CStdFormListInterface {
    DECLARE_DYNCREATE(CStdListView)
public:
    using CStdListCtrlInterface::GetItemText;
    using CStdListCtrlInterface::HitTest;
    using CStdListCtrlInterface::RedrawItems;
    using CStdListCtrlInterface::GetColumn;
    using CStdListCtrlInterface::OnUpdate;
    using CStdListCtrlInterface::OnItemsChanged;

    // Private messages of the list windows.
    static const UINT kEditNotify = 0x477;           // WM_STD_EDIT_NOTIFY
    static const UINT kAfterActivate = 0x8564;       // WM_STD_AFTER_ACTIVATE
    static const UINT kDeferredUpdateViews = 0x812C; // WM_DEFERRED_UPDATE_VIEWS
    static const UINT kPaneFocusEnter = 0x80C8;
    static const UINT kLanguageChanged = WM_APP + 1000;
    static const UINT kResetItems = 32902;           // ID_RESET_ITEMS
    static const UINT kStateBitmapOfView = 332;
    static const UINT kEditMenuBar = 118;
    static const DWORD kPaintInterval = 50;
    static const DWORD kHoverInterval = 100;
    static const UINT_PTR kPaintTimer = 0x50;
    static const UINT_PTR kHoverTimer = 0x51;
    static const UINT kTextOutsideCellsLeft = 271;

    explicit CStdListView(bool mostDerived = true);
    virtual ~CStdListView();

    // The view interface.
    CWnd* GetWnd() override { return this; }
    CView* GetView() override { return this; }
    CDocument* GetDocument() override { return CView::GetDocument(); }
    CListCtrl* GetListWnd() override { return &GetListCtrl(); }
    void OnSelectionChanged() override;
    void OnFormReady(WPARAM wParam, LPARAM lParam) override;
    // Opens the editor of the focused cell (the first selected one), as F2 does.
    bool EditFocusedCell();

    // The toolkit list view's operations.
    bool SubclassHeader(bool bBoldFont = false) override;
    bool SortList(int column, bool ascending) override;
    virtual void CreateMemoryDC();
    virtual bool RefreshColumns();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* object) override;
    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    void OnDraw(CDC*) override {}

    // The edit commands (also for tests and the menu).
    afx_msg void OnEditCopy();
    afx_msg void OnEditPaste();
    afx_msg void OnEditClear();
    afx_msg void OnEditSelectAll();
    afx_msg void OnResetItems();
    const CListRowDataSet& GetCopiedRows() const { return m_copiedRows; }

protected:
    afx_msg BOOL OnItemChanged(NMHDR* header, LRESULT* result);
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnUpdateEditPaste(CCmdUI* ui);
    afx_msg void OnUpdateEditCopy(CCmdUI* ui);
    afx_msg BOOL OnGetDispInfo(NMHDR* header, LRESULT* result);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnClick(NMHDR* header, LRESULT* result);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg BOOL OnDblClk(NMHDR* header, LRESULT* result);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnEnable(BOOL enable);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg void OnUpdateResetItems(CCmdUI* ui);
    afx_msg void OnUpdateEditSelectAll(CCmdUI* ui);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnUpdateEditClear(CCmdUI* ui);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnEditCut();
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
    afx_msg LRESULT OnLanguageChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaneFocusEnter(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAfterInitialUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStdAfterActivate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeferredUpdateViews(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEditNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

    // Whether the user may reset cells (not against the demonstration system).
    virtual bool IsDemonstration();
    // Tells the user once that outside text was left out of some cells.
    virtual void ReportCellsLeftOut(int count);
    void TrackHover();
    void RedrawHover();
    // The whole list again: the colour of marked cells follows the focus.
    void RepaintMarkedCells();
    // The list's rows are to be painted again (the paint held back by the throttle).
    void InvalidateRows();
    void PaintNow();

    CListRowDataSet m_copiedRows;
    CImageList m_viewStateImages;
    DWORD m_lastPaint;
    CDC m_dcOffscreen;
    CBitmap m_bmOffscreen;
    CBitmap* m_pOldBitmap;
    bool m_bAutoMenuEnable;
    CXTCoolMenu m_coolMenu;
    DWORD m_lastHover;
    bool m_paintPending;
    bool m_hoverPending;  // a move within the hover interval waits for kHoverTimer
};
