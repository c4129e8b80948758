// The application base on a real program: this test's application derives from
// CTolbakApp, and main() runs its InitInstance like the framework's start would.
#include <gtest/gtest.h>
#include "WindowTestKit.h"
#include "tolbak/TolbakApp.h"
#include "tolbak/TolbakFrameWnd.h"
#include "tolbak/WindowHook.h"
#include <atomic>
#include <string>
#include <vector>

using namespace _tolbak;
using windowtest::PumpUntil;

namespace {

// Runs the application base, its frame windows and its worker threads as a live program and checks
// them through real windows, posted messages and key presses. main() calls InitInstance() before
// the tests and ExitInstance() after them; in between the tests share theApp with its frame list,
// its main window pointer and its high thread. FrameTest therefore clears the main window and
// destroys leftover frames around each test. Messages are delivered only while a test pumps them,
// so most steps act first, then pump, then look at the result.
const UINT IDR_FRAME = 600, IDR_RAW = 500;

// Can make the start of the high thread fail on request, and records each message that the message
// window passes to its listener.
class CTestApp : public CTolbakApp
{
public:
    bool failHighThread = false;
    std::vector<UINT> listenerMessages;

    bool StartHighThread() override { return failHighThread ? false : CTolbakApp::StartHighThread(); }
    bool OnMessageWindowMessage(UINT message, WPARAM, LPARAM) override
    {
        listenerMessages.push_back(message);
        return false;
    }
};

CTestApp theApp;

// A plain framework window that records the language notices it gets.
class CLanguageProbe : public CWnd
{
public:
    // The wParam of each notice in order of arrival, so a test sees a missing or doubled notice as
    // well as a wrong value.
    std::vector<WPARAM> notices;

protected:
    afx_msg LRESULT OnLanguage(WPARAM wParam, LPARAM)
    {
        notices.push_back(wParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLanguageProbe, CWnd)
    ON_MESSAGE(TOLBAK_APPM_LANGUAGE, OnLanguage)
END_MESSAGE_MAP()

bool CreateProbe(CLanguageProbe& window, CWnd* parent, bool visible)
{
    // With a parent the probe is a child that goes when the parent goes; without one it is a
    // top-level window. The caller chooses the visibility because the frame counts depend on it.
    const DWORD style = (parent ? WS_CHILD : WS_OVERLAPPEDWINDOW) | (visible ? WS_VISIBLE : 0);
    return window.CreateEx(0, AfxRegisterWndClass(0), "probe", style, 0, 0, 100, 100, parent ? parent->m_hWnd : NULL,
                           NULL) != FALSE;
}

TEST(TolbakApp, InitInstanceMadeTheMessageWindowAndTheHighThread)
{
    CWnd* window = theApp.GetMessageWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(IsWindow(window->m_hWnd));
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_EQ((DWORD)(CS_OWNDC | CS_DBLCLKS), (DWORD)GetClassLongA(window->m_hWnd, GCL_STYLE));
    EXPECT_FALSE(theApp.listenerMessages.empty());   // the application listens from creation on
    ASSERT_NE(nullptr, theApp.m_pHighThread);
    EXPECT_EQ(theApp.m_pHighThread, &CHighThreadContainer::AppGetHighThread());
    EXPECT_EQ(&theApp, &CSavings::AppGetSavings());

    CString folder;
    theApp.GetModuleFolder(folder);
    EXPECT_EQ(folder, theApp.m_strModuleFolder);
    char program[MAX_PATH];
    GetModuleFileNameA(NULL, program, MAX_PATH);
    // Compares just the length of the folder: it has to be the beginning of the program's own
    // path, without regard to case.
    EXPECT_EQ(0, _strnicmp(program, folder, folder.GetLength()));
    EXPECT_EQ('\\', folder[folder.GetLength() - 1]);
}

TEST(TolbakApp, FrameListHandsOnTheMainWindowRole)
{
    // The tests share this pointer, so it is saved here and put back at the end.
    CWnd* saved = theApp.m_pMainWnd;
    CLanguageProbe a, b, c;
    ASSERT_TRUE(CreateProbe(a, NULL, true));
    ASSERT_TRUE(CreateProbe(b, NULL, false));
    ASSERT_TRUE(CreateProbe(c, NULL, true));
    theApp.AddFrame(&a);
    // Adding the same window again must not list it twice: the count below is 3, not 4.
    theApp.AddFrame(&a);
    theApp.AddFrame(&b);
    theApp.AddFrame(&c);
    EXPECT_EQ(3, theApp.GetWndArray().GetSize());
    // b is hidden, so a and c are counted. Leaving out a gives 1, while leaving out a window that
    // is not listed takes nothing off.
    EXPECT_EQ(2, theApp.GetVisibleFrameCount());
    EXPECT_EQ(1, theApp.GetVisibleFrameCountExcept(&a));
    CLanguageProbe unlisted;
    EXPECT_EQ(2, theApp.GetVisibleFrameCountExcept(&unlisted));

    // Copies put into the list directly go too.
    theApp.GetWndArray().Add(&a);
    theApp.m_pMainWnd = &a;
    // The list is a, b, c, a at this point. Both entries of a go, and the main window role passes
    // to b, the first one left, although it is hidden.
    theApp.RemoveFrame(&a);
    EXPECT_EQ(2, theApp.GetWndArray().GetSize());
    EXPECT_EQ(&b, theApp.m_pMainWnd);
    theApp.RemoveFrame(&c);
    theApp.RemoveFrame(&b);
    EXPECT_EQ(&b, theApp.m_pMainWnd);   // the last one leaves the pointer as it was

    CBaseArray<CWnd*, CWnd*> copy;
    theApp.GetWndArray(copy);
    EXPECT_EQ(0, copy.GetSize());
    // Must come before the windows are destroyed: the framework posts a quit message when the
    // window in m_pMainWnd goes.
    theApp.m_pMainWnd = saved;
    a.DestroyWindow();
    b.DestroyWindow();
    c.DestroyWindow();
}

TEST(TolbakApp, LanguageNoticeReachesEveryListedWindowAndItsChildren)
{
    CLanguageProbe frame, child, grandchild, gone;
    ASSERT_TRUE(CreateProbe(frame, NULL, false));
    ASSERT_TRUE(CreateProbe(child, &frame, true));
    ASSERT_TRUE(CreateProbe(grandchild, &child, true));
    ASSERT_TRUE(CreateProbe(gone, NULL, false));
    // A null entry and, further down, a window destroyed while still listed: the notice has to
    // pass over both and still reach the frame added after them.
    theApp.AddFrame(NULL);
    theApp.AddFrame(&gone);
    theApp.AddFrame(&frame);
    gone.DestroyWindow();

    // Posted to the thread and not to a window, so it takes effect only when the loop below pumps
    // it.
    ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), CTolbakApp::APPM_LANGUAGE, CTolbakApp::WPARAM_LANGUAGE_UPDATE, 0));
    ASSERT_TRUE(PumpUntil([&] { return !grandchild.notices.empty(); }));
    // Exactly one notice each, with the value 1. A window reached both from the list and through
    // its parent would show two.
    EXPECT_EQ(std::vector<WPARAM>({1}), frame.notices);
    EXPECT_EQ(std::vector<WPARAM>({1}), child.notices);
    EXPECT_EQ(std::vector<WPARAM>({1}), grandchild.notices);
    EXPECT_TRUE(gone.notices.empty());

