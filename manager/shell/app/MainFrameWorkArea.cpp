// The work area: the nest of split views of the client area, one screen at a time in
// the view host, the caption bar in step with it, and the first-time wizard.
#include "MainFrame.h"

#include "ItemTreeView.h"
#include "ShellIds.h"
#include "StdBindableInterface.h"
#include "StdLdbh.h"
#include "StdListView.h"
#include "StdSplitView.h"
#include "StdTabView.h"
#include "StdViewInterface.h"
#include "StdViewUpdate.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include "ViewClassDirectory.h"
#include "ViewMessages.h"
#include "ViewTrees.h"
#include <algorithm>
#include <string.h>

namespace {

typedef CStdViewUpdateHint Hint;
using namespace _PbxViewInfo;

const int kOutlookWidth = 125;
const int kCaptionHeight = 30;
const int kTreeWidth = 225;
const int kWizardPaneSize = 50;
const int kMinimumPaneSize = 50;
// A tab view that never answers must not make the switch go round for ever.
const int kMaxTabNesting = 4;
const char kWizardClass[] = "CPbxConfigurationWizardFormView";

// Puts a new split view into a pane of an existing layout and then divides it into its own panes.
// Null means the pane could not be made or holds something else; the callers then give up building
// the frame.
CStdSplitView* CreateSplit(CSplitLayout* host, int pane, int orientation, int count, int size, CCreateContext* context)
{
    if (!host->CreateView(pane, true, RUNTIME_CLASS(CStdSplitView), size, context))
        return NULL;
    CStdSplitView* split = DYNAMIC_DOWNCAST(CStdSplitView, host->GetPaneWnd(pane));
    if (split)
        split->GetLayout()->Create(orientation, count);
    return split;
}

}  // namespace

// ---------------------------------------------------------------------------
// The nest
// ---------------------------------------------------------------------------

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    m_pDocument = pContext ? DYNAMIC_DOWNCAST(CTavrelDoc, pContext->m_pCurrentDoc) : NULL;
    const bool folderListHidden = AfxGetApp()->GetProfileInt("View", "Folder List", 0) != 0;
    CCreateContext context;
    if (pContext)
        context = *pContext;
    // Cleared in the copy only, so the template's view class stays out of the nest; each pane
    // names its class itself.
    context.m_pNewViewClass = NULL;

    // From the outside in: the outer split holds the outlook bar and the inner split, which holds
    // the caption bar above the tree split. That one holds the tree and the work split, whose
    // first pane is the view host with the current screen. Each is created in a pane of the one
    // before, so the order cannot change.
    m_pOuterSplit = static_cast<CStdSplitView*>(RUNTIME_CLASS(CStdSplitView)->CreateObject());
    // With this id MFC's frame layout finds the window and stretches it over the client area left
    // free by the bars.
    if (!m_pOuterSplit || !m_pOuterSplit->Create(this, AFX_IDW_PANE_FIRST, &context))
        return FALSE;
    m_pOuterSplit->GetLayout()->Create(CSplitLayout::SideBySide, 2);
    m_pInnerSplit = CreateSplit(m_pOuterSplit->GetLayout(), 1, CSplitLayout::Stacked, 2, 0, &context);
    if (!m_pInnerSplit || !CreateCaptionBar())
        return FALSE;
    m_pTreeSplit = CreateSplit(m_pInnerSplit->GetLayout(), 1, CSplitLayout::SideBySide, 2, 0, &context);
    if (!m_pTreeSplit)
        return FALSE;
    if (!m_pTreeSplit->GetLayout()->CreateView(0, true, RUNTIME_CLASS(CItemTreeView), kTreeWidth, &context))
        return FALSE;
    m_pTreeView = DYNAMIC_DOWNCAST(CItemTreeView, m_pTreeSplit->GetLayout()->GetPaneWnd(0));
    // Both start at the pane's real width, so the first FitTreePane does not take it for a dragged
    // one.
    m_nTreeChosenWidth = m_nTreeFittedWidth = kTreeWidth;
    if (!m_pTreeView || !CreateOutlookBar())
        return FALSE;
    m_pWorkSplit = CreateSplit(m_pTreeSplit->GetLayout(), 1, CSplitLayout::Stacked, 1, 0, &context);
    if (!m_pWorkSplit)
        return FALSE;
    m_pViewHost = CreateSplit(m_pWorkSplit->GetLayout(), 0, CSplitLayout::Stacked, 1, 0, &context);
    if (!m_pViewHost)
        return FALSE;
    LayOut(kLayoutOuter | kLayoutInner | kLayoutWork);
    SetActiveView(m_pTreeView);
    if (folderListHidden)
        m_pTreeSplit->HidePane(0);
    else
        m_pTreeSplit->ShowPane(0);
    return TRUE;
}

