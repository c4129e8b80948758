// The common-control wrappers: creation with their system classes, item texts
// and image lists, and the owner-draw messages their parents reflect to them.
#include "afx/listctrl.h"
#include "afx/treectrl.h"
#include "afx/tabctrl.h"
#include "afx/headerctrl.h"
#include "afx/tooltipctrl.h"
#include "afx/comboboxex.h"
#include "window_internal.h"

// Wraps the system's common controls in window classes whose methods mostly fill an item structure
// and send it to the control as a message. The Create methods register the common-control classes
// first and then make the window. Texts, images and item data live in the system control and no
// copy is kept here, so the item methods need the window to exist. Header and list also take the
// WM_DRAWITEM their parent sends back and hand it to DrawItem, while other messages go on to CWnd.
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CComboBoxEx, CComboBox)

namespace {

// Shared by the controls that differ only in their system class. They start without a window text,
// hence the NULL passed on as the name.
BOOL CreateControl(CWnd* pWnd, LPCTSTR lpszClass, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Must come first: creating a window of a class that is not yet registered fails.
    AfxInitCommonControlClasses();
    // The qualified name binds to CWnd's own Create, so a Create of the control class cannot be
    // picked and call back into this helper.
    return pWnd->CWnd::Create(lpszClass, NULL, dwStyle, rect, pParentWnd, nID);
}

// WM_DRAWITEM reflected from the parent reaches the control's DrawItem.
template <class Control>
BOOL DrawItemNotify(Control* pControl, UINT message, LPARAM lParam, LRESULT* pResult)
{
    // FALSE tells OnChildNotify to try CWnd next; only the draw message is taken here.
    if (message != WM_DRAWITEM)
        return FALSE;
    pControl->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // The result is optional here: a caller that passes NULL still gets its item drawn.
    if (pResult != NULL)
        *pResult = TRUE;
    return TRUE;
}

}  // namespace

// ---------------------------------------------------------------------------
// Header

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_HEADERA, dwStyle, rect, pParentWnd, nID);
}

// Draws nothing, yet DrawItemNotify still reports the message as handled. A header with
// owner-drawn items therefore needs a derived class that overrides this.
void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The || stops at the first handler that returns nonzero, so CWnd does not see a WM_DRAWITEM
    // that DrawItem has already served.
    return DrawItemNotify(this, message, lParam, pResult) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------------------
// List

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_LISTVIEWA, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    // The structure is not cleared, so the mask must name exactly the fields that are set; the
    // control ignores the rest.
    LVCOLUMNA column;
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // -1 means "not given" for the width and the subitem. Its mask bit then stays off: a call with
    // nWidth 80 and nSubItem -1 sends text, format and width only.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    // The header is a child window that the list view makes itself, and it may have none; NULL is
    // returned then.
    HWND hWnd = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    return hWnd != NULL ? static_cast<CHeaderCtrl*>(CWnd::FromHandle(hWnd)) : NULL;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    // Cleared, so the subitem index is 0, which LVM_INSERTITEM demands: a new row starts with its
    // main item, and the other columns are filled later through SetItemText.
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(&item);
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    // No mask or item index is set: this message takes the row from wParam and always deals with
    // text. cchTextMax counts the terminating null too.
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    item.cchTextMax = nLen;
    item.pszText = lpszText;
    return (int)SendMessage(LVM_GETITEMTEXTA, (WPARAM)nItem, (LPARAM)&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The text's length is not asked for: grow the buffer until the text fits.
    CString str;
    // A result of nLen - 1 may be a cut text, so it counts as too long. A text of 300 characters
    // first yields 255, which is not below 255; the second round with 512 yields 300 and ends the
    // loop. At 65536 the text is taken as it is, so the loop ends in any case.
    for (int nLen = 256;; nLen *= 2) {
        int nRes = GetItemText(nItem, nSubItem, str.GetBufferSetLength(nLen), nLen);
        if (nRes < nLen - 1 || nLen >= 65536) {
            // Passing the length cuts the string to the characters really copied and drops the
            // rest of the buffer.
            str.ReleaseBuffer(nRes);
            return str;
        }
    }
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszText);
    return (BOOL)SendMessage(LVM_SETITEMTEXTA, (WPARAM)nItem, (LPARAM)&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // 0 is returned for a failed read as well as for a stored 0, so callers cannot tell the two
    // apart by the result.
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMA item = {};
    // Only the bits in nMask change. With nMask LVIS_SELECTED | LVIS_FOCUSED and nState
    // LVIS_FOCUSED the item gets the focus and loses its selection; its other states stay.
    item.stateMask = nMask;
    item.state = nState;
    return (BOOL)SendMessage(LVM_SETITEMSTATE, (WPARAM)nItem, (LPARAM)&item);
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // The message reads the wanted part (bounds, icon, label) from the left field and then
    // overwrites the whole rectangle, so this must be set before sending.
    lpRect->left = (LONG)nCode;
    return (BOOL)SendMessage(LVM_GETITEMRECT, (WPARAM)nItem, (LPARAM)lpRect);
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    // On entry top carries the column and left the wanted area; the control replaces both with the
    // real coordinates. What ref held before is lost.
    ref.top = iSubItem;
    ref.left = nArea;
    return (BOOL)SendMessage(LVM_GETSUBITEMRECT, (WPARAM)iItem, (LPARAM)&ref);
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info = {};
    info.pt = pt;
    // The point is in client coordinates. The result is -1 when no item is hit, and the flags then
    // still tell where the point lies.
    int nItem = HitTest(&info);
    if (pFlags != NULL)
        *pFlags = info.flags;
    return nItem;
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // Returns the list that was set before. The list view destroys its image lists along with
    // itself unless it has the style LVS_SHAREIMAGELISTS, so a list used elsewhere needs that
    // style.
    return CImageList::FromHandle(
        (HIMAGELIST)SendMessage(LVM_SETIMAGELIST, (WPARAM)nImageListType, (LPARAM)pImageList->GetSafeHandle()));
}

