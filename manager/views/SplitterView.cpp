/*
 * Lets a view carry a split layout: size messages make the layout place its panes again, and
 * painting reads the pane rectangles back from it. Since erasing is suppressed, OnDraw has to
 * cover the area the panes leave free. It goes over the panes twice, first to cut them out of the
 * clip region and then to frame them.
 */
#include "SplitterView.h"
#include <Ldbh.h>

IMPLEMENT_DYNCREATE(CSplitterView, CView)

BEGIN_MESSAGE_MAP(CSplitterView, CView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_LANGUAGE_CHANGED, OnLanguageChanged)
END_MESSAGE_MAP()

CSplitterView::CSplitterView()
{
    // The view has no window handle yet here, so the layout is given a host whose window is
    // created later.
    m_layout.SetHost(this);
}

CSplitterView::~CSplitterView() {}

bool CSplitterView::Create(CWnd* parent, UINT id, CCreateContext* context)
{
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id, context) != FALSE;
}

BOOL CSplitterView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return CView::PreCreateWindow(cs);
}

void CSplitterView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    m_layout.OnHostSize();
}

BOOL CSplitterView::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased avoids flicker, because OnDraw fills the free area
    // itself.
    return TRUE;
}

LRESULT CSplitterView::OnLanguageChanged(WPARAM, LPARAM)
{
    return 0;
}

// The face colour fills what the panes leave free; each pane that is no nested
// splitter gets a sunken 3-D frame one pixel outside its rectangle.
void CSplitterView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CRect outer = client;
    outer.InflateRect(1, 1);
    CRgn clip;
    clip.CreateRectRgnIndirect(&outer);
    for (int i = 0; i < m_layout.GetPaneCount(); ++i) {
        CRect pane;
        if (!m_layout.GetPaneWnd(i) || !m_layout.GetPaneRect(i, pane))
            continue;
        // The hole is one pixel smaller than the pane on each side: a pane at 10..110 takes only
        // 11..109 out of the clip region.
        pane.DeflateRect(1, 1);
        CRgn hole;
        hole.CreateRectRgnIndirect(&pane);
        clip.CombineRgn(&clip, &hole, RGN_DIFF);
    }
    dc->SelectClipRgn(&clip);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    for (int i = 0; i < m_layout.GetPaneCount(); ++i) {
        CRect pane;
        // This pass does not ask for a pane window, so an empty pane that has a rectangle is
        // framed too.
        if (m_layout.GetPaneKind(i) == CSplitLayout::PaneSplitterView || !m_layout.GetPaneRect(i, pane))
            continue;
        pane.InflateRect(1, 1);
        dc->Draw3dRect(&pane, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    dc->SelectClipRgn(nullptr);
}
