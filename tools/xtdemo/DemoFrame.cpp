/*
 * Builds the demonstration window from a single-document template: MFC creates the frame, the
 * frame creates its bars, and the tab view adds three pages that fill themselves on their initial
 * update. The list page stores no rows but works out each cell's text on request, from the row
 * index and the sort state kept by its base class. Each layout pass of the frame carves room for
 * the outlook bar and the caption out of the view's area. Outlook bar clicks change the caption,
 * and commands are echoed as message text. The initial updates check first whether their windows
 * or pages exist, so running them again adds nothing twice.
 */
#include "DemoFrame.h"

namespace xtdemo {

IMPLEMENT_DYNCREATE(CDemoDoc, CDocument)

// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRowsView, CXTListView)
BEGIN_MESSAGE_MAP(CRowsView, CXTListView)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFOA, OnGetDispInfo)
END_MESSAGE_MAP()

BOOL CRowsView::PreCreateWindow(CREATESTRUCT& cs)
{
    // LVS_OWNERDATA has to be present when the list is created, as it cannot be switched on later.
    // With it the list keeps no item texts and asks for them through LVN_GETDISPINFO.
    cs.style |= LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
    return CXTListView::PreCreateWindow(cs);
}

void CRowsView::OnInitialUpdate()
{
    CXTListView::OnInitialUpdate();
    // An attached flat header shows that an earlier call has already built the columns.
    if (GetListCtrl().GetHeaderCtrl() != NULL && GetFlatHeaderCtrl().m_hWnd != NULL)
        return;
    SetExtendedStyle(LVS_EX_FULLROWSELECT);
    int widths[] = {110, 90, 150};
    CString captions[] = {"Station", "Number", "Group"};
    BuildColumns(3, widths, captions);
    SubclassHeader(false);
    GetFlatHeaderCtrl().ShowSortArrow(TRUE);
    // This tells the list only how many rows to pretend; no item is inserted.
    GetListCtrl().SetItemCountEx(ROW_COUNT);
}

// There is no stored data to reorder. Repainting makes the list ask for its visible cells again,
// and OnGetDispInfo reads the new direction from m_nSortedCol and m_bAscending, so both parameters
// go unused.
bool CRowsView::SortList(int, bool)
{
    Invalidate();
    return true;
}

void CRowsView::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(pNMHDR)->item;
    if (item.mask & LVIF_TEXT) {
        // Only the direction counts, not the column: a descending sort mirrors the index. The top
        // item 0 then shows row 10000 - 1 - 0 = 9999, which gives "Station 09999", number 11999
        // and group 9999 % 4 = 3, "Warehouse". Unsorted and ascending lists show the rows as they
        // are numbered.
        int row = m_nSortedCol >= 0 && !m_bAscending ? ROW_COUNT - 1 - item.iItem : item.iItem;
        static const char* groups[] = {"Sales", "Service", "Reception", "Warehouse"};
        switch (item.iSubItem) {
        case 0: wsprintfA(item.pszText, "Station %05d", row); break;
        case 1: wsprintfA(item.pszText, "%d", 2000 + row); break;
        default: lstrcpynA(item.pszText, groups[row % 4], item.cchTextMax); break;
        }
    }
    *pResult = 0;
}

// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CTreePage, CView)
BEGIN_MESSAGE_MAP(CTreePage, CView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

void CTreePage::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (m_tree.m_hWnd != NULL)
        return;
    // The tree starts with an empty rectangle and gets its size at the end of this method.
    m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                  CRect(0, 0, 0, 0), this, 139);
    HTREEITEM basic = m_tree.InsertItem("Basic");
    m_tree.InsertItem("Users", basic);
    m_tree.InsertItem("Groups", basic);
    HTREEITEM advanced = m_tree.InsertItem("Advanced");
    m_tree.InsertItem("Routing", advanced);
    m_tree.InsertItem("Numbering Plan", advanced);
    m_tree.Expand(basic, TVE_EXPAND);
    m_tree.Expand(advanced, TVE_EXPAND);
    m_tree.RefreshItems(0);
    // The view may have received its WM_SIZE before the tree existed, so the tree is fitted to the
    // client area here once.
    CRect rc;
    GetClientRect(&rc);
    m_tree.MoveWindow(&rc);
}

void CTreePage::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the view is being created, before OnInitialUpdate has made the
    // tree.
    if (m_tree.m_hWnd != NULL)
        m_tree.MoveWindow(0, 0, cx, cy);
}

// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CControlsPage, CView)

void CControlsPage::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    // The object's lifetime does the drawing: it prepares an off-screen picture in the dialog face
    // colour and copies it to pDC when it goes out of scope.
    CXTMemDC dc(pDC, rc, xtAfxData.clr3DFace);
}

