// The application object: globals, the profile in the registry, command-line
// parsing, resource search, and message boxes on any thread.
#include <afx/app.h>
#include <gtest/gtest.h>
#include "ThreadEnd.h"
#include <stdlib.h>
#include <string>
#include <vector>

namespace app_tests {

// Thread message; its wParam is the button id that the open message box is to end with.
const UINT WM_CLOSE_BOX = WM_APP + 20;
const DWORD kWait = 10000;

// "#32770" is the window class of system dialog boxes, message boxes included. Returning FALSE
// stops the enumeration, so the handle stored through lParam is the first match; it stays NULL if
// no dialog is found.
BOOL CALLBACK FindDialogWindow(HWND hWnd, LPARAM lParam)
{
    // "#32770" needs 7 bytes. A longer class name is cut to 15 characters and still compares
    // unequal.
    char szClass[16];
    if (::GetClassNameA(hWnd, szClass, sizeof szClass) && lstrcmpA(szClass, "#32770") == 0) {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

// Ends the message box this thread shows (its modal loop retrieves the message).
void CloseThreadMessageBox(int nResult)
{
    HWND found = NULL;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindDialogWindow, reinterpret_cast<LPARAM>(&found));
    // WM_COMMAND with a button id acts on the box like a click on that button. Without an open box
    // nothing is posted.
    if (found != NULL)
        ::PostMessageA(found, WM_COMMAND, nResult, 0);
}

// While false, InitInstance succeeds without creating a window. The WinMain test sets it and
// leaves it set.
bool g_runMainWindow = false;

class CSelfDeletingWnd : public CWnd {
protected:
    // PostNcDestroy is the last call a window object gets, so it may free itself here. Instances
    // must therefore come from new, and no pointer to one may be used after its window is
    // destroyed.
    void PostNcDestroy() override { delete this; }
};

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("AfxTestApp") {}
    BOOL InitInstance() override
    {
        if (!g_runMainWindow)
            return TRUE;
        CWnd* pWnd = new CSelfDeletingWnd;
        if (!pWnd->CreateEx(0, AfxRegisterWndClass(0), "main", WS_OVERLAPPED, 0, 0, 0, 0, NULL, NULL))
            return FALSE;
        m_pMainWnd = pWnd;
        // Posted, not sent: the window has to outlive InitInstance, and the close is handled once
        // the message loop runs.
        pWnd->PostMessage(WM_CLOSE);  // closing the main window ends the loop
        return TRUE;
    }
    // The added 5 shows that the override's result becomes the exit code: a quit code of 0 gives 5
    // in the WinMain test.
    int ExitInstance() override { return CWinApp::ExitInstance() + 5; }

protected:
    afx_msg void OnCloseBox(WPARAM wParam, LPARAM) { CloseThreadMessageBox((int)wParam); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_THREAD_MESSAGE(WM_CLOSE_BOX, OnCloseBox)
END_MESSAGE_MAP()

CTestApp theApp;

// Test programs run side by side in one registry: each process has a maker key of its own.
std::string Maker() { return "AfxFrameworkTests" + std::to_string(::GetCurrentProcessId()); }

// RegDeleteKey refuses a key that still has subkeys, so the deepest key goes first. Results are
// ignored because the keys may not exist, as before a first test.
void DeleteTestKeys()
{
    std::string base = "Software\\" + Maker();
    ::RegDeleteKeyA(HKEY_CURRENT_USER, (base + "\\AfxTestApp\\Brenlo").c_str());
    ::RegDeleteKeyA(HKEY_CURRENT_USER, (base + "\\AfxTestApp").c_str());
    ::RegDeleteKeyA(HKEY_CURRENT_USER, base.c_str());
}

class AppTest : public ::testing::Test {
protected:
    // Process ids are reused, so keys left by an earlier run that was cut short could carry the
    // same maker name.
    void SetUp() override { DeleteTestKeys(); }
    void TearDown() override { DeleteTestKeys(); }
};

TEST_F(AppTest, GlobalsNameTheApplicationAndItsModule)
{
    EXPECT_EQ(&theApp, AfxGetApp());
    EXPECT_EQ(&theApp, AfxGetThread());
    EXPECT_EQ(::GetModuleHandleA(NULL), AfxGetInstanceHandle());
    EXPECT_EQ(::GetModuleHandleA(NULL), AfxGetResourceHandle());
    EXPECT_STREQ("AfxTestApp", theApp.m_pszAppName);
    // This is the program's file name without folder or extension, so renaming the test executable
    // breaks the check.
    EXPECT_STREQ("afx_test_app_app", theApp.m_pszExeName);
    EXPECT_EQ(::GetCurrentThreadId(), theApp.m_nThreadID);
}

TEST_F(AppTest, ProfileLivesInTheRegistryUnderMakerAndApplication)
{
    // This has to precede the profile calls: without a registry key the framework keeps the
    // profile in an INI file.
    theApp.SetRegistryKey(Maker().c_str());
    EXPECT_STREQ("AfxTestApp", theApp.m_pszProfileName);

    // Missing values answer the caller's default: read with 0 and -1 to test presence.
    EXPECT_EQ(0u, theApp.GetProfileInt("Brenlo", "Port", 0));
    // The default passes through unsigned: -1 comes back as 0xFFFFFFFF, hence the cast.
    EXPECT_EQ((UINT)-1, theApp.GetProfileInt("Brenlo", "Port", -1));
    EXPECT_TRUE(theApp.WriteProfileInt("Brenlo", "Port", 3100));
    EXPECT_TRUE(theApp.WriteProfileString("Brenlo", "Server", "localhost"));
    EXPECT_EQ(3100u, theApp.GetProfileInt("Brenlo", "Port", -1));
    EXPECT_STREQ("localhost", theApp.GetProfileString("Brenlo", "Server", "x"));
    EXPECT_STREQ("dflt", theApp.GetProfileString("Brenlo", "Missing", "dflt"));

    HKEY hKey;
    std::string path = "Software\\" + Maker() + "\\AfxTestApp\\Brenlo";
    // The values are read back with the plain registry API, so the check covers the key path and
    // the stored types and not just a round trip through the same class.
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &hKey));
    DWORD type = 0, value = 0, size = sizeof value;
    EXPECT_EQ(ERROR_SUCCESS, ::RegQueryValueExA(hKey, "Port", NULL, &type, (LPBYTE)&value, &size));
    EXPECT_EQ((DWORD)REG_DWORD, type);
    EXPECT_EQ(3100u, value);
    char text[32];
    // The size is both input and output. The query for Port left it at 4, too small for the text,
    // so it is set again.
    size = sizeof text;
    EXPECT_EQ(ERROR_SUCCESS, ::RegQueryValueExA(hKey, "Server", NULL, &type, (LPBYTE)text, &size));
    EXPECT_EQ((DWORD)REG_SZ, type);
    ::RegCloseKey(hKey);

    // An integer is not a string and the other way round.
    EXPECT_STREQ("none", theApp.GetProfileString("Brenlo", "Port", "none"));
    EXPECT_EQ(7u, theApp.GetProfileInt("Brenlo", "Server", 7));

    // A NULL value deletes the entry, and the next read falls back to its default.
    EXPECT_TRUE(theApp.WriteProfileString("Brenlo", "Server", NULL));
    EXPECT_STREQ("gone", theApp.GetProfileString("Brenlo", "Server", "gone"));
    // A NULL entry name deletes the whole section. Port was still stored until here, so the
    // default 5 proves that it went too.
    EXPECT_TRUE(theApp.WriteProfileString("Brenlo", NULL, NULL));
    EXPECT_EQ(5u, theApp.GetProfileInt("Brenlo", "Port", 5));
}

class CRecordingInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override
    {
        // Records the arguments as they arrive, then lets the base class interpret them, so one
        // run checks both the calls and their effect.
        seen.push_back(std::string(bFlag ? "flag " : "arg ") + pszParam + (bLast ? " last" : ""));
        CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
    }
    std::vector<std::string> seen;
};

