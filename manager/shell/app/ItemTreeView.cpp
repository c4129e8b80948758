/*
 * Builds and runs a navigation tree under a caption with a button, fed from the document's view
 * registry. FillTree turns the current edge list into tree items and stores their handles in the
 * view records, which link screens and items from then on. A click passes OnSelChanging, which can
 * veto it over pending edits, then OnSelChanged, which hands the record to the main frame. Code
 * that changes the selection itself sets m_bSuppressSelection around the call so that both
 * handlers stay out. Document updates arrive in OnUpdate, which refills, selects, enables or
 * redraws.
 */
#include "ItemTreeView.h"

#include "LinkMessages.h"
#include "MainFrame.h"
#include "ShellIds.h"
#include "StdLdbh.h"
#include "StdTabView.h"
#include "StdViewUpdateHint.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include "ViewMessages.h"
#include "ViewTrees.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

typedef CStdViewUpdateHint Hint;
using namespace _PbxViewInfo;

// The caption strip takes the top 19 pixels and the tree starts right below it. The button, 15
// high and placed 2 from the top, ends at 17 and so stays inside the strip.
const int kCaptionHeight = 19;
const int kButtonWidth = 16;
const int kButtonHeight = 15;
const COLORREF kMagenta = RGB(255, 0, 255);
// The hint code the document sends when the system's parameters arrived.
const LPARAM kSystemParamsHint = 13;

}  // namespace

IMPLEMENT_DYNCREATE(CItemTreeView, CView)

BEGIN_MESSAGE_MAP(CItemTreeView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_ENABLE()
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
    ON_COMMAND(IDW_TREE_CAPTION_BUTTON, OnCaptionButton)
    ON_NOTIFY(TVN_SELCHANGINGA, IDW_TREE_CONTROL, OnSelChanging)
    ON_NOTIFY(TVN_SELCHANGEDA, IDW_TREE_CONTROL, OnSelChanged)
    ON_NOTIFY(TVN_SELCHANGINGW, IDW_TREE_CONTROL, OnSelChanging)
    ON_NOTIFY(TVN_SELCHANGEDW, IDW_TREE_CONTROL, OnSelChanged)
    ON_NOTIFY(NM_KEYDOWN, IDW_TREE_CONTROL, OnTreeKeyDown)
    ON_NOTIFY(NM_CUSTOMDRAW, IDW_TREE_CONTROL, OnTreeCustomDraw)
    ON_MESSAGE(WM_LANGUAGE_CHANGED, OnLanguageChanged)
    ON_MESSAGE(WM_PANE_FOCUS_ENTER, OnPaneFocus)
    ON_MESSAGE(WM_PANE_FOCUS_LEAVE, OnPaneFocus)
END_MESSAGE_MAP()

CItemTreeView::CItemTreeView() : m_bSuppressSelection(false) {}

CItemTreeView::~CItemTreeView() {}

// Null when the view has no document or one of another class; the callers test for it before they
// use the registry.
CTavrelDoc* CItemTreeView::GetTavrelDoc() const { return DYNAMIC_DOWNCAST(CTavrelDoc, m_pDocument); }

BOOL CItemTreeView::PreCreateWindow(CREATESTRUCT& cs)
{
    // With its children clipped, the view does not paint over the caption, the button and the
    // tree.
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return CView::PreCreateWindow(cs);
}

int CItemTreeView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Without the text source the caption starts empty; RelabelTree sets it again later.
    CString caption;
    if (CStdLdbh* ldbh = AppLdbh())
        caption = ldbh->GetText(IDS_FOLDER_LIST);
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_caption.Create(this, caption, CPWS_EX_RAISED_EDGE, WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE, CRect(0, 0, 0, 0)))
        return -1;
    if (!m_button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | BS_ICON | BS_CENTER | BS_VCENTER, CRect(0, 0, 0, 0),
                         this, IDW_TREE_CAPTION_BUTTON))
        return -1;
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                       CRect(0, 0, 0, 0), this, IDW_TREE_CONTROL))
        return -1;
    m_buttonImages.Create(XT_IDB_CAPTION_BUTTONS, 16, 1, kMagenta);
    // The image list must exist before LoadIcons adds to it. It starts with room for two images
    // and grows by one.
    m_icons.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 1);
    LoadIcons();
    if (m_buttonImages.GetSafeHandle())
        m_button.SetIcon(CSize(kButtonWidth, kButtonHeight), m_buttonImages.ExtractIcon(2));
    return 0;
}

