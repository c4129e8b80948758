/*
 * Makes a virtual report list out of the toolkit's control and the list core: notifications and
 * row drawing go to the core, which supplies texts and images on demand. Creation takes over the
 * header and then builds the columns. Painting goes through a memory bitmap, with the header left
 * out and one paint scope held round all rows.
 */
#include "StdListCtrl.h"

IMPLEMENT_DYNCREATE(CStdListCtrl, CXTListCtrl)

BEGIN_MESSAGE_MAP(CStdListCtrl, CXTListCtrl)
    ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGED, OnItemChanged)
    ON_NOTIFY_REFLECT_EX(LVN_GETDISPINFOA, OnGetDispInfo)
    ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, OnColumnClick)
    ON_WM_CREATE()
    ON_WM_ENABLE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CStdListCtrl::CStdListCtrl(bool mostDerived) : CStdListCtrlInterface(mostDerived), m_document(nullptr)
{
    m_bRowSelection = true;
}

CStdListCtrl::~CStdListCtrl() {}

BOOL CStdListCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // Owner-data mode cannot be switched on once the window exists, so it is set here. The control
    // then asks for texts through LVN_GETDISPINFO.
    cs.style |= LVS_REPORT | LVS_OWNERDATA;
    return CXTListCtrl::PreCreateWindow(cs);
}

bool CStdListCtrl::SubclassHeader(bool bBoldFont)
{
    // A header taken over earlier also gives false, so a repeated call changes nothing.
    if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT || m_wndHeader.GetSafeHwnd())
        return false;
    CHeaderCtrl* header = GetHeaderCtrl();
    if (!header || !m_wndHeader.SubclassWindow(header->GetSafeHwnd()))
        return false;
    m_wHeaderWord = 0;
    m_wndHeader.InitializeHeader(bBoldFont);
    return true;
}

bool CStdListCtrl::InitializeColumns()
{
    // The result is not needed, as the columns are rebuilt even when the header was taken over
    // before.
    SubclassHeader(false);
    RebuildColumns();
    return true;
}

BOOL CStdListCtrl::OnItemChanged(NMHDR*, LRESULT* result)
{
    OnSelectionChanged();
    *result = 0;
    // FALSE lets the parent receive the notification as well; OnGetDispInfo returns TRUE because
    // its answer is complete.
    return FALSE;
}

BOOL CStdListCtrl::OnGetDispInfo(NMHDR* header, LRESULT* result)
{
    CStdListCtrlInterface::OnGetDispInfo(reinterpret_cast<NMLVDISPINFOA*>(header), result);
    return TRUE;
}

BOOL CStdListCtrl::OnColumnClick(NMHDR*, LRESULT* result)
{
    Resort();
    *result = 0;
    return FALSE;
}

int CStdListCtrl::OnCreate(LPCREATESTRUCT create)
{
    if (CXTListCtrl::OnCreate(create) == -1)
        return -1;
    InitializeColumns();
    return 0;
}

void CStdListCtrl::OnEnable(BOOL enable)
{
    CXTListCtrl::OnEnable(enable);
    // OnPaint uses another background for a disabled list, so the whole window has to be redrawn.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

BOOL CStdListCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CStdListCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    if ((GetStyle() & LVS_TYPEMASK) == LVS_REPORT && m_wndHeader.GetSafeHwnd()) {
        CRect header;
        m_wndHeader.GetWindowRect(&header);
        ScreenToClient(&header);
        // The header is a child window that draws itself, and the bitmap's copy to the screen must
        // not cover it.
        paint.ExcludeClipRect(header);
    }
    CXTMemDC memory(&paint, client, xtAfxData.clrWindow);
    // Going straight to the control's own procedure bypasses OnEraseBkgnd above, which would leave
    // the bitmap without a background.
    if (IsWindowEnabled())
        DefWindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), 0);
    else
        memory.FillSolidRect(client, GetSysColor(COLOR_3DLIGHT));
    // Held while the control paints, so that the rows it has drawn share one reading of focus,
    // cursor and column widths.
    CRowsPaintScope rows(*this);
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), 0);
}
