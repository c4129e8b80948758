// A single-document application from template 118 on real windows: the shell
// command makes frame, document and view; views join, take turns being active and
// hear updates; commands travel view -> document -> frame -> application; the menu
// update pass runs in real menu loops (menu bar pop-ups and context menus);
// accelerators run their commands unless an update handler disabled them; the tool
// and status bars sit around the view, follow their handlers at idle time and show
// prompts; pictures of true colours keep their shape, enabled and disabled; thread messages reach the application inside system loops.
#include <afx.h>
#include <gtest/gtest.h>
#include <Driver.h>
#include <Input.h>
#include <Screenshot.h>
#include <algorithm>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace docview_tests {

const UINT IDR_MAIN = 118;
const UINT ID_ALPHA = 40001, ID_BETA = 40002, ID_GAMMA = 40003, ID_DELTA = 40004, ID_QUIT = 40006;
const UINT ID_LANGUAGES = 40010, ID_LANGUAGE_FIRST = 40011, ID_LANGUAGE_LAST = 40013;
const UINT ID_VIEW_ONLY = 40021, ID_DOC_ONLY = 40022, ID_FRAME_ONLY = 40023, ID_APP_ONLY = 40024,
           ID_VIEW_AND_DOC = 40025;
const UINT ID_INDICATOR_MODE = 40030;
const UINT WM_INSPECT = WM_APP + 50;  // a thread message that runs g_inspect inside a system loop

std::vector<std::string> g_log;
std::function<void()> g_inspect;
void Log(const std::string& s) { g_log.push_back(s); }

// ---------------------------------------------------------------------------

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    int newCount = 0;
    BOOL OnNewDocument() override
    {
        ++newCount;
        return CDocument::OnNewDocument();
    }
    int ViewCount() const
    {
        int n = 0;
        for (POSITION pos = GetFirstViewPosition(); pos != NULL; GetNextView(pos))
            ++n;
        return n;
    }

protected:
    afx_msg void OnAlpha() { Log("doc alpha"); }
    afx_msg void OnUpdateAlpha(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(1);
    }
    afx_msg void OnDocOnly() { Log("doc"); }
    afx_msg void OnViewAndDoc() { Log("doc shared"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_ALPHA, OnAlpha)
    ON_UPDATE_COMMAND_UI(ID_ALPHA, OnUpdateAlpha)
    ON_COMMAND(ID_DOC_ONLY, OnDocOnly)
    ON_COMMAND(ID_VIEW_AND_DOC, OnViewAndDoc)
END_MESSAGE_MAP()

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    std::string name = "view";
    int initialUpdates = 0;
    void OnDraw(CDC* pDC) override
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, RGB(255, 255, 255));
        pDC->TextOut(10, 10, CString(("Sheet: " + name).c_str()));
    }
    void OnInitialUpdate() override
    {
        ++initialUpdates;
        CView::OnInitialUpdate();
    }
    CView* deleteOnUpdate = nullptr;  // a view this one deletes when it hears a hint
    bool destroySelfOnUpdate = false;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject*) override
    {
        if (deleteOnUpdate != nullptr) {
            deleteOnUpdate->DestroyWindow();
            deleteOnUpdate = nullptr;
        }
        if (destroySelfOnUpdate) {
            DestroyWindow();
            Log(name + " update " + std::to_string(lHint) + " without its window");
            return;
        }
        if (lHint != 0)
            Log(name + " update " + std::to_string(lHint) + (pSender != NULL ? " from sender" : ""));
    }
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override
    {
        Log(name + (bActivate ? " activated" : " deactivated"));
        CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    }

protected:
    afx_msg void OnViewOnly() { Log(name); }
    afx_msg void OnViewAndDoc() { Log(name + " shared"); }
    // The view's context menu is updated with the view as the command target.
    afx_msg void OnInitMenuPopup(CMenu* pPopup, UINT, BOOL bSysMenu)
    {
        if (!bSysMenu)
            AfxUpdateMenuPopup(pPopup, this, TRUE);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(ID_VIEW_ONLY, OnViewOnly)
    ON_COMMAND(ID_VIEW_AND_DOC, OnViewAndDoc)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)