bool CMainFrame::CreateCaptionBar()
{
    CStdLdbh* ldbh = AppLdbh();
    const CString text = ldbh ? ldbh->GetText(IDS_VIEW_CAPTION_62645) : CString();
    if (!m_wndCaption.Create(m_pInnerSplit, text, CPWS_EX_RAISED_EDGE, WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE,
                             CRect(0, 0, 0, 0)))
        return false;
    m_wndCaption.SetCaptionColors(xtAfxData.clr3DShadow, xtAfxData.clr3DShadow, xtAfxData.clrWindow);
    LOGFONT font = {};
    if (xtAfxData.fontCaption.GetSafeHandle())
        xtAfxData.fontCaption.GetLogFont(&font);
    // A positive height asks for a character cell of 18 units, including the internal leading.
    font.lfHeight = 18;
    font.lfWeight = FW_BOLD;
    // A CFont that still holds a font must let go of it before it can take a new one. The font is
    // a member because the caption bar goes on using it after this function.
    m_captionFont.DeleteObject();
    m_captionFont.CreateFontIndirect(&font);
    m_wndCaption.SetCaptionFont(&m_captionFont);
    m_wndCaption.UpdateCaption(text, AfxGetApp()->LoadIcon(IDR_MAINFRAME));
    m_pInnerSplit->GetLayout()->SetPaneWnd(0, false, &m_wndCaption, kCaptionHeight);
    return true;
}

// Runs from the outside in, since the outer panes set the room the inner ones share. Splits that
// do not exist yet are skipped. The minimum goes to the work split alone.
void CMainFrame::LayOut(int which, int minimum)
{
    if ((which & kLayoutOuter) && m_pOuterSplit)
        m_pOuterSplit->RecalcLayout();
    if ((which & kLayoutInner) && m_pInnerSplit)
        m_pInnerSplit->RecalcLayout();
    if ((which & kLayoutWork) && m_pWorkSplit)
        m_pWorkSplit->RecalcLayout(minimum);
    if ((which & kLayoutHost) && m_pViewHost)
        m_pViewHost->RecalcLayout();
}

void CMainFrame::ShowTreePane(bool show)
{
    if (!m_pTreeSplit)
        return;
    if (show) {
        // The pane is shown before it is fitted, because FitTreePane returns at once for an
        // invisible tree.
        m_pTreeSplit->ShowPane(0);
        FitTreePane();
    } else {
        m_pTreeSplit->HidePane(0);
    }
}