TEST_F(AppTest, CommandLineArgumentsReachParseParam)
{
    char arg0[] = "prog", arg1[] = "/P:secret", arg2[] = "-C:YES", arg3[] = "config.bup";
    char* argv[] = {arg0, arg1, arg2, arg3, NULL};
    // ParseCommandLine takes its input from the C runtime's globals. They are put back right after
    // the call, since argv is a local array that they must not point to once the test returns.
    int savedArgc = __argc;
    char** savedArgv = __argv;
    __argc = 4;
    __argv = argv;
    CRecordingInfo info;
    theApp.ParseCommandLine(info);
    __argc = savedArgc;
    __argv = savedArgv;

    // The program name is skipped and the leading '/' or '-' removed, while text after a colon
    // stays as it is. Just the third argument is marked last.
    EXPECT_EQ((std::vector<std::string>{"flag P:secret", "flag C:YES", "arg config.bup last"}), info.seen);
    EXPECT_STREQ("config.bup", info.m_strFileName);
    EXPECT_EQ(CCommandLineInfo::FileOpen, info.m_nShellCommand);
}

// The first resource (type and name) of a module, for the resource search.
struct FoundResource {
    LPSTR type = NULL;
    LPSTR name = NULL;
};

BOOL CALLBACK FirstName(HMODULE, LPCSTR, LPSTR lpName, LONG_PTR lParam)
{
    // Keeps the bare pointer. That holds for an integer id, but a string name belongs to the
    // enumeration and may be gone afterwards, which is why FirstType and the test check
    // IS_INTRESOURCE.
    reinterpret_cast<FoundResource*>(lParam)->name = lpName;
    return FALSE;
}