public:
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    int modeUpdates = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_MODE, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
        if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                                   WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC) ||
            !m_wndToolBar.LoadToolBar(IDR_MAIN) || !m_wndStatusBar.Create(this) ||
            !m_wndStatusBar.SetIndicators(indicators, _countof(indicators)))
            return -1;
        m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndToolBar);
        return 0;
    }
    afx_msg void OnUpdateMode(CCmdUI* pCmdUI)
    {
        ++modeUpdates;
        pCmdUI->Enable();
        pCmdUI->SetText(("Mode " + std::to_string(modeUpdates)).c_str());
    }
    afx_msg void OnGamma() { Log("gamma"); }
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnDelta() { Log("delta"); }
    afx_msg void OnFrameOnly() { Log("frame"); }
    afx_msg void OnQuit() { Log("quit"); }
    // Replaces the placeholder by three items, as a language menu is filled.
    afx_msg void OnUpdateLanguages(CCmdUI* pCmdUI)
    {
        if (pCmdUI->m_pMenu == NULL)
            return;
        pCmdUI->m_pMenu->DeleteMenu(pCmdUI->m_nIndex, MF_BYPOSITION);
        for (UINT i = 0; i < 3; i++) {
            std::string text = "Language " + std::to_string(i + 1);
            pCmdUI->m_pMenu->InsertMenu(pCmdUI->m_nIndex + i, MF_BYPOSITION | MF_STRING, ID_LANGUAGE_FIRST + i,
                                        text.c_str());
        }
    }
    afx_msg void OnUpdateLanguage(CCmdUI* pCmdUI) { pCmdUI->SetCheck(pCmdUI->m_nID == ID_LANGUAGE_FIRST + 1); }
    afx_msg void OnLanguage(UINT nID) { Log("language " + std::to_string(nID)); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_MODE, OnUpdateMode)
    ON_COMMAND(ID_GAMMA, OnGamma)
    ON_UPDATE_COMMAND_UI(ID_GAMMA, OnUpdateDisabled)
    ON_COMMAND(ID_DELTA, OnDelta)
    ON_UPDATE_COMMAND_UI(ID_DELTA, OnUpdateDisabled)
    ON_COMMAND(ID_FRAME_ONLY, OnFrameOnly)
    ON_COMMAND(ID_QUIT, OnQuit)
    ON_UPDATE_COMMAND_UI(ID_LANGUAGES, OnUpdateLanguages)
    ON_UPDATE_COMMAND_UI_RANGE(ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST, OnUpdateLanguage)
    ON_COMMAND_RANGE(ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST, OnLanguage)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("DocviewTests") {}
    BOOL InitInstance() override
    {
        AddDocTemplate(new CSingleDocTemplate(IDR_MAIN, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                              RUNTIME_CLASS(CTestView)));
        CCommandLineInfo cmdInfo;
        return ProcessShellCommand(cmdInfo);
    }

protected:
    afx_msg void OnAppOnly() { Log("app"); }
    afx_msg void OnInspect(WPARAM, LPARAM)
    {
        if (g_inspect)
            g_inspect();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_APP_ONLY, OnAppOnly)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_THREAD_MESSAGE(WM_INSPECT, OnInspect)
END_MESSAGE_MAP()

CTestApp theApp;

// ---------------------------------------------------------------------------

class DocViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        g_inspect = nullptr;
        ASSERT_TRUE(theApp.InitInstance());
        frame = DYNAMIC_DOWNCAST(CTestFrame, theApp.m_pMainWnd);
        ASSERT_NE(nullptr, frame);
        view = DYNAMIC_DOWNCAST(CTestView, frame->GetActiveView());
        ASSERT_NE(nullptr, view);
        doc = DYNAMIC_DOWNCAST(CTestDoc, frame->GetActiveDocument());
        ASSERT_NE(nullptr, doc);
        Pump();
        g_log.clear();
    }
    void TearDown() override
    {
        if (theApp.m_pMainWnd != NULL)
            theApp.m_pMainWnd->DestroyWindow();
        g_inspect = nullptr;
    }
    // Runs the thread's loop until its queue is empty, then its idle work.
    static void Pump()
    {
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                break;
            if (!theApp.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        theApp.OnIdle(0);
    }
    // A second view of the document in the same frame.
    CTestView* AddSecondView()
    {
        CCreateContext context;
        context.m_pCurrentDoc = doc;
        context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
        CTestView* pView = DYNAMIC_DOWNCAST(CTestView, frame->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
        if (pView != NULL) {
            pView->name = "second";
            pView->SendMessage(WM_INITIALUPDATE);
        }
        return pView;
    }
    // Runs inspect inside the loop of a pop-up tracked for owner, then closes it.
    static void TrackWhileInspecting(CMenu* pPopup, CWnd* owner, std::function<void()> inspect)
    {
        bool ran = false;
        g_inspect = [&] {
            ran = true;
            inspect();
            ::EndMenu();
        };
        ::PostThreadMessageA(::GetCurrentThreadId(), WM_INSPECT, 0, 0);
        owner->SetForegroundWindow();
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, 100, 100, owner);
        EXPECT_TRUE(ran) << "the thread message did not reach the application inside the menu loop";
    }
    CTestFrame* frame = nullptr;
    CTestView* view = nullptr;
    CTestDoc* doc = nullptr;
};

UINT StateOf(CMenu* pMenu, UINT nPos) { return pMenu->GetMenuState(nPos, MF_BYPOSITION); }
bool IsDisabled(CMenu* pMenu, UINT nPos) { return (StateOf(pMenu, nPos) & (MF_GRAYED | MF_DISABLED)) != 0; }
bool IsChecked(CMenu* pMenu, UINT nPos) { return (StateOf(pMenu, nPos) & MF_CHECKED) != 0; }

TEST_F(DocViewTest, ShellCommandMakesFrameDocumentAndViewFromTemplate118)
{
    EXPECT_EQ(1, view->initialUpdates);
    EXPECT_EQ(1, doc->newCount);
    EXPECT_EQ(1, doc->ViewCount());
    EXPECT_EQ(doc, view->GetDocument());
    EXPECT_EQ(frame, view->GetParentFrame());
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ((UINT)AFX_IDW_PANE_FIRST, (UINT)view->GetDlgCtrlID());

    // Title, menu and document strings all come from resource 118.
    CString title;
    frame->GetWindowText(title);
    EXPECT_STREQ("Docview Test - Sheet", title);
    CString docName;
    POSITION pos = theApp.GetFirstDocTemplatePosition();
    CDocTemplate* pTemplate = theApp.GetNextDocTemplate(pos);
    EXPECT_TRUE(pTemplate->GetDocString(docName, CDocTemplate::docName));
    EXPECT_STREQ("Sheet", docName);
    pos = pTemplate->GetFirstDocPosition();
    EXPECT_EQ(doc, pTemplate->GetNextDoc(pos));
    ASSERT_NE(nullptr, frame->GetMenu());
    EXPECT_EQ(2u, frame->GetMenu()->GetMenuItemCount());

    HICON hIcon = reinterpret_cast<HICON>(::GetClassLongPtrA(frame->m_hWnd, GCLP_HICON));
    EXPECT_NE(nullptr, hIcon);

    // File New again: the same document and frame start over.
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    EXPECT_EQ(frame, theApp.m_pMainWnd);
    EXPECT_EQ(doc, frame->GetActiveDocument());
    EXPECT_EQ(2, doc->newCount);
}

