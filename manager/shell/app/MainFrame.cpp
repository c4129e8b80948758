// The main frame: creation of its bars, the connection's look (buttons, status texts,
// indicators, progress, busy cursor), the broadcasts it hears through the keeper view,
// the relayed link notices, and closing.
#include "MainFrame.h"

#include "LinkMessages.h"
#include "ShellIds.h"
#include "ShellMessages.h"
#include "StdLdbh.h"
#include "StdViewUpdate.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include "ViewMessages.h"

#include <algorithm>

namespace {

typedef CStdViewUpdateHint Hint;

// The order fixes the pane indexes: pane 0 takes the status text and pane 1 the progress bar,
// which is what kProgressPane relies on.
const UINT kIndicators[] = {ID_SEPARATOR, ID_SEPARATOR, ID_INDICATOR_ONLINE, ID_INDICATOR_MODE,
                            ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
const int kProgressPane = 1;
const int kProgressPaneWidth = 150;
const int kToolBarEndMargin = 8;  // room after the tool bar's last button
const UINT kBusyFrames[] = {230, 235, 232, 233, 234, 238, 236};
const UINT kBusyInterval = 200;
// The framework's commands that the menus do not offer.
const UINT kHiddenMenuCommands[] = {57603, 57604, 57607, 57609, 57606, 57616, 57635, 57634, 57637};
// InstallCoolMenus gets the length of this array as a literal 2, so the two must change together.
const UINT kMenuImageToolBars[] = {IDR_MAINFRAME, IDR_MENU_IMAGES};
// Posted by the frame to itself: the empty screen, once the broadcast that asked for it ended.
const UINT WM_FRAME_SHOW_EMPTY_VIEW = WM_APP + 0x3F0;

}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CXTFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CXTFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_LANGUAGE_CHANGED, OnLanguageChanged)
    ON_MESSAGE(WM_FRAME_STATE_REQUEST, OnFrameStateRequest)
    ON_MESSAGE(WM_FRAME_SET_BUSY, OnSetBusy)
    ON_MESSAGE(WM_FRAME_SHOW_EMPTY_VIEW, OnShowEmptyView)
    ON_MESSAGE(WM_PANE_FOCUS_ENTER, OnPaneFocusEnter)
    ON_MESSAGE(XTWM_OUTBAR_NOTIFY, OnOutBarNotify)
    ON_MESSAGE(XTWM_CAPTION_CLICK, OnCaptionClick)
    ON_MESSAGE(XTWM_CAPTION_BUTTON, OnCaptionButton)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnNeedToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedToolTipText)
    ON_COMMAND(ID_SAVE_BACKUP, OnSaveBackup)
    ON_UPDATE_COMMAND_UI(ID_SAVE_BACKUP, OnUpdateNotDemoAndConnected)
    ON_COMMAND(ID_RESTORE_BACKUP, OnRestoreBackup)
    ON_UPDATE_COMMAND_UI(ID_RESTORE_BACKUP, OnUpdateNotDemoAndConnected)
    ON_COMMAND(ID_FACTORY_CONFIGURATION, OnFactoryConfiguration)
    ON_UPDATE_COMMAND_UI(ID_FACTORY_CONFIGURATION, OnUpdateNotDemoAndConnected)
    ON_COMMAND(ID_PBX_INFORMATION, OnPbxInformation)
    ON_UPDATE_COMMAND_UI(ID_PBX_INFORMATION, OnUpdateConnected)
    ON_COMMAND(ID_WIZARD, OnWizard)
    ON_UPDATE_COMMAND_UI(ID_WIZARD, OnUpdateWizard)
    ON_COMMAND(ID_SERVER_SETTINGS, OnServerSettings)
    ON_UPDATE_COMMAND_UI(ID_SERVER_SETTINGS, OnUpdateServerSettings)
    ON_COMMAND(ID_SERVER_MODE, OnServerMode)
    ON_UPDATE_COMMAND_UI(ID_SERVER_MODE, OnUpdateServerMode)
    ON_COMMAND(ID_SOFTWARE_UPDATE, OnSoftwareUpdate)
    ON_UPDATE_COMMAND_UI(ID_SOFTWARE_UPDATE, OnUpdateSoftwareUpdate)
    ON_COMMAND(ID_FOLDER_LIST, OnFolderList)
    ON_COMMAND(ID_RESTRICTED_MODE, OnRestrictedMode)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_HELP_FINDER, OnHelp)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_ONLINE, OnUpdateIndicatorOnline)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_MODE, OnUpdateIndicatorMode)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
    : m_bRestrictedMode(false), m_currentView(static_cast<EView>(102)), m_pCurrentRecord(NULL),
      m_pSwitchingTo(NULL), m_pDocument(NULL), m_hHelpWnd(NULL), m_bBusy(false), m_bWizardShown(false),
      m_nProgressStep(0), m_pOuterSplit(NULL), m_pInnerSplit(NULL), m_pTreeSplit(NULL),
      m_pWorkSplit(NULL), m_pViewHost(NULL), m_pTreeView(NULL), m_bConfirmFolderDelete(true),
      m_bConfirmShortcutDelete(true), m_bSwitchingView(false), m_busyCursor(kBusyInterval, CAnimation::ModeCursor),
      m_bKeyProgrammingPending(false), m_bSkipConfirmation(false), m_nTabNesting(0),
      m_hWndKeptFocus(NULL), m_nTreeChosenWidth(0), m_nTreeFittedWidth(0)
{
    for (UINT frame : kBusyFrames)
        m_busyCursor.m_frames.Add(frame);
    SetLdbh(AppLdbh());
}

