/*
 * Activating a split view switches its panes on through document broadcasts, then loads the pane
 * sizes stored for its view id and lays the splitter out; deactivating switches the panes off and
 * stores the sizes. m_active guards both directions, so a repeated call does nothing. Ctrl+Tab
 * works by messages: an enter message goes down into a container, and a leave message comes up
 * from the child being left. A split view passes the leave message on when it has no next pane to
 * offer and a container encloses it; with no such container it takes the focus back to its own
 * views.
 */
#include "StdSplitView.h"
#include "StdTabView.h"
#include "ViewMessages.h"

typedef CStdViewUpdateHint Hint;

IMPLEMENT_DYNCREATE(CStdSplitView, CSplitterView)

BEGIN_MESSAGE_MAP(CStdSplitView, CSplitterView)
    ON_WM_CREATE()
    ON_MESSAGE(WM_STD_DEFERRED, OnDeferred)
    ON_MESSAGE(WM_STD_CHILD_NOTIFY, OnStdChildNotify)
    ON_MESSAGE(WM_PANE_FOCUS_ENTER, OnPaneFocusEnter)
    ON_MESSAGE(WM_PANE_FOCUS_LEAVE, OnPaneFocusLeave)
END_MESSAGE_MAP()

CStdSplitView::CStdSplitView() : m_active(false) {}

CStdSplitView::~CStdSplitView() {}

int CStdSplitView::OnCreate(LPCREATESTRUCT cs)
{
    if (CSplitterView::OnCreate(cs) == -1)
        return -1;
    // Posted, not sent: the message is handled after WM_CREATE has returned, so an override of
    // OnCreated works on a finished window.
    PostMessage(WM_STD_DEFERRED);
    return 0;
}

LRESULT CStdSplitView::OnDeferred(WPARAM, LPARAM)
{
    OnCreated();
    return 0;
}

void CStdSplitView::OnUpdate(CView* sender, LPARAM code, CObject* hint)
{
    CStdViewInterface::OnUpdate(sender, code, hint);
}

void CStdSplitView::OnViewActivated(CView*, LPARAM, CObject* hintObject)
{
    // The hint can be null or of another class, so the type is tested before the cast; in those
    // cases the panes are activated without focus.
    const bool isHint = hintObject && hintObject->IsKindOf(RUNTIME_CLASS(CStdViewUpdateHint));
    Activate(isHint && static_cast<Hint*>(hintObject)->m_activateWithFocus);
}

void CStdSplitView::OnViewDeactivated(CView*, LPARAM, CObject*)
{
    Deactivate();
}

void CStdSplitView::OnActivateView(BOOL activate, CView* activated, CView*)
{
    if (activate && activated)
        activated->SetFocus();
}

// One hint object serves every pane: only the window it names changes.
void CStdSplitView::Broadcast(Hint::EType type, bool focus)
{
    CDocument* document = CView::GetDocument();
    if (!document)
        return;
    Hint hint;
    hint.AddType(type);
    hint.m_activateWithFocus = focus;
    // With three panes the document is updated three times, each time with another window in the
    // hint. The null sender means this view hears the hints too, but it lies inside none of its
    // panes and so does not react.
    for (int i = 0; i < m_layout.GetPaneCount(); ++i) {
        if (type == Hint::hintActivateView)
            hint.m_activatedView = m_layout.GetPaneWnd(i);
        else
            hint.m_deactivatedView = m_layout.GetPaneWnd(i);
        document->UpdateAllViews(nullptr, 0, &hint);
    }
}

bool CStdSplitView::Activate(bool focus)
{
    if (m_active)
        return false;
    Broadcast(Hint::hintActivateView, focus);
    m_active = true;
    // A view with id 7 uses the section "SplitLayout.View(7)". A view without an id has no section
    // of its own, so its sizes are neither loaded here nor saved in Deactivate.
    if (GetViewId() != _PbxViewInfo::EViewNone) {
        CString section;
        section.Format("SplitLayout.View(%d)", static_cast<int>(GetViewId()));
        m_layout.SetSection(section);
        m_layout.LoadSizes();
    }
    // Comes after LoadSizes, so that the layout is computed from the loaded sizes.
    m_layout.RecalcLayout(-1, 0);
    return true;
}

bool CStdSplitView::Deactivate()
{
    if (!m_active)
        return false;
    Broadcast(Hint::hintDeactivateView, false);
    m_active = false;
    if (GetViewId() != _PbxViewInfo::EViewNone)
        m_layout.SaveSizes();
    return true;
}

LRESULT CStdSplitView::OnStdChildNotify(WPARAM code, LPARAM lParam)
{
    // The code is passed on unchanged, so a split view further up forwards it again.
    if (code == STD_CHILD_NOTIFY_FORWARD && GetParent())
        GetParent()->SendMessage(WM_STD_CHILD_NOTIFY, code, lParam);
    return 0;
}

bool CStdSplitView::IsEligible(int pane) const
{
    return m_layout.GetPaneWnd(pane) && m_layout.IsPaneFocusable(pane);
}

bool CStdSplitView::IsTarget(int pane) const
{
    // Must come first: it proves the pane window non-null before it is used below. Callers may
    // pass the index after the last pane, for which GetPaneWnd has to answer null.
    if (!IsEligible(pane))
        return false;
    const CWnd* wnd = m_layout.GetPaneWnd(pane);
    return wnd->GetSafeHwnd() && wnd->IsWindowVisible() && wnd->IsWindowEnabled();
}

