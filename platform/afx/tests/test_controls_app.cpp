// The common controls and the views made of them, on real windows: an owner-data
// list of 10,000 rows that asks only for the rows it shows, owner-drawn rows,
// header items and list-box items, tree and tab selections kept by a veto, date
// pickers on a form view through DDX_DateTimeCtrl, the file dialog with the
// caller's template and hook, a page shown by CHtmlView, foreign window
// procedures over a framework window, and a screenshot of the whole frame.
#include <afx.h>
#include <gtest/gtest.h>
#include <dlgs.h>
#include <Input.h>
#include <Screenshot.h>
#include <functional>
#include <iostream>
#include <set>
#include <string>

namespace controls_tests {

// IDR_MAIN is passed both to the document template and to LoadToolBar, so the frame and its tool
// bar take their resources from one id.
const UINT IDR_MAIN = 118, IDD_FORM = 200, IDD_FILE_EXTRA = 201;
const int ROW_COUNT = 10000;
// Posted to the thread, not to a window, and mapped in CTestApp, so a test can have code run
// inside a modal loop that it does not control.
const UINT WM_INSPECT = WM_APP + 50;

// Holds the code that WM_INSPECT runs. The tests store lambdas that capture their locals by
// reference, so SetUp and TearDown empty it before a later message could reach variables that are
// gone.
std::function<void()> g_inspect;

// ---------------------------------------------------------------------------
// The SDI application: a frame with bars around an owner-data list view.

class CRowsDoc : public CDocument {
    DECLARE_DYNCREATE(CRowsDoc)
};
IMPLEMENT_DYNCREATE(CRowsDoc, CDocument)

class COwnerHeader : public CHeaderCtrl {
public:
    int draws = 0;
    // An owner-drawn header item gets no text from the control, so the background and the caption
    // are both painted here. The CDC from FromHandle is temporary and is not kept past the call.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        ++draws;
        CDC* pDC = CDC::FromHandle(lpDIS->hDC);
        pDC->FillSolidRect(&lpDIS->rcItem, RGB(230, 230, 250));
        pDC->SetBkMode(TRANSPARENT);
        pDC->TextOut(lpDIS->rcItem.left + 4, lpDIS->rcItem.top + 2, CString(lpDIS->itemID == 0 ? "Row" : "Value"));
    }
};

class CRowsView : public CListView {
    DECLARE_DYNCREATE(CRowsView)
public:
    // Being sorted, the set gives the lowest row asked for at begin() and the highest at rbegin(),
    // which is what the range check in the test uses.
    std::set<int> asked;  // rows whose texts the list asked for
    // Kept as a list in click order, so a notice delivered twice would show up in the comparison.
    std::vector<int> headerClicks;
    // Takes over the header window that the list creates for itself. An m_hWnd of NULL means this
    // has not happened yet.
    COwnerHeader header;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        // LVS_OWNERDATA has to be present when the window is created, because the control does not
        // let it be switched on afterwards. With it the list stores no row texts and asks for them
        // through LVN_GETDISPINFO.
        cs.style |= LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
        return CListView::PreCreateWindow(cs);
    }
    void OnInitialUpdate() override
    {
        CListCtrl& list = GetListCtrl();
        // Columns and subclassing are done once, even if the initial update comes again. The
        // columns come first because the loop below changes the format of header items that must
        // already exist.
        if (list.GetHeaderCtrl() != NULL && header.m_hWnd == NULL) {
            list.InsertColumn(0, "Row", LVCFMT_LEFT, 120);
            list.InsertColumn(1, "Value", LVCFMT_LEFT, 200);
            header.SubclassWindow(list.GetHeaderCtrl()->m_hWnd);
            for (int i = 0; i < 2; i++) {
                HDITEMA hdi = {};
                hdi.mask = HDI_FORMAT;
                hdi.fmt = HDF_OWNERDRAW;
                header.SetItem(i, &hdi);
            }
        }
        // Just the count is handed over, not the rows. The flags leave the scroll position alone
        // and avoid repainting rows that are already shown.
        list.SetItemCountEx(ROW_COUNT, LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
        CListView::OnInitialUpdate();
    }

protected:
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
    {
        NMLVDISPINFOA* pInfo = reinterpret_cast<NMLVDISPINFOA*>(pNMHDR);
        // Recorded before the mask is examined, so a request for something other than text counts
        // as well.
        asked.insert(pInfo->item.iItem);
        if (pInfo->item.mask & LVIF_TEXT) {
            std::string text = pInfo->item.iSubItem == 0 ? "Row " + std::to_string(pInfo->item.iItem)
                                                         : "Value " + std::to_string(pInfo->item.iItem * 7);
            // The buffer belongs to the list and holds cchTextMax characters including the
            // terminator; lstrcpynA cuts a longer text to fit and still ends it.
            lstrcpynA(pInfo->item.pszText, text.c_str(), pInfo->item.cchTextMax);
        }
        *pResult = 0;
    }
    // The header is the list's child: its notices come here as plain WM_NOTIFY.
    afx_msg void OnHeaderItemClick(NMHDR* pNMHDR, LRESULT* pResult)
    {
        headerClicks.push_back(reinterpret_cast<NMHEADERA*>(pNMHDR)->iItem);
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRowsView, CListView)
BEGIN_MESSAGE_MAP(CRowsView, CListView)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFOA, OnGetDispInfo)
    ON_NOTIFY(HDN_ITEMCLICKA, 0, OnHeaderItemClick)
END_MESSAGE_MAP()

class CRowsFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CRowsFrame)
public:
    CToolBar toolBar;
    CStatusBar statusBar;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
        // The order matters: the base class creates the view, and each bar must exist as a window
        // before its buttons or panes are loaded. The || chain stops at the first failure, and
        // returning -1 cancels the creation of the frame.
        if (CFrameWnd::OnCreate(lpcs) == -1 || !toolBar.CreateEx(this) || !toolBar.LoadToolBar(IDR_MAIN) ||
            !statusBar.Create(this) || !statusBar.SetIndicators(indicators, _countof(indicators)))
            return -1;
        return 0;
    }
    // An empty handler is enough for its purpose: the framework greys the button of a command for
    // which it finds no handler.
    afx_msg void OnRows() {}
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRowsFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CRowsFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(40001, OnRows)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("ControlsTests") {}
    // SetUp calls this directly for each test. ParseCommandLine is not used, so the test runner's
    // arguments cannot affect the shell command, and a default CCommandLineInfo asks for a new
    // document with its frame and view.
    BOOL InitInstance() override
    {
        AddDocTemplate(new CSingleDocTemplate(IDR_MAIN, RUNTIME_CLASS(CRowsDoc), RUNTIME_CLASS(CRowsFrame),
                                              RUNTIME_CLASS(CRowsView)));
        CCommandLineInfo cmdInfo;
        return ProcessShellCommand(cmdInfo);
    }

protected:
    afx_msg void OnInspect(WPARAM, LPARAM)
    {
        // Calling an empty std::function throws, so a message that arrives after the slot was
        // cleared is ignored.
        if (g_inspect)
            g_inspect();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_THREAD_MESSAGE(WM_INSPECT, OnInspect)
END_MESSAGE_MAP()

CTestApp theApp;

// Stands in for the application's message loop without ever waiting: it empties the queue, giving
// the framework first refusal of each message, and then runs one idle step, in which the framework
// brings tool bar and status bar up to date.
void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (!theApp.PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    theApp.OnIdle(0);
}

void PaintNow(CWnd* pWnd)
{
    // RDW_UPDATENOW has the paint done before the call returns, and RDW_ALLCHILDREN includes the
    // controls. The pump afterwards handles whatever the painting posted.
    pWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
}

// A real click, then the loop runs a while so that the control and its parent hear of it.
void Click(POINT ptScreen)
{
    wintest::ClickAt(ptScreen);
    // Input from the system reaches the queue with a delay, so a single pump could run too early.
    // Ten rounds of 20 ms give it at least 200 ms.
    for (int i = 0; i < 10; i++) {
        ::Sleep(20);
        Pump();
    }
}

std::string TempPath(const char* name)
{
    char szDir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szDir);
    // The system returns the folder with a trailing backslash, so the name can be appended
    // directly.
    return std::string(szDir) + name;
}

void WriteFile(const std::string& path, const std::string& contents)
{
    // Binary mode keeps the bytes as given. A failed ASSERT here leaves just this helper; the
    // calling test is marked as failed but goes on.
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    fwrite(contents.data(), 1, contents.size(), f);
    fclose(f);
}

// Gives each test a new frame with a document and a list view, made by the application object as
// in a normal start. Both pointers belong to the framework and are invalid once TearDown has
// destroyed the frame.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_inspect = nullptr;
        ASSERT_TRUE(theApp.InitInstance());
        frame = DYNAMIC_DOWNCAST(CRowsFrame, theApp.m_pMainWnd);
        ASSERT_NE(nullptr, frame);
        view = DYNAMIC_DOWNCAST(CRowsView, frame->GetActiveView());
        ASSERT_NE(nullptr, view);
        frame->MoveWindow(30, 30, 600, 420);
        // Clicks and pixel checks work at screen positions, so the frame must lie above other
        // windows and have the foreground before a test begins.
        frame->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        frame->SetForegroundWindow();
        PaintNow(frame);
    }
    void TearDown() override
    {
        // The main window is NULL if the start failed or a test already closed it. Destroying the
        // frame window also deletes the frame object, so there is no delete here.
        if (theApp.m_pMainWnd != NULL)
            theApp.m_pMainWnd->DestroyWindow();
        g_inspect = nullptr;
    }
    // A second frame of the document showing a view of class pViewClass.
    CFrameWnd* OpenFrame(CRuntimeClass* pViewClass)
    {
        CCreateContext context;
        context.m_pCurrentDoc = frame->GetActiveDocument();
        context.m_pNewViewClass = pViewClass;
        // Allocated on the heap because a frame window deletes itself when its window is
        // destroyed. Tests therefore end with DestroyWindow and must not delete the pointer.
        CFrameWnd* pFrame = new CFrameWnd;
        if (!pFrame->Create(NULL, "Second", WS_OVERLAPPEDWINDOW, CRect(60, 60, 560, 420), NULL, NULL, 0, &context))
            return NULL;
        // Sends the first update to the new view. Without it OnInitialUpdate would not run, and a
        // form would have neither its subclassed controls nor its values.
        pFrame->InitialUpdateFrame(context.m_pCurrentDoc, TRUE);
        return pFrame;
    }
    CRowsFrame* frame = nullptr;
    CRowsView* view = nullptr;
};

// ---------------------------------------------------------------------------