CMainFrame::~CMainFrame() {}

// Null while there is no main window or it is of another class; callers test it before use.
CMainFrame* CMainFrame::GetMainFrame() { return DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()); }

bool CMainFrame::IsLinkConnected() const { return m_pDocument && m_pDocument->IsConnected(); }

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CXTFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Without this style the framework does not put the document's title into the window caption.
    // The base class has filled in the styles by now, so they are changed after its call.
    cs.style &= ~FWS_ADDTOTITLE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    // A system colour used as a class brush is passed as its index plus one.
    cs.lpszClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                       AfxGetApp()->LoadIcon(IDR_MAINFRAME));
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXTFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    xtAfxData.bMenuShadows = TRUE;
    xtAfxData.bToolBarVisualize = TRUE;

    const DWORD barStyle = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM |
                           CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    // The bars are created, filled and docked in this method, and a failure to create or load one
    // returns -1, which ends the creation of the frame.
    if (!m_wndMenuBar.CreateEx(this, TBSTYLE_FLAT, barStyle, 0xE806) || !m_wndMenuBar.LoadMenuBar(IDR_MAINFRAME))
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS | TBSTYLE_WRAPABLE,
                               barStyle & ~CBRS_TOOLTIPS, 0xE800) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    // Lets each button take the width of its own text instead of one common width.
    for (int i = 0; i < m_wndToolBar.GetButtonCount(); ++i)
        m_wndToolBar.AddButtonStyle(i, TBSTYLE_AUTOSIZE);
    // Buttons are recognised by their command ids, so the tool bar must be loaded before this.
    ShowPictureOnlyButtons();
    SetToolBarTexts();
    // Posted, so it is handled after creation has returned. The value describes an Alt key press:
    // repeat count 1, scan code 0x38 in its bits from 16 up, and the bit that says Alt is down.
    PostMessage(WM_SYSKEYDOWN, VK_MENU, 0x20000000 | (0x38 << 16) | 1);

    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE801) ||
        !m_wndStatusBar.SetIndicators(kIndicators, sizeof(kIndicators) / sizeof(kIndicators[0])))
        return -1;
    // Gives the pane a fixed width with no text; StartProgress later lays the progress bar over
    // it.
    m_wndStatusBar.SetPaneInfo(kProgressPane, ID_SEPARATOR, 0, kProgressPaneWidth);
    FitModeIndicator();

    // Each bar and the frame itself must allow docking before the bars can be docked.
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY, CBRS_XT_ALL_FLAT);
    DockControlBar(&m_wndMenuBar);
    DockControlBar(&m_wndToolBar);
    InstallCoolMenus(this, kMenuImageToolBars, 2);

    m_wndToolBar.HideButton(ID_FOLDER_LIST);
    m_wndToolBar.HideButton(ID_HIDDEN_TOOL);
    m_wndMenuBar.HideCommands(kHiddenMenuCommands, sizeof(kHiddenMenuCommands) / sizeof(kHiddenMenuCommands[0]));
    // The menu object can be asked for only after InstallCoolMenus; without one, the menu bar
    // alone hides the commands.
    if (GetCoolMenu())
        GetCoolMenu()->HideCommands(kHiddenMenuCommands, sizeof(kHiddenMenuCommands) / sizeof(kHiddenMenuCommands[0]));
    // Comes last because it hides buttons, reloads the menu and lays out bars that must all exist.
    // While no document is set it counts as not connected, so the connect button shows.
    UpdateConnectionUi();
    return 0;
}

