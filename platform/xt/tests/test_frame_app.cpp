// The toolkit frame made as the manager's main frame makes it: menu bar and tool bar
// on top, status bar below, the view between; the menu bar's pop-ups dropped down by
// click, Alt, F10 and mnemonics with the frame's update pass and prompts; menus made
// at run time; hidden commands; context menus from the bar's menu; tool-bar tips;
// progress bar and texts in the status bar; bar state and placement in the profile.
#include <xt.h>
#include <gtest/gtest.h>
#include <Input.h>
#include <Screenshot.h>
#include "steps.h"
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace frame_tests {

// These must match the resources and the message map: the template, menu bar, tool bar and image
// lists load by them, and the tests find buttons and pop-up items by the same values.
const UINT IDR_MAINFRAME = 118, IDR_MENUIMAGES = 375;
const UINT ID_CONNECT = 32773, ID_DISCONNECT = 32775, ID_FOLDER_LIST = 59394, ID_RESTRICTED = 40010;
const UINT ID_INDICATOR_STATE = 32900, ID_INDICATOR_SYSTEM = 40013;

// The only record the tests have of what reached the frame: its handlers append here in call
// order, and the tests compare whole entries. Update handlers can add the same entry many times,
// so tests that expect them look at the front or back instead of the whole list.
std::vector<std::string> g_log;
void Log(const std::string& s) { g_log.push_back(s); }

using xt_test_steps::StartSteps;

// Alt held with a key (or Alt alone when vk is 0), as a person types it.
void PressAlt(WORD vk)
{
    // The events are gathered first and sent by a single SendInput call, so no other input can
    // fall between them. PressAlt('H') sends four: Alt down, H down, H up, Alt up. PressAlt(0)
    // sends only the Alt pair.
    std::vector<INPUT> inputs;
    auto key = [&](WORD code, bool up) {
        // Zeroing the structure also leaves the time field 0, which makes the system supply the
        // time stamp.
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = code;
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(in);
    };
    key(VK_MENU, false);
    if (vk != 0) {
        key(vk, false);
        key(vk, true);
    }
    key(VK_MENU, true);
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

// ---------------------------------------------------------------------------

class CSheetDoc : public CDocument {
    // The document template creates the document, frame and view from their run-time classes, so
    // each needs this macro pair and a constructor without arguments.
    DECLARE_DYNCREATE(CSheetDoc)
};
IMPLEMENT_DYNCREATE(CSheetDoc, CDocument)

class CSheetView : public CView {
    DECLARE_DYNCREATE(CSheetView)
public:
    void OnDraw(CDC* pDC) override
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, RGB(255, 255, 255));
        pDC->TextOut(10, 10, CString("The view"));
    }
};
IMPLEMENT_DYNCREATE(CSheetView, CView)

class CMainFrame : public CXTFrameWnd, public CXTFrameImpl {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CXTToolBar m_wndToolBar;
    CXTStatusBar m_wndStatusBar;
    CProgressCtrl m_wndProgress;
    // Returns the inherited member itself by reference, so a test can compare its address with
    // what GetMenuBar gives.
    CXTMenuBar& MenuBar() { return m_wndMenuBar; }

    // Step 4: each button's text is the part of its command's string after the
    // first line break.
    void SetToolBarTexts()
    {
        for (int i = 0; i < m_wndToolBar.GetButtonCount(); i++) {
            UINT nID = m_wndToolBar.GetItemID(i);
            // Separators carry the ID 0 and have no command string to take a text from.
            if (nID == 0)
                continue;
            CString text, tip;
            text.LoadString(nID);
            // Index 1 is the second part. Connect's string holds "Connects to the system" before
            // the break and "Connect" after it, so the button gets "Connect" while the status bar
            // prompt uses the first part. A string without a break leaves tip empty.
            AfxExtractSubString(tip, text, 1, '\n');
            m_wndToolBar.SetButtonText(i, tip);
            // Makes the button's width follow its own text instead of the width common to the bar.
            m_wndToolBar.AddButtonStyle(i, TBSTYLE_AUTOSIZE);
        }
    }
    void StartProgress()
    {
        CRect rc;
        // The rectangle is in the status bar's client coordinates. The progress bar is a child of
        // that bar, so the rectangle serves for both Create and MoveWindow without conversion.
        m_wndStatusBar.GetItemRect(1, &rc);
        rc.DeflateRect(2, 2);
        // Creating the control happens once; a later call only fits it to the pane's current
        // rectangle, because Create must not run on an object that already has a window.
        if (m_wndProgress.m_hWnd == NULL)
            m_wndProgress.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, rc, &m_wndStatusBar, 1);
        else
            m_wndProgress.MoveWindow(&rc);
        m_wndProgress.SetRange(0, 100);
        m_wndProgress.SetPos(40);
    }

