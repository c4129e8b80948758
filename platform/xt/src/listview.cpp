/*
 * Ties a list's header to its sort state, so that a click on a column sorts the list and moves the
 * arrow. Header notifications reach the window's OnNotify, which offers them to the shared
 * OnNotifyImpl first and falls back to the MFC class when that returns FALSE. From there
 * OnHeaderClick asks SortList to do the sorting and, on success, records column and direction and
 * passes them to the flat header. The arrow appears once SubclassHeader has attached the header,
 * which needs a created list window, and ShowSortArrow has turned it on.
 */
#include "xt/listview.h"

IMPLEMENT_DYNAMIC(CXTFlatHeaderCtrl, CHeaderCtrl)
BEGIN_MESSAGE_MAP(CXTFlatHeaderCtrl, CHeaderCtrl)
END_MESSAGE_MAP()

CXTFlatHeaderCtrl::CXTFlatHeaderCtrl() : m_nMargin(6), m_nSortCol(-1), m_bAscending(TRUE), m_bSortArrow(FALSE) {}

CXTFlatHeaderCtrl::~CXTFlatHeaderCtrl() {}

void CXTFlatHeaderCtrl::InitializeHeader(bool bBoldFont)
{
    // The font belongs to xtAfxData; the header just refers to it, so it has to outlive the
    // window.
    SetFont(bBoldFont ? &xtAfxData.fontBold : &xtAfxData.font);
    SendMessage(HDM_SETBITMAPMARGIN, (WPARAM)m_nMargin);
}

void CXTFlatHeaderCtrl::ShowSortArrow(BOOL bShow)
{
    m_bSortArrow = bShow;
    // Zero clears both arrow bits. The column stays remembered, so turning the arrow on again
    // brings it back in the same place.
    ShowArrowAt(m_nSortCol, bShow ? (m_bAscending ? HDF_SORTUP : HDF_SORTDOWN) : 0);
}

// Returns the column that was sorted before, -1 for none. While arrows are turned off the new
// column and direction are still recorded, ready for ShowSortArrow.
int CXTFlatHeaderCtrl::SetSortImage(int nCol, BOOL bAsc)
{
    int nOld = m_nSortCol;
    if (nOld != nCol)
        ShowArrowAt(nOld, 0);
    m_nSortCol = nCol;
    m_bAscending = bAsc;
    if (m_bSortArrow)
        ShowArrowAt(nCol, bAsc ? HDF_SORTUP : HDF_SORTDOWN);
    return nOld;
}

void CXTFlatHeaderCtrl::ShowArrowAt(int nCol, int nArrow)
{
    // Callers pass the remembered column unchecked: -1, meaning no sort yet, ends here, as does a
    // column the header no longer has.
    if (m_hWnd == NULL || nCol < 0 || nCol >= GetItemCount())
        return;
    HDITEMA item;
    ZeroMemory(&item, sizeof item);
    item.mask = HDI_FORMAT;
    GetItem(nCol, &item);
    // The format is read first because SetItem replaces it whole: alignment and the other bits
    // must survive the change of arrow.
    item.fmt = (item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN)) | nArrow;
    SetItem(nCol, &item);
}