// The mode pane is as wide as the longest of the texts it shows, in this language.
void CMainFrame::FitModeIndicator()
{
    CStdLdbh* ldbh = AppLdbh();
    if (!ldbh || !m_wndStatusBar.GetSafeHwnd())
        return;
    const UINT texts[] = {IDS_STATUS_DEMO, IDS_MODE_SERVER, IDS_STATUS_NORMAL, IDS_STATUS_MODE};
    // The texts are measured in the status bar's own font; with another font selected the pane
    // could cut them off.
    CClientDC dc(&m_wndStatusBar);
    CFont* font = m_wndStatusBar.GetFont();
    CFont* old = font ? dc.SelectObject(font) : NULL;
    int width = 0;
    for (UINT text : texts)
        width = std::max(width, static_cast<int>(dc.GetTextExtent(ldbh->GetText(text)).cx));
    if (old)
        dc.SelectObject(old);
    const int pane = m_wndStatusBar.CommandToIndex(ID_INDICATOR_MODE);
    UINT id = 0, style = 0;
    int current = 0;
    // Fetches the pane's id and style so that setting the width leaves them as they are. A longest
    // text of 80 pixels makes the pane 86 wide.
    m_wndStatusBar.GetPaneInfo(pane, id, style, current);
    m_wndStatusBar.SetPaneInfo(pane, id, style, width + 6);
}

// The clipboard and undo buttons show their picture alone and their text as the tip, the
// others their text beside the picture: with every text shown the German bar was wider
// than a screen of 1,280 pixels.
void CMainFrame::ShowPictureOnlyButtons()
{
    const UINT pictureOnly[] = {ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_UNDO, ID_EDIT_REDO};
    const DWORD exStyle = static_cast<DWORD>(m_wndToolBar.SendMessage(TB_GETEXTENDEDSTYLE));
    // In a list-style tool bar this extended style hides the text of buttons that lack
    // BTNS_SHOWTEXT; the loop then gives that style to all commands outside the list. The hidden
    // texts serve as tips.
    m_wndToolBar.SendMessage(TB_SETEXTENDEDSTYLE, 0, exStyle | TBSTYLE_EX_MIXEDBUTTONS);
    for (int i = 0; i < m_wndToolBar.GetButtonCount(); ++i) {
        const UINT command = m_wndToolBar.GetItemID(i);
        if (command != 0 && command != ID_SEPARATOR &&
            std::find(std::begin(pictureOnly), std::end(pictureOnly), command) == std::end(pictureOnly))
            m_wndToolBar.AddButtonStyle(i, BTNS_SHOWTEXT);
    }
}

// Each button's text is the tool-tip part of its command's text.
void CMainFrame::SetToolBarTexts()
{
    if (CStdLdbh* ldbh = AppLdbh())
        ldbh->SetToolBarTexts(&m_wndToolBar);
}