TEST_F(ControlsTest, OwnerDataListAsksOnlyForVisibleRows)
{
    CListCtrl& list = view->GetListCtrl();
    EXPECT_EQ(ROW_COUNT, list.GetItemCount());
    // The checks use the scroll position at the time of the call, so the set must hold requests
    // from the current position alone. That is why it is cleared before the list is scrolled.
    auto expectOnlyVisible = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_FALSE(view->asked.empty());
        int top = list.GetTopIndex();
        int last = top + list.GetCountPerPage();  // a partly visible row is shown too
        EXPECT_GE(*view->asked.begin(), top);
        EXPECT_LE(*view->asked.rbegin(), last);
        EXPECT_LE((int)view->asked.size(), list.GetCountPerPage() + 1);
    };
    expectOnlyVisible("first paint");
    EXPECT_EQ(0, *view->asked.begin());

    view->asked.clear();
    list.EnsureVisible(ROW_COUNT - 1, FALSE);
    PaintNow(view);
    expectOnlyVisible("after EnsureVisible(9999)");
    EXPECT_EQ(1u, view->asked.count(ROW_COUNT - 1));
    // Row 9999 shows 9999 * 7 = 69993. The text comes from OnGetDispInfo, as the list itself
    // stores none.
    EXPECT_STREQ("Value 69993", list.GetItemText(ROW_COUNT - 1, 1));
    EXPECT_GT(view->header.draws, 0) << "owner-drawn header items";
}

TEST_F(ControlsTest, HeaderClickReachesTheListAsAPlainNotification)
{
    CRect rc;
    // The rectangle is in the header's client coordinates, while a real click needs a screen
    // position.
    ASSERT_TRUE(view->header.GetItemRect(1, &rc));
    view->header.ClientToScreen(&rc);
    Click(rc.CenterPoint());
    EXPECT_EQ((std::vector<int>{1}), view->headerClicks);
}

class COwnerDrawnRows : public CListCtrl {
public:
    std::set<UINT> drawn;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        drawn.insert(lpDIS->itemID);
        // Alternating colours need no text or columns, so the test depends on nothing but which
        // rows are asked to draw themselves.
        CDC::FromHandle(lpDIS->hDC)->FillSolidRect(&lpDIS->rcItem, lpDIS->itemID % 2 ? RGB(220, 230, 255) : RGB(255, 255, 255));
    }
};

class COwnerDrawnList : public CListBox {
public:
    std::set<UINT> measured, drawn;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        measured.insert(lpMIS->itemID);
        // The height depends on the index, so a height stored for the wrong item would be noticed:
        // item 3 gets 14 + 2 * 3 = 20.
        lpMIS->itemHeight = 14 + 2 * lpMIS->itemID;
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        // An owner-drawn list box reports item -1 when it is empty and has just a focus to show;
        // that is not a drawn item.
        if (lpDIS->itemID != (UINT)-1)
            drawn.insert(lpDIS->itemID);
    }
};

// A plain framework window as the parent of controls: it reflects their messages.
class CHostWnd : public CWnd {
public:
    // The window is topmost so that real clicks reach its controls. The object lives on the test's
    // stack, so the tests end the window with DestroyWindow and do not rely on the object deleting
    // itself.
    BOOL Make(const char* title)
    {
        return CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW),
                                                           (HBRUSH)(COLOR_WINDOW + 1)),
                        title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 420, 300, NULL, NULL);
    }
    // Passed on as the result of the selection-changing notice: nonzero refuses the new selection,
    // zero lets it through.
    LRESULT vetoTree = 0;
    std::vector<std::string> notices;

protected:
    afx_msg void OnTreeSelChanging(NMHDR*, LRESULT* pResult)
    {
        notices.push_back("tree changing");
        *pResult = vetoTree;
    }
    afx_msg void OnTreeSelChanged(NMHDR*, LRESULT*) { notices.push_back("tree changed"); }
    afx_msg void OnTabSelChange(NMHDR*, LRESULT*) { notices.push_back("tab changed"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHostWnd, CWnd)
    ON_NOTIFY(TVN_SELCHANGINGA, 10, OnTreeSelChanging)
    ON_NOTIFY(TVN_SELCHANGEDA, 10, OnTreeSelChanged)
    ON_NOTIFY(TCN_SELCHANGE, 11, OnTabSelChange)
END_MESSAGE_MAP()

TEST_F(ControlsTest, OwnerDrawnRowsAndListBoxItemsAreMeasuredAndDrawnByRealPaints)
{
    CHostWnd host;
    ASSERT_TRUE(host.Make("Owner drawn"));
    COwnerDrawnRows rows;
    ASSERT_TRUE(rows.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_OWNERDRAWFIXED,
                            CRect(0, 0, 200, 200), &host, 1));
    // In report view the list needs a column before it has rows to draw.
    rows.InsertColumn(0, "Row", LVCFMT_LEFT, 150);
    rows.SetItemCount(ROW_COUNT);
    COwnerDrawnList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS |
                                LBS_NOINTEGRALHEIGHT,
                            CRect(210, 0, 400, 200), &host, 2));
    for (int i = 0; i < 5; i++)
        list.AddString(("item " + std::to_string(i)).c_str());
    PaintNow(&host);

    ASSERT_FALSE(rows.drawn.empty());
    EXPECT_EQ(0u, *rows.drawn.begin());
    // Rows are numbered from 0, so with n full rows on a page the index n belongs to the row that
    // is partly visible at the bottom.
    EXPECT_LE((int)*rows.drawn.rbegin(), rows.GetCountPerPage());
    EXPECT_EQ((std::set<UINT>{0, 1, 2, 3, 4}), list.measured);
    EXPECT_EQ((std::set<UINT>{0, 1, 2, 3, 4}), list.drawn);
    EXPECT_EQ(14 + 2 * 3, list.GetItemHeight(3));
    // The child windows go with the host while their framework objects still exist, so each object
    // sees the end of its window.
    host.DestroyWindow();
}

