// A row or column of panes in the client area of a host window, separated by thin bar
// windows that the user drags. Pane i's size runs along the layout's direction (a
// width side by side, a height stacked); the last pane takes the rest. Sizes are kept
// in the profile section of the layout (CDBInterface) when it has one.
#pragma once
#include "DBInterface.h"
#include <afx.h>

class CSplitBarWnd;
namespace _PbxViewInfo {
struct CViewMapItem;
}

class CSplitLayout : public CDBInterface {
public:
    enum EOrientation { SideBySide = 0, Stacked = 1 };
    enum EPaneKind { PaneEmpty = 0, PaneWindow = 1, PaneView = 2, PaneSplitterView = 3 };
    enum EDragState { DragIdle = 0, Dragging = 2 };
    // The smallest size a drag or a fit to the main window leaves a pane.
    static const int kMinStackedSize = 40;
    static const int kMinSideBySideSize = 30;
    // The size a pane gets when the profile holds none.
    static const int kDefaultStoredSize = 400;
    // Room FitPane keeps below a stacked pane in the main window.
    static const int kMainWindowReserve = 100;

    struct CPane {
        int m_kind = PaneEmpty;
        bool m_focusable = false;
        CWnd* m_wnd = nullptr;
    };

    CSplitLayout();
    virtual ~CSplitLayout();

    bool SetHost(CWnd* host);
    CWnd* GetHost() const { return m_host; }
    bool Create(int orientation, int count);
    bool SetPaneCount(int count);
    bool RemoveAllPanes();
    bool CreateView(int pane, bool focusable, CRuntimeClass* cls, int size, CCreateContext* context);
    bool ReplaceView(int pane, CRuntimeClass* cls, int size, CDocument* document);
    bool SetPaneWnd(int pane, bool focusable, CWnd* wnd, int size);
    void SetPaneSize(int pane, int size);
    int GetPaneSize(int pane, bool any) const;
    bool GetPaneRect(int pane, CRect& out) const;
    CWnd* GetPaneWnd(int pane) const;
    int GetPaneKind(int pane) const;
    int GetPaneCount() const { return static_cast<int>(m_panes.GetSize()); }
    bool IsPaneFocusable(int pane) const;
    int GetOrientation() const { return m_orientation; }
    bool ShowPane(int pane);
    bool HidePane(int pane);
    bool RecalcLayout(int minimum = -1, int flags = 0);
    void OnHostSize() { RecalcLayout(-1, 0); }
    bool InsertPane(int pane);
    bool DestroyPaneView(int pane, bool recalc);
    bool RemovePane(int pane, bool recalc);
    void SetViewMapItem(_PbxViewInfo::CViewMapItem* item);
    _PbxViewInfo::CViewMapItem* GetViewMapItem() const { return m_viewMapItem; }
    void LoadSizes();
    void SaveSizes();
    CSplitBarWnd* GetBar(int number) const;
    int GetBarCount() const { return static_cast<int>(m_bars.GetSize()); }
    bool GetBarRect(int number, CRect& out) const;
    void Redraw();

    // Mouse messages of bar number bar; true when handled (result in *result).
    virtual bool OnBarMessage(int bar, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

protected:
    void FitPane(int pane, int position, int orientation);
    // Moves a bar or pane window to rect (host coordinates); true when it moved, changed
    // size or was shown.
    bool Place(CWnd& wnd, const CRect& rect, UINT flags);
    void OnBarLButtonDown(int bar, UINT flags, CPoint point);
    void OnBarMouseMove(int bar, UINT flags, CPoint point);
    void OnBarLButtonUp(int bar, UINT flags, CPoint point);

private:
    bool CreateBar(int number);
    // Bars are numbered by their place between the panes: bar i lies after pane i.
    void RenumberBars();
    int Extent(const CRect& client) const;
    int MinimumSize() const;
    static void InsetByKind(CRect& rect, int kind, bool first, bool last, int orientation);
    bool CreatePaneView(int pane, bool focusable, CRuntimeClass* cls, int size, CCreateContext* context, CView** created);
    CPoint ToHost(int bar, CPoint point) const;

    int m_dragBar;
    int m_dragState;
    CArray<int, int> m_sizes;
    CArray<CPane*, CPane*> m_panes;
    int m_orientation;
    CArray<CRect, const CRect&> m_barRects;
    CPoint m_dragPoint;
    _PbxViewInfo::CViewMapItem* m_viewMapItem;
    CWnd* m_host;
    CArray<CSplitBarWnd*, CSplitBarWnd*> m_bars;
};