void CControlsPage::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (m_iconButton.m_hWnd != NULL)
        return;
    const DWORD buttonStyle = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | BS_ICON | BS_CENTER | BS_VCENTER;
    m_iconButton.Create("", buttonStyle, CRect(10, 10, 46, 46), this, 301);
    m_iconButton.SetIcon(CSize(16, 16), IDR_MAINFRAME, 0, TRUE);
    m_flatButton.Create("", buttonStyle, CRect(56, 10, 92, 46), this, 302);
    CImageList images;
    images.Create(XT_IDB_EDITLIST_IMAGES, 14, 1, XT_IMAGE_MASK_COLOR);
    // ExtractIcon creates a new icon that belongs to the caller, which is why it is destroyed
    // after use.
    HICON hAdd = images.ExtractIcon(0);
    m_flatButton.SetIcon(CSize(14, 12), hAdd, NULL, TRUE);
    ::DestroyIcon(hAdd);
    m_flatButton.SetXButtonStyle(BS_XT_FLAT, TRUE);
    m_textButton.Create("Connect", buttonStyle, CRect(102, 10, 210, 46), this, 303);
    m_textButton.SetIcon(CSize(16, 16), IDR_MAINFRAME, 0, TRUE);
    m_textButton.SetXButtonStyle(BS_XT_XPFLAT | BS_XT_HILITEPRESSED, TRUE);

    // A combo box's rectangle includes its opened list. This one reaches down to 200 although the
    // next box starts at 95; closed, the two do not overlap.
    m_flatCombo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 60, 210, 200), this, 304);
    m_flatCombo.SetFont(&xtAfxData.font);
    m_flatCombo.AddString("Internal");
    m_flatCombo.AddString("External");
    m_flatCombo.SetCurSel(0);
    m_comboEx.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 95, 210, 240), this, 305);
    COMBOBOXEXITEMA item = {};
    item.mask = CBEIF_TEXT;
    // An index of -1 appends the item at the end; as the first item it becomes number 0, which
    // SetCurSel selects below.
    item.iItem = -1;
    item.pszText = const_cast<char*>("Ortavi K470");
    m_comboEx.InsertItem(&item);
    m_comboEx.SetCurSel(0);
    m_date.Create(WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT, CRect(10, 130, 210, 154), this, 306);
}

// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CDemoTabView, CXTTabView)

void CDemoTabView::OnInitialUpdate()
{
    // The order of the calls fixes the page numbers: 0 is the list, 1 the tree and 2 the controls.
    // The screenshot test addresses the pages by these numbers.
    if (GetViewCount() == 0) {
        AddView("Stations", RUNTIME_CLASS(CRowsView), GetDocument());
        AddView("Folders", RUNTIME_CLASS(CTreePage), GetDocument());
        AddView("Controls", RUNTIME_CLASS(CControlsPage), GetDocument());
    }
    CXTTabView::OnInitialUpdate();
}

// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CDemoFrame, CXTFrameWnd)
BEGIN_MESSAGE_MAP(CDemoFrame, CXTFrameWnd)
    ON_WM_CREATE()
    ON_MESSAGE(XTWM_OUTBAR_NOTIFY, OnOutBarNotify)
    ON_COMMAND_RANGE(32773, 32775, OnDemoCommand)
    ON_COMMAND_RANGE(57634, 57643, OnDemoCommand)
END_MESSAGE_MAP()

int CDemoFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 from here or from a failed bar below makes MFC give up creating the frame.
    if (CXTFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    const DWORD barStyle = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS
                           | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    if (!m_wndMenuBar.CreateEx(this, TBSTYLE_FLAT, barStyle, 0xE806) || !m_wndMenuBar.LoadMenuBar(IDR_MAINFRAME))
        return -1;
    if (!m_wndToolBar.CreateEx(this, 0x1B00, barStyle & ~CBRS_TOOLTIPS, 0xE800)
        || !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    for (int i = 0; i < m_wndToolBar.GetButtonCount(); i++) {
        CString text, label;
        // Separators have the id 0 and no text; buttons without a string resource are passed over
        // too.
        if (m_wndToolBar.GetItemID(i) == 0 || !text.LoadString(m_wndToolBar.GetItemID(i)))
            continue;
        // Command strings hold the status bar text and the short tip, parted by a line break. Part
        // 1 is the tip: "Open a file\nOpen" would label the button "Open".
        AfxExtractSubString(label, text, 1, '\n');
        m_wndToolBar.SetButtonText(i, label);
        m_wndToolBar.AddButtonStyle(i, TBSTYLE_AUTOSIZE);
    }
    // The leading 0 is a separator, which makes the first pane the one for message text;
    // OnDemoCommand's text appears there.
    static const UINT indicators[] = {0, 59137, 59138, 59139};
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE801)
        || !m_wndStatusBar.SetIndicators(indicators, 4))
        return -1;
    // Bars and frame must all allow docking before DockControlBar is called.
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY, CBRS_XT_ALL_FLAT);
    DockControlBar(&m_wndMenuBar);
    DockControlBar(&m_wndToolBar);
    static const UINT toolbars[] = {IDR_MAINFRAME};
    InstallCoolMenus(this, toolbars, 1);

    m_wndOutBar.CreateEx(WS_EX_STATICEDGE, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0, 0xFC);
    // The outlook bar is given a pointer to this list, so the list is a member of the frame and
    // not a local variable. The icons are added in the order of their indices: 0 is the
    // information sign and 1 the warning sign, as used by the InsertItem calls.
    m_largeIcons.Create(32, 32, ILC_COLOR24 | ILC_MASK, 2, 1);
    m_largeIcons.Add(::LoadIcon(NULL, IDI_INFORMATION));
    m_largeIcons.Add(::LoadIcon(NULL, IDI_WARNING));
    m_wndOutBar.SetImageList(&m_largeIcons, OBS_XT_LARGEICON);
    m_wndOutBar.SetAnimationTickCount(10);
    m_wndOutBar.ModifyFlag(0, OBS_XT_ANIMATION);
    m_wndOutBar.AddFolder("Basic", 0);
    m_wndOutBar.InsertItem(0, -1, "Users", 0, 1);
    m_wndOutBar.InsertItem(0, -1, "Groups", 1, 2);
    m_wndOutBar.AddFolder("Advanced", 0);
    m_wndOutBar.InsertItem(1, -1, "Routing", 0, 3);

    m_wndCaption.Create(this, "Configurations", CPWS_EX_RAISED_EDGE | CPWS_EX_CLOSEBUTTON, WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE,
                        CRect(0, 0, 0, 0), 0xFFFF);
    m_wndCaption.UpdateCaption("Configurations", ::LoadIcon(NULL, IDI_APPLICATION));
    return 0;
}

// The base class first gives the view all the space between the docked bars, so the cuts below
// start afresh and do not add up over repeated calls. For a view area of 750 by 400 the outlook
// bar gets 125 by 400, the caption 623 by 22 and the view 623 by 376, with gaps of 2 pixels.
void CDemoFrame::RecalcLayout(BOOL bNotify)
{
    CXTFrameWnd::RecalcLayout(bNotify);
    CWnd* pView = GetDlgItem(AFX_IDW_PANE_FIRST);
    // Layout can run while OnCreate is still at work, before these windows exist.
    if (pView == NULL || m_wndOutBar.m_hWnd == NULL || m_wndCaption.m_hWnd == NULL)
        return;
    // The outlook bar on the left, the caption above the view.
    CRect rc;
    pView->GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, while MoveWindow on a child expects the frame's
    // client coordinates.
    ScreenToClient(&rc);
    m_wndOutBar.MoveWindow(rc.left, rc.top, 125, rc.Height());
    m_wndCaption.MoveWindow(rc.left + 127, rc.top, rc.Width() - 127, 22);
    pView->MoveWindow(rc.left + 127, rc.top + 24, rc.Width() - 127, rc.Height() - 24);
}

LRESULT CDemoFrame::OnOutBarNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam == OBN_XT_ITEMCLICK)
        m_wndCaption.UpdateCaption(m_wndOutBar.GetItemText((int)lParam), ::LoadIcon(NULL, IDI_APPLICATION));
    return 1;
}

// Having a handler matters in itself: MFC greys out menu items and buttons whose command nobody
// handles. Command 32773, for example, shows "Command 32773".
void CDemoFrame::OnDemoCommand(UINT nID)
{
    CString text;
    text.Format("Command %u", nID);
    SetMessageText(text);
}

// ---------------------------------------------------------------------------

BOOL CDemoApp::InitInstance()
{
    // A repeated call must not register a second template. The application owns the template and
    // deletes it.
    if (GetFirstDocTemplatePosition() == NULL)
        AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CDemoDoc), RUNTIME_CLASS(CDemoFrame),
                                              RUNTIME_CLASS(CDemoTabView)));
    // The program's arguments are not parsed into cmdInfo, so its default applies and a new, empty
    // document is opened, which creates the frame and the view.
    CCommandLineInfo cmdInfo;
    return ProcessShellCommand(cmdInfo);
}

}  // namespace xtdemo
