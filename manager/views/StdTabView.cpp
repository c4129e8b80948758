/*
 * Page changes take two routes, a click in the tab control and SelectTab, and both ask the
 * document first, announce the page being left, show the new page and end in OnPageSelected, which
 * broadcasts the change. Activate requests the screen's rows and posts the selection of page 0;
 * Deactivate releases the same rows, which m_rows holds in between. OnUpdate turns the document's
 * hints into these calls, and a tab view brought forward by a hint first announces itself, so that
 * enclosing tab views follow.
 */
#include "StdTabView.h"
#include "BindArray.h"
#include "LinkMessages.h"
#include "MainFrame.h"
#include "StdLdbh.h"
#include "StdSplitView.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include "ViewMessages.h"

typedef CStdViewUpdateHint Hint;
using _PbxViewInfo::EView;
using _PbxViewInfo::EViewNone;

IMPLEMENT_DYNCREATE(CStdTabView, CXTTabView)

BEGIN_MESSAGE_MAP(CStdTabView, CXTTabView)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_NOTIFY_REFLECT_EX(TCN_SELCHANGING, OnSelChanging)
    ON_NOTIFY_REFLECT_EX(TCN_SELCHANGE, OnSelChange)
    ON_MESSAGE(WM_STD_AFTER_ACTIVATE, OnAfterActivate)
    ON_MESSAGE(WM_PANE_FOCUS_LEAVE, OnPaneFocusLeave)
    ON_MESSAGE(WM_PANE_FOCUS_ENTER, OnPaneFocusEnter)
    ON_MESSAGE(WM_LANGUAGE_CHANGED, OnLanguageChanged)
END_MESSAGE_MAP()

CStdTabView::CStdTabView() : m_active(false), m_selecting(false) {}

CStdTabView::~CStdTabView() {}

BOOL CStdTabView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    return CXTTabView::PreCreateWindow(cs);
}

int CStdTabView::OnCreate(LPCREATESTRUCT cs)
{
    if (CXTTabView::OnCreate(cs) == -1)
        return -1;
    ModifyStyle(0, WS_CLIPCHILDREN);
    return 0;
}

void CStdTabView::OnInitialUpdate()
{
    // Goes straight to CView, whose version calls OnUpdate without a hint; OnUpdate here does
    // nothing in that case.
    CView::OnInitialUpdate();
    OnInitialUpdateImpl();
}

int CStdTabView::GetCurrentPage()
{
    // The tab control answers -1 when no tab is selected.
    return static_cast<int>(SendMessage(TCM_GETCURSEL));
}

int CStdTabView::GetPageCount()
{
    return static_cast<int>(SendMessage(TCM_GETITEMCOUNT));
}

EView CStdTabView::GetPageViewId(CWnd* page)
{
    // Must be tested first: a split view also has the common view interface and would otherwise
    // answer with its own id instead of its layout's.
    if (CStdSplitView* split = DYNAMIC_DOWNCAST(CStdSplitView, page)) {
        const _PbxViewInfo::CViewMapItem* item = split->GetLayout()->GetViewMapItem();
        return item ? item->m_id : EViewNone;
    }
    CStdViewInterface* view = dynamic_cast<CStdViewInterface*>(page);
    return view ? view->GetViewId() : EViewNone;
}

void CStdTabView::BroadcastHint(Hint& hint)
{
    if (CDocument* document = CView::GetDocument())
        document->UpdateAllViews(nullptr, 0, &hint);
}

void CStdTabView::MakeActiveView(CWnd* page)
{
    CFrameWnd* frame = GetParentFrame();
    if (CView* view = DYNAMIC_DOWNCAST(CView, page))
        if (frame)
            frame->SetActiveView(view, TRUE);
}

void CStdTabView::SelectTab(int page, bool focus)
{
    // While this is set, OnSetFocus does not make the current page the active view, so focus
    // arriving in the middle of a switch cannot bring the old page back as active.
    m_selecting = true;
    if (ConfirmPageLeave(GetCurrentPage())) {
        SetActiveView(page);
        // The index is read back from the control, so that the page announced is the one the
        // control reports; OnPageSelected ignores -1.
        OnPageSelected(GetCurrentPage(), focus);
    }
    m_selecting = false;
}