BOOL CALLBACK FirstType(HMODULE hModule, LPSTR lpType, LONG_PTR lParam)
{
    FoundResource* found = reinterpret_cast<FoundResource*>(lParam);
    if (!IS_INTRESOURCE(lpType))
        return TRUE;
    found->type = lpType;
    ::EnumResourceNamesA(hModule, lpType, FirstName, lParam);
    // TRUE goes on to the next type when this one gave no name or a string name; an integer name
    // ends the search with type and name belonging together.
    return found->name == NULL || !IS_INTRESOURCE(found->name);
}

TEST_F(AppTest, ExtensionLibrariesJoinTheResourceSearch)
{
    HMODULE hLibrary = ::GetModuleHandleA("user32.dll");
    FoundResource found;
    ::EnumResourceTypesA(hLibrary, FirstType, reinterpret_cast<LONG_PTR>(&found));
    ASSERT_TRUE(found.name != NULL && IS_INTRESOURCE(found.name));
    // The program itself must lack this resource, or the search would succeed there and never need
    // the library.
    ASSERT_EQ(nullptr, ::FindResourceA(AfxGetResourceHandle(), found.name, found.type));

    // With no module holding the resource, the search answers the program's own resource handle.
    EXPECT_EQ(AfxGetResourceHandle(), AfxFindResourceHandle(found.name, found.type));
    AFX_EXTENSION_MODULE module = {FALSE, NULL, NULL, NULL, NULL};
    ASSERT_TRUE(AfxInitExtensionModule(module, hLibrary));
    // The object enters the module state's library list by being constructed, so its pointer is
    // not kept. AfxTermExtensionModule deletes it, which the empty list below confirms.
    new CDynLinkLibrary(module);
    EXPECT_EQ((HINSTANCE)hLibrary, AfxFindResourceHandle(found.name, found.type));
    AfxTermExtensionModule(module);
    EXPECT_TRUE(AfxGetModuleState()->m_libraryList.IsEmpty());
    EXPECT_EQ(AfxGetResourceHandle(), AfxFindResourceHandle(found.name, found.type));
}

TEST_F(AppTest, MessageBoxLoopDispatchesThreadMessagesOfTheApplication)
{
    ::PostThreadMessageA(::GetCurrentThreadId(), WM_CLOSE_BOX, IDCANCEL, 0);
    // The message posted above waits in the queue until the box's own loop retrieves it, by which
    // time the box exists to be found. Cancel is not the default button, so the result shows which
    // id arrived.
    EXPECT_EQ(IDCANCEL, AfxMessageBox("Close me", MB_OKCANCEL));
}

// A worker thread with no window shows a message box; its own thread message closes it.
class CBoxThread : public CWinThread {
    DECLARE_DYNCREATE(CBoxThread)
public:
    // Written by the worker and read by the test after the thread has ended, so it needs no lock.
    int result = 0;
    BOOL InitInstance() override
    {
        PostThreadMessage(WM_CLOSE_BOX, IDCANCEL, 0);
        result = AfxMessageBox("Close me too", MB_OKCANCEL);
        // FALSE ends the thread without entering its main message loop; the box's loop is the one
        // that handled the message.
        return FALSE;
    }

protected:
    afx_msg void OnCloseBox(WPARAM wParam, LPARAM) { CloseThreadMessageBox((int)wParam); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CBoxThread, CWinThread)

BEGIN_MESSAGE_MAP(CBoxThread, CWinThread)
    ON_THREAD_MESSAGE(WM_CLOSE_BOX, OnCloseBox)
END_MESSAGE_MAP()

TEST_F(AppTest, WorkerThreadShowsMessageBoxWithoutAWindow)
{
    CBoxThread* thread = static_cast<CBoxThread*>(
        AfxBeginThread(RUNTIME_CLASS(CBoxThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    // The thread was created suspended so that this is set before it runs. Otherwise the object
    // would delete itself at the thread's end, and its handle and result could not be read.
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    AwaitThreadEnd(thread->m_hThread, kWait);
    EXPECT_EQ(IDCANCEL, thread->result);
    // With auto-delete off the test owns the object, and frees it once the thread is over.
    delete thread;
}

TEST_F(AppTest, WinMainRunsTheApplicationUntilItsMainWindowCloses)
{
    // Makes InitInstance create the main window and post its WM_CLOSE. Destroying that window ends
    // the loop, and ExitInstance supplies the 5 returned by AfxWinMain.
    g_runMainWindow = true;
    char szCmdLine[] = "";
    EXPECT_EQ(5, AfxWinMain(::GetModuleHandleA(NULL), NULL, szCmdLine, SW_HIDE));
    // The window object has deleted itself by now, so the application must not keep a pointer to
    // it.
    EXPECT_EQ(nullptr, theApp.m_pMainWnd);
    EXPECT_EQ((UINT)WM_QUIT, theApp.m_msgCur.message);
}

}  // namespace app_tests

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Runs before the tests because they rely on the instance and resource handles it sets.
    // theApp, a global, is already constructed here.
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    return RUN_ALL_TESTS();
}