class CVetoTabs : public CTabCtrl {
public:
    BOOL veto = TRUE;

protected:
    // Reflection brings the tab control's own notice back to it, so the veto is decided here and
    // not in the parent.
    afx_msg BOOL OnSelChanging(NMHDR*, LRESULT* pResult)
    {
        *pResult = veto;
        return FALSE;  // the parent hears of it too
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CVetoTabs, CTabCtrl)
    ON_NOTIFY_REFLECT_EX(TCN_SELCHANGING, OnSelChanging)
END_MESSAGE_MAP()

TEST_F(ControlsTest, TreeAndTabSelectionsAreKeptByAVeto)
{
    CHostWnd host;
    ASSERT_TRUE(host.Make("Tree and tabs"));
    // The ids 10 and 11 given to the two controls below have to match the entries in CHostWnd's
    // message map, or no notice would be recorded.
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_SHOWSELALWAYS,
                            CRect(0, 0, 200, 200), &host, 10));
    HTREEITEM hFirst = tree.InsertItem("First");
    HTREEITEM hSecond = tree.InsertItem("Second");
    // This selection also sends notices to the host and passes because vetoTree is still 0. The
    // list is cleared before the first click so that they are not counted.
    tree.SelectItem(hFirst);
    CVetoTabs tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(210, 0, 400, 100), &host, 11));
    tabs.InsertItem(0, "General");
    tabs.InsertItem(1, "Timers");
    host.SetForegroundWindow();
    PaintNow(&host);

    auto clickTreeItem = [&](HTREEITEM hItem) {
        ::Sleep(::GetDoubleClickTime() + 50);  // two clicks, not a double click
        CRect rc;
        // TRUE asks for the rectangle of the label alone, so its centre lies on the text and not
        // on the empty space to its right.
        tree.GetItemRect(hItem, &rc, TRUE);
        tree.ClientToScreen(&rc);
        Click(rc.CenterPoint());
    };
    auto clickTab = [&](int nItem) {
        ::Sleep(::GetDoubleClickTime() + 50);
        CRect rc;
        tabs.GetItemRect(nItem, &rc);
        tabs.ClientToScreen(&rc);
        Click(rc.CenterPoint());
    };

    host.vetoTree = 1;
    host.notices.clear();
    clickTreeItem(hSecond);
    EXPECT_EQ(hFirst, tree.GetSelectedItem());
    // A refused change ends with the first notice; "tree changed" must not follow.
    EXPECT_EQ((std::vector<std::string>{"tree changing"}), host.notices);
    host.vetoTree = 0;
    host.notices.clear();
    clickTreeItem(hSecond);
    EXPECT_EQ(hSecond, tree.GetSelectedItem());
    EXPECT_EQ((std::vector<std::string>{"tree changing", "tree changed"}), host.notices);

    host.notices.clear();
    clickTab(1);
    EXPECT_EQ(0, tabs.GetCurSel());
    // The host has no entry for TCN_SELCHANGING, so its list stays empty unless the tab really
    // changes.
    EXPECT_TRUE(host.notices.empty());
    tabs.veto = FALSE;
    clickTab(1);
    EXPECT_EQ(1, tabs.GetCurSel());
    EXPECT_EQ((std::vector<std::string>{"tab changed"}), host.notices);
    host.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Form view with date pickers

class CDatesForm : public CFormView {
    DECLARE_DYNCREATE(CDatesForm)
public:
    CDatesForm() : CFormView(IDD_FORM) {}
    COleDateTime date = COleDateTime(2042, 7, 15, 0, 0, 0);
    // 30 December 1899 is day zero of COleDateTime, so this value is a bare time of 14:35.
    COleDateTime time = COleDateTime(1899, 12, 30, 14, 35, 0);
    CDateTimeCtrl datePicker, timePicker;
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The first exchange attaches each member to its control. The value exchanges come after
        // that, so both work on the same two windows from the first pass on.
        DDX_Control(pDX, 1001, datePicker);
        DDX_Control(pDX, 1002, timePicker);
        DDX_DateTimeCtrl(pDX, 1001, date);
        DDX_DateTimeCtrl(pDX, 1002, time);
    }
    void OnInitialUpdate() override
    {
        UpdateData(FALSE);  // the controls are subclassed first, then the formats set
        datePicker.SetFormat("dd/MM/yyyy");
        timePicker.SetFormat("HH:mm");
        CFormView::OnInitialUpdate();
    }
};
IMPLEMENT_DYNCREATE(CDatesForm, CFormView)

std::string WindowText(CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return (LPCTSTR)text;
}