protected:
    // Returning -1 from OnCreate makes the window's creation fail. The text names the step that
    // stopped it, which a failed InitInstance in SetUp would not tell.
    static int Fail(const char* what)
    {
        ADD_FAILURE() << "creation failed: " << what;
        return -1;
    }
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        // The base class comes first because it creates the view; the bars are then added around
        // it.
        if (CXTFrameWnd::OnCreate(lpcs) == -1)
            return Fail("frame");
        xtAfxData.bMenuShadows = xtAfxData.bToolBarVisualize = TRUE;
        const DWORD barStyle = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM
                               | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
        if (!m_wndMenuBar.CreateEx(this, TBSTYLE_FLAT, barStyle, 0xE806) || !m_wndMenuBar.LoadMenuBar(IDR_MAINFRAME))
            return Fail("menu bar");
        // Takes the menu bar's style without CBRS_TOOLTIPS. The || stops at the first failure, so
        // LoadToolBar never runs on a bar that has no window.
        if (!m_wndToolBar.CreateEx(this, 0x1B00, barStyle & ~CBRS_TOOLTIPS, 0xE800)
            || !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
            return Fail("tool bar");
        // Must follow LoadToolBar, since the loop runs over the buttons that call has made.
        SetToolBarTexts();
        // Posted, not sent: the message waits in the queue until OnCreate has returned and a
        // message loop runs, so the bars exist by the time it is handled.
        PostMessage(WM_SYSKEYDOWN, VK_MENU, 0x20380001);
        // An ID of 0 makes a pane without a string resource. Pane 0 takes the prompts and
        // messages, and pane 1 is the place of the progress bar. The count given to SetIndicators
        // must equal the length of this array.
        static const UINT indicators[] = {0, 0, ID_INDICATOR_STATE, ID_INDICATOR_SYSTEM, 59137, 59138, 59139};
        if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE801)
            || !m_wndStatusBar.SetIndicators(indicators, 7))
            return Fail("status bar");
        // Fixes pane 1 at 150 pixels. StartProgress reads the resulting rectangle, so a change
        // here also changes the size of the progress bar.
        m_wndStatusBar.SetPaneInfo(1, 0, 0, 150);
        m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
        m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
        // Both bars and the frame must have docking enabled before DockControlBar is called. The
        // menu bar is docked first so that it takes the top row with the tool bar below it.
        EnableDocking(CBRS_ALIGN_ANY, CBRS_XT_ALL_FLAT);
        DockControlBar(&m_wndMenuBar);
        DockControlBar(&m_wndToolBar);
        static const UINT toolbars[] = {IDR_MAINFRAME, IDR_MENUIMAGES};
        InstallCoolMenus(this, toolbars, 2);
        // The buttons are hidden, not deleted, so the indexes of the others do not shift and
        // TB_ISBUTTONHIDDEN can still ask about them by command.
        m_wndToolBar.HideButton(ID_FOLDER_LIST);
        m_wndToolBar.HideButton(ID_RESTRICTED);
        // The list belongs to the object that InstallCoolMenus sets up, so this call has to follow
        // it. It holds commands, not positions, which is why it also works on menus built later.
        // Undo (57643) and Select All (57642) are not in it and stay.
        static const UINT hidden[] = {57603, 57604, 57607, 57609, 57606, 57616, 57635, 57634, 57637};
        GetCoolMenu()->HideCommands(hidden, sizeof hidden / sizeof hidden[0]);
        return 0;
    }
    void OnConnect() { Log("connect"); }
    void OnUndo() { Log("undo"); }
    void OnSelectAll() { Log("select all"); }
    // The entry shows that an update pass reached the frame. Enabling the item keeps Undo
    // selectable, as the context menu test picks it with Enter.
    void OnUpdateUndo(CCmdUI* pCmdUI)
    {
        Log("update undo");
        pCmdUI->Enable(TRUE);
    }
    // The message map routes both the ANSI and the Unicode request here, so the entry is written
    // whichever form the tip control uses. The base class then supplies the text, and its result
    // is passed on.
    BOOL OnTip(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
    {
        Log("tip " + std::to_string(pNMHDR->idFrom));
        return CXTFrameWnd::OnToolTipText(nID, pNMHDR, pResult);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CMainFrame, CXTFrameWnd)
BEGIN_MESSAGE_MAP(CMainFrame, CXTFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_CONNECT, OnConnect)
    ON_COMMAND(57643, OnUndo)
    ON_COMMAND(57642, OnSelectAll)
    ON_UPDATE_COMMAND_UI(57643, OnUpdateUndo)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnTip)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnTip)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("XtFrameTests") {}
    // Runs once for every test on the one application object, so the registry key and the template
    // are set up only the first time, while each call opens a new document and with it a new
    // frame.
    BOOL InitInstance() override
    {
        if (m_pszRegistryKey == NULL)
            SetRegistryKey("ToolkitTests");
        if (GetFirstDocTemplatePosition() == NULL)
            AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CMainFrame),
                                                  RUNTIME_CLASS(CSheetView)));
        // The object is left as constructed and no command line is parsed into it. Its default is
        // a new file, so ProcessShellCommand creates the frame whatever arguments the test program
        // was given.
        CCommandLineInfo cmdInfo;
        return ProcessShellCommand(cmdInfo);
    }
};
// Has to be a global: its constructor registers it as the application object, which AfxWinInit in
// main relies on.
CTestApp theApp;