void CMainFrame::FitTreePane()
{
    // A hidden pane's tree has no width to measure from.
    if (!m_pTreeSplit || !m_pTreeView || !(m_pTreeView->GetStyle() & WS_VISIBLE) || IsIconic())
        return;
    const int difference = m_pTreeView->MissingWidth();
    CRect client;
    GetClientRect(&client);
    CSplitLayout* layout = m_pTreeSplit->GetLayout();
    const int current = layout->GetPaneSize(0, true);
    // After a fit the pane has exactly the fitted width, so any other value was set by the person
    // and becomes the new wish. Fitted to 325 and dragged to 280, the list now counts 280 as
    // chosen.
    if (current != m_nTreeFittedWidth)
        m_nTreeChosenWidth = current;
    // Fitted both ways: the entries of another language may need less room.
    const int limit = std::max(m_nTreeChosenWidth, static_cast<int>(client.Width()) / 3);
    // In a client area 1200 wide with 225 chosen, the limit is 400. Entries lacking 100 at width
    // 225 give 325; entries needing 500 in all stop at 400. If another language then leaves 150
    // spare at 325, the result is 225, not 175, as the chosen width is the floor. A chosen width
    // above a third of the window becomes the limit itself.
    const int fitted = std::min(std::max(m_nTreeChosenWidth, current + difference), limit);
    // Stored even when nothing changes, as the next call compares the pane's width with it.
    m_nTreeFittedWidth = fitted;
    if (fitted == current)
        return;
    layout->SetPaneSize(0, fitted);
    m_pTreeSplit->RecalcLayout();
}

void CMainFrame::RefillTree()
{
    if (m_pTreeView)
        m_pTreeView->FillTree();
}

CWnd* CMainFrame::GetCurrentViewWindow() const { return m_pViewHost ? m_pViewHost->GetLayout()->GetPaneWnd(0) : NULL; }

bool CMainFrame::ActiveViewCanUndo(bool redo)
{
    if (!m_pDocument)
        return false;
    CView* view = GetActiveView();
    // The active view alone gives the answer; the document only has to exist. A view without this
    // interface counts as having nothing to undo or redo.
    CStdViewInterface* active = view ? dynamic_cast<CStdViewInterface*>(view) : NULL;
    return active && (redo ? active->CanRedo() : active->CanUndo());
}

LRESULT CMainFrame::OnPaneFocusEnter(WPARAM wParam, LPARAM)
{
    // The active view comes first, and the screen in the work area stands in when there is none.
    // The result is 1 even when nobody could take the focus.
    CWnd* target = GetActiveView();
    if (!target)
        target = GetCurrentViewWindow();
    if (target)
        target->SendMessage(WM_PANE_FOCUS_ENTER, wParam, 0);
    return 1;
}

// ---------------------------------------------------------------------------
// Showing a screen
// ---------------------------------------------------------------------------

bool CMainFrame::ShowView(CTavrelDoc* doc, EView view)
{
    // Showing a screen broadcasts hints and can move the tree's selection, and their handlers may
    // ask for a view again. Such a nested request is refused here instead of tearing down a screen
    // half built. SelectView shares the flag.
    if (m_bSwitchingView)
        return false;
    m_bSwitchingView = true;
    const bool shown = DoShowView(doc, view);
    m_bSwitchingView = false;
    return shown;
}

bool CMainFrame::SelectView(CTavrelDoc* doc, CViewMapItem* record, CViewMapItem* target)
{
    if (m_bSwitchingView)
        return false;
    m_bSwitchingView = true;
    // Counted from 0 for each attempt. SelectViewItem calls itself and therefore must not reset
    // it.
    m_nTabNesting = 0;
    const bool shown = SelectViewItem(doc, record, target);
    m_bSwitchingView = false;
    return shown;
}

bool CMainFrame::DoShowView(CTavrelDoc* doc, EView view)
{
    CSingleLock lock(&m_viewSwitchLock, TRUE);
    // This view gets no screen: the panes are only laid out again and the caption is refreshed.
    if (view == EViewConfigurations) {
        LayOut(kLayoutOuter | kLayoutInner | kLayoutWork | kLayoutHost);
        UpdateCaption();
        return true;
    }
    CViewMapItem* record = NULL;
    // An unknown view or a missing document counts as success and leaves the work area as it is.
    if (!doc || !doc->GetViewInfo()->LookupView(view, record))
        return true;
    m_nTabNesting = 0;
    return SelectViewItem(doc, record, record);
}