TEST_F(ControlsTest, DateTimeValuesRoundTripOnAFormView)
{
    CFrameWnd* pFrame = OpenFrame(RUNTIME_CLASS(CDatesForm));
    ASSERT_NE(nullptr, pFrame);
    CDatesForm* form = DYNAMIC_DOWNCAST(CDatesForm, pFrame->GetActiveView());
    ASSERT_NE(nullptr, form);
    // Both frames show one document, as OpenFrame passes the first frame's document in the
    // creation context.
    EXPECT_EQ(frame->GetActiveDocument(), form->GetDocument());

    SYSTEMTIME st;
    ASSERT_EQ(GDT_VALID, (int)form->datePicker.GetTime(&st));
    EXPECT_EQ(2042, st.wYear);
    EXPECT_EQ(7, st.wMonth);
    EXPECT_EQ(15, st.wDay);
    ASSERT_EQ(GDT_VALID, (int)form->timePicker.GetTime(&st));
    EXPECT_EQ(14, st.wHour);
    EXPECT_EQ(35, st.wMinute);

    // Out again: values the user set in the pickers reach the members.
    EXPECT_TRUE(form->datePicker.SetTime(COleDateTime(2043, 1, 2, 0, 0, 0)));
    EXPECT_TRUE(form->UpdateData(TRUE));
    EXPECT_EQ(2043, form->date.GetYear());
    EXPECT_EQ(2, form->date.GetDay());
    EXPECT_EQ(14, form->time.GetHour());
    EXPECT_EQ(35, form->time.GetMinute());
    // The picker displays just hours and minutes, yet the date it was given has to come back
    // unchanged. Otherwise a bare time would turn into a time on some other day.
    EXPECT_EQ(1899, form->time.GetYear());
    EXPECT_EQ(30, form->time.GetDay());

    // A range: values outside it, and invalid ones, are refused and the value stays.
    COleDateTime first(2000, 1, 1, 0, 0, 0), last(2099, 12, 31, 23, 59, 59);
    EXPECT_TRUE(form->datePicker.SetRange(&first, &last));
    COleDateTime minTime, maxTime;
    // The returned flags say which limits are set, so both must be present. The checks that follow
    // also show that the time of day in the upper limit survives.
    EXPECT_EQ((DWORD)(GDTR_MIN | GDTR_MAX), form->datePicker.GetRange(&minTime, &maxTime));
    EXPECT_EQ(2000, minTime.GetYear());
    EXPECT_EQ(2099, maxTime.GetYear());
    EXPECT_EQ(23, maxTime.GetHour());
    EXPECT_EQ(59, maxTime.GetSecond());
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // One day before the lower limit, the first moment after the upper one, and a value that is no
    // date at all.
    const COleDateTime refused[] = {COleDateTime(1999, 12, 31, 0, 0, 0), COleDateTime(2100, 1, 1, 0, 0, 0), invalid};
    for (const COleDateTime& value : refused) {
        EXPECT_FALSE(form->datePicker.SetTime(value));
        COleDateTime kept;
        EXPECT_TRUE(form->datePicker.GetTime(kept));
        EXPECT_EQ(2043, kept.GetYear());
    }
    // The limits belong to the range: the last allowed moment itself is accepted.
    EXPECT_TRUE(form->datePicker.SetTime(last));
    pFrame->DestroyWindow();
}

// A form view smaller than its template shows scroll bars over the template's size;
// scrolling moves the controls with the client area, and a window large enough for the
// whole form hides the bars and shows it from its top left corner again.
TEST_F(ControlsTest, AFormViewSmallerThanItsTemplateScrolls)
{
    CFrameWnd* pFrame = OpenFrame(RUNTIME_CLASS(CDatesForm));
    ASSERT_NE(nullptr, pFrame);
    CDatesForm* form = DYNAMIC_DOWNCAST(CDatesForm, pFrame->GetActiveView());
    ASSERT_NE(nullptr, form);
    const CSize total = form->GetTotalSize();
    // The template has to be wider than the 200 pixels the frame is shrunk to below, or no
    // horizontal bar would be needed.
    EXPECT_GT(total.cx, 200);
    EXPECT_GT(total.cy, 100);

    pFrame->MoveWindow(40, 40, 200, 140);
    PaintNow(pFrame);
    EXPECT_TRUE(form->GetStyle() & WS_VSCROLL);
    EXPECT_TRUE(form->GetStyle() & WS_HSCROLL);
    CRect before, after;
    form->datePicker.GetWindowRect(&before);
    // A scroll position of (10, 25) moves the controls 10 pixels to the left and 25 up, and the
    // bar has to report the same offset.
    form->ScrollToPosition(CPoint(10, 25));
    EXPECT_EQ(CPoint(10, 25), form->GetScrollPosition());
    form->datePicker.GetWindowRect(&after);
    EXPECT_EQ(before.left - 10, after.left);
    EXPECT_EQ(before.top - 25, after.top);
    EXPECT_EQ(25, form->GetScrollPos(SB_VERT));

    // Past the end: the last position that still fills the window.
    form->ScrollToPosition(CPoint(5000, 5000));
    CRect client;
    form->GetClientRect(&client);
    // The limit is the total size less the visible size: a form 300 wide in a client area 180
    // wide, for example, stops at 120.
    EXPECT_EQ(total.cx - client.Width(), form->GetScrollPosition().x);
    EXPECT_EQ(total.cy - client.Height(), form->GetScrollPosition().y);

    // The vertical bar's Page Down, as the bar sends it.
    form->ScrollToPosition(CPoint(0, 0));
    // An lParam of 0 marks the message as coming from the window's own bar and not from a scroll
    // bar control.
    form->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_GT(form->GetScrollPosition().y, 0);

    pFrame->MoveWindow(40, 40, 600, 400);
    PaintNow(pFrame);
    EXPECT_FALSE(form->GetStyle() & WS_VSCROLL);
    EXPECT_FALSE(form->GetStyle() & WS_HSCROLL);
    EXPECT_EQ(CPoint(0, 0), form->GetScrollPosition());
    form->datePicker.GetWindowRect(&after);
    // The rectangle was taken from the small window, but its top left is (0, 0) at either size and
    // nothing else of it is used.
    form->ClientToScreen(&client);
    EXPECT_LT(after.top - client.top, 40) << "the first control is back near the top";
    pFrame->DestroyWindow();
}

