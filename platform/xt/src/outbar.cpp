// The outlook bar: folder buttons and the selected folder's shortcuts, drawn through
// a memory DC; clicks and delete questions go to the owner as XTWM_OUTBAR_NOTIFY.
#include "xt/controls.h"
#include "xt/memdc.h"

IMPLEMENT_DYNAMIC(CXTOutBarCtrl, CWnd)
BEGIN_MESSAGE_MAP(CXTOutBarCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONUP()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
// A large item: its icon, then its label on up to two lines, so that a label of a few
// words ("Call Charge Accounts") is read whole in a narrow bar.
const int ITEM_HEIGHT_LARGE = 74, ITEM_HEIGHT_SMALL = 22;
}

CXTOutBarCtrl::CXTOutBarCtrl()
    : m_nSelFolder(-1), m_nHighlighted(-1), m_nFirstItem(0), m_dwFlags(OBS_XT_DEFAULT), m_nAnimationTickCount(0),
      m_pLargeImages(NULL), m_pSmallImages(NULL), m_clrBack(xtAfxData.clrBackground), m_bBackSet(FALSE)
{
}

CXTOutBarCtrl::~CXTOutBarCtrl() {}

BOOL CXTOutBarCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwFlag)
{
    m_dwFlags = dwFlag;
    // The class has no background brush, since OnPaint fills the whole client area.
    CString cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), NULL);
    return CWnd::CreateEx(dwExStyle, cls, NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CXTOutBarCtrl::ModifyFlag(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw)
{
    // Removal comes first, so a flag named in both arguments ends up set.
    m_dwFlags = (m_dwFlags & ~dwRemove) | dwAdd;
    if (bRedraw && m_hWnd != NULL)
        Invalidate();
}

// The bar keeps bare pointers and does not delete the lists, so they must live as long as it may
// paint with them. If both size flags are given, both lists are replaced and the old large one is
// returned.
CImageList* CXTOutBarCtrl::SetImageList(CImageList* pImageList, DWORD nList)
{
    CImageList* pOld = (nList & OBS_XT_LARGEICON) ? m_pLargeImages : m_pSmallImages;
    if (nList & OBS_XT_LARGEICON)
        m_pLargeImages = pImageList;
    if (nList & OBS_XT_SMALLICON)
        m_pSmallImages = pImageList;
    if (m_hWnd != NULL)
        Invalidate();
    return pOld;
}

void CXTOutBarCtrl::SetBackColor(COLORREF clr)
{
    m_clrBack = clr;
    // Records that the colour was chosen by a caller, which OnPaint needs when it picks the label
    // colour.
    m_bBackSet = TRUE;
    if (m_hWnd != NULL)
        Invalidate();
}

int CXTOutBarCtrl::AddFolder(LPCTSTR lpszFolderName, DWORD_PTR dwData)
{
    Folder folder;
    folder.name = lpszFolderName;
    folder.data = dwData;
    m_folders.push_back(folder);
    // The first folder added becomes the selected one, so a bar with folders has a selection.
    if (m_nSelFolder < 0)
        m_nSelFolder = 0;
    if (m_hWnd != NULL)
        Invalidate();
    return (int)m_folders.size() - 1;
}

LRESULT CXTOutBarCtrl::NotifyOwner(WPARAM code, LPARAM info)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL)
        pOwner = GetParent();
    // Without anyone to ask the answer is 1, which the remove methods read as consent; 0 refuses
    // the deletion.
    return pOwner != NULL ? pOwner->SendMessage(XTWM_OUTBAR_NOTIFY, code, info) : 1;
}

BOOL CXTOutBarCtrl::RemoveFolder(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetFolderCount())
        return FALSE;
    // The owner is asked before anything is erased, so the index still names the folder in
    // question. A bar without a window removes it without asking.
    if (m_hWnd != NULL && NotifyOwner(OBN_XT_DELETEFOLDER, nIndex) == 0)
        return FALSE;
    m_folders.erase(m_folders.begin() + nIndex);
    // Keeps the same folder selected where possible: with 4 folders and 2 selected, removing 0
    // makes it 1. If the selected folder itself goes, the one after it takes its index, or the new
    // last one is selected; removing the sole folder leaves -1.
    if (m_nSelFolder >= GetFolderCount())
        m_nSelFolder = GetFolderCount() - 1;
    else if (m_nSelFolder > nIndex)
        m_nSelFolder--;
    m_nHighlighted = -1;
    m_nFirstItem = 0;
    if (m_hWnd != NULL)
        Invalidate();
    return TRUE;
}