// One image per icon of the view table, and the map from icon id to image.
void CItemTreeView::LoadIcons()
{
    // Fills m_icons and m_iconMap together: the map turns a resource id from the view table into
    // the index Add returned, which is what tree items need.
    HINSTANCE resources = AfxGetResourceHandle();
    for (const CViewMapItem* record = g_viewTable; !record->IsEnd(); ++record) {
        const int icons[] = {record->m_icon, record->m_selectedIcon};
        for (int icon : icons) {
            // An icon id of -1 means the record has none, so nothing is loaded or mapped for it.
            if (icon == -1)
                continue;
            HICON handle = static_cast<HICON>(
                ::LoadImageA(resources, MAKEINTRESOURCEA(icon), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
            if (!handle)
                continue;
            // The image list keeps its own copy of the picture, so the loaded handle is destroyed
            // right after it.
            m_iconMap[icon] = m_icons.Add(handle);
            ::DestroyIcon(handle);
        }
    }
}

int CItemTreeView::ImageOf(int iconId) const
{
    // An id that was not loaded gives image 0, the first one in the list, so an entry without an
    // icon of its own still gets a valid index.
    auto found = m_iconMap.find(iconId);
    return found == m_iconMap.end() ? 0 : found->second;
}

HICON CItemTreeView::GetSmallIcon(int iconId)
{
    // Unlike ImageOf, this reports a missing icon as null. ExtractIcon makes a new icon on each
    // call, and that handle belongs to the caller.
    auto found = m_iconMap.find(iconId);
    return found == m_iconMap.end() ? NULL : m_icons.ExtractIcon(found->second);
}

void CItemTreeView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // Sizes can arrive while the window is still being created, before the children exist.
    if (!m_tree.GetSafeHwnd())
        return;
    m_caption.MoveWindow(0, 0, cx, kCaptionHeight);
    // For a client area of 200 by 300 the button spans 182 to 198, two pixels from the right edge,
    // and the tree gets 300 - 19 = 281 pixels of height. A pane lower than the caption gives the
    // tree height 0 instead of a negative one.
    m_button.MoveWindow(cx - 18, 2, kButtonWidth, kButtonHeight);
    m_tree.MoveWindow(0, kCaptionHeight, cx, cy > kCaptionHeight ? cy - kCaptionHeight : 0);
}

// ---------------------------------------------------------------------------
// Filling
// ---------------------------------------------------------------------------

bool CItemTreeView::FillTree()
{
    CTavrelDoc* doc = GetTavrelDoc();
    if (!doc || !m_tree.GetSafeHwnd())
        return false;
    CPbxViewInfo* registry = doc->GetViewInfo();
    // Emptying the tree can send selection notices; unsuppressed, they would ask about pending
    // edits or switch the screen in the middle of the rebuild.
    m_bSuppressSelection = true;
    m_tree.DeleteAllItems();
    m_bSuppressSelection = false;
    // The handles stored in the records belonged to the items just deleted, so they are reset
    // before new ones are stored.
    registry->ResetTreeItems();
    const CViewTreeEdge* edges = doc->IsConnected() ? registry->GetCurrentViewTree() : NULL;
    // Without a connection, or without a tree for the system, the registry is mapped with no items
    // and the caption and outlook bar are still brought up to date.
    if (!edges) {
        registry->MapTreeItems();
        RelabelTree();
        return false;
    }
    m_tree.SetImageList(&m_icons, TVSIL_NORMAL);
    for (const CViewTreeEdge* edge = edges; !edge->IsEnd(); ++edge) {
        // An edge naming EViewNone on either side ends the list as well as the end mark does.
        if (edge->m_parent == EViewNone || edge->m_child == EViewNone)
            break;
        HTREEITEM parent = TVI_ROOT;
        // Parent 0 means the top level. Any other parent must come earlier in the edge list,
        // because its handle is stored when its own edge is handled; a parent without a handle
        // puts the child at the top level too.
        if (edge->m_parent != 0) {
            CViewMapItem* parentRecord = NULL;
            if (registry->LookupView(edge->m_parent, parentRecord) && parentRecord->m_treeItem)
                parent = static_cast<HTREEITEM>(parentRecord->m_treeItem);
        }
        CViewMapItem* record = NULL;
        if (!registry->LookupView(edge->m_child, record))
            continue;
        CString caption;
        record->GetCaption(caption);
        HTREEITEM item = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, caption,
                                           ImageOf(record->m_icon), ImageOf(record->m_selectedIcon), 0, 0, 0, parent,
                                           TVI_LAST);
        record->m_treeItem = item;
    }
    // These three folders start open. One that is missing from the current tree has no item and is
    // skipped.
    const EView expanded[] = {EViewConfigurations, EViewBasic, EViewAdvanced};
    for (EView view : expanded)
        if (HTREEITEM item = static_cast<HTREEITEM>(registry->GetViewTreeItem(view)))
            m_tree.Expand(item, TVE_EXPAND);
    // Mapped after the loop, when the inserted records have their handles; OnSelChanged finds its
    // record by item handle.
    registry->MapTreeItems();
    m_tree.RefreshItems(0);
    RelabelTree();
    return true;
}