// A form whose controls have the focus: a key of the frame's accelerators is the
// frame's command, although the form's dialog manager takes every other key of its
// controls (Tab still moves on).
class CKeysForm : public CDatesForm {
    // Built on the dates form for its two pickers, which give the test a control to hold the focus
    // and another for Tab to reach.
    DECLARE_DYNCREATE(CKeysForm)
public:
    enum { ID_REFRESH = 40100 };
    int refreshes = 0;
    afx_msg void OnRefresh() { ++refreshes; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CKeysForm, CDatesForm)
BEGIN_MESSAGE_MAP(CKeysForm, CDatesForm)
    ON_COMMAND(ID_REFRESH, OnRefresh)
END_MESSAGE_MAP()

TEST_F(ControlsTest, AFrameAcceleratorReachesItsCommandFromAFormsControl)
{
    CFrameWnd* pFrame = OpenFrame(RUNTIME_CLASS(CKeysForm));
    ASSERT_NE(nullptr, pFrame);
    CKeysForm* form = DYNAMIC_DOWNCAST(CKeysForm, pFrame->GetActiveView());
    ASSERT_NE(nullptr, form);
    // FVIRTKEY makes the key a virtual key code; without it the value would be compared with
    // characters.
    ACCEL f5 = {FVIRTKEY, VK_F5, CKeysForm::ID_REFRESH};
    pFrame->m_hAccelTable = ::CreateAcceleratorTableA(&f5, 1);
    ASSERT_NE(nullptr, pFrame->m_hAccelTable);
    pFrame->SetActiveWindow();
    // The focus must be in a control of the form, because the message is offered to the windows
    // from the focused one up to the frame.
    form->datePicker.SetFocus();
    // A key as the thread's message pump takes it: the framework's windows first.
    auto press = [&](UINT key) {
        // The message is built by hand and does not pass through the queue. A result of TRUE means
        // that the framework used the key, so a real loop would not dispatch it.
        MSG msg = {};
        msg.hwnd = ::GetFocus();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        msg.lParam = 1;
        return AfxGetApp()->PreTranslateMessage(&msg);
    };
    EXPECT_TRUE(press(VK_F5));
    EXPECT_EQ(1, form->refreshes) << "F5 is the frame's command";
    EXPECT_TRUE(press(VK_TAB));
    EXPECT_EQ(form->timePicker.m_hWnd, ::GetFocus()) << "Tab moves to the next control";
    // Tab must not trigger the command a second time.
    EXPECT_EQ(1, form->refreshes);
    pFrame->DestroyWindow();
}

// ---------------------------------------------------------------------------
// File dialog

struct HookSeen {
    LPARAM custData = 0;
    bool initDone = false;
    std::string pathAtOk;
};
// Global because the hook is a plain callback with no object of its own; the test resets it before
// opening the dialog.
HookSeen g_hook;

// With a template, hWnd is the child dialog made from it, so questions about the chosen file go to
// its parent. Returning 0 leaves the default handling in place and, for CDN_FILEOK, accepts the
// file.
UINT_PTR CALLBACK CallerHook(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        g_hook.custData = reinterpret_cast<OPENFILENAMEA*>(lParam)->lCustData;
    if (message == WM_NOTIFY) {
        OFNOTIFYA* pNotify = reinterpret_cast<OFNOTIFYA*>(lParam);
        if (pNotify->hdr.code == CDN_INITDONE)
            g_hook.initDone = true;
        if (pNotify->hdr.code == CDN_FILEOK) {
            char szPath[MAX_PATH] = "";
            ::SendMessageA(::GetParent(hWnd), CDM_GETFILEPATH, MAX_PATH, (LPARAM)szPath);
            g_hook.pathAtOk = szPath;
        }
    }
    return 0;
}

TEST_F(ControlsTest, FileDialogWithTemplateAndHookReturnsThePath)
{
    std::string path = TempPath("afx_file_dialog_test.bup");
    // The file has to exist before the dialog is confirmed, since OFN_FILEMUSTEXIST would
    // otherwise keep the dialog open.
    WriteFile(path, "backup");
    g_hook = HookSeen();
    CFileDialog dlg(TRUE, NULL, NULL, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLETEMPLATE,
                    "Backup Files (*.bup)|*.bup|All files (*.*)|*.*|", frame);
    // These fields add to what the constructor filled in and must be set before DoModal, which
    // passes the structure to the system.
    dlg.m_ofn.lpfnHook = CallerHook;
    dlg.m_ofn.lCustData = 4711;
    dlg.m_ofn.lpTemplateName = MAKEINTRESOURCEA(IDD_FILE_EXTRA);
    dlg.m_ofn.hInstance = ::GetModuleHandleA(NULL);
    dlg.m_ofn.lStructSize = 88;  // what 32-bit callers write; DoModal takes this system's size
    bool templateShown = false;
    bool inDialogLoop = false;
    g_inspect = [&] {
        // Runs inside the dialog's own loop: the thread message was not lost.
        inDialogLoop = true;
        CWnd* pDialog = frame->GetLastActivePopup();
        EXPECT_EQ(&dlg, pDialog) << "the framework object is attached to the open dialog";
        HWND hExtra = NULL;
        // The template becomes a child dialog of the open one, so the search looks through the
        // direct children for the one that contains control 1100.
        for (HWND h = ::GetWindow(pDialog->m_hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT)) {
            if (::GetDlgItem(h, 1100) != NULL)
                hExtra = h;
        }
        templateShown = hExtra != NULL;
        ::SendMessageA(pDialog->m_hWnd, CDM_SETCONTROLTEXT, cmb13, (LPARAM)path.c_str());
        ::SendMessageA(pDialog->m_hWnd, CDM_SETCONTROLTEXT, edt1, (LPARAM)path.c_str());
        // Posted, not sent, so that the dialog closes after this function has returned and not
        // while it is still running.
        pDialog->PostMessage(WM_COMMAND, IDOK);
    };
    ::PostThreadMessageA(::GetCurrentThreadId(), WM_INSPECT, 0, 0);
    // The message was posted before the dialog existed, so it waits in the queue until the
    // dialog's loop takes it and runs the function above.
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(inDialogLoop);
    EXPECT_TRUE(templateShown);
    EXPECT_EQ(4711, g_hook.custData);
    EXPECT_TRUE(g_hook.initDone);
    EXPECT_EQ(0, lstrcmpiA(path.c_str(), dlg.GetPathName())) << dlg.GetPathName() << " for " << path;
    // The hook reads the chosen file (Wine puts the folder in front of a typed full path once more).
    const std::string name = "\\afx_file_dialog_test.bup";
    // Checked first because a shorter path would make the subtraction below wrap around, and
    // substr would throw.
    ASSERT_GE(g_hook.pathAtOk.size(), name.size());
    EXPECT_EQ(0, lstrcmpiA(name.c_str(), g_hook.pathAtOk.substr(g_hook.pathAtOk.size() - name.size()).c_str()))
        << g_hook.pathAtOk;
    EXPECT_STREQ("bup", dlg.GetFileExt());
    ::DeleteFileA(path.c_str());
}

TEST_F(ControlsTest, EndModalLoopEndsTheFileDialogWithItsResult)
{
    CFileDialog dlg(TRUE, NULL, NULL, OFN_HIDEREADONLY, "All files (*.*)|*.*|", frame);
    // IDABORT is neither the dialog's OK nor its Cancel result, so receiving it shows that the
    // value given to EndModalLoop came through.
    g_inspect = [&] { frame->GetLastActivePopup()->EndModalLoop(IDABORT); };
    ::PostThreadMessageA(::GetCurrentThreadId(), WM_INSPECT, 0, 0);
    EXPECT_EQ(IDABORT, dlg.DoModal());
}

// ---------------------------------------------------------------------------
// Other controls and views

TEST_F(ControlsTest, HtmlViewShowsALocalPagesText)
{
    std::string page = TempPath("afx_help_page.html");
    // The page mixes a title, a style, a script, entities and uneven white space, each of which
    // the text extraction treats differently.
    WriteFile(page, "<html><head><title>Backup help</title><style>p {color: red}</style></head>"
                    "<body><h1>Backup</h1><p>Save &amp; restore\n   the  configuration.</p>"
                    "<script>var x = 1;</script><p>Line&nbsp;two &#169;</p></body></html>");
    CFrameWnd* pFrame = OpenFrame(RUNTIME_CLASS(CHtmlView));
    ASSERT_NE(nullptr, pFrame);
    CHtmlView* html = DYNAMIC_DOWNCAST(CHtmlView, pFrame->GetActiveView());
    ASSERT_NE(nullptr, html);
    std::string url = "file:///" + page;
    html->Navigate2(url.c_str());
    // Checked without pumping messages in between, so the page must be loaded by the time
    // Navigate2 returns.
    EXPECT_STREQ(url.c_str(), html->GetLocationURL());
    EXPECT_STREQ("Backup help", html->GetLocationName());
    // Title, style and script leave no text here, runs of white space shrink to one blank, and
    // each block starts a new line. The non-breaking space becomes a plain one and &#169; the
    // single byte A9.
    EXPECT_STREQ("Backup\r\nSave & restore the configuration.\r\nLine two \xA9", html->GetEngine()->GetText());
    std::cout << "HTML engine on this system: " << (CHtmlView::HasHtmlEngine() ? "yes" : "no") << "\n";
    pFrame->DestroyWindow();
    ::DeleteFileA(page.c_str());
}

TEST_F(ControlsTest, ToolTipAndExtendedComboKeepTheirTexts)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(frame));
    EXPECT_TRUE(tip.AddTool(&frame->toolBar, "Tool bar"));
    CString text;
    tip.GetText(text, &frame->toolBar);
    EXPECT_STREQ("Tool bar", text);
    EXPECT_EQ(1, tip.GetToolCount());

    CComboBoxEx combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 150, 200), frame, 300));
    for (int i = 0; i < 3; i++) {
        std::string item = "Choice " + std::to_string(i);
        COMBOBOXEXITEMA cbi = {};
        cbi.mask = CBEIF_TEXT;
        cbi.iItem = i;
        // The structure serves reading and writing, hence the non-const pointer. The string ends
        // with each pass of the loop, so the text read back later has to be the control's own
        // copy.
        cbi.pszText = const_cast<char*>(item.c_str());
        EXPECT_EQ(i, combo.InsertItem(&cbi));
    }
    char szText[32] = "";
    COMBOBOXEXITEMA cbi = {};
    cbi.mask = CBEIF_TEXT;
    cbi.iItem = 1;
    cbi.pszText = szText;
    // For reading, pszText is the caller's buffer and cchTextMax its size, which the insertion
    // above did not need.
    cbi.cchTextMax = sizeof szText;
    EXPECT_TRUE(combo.GetItem(&cbi));
    EXPECT_STREQ("Choice 1", szText);
    EXPECT_TRUE(combo.IsKindOf(RUNTIME_CLASS(CComboBoxEx)));
    combo.DestroyWindow();
    tip.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Foreign window procedures over a framework window