// The record is the step being taken, the target the screen wanted in the end; they differ only
// while a tab view is opened for one of its pages. For page P in tab view T, the call with P finds
// no open tab, calls itself with T to open it, then with P again, which now finds its tab. False
// means the target is not shown.
bool CMainFrame::SelectViewItem(CTavrelDoc* doc, CViewMapItem* record, CViewMapItem* target)
{
    if (!doc || !record)
        return false;
    if (record->IsGroupNode()) {
        if (m_pTreeView)
            SetActiveView(m_pTreeView);
        // A folder has no screen of its own: the caption names the folder chosen, not
        // the screen left standing in the work area.
        ShowCaption(record);
        return true;
    }
    Hint find;
    // A question sent as a broadcast: an open tab view that has the record as a page leaves its
    // answer in the hint. UpdateAllViews returns only after every view has been called, so the
    // answer can be read right away.
    find.AddType(Hint::hintFindTabOfView);
    find.m_tabQueryItem = record;
    doc->UpdateAllViews(NULL, 0, &find);
    if (find.m_tabAnswer) {
        // For a step on the way, being there already is enough; only the target itself is brought
        // to the front and recorded as current.
        if (record == target) {
            Hint show;
            show.AddType(Hint::hintShowView);
            show.m_showViewId = record->m_id;
            doc->UpdateAllViews(NULL, 0, &show);
            m_currentView = record->m_id;
            m_pCurrentRecord = record;
        }
        return true;
    }
    const EView parentView = GetParentView(doc->GetViewInfo()->GetCurrentViewTree(), record->m_id);
    CViewMapItem* parent = NULL;
    if (doc->GetViewInfo()->LookupView(parentView, parent) && parent->m_className &&
        FindViewClass(parent->m_className) && FindViewClass(parent->m_className)->IsDerivedFrom(RUNTIME_CLASS(CStdTabView))) {
        // The page's tab view first, then the page; a tab view that never shows the
        // page ends the attempt.
        if (++m_nTabNesting > kMaxTabNesting)
            return false;
        if (!SelectViewItem(doc, parent, target))
            return false;
        // The same record again, now with its tab view open, so the broadcast above should be
        // answered. If it is not, the call comes back here with a higher count, and the fifth
        // round returns false.
        if (!SelectViewItem(doc, record, target))
            return false;
        // Opening the tab view had recorded the tab view as current; the page takes its place.
        m_currentView = target->m_id;
        m_pCurrentRecord = target;
        return true;
    }
    if (!ActivateView(doc, record))
        return false;
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    // A tab view opened on the way to a page is not announced, since the page follows.
    if (record == target) {
        Hint activate;
        activate.AddType(Hint::hintActivateView);
        activate.m_activatedView = GetCurrentViewWindow();
        doc->UpdateAllViews(NULL, 0, &activate);
    }
    if (m_pTreeView)
        SetActiveView(m_pTreeView);
    // CloseCurrentView had blanked the caption; the new record is set by now.
    UpdateCaption();
    return true;
}

bool CMainFrame::ActivateView(CTavrelDoc* doc, CViewMapItem* record)
{
    if (!m_pViewHost || !m_pWorkSplit)
        return false;
    // Must come before the section changes below: the layout still stands for the old screen, and
    // its sizes would otherwise be stored under the new one's name.
    m_pWorkSplit->GetLayout()->SaveSizes();
    // CloseCurrentView reads this to repeat the switch later or to put the tree's selection back,
    // and clears it before it returns.
    m_pSwitchingTo = record;
    if (!CloseCurrentView(doc))
        return false;
    CreateScreen(doc, record);
    CWnd* screen = GetCurrentViewWindow();
    if (screen)
        BuildScreen(doc, record, screen);
    CString section;
    // Each screen keeps its own pane sizes; a view id of 17 gives the section ViewSize.17.
    section.Format("ViewSize.%d", static_cast<int>(record->m_id));
    m_pWorkSplit->GetLayout()->SetSection(section);
    m_pWorkSplit->GetLayout()->LoadSizes();
    // MFC sends this by itself when a frame is first set up, not for views created later, so their
    // OnInitialUpdate has to be brought about here.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    LayOut(kLayoutOuter | kLayoutInner | kLayoutHost);
    LayOut(kLayoutWork, kMinimumPaneSize);
    // Tested this late so that the panes are laid out even without a screen. The old screen is
    // gone by then, and CloseCurrentView has left the current view at none.
    if (!screen)
        return false;
    m_currentView = record->m_id;
    m_pCurrentRecord = record;
    return true;
}