bool CItemTreeView::RelabelTree()
{
    // Changes texts in place, so the selection and the open folders survive a change of language.
    // FillTree calls it on all its paths past the first check, also with an empty tree.
    CTavrelDoc* doc = GetTavrelDoc();
    if (!doc)
        return false;
    CPbxViewInfo* registry = doc->GetViewInfo();
    for (const CViewMapItem* row = g_viewTable; !row->IsEnd(); ++row) {
        CViewMapItem* record = NULL;
        // The table lists views of the whole program; those without an item in the current tree
        // are passed over.
        if (!registry->LookupView(row->m_id, record) || !record->m_treeItem)
            continue;
        CString caption;
        record->GetCaption(caption);
        m_tree.SetItemText(static_cast<HTREEITEM>(record->m_treeItem), caption);
    }
    // The remaining steps do not depend on any item: the caption, the pane's width and the outlook
    // bar follow the language even while the tree is empty.
    if (CStdLdbh* ldbh = AppLdbh())
        m_caption.UpdateCaption(ldbh->GetText(IDS_FOLDER_LIST), NULL);
    if (CMainFrame* frame = CMainFrame::GetMainFrame()) {
        frame->FitTreePane();
        frame->FillOutlookBar(doc);
    }
    return true;
}

// Entries not shown yet are measured from the root's: each level is one indent further
// right. German captions three levels down are wider than the pane's first width.
int CItemTreeView::MissingWidth()
{
    // Walks all entries with an explicit stack and keeps the right edge of the widest one, then
    // compares it with the client width. Nothing is expanded or scrolled for it.
    HTREEITEM root = m_tree.GetRootItem();
    CRect rootText, client;
    if (!root || !m_tree.GetItemRect(root, &rootText, TRUE))
        return 0;
    m_tree.GetClientRect(&client);
    CClientDC dc(&m_tree);
    CFont* old = dc.SelectObject(m_tree.GetFont());
    // The item rectangle is relative to the scrolled client area, so the horizontal scroll
    // position is added back. The padding is what the control adds around a text, taken from the
    // root's rectangle less its bare text.
    const int rootLeft = rootText.left + m_tree.GetScrollPos(SB_HORZ);
    const int padding = rootText.Width() - dc.GetTextExtent(m_tree.GetItemText(root)).cx;
    const int indent = static_cast<int>(m_tree.GetIndent());
    int right = 0;
    std::vector<std::pair<HTREEITEM, int>> pending{{root, 0}};
    while (!pending.empty()) {
        const std::pair<HTREEITEM, int> entry = pending.back();
        pending.pop_back();
        for (HTREEITEM item = entry.first; item; item = m_tree.GetNextSiblingItem(item)) {
            const int textWidth = dc.GetTextExtent(m_tree.GetItemText(item)).cx;
            // With the root's text at 20, an indent of 19, a padding of 4 and a caption of 100
            // pixels two levels down, the right edge is 20 + 38 + 100 + 4 = 162.
            right = std::max(right, rootLeft + entry.second * indent + textWidth + padding);
            if (HTREEITEM child = m_tree.GetChildItem(item))
                pending.push_back({child, entry.second + 1});
        }
    }
    // The tree's font must leave the device context before that context is released at the end of
    // the method.
    dc.SelectObject(old);
    // A visible vertical scroll bar is already taken off the client width, so it is added back and
    // then reserved once, whether it shows or not. A right edge of 162, a bar of 17 and 150 pixels
    // without bars give 162 + 17 - 150 = 29 missing.
    const int clientWithoutBars = client.Width() + ((m_tree.GetStyle() & WS_VSCROLL) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
    return right + ::GetSystemMetrics(SM_CXVSCROLL) - clientWithoutBars;
}

// ---------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------

void CItemTreeView::OnSelChanging(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (m_bSuppressSelection)
        return;
    // The ANSI and the Unicode notice both land here; the item handles lie at the same place in
    // both structures, and no text is read.
    NMTREEVIEWA* change = reinterpret_cast<NMTREEVIEWA*>(pNMHDR);
    CTavrelDoc* doc = GetTavrelDoc();
    // Nothing selected before: the tree chose its first entry by itself (filled after a
    // log-in, or focused), and no screen is left. Kept edits are pending from the
    // log-in on, and that choice must not ask about them.
    if (!doc || !doc->IsConnected() || !change->itemNew.hItem || !change->itemOld.hItem)
        return;
    HTREEITEM target = change->itemNew.hItem;
    // After a write the save question started, the same item is selected again.
    if (!doc->ConfirmPendingChanges([this, target]() { m_tree.SelectItem(target); }))
        *pResult = 1;
}

void CItemTreeView::ClearSelection()
{
    if (!m_tree.GetSafeHwnd())
        return;
    // Selecting nothing is a selection change too, so the flag keeps it from asking about edits.
    m_bSuppressSelection = true;
    m_tree.SelectItem(NULL);
    m_bSuppressSelection = false;
}

void CItemTreeView::OnSelChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (m_bSuppressSelection)
        return;
    CTavrelDoc* doc = GetTavrelDoc();
    CMainFrame* frame = CMainFrame::GetMainFrame();
    // Read from the control, not from the notice. With no item selected, or an item that has no
    // record, the current screen stays.
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!doc || !frame || !item)
        return;
    CViewMapItem* record = NULL;
    if (doc->GetViewInfo()->LookupTreeItem(item, record))
        frame->SelectView(doc, record, record);
}