CImageList* CListCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(LVM_GETIMAGELIST, (WPARAM)nImageList));
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return DrawItemNotify(this, message, lParam, pResult) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------------------
// Tree

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_TREEVIEWA, dwStyle, rect, pParentWnd, nID);
}

// The other overloads with a text end up here. nMask decides which of the values the control
// reads; values without their bit are ignored, whatever is passed for them.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTA tvis = {};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = nMask;
    tvis.item.pszText = const_cast<LPSTR>(lpszItem);
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    // The zeros are only placeholders: with TVIF_TEXT alone the control does not read image, state
    // or data.
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    // The text is copied into a fixed buffer, so at most 1023 characters and the terminating null
    // come back; longer texts are cut.
    char szText[1024] = "";
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = szText;
    item.cchTextMax = sizeof szText;
    GetItem(&item);
    return CString(szText);
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    return SetItem(&item);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEMA item = {};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    // When the read fails, both indexes are set to 0 from the cleared structure. As 0 is also a
    // real image index, callers must look at the result.
    BOOL bResult = GetItem(&item);
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return bResult;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TVITEMA item = {};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    return SetItem(&item);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEMA item = {};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    // As with the list, 0 stands for a failed read and for a stored 0 alike.
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEMA item = {};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}

// The handle of the item goes in through the rectangle itself: it is written over the first bytes,
// which on 64-bit Windows are left and top together. The control then replaces it with the
// coordinates, of the label alone if bTextOnly is set, otherwise of the whole line. The result is
// FALSE for an item that is not visible.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    return (BOOL)SendMessage(TVM_GETITEMRECT, (WPARAM)bTextOnly, (LPARAM)lpRect);
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info = {};
    info.pt = pt;
    // NULL means that no item lies at the point; the flags are filled in either way.
    HTREEITEM hItem = (HTREEITEM)SendMessage(TVM_HITTEST, 0, (LPARAM)&info);
    if (pFlags != NULL)
        *pFlags = info.flags;
    return hItem;
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // Unlike a list view, a tree view does not destroy its image lists, so they stay with whoever
    // made them and must outlive their use here.
    return CImageList::FromHandle(
        (HIMAGELIST)SendMessage(TVM_SETIMAGELIST, (WPARAM)nImageListType, (LPARAM)pImageList->GetSafeHandle()));
}

CImageList* CTreeCtrl::GetImageList(UINT nImageList) const
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TVM_GETIMAGELIST, (WPARAM)nImageList));
}

// ---------------------------------------------------------------------------
// Tab

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_TABCONTROLA, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    TCITEMA item = {};
    // A negative nImage leaves TCIF_IMAGE out of the mask, so the -1 copied into iImage is not
    // read and the tab gets no picture.
    item.mask = TCIF_TEXT | (nImage >= 0 ? TCIF_IMAGE : 0);
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(nItem, &item);
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TCM_SETIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}

// ---------------------------------------------------------------------------
// Tool tips

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    AfxInitCommonControlClasses();
    // Tips must show above other windows, hence the topmost popup. TTS_NOPREFIX keeps an ampersand
    // in a text visible instead of treating it as a shortcut mark. The parent given here becomes
    // the owner of the popup.
    if (!CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, NULL, WS_POPUP | TTS_NOPREFIX | dwStyle, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), NULL))
        return FALSE;
    return TRUE;
}

// Builds the key under which the control knows a tool: the pair hwnd and uId. Adding, deleting,
// updating and reading all go through here, so a later call finds its tool only with the same pWnd
// and nIDTool that AddTool was given.
void CToolTipCtrl::FillInToolInfo(TTTOOLINFOA& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    ZeroMemory(&ti, sizeof ti);
    // The size of the first form of the structure, which older versions of the common controls
    // accept too; they refuse a larger one.
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    HWND hWnd = pWnd->GetSafeHwnd();
    // Without an id the whole window is the tool: it is known by its own handle, with its parent
    // as hwnd. With an id, the tool is an area inside pWnd.
    if (nIDTool == 0) {
        ti.hwnd = ::GetParent(hWnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = (UINT_PTR)hWnd;
    } else {
        ti.hwnd = hWnd;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRectTool != NULL)
        ti.rect = *lpRectTool;
    else if (nIDTool == 0)
        ti.uFlags |= TTF_SUBCLASS;
    // The const_cast only satisfies the field's type; the control copies the text while adding the
    // tool, so a temporary string is enough.
    ti.lpszText = const_cast<LPSTR>(lpszText);
    return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    CString strText;
    strText.LoadString(nIDText);
    // Goes on to the text overload. strText lives until that call returns, which is as long as the
    // text is needed.
    return AddTool(pWnd, strText, lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOLA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // Only the text of an existing tool is replaced; its area and flags stay as AddTool set them.
    ti.lpszText = const_cast<LPSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    char szText[256] = "";
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = szText;
    SendMessage(TTM_GETTEXTA, 0, (LPARAM)&ti);
    str = szText;
}

// ---------------------------------------------------------------------------
// Extended combo box

BOOL CComboBoxEx::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_COMBOBOXEXA, dwStyle, rect, pParentWnd, nID);
}

CImageList* CComboBoxEx::SetImageList(CImageList* pImageList)
{
    // This message belongs to the extended combo box alone; a plain COMBOBOX window has no image
    // list. The previous list is returned.
    return CImageList::FromHandle((HIMAGELIST)SendMessage(CBEM_SETIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}