// ---------------------------------------------------------------------------

class XtFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        ASSERT_TRUE(theApp.InitInstance());
        frame = DYNAMIC_DOWNCAST(CMainFrame, theApp.m_pMainWnd);
        ASSERT_NE(nullptr, frame);
        frame->SetWindowPos(&CWnd::wndTop, 40, 40, 640, 420, SWP_SHOWWINDOW);
        frame->SetForegroundWindow();
        // Lets the messages posted during creation, the first painting and one idle pass finish.
        // The log is then cleared again, so a test sees only entries from its own actions.
        Pump();
        g_log.clear();
    }
    // The main window may be missing when SetUp failed early. Destroying the frame also deletes
    // the C++ object, so nothing here deletes it.
    void TearDown() override
    {
        ::KillTimer(NULL, 0);
        if (theApp.m_pMainWnd != NULL)
            theApp.m_pMainWnd->DestroyWindow();
    }
    static void Pump(int ms = 0)
    {
        // The end is compared by a signed difference, which also works when the tick count wraps.
        // With end at 5 and the count at 0xFFFFFFF0 the difference is -21, so the loop goes on.
        // With ms at 0 the body runs once.
        DWORD end = ::GetTickCount() + ms;
        do {
            MSG msg;
            while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
                if (!theApp.PreTranslateMessage(&msg)) {
                    ::TranslateMessage(&msg);
                    ::DispatchMessageA(&msg);
                }
            }
            // CWinApp::Run is not used, so idle work has to be called by hand. It drives the
            // update handlers of the bars and the clean-up of temporary objects.
            theApp.OnIdle(0);
            if (ms > 0)
                ::Sleep(10);
        } while ((int)(::GetTickCount() - end) < 0);
    }
    // Pumps until done() or about three seconds.
    static bool PumpUntil(std::function<bool()> done)
    {
        // The condition is tested before each round of 20 ms and once more after the last, so it
        // is called many times and should do nothing but look.
        for (int i = 0; i < 150 && !done(); i++)
            Pump(20);
        return done();
    }
    CRect ScreenRectOf(CWnd& w)
    {
        CRect rc;
        w.GetWindowRect(&rc);
        return rc;
    }
    CString ButtonText(CToolBar& bar, int i)
    {
        char text[128] = "";
        TBBUTTON b;
        // TB_GETBUTTONTEXTA wants a command ID, not an index, so the button is fetched first to
        // learn its ID. That message takes no buffer size, so a label must fit in 128 characters
        // with its end mark.
        bar.SendMessage(TB_GETBUTTON, i, (LPARAM)&b);
        bar.SendMessage(TB_GETBUTTONTEXTA, b.idCommand, (LPARAM)text);
        return text;
    }
    POINT MenuButtonCentre(int i)
    {
        CRect rc;
        frame->MenuBar().SendMessage(TB_GETITEMRECT, i, (LPARAM)&rc);
        frame->MenuBar().ClientToScreen(&rc);
        return rc.CenterPoint();
    }
    CMainFrame* frame = nullptr;
};