    // The list holds bare pointers to objects of this function, so they have to leave it before
    // the function ends.
    theApp.RemoveFrame(NULL);
    theApp.RemoveFrame(&gone);
    theApp.RemoveFrame(&frame);
    frame.DestroyWindow();
}

TEST(TolbakApp, RawResourceToFile)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "tolbak_raw_resource.bin";
    // Removes what an earlier run may have left, so the file read below can only come from this
    // call.
    DeleteFileA(path.c_str());
    ASSERT_TRUE(theApp.CreateFileFromRawResource(IDR_RAW, RT_RCDATA, path.c_str()));
    CFile file(path.c_str(), CFile::modeRead);
    char bytes[64] = {};
    const UINT read = file.Read(bytes, sizeof bytes);
    file.Close();
    // The expected text has 18 characters; anything after them is left out of the comparison.
    EXPECT_EQ("raw resource bytes", std::string(bytes, read).substr(0, 18));
    DeleteFileA(path.c_str());

    EXPECT_FALSE(theApp.CreateFileFromRawResource(IDR_RAW + 1, RT_RCDATA, path.c_str()));
    // A folder that does not exist: nothing is written, and the answer says so.
    const std::string missing = std::string(folder) + "tolbak_no_such_folder\\raw.bin";
    EXPECT_FALSE(theApp.CreateFileFromRawResource(IDR_RAW, RT_RCDATA, missing.c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(missing.c_str()));
}