void CMainFrame::RestorePlacement(int)
{
    // The bars go to their stored places first, so that the measuring in WidenForToolBar sees the
    // layout they will have.
    LoadBarState("");
    if (!m_windowPos.LoadWindowPos(this))
        WidenForToolBar();
    ShowWindow(SW_SHOWNORMAL);
}

// A first start (no placement stored): the window's default width cut the tool bar's
// last buttons off (the German texts are the longest), so the window is made as wide
// as the buttons with their texts need, as far as the screen allows.
void CMainFrame::WidenForToolBar()
{
    // The bar's client width is valid only after a layout.
    RecalcLayout();
    int buttonsRight = 0;
    const int count = static_cast<int>(m_wndToolBar.SendMessage(TB_BUTTONCOUNT));
    for (int i = 0; i < count; ++i) {
        RECT button = {};
        // The request fails for hidden buttons, so the connect or disconnect button that is not
        // showing adds nothing.
        if (m_wndToolBar.SendMessage(TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&button)))
            buttonsRight = std::max(buttonsRight, static_cast<int>(button.right));
    }
    CRect bar;
    m_wndToolBar.GetClientRect(&bar);
    // Buttons ending at 900 in a bar 800 wide lack 900 + 8 - 800 = 108 pixels. Zero or less means
    // everything fits and the window keeps its size.
    const int missing = buttonsRight + kToolBarEndMargin - bar.Width();
    if (missing <= 0)
        return;
    CRect frame;
    GetWindowRect(&frame);
    // The structure's size must be set before the call, or the call fails.
    MONITORINFO monitor = {sizeof monitor};
    ::GetMonitorInfoA(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const CRect work(monitor.rcWork);
    const int width = std::min(frame.Width() + missing, work.Width());
    // Moves the window left when its new width would pass the right edge: with a work area from 0
    // to 1280, a frame at 500 that is now 928 wide goes to 352. The position is never left of the
    // work area.
    const int left = std::min(static_cast<int>(frame.left), static_cast<int>(work.right) - width);
    SetWindowPos(NULL, std::max(left, static_cast<int>(work.left)), frame.top, width, frame.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------------------
// The connection's look
// ---------------------------------------------------------------------------

void CMainFrame::UpdateConnectionUi()
{
    // Run at creation and again after link notices that can change the connection. One of the
    // connect and disconnect buttons is hidden at a time, so they seem to share a place.
    const bool connected = IsLinkConnected();
    m_wndToolBar.HideButton(ID_CONNECT, connected);
    m_wndToolBar.HideButton(ID_DISCONNECT, !connected);
    if (CStdLdbh* ldbh = AppLdbh())
        ldbh->LoadMenuBar(&m_wndMenuBar, IDR_MAINFRAME);
    if (m_pDocument)
        FillOutlookBar(m_pDocument);
    // Hidden buttons and a reloaded menu change the bars' sizes, so the layout follows at the end.
    RecalcLayout();
}

LRESULT CMainFrame::OnLanguageChanged(WPARAM wParam, LPARAM)
{
    // Other values of the message are ignored. For the language code the menu, button texts and
    // mode pane are renewed before the layout, since their widths depend on the words.
    if (wParam != LANGUAGE_CHANGED_CODE)
        return 0;
    if (CStdLdbh* ldbh = AppLdbh())
        ldbh->LoadMenuBar(&m_wndMenuBar, IDR_MAINFRAME);
    SetToolBarTexts();
    FitModeIndicator();
    // The caption bar names the open screen (or the configurations) in the new words.
    if (m_pCurrentRecord)
        UpdateCaption();
    else
        RefreshIdleCaption();
    RecalcLayout();
    return 0;
}

void CMainFrame::RefreshIdleCaption()
{
    // Before a screen is chosen the caption bar names the configurations (a folder
    // without a screen leaves it empty): that text follows the language too.
    CString shown;
    if (m_pCurrentRecord || !m_wndCaption.GetSafeHwnd())
        return;
    m_wndCaption.GetWindowText(shown);
    CStdLdbh* ldbh = AppLdbh();
    // An empty caption stays empty; a filled one is replaced by the text in the current language.
    if (!shown.IsEmpty() && ldbh)
        m_wndCaption.UpdateCaption(ldbh->GetText(IDS_VIEW_CAPTION_62645), AfxGetApp()->LoadIcon(IDR_MAINFRAME));
}

void CMainFrame::SetStatusText(UINT textId)
{
    CStdLdbh* ldbh = AppLdbh();
    // Without the text source the pane is cleared. The status bar copies the string, so the local
    // one may go when the method ends.
    const CString text = ldbh ? ldbh->GetText(textId) : CString();
    if (m_wndStatusBar.GetSafeHwnd())
        m_wndStatusBar.SendMessage(SB_SETTEXT, 0 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
}

void CMainFrame::StartProgress(int step)
{
    // Stored even while there is no status bar to draw in; later steps use it until the next
    // start.
    m_nProgressStep = step;
    if (!m_wndStatusBar.GetSafeHwnd())
        return;
    CRect pane;
    // The pane is measured at each start, because its place moves with the window's width. Two
    // pixels on each side leave the pane's border visible.
    m_wndStatusBar.GetItemRect(kProgressPane, &pane);
    pane.DeflateRect(2, 2);
    // The bar is created once as a child of the status bar and afterwards just moved and shown
    // again, since StopProgress hides it.
    if (!m_wndProgress.GetSafeHwnd()) {
        if (!m_wndProgress.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, pane, &m_wndStatusBar, IDW_PROGRESS))
            return;
    } else {
        m_wndProgress.MoveWindow(pane);
        m_wndProgress.ShowWindow(SW_SHOW);
    }
    m_wndProgress.SetRange(0, 100);
    m_wndProgress.SetPos(0);
}

int CMainFrame::NextProgressPosition(int position, int step)
{
    // The bar starts over instead of stopping when full. With step 5, 95 goes to 100 and 100 goes
    // to 0, because 105 is past the end; a negative position counts as 0 and goes to 5.
    const int next = (position < 0 ? 0 : position) + step;
    return next > 100 ? 0 : next;
}

void CMainFrame::StepProgress()
{
    if (m_wndProgress.GetSafeHwnd())
        m_wndProgress.SetPos(NextProgressPosition(m_wndProgress.GetPos(), m_nProgressStep));
}

int CMainFrame::GetProgressPosition() const
{
    // The result is -1 until the first StartProgress has made the bar. A hidden bar still gives
    // its last position.
    return m_wndProgress.GetSafeHwnd() ? const_cast<CProgressCtrl&>(m_wndProgress).GetPos() : -1;
}

void CMainFrame::StopProgress()
{
    if (m_wndProgress.GetSafeHwnd())
        m_wndProgress.ShowWindow(SW_HIDE);
}

void CMainFrame::ShowReady()
{
    StopProgress();
    SetStatusText(IDS_STATUS_READY);
}

LRESULT CMainFrame::OnSetBusy(WPARAM wParam, LPARAM)
{
    // The animation is stopped in both cases: when the busy state begins, OnSetCursor starts it
    // with the next cursor message.
    m_busyCursor.Stop();
    m_bBusy = wParam != 0;
    return 0;
}

BOOL CMainFrame::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bBusy) {
        // Child windows offer the cursor message to their parent first, so TRUE here keeps them
        // from setting their own cursor while the frame is busy.
        m_busyCursor.Start(IDC_ARROW);
        return TRUE;
    }
    return CXTFrameWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CMainFrame::GetMessageString(UINT nID, CString& rMessage) const
{
    // Takes the command texts from the language interface instead of the framework's string
    // resources. The tool tips below do the same.
    CFrameWndLangInterface::GetMessageString(nID, rMessage);
}

BOOL CMainFrame::OnNeedToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
{
    return CFrameWndLangInterface::OnToolTipText(id, pNMHDR, pResult) ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// What the document broadcasts, and the relayed notices
// ---------------------------------------------------------------------------

void CMainFrame::KeepFocusWhileDisabled()
{
    // A second disabling before the views came back finds the focus already gone.
    if (m_hWndKeptFocus)
        return;
    HWND focus = ::GetFocus();
    // A focus outside this frame is not remembered, so it is not pulled back later either.
    if (focus && ::IsChild(m_hWnd, focus))
        m_hWndKeptFocus = focus;
}

void CMainFrame::ReturnKeptFocus()
{
    HWND kept = m_hWndKeptFocus;
    // Forgotten before the tests, so that a kept focus is tried once and the next disabling can
    // store a new one.
    m_hWndKeptFocus = NULL;
    // Only a focus that went nowhere comes back, into a window still there to take it.
    if (!kept || ::GetFocus() || ::GetActiveWindow() != m_hWnd)
        return;
    if (::IsWindow(kept) && ::IsChild(m_hWnd, kept) && ::IsWindowVisible(kept) && ::IsWindowEnabled(kept))
        ::SetFocus(kept);
}

LRESULT CMainFrame::OnFrameStateRequest(WPARAM, LPARAM lParam)
{
    // The sender passes a pointer to the update, read here during the call. The tests are
    // independent, so one update can carry several requests, handled in the order written.
    const CStdViewUpdate* update = reinterpret_cast<const CStdViewUpdate*>(lParam);
    if (!update)
        return 0;
    const Hint& hint = update->m_hint;
    if (hint.HasType(Hint::hintEnable))
        EnableWindow(hint.m_enable);
    if (hint.HasType(Hint::hintBusy))
        SendMessage(WM_FRAME_SET_BUSY, hint.m_busy ? 1 : 0);
    // The step sets how fast the bar runs: with 5 it is full after 20 notices, with 1 after 100.
    if (hint.HasType(Hint::hintImportStarted))
        StartProgress(5);
    if (hint.HasType(Hint::hintExportStarted))
        StartProgress(1);
    if (hint.HasType(Hint::hintProgressEnd))
        StopProgress();
    if (hint.HasType(Hint::hintConnect) && m_pDocument)
        m_pDocument->Connect(true);
    if (hint.HasType(Hint::hintDisconnect) && m_pDocument)
        m_pDocument->Connect(false);
    if (hint.HasType(Hint::hintDisconnected)) {
        StopProgress();
        // Not now: the document is walking its views, and the switch destroys one.
        PostMessage(WM_FRAME_SHOW_EMPTY_VIEW);
    }
    if (hint.HasType(Hint::hintQuit))
        AfxGetApp()->PostThreadMessage(WM_QUIT, 0, 0);
    return 0;
}

LRESULT CMainFrame::OnShowEmptyView(WPARAM, LPARAM)
{
    ShowView(m_pDocument, _PbxViewInfo::EViewEmpty);
    return 0;
}

void CMainFrame::OnLinkNotification(WPARAM kind, UINT notice, WPARAM, LPARAM)
{
    // Internal notices are finished here; of these, the one saying the types are ready leads to
    // the first-time wizard. All kinds but the relayed ones then leave.
    if (kind == UdbhNoticeInternal) {
        if (notice == WM_UDBH_TYPES_READY)
            RunFirstTimeWizardCheck();
        return;
    }
    if (kind != UdbhNoticeRelay)
        return;
    switch (notice) {
    // A new log-in drops the restricted mode whether it is accepted or refused; only an accepted
    // one starts the bar and changes the buttons.
    case WM_LINK_LOGIN_ACCEPTED:
        m_bRestrictedMode = false;
        StartProgress(1);
        UpdateConnectionUi();
        break;
    case WM_LINK_LOGIN_REFUSED:
        m_bRestrictedMode = false;
        break;
    case WM_LINK_LOGGED_OUT:
    case WM_LINK_NOTICE_C21:
        UpdateConnectionUi();
        StopProgress();
        // A log-out while the wizard is shown clears the view.
        if (m_bWizardShown)
            ClearView();
        break;
    case WM_LINK_LOGOUT_REFUSED:
        UpdateConnectionUi();
        StopProgress();
        break;
    case WM_LINK_DATA_TYPE:
    case WM_LINK_ITEM_DATA:
    case WM_LINK_ITEM_DATA_EX:
        // Each data notice moves the bar by the step given at its start, 1 after a log-in, 5 for
        // an import.
        StepProgress();
        SetStatusText(IDS_STATUS_IMPORTING);
        break;
    case WM_LINK_DATA_TYPES_END:
    case WM_LINK_WRITE_DONE:
        StopProgress();
        SetStatusText(IDS_STATUS_READY);
        break;
    case WM_LINK_READ_ITEMS_DONE:
        ShowReady();
        // The views are disabled again here: the end of reading also enables the navigation tree,
        // while key programming is still pending.
        if (m_currentView == _PbxViewInfo::EViewKeyProgramming && m_bKeyProgrammingPending && m_pDocument)
            m_pDocument->EnableViews(false);
        break;
    case WM_LINK_READ_CELLS_DONE:
        ShowReady();
        break;
    case WM_LINK_ITEM_ACCEPTED:
        SetStatusText(IDS_STATUS_EXPORTING);
        StepProgress();
        break;
    case WM_LINK_TIMEOUT:
    case WM_LINK_CONNECTION_LOST:
    case WM_LINK_NOTICE_C26:
    case WM_LINK_CHANNEL_CLOSED:
        // The open dialog is ended before the bars are updated, so that its modal loop can finish
        // with the abort result.
        EndModalPopupWithAbort();
        UpdateConnectionUi();
        StopProgress();
        break;
    default:
        break;
    }
}

// A dialog over the frame when the link breaks ends with IDABORT, so that the frame
// can tell the user.
void CMainFrame::EndModalPopupWithAbort()
{
    if (!GetSafeHwnd())
        return;
    // With no popup open, this gives the frame's own handle back.
    HWND popup = ::GetLastActivePopup(m_hWnd);
    if (!popup || popup == m_hWnd)
        return;
    char className[16] = {};
    ::GetClassNameA(popup, className, sizeof(className));
    // "#32770" is the window class of system dialogs. Other popups, such as menus, are left alone,
    // since EndDialog works on dialogs.
    if (lstrcmpA(className, "#32770") == 0)
        ::EndDialog(popup, IDABORT);
}

void CMainFrame::RunFirstTimeWizardCheck()
{
    int shown = 0;
    // The demo mode has its own entry, so the wizard's state in one mode does not affect the
    // other. A value of 0 opens it.
    CDBInterface::ReadGlobalInt(AppInDemoMode() ? "FirstTimeWizardDemo" : "FirstTimeWizard", shown);
    if (shown == 0)
        OpenWizard();
}

// ---------------------------------------------------------------------------
// Closing
// ---------------------------------------------------------------------------

void CMainFrame::OnClose()
{
    // Asked before anything else: a refusal leaves the window, the link and the edits as they
    // were.
    if (m_pDocument && !m_pDocument->ConfirmDropKeptEdits())
        return;
    // With no live link to release, the quit message is posted at once. Otherwise it is left to
    // the document, which is told below to quit after the release. The base class is not called,
    // so the window is not destroyed here.
    if (AppInDemoMode() || !IsLinkConnected())
        AfxGetApp()->PostThreadMessage(WM_QUIT, 0, 0);
    if (m_pDocument) {
        // Set before disconnecting, so that the wish to quit is already known when the link is
        // released.
        m_pDocument->SetQuitAfterRelease(true);
        m_pDocument->OnDisconnect();
    }
    // The program ends through WM_QUIT: a live connection is released first.
}

void CMainFrame::OnDestroy()
{
    m_bConfirmFolderDelete = false;
    m_bConfirmShortcutDelete = false;
    // The bars and the window's position must be stored while their windows still exist, so this
    // comes before the base class's turn.
    SaveBarState("");
    m_windowPos.SaveWindowPos(this);
    CXTFrameWnd::OnDestroy();
}