void CXTOutBarCtrl::SetSelFolder(int nIndex)
{
    // Selecting the current folder again changes nothing, so its scroll position and highlight
    // stay.
    if (nIndex < 0 || nIndex >= GetFolderCount() || nIndex == m_nSelFolder)
        return;
    m_nSelFolder = nIndex;
    // Highlight and scroll position are indexes into the selected folder's items and mean nothing
    // in another.
    m_nHighlighted = -1;
    m_nFirstItem = 0;
    if (m_hWnd != NULL)
        Invalidate();
}

int CXTOutBarCtrl::InsertItem(int nFolder, int nIndex, LPCTSTR lpszItemName, int nImage, DWORD_PTR dwData)
{
    if (nFolder < 0 || nFolder >= GetFolderCount())
        return -1;
    std::vector<Item>& items = m_folders[nFolder].items;
    // A position out of range, such as -1, appends; the return value tells where the item really
    // went.
    if (nIndex < 0 || nIndex > (int)items.size())
        nIndex = (int)items.size();
    Item item = {lpszItemName, nImage, dwData};
    items.insert(items.begin() + nIndex, item);
    if (m_hWnd != NULL)
        Invalidate();
    return nIndex;
}

// Works on the selected folder's items, with the same question to the owner as RemoveFolder.
BOOL CXTOutBarCtrl::RemoveItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetItemCount())
        return FALSE;
    if (m_hWnd != NULL && NotifyOwner(OBN_XT_DELETEITEM, nIndex) == 0)
        return FALSE;
    std::vector<Item>& items = m_folders[m_nSelFolder].items;
    items.erase(items.begin() + nIndex);
    m_nHighlighted = -1;
    if (m_hWnd != NULL)
        Invalidate();
    return TRUE;
}

int CXTOutBarCtrl::GetItemCount() const
{
    // Gives 0 when no folder is selected, so an index checked against this count can be used on
    // m_folders[m_nSelFolder] without a further test.
    return m_nSelFolder >= 0 && m_nSelFolder < GetFolderCount() ? (int)m_folders[m_nSelFolder].items.size() : 0;
}

DWORD_PTR CXTOutBarCtrl::GetItemData(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_folders[m_nSelFolder].items[nIndex].data : 0;
}

CString CXTOutBarCtrl::GetItemText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_folders[m_nSelFolder].items[nIndex].text : CString();
}

void CXTOutBarCtrl::HighlightItem(int nIndex, BOOL)
{
    // An index out of range takes the highlight away.
    m_nHighlighted = nIndex >= 0 && nIndex < GetItemCount() ? nIndex : -1;
    if (m_hWnd != NULL)
        Invalidate();
}

int CXTOutBarCtrl::FolderButtonHeight() const
{
    return 22;
}

// Folders up to the selected one are stacked from the top, the rest from the bottom, with the
// items between. With 4 folders, 1 selected and a client height of 300, they lie at 0-22, 22-44,
// 256-278 and 278-300.
CRect CXTOutBarCtrl::GetFolderRect(int nFolder) const
{
    CRect rc;
    GetClientRect(&rc);
    int h = FolderButtonHeight();
    if (nFolder <= m_nSelFolder)
        return CRect(rc.left, rc.top + nFolder * h, rc.right, rc.top + (nFolder + 1) * h);
    int fromBottom = GetFolderCount() - nFolder;
    return CRect(rc.left, rc.bottom - fromBottom * h, rc.right, rc.bottom - (fromBottom - 1) * h);
}

