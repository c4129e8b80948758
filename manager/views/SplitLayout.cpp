/*
 * Divides a host window into panes, side by side or stacked, with a bar window at each boundary.
 * Each pane but the last has a stored size; the last takes what remains of the host. Changes to
 * sizes or visibility take effect in RecalcLayout, which places the bars and then the panes. A
 * drag arrives from a bar through OnBarMessage, changes the size of the pane before that bar, lays
 * out again and saves. Panes, sizes, bars and bar rectangles are parallel arrays, so inserting or
 * removing a pane has to touch all four.
 */
#include "SplitLayout.h"
#include "SplitBarWnd.h"
#include "SplitterView.h"
#include "StdSplitView.h"
#include "StdTabView.h"
#include <algorithm>

namespace {
const UINT kFirstBarId = 1000;
// A bar is 4 pixels thick, centred on the boundary. At boundary 200 it covers 198 to 202, and
// InsetByKind ends a view before it at 197 and starts one after it at 203.
const int kBarHalfWidth = 2;
}  // namespace

CSplitLayout::CSplitLayout()
    : m_dragBar(0), m_dragState(DragIdle), m_orientation(SideBySide), m_viewMapItem(nullptr), m_host(nullptr)
{
}

// Destroys the bar windows but frees only the records of the panes; the pane windows themselves
// are left alone here.
CSplitLayout::~CSplitLayout()
{
    for (int i = 0; i < m_bars.GetSize(); ++i) {
        if (m_bars[i]->GetSafeHwnd())
            m_bars[i]->DestroyWindow();
        delete m_bars[i];
    }
    for (int i = 0; i < m_panes.GetSize(); ++i)
        delete m_panes[i];
}

bool CSplitLayout::SetHost(CWnd* host)
{
    m_host = host;
    return true;
}

bool CSplitLayout::Create(int orientation, int count)
{
    if (GetPaneCount() > 0)
        RemoveAllPanes();
    m_orientation = orientation;
    SetPaneCount(count);
    return true;
}

bool CSplitLayout::CreateBar(int number)
{
    CSplitBarWnd* bar = new CSplitBarWnd(this, number);
    if (!bar->Create(m_host, kFirstBarId + static_cast<UINT>(m_bars.GetSize()))) {
        delete bar;
        return false;
    }
    // Inserting shifts the later bars, so all are renumbered: the number is what a bar reports
    // with its messages, and a stale one would drag the wrong boundary. The window id, by
    // contrast, is fixed at creation and tells nothing about position.
    m_bars.InsertAt(number, bar);
    RenumberBars();
    return true;
}

void CSplitLayout::RenumberBars()
{
    for (int i = 0; i < m_bars.GetSize(); ++i)
        m_bars[i]->SetNumber(i);
}

bool CSplitLayout::SetPaneCount(int count)
{
    if (count <= 0)
        return true;
    // Sizes already set survive; added ones start at 0 until LoadSizes or SetPaneSize fills them.
    // The last pane gets an entry too, although its size is computed.
    const int oldSizes = static_cast<int>(m_sizes.GetSize());
    m_sizes.SetSize(count);
    for (int i = oldSizes; i < count; ++i)
        m_sizes[i] = 0;
    m_barRects.SetSize(count - 1);
    while (m_bars.GetSize() < count - 1)
        if (!CreateBar(static_cast<int>(m_bars.GetSize())))
            return false;
    while (m_panes.GetSize() < count)
        m_panes.Add(new CPane);
    return true;
}

bool CSplitLayout::RemoveAllPanes()
{
    for (int i = 0; i < m_panes.GetSize(); ++i) {
        CPane* pane = m_panes[i];
        if (pane->m_kind != PaneEmpty && pane->m_wnd && pane->m_wnd->GetSafeHwnd())
            pane->m_wnd->DestroyWindow();
        delete pane;
    }
    m_panes.RemoveAll();
    m_sizes.RemoveAll();
    m_barRects.RemoveAll();
    return true;
}