struct ForeignProc {
    // Whatever procedure the window had when this one was installed; messages are passed on to it.
    WNDPROC pfnOld;
    int calls;
};
// A window procedure gets no pointer of its own, so each one finds its predecessor and its counter
// in a global.
ForeignProc g_a, g_b;
std::vector<std::string> g_seen;

LRESULT CALLBACK ProcA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_APP + 7)
        ++g_a.calls;
    // The stored value may be a handle instead of a real address, so it has to be called through
    // CallWindowProcA.
    return ::CallWindowProcA(g_a.pfnOld, hWnd, msg, wParam, lParam);
}
LRESULT CALLBACK ProcB(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_APP + 7)
        ++g_b.calls;
    return ::CallWindowProcA(g_b.pfnOld, hWnd, msg, wParam, lParam);
}

class CChainedWnd : public CWnd {
protected:
    afx_msg LRESULT OnProbe(WPARAM wParam, LPARAM)
    {
        // The framework's record of the current message is this one, whoever called first.
        g_seen.push_back(GetCurrentMessage()->message == WM_APP + 7 && GetCurrentMessage()->wParam == wParam
                             ? "framework"
                             : "framework, wrong record");
        // The sender expects 42, so both foreign procedures must hand the result back unchanged.
        return 42;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CChainedWnd, CWnd)
    ON_MESSAGE(WM_APP + 7, OnProbe)
END_MESSAGE_MAP()

TEST_F(ControlsTest, ForeignWindowProceduresChainOverAFrameworkWindowAndLeaveInEitherOrder)
{
    for (int order = 0; order < 3; order++) {
        SCOPED_TRACE(order);
        CChainedWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "chain", WS_OVERLAPPED, 0, 0, 50, 50, NULL, NULL));
        HWND hWnd = wnd.m_hWnd;
        // After these two lines a message runs from ProcB to ProcA to the framework. The braces
        // also reset both counters for each round.
        g_a = {reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)ProcA)), 0};
        g_b = {reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)ProcB)), 0};
        g_seen.clear();
        EXPECT_EQ(42, wnd.SendMessage(WM_APP + 7, 1));
        EXPECT_EQ(1, g_a.calls);
        EXPECT_EQ(1, g_b.calls);
        if (order == 0) {
            // Last in, first out.
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)g_b.pfnOld);
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)g_a.pfnOld);
        } else if (order == 1) {
            // The first one leaves first: the one above it takes over its predecessor.
            g_b.pfnOld = g_a.pfnOld;
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)ProcB);
            EXPECT_EQ(42, wnd.SendMessage(WM_APP + 7, 2));
            // The count stays at 1 from the first message: ProcA is out of the chain, while ProcB
            // still reaches the framework.
            EXPECT_EQ(1, g_a.calls);
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)g_b.pfnOld);
        }
        // order 2: both stay while the window is destroyed.
        EXPECT_EQ(42, wnd.SendMessage(WM_APP + 7, 3));
        // Order 1 sends one message more than the others, with wParam 1, 2 and 3 instead of 1 and
        // 3.
        EXPECT_EQ(order == 1 ? 3u : 2u, g_seen.size()) << "framework calls";
        for (const std::string& s : g_seen)
            EXPECT_EQ("framework", s);
        EXPECT_TRUE(wnd.DestroyWindow());
        // In order 2 the destruction messages still pass through both foreign procedures, and the
        // framework must get them to detach the object and drop the handle from its map.
        EXPECT_EQ(nullptr, wnd.m_hWnd);
        EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    }
}