TEST_F(XtFrameTest, BarsSitAroundTheViewWithTextsAndHiddenButtons)
{
    CXTMenuBar* pMenuBar = frame->GetMenuBar();
    ASSERT_EQ(&frame->MenuBar(), pMenuBar);
    // The window itself must have no menu, or Windows would draw a second one above the bar.
    EXPECT_EQ(nullptr, ::GetMenu(frame->m_hWnd)) << "the bar stands in for the window's menu";
    CRect menuBar = ScreenRectOf(*pMenuBar), toolBar = ScreenRectOf(frame->m_wndToolBar),
          statusBar = ScreenRectOf(frame->m_wndStatusBar), view = ScreenRectOf(*frame->GetActiveView()), client;
    frame->GetClientRect(&client);
    frame->ClientToScreen(&client);
    EXPECT_EQ(client.top, menuBar.top);
    EXPECT_LE(menuBar.bottom, toolBar.top);
    EXPECT_LE(toolBar.bottom, view.top);
    EXPECT_LE(view.bottom, statusBar.top);
    EXPECT_EQ(client.bottom, statusBar.bottom);
    EXPECT_LT(15, menuBar.Height());

    const char* names[] = {"&File", "&Edit", "&View", "&Tools", "&Help"};
    ASSERT_EQ(5, pMenuBar->GetButtonCount());
    for (int i = 0; i < 5; i++)
        EXPECT_STREQ(names[i], ButtonText(*pMenuBar, i)) << i;
    EXPECT_STREQ("Connect", frame->m_wndToolBar.GetButtonText(0));
    EXPECT_STREQ("Copy", frame->m_wndToolBar.GetButtonText(frame->m_wndToolBar.CommandToIndex(57634)));
    EXPECT_TRUE(frame->m_wndToolBar.SendMessage(TB_ISBUTTONHIDDEN, ID_FOLDER_LIST));
    EXPECT_TRUE(frame->m_wndToolBar.SendMessage(TB_ISBUTTONHIDDEN, ID_RESTRICTED));
    EXPECT_FALSE(frame->m_wndToolBar.SendMessage(TB_ISBUTTONHIDDEN, ID_CONNECT));

    frame->StartProgress();
    CRect pane, progress = ScreenRectOf(frame->m_wndProgress);
    frame->m_wndStatusBar.GetItemRect(1, &pane);
    frame->m_wndStatusBar.ClientToScreen(&pane);
    // Repeats the margin of StartProgress, so the two rectangles must be equal to the pixel. Both
    // values have to change together.
    pane.DeflateRect(2, 2);
    EXPECT_EQ(pane, progress);
    // The low byte of the parameter is the pane and the bits above it the drawing style.
    // SB_GETTEXTA returns the style in its high word and the length in its low word, hence the
    // HIWORD below.
    frame->m_wndStatusBar.SendMessage(SB_SETTEXT, 0 | SBT_NOBORDERS, (LPARAM) "Importing...");
    char text[64] = "";
    LRESULT r = frame->m_wndStatusBar.SendMessage(SB_GETTEXTA, 0, (LPARAM)text);
    EXPECT_STREQ("Importing...", text);
    EXPECT_EQ(SBT_NOBORDERS, HIWORD(r) & SBT_NOBORDERS);
    frame->UpdateWindow();
    wintest::SaveScreenshot(frame->m_hWnd, "xt_frame");
}