bool CSplitLayout::CreatePaneView(int pane, bool focusable, CRuntimeClass* cls, int size, CCreateContext* context,
                                  CView** created)
{
    if (pane < 0 || pane >= GetPaneCount() || !cls || !m_host)
        return false;
    CWnd* wnd = static_cast<CWnd*>(cls->CreateObject());
    if (!wnd)
        return false;
    // The class fills in its window class, name and style here, because Create is handed these
    // values explicitly. The pane index serves as the child window's id.
    CREATESTRUCT cs = {};
    cs.style = WS_CHILD | WS_VISIBLE;
    cs.hwndParent = m_host->GetSafeHwnd();
    wnd->PreCreateWindow(cs);
    if (!wnd->Create(cs.lpszClass, cs.lpszName, cs.style, CRect(0, 0, 0, 0), m_host, static_cast<UINT>(pane), context)) {
        // A framework view deletes itself when its window goes; one never created does not.
        delete wnd;
        return false;
    }
    CPane* record = m_panes[pane];
    record->m_kind = wnd->IsKindOf(RUNTIME_CLASS(CSplitterView)) ? PaneSplitterView : PaneView;
    record->m_wnd = wnd;
    record->m_focusable = focusable;
    // The last pane takes the rest of the host, so a size given for it is ignored.
    if (pane < GetPaneCount() - 1)
        SetPaneSize(pane, size);
    if (created)
        *created = DYNAMIC_DOWNCAST(CView, wnd);
    return true;
}

bool CSplitLayout::CreateView(int pane, bool focusable, CRuntimeClass* cls, int size, CCreateContext* context)
{
    return CreatePaneView(pane, focusable, cls, size, context, nullptr);
}

// Puts the new view in a pane inserted at this index; the pane that was there is kept and moves up
// by one.
bool CSplitLayout::ReplaceView(int pane, CRuntimeClass* cls, int size, CDocument* document)
{
    if (!InsertPane(pane))
        return false;
    CCreateContext context;
    context.m_pCurrentDoc = document;
    CView* view = nullptr;
    if (!CreatePaneView(pane, false, cls, size, &context, &view))
        return false;
    // A nested splitter gets its view map item before the initial update is sent, so that it is
    // already set when the view initializes itself.
    if (CSplitterView* splitter = DYNAMIC_DOWNCAST(CSplitterView, m_panes[pane]->m_wnd))
        splitter->GetLayout()->SetViewMapItem(m_viewMapItem);
    m_panes[pane]->m_wnd->SendMessage(WM_INITIALUPDATE);
    return true;
}

// Takes a window that exists already and only records it. An index out of range changes nothing,
// yet the answer is still true.
bool CSplitLayout::SetPaneWnd(int pane, bool focusable, CWnd* wnd, int size)
{
    if (pane < 0 || pane >= GetPaneCount())
        return true;
    CPane* record = m_panes[pane];
    record->m_kind = PaneWindow;
    record->m_wnd = wnd;
    record->m_focusable = focusable;
    if (pane < GetPaneCount() - 1)
        SetPaneSize(pane, size);
    return true;
}

void CSplitLayout::SetPaneSize(int pane, int size)
{
    if (pane >= 0 && pane < m_sizes.GetSize())
        m_sizes[pane] = size;
}

int CSplitLayout::Extent(const CRect& client) const
{
    return m_orientation == Stacked ? client.Height() : client.Width();
}

int CSplitLayout::MinimumSize() const
{
    return m_orientation == Stacked ? kMinStackedSize : kMinSideBySideSize;
}

// A hidden pane takes no room while it is hidden; its stored size waits for it.
int CSplitLayout::GetPaneSize(int pane, bool any) const
{
    const int count = GetPaneCount();
    if (pane < 0 || pane >= count)
        return 0;
    if (pane < count - 1) {
        // With any set, the stored size is given even for a hidden pane; RecalcLayout's minimum
        // and SaveSizes need that. Without it the result is the room the pane takes now.
        if (!any) {
            const CWnd* wnd = m_panes[pane]->m_wnd;
            // The pane's own visibility: a pane of a frame not shown yet keeps its room.
            if (!wnd || !::IsWindow(wnd->GetSafeHwnd()) || !(wnd->GetStyle() & WS_VISIBLE))
                return 0;
        }
        return pane < m_sizes.GetSize() ? m_sizes[pane] : 0;
    }
    CRect client(0, 0, 0, 0);
    if (m_host && m_host->GetSafeHwnd())
        m_host->GetClientRect(&client);
    // The last pane gets the client extent less the panes before it: with a width of 800 and sizes
    // 200 and 150 it has 450, or 600 while the second is hidden and any is false. The result can
    // be negative when the stored sizes exceed the client area.
    int rest = Extent(client);
    for (int i = 0; i < pane; ++i)
        rest -= GetPaneSize(i, any);
    return rest;
}