TEST_F(DocViewTest, ViewsJoinTakeTurnsAndHearUpdatesFromOthers)
{
    CTestView* second = AddSecondView();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(2, doc->ViewCount());
    EXPECT_EQ(doc, second->GetDocument());
    EXPECT_EQ(1, second->initialUpdates);

    g_log.clear();
    frame->SetActiveView(second);
    EXPECT_EQ((std::vector<std::string>{"view deactivated", "second activated"}), g_log);
    EXPECT_EQ(second, frame->GetActiveView());
    g_log.clear();
    frame->SetActiveView(view);
    EXPECT_EQ((std::vector<std::string>{"second deactivated", "view activated"}), g_log);

    g_log.clear();
    doc->UpdateAllViews(view, 5);
    doc->UpdateAllViews(NULL, 6);
    EXPECT_EQ((std::vector<std::string>{"second update 5 from sender", "view update 6", "second update 6"}), g_log);

    // A destroyed active view leaves the frame without one, and the document with the other.
    HWND hView = view->m_hWnd;
    view->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hView));
    EXPECT_EQ(nullptr, frame->GetActiveView());
    EXPECT_EQ(1, doc->ViewCount());
}

TEST_F(DocViewTest, AViewThatDeletesAnotherOnAnUpdateLeavesTheWalkSound)
{
    CTestView* second = AddSecondView();
    ASSERT_NE(nullptr, second);
    CTestView* third = AddSecondView();
    ASSERT_NE(nullptr, third);
    third->name = "third";
    view->deleteOnUpdate = second;

    g_log.clear();
    doc->UpdateAllViews(NULL, 7);
    EXPECT_EQ((std::vector<std::string>{"view update 7", "third update 7"}), g_log);
    EXPECT_EQ(2, doc->ViewCount());
}

TEST_F(DocViewTest, AViewDestroyedInsideItsOwnUpdateLivesUntilTheWalkEnds)
{
    CTestView* second = AddSecondView();
    ASSERT_NE(nullptr, second);
    second->destroySelfOnUpdate = true;

    g_log.clear();
    doc->UpdateAllViews(NULL, 8);
    EXPECT_EQ((std::vector<std::string>{"view update 8", "second update 8 without its window"}), g_log);
    EXPECT_EQ(1, doc->ViewCount());  // deleted once the walk was over
}

TEST_F(DocViewTest, CommandsTravelViewDocumentFrameApplication)
{
    const UINT ids[] = {ID_VIEW_ONLY, ID_DOC_ONLY, ID_FRAME_ONLY, ID_APP_ONLY, ID_VIEW_AND_DOC};
    for (UINT nID : ids)
        frame->SendMessage(WM_COMMAND, nID);
    EXPECT_EQ((std::vector<std::string>{"view", "doc", "frame", "app", "view shared"}), g_log);

    // Without an active view the document is out of reach too.
    frame->SetActiveView(NULL);
    g_log.clear();
    for (UINT nID : ids)
        frame->SendMessage(WM_COMMAND, nID);
    EXPECT_EQ((std::vector<std::string>{"frame", "app"}), g_log);
}

TEST_F(DocViewTest, MenuUpdatePassRunsWhenAPopupOpens)
{
    CMenu* edit = frame->GetMenu()->GetSubMenu(1);
    ASSERT_NE(nullptr, edit);
    TrackWhileInspecting(edit, frame, [&] {
        EXPECT_FALSE(IsDisabled(edit, 0));  // Alpha: the document's handler enables and checks it
        EXPECT_TRUE(IsChecked(edit, 0));
        EXPECT_TRUE(IsDisabled(edit, 1));   // Beta: no handler
        EXPECT_TRUE(IsDisabled(edit, 3));   // Gamma: disabled by its handler
        EXPECT_TRUE(IsDisabled(edit, 4));   // More: follows its first item, Delta
        // The placeholder became three languages, each updated by the pass.
        ASSERT_EQ(9u, edit->GetMenuItemCount());
        for (UINT i = 0; i < 3; i++) {
            EXPECT_EQ(ID_LANGUAGE_FIRST + i, edit->GetMenuItemID(5 + (int)i));
            EXPECT_EQ(i == 1, IsChecked(edit, 5 + i)) << "language " << i;
            EXPECT_FALSE(IsDisabled(edit, 5 + i));
        }
        EXPECT_FALSE(IsDisabled(edit, 8));  // Quit: the frame's handler, found after the inserted items
    });
}