TEST_F(XtFrameTest, HiddenCommandsNeverAppearAlsoInMenusMadeAtRunTime)
{
    CXTMenu* pMenu = frame->GetMenuBar()->GetMenu();
    ASSERT_NE(nullptr, pMenu);
    CXTMenu* pEdit = pMenu->GetSubMenu(1);
    ASSERT_NE(nullptr, pEdit);
    EXPECT_EQ(pEdit, pMenu->GetSubMenu(1)) << "the same object each time";
    // GetMenuState gives -1 for a command the menu does not contain, so this tells a removed item
    // from one that is only greyed.
    EXPECT_EQ((UINT)-1, pEdit->GetMenuState(57634, MF_BYCOMMAND));
    EXPECT_EQ((UINT)-1, pEdit->GetMenuState(57637, MF_BYCOMMAND));
    EXPECT_NE((UINT)-1, pEdit->GetMenuState(57643, MF_BYCOMMAND));
    // Undo, separator, Select All: the separator stays between the two.
    EXPECT_EQ(3u, pEdit->GetMenuItemCount());
    EXPECT_EQ(3u, pMenu->GetSubMenu(0)->GetMenuItemCount()) << "Save and Save As gone";

    // A language change builds a new menu: it shows at once, without hidden commands.
    CMenu built;
    built.CreateMenu();
    CMenu file, edit;
    file.CreatePopupMenu();
    file.AppendMenu(MF_STRING, ID_CONNECT, "&Verbinden");
    edit.CreatePopupMenu();
    edit.AppendMenu(MF_STRING, 57643, "&Rückgängig");
    edit.AppendMenu(MF_STRING, 57634, "&Kopieren");
    // Detach passes the handle to the parent menu, which from then on destroys it. Without it the
    // destructors of file and edit would destroy pop-ups that the bar still uses.
    built.AppendMenu(MF_POPUP, (UINT_PTR)file.Detach(), "&Datei");
    built.AppendMenu(MF_POPUP, (UINT_PTR)edit.Detach(), "&Bearbeiten");
    CRect before = ScreenRectOf(*frame->GetMenuBar());
    ASSERT_TRUE(frame->GetMenuBar()->LoadMenu(built.Detach()));
    EXPECT_EQ(2, frame->GetMenuBar()->GetButtonCount());
    EXPECT_STREQ("&Bearbeiten", ButtonText(*frame->GetMenuBar(), 1));
    EXPECT_EQ(before, ScreenRectOf(*frame->GetMenuBar()));
    // pMenu was fetched before the change and is still used: the bar's menu object must stay the
    // same and now stand for the new menu. Of the two items added to its second pop-up only Undo
    // is left.
    EXPECT_EQ((UINT)-1, pMenu->GetSubMenu(1)->GetMenuState(57634, MF_BYCOMMAND));
    EXPECT_EQ(1u, pMenu->GetSubMenu(1)->GetMenuItemCount());
    frame->UpdateWindow();
    wintest::SaveScreenshot(frame->m_hWnd, "xt_frame_runtime_menu");
}

TEST_F(XtFrameTest, PopupOfTheBarsMenuTrackedAsContextMenuSendsItsCommandToTheOwner)
{
    CXTMenu* pEdit = frame->GetMenuBar()->GetMenu()->GetSubMenu(1);
    // The steps are set up before the call because tracking a pop-up runs its own message loop and
    // returns only when the menu closes. Down marks Undo, the first item, and Enter picks it.
    StartSteps({[] { wintest::PressKey(VK_DOWN); }, [] { wintest::PressKey(VK_RETURN); }});
    CRect view = ScreenRectOf(*frame->GetActiveView());
    EXPECT_TRUE(pEdit->TrackPopupMenu(0, view.CenterPoint(), frame));
    Pump();
    ASSERT_FALSE(g_log.empty());
    EXPECT_EQ("update undo", g_log.front()) << "the owner's update pass ran";
    EXPECT_EQ("undo", g_log.back());

    // Without notice the command comes back instead.
    g_log.clear();
    // With nothing marked yet, Up goes to the last item, Select All, whose command 57642 is the
    // result expected below.
    StartSteps({[] { wintest::PressKey(VK_UP); }, [] { wintest::PressKey(VK_RETURN); }});
    EXPECT_EQ(57642u, pEdit->TrackPopupMenu(0, view.CenterPoint(), frame, FALSE));
    Pump();
    EXPECT_TRUE(g_log.empty()) << "no notice and no command";
}