// Shrinks a pane's share to the rectangle of its window. Along the split, a side facing a bar is
// inset by nearBar and a side at the host's border by edge; across the split both sides use edge.
// A view between two bars with the share 200 to 400 thus spans 203 to 397. An empty pane is not
// inset.
void CSplitLayout::InsetByKind(CRect& rect, int kind, bool first, bool last, int orientation)
{
    int edge = 0, nearBar = 0;
    if (kind == PaneWindow || kind == PaneView) {
        edge = 1;
        nearBar = 3;
    } else if (kind == PaneSplitterView) {
        edge = 0;
        nearBar = 2;
    } else {
        return;
    }
    const int before = first ? edge : nearBar;
    const int after = last ? edge : nearBar;
    if (orientation == Stacked)
        rect.DeflateRect(edge, before, edge, after);
    else
        rect.DeflateRect(before, edge, after, edge);
}

bool CSplitLayout::GetPaneRect(int pane, CRect& out) const
{
    const int count = GetPaneCount();
    if (pane < 0 || pane >= count || !m_host)
        return false;
    CRect client;
    m_host->GetClientRect(&client);
    int start = 0;
    for (int i = 0; i < pane; ++i)
        start += GetPaneSize(i, false);
    const int end = start + GetPaneSize(pane, false);
    if (m_orientation == Stacked)
        out.SetRect(client.left, start, client.right, end);
    else
        out.SetRect(start, client.top, end, client.bottom);
    InsetByKind(out, m_panes[pane]->m_kind, pane == 0, pane == count - 1, m_orientation);
    return true;
}

CWnd* CSplitLayout::GetPaneWnd(int pane) const
{
    if (pane < 0 || pane >= GetPaneCount() || m_panes[pane]->m_kind == PaneEmpty)
        return nullptr;
    return m_panes[pane]->m_wnd;
}

int CSplitLayout::GetPaneKind(int pane) const
{
    return pane >= 0 && pane < GetPaneCount() ? m_panes[pane]->m_kind : PaneEmpty;
}

bool CSplitLayout::IsPaneFocusable(int pane) const
{
    return pane >= 0 && pane < GetPaneCount() && m_panes[pane]->m_focusable;
}

bool CSplitLayout::ShowPane(int pane)
{
    CWnd* wnd = GetPaneWnd(pane);
    // ShowWindow answers whether the window was visible before, so the result is the earlier state
    // and not success: showing a hidden pane gives false.
    const bool result = wnd && wnd->ShowWindow(SW_SHOW);
    RecalcLayout(-1, 0);
    return result;
}

bool CSplitLayout::HidePane(int pane)
{
    CWnd* wnd = GetPaneWnd(pane);
    const bool result = wnd && wnd->ShowWindow(SW_HIDE);
    RecalcLayout(-1, 0);
    return result;
}