TEST_F(DocViewTest, ContextMenuOfAViewIsUpdatedWithTheViewAsTarget)
{
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, ID_VIEW_ONLY, "View only");
    popup.AppendMenu(MF_STRING, ID_ALPHA, "Alpha");
    popup.AppendMenu(MF_STRING, ID_FRAME_ONLY, "Frame only");
    TrackWhileInspecting(&popup, view, [&] {
        EXPECT_FALSE(IsDisabled(&popup, 0));  // the view's own command
        EXPECT_FALSE(IsDisabled(&popup, 1));  // the document's, through the view
        EXPECT_TRUE(IsChecked(&popup, 1));
        EXPECT_TRUE(IsDisabled(&popup, 2));   // the frame is not asked
    });
}

using wintest::PressKey;

TEST_F(DocViewTest, AcceleratorRunsItsCommandUnlessDisabled)
{
    frame->SetForegroundWindow();
    view->SetFocus();
    Pump();
    ASSERT_EQ(view->m_hWnd, ::GetFocus());
    PressKey('A', true);
    for (int i = 0; i < 20 && g_log.empty(); i++) {
        ::Sleep(20);
        Pump();
    }
    PressKey('G', true);  // Gamma's handler disables it
    for (int i = 0; i < 10; i++) {
        ::Sleep(20);
        Pump();
    }
    EXPECT_EQ((std::vector<std::string>{"doc alpha"}), g_log);
}

TEST_F(DocViewTest, ClosingTheMainFrameClosesTheDocument)
{
    HWND hFrame = frame->m_hWnd;
    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(nullptr, theApp.m_pMainWnd);
    POSITION pos = theApp.GetFirstDocTemplatePosition();
    EXPECT_EQ(nullptr, theApp.GetNextDocTemplate(pos)->GetFirstDocPosition());
}


// ---------------------------------------------------------------------------
// Bars

CRect RectInFrame(CWnd* pWnd, CWnd* pFrame)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    pFrame->ScreenToClient(&rc);
    return rc;
}

// What the status-bar control shows in a pane.
std::string PaneText(CTestFrame* frame, int nIndex)
{
    char text[256] = {};
    frame->m_wndStatusBar.SendMessage(SB_GETTEXTA, (WPARAM)nIndex, (LPARAM)text);
    return text;
}

std::function<void()> g_tick;
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_tick)
        g_tick();
}

