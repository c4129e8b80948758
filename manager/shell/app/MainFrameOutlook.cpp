// The outlook bar: two folders with the screens below Basic and Advanced of the
// navigation tree, as shortcuts.
#include "MainFrame.h"

#include "ItemTreeView.h"
#include "ShellIds.h"
#include "StdLdbh.h"
#include "StdSplitView.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"

namespace {

using namespace _PbxViewInfo;

const int kOutlookWidth = 125;
const DWORD kOutlookFlags = 0xFC;
const DWORD kOutlookExtraFlag = 0x100;
const int kAnimationTick = 10;

// Turns both delete questions off for as long as it lives.
class CQuietDeletes {
public:
    CQuietDeletes(bool& folder, bool& shortcut) : m_folder(folder), m_shortcut(shortcut)
    {
        m_folder = m_shortcut = false;
    }
    // Sets both to true instead of restoring earlier values, so the questions are on after every
    // refill, whatever they were before.
    ~CQuietDeletes() { m_folder = m_shortcut = true; }

private:
    bool& m_folder;
    bool& m_shortcut;
};

}  // namespace

bool CMainFrame::CreateOutlookBar()
{
    // The outer split must exist already, as it becomes the parent; OnCreateClient keeps to that
    // order.
    if (!m_wndOutBar.CreateEx(WS_EX_STATICEDGE, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_pOuterSplit, 0,
                              kOutlookFlags))
        return false;
    // The parent is the split, but the notices are answered by the frame's OnOutBarNotify, so the
    // frame has to be the owner.
    m_wndOutBar.SetOwner(this);
    m_pOuterSplit->GetLayout()->SetPaneWnd(0, false, &m_wndOutBar, kOutlookWidth);
    m_largeImages.Create(32, 32, ILC_COLOR24 | ILC_MASK, 2, 1);
    m_smallImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 1);
    HINSTANCE resources = AfxGetResourceHandle();
    auto addIcon = [&](int icon) {
        if (icon == -1)
            return;
        HICON large = static_cast<HICON>(::LoadImageA(resources, MAKEINTRESOURCEA(icon), IMAGE_ICON, 32, 32, 0));
        HICON small = static_cast<HICON>(::LoadImageA(resources, MAKEINTRESOURCEA(icon), IMAGE_ICON, 16, 16, 0));
        // Only a pair goes in, which keeps both lists in step, so one index from the map fits
        // either size. After five pairs, a small icon added alone would put the next icon at 5 in
        // one list and 6 in the other. An icon lacking a size gets no map entry.
        if (large && small) {
            m_iconMap[icon] = m_largeImages.Add(large);
            m_smallImages.Add(small);
        }
        // The image list keeps its own copy of the picture, and icons loaded without LR_SHARED
        // have to be destroyed by the caller.
        if (large)
            ::DestroyIcon(large);
        if (small)
            ::DestroyIcon(small);
    };
    for (const CViewMapItem* record = g_viewTable; !record->IsEnd(); ++record) {
        addIcon(record->m_icon);
        addIcon(record->m_selectedIcon);
    }
    addIcon(IDI_OUTLOOK_EXTRA_FIRST);
    addIcon(IDI_OUTLOOK_EXTRA_SECOND);
    m_wndOutBar.SetAnimationTickCount(kAnimationTick);
    m_wndOutBar.ModifyFlag(0, kOutlookExtraFlag);
    m_wndOutBar.SetImageList(&m_largeImages, 2);
    m_wndOutBar.SetImageList(&m_smallImages, 1);
    return true;
}