// Filled by the timer procedure below, which has no parameter through which a test could pass its
// own variable.
std::string boxText;

// "#32770" is the system's class name for dialogs, and a message box is one. FALSE ends the search
// at the first match; without a match the caller's handle stays NULL.
BOOL CALLBACK FindVisibleBox(HWND window, LPARAM found)
{
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) == "#32770" && IsWindowVisible(window))
    {
        *(HWND*)found = window;
        return FALSE;
    }
    return TRUE;
}

// Should the click not land, the box must still end.
void CALLBACK EndBoxAnyway(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The timer would repeat otherwise; this makes it fire once.
    KillTimer(NULL, timer);
    HWND box = NULL;
    EnumThreadWindows(GetCurrentThreadId(), FindVisibleBox, (LPARAM)&box);
    if (box)
        PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// Reads the message box's text, then presses its button with the mouse.
void CALLBACK AnswerBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = NULL;
    EnumThreadWindows(GetCurrentThreadId(), FindVisibleBox, (LPARAM)&box);
    // The box is not up yet: the timer keeps running and looks again at its next tick.
    if (!box)
        return;
    // Stopped as soon as the box is found, so that one box is not answered twice.
    KillTimer(NULL, timer);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        char name[16] = {}, text[128] = {};
        GetClassNameA(child, name, sizeof name);
        GetWindowTextA(child, text, sizeof text);
        // The icon of a message box is a Static control too but has no text, so only the one with
        // text is taken.
        if (std::string(name) == "Static" && text[0])
            boxText = text;
    }
    windowtest::SaveScreenshot(box, "high_thread_failure");
    RECT button;
    GetWindowRect(GetDlgItem(box, IDOK), &button);
    // The middle of the button in screen coordinates: edges at 100 and 180, for example, give 140.
    windowtest::ClickAt((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    SetTimer(NULL, 0, 2000, EndBoxAnyway);
}

TEST(TolbakApp, HighThreadThatDoesNotStartIsReported)
{
    theApp.failHighThread = true;
    boxText.clear();
    // Set before the call because InitInstance() does not return while its message box is open.
    // The box runs a message loop of its own, and that loop calls the timer procedure.
    SetTimer(NULL, 0, 100, AnswerBox);
    EXPECT_FALSE(theApp.InitInstance());
    EXPECT_EQ("Could not start high thread", boxText);
    theApp.failHighThread = false;
}

TEST(TolbakApp, ExitInstanceEndsBothThreads)
{
    ASSERT_TRUE(theApp.SetPlusThreadClass(RUNTIME_CLASS(CPlusThread)));
    ASSERT_TRUE(theApp.StartPlusThread());
    HANDLE threads[2];
    // The handles are duplicated because the thread objects are gone after ExitInstance(), and
    // their own handles with them. SYNCHRONIZE is the right needed for waiting.
    DuplicateHandle(GetCurrentProcess(), theApp.m_pHighThread->m_hThread, GetCurrentProcess(), &threads[0], SYNCHRONIZE,
                    FALSE, 0);
    DuplicateHandle(GetCurrentProcess(), theApp.m_pPlusThread->m_hThread, GetCurrentProcess(), &threads[1], SYNCHRONIZE,
                    FALSE, 0);
    theApp.ExitInstance();
    // A timeout of 0 does not wait: both threads must already have ended when ExitInstance()
    // returns.
    EXPECT_EQ((DWORD)WAIT_OBJECT_0, WaitForMultipleObjects(2, threads, TRUE, 0));
    EXPECT_EQ(nullptr, theApp.m_pHighThread);
    EXPECT_EQ(nullptr, theApp.m_pPlusThread);
    CloseHandle(threads[0]);
    CloseHandle(threads[1]);
}

// ---------------------------------------------------------------------------
// Frame bases

using windowtest::QuitCount;

// A frame that counts the calls it gets and is a timer client as well. The tick members are atomic
// because the high thread writes them while the test reads them on its own thread.
class CTestFrame : public CTolbakFrameWnd, public CTimerCallback
{
public:
    CTestFrame() {}
    int posCreates = 0, onCloses = 0, languages = 0;
    WPARAM lastLanguage = 0;
    std::atomic<int> ticks{0};
    std::atomic<DWORD> tickThread{0};

    bool _000OnPosCreate() override
    {
        ++posCreates;
        return false;
    }
    void TolbakOnClose() override { ++onCloses; }
    LRESULT OnAppLanguage(WPARAM wParam, LPARAM) override
    {
        ++languages;
        lastLanguage = wParam;
        return 0;
    }
    void OnTimerCallback(UINT) override
    {
        // Stored before the count rises, so a test that has seen a tick can rely on the thread id.
        tickThread = GetCurrentThreadId();
        ++ticks;
    }
    // The C000WndProcInterface part of the timer callback is a hook object too.
    using CTimerCallback::_000BeforeWndProc;
};

// Frames delete themselves when destroyed; the tests keep handles to check them.
CTestFrame* NewFrame(bool visible, UINT resourceId = IDR_FRAME)
{
    CTestFrame* frame = new CTestFrame;
    if (!frame->LoadFrame(resourceId, WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0)))
        return NULL;
    return frame;
}