// ---------------------------------------------------------------------------

TEST_F(ControlsTest, ScreenshotShowsMenuBarsReadyAndListRows)
{
    PaintNow(frame);
    std::string path = wintest::SaveScreenshot(frame->m_hWnd, "sdi_frame_list");
    EXPECT_FALSE(path.empty());
    std::cout << "screenshot: " << path << "\n";

    char szReady[32] = "";
    frame->statusBar.SendMessage(SB_GETTEXTA, 0, (LPARAM)szReady);
    EXPECT_STREQ("Ready", szReady);
    CRect rcMenu, rcButton, rcPane, rcRow;
    // This rectangle is already in screen coordinates, unlike those of the status bar pane and the
    // list row, which are converted below.
    ASSERT_TRUE(::GetMenuItemRect(frame->m_hWnd, frame->GetMenu()->m_hMenu, 0, &rcMenu));
    EXPECT_TRUE(wintest::HasDarkPixel(rcMenu)) << "menu bar";
    frame->toolBar.GetItemRect(0, &rcButton);
    COLORREF c = wintest::ScreenPixel(frame->toolBar.m_hWnd, rcButton.CenterPoint().x, rcButton.CenterPoint().y);
    // Expects a reddish pixel: (200, 30, 30) passes, while a grey such as (192, 192, 192) fails on
    // its green part, so a blank or greyed button is noticed.
    EXPECT_TRUE(GetRValue(c) > 150 && GetGValue(c) < 100) << "tool bar image: " << std::hex << c;
    frame->statusBar.GetItemRect(0, &rcPane);
    frame->statusBar.ClientToScreen(&rcPane);
    EXPECT_TRUE(wintest::HasDarkPixel(rcPane)) << "status bar";
    view->GetListCtrl().GetItemRect(0, &rcRow, LVIR_BOUNDS);
    // The view is the list window itself, so it can convert the row's rectangle.
    view->ClientToScreen(&rcRow);
    EXPECT_TRUE(wintest::HasDarkPixel(rcRow)) << "first list row";
}

}  // namespace controls_tests

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // A plain main has no framework start-up of its own, so this has to run before a test creates
    // a window. The application object it works with is global and already exists.
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    return RUN_ALL_TESTS();
}