// Returns 0 both for a column without an arrow and for one that cannot be read.
int CXTFlatHeaderCtrl::GetArrowOf(int nCol) const
{
    HDITEMA item;
    ZeroMemory(&item, sizeof item);
    item.mask = HDI_FORMAT;
    if (!const_cast<CXTFlatHeaderCtrl*>(this)->GetItem(nCol, &item))
        return 0;
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

// ---------------------------------------------------------------------------

CXTListCtrlBase::CXTListCtrlBase() : m_nSortedCol(-1), m_bAscending(true), m_wHeaderWord(0), m_bNoColSizing(false) {}

CXTListCtrlBase::~CXTListCtrlBase() {}

// Returns false when the header is already attached, so a second call changes nothing, and when
// the list has no window or no header yet.
bool CXTListCtrlBase::SubclassHeader(bool bBoldFont)
{
    CListCtrl& list = GetListCtrlImpl();
    if (m_flatHeader.m_hWnd != NULL || list.m_hWnd == NULL)
        return false;
    HWND hHeader = (HWND)list.SendMessage(LVM_GETHEADER);
    if (hHeader == NULL || !m_flatHeader.SubclassWindow(hHeader))
        return false;
    m_flatHeader.InitializeHeader(bBoldFont);
    return true;
}

// Reports that nothing was sorted; while this version is the one called, OnHeaderClick leaves
// column, direction and arrow as they were.
bool CXTListCtrlBase::SortList(int, bool)
{
    return false;
}

// Both arrays need at least nCols entries. If an insertion fails, the columns added before it stay
// in the list.
bool CXTListCtrlBase::BuildColumns(int nCols, int* nWidth, CString* strColString)
{
    CListCtrl& list = GetListCtrlImpl();
    for (int i = 0; i < nCols; i++) {
        if (list.InsertColumn(i, strColString[i], LVCFMT_LEFT, nWidth[i], i) == -1)
            return false;
    }
    return true;
}

DWORD CXTListCtrlBase::SetExtendedStyle(DWORD dwExStyle)
{
    return GetListCtrlImpl().SetExtendedStyle(dwExStyle);
}

// Sends the recorded sort state to the header again; a recorded column of -1 takes the old arrow
// away.
void CXTListCtrlBase::RefreshColumns()
{
    if (m_flatHeader.m_hWnd != NULL) {
        m_flatHeader.SetSortImage(m_nSortedCol, m_bAscending);
        m_flatHeader.Invalidate();
    }
}

void CXTListCtrlBase::OnHeaderClick(int nCol)
{
    // A click on the sorted column reverses it, another column starts ascending: with column 2
    // ascending, clicking 2 gives descending and clicking 5 gives 5 ascending.
    bool bAscending = nCol == m_nSortedCol ? !m_bAscending : true;
    // The members still hold the old order here, so SortList gets the new one as arguments.
    // Recording it after success keeps the arrow from showing an order the list does not have.
    if (!SortList(nCol, bAscending))
        return;
    m_nSortedCol = nCol;
    m_bAscending = bAscending;
    if (m_flatHeader.m_hWnd != NULL)
        m_flatHeader.SetSortImage(nCol, bAscending);
}

BOOL CXTListCtrlBase::OnNotifyImpl(NMHDR* pNMHDR, LRESULT* pResult)
{
    HWND hHeader = (HWND)GetListCtrlImpl().SendMessage(LVM_GETHEADER);
    if (pNMHDR->hwndFrom != hHeader)
        return FALSE;
    switch (pNMHDR->code) {
    // A header may send the ANSI or the wide form of a notification; iItem sits at the same place
    // in both structures.
    case HDN_ITEMCLICKA:
    case HDN_ITEMCLICKW:
        OnHeaderClick(reinterpret_cast<NMHEADERA*>(pNMHDR)->iItem);
        *pResult = 0;
        return TRUE;
    case HDN_BEGINTRACKA:
    case HDN_BEGINTRACKW:
    case HDN_DIVIDERDBLCLICKA:
    case HDN_DIVIDERDBLCLICKW:
        // TRUE as the result stops a divider drag, and handling the double click here keeps it
        // from the list's own fitting of the column width.
        if (m_bNoColSizing) {
            *pResult = TRUE;  // refused
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CXTListView, CListView)
BEGIN_MESSAGE_MAP(CXTListView, CListView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CXTListView::CXTListView() {}
CXTListView::~CXTListView() {}

int CXTListView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CListView::OnCreate(lpcs) == -1)
        return -1;
    SetFont(&xtAfxData.font);
    return 0;
}

void CXTListView::OnDestroy()
{
    // The list gets WM_DESTROY before its child windows are destroyed, so the header is still
    // valid and can be given back its own window procedure.
    if (m_flatHeader.m_hWnd != NULL)
        m_flatHeader.UnsubclassWindow();
    CListView::OnDestroy();
}

void CXTListView::OnInitialUpdate()
{
    CListView::OnInitialUpdate();
}

BOOL CXTListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (OnNotifyImpl(reinterpret_cast<NMHDR*>(lParam), pResult))
        return TRUE;
    return CListView::OnNotify(wParam, lParam, pResult);
}

IMPLEMENT_DYNAMIC(CXTListCtrl, CListCtrl)
BEGIN_MESSAGE_MAP(CXTListCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CXTListCtrl::CXTListCtrl() {}
CXTListCtrl::~CXTListCtrl() {}

int CXTListCtrl::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CListCtrl::OnCreate(lpcs) == -1)
        return -1;
    // A control attached to an existing window by subclassing gets no WM_CREATE and so keeps the
    // font it had.
    SetFont(&xtAfxData.font);
    return 0;
}

void CXTListCtrl::OnDestroy()
{
    if (m_flatHeader.m_hWnd != NULL)
        m_flatHeader.UnsubclassWindow();
    CListCtrl::OnDestroy();
}

BOOL CXTListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (OnNotifyImpl(reinterpret_cast<NMHDR*>(lParam), pResult))
        return TRUE;
    return CListCtrl::OnNotify(wParam, lParam, pResult);
}