// Counts the close requests a window gets, whatever happens to them.
class CCloseCounter : public CWindowHook
{
public:
    int closes = 0;

protected:
    bool _WindowHookBeforeWindowProc(UINT message, WPARAM, LPARAM, LRESULT&) override
    {
        // Counted before the window handles the message. The false lets it go on; the frames must
        // still be able to close while they are being counted.
        if (message == WM_CLOSE)
            ++closes;
        return false;
    }
};

// The close a person makes: Alt+F4 on the frame, then the messages flow. Other
// test programs share the display and may take the keyboard meanwhile: the keys
// are pressed again until the frame got its close request.
void CloseByHand(HWND window)
{
    CCloseCounter counter;
    counter.HookWindow(window);
    // Stops once a close request has arrived, even if the frame refused it: pressing again would
    // ask a second time and spoil the counts in the tests. Up to five tries are made, each waiting
    // at most a second.
    for (int attempt = 0; attempt < 5 && counter.closes == 0 && IsWindow(window); ++attempt)
    {
        windowtest::CloseWithKeyboard(window);
        PumpUntil([&] { return counter.closes > 0 || !IsWindow(window); }, 1000);
    }
    // Gives the messages that the close itself set off time to be handled before the test looks.
    windowtest::Pump(200);
}

class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QuitCount() gives back a reference, so each test starts its count at zero here.
        QuitCount() = 0;
        theApp.m_pMainWnd = NULL;
    }
    void TearDown() override
    {
        // Leftover frames go without being the main window (which would end the loop).
        theApp.m_pMainWnd = NULL;
        // Works on a copy of the list, because a frame takes itself out of the application's list
        // when it is destroyed.
        CBaseArray<CWnd*, CWnd*> frames;
        theApp.GetWndArray(frames);
        for (int i = 0; i < frames.GetSize(); ++i)
            if (::IsWindow((*frames.ElementAt(i))->GetSafeHwnd()))
                (*frames.ElementAt(i))->DestroyWindow();
        windowtest::Pump(50);
    }
};

TEST_F(FrameTest, ClosingTheMainFrameHandsOnItsRoleAndTheLastEndsTheProgram)
{
    CTestFrame* first = NewFrame(true);
    CTestFrame* second = NewFrame(true);
    ASSERT_TRUE(first && second);
    theApp.m_pMainWnd = first;
    EXPECT_EQ(2, theApp.GetWndArray().GetSize());
    // Handles are kept because the objects delete themselves on closing; after that only the
    // handle may be asked about.
    HWND firstWindow = first->m_hWnd, secondWindow = second->m_hWnd;
    windowtest::SaveScreenshot(firstWindow, "tolbak_frame");

    CloseByHand(firstWindow);
    EXPECT_FALSE(IsWindow(firstWindow));
    EXPECT_EQ(second, theApp.m_pMainWnd);
    EXPECT_EQ(1, theApp.GetWndArray().GetSize());
    // The second frame is still visible, so the program must go on.
    EXPECT_EQ(0, QuitCount());

    CloseByHand(secondWindow);
    EXPECT_EQ(1, QuitCount());
    EXPECT_FALSE(IsWindowVisible(secondWindow));   // hidden on the way out
}