// An entry form is made by the registry on the template named by its caption id, so
// that the registry also answers it with its controls; any other screen comes from its
// run-time class.
void CMainFrame::CreateScreen(CTavrelDoc* doc, CViewMapItem* record)
{
    CPbxViewInfo* info = doc ? doc->GetViewInfo() : NULL;
    if (info && record->m_className && strcmp(record->m_className, "CStdEntryFormView") == 0) {
        info->CreateFormView(this, m_pViewHost, record->m_id, record, static_cast<UINT>(record->m_captionId), 0);
        return;
    }
    CRuntimeClass* viewClass = FindViewClass(record->m_className);
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    context.m_pNewViewClass = viewClass;
    // Without a class the pane stays empty, which ActivateView notices by the missing window. The
    // document in the context attaches the new view to it.
    if (viewClass)
        m_pViewHost->GetLayout()->CreateView(0, true, viewClass, 0, &context);
}

// A new screen is only a frame until the registry fills it: a tab view gets its pages,
// a split view its panes and bind groups, a list its view id and its tables.
void CMainFrame::BuildScreen(CTavrelDoc* doc, CViewMapItem* record, CWnd* screen)
{
    // The first matching kind wins, so the bindable interface is tried last: a tab, split or list
    // view that also has it is still set up by its own branch. Without a registry only the parts
    // that do not need it are done.
    CPbxViewInfo* info = doc ? doc->GetViewInfo() : NULL;
    if (CStdTabView* tab = DYNAMIC_DOWNCAST(CStdTabView, screen)) {
        if (info)
            info->CreateChildViews(this, doc, tab, record);
    } else if (CStdSplitView* split = DYNAMIC_DOWNCAST(CStdSplitView, screen)) {
        split->GetLayout()->SetViewMapItem(record);
        if (info)
            info->ComposeSplitView(this, split, record->m_id);
    } else if (CStdListView* list = DYNAMIC_DOWNCAST(CStdListView, screen)) {
        if (info)
            info->InitListView(list, record);
    } else if (CStdBindableInterface* bindable = dynamic_cast<CStdBindableInterface*>(screen)) {
        bindable->SetViewId(record->m_id);
    }
}

bool CMainFrame::CloseCurrentView(CTavrelDoc* doc)
{
    // Returns false when the person is not ready to leave; the screen then stays, and callers must
    // stop. Without a document, or with the confirmation switched off, nothing is asked.
    if (!m_bSkipConfirmation && doc) {
        // Copied because the member is cleared before the lambda can do its work: the lambda's
        // SelectView is refused while this switch still runs and takes effect only after it. When
        // the wizard is opened or closed there is no target, and the lambda does nothing.
        CViewMapItem* switchingTo = m_pSwitchingTo;
        const bool leave = doc->ConfirmPendingChanges([this, doc, switchingTo]() {
            if (switchingTo)
                SelectView(doc, switchingTo, switchingTo);
        });
        if (!leave) {
            // The tree already marks the entry just chosen, so the selection goes back to the
            // screen that stays. In a switch begun by ShowView or SelectView, a request for a view
            // that this brings on is refused, as the flag is still set.
            if (m_pSwitchingTo && !m_bWizardShown && m_pTreeView && m_pCurrentRecord && m_pCurrentRecord->m_treeItem)
                m_pTreeView->GetTreeCtrl().SelectItem(static_cast<HTREEITEM>(m_pCurrentRecord->m_treeItem));
            m_pSwitchingTo = NULL;
            return false;
        }
    }
    // Good for one close only; the next one asks again.
    m_bSkipConfirmation = false;
    m_currentView = EViewNone;
    m_pCurrentRecord = NULL;
    if (doc && m_pViewHost) {
        // Sent before the pane is destroyed, so the views hear of it while the window they are
        // told about still exists.
        Hint leave;
        leave.AddType(Hint::hintDeactivateView);
        leave.m_deactivatedView = GetCurrentViewWindow();
        doc->UpdateAllViews(NULL, 0, &leave);
    }
    if (m_pViewHost) {
        // The tree takes over first, so the frame is not left without an active view once the
        // screen is destroyed.
        if (GetActiveView() == GetCurrentViewWindow())
            SetActiveView(m_pTreeView);
        m_pViewHost->GetLayout()->DestroyPaneView(0, true);
    }
    UpdateCaption();
    m_pSwitchingTo = NULL;
    return true;
}