// A positive minimum first raises every smaller stored size, those of hidden panes included;
// callers pass -1 to leave the sizes alone. The second argument is not used. Without a host window
// the sizes are still adjusted, but nothing is placed.
bool CSplitLayout::RecalcLayout(int minimum, int)
{
    const int count = GetPaneCount();
    if (minimum > 0)
        for (int i = 0; i < count; ++i)
            if (GetPaneSize(i, true) < minimum)
                SetPaneSize(i, minimum);
    if (!m_host || !m_host->GetSafeHwnd())
        return true;

    CRect client;
    m_host->GetClientRect(&client);
    bool moved = false;
    int position = 0;
    for (int i = 0; i < count - 1; ++i) {
        // FitPane comes first because it may cut this pane's size, and the bar and all later
        // positions build on the result.
        FitPane(i, position, m_orientation);
        position += GetPaneSize(i, false);
        CRect bar = m_orientation == Stacked
                        ? CRect(client.left, position - kBarHalfWidth, client.right, position + kBarHalfWidth)
                        : CRect(position - kBarHalfWidth, client.top, position + kBarHalfWidth, client.bottom);
        if (i < m_barRects.GetSize())
            m_barRects[i] = bar;
        if (CSplitBarWnd* barWnd = GetBar(i))
            moved |= Place(*barWnd, bar, SWP_SHOWWINDOW);
    }
    // The panes are placed in a second pass, once every size is final, as the last pane's share
    // depends on all the others.
    for (int i = 0; i < count; ++i) {
        CWnd* wnd = GetPaneWnd(i);
        if (!wnd || !wnd->GetSafeHwnd())
            continue;
        CRect rect;
        GetPaneRect(i, rect);
        // Only a pane that is already visible gets the show flag; otherwise each layout would
        // bring hidden panes back.
        const UINT show = (wnd->GetStyle() & WS_VISIBLE) ? SWP_SHOWWINDOW : 0;
        moved |= Place(*wnd, rect, show);
    }
    // A layout that moved nothing leaves the painting to what changed inside the panes:
    // the frame lays out every split once or twice per screen switch, and each of these
    // redraws painted the whole main window at once. What moved is painted with the next
    // paint, once: a new screen's nested splits are laid out inside the host's layout,
    // and painting each at once painted the LCR screen twice (0.2 s each) before its
    // items were even asked for.
    if (moved)
        m_host->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return true;
}

bool CSplitLayout::Place(CWnd& wnd, const CRect& rect, UINT flags)
{
    // The old rectangle and visibility have to be read before SetWindowPos changes them. The
    // rectangle is converted to host coordinates, since GetWindowRect answers in screen
    // coordinates and would otherwise nearly always look moved.
    CRect before;
    wnd.GetWindowRect(&before);
    m_host->ScreenToClient(&before);
    const bool shows = (flags & SWP_SHOWWINDOW) && !(wnd.GetStyle() & WS_VISIBLE);
    wnd.SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(), flags);
    return shows || before != rect;
}

// A stacked pane taller than the main window allows is cut to its share of the room,
// never below the drag minimum: a small main window would otherwise give negative
// sizes, which the profile would then keep.
void CSplitLayout::FitPane(int pane, int position, int orientation)
{
    if (orientation != Stacked)
        return;
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->GetSafeHwnd())
        return;
    CRect mainClient;
    main->GetClientRect(&mainClient);
    // The room left in the main window below this pane's start, less a reserve. A pane that fits
    // keeps its size.
    const int limit = mainClient.bottom - position - kMainWindowReserve;
    if (GetPaneSize(pane, false) <= limit)
        return;
    // Cuts by the pane's index: with a limit of 600 and three panes, pane 0 gets 200 and pane 1
    // would get 400 for the same limit. A limit that is negative or very small ends at the
    // minimum.
    int size = (limit / GetPaneCount()) * (pane + 1);
    if (size < kMinStackedSize)
        size = kMinStackedSize;

    if (m_panes[pane]->m_kind == PaneView) {
        // Nested split views of the same direction share the new size.
        CWnd* wnd = m_panes[pane]->m_wnd;
        // Looks through a tab view to its current page, as the split to be adjusted may sit there.
        if (CStdTabView* tab = DYNAMIC_DOWNCAST(CStdTabView, wnd))
            if (tab->GetPageCount() > 0)
                wnd = tab->GetPage(tab->GetCurrentPage());
        int share = size;
        // Goes down through nested splits, dividing the share at each one of the same direction:
        // 300 becomes 150 in a split of two, then 50 in a split of three inside it, unless the
        // minimum is larger. Only the first pane's size is set. A split of the other direction is
        // passed through without dividing.
        while (CStdSplitView* split = DYNAMIC_DOWNCAST(CStdSplitView, wnd)) {
            CSplitLayout* nested = split->GetLayout();
            if (nested->GetPaneCount() > 1 && nested->GetOrientation() == orientation) {
                share /= nested->GetPaneCount();
                nested->SetPaneSize(0, share < kMinStackedSize ? kMinStackedSize : share);
            }
            // Continues with the first pane that is itself a split view; if there is none, wnd
            // stays null and ends the loop.
            wnd = nullptr;
            for (int i = 0; i < nested->GetPaneCount() && !wnd; ++i)
                if (DYNAMIC_DOWNCAST(CStdSplitView, nested->GetPaneWnd(i)))
                    wnd = nested->GetPaneWnd(i);
        }
    }
    SetPaneSize(pane, size);
}