TEST_F(FrameTest, AHiddenFrameKeepsNothingAlive)
{
    CTestFrame* main = NewFrame(true);
    // The hidden frame is listed like any other but does not count as visible, so closing the only
    // visible one ends the program.
    CTestFrame* hidden = NewFrame(false);
    ASSERT_TRUE(main && hidden);
    theApp.m_pMainWnd = main;
    CloseByHand(main->m_hWnd);
    EXPECT_EQ(1, QuitCount());
}

// Answers true to a close request after the frame's own handling, which keeps the frame open, and
// counts how often that happens.
class CKeepOpen : public C000WndProcInterface
{
public:
    int closes = 0;
    bool _000AfterWndProc(UINT message, WPARAM, LPARAM, LRESULT&) override
    {
        if (message != WM_CLOSE)
            return false;
        ++closes;
        return true;
    }
};

TEST_F(FrameTest, AnAfterHookTrueOnCloseKeepsTheFrame)
{
    CTestFrame* frame = NewFrame(true);
    ASSERT_TRUE(frame);
    CKeepOpen keeper;
    // A hook is a pair of method and object. The same pair is passed again below to take it off.
    C000WndProcInterface::CHook hook(&C000WndProcInterface::_000AfterWndProc, &keeper);
    frame->_000HookAfterWndProc(hook);
    HWND window = frame->m_hWnd;
    CloseByHand(window);
    EXPECT_EQ(1, keeper.closes);
    EXPECT_EQ(1, frame->onCloses);   // the frame's own handler ran first
    EXPECT_TRUE(IsWindow(window));
    // Has to happen before keeper goes out of scope, as the frame would go on calling it. The next
    // close then goes through.
    frame->_000UnhookAfterWndProc(hook);
    CloseByHand(window);
    EXPECT_FALSE(IsWindow(window));
}

// Stands in the frame's close procedure, which is asked before anything else is done; FALSE
// refuses the close.
BOOL PASCAL RefuseClose(CFrameWnd*)
{
    return FALSE;
}

TEST_F(FrameTest, AFrameWhoseCloseProcedureRefusesStaysOpen)
{
    CTestFrame* frame = NewFrame(true);
    // A second visible frame, so that the close at the end concerns this frame alone and does not
    // end the program.
    CTestFrame* other = NewFrame(true);
    ASSERT_TRUE(frame && other);
    theApp.m_pMainWnd = other;
    frame->m_lpfnCloseProc = RefuseClose;
    HWND window = frame->m_hWnd;
    CloseByHand(window);
    EXPECT_TRUE(IsWindow(window));
    // The refusal comes first, so the frame's own close handler is not reached.
    EXPECT_EQ(0, frame->onCloses);
    frame->m_lpfnCloseProc = NULL;
    CloseByHand(window);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(FrameTest, CreationNoticeArrivesOnceAndIconsComeFromTheResource)
{
    CTestFrame* frame = NewFrame(true);
    ASSERT_TRUE(frame);
    // Pumps longer than the creation needs, so a second notice would have time to arrive and be
    // counted.
    windowtest::Pump(200);
    EXPECT_EQ(1, frame->posCreates);
    EXPECT_TRUE(frame->_000IsWindowCreated());

    struct Expect
    {
        WPARAM kind;
        LONG size;
    } icons[] = {{ICON_SMALL, 16}, {ICON_BIG, 32}};
    for (const Expect& expect : icons)
    {
        HICON icon = (HICON)frame->SendMessage(WM_GETICON, expect.kind, 0);
        ASSERT_TRUE(icon);
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap = {};
        GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(expect.size, bitmap.bmWidth);
        EXPECT_EQ(expect.size, bitmap.bmHeight);
        // GetIconInfo makes new bitmaps for the caller, who has to delete them; the icon itself
        // stays with the frame.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    // Icons a frame has already are kept.
    HICON own = LoadIcon(NULL, IDI_QUESTION);
    // One foreign icon in both places: if the load step below replaced either, the handle read
    // back would differ.
    frame->SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)own);
    frame->SendMessage(WM_SETICON, ICON_BIG, (LPARAM)own);
    EXPECT_TRUE(frame->TolbakPosLoadFrame(IDR_FRAME, 0, NULL, NULL));
    EXPECT_EQ(own, (HICON)frame->SendMessage(WM_GETICON, ICON_SMALL, 0));
    EXPECT_EQ(own, (HICON)frame->SendMessage(WM_GETICON, ICON_BIG, 0));
}