// Runs the loop (with idle work) until done() holds or about two seconds passed.
bool PumpUntil(std::function<bool()> done)
{
    for (int i = 0; i < 100; i++) {
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (!theApp.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        theApp.OnIdle(0);
        if (done())
            return true;
        ::Sleep(20);
    }
    return false;
}

using wintest::MoveMouseTo;

TEST_F(DocViewTest, BarsSitAroundTheViewAfterAResize)
{
    const SIZE sizes[] = {{640, 480}, {420, 300}};
    for (const SIZE& size : sizes) {
        SCOPED_TRACE(size.cx);
        frame->MoveWindow(40, 40, size.cx, size.cy);
        Pump();
        CRect rcClient;
        frame->GetClientRect(&rcClient);
        CRect rcTool = RectInFrame(&frame->m_wndToolBar, frame);
        CRect rcStatus = RectInFrame(&frame->m_wndStatusBar, frame);
        CRect rcView = RectInFrame(view, frame);
        EXPECT_EQ(CRect(0, 0, rcClient.right, rcTool.bottom), rcTool);
        EXPECT_GE(rcTool.Height(), 15 + 7);  // at least the buttons
        EXPECT_EQ(CRect(0, rcStatus.top, rcClient.right, rcClient.bottom), rcStatus);
        EXPECT_GT(rcStatus.Height(), 10);
        EXPECT_EQ(CRect(0, rcTool.bottom, rcClient.right, rcStatus.top), rcView);
    }
    // The first pane stretches; the indicators keep their width at the right.
    CRect rcPrompt, rcMode, rcNum;
    frame->m_wndStatusBar.GetItemRect(0, &rcPrompt);
    frame->m_wndStatusBar.GetItemRect(1, &rcMode);
    frame->m_wndStatusBar.GetItemRect(3, &rcNum);
    EXPECT_GT(rcPrompt.Width(), rcMode.Width());
    EXPECT_LE(rcPrompt.right, rcMode.left + 2);
    CRect rcStatusClient;
    frame->m_wndStatusBar.GetClientRect(&rcStatusClient);
    EXPECT_GE(rcNum.right, rcStatusClient.right - 24);
}

TEST_F(DocViewTest, BarsFollowTheirHandlersAtIdleTime)
{
    CToolBar& tb = frame->m_wndToolBar;
    ASSERT_EQ(5, tb.GetCount());
    EXPECT_EQ(ID_SEPARATOR, tb.GetItemID(2));
    EXPECT_EQ(ID_GAMMA, tb.GetItemID(3));
    auto enabled = [&](UINT nID) { return tb.SendMessage(TB_ISBUTTONENABLED, nID) != 0; };
    auto checked = [&](UINT nID) { return tb.SendMessage(TB_ISBUTTONCHECKED, nID) != 0; };
    Pump();
    EXPECT_TRUE(enabled(ID_ALPHA));   // the document's handler, through the active view
    EXPECT_TRUE(checked(ID_ALPHA));
    EXPECT_FALSE(enabled(ID_BETA));   // no handler
    EXPECT_FALSE(enabled(ID_GAMMA));  // disabled by its handler
    EXPECT_TRUE(enabled(ID_QUIT));

    int before = frame->modeUpdates;
    Pump();
    EXPECT_GT(frame->modeUpdates, before);
    EXPECT_EQ("Mode " + std::to_string(frame->modeUpdates), PaneText(frame, 1));
    bool caps = (::GetKeyState(VK_CAPITAL) & 1) != 0;
    EXPECT_EQ(caps ? "CAP" : "", PaneText(frame, 2)) << "a key indicator shows only while its key is on";

    // Without an active view the document's command is out of reach at the next idle time.
    frame->SetActiveView(NULL);
    Pump();
    EXPECT_FALSE(enabled(ID_ALPHA));
}

TEST_F(DocViewTest, MenuSelectionShowsItsPromptThenReady)
{
    EXPECT_EQ("Ready", PaneText(frame, 0));
    CMenu* edit = frame->GetMenu()->GetSubMenu(1);
    std::string prompt;
    int ticks = 0;
    // Inside the menu loop: select the first item with the keyboard, then wait (on
    // a timer, which comes after the key) for its prompt and close the menu.
    g_inspect = [&] {
        PressKey(VK_DOWN, false);
        frame->SetTimer(77, 30, Tick);
    };
    g_tick = [&] {
        prompt = PaneText(frame, 0);
        if (prompt != "Ready" || ++ticks > 60) {
            frame->KillTimer(77);
            ::EndMenu();
        }
    };
    ::PostThreadMessageA(::GetCurrentThreadId(), WM_INSPECT, 0, 0);
    frame->SetForegroundWindow();
    edit->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, 100, 100, frame);
    EXPECT_EQ("Runs the alpha command", prompt);
    Pump();
    EXPECT_EQ("Ready", PaneText(frame, 0));
}