int CXTOutBarCtrl::ItemHeight() const
{
    // Small items need the small flag without the large one; both or neither give large. OnPaint
    // uses the same rule for the icons, and the two must agree.
    return (m_dwFlags & OBS_XT_SMALLICON) && !(m_dwFlags & OBS_XT_LARGEICON) ? ITEM_HEIGHT_SMALL : ITEM_HEIGHT_LARGE;
}

CRect CXTOutBarCtrl::ItemArea() const
{
    CRect rc;
    GetClientRect(&rc);
    const int bottom = m_nSelFolder + 1 < GetFolderCount() ? GetFolderRect(m_nSelFolder + 1).top : rc.bottom;
    // Leaves a gap of 4 under the selected folder's button. In the example of 4 folders and a
    // height of 300 the items get 48 to 256.
    return CRect(rc.left, rc.top + (m_nSelFolder + 1) * FolderButtonHeight() + 4, rc.right, bottom);
}

CRect CXTOutBarCtrl::GetItemRect(int nIndex) const
{
    const CRect area = ItemArea();
    const int h = ItemHeight();
    // Items scrolled off get rectangles above the area. With large items, the area starting at 48
    // and m_nFirstItem at 1, item 2 lies at 122-196.
    const int top = area.top + (nIndex - m_nFirstItem) * h;
    return CRect(area.left, top, area.right, top + h);
}

BOOL CXTOutBarCtrl::IsItemVisible(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetItemCount())
        return FALSE;
    const CRect area = ItemArea();
    const CRect rc = GetItemRect(nIndex);
    // An item has to fit whole: in an area from 48 to 256 two large items do, while a third would
    // end at 270 and is neither drawn nor clickable.
    return rc.top >= area.top && rc.bottom <= area.bottom;
}

BOOL CXTOutBarCtrl::CanScroll(BOOL bDown) const
{
    if (!bDown)
        return m_nFirstItem > 0;
    // There is more below as long as the last item ends under the area, so scrolling stops once it
    // is fully in view.
    return GetItemCount() > 0 && GetItemRect(GetItemCount() - 1).bottom > ItemArea().bottom;
}

CRect CXTOutBarCtrl::GetScrollButtonRect(BOOL bDown) const
{
    const int size = 16, margin = 3;
    const CRect area = ItemArea();
    const int top = bDown ? area.bottom - margin - size : area.top + margin;
    return CRect(area.right - margin - size, top, area.right - margin, top + size);
}

int CXTOutBarCtrl::FolderAt(CPoint pt) const
{
    for (int i = 0; i < GetFolderCount(); i++)
        if (GetFolderRect(i).PtInRect(pt))
            return i;
    return -1;
}

int CXTOutBarCtrl::ItemAt(CPoint pt) const
{
    // Items run downwards, so after the first that does not fit none of the later ones can.
    for (int i = m_nFirstItem; i < GetItemCount() && IsItemVisible(i); i++)
        if (GetItemRect(i).PtInRect(pt))
            return i;
    return -1;
}

void CXTOutBarCtrl::OnLButtonUp(UINT, CPoint point)
{
    int nFolder = FolderAt(point);
    if (nFolder >= 0) {
        SetSelFolder(nFolder);
        return;
    }
    for (BOOL bDown : {FALSE, TRUE}) {
        // The arrows lie over the items, so they are tested before them; CanScroll comes first
        // because an arrow that is not drawn must not take clicks from the item beneath.
        if (CanScroll(bDown) && GetScrollButtonRect(bDown).PtInRect(point)) {
            m_nFirstItem += bDown ? 1 : -1;
            Invalidate();
            return;
        }
    }
    int nItem = ItemAt(point);
    if (nItem >= 0) {
        // The highlight is set before the owner is told, so a handler that changes it has the last
        // word.
        HighlightItem(nItem);
        NotifyOwner(OBN_XT_ITEMCLICK, nItem);
    }
}

void CXTOutBarCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A taller bar shows the shortcuts scrolled away again.
    while (m_nFirstItem > 0 && GetItemRect(GetItemCount() - 1).bottom + ItemHeight() <= ItemArea().bottom)
        m_nFirstItem--;
    Invalidate();
}