TEST_F(FrameTest, LanguageNoticeReachesFramesAndTheirChildren)
{
    CTestFrame* frame = NewFrame(true);
    ASSERT_TRUE(frame);
    CLanguageProbe child;
    ASSERT_TRUE(CreateProbe(child, frame, true));
    // The frame listed itself when it was created, so no AddFrame() is needed for the notice to
    // find it.
    PostThreadMessageA(GetCurrentThreadId(), CTolbakApp::APPM_LANGUAGE, 1, 0);
    ASSERT_TRUE(PumpUntil([&] { return !child.notices.empty(); }));
    EXPECT_EQ(1, frame->languages);
    EXPECT_EQ(1u, frame->lastLanguage);
    EXPECT_EQ(std::vector<WPARAM>({1}), child.notices);
}

TEST_F(FrameTest, AFrameThatIsATimerClientTicksOnTheHighThreadUntilDestroyed)
{
    CTestFrame* frame = NewFrame(true);
    ASSERT_TRUE(frame);
    // Put in place before the timer exists, because this hook is what pauses the timer when the
    // frame is destroyed.
    ASSERT_TRUE(frame->InstallTimerCallbackHook());
    ASSERT_TRUE(CHighThreadContainer::AppGetHighThread().PostCreateTimer(10, 9, frame));
    // The timer was only requested by a posted message, so the test has to wait until the high
    // thread has made it and ticks arrive.
    ASSERT_TRUE(PumpUntil([&] { return frame->ticks >= 3; }));
    EXPECT_EQ(theApp.m_pHighThread->m_nThreadID, (DWORD)frame->tickThread);
    // Fetched now, because the frame is deleted in DestroyWindow() and can no longer be asked.
    CTimerWnd* timerWindow = frame->GetTimerWindow();
    ASSERT_NE(nullptr, timerWindow);
    frame->DestroyWindow();   // the frame deletes itself; its hook paused the timer first
    EXPECT_FALSE(timerWindow->IsEnabled());
    windowtest::Pump(100);
    // Pausing does not remove the timer: its window is still counted.
    EXPECT_EQ(1, CHighThreadContainer::AppGetHighThread().GetTimerWndCount());
}

// A document that counts how often it is asked to save.
class CCountingDocument : public CDocument
{
public:
    // Static because the document is deleted when its last frame closes, and the counts are read
    // after that.
    static int asks;
    static bool answer;
    BOOL SaveModified() override
    {
        ++asks;
        // False stands for Cancel and stops the close; true lets it continue.
        return answer;
    }
};
int CCountingDocument::asks = 0;
bool CCountingDocument::answer = false;

} // namespace