int CStdSplitView::FindPaneHolding(HWND window) const
{
    if (!window)
        return -1;
    for (int i = 0; i < m_layout.GetPaneCount(); ++i) {
        if (!IsEligible(i))
            continue;
        const HWND pane = m_layout.GetPaneWnd(i)->GetSafeHwnd();
        // The focus is often in a control deep inside a pane, so descendants count as well as the
        // pane window itself.
        if (pane && (pane == window || ::IsChild(pane, window)))
            return i;
    }
    return -1;
}

static bool IsContainer(CWnd* wnd)
{
    return wnd && (wnd->IsKindOf(RUNTIME_CLASS(CStdTabView)) || wnd->IsKindOf(RUNTIME_CLASS(CStdSplitView)));
}

// A container pane is entered at its first pane; any other window takes the focus.
LRESULT CStdSplitView::GiveFocus(int pane, WPARAM flags)
{
    CWnd* wnd = m_layout.GetPaneWnd(pane);
    // The flags are kept because a split view ignores an enter message that lacks
    // PANE_FOCUS_CTRL_TAB.
    if (IsContainer(wnd))
        return wnd->SendMessage(WM_PANE_FOCUS_ENTER, flags | PANE_FOCUS_FIRST);
    wnd->SetFocus();
    wnd->SendMessage(WM_PANE_FOCUS_ENTER, PANE_FOCUS_TAKE);
    return 1;
}

bool CStdSplitView::HasContainerParent() const
{
    return IsContainer(GetParent());
}

LRESULT CStdSplitView::LeaveToParent(WPARAM flags)
{
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(WM_PANE_FOCUS_LEAVE, flags, reinterpret_cast<LPARAM>(this)) : 0;
}

LRESULT CStdSplitView::OnPaneFocusLeave(WPARAM flags, LPARAM lParam)
{
    // The sender passes its own window, so the starting pane is known without looking at the
    // keyboard focus.
    CWnd* leaving = reinterpret_cast<CWnd*>(lParam);
    const int from = FindPaneHolding(leaving ? leaving->GetSafeHwnd() : nullptr);
    // With panes 0 to 2, leaving pane 1 tries pane 2; leaving pane 2 finds no pane 3 and falls
    // through to the wrap or to the parent.
    if (from >= 0 && IsTarget(from + 1))
        return GiveFocus(from + 1, flags);
    if (!HasContainerParent()) {
        ActivateFirstView();  // the traversal wraps round
        return 1;
    }
    return LeaveToParent(flags);
}

LRESULT CStdSplitView::OnPaneFocusEnter(WPARAM flags, LPARAM)
{
    if (!(flags & PANE_FOCUS_CTRL_TAB))
        return 0;
    if (flags & PANE_FOCUS_FIRST) {
        for (int i = 0; i < m_layout.GetPaneCount(); ++i) {
            if (!IsEligible(i) || !m_layout.GetPaneWnd(i)->IsWindowVisible())
                continue;
            CWnd* wnd = m_layout.GetPaneWnd(i);
            // Only a nested split view is entered further here. A tab view gets the focus like an
            // ordinary window, and the message after it lets it hand the take request to its
            // current page.
            if (wnd->IsKindOf(RUNTIME_CLASS(CStdSplitView)))
                return wnd->SendMessage(WM_PANE_FOCUS_ENTER, flags | PANE_FOCUS_FIRST);
            wnd->SetFocus();
            wnd->SendMessage(WM_PANE_FOCUS_ENTER, PANE_FOCUS_TAKE);
            return 1;
        }
        return 0;
    }
    // Without PANE_FOCUS_FIRST the step starts from the pane that holds the keyboard focus; if no
    // pane holds it, there is no target.
    const int from = FindPaneHolding(::GetFocus());
    const int target = from >= 0 ? from + 1 : -1;
    if (target >= 0 && m_layout.GetPaneWnd(target))
        return GiveFocus(target, flags);
    if (!HasContainerParent()) {
        SetFocus();
        return 1;
    }
    return LeaveToParent(flags);
}

CWnd* CStdSplitView::GetFirstVisiblePane()
{
    for (int i = 0; i < m_layout.GetPaneCount(); ++i)
        if (IsEligible(i) && m_layout.GetPaneWnd(i)->IsWindowVisible())
            return m_layout.GetPaneWnd(i);
    return nullptr;
}

CWnd* CStdSplitView::GetFirstLeafView()
{
    CWnd* start = GetFirstVisiblePane();
    CWnd* wnd = start;
    // Descends through nested split views to the first other window; a tab view counts as a leaf.
    // The result is null when a split view on the way has no visible pane.
    while (CStdSplitView* split = DYNAMIC_DOWNCAST(CStdSplitView, wnd)) {
        wnd = split->GetFirstVisiblePane();
        if (wnd == start)
            break;
    }
    return wnd;
}

void CStdSplitView::ActivateFirstView()
{
    CWnd* leaf = GetFirstLeafView();
    if (!leaf)
        return;
    CFrameWnd* frame = GetParentFrame();
    if (CView* view = DYNAMIC_DOWNCAST(CView, leaf)) {
        if (frame) {
            // Activating a view through its frame also brings it the focus, so the direct SetFocus
            // below is left for windows that are no views, or for a missing frame.
            frame->SetActiveView(view, TRUE);
            return;
        }
    }
    leaf->SetFocus();
}