void CMainFrame::FillOutlookBar(CTavrelDoc* doc)
{
    if (!m_wndOutBar.GetSafeHwnd() || !doc)
        return;
    // OnOutBarNotify asks before a deletion only while these flags are on, so emptying the bar
    // here brings up no question.
    CQuietDeletes quiet(m_bConfirmFolderDelete, m_bConfirmShortcutDelete);
    const int folder = m_wndOutBar.GetSelFolder();
    const int highlighted = m_wndOutBar.GetHighlightedItem();
    // Removed from the end, so the folders still to go keep their indexes.
    while (m_wndOutBar.GetFolderCount() > 0)
        m_wndOutBar.RemoveFolder(m_wndOutBar.GetFolderCount() - 1);
    // Shared by both folders and not reset between them: after four shortcuts in the first, the
    // second starts at 4.
    int counter = 0;
    AddOutlookFolder(0, counter, doc, EViewBasic);
    AddOutlookFolder(1, counter, doc, EViewAdvanced);
    // The old positions are restored only if they still exist. The folder comes first, because the
    // bar's item count is that of the selected folder.
    if (folder >= 0 && folder < m_wndOutBar.GetFolderCount()) {
        m_wndOutBar.SetSelFolder(folder);
        if (highlighted >= 0 && highlighted < m_wndOutBar.GetItemCount())
            m_wndOutBar.HighlightItem(highlighted);
    }
    m_wndOutBar.Invalidate();
}

void CMainFrame::AddOutlookFolder(int folder, int& counter, CTavrelDoc* doc, EView node)
{
    CPbxViewInfo* registry = doc->GetViewInfo();
    HTREEITEM item = static_cast<HTREEITEM>(registry->GetViewTreeItem(node));
    CViewMapItem* record = NULL;
    // The shortcuts are read from the navigation tree, so it must be filled first. A node without
    // a tree item adds no folder at all.
    if (!item || !m_pTreeView || !registry->LookupTreeItem(item, record))
        return;
    CString caption;
    record->GetCaption(caption);
    // The bar's own index is used below, not the parameter: if the first folder was left out, the
    // second one gets index 0.
    const int index = m_wndOutBar.AddFolder(caption, 0);
    CTreeCtrl& tree = m_pTreeView->GetTreeCtrl();
    // Only direct children become shortcuts; entries nested deeper are not visited.
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child)) {
        CViewMapItem* childRecord = NULL;
        if (!registry->LookupTreeItem(child, childRecord))
            continue;
        auto image = m_iconMap.find(childRecord->m_icon);
        if (image == m_iconMap.end())
            continue;
        CString text;
        childRecord->GetCaption(text);
        // The record's address travels as the item's data and comes back in OnOutBarNotify, so the
        // records must outlive the shortcuts.
        m_wndOutBar.InsertItem(index, counter++, text, image->second, reinterpret_cast<DWORD_PTR>(childRecord));
    }
    (void)folder;
}

// For the two delete notices the result is the decision: 0 keeps the shortcut or folder, 1 lets it
// go. Without a text handler nothing is asked and the deletion goes ahead.
LRESULT CMainFrame::OnOutBarNotify(WPARAM code, LPARAM info)
{
    CStdLdbh* ldbh = AppLdbh();
    switch (code) {
    case OBN_XT_ITEMCLICK: {
        CViewMapItem* record = reinterpret_cast<CViewMapItem*>(m_wndOutBar.GetItemData(static_cast<int>(info)));
        if (!record)
            return 1;
        // Going through the tree keeps its selection in step with the screen. Only a record
        // without a tree item is shown directly.
        if (record->m_treeItem && m_pTreeView)
            m_pTreeView->GetTreeCtrl().SelectItem(static_cast<HTREEITEM>(record->m_treeItem));
        else
            ShowView(m_pDocument, record->m_id);
        return 1;
    }
    case OBN_XT_DELETEITEM:
        if (m_bConfirmShortcutDelete && ldbh &&
            ldbh->ShowMessage(IDS_OUTLOOK_REMOVE_SHORTCUT, MB_ICONEXCLAMATION | MB_YESNO, 0) == IDNO)
            return 0;
        return 1;
    case OBN_XT_DELETEFOLDER:
        if (m_bConfirmFolderDelete && ldbh &&
            ldbh->ShowMessage(IDS_OUTLOOK_REMOVE_FOLDER, MB_ICONEXCLAMATION | MB_YESNO, 0) == IDNO)
            return 0;
        return 1;
    default:
        return 1;
    }
}