void CMainFrame::UpdateCaption() { ShowCaption(m_pCurrentRecord); }

// Changes the bar only, not the current record. After a folder's name was shown, the next
// UpdateCaption goes back to the screen in the work area.
void CMainFrame::ShowCaption(const CViewMapItem* record)
{
    if (!m_wndCaption.GetSafeHwnd())
        return;
    if (record) {
        CString caption;
        record->GetCaption(caption);
        m_wndCaption.UpdateCaption(caption, m_pTreeView ? m_pTreeView->GetSmallIcon(record->m_icon) : NULL);
    } else {
        m_wndCaption.UpdateCaption("", AfxGetApp()->LoadIcon(IDI_NO_VIEW));
    }
}

// ---------------------------------------------------------------------------
// The first-time wizard
// ---------------------------------------------------------------------------

void CMainFrame::OpenWizard()
{
    CRuntimeClass* wizard = FindViewClass(kWizardClass);
    // Without the wizard's screen in the program the panes stay as they are.
    if (!wizard || !m_pWorkSplit)
        return;
    if (CStdLdbh* ldbh = AppLdbh())
        ldbh->ShowMessage(IDS_WIZARD_WELCOME, MB_ICONINFORMATION, 0);
    if (!CloseCurrentView(m_pDocument))
        return;
    // Set only after the old screen has closed, so a refusal leaves the wizard command unchecked
    // and the panes untouched.
    m_bWizardShown = true;
    m_pOuterSplit->HidePane(0);
    m_pTreeSplit->HidePane(0);
    // The work split starts with the view host as its only pane, so the wizard gets a second one
    // below it while its screens can still appear in the host. ClearView takes that pane away
    // again.
    m_pWorkSplit->GetLayout()->ReplaceView(1, wizard, kWizardPaneSize, m_pDocument);
    m_pWorkSplit->GetLayout()->SetPaneSize(1, kWizardPaneSize);
    LayOut(kLayoutWork, kMinimumPaneSize);
}

void CMainFrame::ClearView()
{
    // A refusal here leaves the wizard open with its flag set.
    if (!CloseCurrentView(m_pDocument))
        return;
    m_bWizardShown = false;
    if (!m_pWorkSplit)
        return;
    m_pOuterSplit->ShowPane(0);
    m_pTreeSplit->ShowPane(0);
    FitTreePane();
    // The wizard's last screen left its entry selected in the tree: with the work area
    // empty, a click on that entry changed no selection and was not answered.
    if (m_pTreeView)
        m_pTreeView->ClearSelection();
    // The document's commands (Disconnect, Update) reach it through the active view: the
    // tree, shown again, takes the wizard's place rather than none.
    CWnd* wizard = m_pWorkSplit->GetLayout()->GetPaneWnd(1);
    if (wizard && GetActiveView() == wizard)
        SetActiveView(m_pTreeView);
    // The second pane exists only while the wizard is open, and this function can also run without
    // it. Removing it brings the work split back to the single pane OpenWizard starts from.
    if (m_pWorkSplit->GetLayout()->GetPaneCount() > 1)
        m_pWorkSplit->GetLayout()->RemovePane(1, true);
    LayOut(kLayoutWork);
}
