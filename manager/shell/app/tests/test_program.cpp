// Tavrel.exe itself, started as the run command starts it: one manager per user
// session, a second start ends silently.
#include "Screenshot.h"
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <string>

namespace {

// Launches the program from the current directory and hands the caller both the process and thread
// handles to close. A failed launch is recorded without stopping the test, and the returned
// structure is then all zeros.
PROCESS_INFORMATION Start(const char* arguments)
{
    // The command line repeats the program name because the started process takes its first token
    // as argv[0].
    std::string command = std::string("Tavrel.exe ") + arguments;
    STARTUPINFOA startup = {sizeof(startup)};
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA("Tavrel.exe", &command[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
        ADD_FAILURE() << "Tavrel.exe did not start: " << ::GetLastError();
    return process;
}

// Collects the visible top-level windows of one process, sorted into a dialog and any other
// window. If several match, the last one enumerated is kept.
struct CWindowsOf {
    DWORD process;
    HWND dialog = NULL;
    HWND frame = NULL;
    static BOOL CALLBACK Visit(HWND hwnd, LPARAM lParam)
    {
        CWindowsOf* self = reinterpret_cast<CWindowsOf*>(lParam);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(hwnd, &owner);
        // Returning TRUE keeps the enumeration going, so windows of other processes and hidden
        // ones are just skipped.
        if (owner != self->process || !::IsWindowVisible(hwnd))
            return TRUE;
        char cls[32] = {};
        ::GetClassNameA(hwnd, cls, sizeof(cls));
        // "#32770" is the window class the system gives to standard dialog boxes.
        if (lstrcmpA(cls, "#32770") == 0)
            self->dialog = hwnd;
        else
            self->frame = hwnd;
        return TRUE;
    }
    void Find()
    {
        // Cleared before each pass so that a window closed since the last one is not still
        // reported.
        dialog = frame = NULL;
        ::EnumWindows(Visit, reinterpret_cast<LPARAM>(this));
    }
};

}  // namespace

TEST(TavrelProgram, ASecondStartEndsSilentlyAndTheFirstRunsOn)
{
    ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Norvane\\Tavrel");
    PROCESS_INFORMATION first = Start("");
    CWindowsOf windows{first.dwProcessId};
    // Polls up to 300 times, 100 ms apart, so about 30 seconds for the dialog to appear.
    for (int i = 0; i < 300 && !windows.dialog; ++i) {
        ::Sleep(100);
        windows.Find();
    }
    ASSERT_TRUE(windows.frame != NULL);
    ASSERT_TRUE(windows.dialog != NULL);  // the log-in dialog opens by itself
    char title[128] = {};
    ::GetWindowTextA(windows.frame, title, sizeof(title));
    EXPECT_STREQ("Ortavi K470 Manager", title);
    EXPECT_FALSE(wintest::SaveScreenshot(windows.frame, "tavrel-started").empty());

    PROCESS_INFORMATION second = Start("");
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(second.hProcess, 20000));
    CWindowsOf secondWindows{second.dwProcessId};
    secondWindows.Find();
    // The process handle is still open here, so its id cannot have been reused by another process.
    EXPECT_TRUE(secondWindows.frame == NULL && secondWindows.dialog == NULL);
    ::CloseHandle(second.hThread);
    ::CloseHandle(second.hProcess);

    // Cancel the log-in, close the window: the program ends.
    ::PostMessageA(windows.dialog, WM_COMMAND, IDCANCEL, 0);
    ::Sleep(500);
    ::PostMessageA(windows.frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(first.hProcess, 20000));
    ::CloseHandle(first.hThread);
    ::CloseHandle(first.hProcess);
}