TEST_F(XtFrameTest, ClickAltF10AndMnemonicsDropThePopupsDownWithUpdatesAndPrompts)
{
    CXTMenuBar* pBar = frame->GetMenuBar();
    std::vector<int> seen;
    CString prompt;
    // Reads the bar at the moment the step runs, while a pop-up is down. The index is the button's
    // position, from 0, and -1 means that none is open.
    auto note = [&] { seen.push_back(pBar->GetTrackingIndex()); };

    // A click on Edit; Down shows Undo's prompt; Right and Left move; Escape closes.
    StartSteps({note, [] { wintest::PressKey(VK_DOWN); },
                [&] { prompt = frame->m_wndStatusBar.GetPaneText(0); },
                [] { wintest::PressKey(VK_RIGHT); }, note, [] { wintest::PressKey(VK_LEFT); },
                [] { wintest::PressKey(VK_LEFT); }, note, [] { wintest::PressKey(VK_ESCAPE); }});
    // From Edit (1), Right leads to View (2), and Left twice passes Edit to File (0), which gives
    // 1, 2, 0. Waiting for -1 as well makes sure the last pop-up has closed before the next part
    // begins.
    wintest::ClickAt(MenuButtonCentre(1));
    EXPECT_TRUE(PumpUntil([&] { return seen.size() == 3 && pBar->GetTrackingIndex() == -1; }));
    EXPECT_EQ((std::vector<int>{1, 2, 0}), seen);
    EXPECT_STREQ("Undoes the last change", prompt);
    EXPECT_EQ("update undo", g_log.empty() ? "" : g_log.front()) << "the frame's update pass ran";

    // The pointer over another button while one is down moves there.
    seen.clear();
    // The empty step gives the bar one more turn to act on the pointer before the index is noted.
    StartSteps({note, [&] { wintest::MoveMouseTo(MenuButtonCentre(3)); }, [] {}, note,
                [] { wintest::PressKey(VK_ESCAPE); }});
    wintest::ClickAt(MenuButtonCentre(0));
    EXPECT_TRUE(PumpUntil([&] { return seen.size() == 2 && pBar->GetTrackingIndex() == -1; }));
    EXPECT_EQ((std::vector<int>{0, 3}), seen);

    // Alt alone, F10 and Alt+H; Enter on File's first item runs Connect.
    struct KeyCase {
        std::function<void()> press;
        int popup;
    };
    // Alt alone and F10 are expected to open the first pop-up, File, and Alt+H the one whose
    // mnemonic is H, Help at index 4.
    const KeyCase cases[] = {{[] { PressAlt(0); }, 0},
                             {[] { wintest::PressKey(VK_F10); }, 0},
                             {[] { PressAlt('H'); }, 4}};
    for (const KeyCase& c : cases) {
        seen.clear();
        StartSteps({note, [] { wintest::PressKey(VK_ESCAPE); }});
        // Injected keys go to whatever window is in front, so the frame is brought there before
        // each case.
        frame->SetForegroundWindow();
        c.press();
        EXPECT_TRUE(PumpUntil([&] { return seen.size() == 1 && pBar->GetTrackingIndex() == -1; }));
        EXPECT_EQ(std::vector<int>{c.popup}, seen);
    }
    g_log.clear();
    StartSteps({[] { wintest::PressKey(VK_DOWN); }, [] { wintest::PressKey(VK_RETURN); }});
    PressAlt('F');
    EXPECT_TRUE(PumpUntil([&] { return !g_log.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"connect"}, g_log);
}

TEST_F(XtFrameTest, ToolBarPromptsAndTipsComeFromTheFrame)
{
    CRect rc;
    frame->m_wndToolBar.GetItemRect(0, &rc);
    frame->m_wndToolBar.ClientToScreen(&rc);
    wintest::MoveMouseTo(rc.CenterPoint());
    EXPECT_TRUE(PumpUntil([&] { return frame->m_wndStatusBar.GetPaneText(0) == "Connects to the system"; }))
        << frame->m_wndStatusBar.GetPaneText(0);

    // The tip control asks the tool bar, which asks the frame's TTN_NEEDTEXT handler.
    HWND hTip = reinterpret_cast<HWND>(frame->m_wndToolBar.SendMessage(TB_GETTOOLTIPS));
    ASSERT_NE(nullptr, hTip);
    char text[256] = {};
    TTTOOLINFOA ti = {};
    ti.cbSize = sizeof ti;
    // A tip control identifies a tool by its window and ID together; for a tool-bar button these
    // are the bar and the command.
    ti.hwnd = frame->m_wndToolBar.m_hWnd;
    ti.uId = ID_CONNECT;
    ti.lpszText = text;
    ::SendMessageA(hTip, TTM_GETTEXTA, 0, (LPARAM)&ti);
    EXPECT_STREQ("Connect", text);
    // The text alone could come from elsewhere. The log entry proves that the request passed
    // through the frame's handler.
    EXPECT_NE(g_log.end(), std::find(g_log.begin(), g_log.end(), "tip " + std::to_string(ID_CONNECT)));
}

TEST_F(XtFrameTest, BarStateAndPlacementComeBackFromTheProfile)
{
    frame->ShowControlBar(&frame->m_wndToolBar, FALSE, FALSE);
    frame->SaveBarState("");
    // The bar is shown again after saving, so only the stored state can hide it. The second round
    // below does the reverse and leaves the bar saved as visible.
    frame->ShowControlBar(&frame->m_wndToolBar, TRUE, FALSE);
    frame->LoadBarState("");
    EXPECT_FALSE(frame->m_wndToolBar.IsWindowVisible()) << "a hidden bar stays hidden";
    EXPECT_TRUE(frame->m_wndStatusBar.IsWindowVisible());
    EXPECT_TRUE(frame->GetMenuBar()->IsWindowVisible());
    frame->ShowControlBar(&frame->m_wndToolBar, TRUE, FALSE);
    frame->SaveBarState("");
    frame->LoadBarState("");
    EXPECT_TRUE(frame->m_wndToolBar.IsWindowVisible());

    CXTWindowPos pos;
    frame->MoveWindow(100, 90, 500, 330);
    ASSERT_TRUE(pos.SaveWindowPos(frame));
    frame->MoveWindow(10, 10, 300, 200);
    // A new object is used, so the placement has to come from the profile and not from pos.
    // MoveWindow takes a width and a height: 100 + 500 and 90 + 330 give the right and bottom
    // edges 600 and 420.
    ASSERT_TRUE(CXTWindowPos().LoadWindowPos(frame));
    EXPECT_EQ(CRect(100, 90, 600, 420), ScreenRectOf(*frame));

    // Saved on a screen that is gone: back on today's, same size.
    WINDOWPLACEMENT wp = pos;
    // Still 500 by 330, but far from the usual screens. MONITOR_DEFAULTTONULL below gives null
    // when a rectangle touches no monitor, so a result shows that the frame can be seen again.
    wp.rcNormalPosition = CRect(9000, 9000, 9500, 9330);
    theApp.WriteProfileBinary("Settings", "WindowPos", (LPBYTE)&wp, sizeof wp);
    ASSERT_TRUE(CXTWindowPos().LoadWindowPos(frame));
    CRect rc = ScreenRectOf(*frame);
    EXPECT_EQ(CSize(500, 330), rc.Size());
    EXPECT_NE(nullptr, ::MonitorFromRect(&rc, MONITOR_DEFAULTTONULL));
    // A profile value of another size is not a placement.
    theApp.WriteProfileBinary("Settings", "WindowPos", (LPBYTE)&wp, 8);
    EXPECT_FALSE(CXTWindowPos().LoadWindowPos(frame));
}

}  // namespace frame_tests

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Needed before any test runs, because this main replaces the library's own and SetUp calls
    // InitInstance directly. InitGoogleTest comes first to take its own options out of argv.
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    return RUN_ALL_TESTS();
}