bool CStdTabView::ConfirmPageLeave(int current)
{
    CTavrelDoc* document = GetTavrelDoc();
    // The document is asked before the broadcast, so after a refusal the page has not been told
    // that it is left and stays active. Without a document nothing can refuse.
    if (document && !document->ConfirmPendingChanges())
        return false;
    Hint hint;
    hint.AddType(Hint::hintDeactivateView);
    hint.m_deactivatedView = GetPage(current);
    BroadcastHint(hint);
    return true;
}

BOOL CStdTabView::OnSelChanging(NMHDR*, LRESULT* result)
{
    if (!ConfirmPageLeave(GetCurrentPage()))
        *result = 1;
    return FALSE;
}

BOOL CStdTabView::OnSelChange(NMHDR* header, LRESULT* result)
{
    // The change was already confirmed in OnSelChanging, so it is not asked about again here; a
    // click gives the new page the focus.
    CXTTabView::OnSelchange(header, result);
    const int current = GetCurrentPage();
    SetActiveView(current);
    OnPageSelected(current, true);
    return TRUE;
}

void CStdTabView::OnPageSelected(int page, bool focus)
{
    if (page < 0 || page >= GetPageCount())
        return;
    CWnd* window = GetPage(page);
    // One hint carries several types, so a single broadcast activates the page, moves the tree
    // selection and calls the tab callbacks.
    Hint hint;
    hint.AddType(Hint::hintActivateView);
    hint.m_activatedView = window;
    hint.m_activateWithFocus = focus;
    const EView id = GetPageViewId(window);
    // A page without a view id leaves the tree selection and the frame's current view as they are.
    if (id != EViewNone) {
        hint.AddType(Hint::hintSelectTreeItem);
        hint.m_treeViewId = id;
        if (CMainFrame* frame = CMainFrame::GetMainFrame())
            frame->SetCurrentView(id);
    }
    hint.AddType(Hint::hintTabCallback);
    hint.m_tabCallbackValue = this;
    BroadcastHint(hint);
    // After the broadcast, so that the page has handled its activation before it receives the
    // focus.
    if (focus && window) {
        MakeActiveView(window);
        window->SetFocus();
    }
}

void CStdTabView::ActivatePage(CWnd* page)
{
    // The page to be shown is hidden here too and shown again below. Hidden pages are also
    // disabled, so that they take no input.
    for (int i = 0; i < GetViewCount(); ++i) {
        CWnd* other = GetView(i);
        if (other && other->GetSafeHwnd()) {
            other->ShowWindow(SW_HIDE);
            other->EnableWindow(FALSE);
        }
    }
    m_pActivePage = page;
    if (!page || !page->GetSafeHwnd())
        return;
    page->ShowWindow(SW_SHOW);
    page->EnableWindow(TRUE);
    ResizeTabView(page);
    if (CSplitterView* splitter = DYNAMIC_DOWNCAST(CSplitterView, page))
        splitter->RecalcLayout(-1);
    // Only raises the page above its siblings; position and size are left to ResizeTabView.
    page->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    page->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CStdTabView::GetImportRows(CMsgUsrIPbxIImportRowArray&) {}

bool CStdTabView::Activate(bool focus)
{
    if (m_active)
        return false;
    // Rebuilt at each activation and then left alone, because Deactivate must release exactly what
    // was requested here.
    m_rows.RemoveAll();
    GetImportRows(m_rows);
    CTavrelDoc* document = GetTavrelDoc();
    if (document && document->GetUdbh())
        document->GetUdbh()->RequestData(m_rows);
    // Activate is called from within a broadcast; posting lets that broadcast finish before
    // SelectTab starts its own.
    PostMessage(WM_STD_AFTER_ACTIVATE, focus ? 1 : 0);
    m_active = true;
    return true;
}

bool CStdTabView::Deactivate()
{
    if (!m_active)
        return false;
    m_active = false;
    CTavrelDoc* document = GetTavrelDoc();
    // The rows are released before the array is emptied, since the array names what to release.
    if (document && document->GetUdbh())
        document->GetUdbh()->ReleaseData(m_rows);
    m_rows.RemoveAll();
    return true;
}

LRESULT CStdTabView::OnAfterActivate(WPARAM focus, LPARAM)
{
    SelectTab(0, (focus & 1) != 0);
    return 0;
}

void CStdTabView::OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam)
{
    CStdViewInterface::OnPbxNotification(kind, notice, wParam, lParam);
    // The end of a write is the point at which queued updates are replayed, after the base class
    // has seen the notification.
    if (kind == 0 && notice == static_cast<int>(WM_LINK_WRITE_DONE))
        FlushPendingUpdates();
}