void CItemTreeView::OnUpdate(CView*, LPARAM code, CObject* object)
{
    CTavrelDoc* doc = GetTavrelDoc();
    CStdViewUpdateHint* hint = dynamic_cast<CStdViewUpdateHint*>(object);
    // Updates without a hint object are told apart by their code: 1 refills in any state, the
    // system parameters refill while connected, and the others just repaint.
    if (!hint) {
        if ((code == kSystemParamsHint && doc && doc->IsConnected()) || code == 1)
            FillTree();
        else
            Redraw();
        return;
    }
    if (hint->HasType(Hint::hintSelectTreeItem) && doc) {
        CPbxViewInfo* registry = doc->GetViewInfo();
        HTREEITEM item = static_cast<HTREEITEM>(registry->GetViewTreeItem(hint->m_treeViewId));
        const EView parentView = GetParentView(registry->GetCurrentViewTree(), hint->m_treeViewId);
        CViewMapItem* parent = NULL;
        const bool parentHasRecord = registry->LookupView(parentView, parent);
        const bool parentIsTab = parentHasRecord && parent->m_className &&
                                 lstrcmpA(parent->m_className, "CStdTabView") == 0;
        // Follows a screen opened from elsewhere without opening it again. An entry whose parent
        // has no record is selected; one below a tab screen is selected unless that tab screen's
        // own entry is already selected, which then stays marked. Below any other parent the
        // selection is left alone.
        if (item && (!parentHasRecord || (parentIsTab && m_tree.GetSelectedItem() != parent->m_treeItem))) {
            m_bSuppressSelection = true;
            m_tree.SelectItem(item);
            m_bSuppressSelection = false;
        }
    }
    if (hint->HasType(Hint::hintDisconnected)) {
        // The document is no longer connected, so this empties the tree.
        FillTree();
        if (CMainFrame* frame = CMainFrame::GetMainFrame())
            frame->FillOutlookBar(doc);
    }
    // The end of reading a screen's items unlocks the tree, whatever disabled it before.
    if (hint->HasType(Hint::hintPbxNotification) && hint->m_noticeKind == UdbhNoticeRelay &&
        hint->m_notice == WM_LINK_READ_ITEMS_DONE)
        Enable(true);
    if (hint->HasType(Hint::hintEnable))
        Enable(hint->m_enable != 0);
}