bool CSplitLayout::InsertPane(int pane)
{
    if (pane < 0)
        return false;
    // An index past the end first fills the gap with empty panes and zero sizes, so that all the
    // arrays reach the insertion point.
    while (m_panes.GetSize() < pane)
        m_panes.Add(new CPane);
    while (m_sizes.GetSize() < pane)
        m_sizes.Add(0);
    while (m_barRects.GetSize() < pane)
        m_barRects.Add(CRect(0, 0, 0, 0));
    m_panes.InsertAt(pane, new CPane);
    m_sizes.InsertAt(pane, 0);
    m_barRects.InsertAt(pane, CRect(0, 0, 0, 0));
    const int barCount = static_cast<int>(m_bars.GetSize());
    // The new bar takes the pane's index, or goes to the end for an appended pane: pane 3 added to
    // three panes with two bars gets bar 2.
    return CreateBar(pane < barCount ? pane : barCount);
}

bool CSplitLayout::DestroyPaneView(int pane, bool recalc)
{
    if (pane >= 0 && pane < GetPaneCount()) {
        CPane* record = m_panes[pane];
        CWnd* wnd = record->m_wnd;
        // The record forgets the window before it is destroyed, so a layout run during the
        // destruction finds no window here. The record itself stays, and as a pane without a
        // window it takes no room unless it is the last.
        record->m_wnd = nullptr;
        try {
            if (wnd && wnd->IsKindOf(RUNTIME_CLASS(CView))) {
                wnd->DestroyWindow();  // a framework view frees itself
            } else if (wnd) {
                wnd->DestroyWindow();
                delete wnd;
            }
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
    }
    if (recalc)
        RecalcLayout(-1, 0);
    return true;
}

// The bar that goes with a pane is the one after it, or for the last pane the one
// before it, so that n panes always keep n - 1 bars in order.
bool CSplitLayout::RemovePane(int pane, bool recalc)
{
    if (pane < 0 || pane >= GetPaneCount())
        return false;
    const int barCount = static_cast<int>(m_bars.GetSize());
    if (barCount > 0) {
        // With three panes and bars 0 and 1, removing pane 0 takes bar 0, while removing pane 1 or
        // pane 2 takes bar 1.
        const int bar = pane < barCount ? pane : barCount - 1;
        CSplitBarWnd* barWnd = m_bars[bar];
        m_bars.RemoveAt(bar);
        if (barWnd->GetSafeHwnd())
            barWnd->DestroyWindow();
        delete barWnd;
        RenumberBars();
        if (bar < m_barRects.GetSize())
            m_barRects.RemoveAt(bar);
    }
    DestroyPaneView(pane, false);
    delete m_panes[pane];
    m_panes.RemoveAt(pane);
    if (pane < m_sizes.GetSize())
        m_sizes.RemoveAt(pane);
    // A drag whose bar number no longer exists is ended, since further moves would refer to a pane
    // that is gone.
    if (m_dragState == Dragging && m_dragBar >= static_cast<int>(m_bars.GetSize()))
        m_dragState = DragIdle;
    if (recalc)
        RecalcLayout(-1, 0);
    return true;
}

void CSplitLayout::SetViewMapItem(_PbxViewInfo::CViewMapItem* item)
{
    m_viewMapItem = item;
    // Hands the item on to the layouts of nested splitter views, and through the same call to
    // those inside them.
    for (int i = 0; i < GetPaneCount(); ++i)
        if (CSplitterView* splitter = DYNAMIC_DOWNCAST(CSplitterView, GetPaneWnd(i)))
            splitter->GetLayout()->SetViewMapItem(item);
}

// The profile key of pane i's size; the last pane has none (it takes the rest).
static CString DimensionKey(int pane)
{
    CString key;
    key.Format("Dimension[%d]", pane);
    return key;
}

void CSplitLayout::LoadSizes()
{
    if (GetSection().IsEmpty())
        return;
    for (int i = 0; i < GetPaneCount() - 1; ++i) {
        int size = m_sizes[i];
        // The default applies only when the profile has no value and the pane has no size yet; a
        // size of 240 set by the code stands if nothing is stored.
        if (!ReadInt(DimensionKey(i), size) && size == 0)
            size = kDefaultStoredSize;
        SetPaneSize(i, size);
    }
}

void CSplitLayout::SaveSizes()
{
    if (GetSection().IsEmpty())
        return;
    // Asks for the size regardless of visibility; a pane hidden at this moment would otherwise be
    // stored as 0.
    for (int i = 0; i < GetPaneCount() - 1; ++i)
        WriteInt(DimensionKey(i), GetPaneSize(i, true));
}

CSplitBarWnd* CSplitLayout::GetBar(int number) const
{
    return number >= 0 && number < m_bars.GetSize() ? m_bars[number] : nullptr;
}

bool CSplitLayout::GetBarRect(int number, CRect& out) const
{
    if (number < 0 || number >= m_barRects.GetSize())
        return false;
    out = m_barRects[number];
    return true;
}

void CSplitLayout::Redraw()
{
    if (m_host && m_host->GetSafeHwnd())
        m_host->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool CSplitLayout::OnBarMessage(int bar, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The coordinates are signed: during a drag the pointer can be left of or above the bar, and
    // 0xFFFB has to read as -5, not 65531.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_LBUTTONDOWN:
        OnBarLButtonDown(bar, static_cast<UINT>(wParam), point);
        break;
    case WM_MOUSEMOVE:
        OnBarMouseMove(bar, static_cast<UINT>(wParam), point);
        break;
    case WM_LBUTTONUP:
        OnBarLButtonUp(bar, static_cast<UINT>(wParam), point);
        break;
    default:
        return false;
    }
    if (result)
        *result = 0;
    return true;
}

// The bar itself moves during a drag, so a point in its client area means a different place after
// each step. Host coordinates stay fixed and match those of GetPaneRect.
CPoint CSplitLayout::ToHost(int bar, CPoint point) const
{
    if (CSplitBarWnd* barWnd = GetBar(bar))
        barWnd->ClientToScreen(&point);
    if (m_host)
        m_host->ScreenToClient(&point);
    return point;
}

void CSplitLayout::OnBarLButtonDown(int bar, UINT, CPoint point)
{
    m_dragBar = bar;
    if (CSplitBarWnd* barWnd = GetBar(bar))
        barWnd->SetCapture();
    m_dragState = Dragging;
    m_dragPoint = ToHost(bar, point);
}

void CSplitLayout::OnBarMouseMove(int bar, UINT, CPoint point)
{
    if (m_dragState != Dragging) {
        ::SetCursor(::LoadCursor(nullptr, m_orientation == Stacked ? IDC_SIZENS : IDC_SIZEWE));
        return;
    }
    const CPoint at = ToHost(bar, point);
    CRect before, after;
    if (!GetPaneRect(m_dragBar, before) || !GetPaneRect(m_dragBar + 1, after))
        return;
    // Stays -1 while the pointer is outside the two panes next to the bar; the sizes then remain
    // as they are. Inside them, the distance from the start of the pane before the bar is the new
    // size, raised to the minimum of the direction.
    int size = -1;
    if (m_orientation == Stacked) {
        if (before.top < at.y && at.y < after.bottom)
            size = (std::max)(static_cast<int>(at.y - before.top), static_cast<int>(kMinStackedSize));
    } else if (before.left < at.x && at.x < after.right) {
        size = (std::max)(static_cast<int>(at.x - before.left), static_cast<int>(kMinSideBySideSize));
    }
    if (size >= 0 && size != m_sizes[m_dragBar]) {
        SetPaneSize(m_dragBar, size);
        RecalcLayout(-1, 0);
        // RecalcLayout only invalidates, so the picture is brought up to date here at once for the
        // drag to look continuous. A stacked split repaints the host without erasing; a
        // side-by-side one repaints just the bar's new rectangle.
        if (m_orientation == Stacked) {
            m_host->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW);
        } else {
            CRect barRect;
            if (GetBarRect(m_dragBar, barRect))
                m_host->RedrawWindow(&barRect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    }
    SaveSizes();
}

void CSplitLayout::OnBarLButtonUp(int, UINT, CPoint)
{
    if (m_dragState != Dragging)
        return;
    // A button up without a drag has already returned, so a capture this layout did not take is
    // not released.
    m_dragState = DragIdle;
    ::ReleaseCapture();
}