int CStdTabView::FindPageOfView(EView id)
{
    for (int i = 0; i < GetViewCount(); ++i)
        if (_PbxViewInfo::IsView(id, GetView(i)))
            return i;
    return -1;
}

// An enclosing tab view brings this one to front too.
void CStdTabView::AnnounceOwnPage()
{
    // Without an id an enclosing tab view could not find the page that holds this one.
    if (GetViewId() == EViewNone)
        return;
    Hint hint;
    // The enclosing tab view handles this by announcing itself in turn, so the call climbs. For a
    // list in tab view B inside tab view A, B announces itself, A brings B to front, and then B
    // brings the list to front.
    hint.AddType(Hint::hintSelectPage);
    hint.m_pageViewId = GetViewId();
    BroadcastHint(hint);
}

static bool IsShownIn(const _PbxViewInfo::CViewMapItem* item, CWnd* window)
{
    const EView id = CStdTabView::GetPageViewId(window);
    // EViewNone is excluded, so a window without a view id matches no item.
    return item && window && id != EViewNone && id == item->m_id;
}

void CStdTabView::OnUpdate(CView* sender, LPARAM code, CObject* hintObject)
{
    CStdViewInterface::OnUpdate(sender, code, hintObject);
    if (!hintObject || !hintObject->IsKindOf(RUNTIME_CLASS(CStdViewUpdateHint)))
        return;
    Hint* hint = static_cast<Hint*>(hintObject);
    bool redraw = false;

    // The hint object is shared by all receivers: once one has answered, the others leave the
    // answer alone.
    if (hint->HasType(Hint::hintFindTabOfView))
        for (int i = 0; i < GetViewCount() && !hint->m_tabAnswer; ++i)
            if (IsShownIn(hint->m_tabQueryItem, GetView(i)))
                hint->m_tabAnswer = this;
    if (hint->HasType(Hint::hintFindView) && !hint->m_viewAnswer && IsShownIn(hint->m_viewQueryItem, this))
        hint->m_viewAnswer = this;
    // Activation needs the hint to name this very window, whereas the deactivation below also
    // applies when an enclosing window is left. The base class skips hints that name a tab view,
    // so a tab view's own activation is handled here.
    if (hint->HasType(Hint::hintActivateView) && !m_active && hint->m_activatedView &&
        hint->m_activatedView->GetSafeHwnd() == GetSafeHwnd())
        Activate(hint->m_activateWithFocus);
    if (hint->HasType(Hint::hintDeactivateView) && m_active && IsWindowInside(this, hint->m_deactivatedView))
        Deactivate();
    if (hint->HasType(Hint::hintResetTabs) && hint->m_resetTarget == this)
        SelectTab(0, false);
    // This hint only brings the page to front; hintShowView below goes through SelectTab, so the
    // document is asked and the page is activated.
    if (hint->HasType(Hint::hintSelectPage)) {
        const int page = FindPageOfView(hint->m_pageViewId);
        if (page >= 0) {
            // Before the page is switched, so that the enclosing tab views come to front from the
            // outside in.
            AnnounceOwnPage();
            SetActiveView(page);
        }
        redraw = true;
    }
    if (hint->HasType(Hint::hintShowView)) {
        const int page = FindPageOfView(hint->m_showViewId);
        if (page >= 0) {
            AnnounceOwnPage();
            SelectTab(page, false);
        }
        redraw = true;
    }
    if (hint->HasType(Hint::hintEnable))
        EnableWindow(hint->m_enable);
    if (hint->HasType(Hint::hintBusy))
        SendMessage(WM_FRAME_SET_BUSY, hint->m_busy ? 1 : 0);
    // Painted once the broadcasts of the switch are handled: a screen switch disables,
    // enables and shows its views several times, and each paint of the tab control took
    // a third of a second. Enabling alone repaints nothing here: the tab control looks
    // after its own strip, and its pages paint themselves.
    if (redraw)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CStdTabView::OnSetFocus(CWnd* old)
{
    CXTTabView::OnSetFocus(old);
    if (m_selecting)
        return;
    MakeActiveView(GetPage(GetCurrentPage()));
}

LRESULT CStdTabView::OnPaneFocusLeave(WPARAM flags, LPARAM)
{
    const int current = GetCurrentPage();
    // With three pages, leaving page 0 goes to page 1; from page 2 the test 3 < 3 fails and the
    // parent is asked.
    if (current + 1 < GetPageCount()) {
        SelectTab(current + 1, true);
        // The current page is looked up again because the document may have refused the switch;
        // the message then goes to the old page.
        if (CWnd* page = GetPage(GetCurrentPage()))
            page->SendMessage(WM_PANE_FOCUS_ENTER, PANE_FOCUS_TAKE);
        return 1;
    }
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(WM_PANE_FOCUS_LEAVE, flags, reinterpret_cast<LPARAM>(this)) : 0;
}

LRESULT CStdTabView::OnPaneFocusEnter(WPARAM flags, LPARAM)
{
    // A take request moves nothing: it is handed down to the current page. It is tested before the
    // Ctrl+Tab flag because it is sent without that flag.
    if (flags & PANE_FOCUS_TAKE) {
        if (CWnd* page = GetPage(GetCurrentPage()))
            page->SendMessage(WM_PANE_FOCUS_ENTER, PANE_FOCUS_TAKE);
        return 1;
    }
    if (!(flags & PANE_FOCUS_CTRL_TAB))
        return 0;
    const int count = GetPageCount();
    // An empty tab view is passed over: it reports itself left at once, and the parent looks for
    // the next pane.
    if (count == 0) {
        CWnd* parent = GetParent();
        return parent ? parent->SendMessage(WM_PANE_FOCUS_LEAVE, flags, reinterpret_cast<LPARAM>(this)) : 0;
    }
    const int current = GetCurrentPage();
    if (flags & PANE_FOCUS_FIRST) {
        // Page 0 is already showing, so it only takes the focus; SelectTab would ask the document
        // and announce the page again.
        if (current == 0) {
            MakeActiveView(GetActiveView());
            if (CWnd* page = GetPage(0))
                page->SetFocus();
        } else {
            SelectTab(0, true);
        }
        return 1;
    }
    // Wraps round: with three pages, page 1 goes to 2 and page 2 goes to 0.
    SelectTab(current + 1 < count ? current + 1 : 0, true);
    return 1;
}

// Each tab is named from its own page's view: a restricted tree may hold other
// children of this view, or fewer, than the tab view has pages.
LRESULT CStdTabView::OnLanguageChanged(WPARAM code, LPARAM)
{
    if (code != LANGUAGE_CHANGED_CODE)
        return 0;
    CTavrelDoc* document = GetTavrelDoc();
    CPbxViewInfo* registry = document ? document->GetViewInfo() : nullptr;
    CTavrelApp* app = CTavrelApp::GetApp();
    if (!registry || !app || !app->GetLdbh())
        return 0;
    for (int i = 0; i < GetViewCount(); ++i) {
        _PbxViewInfo::CViewMapItem* item = nullptr;
        const EView id = GetPageViewId(GetView(i));
        // A page without a view id, a registered record or a caption keeps its present tab text.
        if (id == EViewNone || !registry->LookupView(id, item) || !item || item->m_captionId < 0)
            continue;
        SetTabText(i, app->GetLdbh()->GetText(static_cast<UINT>(item->m_captionId)));
    }
    return 0;
}