TEST_F(DocViewTest, HoveredButtonShowsItsPromptAndTip)
{
    frame->MoveWindow(40, 40, 640, 480);
    frame->SetForegroundWindow();
    Pump();
    CRect rcButton;
    frame->m_wndToolBar.GetItemRect(0, &rcButton);
    frame->m_wndToolBar.ClientToScreen(&rcButton);
    MoveMouseTo(rcButton.CenterPoint());
    EXPECT_TRUE(PumpUntil([&] { return PaneText(frame, 0) == "Runs the alpha command"; })) << PaneText(frame, 0);
    CRect rcView;
    view->GetWindowRect(&rcView);
    MoveMouseTo(rcView.CenterPoint());
    EXPECT_TRUE(PumpUntil([&] { return PaneText(frame, 0) == "Ready"; })) << PaneText(frame, 0);

    // Tips: the part of the command's string after its line break, at most 79 characters.
    HWND hTip = reinterpret_cast<HWND>(frame->m_wndToolBar.SendMessage(TB_GETTOOLTIPS));
    ASSERT_NE(nullptr, hTip);
    auto tipOf = [&](UINT nID) {
        char text[256] = {};
        TTTOOLINFOA ti = {};
        ti.cbSize = sizeof ti;
        ti.hwnd = frame->m_wndToolBar.m_hWnd;
        ti.uId = nID;
        ti.lpszText = text;
        ::SendMessageA(hTip, TTM_GETTEXTA, 0, (LPARAM)&ti);
        return std::string(text);
    };
    EXPECT_EQ("Alpha", tipOf(ID_ALPHA));
    std::string longTip = tipOf(ID_GAMMA);
    EXPECT_EQ(79u, longTip.size());
    EXPECT_EQ(0u, longTip.find("A gamma tip far longer"));
}

// ---------------------------------------------------------------------------
// System loops

TEST_F(DocViewTest, ThreadMessageReachesTheApplicationInAMoveLoop)
{
    bool ran = false;
    bool moving = false;
    g_inspect = [&] {
        ran = true;
        GUITHREADINFO info = {sizeof info};
        moving = ::GetGUIThreadInfo(::GetCurrentThreadId(), &info) && (info.flags & GUI_INMOVESIZE);
        frame->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);  // ends the move loop
    };
    frame->SetForegroundWindow();
    ::PostThreadMessageA(::GetCurrentThreadId(), WM_INSPECT, 0, 0);
    frame->SendMessage(WM_SYSCOMMAND, SC_MOVE, 0);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(moving) << "the message was not taken inside the move loop";
}

TEST_F(DocViewTest, EndModalLoopEndsAMessageBox)
{
    bool ended = false;
    g_inspect = [&] {
        // What the main frame does on a link break: end the last active pop-up.
        CWnd* pPopup = frame->GetLastActivePopup();
        ended = pPopup != NULL && pPopup != frame;
        if (ended)
            pPopup->EndModalLoop(IDABORT);
    };
    ::PostThreadMessageA(::GetCurrentThreadId(), WM_INSPECT, 0, 0);
    EXPECT_EQ(IDABORT, AfxMessageBox("Waiting for the line", MB_OKCANCEL));
    EXPECT_TRUE(ended);
}

TEST_F(DocViewTest, ScreenshotShowsMenuBarsAndReady)
{
    frame->MoveWindow(40, 40, 560, 400);
    // Other tests' windows share the display: this one stays above them while its pixels are read.
    frame->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    frame->SetForegroundWindow();
    Pump();
    std::string path = wintest::SaveScreenshot(frame->m_hWnd, "sdi_frame_bars");
    EXPECT_FALSE(path.empty());
    std::cout << "screenshot: " << path << "\n";

    CRect rcMenu;
    ASSERT_TRUE(::GetMenuItemRect(frame->m_hWnd, frame->GetMenu()->m_hMenu, 0, &rcMenu));
    EXPECT_TRUE(wintest::HasDarkPixel(rcMenu)) << "menu bar";
    CRect rcButton;
    frame->m_wndToolBar.GetItemRect(0, &rcButton);
    frame->m_wndToolBar.ClientToScreen(&rcButton);
    COLORREF c = ::GetPixel(::GetDC(NULL), rcButton.CenterPoint().x, rcButton.CenterPoint().y);
    EXPECT_TRUE(GetRValue(c) > 150 && GetGValue(c) < 100) << "tool bar image: " << std::hex << c;
    CRect rcPane;
    frame->m_wndStatusBar.GetItemRect(0, &rcPane);
    frame->m_wndStatusBar.ClientToScreen(&rcPane);
    EXPECT_TRUE(wintest::HasDarkPixel(rcPane)) << "status bar";
}