BOOL CXTOutBarCtrl::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased: OnPaint covers it in one copy, and erasing first would
    // flicker.
    return TRUE;
}

void CXTOutBarCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect rc;
    GetClientRect(&rc);
    // Declared after the paint DC and so destroyed before it: the destructor copies the finished
    // picture to the window while painting is still open.
    CXTMemDC dc(&paint, rc, m_clrBack);
    CFont* pOld = dc.SelectObject(&xtAfxData.font);
    dc.SetBkMode(TRANSPARENT);
    const BOOL bLarge = (m_dwFlags & OBS_XT_LARGEICON) || !(m_dwFlags & OBS_XT_SMALLICON);
    CImageList* pImages = bLarge ? m_pLargeImages : m_pSmallImages;
    const int cxIcon = bLarge ? 32 : 16;
    for (int i = m_nFirstItem; i < GetItemCount() && IsItemVisible(i); i++) {
        CRect rcItem = GetItemRect(i);
        const Item& item = m_folders[m_nSelFolder].items[i];
        // Sets just the top left corner; the lines below add the size, 32 or 16 each way.
        CRect rcIcon = bLarge ? CRect(rcItem.CenterPoint().x - cxIcon / 2, rcItem.top + 4, 0, 0)
                              : CRect(rcItem.left + 6, rcItem.top + 3, 0, 0);
        rcIcon.right = rcIcon.left + cxIcon;
        rcIcon.bottom = rcIcon.top + cxIcon;
        if (i == m_nHighlighted) {
            CRect rcFrame = rcIcon;
            rcFrame.InflateRect(2, 2);
            dc.Draw3dRect(rcFrame, xtAfxData.clr3DHilight, xtAfxData.clr3DDkShadow);
        }
        // An item with a negative image index, or a bar without a list, leaves the icon's place
        // empty and keeps the label where it was.
        if (pImages != NULL && item.image >= 0)
            pImages->Draw(&dc, item.image, rcIcon.TopLeft(), ILD_TRANSPARENT);
        // A large item of 74 spends 4 above the icon, 32 on it and 4 below it, which leaves 34 for
        // the label.
        CRect rcText = bLarge ? CRect(rcItem.left + 2, rcIcon.bottom + 4, rcItem.right - 2, rcItem.bottom)
                              : CRect(rcIcon.right + 6, rcItem.top, rcItem.right - 2, rcItem.bottom);
        // Labels take the window colour, unless a caller set the background to the button face,
        // where they turn grey. A default background that happens to match the face does not
        // count.
        dc.SetTextColor(m_bBackSet && m_clrBack == xtAfxData.clr3DFace ? xtAfxData.clrGrayText : xtAfxData.clrWindow);
        // DT_EDITCONTROL leaves out a last line that would be cut through, and DT_NOPREFIX shows
        // an ampersand in a name as it is.
        dc.DrawText(item.text, rcText,
                    (bLarge ? DT_CENTER | DT_TOP | DT_WORDBREAK | DT_EDITCONTROL : DT_LEFT | DT_VCENTER | DT_SINGLELINE)
                        | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    // Drawn after the items so that the arrows stay on top of them.
    for (BOOL bDown : {FALSE, TRUE}) {
        CRect rcArrow = GetScrollButtonRect(bDown);
        if (CanScroll(bDown))
            ::DrawFrameControl(dc.GetSafeHdc(), &rcArrow, DFC_SCROLL, bDown ? DFCS_SCROLLDOWN : DFCS_SCROLLUP);
    }
    for (int i = 0; i < GetFolderCount(); i++) {
        CRect rcFolder = GetFolderRect(i);
        dc.FillSolidRect(rcFolder, xtAfxData.clr3DFace);
        dc.Draw3dRect(rcFolder, xtAfxData.clr3DHilight, xtAfxData.clr3DShadow);
        dc.SetTextColor(xtAfxData.clrBtnText);
        dc.DrawText(m_folders[i].name, rcFolder, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    // The shared font must be out of the DC before the DC is destroyed.
    dc.SelectObject(pOld);
}
