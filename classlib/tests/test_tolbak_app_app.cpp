// The application base on a real program: this test's application derives from
// CTolbakApp, and main() runs its InitInstance like the framework's start would.
#include <gtest/gtest.h>
#include "WindowTestKit.h"
#include "tolbak/TolbakApp.h"
#include <string>
#include <vector>

using namespace _tolbak;
using windowtest::PumpUntil;

namespace {

const UINT IDR_FRAME = 600, IDR_RAW = 500;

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
    EXPECT_EQ(0, _strnicmp(program, folder, folder.GetLength()));
    EXPECT_EQ('\\', folder[folder.GetLength() - 1]);
}

TEST(TolbakApp, FrameListHandsOnTheMainWindowRole)
{
    CWnd* saved = theApp.m_pMainWnd;
    CLanguageProbe a, b, c;
    ASSERT_TRUE(CreateProbe(a, NULL, true));
    ASSERT_TRUE(CreateProbe(b, NULL, false));
    ASSERT_TRUE(CreateProbe(c, NULL, true));
    theApp.AddFrame(&a);
    theApp.AddFrame(&a);
    theApp.AddFrame(&b);
    theApp.AddFrame(&c);
    EXPECT_EQ(3, theApp.GetWndArray().GetSize());
    EXPECT_EQ(2, theApp.GetVisibleFrameCount());
    EXPECT_EQ(1, theApp.GetVisibleFrameCountExcept(&a));
    CLanguageProbe unlisted;
    EXPECT_EQ(2, theApp.GetVisibleFrameCountExcept(&unlisted));

    // Copies put into the list directly go too.
    theApp.GetWndArray().Add(&a);
    theApp.m_pMainWnd = &a;
    theApp.RemoveFrame(&a);
    EXPECT_EQ(2, theApp.GetWndArray().GetSize());
    EXPECT_EQ(&b, theApp.m_pMainWnd);
    theApp.RemoveFrame(&c);
    theApp.RemoveFrame(&b);
    EXPECT_EQ(&b, theApp.m_pMainWnd);   // the last one leaves the pointer as it was

    CBaseArray<CWnd*, CWnd*> copy;
    theApp.GetWndArray(copy);
    EXPECT_EQ(0, copy.GetSize());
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
    theApp.AddFrame(NULL);
    theApp.AddFrame(&gone);
    theApp.AddFrame(&frame);
    gone.DestroyWindow();

    ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), CTolbakApp::APPM_LANGUAGE, CTolbakApp::WPARAM_LANGUAGE_UPDATE, 0));
    ASSERT_TRUE(PumpUntil([&] { return !grandchild.notices.empty(); }));
    EXPECT_EQ(std::vector<WPARAM>({1}), frame.notices);
    EXPECT_EQ(std::vector<WPARAM>({1}), child.notices);
    EXPECT_EQ(std::vector<WPARAM>({1}), grandchild.notices);
    EXPECT_TRUE(gone.notices.empty());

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
    DeleteFileA(path.c_str());
    ASSERT_TRUE(theApp.CreateFileFromRawResource(IDR_RAW, RT_RCDATA, path.c_str()));
    CFile file(path.c_str(), CFile::modeRead);
    char bytes[64] = {};
    const UINT read = file.Read(bytes, sizeof bytes);
    file.Close();
    EXPECT_EQ("raw resource bytes", std::string(bytes, read).substr(0, 18));
    DeleteFileA(path.c_str());

    EXPECT_FALSE(theApp.CreateFileFromRawResource(IDR_RAW + 1, RT_RCDATA, path.c_str()));
    // A folder that does not exist: nothing is written, and the answer says so.
    const std::string missing = std::string(folder) + "tolbak_no_such_folder\\raw.bin";
    EXPECT_FALSE(theApp.CreateFileFromRawResource(IDR_RAW, RT_RCDATA, missing.c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(missing.c_str()));
}

std::string boxText;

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
    if (!box)
        return;
    KillTimer(NULL, timer);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        char name[16] = {}, text[128] = {};
        GetClassNameA(child, name, sizeof name);
        GetWindowTextA(child, text, sizeof text);
        if (std::string(name) == "Static" && text[0])
            boxText = text;
    }
    windowtest::SaveScreenshot(box, "high_thread_failure");
    RECT button;
    GetWindowRect(GetDlgItem(box, IDOK), &button);
    windowtest::ClickAt((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    SetTimer(NULL, 0, 2000, EndBoxAnyway);
}

TEST(TolbakApp, HighThreadThatDoesNotStartIsReported)
{
    theApp.failHighThread = true;
    boxText.clear();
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
    DuplicateHandle(GetCurrentProcess(), theApp.m_pHighThread->m_hThread, GetCurrentProcess(), &threads[0], SYNCHRONIZE,
                    FALSE, 0);
    DuplicateHandle(GetCurrentProcess(), theApp.m_pPlusThread->m_hThread, GetCurrentProcess(), &threads[1], SYNCHRONIZE,
                    FALSE, 0);
    theApp.ExitInstance();
    EXPECT_EQ((DWORD)WAIT_OBJECT_0, WaitForMultipleObjects(2, threads, TRUE, 0));
    EXPECT_EQ(nullptr, theApp.m_pHighThread);
    EXPECT_EQ(nullptr, theApp.m_pPlusThread);
    CloseHandle(threads[0]);
    CloseHandle(threads[1]);
}

} // namespace

int main(int argc, char** argv)
{
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_SHOW);
    ::testing::InitGoogleTest(&argc, argv);
    if (!theApp.InitInstance())
        return 1;
    const int result = RUN_ALL_TESTS();
    theApp.ExitInstance();
    return result;
}