// What a tool-bar button shows, read from the screen: the box around the pixels that
// differ from the bar's own colour (the button's top-left pixel), the colours in it, how
// many of them are saturated, and whether the box's top corners show the bar.
struct ButtonPicture {
    CRect box;
    int colours = 0;
    int saturated = 0;
    bool topCornersShowTheBar = false;
};

ButtonPicture PictureOf(CToolBar& bar, UINT nID)
{
    CRect rc;
    bar.GetItemRect(bar.CommandToIndex(nID), &rc);
    bar.ClientToScreen(&rc);
    const std::vector<DWORD> pixels = wintest::ScreenPixels(rc);
    ButtonPicture picture;
    if (pixels.empty())
        return picture;
    const DWORD face = pixels[0];
    const int width = rc.Width();
    auto at = [&](int x, int y) { return pixels[(size_t)y * width + x]; };
    picture.box.SetRect(width, rc.Height(), 0, 0);
    std::set<DWORD> colours;
    for (int y = 0; y < rc.Height(); y++) {
        for (int x = 0; x < width; x++) {
            const DWORD c = at(x, y);
            if (c == face)
                continue;
            picture.box.UnionRect(&picture.box, CRect(x, y, x + 1, y + 1));
            colours.insert(c);
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            if (std::max({r, g, b}) - std::min({r, g, b}) > 100)
                ++picture.saturated;
        }
    }
    picture.colours = (int)colours.size();
    if (!picture.box.IsRectEmpty())
        picture.topCornersShowTheBar = at(picture.box.left, picture.box.top) == face &&
                                       at(picture.box.right - 1, picture.box.top) == face;
    return picture;
}

// An image well of true colours, as the manager's: the light grey around each picture
// becomes the bar's colour, and a disabled button greys its picture by the picture's
// own shape, never as a filled square.
TEST_F(DocViewTest, TrueColourPicturesShowTheirShapeEnabledAndDisabled)
{
    const UINT IDR_TRUE_COLOUR = 119;
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0),
                             AFX_IDW_TOOLBAR + 1) &&
                bar.LoadToolBar(IDR_TRUE_COLOUR));
    frame->MoveWindow(40, 40, 560, 400);
    frame->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    frame->SetForegroundWindow();
    frame->RecalcLayout();
    wintest::MoveMouseTo(POINT{700, 600});  // no button lit by the pointer
    Pump();
    frame->UpdateWindow();
    ASSERT_TRUE(bar.SendMessage(TB_ISBUTTONENABLED, ID_QUIT));
    ASSERT_FALSE(bar.SendMessage(TB_ISBUTTONENABLED, ID_BETA)) << "no handler: disabled";
    EXPECT_FALSE(wintest::SaveScreenshot(frame->m_hWnd, "sdi_frame_true_colour_bar").empty());

    const struct {
        UINT nID;
        const char* what;
        bool enabled;
    } buttons[] = {{ID_QUIT, "the disc, enabled", true}, {ID_BETA, "the triangle, disabled", false}};
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.what);
        const ButtonPicture picture = PictureOf(bar, button.nID);
        ASSERT_FALSE(picture.box.IsRectEmpty()) << "no picture";
        // A disabled picture is drawn with its highlight a pixel down and right.
        EXPECT_LE(picture.box.Width(), 17);
        EXPECT_LE(picture.box.Height(), 16);
        EXPECT_GT(picture.colours, 1);
        EXPECT_TRUE(picture.topCornersShowTheBar) << "a square behind or instead of the picture";
        if (button.enabled)
            EXPECT_GT(picture.saturated, 20) << "the picture's own colours";
        else
            EXPECT_EQ(0, picture.saturated) << "greyed";
    }
}

}  // namespace docview_tests

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    return RUN_ALL_TESTS();
}