// The smallest view the framework can create from its runtime class. OnDraw is pure virtual in
// CView, so it needs a body even when nothing is drawn.
class CPlainView : public CView
{
    DECLARE_DYNCREATE(CPlainView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlainView, CView)

namespace {

TEST_F(FrameTest, AModifiedDocumentIsAskedOncePerClose)
{
    CCountingDocument* document = new CCountingDocument;
    document->SetModifiedFlag(TRUE);
    // Tells LoadFrame which view class to create in the frame and which document to attach it to.
    CCreateContext context;
    context.m_pCurrentDoc = document;
    context.m_pNewViewClass = RUNTIME_CLASS(CPlainView);
    CTestFrame* frame = new CTestFrame;
    CTestFrame* other = NewFrame(true);
    ASSERT_TRUE(frame->LoadFrame(IDR_FRAME, WS_OVERLAPPEDWINDOW | WS_VISIBLE, NULL, &context));
    // Activates the view; the frame finds its active document through it, as checked below.
    frame->InitialUpdateFrame(document, TRUE);
    theApp.m_pMainWnd = other;
    ASSERT_EQ(document, frame->GetActiveDocument());
    HWND window = frame->m_hWnd;

    CCountingDocument::asks = 0;
    CCountingDocument::answer = false;   // Cancel
    CloseByHand(window);
    // Exactly one question for the whole close. A path that asked in the frame and again in the
    // document would give 2.
    EXPECT_EQ(1, CCountingDocument::asks);
    EXPECT_TRUE(IsWindow(window));

    CCountingDocument::answer = true;
    CloseByHand(window);
    // The count goes on from the first close, so 2 means one more question.
    EXPECT_EQ(2, CCountingDocument::asks);
    EXPECT_FALSE(IsWindow(window));   // the document closed with its only frame
}

TEST_F(FrameTest, RoutingFrameIsPushedForAScope)
{
    CTestFrame* frame = NewFrame(false);
    ASSERT_TRUE(frame);
    CFrameWnd* before = AfxGetThreadState()->m_pRoutingFrame;
    {
        // The constructor sets the routing frame and the destructor, at the end of this block,
        // puts the earlier one back.
        CPushRoutingFrame push(frame);
        EXPECT_EQ(frame, AfxGetThreadState()->m_pRoutingFrame);
    }
    EXPECT_EQ(before, AfxGetThreadState()->m_pRoutingFrame);
}

class CTestChild : public CTolbakMDIChildWnd
{
public:
    CTestChild() {}
};

class CTestMDIFrame : public CTolbakMDIFrameWnd
{
public:
    CTestMDIFrame() {}
};

TEST_F(FrameTest, AnMDIChildWithoutParentLivesAsATopLevelFrame)
{
    CTestChild* child = new CTestChild;
    ASSERT_TRUE(child->CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), "top-level child",
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 300, 200, NULL, NULL));
    HWND window = child->m_hWnd;
    // With no parent and an overlapped style the child frame is an ordinary top-level window.
    EXPECT_EQ(nullptr, GetParent(window));
    EXPECT_EQ(child, *theApp.GetWndArray().ElementAt(0));
    windowtest::Pump(100);
    windowtest::SaveScreenshot(window, "top_level_mdi_child");
    // Takes the main window role, so closing the child frame destroys it without ending the
    // program.
    CTestFrame* other = NewFrame(true);
    theApp.m_pMainWnd = other;
    CloseByHand(window);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(1, theApp.GetWndArray().GetSize());
}

TEST_F(FrameTest, MDIFrameClosesLikeTheOthersAndIsFoundInTheList)
{
    // Created first and so listed ahead of the MDI frame: GetMDIFrame() has to search the list and
    // cannot just take the first entry.
    CTestFrame* plain = NewFrame(false);
    CTestMDIFrame* mdi = new CTestMDIFrame;
    ASSERT_TRUE(mdi->LoadFrame(IDR_FRAME, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    EXPECT_EQ(mdi, theApp.GetMDIFrame());   // not at position 0
    EXPECT_NE(0, mdi->SendMessage(WM_GETICON, ICON_SMALL, 0));

    CTestChild* child = new CTestChild;
    ASSERT_TRUE(child->LoadFrame(IDR_FRAME, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, mdi));
    // The title comes from the resource. The lambda is there because GetWindowText fills a string
    // given to it and does not return one.
    EXPECT_EQ(CString("Tolbak frame"), [&] { CString t; child->GetWindowText(t); return t; }());
    EXPECT_NE(nullptr, GetParent(child->m_hWnd));
    // The plain frame, the MDI frame and its child: child frames are listed too.
    EXPECT_EQ(3, theApp.GetWndArray().GetSize());
    windowtest::Pump(100);
    windowtest::SaveScreenshot(mdi->m_hWnd, "tolbak_mdi_frame");

    // Its own child frame goes with it: the hidden frame keeps nothing alive.
    theApp.m_pMainWnd = mdi;
    HWND window = mdi->m_hWnd;
    CloseByHand(window);
    EXPECT_EQ(1, QuitCount());
    EXPECT_FALSE(IsWindowVisible(window));
    (void)plain;
}

} // namespace

int main(int argc, char** argv)
{
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_SHOW);
    ::testing::InitGoogleTest(&argc, argv);
    // Makes the message window and the high thread that the tests use; if that fails, the program
    // ends with 1 and no test runs.
    if (!theApp.InitInstance())
        return 1;
    const int result = RUN_ALL_TESTS();
    // A test may have called this already, so it has to bear a second call. The result is kept
    // aside to be returned after it.
    theApp.ExitInstance();
    return result;
}