// Redrawn when the state changes: the views are enabled and disabled several times
// while a screen's items are read, and a tree already in the state it is told looks
// the same after a redraw.
void CItemTreeView::Enable(bool enable)
{
    // Read before the call, since EnableWindow changes it. A real change also sends WM_ENABLE,
    // through which OnEnable passes the state to the tree control.
    const bool enabled = IsWindowEnabled() != FALSE;
    EnableWindow(enable);
    if (enabled != enable)
        Redraw();
}

void CItemTreeView::Redraw()
{
    // Paints at once, children included, instead of waiting for the next paint message.
    if (GetSafeHwnd())
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// ---------------------------------------------------------------------------
// Focus, keys, look
// ---------------------------------------------------------------------------

void CItemTreeView::OnCaptionButton()
{
    // Sends the same command as the hidden tool bar button, so the frame's OnFolderList handles
    // both.
    if (CWnd* frame = GetParentFrame())
        frame->SendMessage(WM_COMMAND, ID_FOLDER_LIST);
}

void CItemTreeView::PassFocusOn(WPARAM flags)
{
    // The parent gets this view's handle to know which pane the focus leaves. The Ctrl+Tab flag is
    // added to whatever flags the caller passes.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_PANE_FOCUS_LEAVE, flags | PANE_FOCUS_CTRL_TAB, reinterpret_cast<LPARAM>(m_hWnd));
}

void CItemTreeView::OnTreeKeyDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // Keys typed in the tree go to the control and reach the view as this notice; OnKeyDown covers
    // the case where the view itself has the focus.
    if (reinterpret_cast<NMKEY*>(pNMHDR)->nVKey == VK_TAB)
        PassFocusOn(0);
}

void CItemTreeView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_TAB)
        PassFocusOn(0);
    CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

LRESULT CItemTreeView::OnPaneFocus(WPARAM wParam, LPARAM)
{
    // Entering and leaving both end here: the request is passed on to the parent with its flags.
    PassFocusOn(wParam);
    return 0;
}

// The children cover the client area and OnDraw draws nothing, so erasing would just flicker.
BOOL CItemTreeView::OnEraseBkgnd(CDC*) { return TRUE; }

// The entry whose screen is shown stays marked while the focus is elsewhere (on the
// screen, the outlook bar). The tree marks it then with the face colour, which on a
// light face is hardly told from the window's white: a grey between the window and the
// shadow colour marks it instead.
void CItemTreeView::OnTreeCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMTVCUSTOMDRAW* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // The item stages are sent only if this first stage asks for them.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    }
    const HTREEITEM item = reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec);
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT || item != m_tree.GetSelectedItem() ||
        ::GetFocus() == m_tree.GetSafeHwnd() || !m_tree.IsWindowEnabled())
        return;
    const COLORREF window = ::GetSysColor(COLOR_WINDOW), shadow = ::GetSysColor(COLOR_3DSHADOW);
    // The mean is taken per colour channel: a window of 255 and a shadow of 160 give (255 + 160) /
    // 2 = 207.
    draw->clrTextBk = RGB((GetRValue(window) + GetRValue(shadow)) / 2, (GetGValue(window) + GetGValue(shadow)) / 2,
                          (GetBValue(window) + GetBValue(shadow)) / 2);
    draw->clrText = ::GetSysColor(COLOR_WINDOWTEXT);
}

void CItemTreeView::OnEnable(BOOL bEnable)
{
    if (!m_tree.GetSafeHwnd())
        return;
    m_tree.EnableWindow(bEnable);
    // Disabling the parent does not grey the tree by itself, so its background is switched along
    // with its state.
    m_tree.SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(::GetSysColor(bEnable ? COLOR_WINDOW : COLOR_3DLIGHT)));
}

void CItemTreeView::OnSetFocus(CWnd*)
{
    // The view keeps no focus of its own once the tree exists, so keys go straight to the entries.
    if (m_tree.GetSafeHwnd())
        m_tree.SetFocus();
}

LRESULT CItemTreeView::OnLanguageChanged(WPARAM wParam, LPARAM)
{
    if (wParam == LANGUAGE_CHANGED_CODE)
        RelabelTree();
    return 0;
}
