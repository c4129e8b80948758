// The screen tour: Tavrel.exe as a newcomer meets it. The password dialog's Demo Mode
// box leads to the demonstration system; every entry of the navigation tree is chosen
// with the mouse and its screen photographed into screenshots/tour/.
#include "Driver.h"
#include "Input.h"
#include "Screenshot.h"
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <stdio.h>
#include <string>

namespace {

const char kProfile[] = "Software\\Norvane\\Tavrel";
const char kProfileKept[] = "Software\\Norvane\\Tavrel.tour-kept";
const int kDemoModeBox = 1643;  // the password dialog's "Demo Mode" box
const int kPasswordOk = 1002;

// The manager's profile as it was before the tour: the tour starts from a fresh one
// (as a newcomer does) and puts the old one back afterwards.
class CKeptProfile {
public:
    CKeptProfile()
    {
        ::SHDeleteKeyA(HKEY_CURRENT_USER, kProfileKept);
        m_kept = Copy(kProfile, kProfileKept);
        ::SHDeleteKeyA(HKEY_CURRENT_USER, kProfile);
    }
    ~CKeptProfile()
    {
        ::SHDeleteKeyA(HKEY_CURRENT_USER, kProfile);
        if (m_kept)
            Copy(kProfileKept, kProfile);
        ::SHDeleteKeyA(HKEY_CURRENT_USER, kProfileKept);
    }

private:
    static bool Copy(const char* from, const char* to)
    {
        HKEY hFrom = NULL, hTo = NULL;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, from, 0, KEY_READ, &hFrom) != ERROR_SUCCESS)
            return false;
        bool copied = ::RegCreateKeyExA(HKEY_CURRENT_USER, to, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hTo, NULL) == ERROR_SUCCESS &&
                      ::SHCopyKeyA(hFrom, NULL, hTo, 0) == ERROR_SUCCESS;
        if (hTo)
            ::RegCloseKey(hTo);
        ::RegCloseKey(hFrom);
        return copied;
    }
    bool m_kept = false;
};

// Tavrel.exe from the build's bin folder, ended with its windows when the test ends.
class CManagerProcess {
public:
    CManagerProcess()
    {
        std::string command = "Tavrel.exe";
        STARTUPINFOA startup = {sizeof(startup)};
        if (!::CreateProcessA("Tavrel.exe", &command[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &m_process))
            ADD_FAILURE() << "Tavrel.exe did not start: " << ::GetLastError();
    }
    ~CManagerProcess()
    {
        if (!m_process.hProcess)
            return;
        if (HWND hDialog = wintest::FindTopWindow(Id(), wintest::WindowQuery{"#32770", -1, nullptr}))
            ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
        ::Sleep(500);
        if (HWND hFrame = Frame())
            ::PostMessageA(hFrame, WM_CLOSE, 0, 0);
        if (::WaitForSingleObject(m_process.hProcess, 20000) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "Tavrel.exe did not end when its window was closed";
            ::TerminateProcess(m_process.hProcess, 1);
        }
        ::CloseHandle(m_process.hThread);
        ::CloseHandle(m_process.hProcess);
    }
    DWORD Id() const { return m_process.dwProcessId; }
    // The main frame: its one top-level window that is not a dialog.
    HWND Frame() const
    {
        HWND hFrame = wintest::FindTopWindow(Id(), wintest::WindowQuery{});
        return hFrame && wintest::ClassName(hFrame) != "#32770" ? hFrame : NULL;
    }

private:
    PROCESS_INFORMATION m_process = {};
};

void DumpWindows(FILE* out, HWND parent, int depth)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rc;
        ::GetWindowRect(child, &rc);
        fprintf(out, "%*s%s id=%d vis=%d text='%s' rc=%ld,%ld,%ld,%ld\n", depth * 2, "", wintest::ClassName(child).c_str(),
                ::GetDlgCtrlID(child), ::IsWindowVisible(child) ? 1 : 0, wintest::WindowText(child).c_str(), rc.left,
                rc.top, rc.right, rc.bottom);
        DumpWindows(out, child, depth + 1);
    }
}

}  // namespace

TEST(ScreenTour, EveryScreenOfTheDemonstrationSystemIsPhotographed)
{
    CKeptProfile profile;
    CManagerProcess manager;
    HWND hLogIn = wintest::WaitForTopWindow(manager.Id(), wintest::WindowQuery{"#32770", -1, nullptr});
    ASSERT_TRUE(hLogIn != NULL) << "the password dialog did not open";
    wintest::WaitForIdle(hLogIn);
    {
        FILE* out = fopen("login.txt", "w");
        fprintf(out, "TOP %s '%s'\n", wintest::ClassName(hLogIn).c_str(), wintest::WindowText(hLogIn).c_str());
        DumpWindows(out, hLogIn, 1);
        fclose(out);
    }
    HWND hDemo = wintest::FindChild(hLogIn, wintest::WindowQuery{"Button", kDemoModeBox, nullptr});
    ASSERT_TRUE(hDemo != NULL);
    wintest::SaveScreenshot(hLogIn, "tour/00-password");
    wintest::Click(hDemo);
    wintest::WaitForIdle(hLogIn);
    wintest::Click(wintest::FindChild(hLogIn, wintest::WindowQuery{"Button", kPasswordOk, nullptr}));
    HWND hFrame = NULL, hTree = NULL;
    for (int i = 0; i < 400 && !hTree; ++i) {
        ::Sleep(50);
        hFrame = manager.Frame();
        hTree = hFrame ? wintest::FindChild(hFrame, wintest::WindowQuery{"SysTreeView32", -1, nullptr}) : NULL;
    }
    ASSERT_TRUE(hTree != NULL) << "no navigation tree after the log-in";
    wintest::WaitForIdle(hFrame);
    ::Sleep(1000);
    FILE* out = fopen("screenshots/tour/windows.txt", "w");
    HWND hTop = hFrame;
    fprintf(out, "TOP %s '%s'\n", wintest::ClassName(hTop).c_str(), wintest::WindowText(hTop).c_str());
    DumpWindows(out, hTop, 1);
    fclose(out);
    wintest::SaveScreenScreenshot("tour/screen");
    std::vector<wintest::TreeEntry> entries = wintest::TreeEntries(hTree);
    out = fopen("screenshots/tour/tree.txt", "w");
    for (const auto& e : entries)
        fprintf(out, "%*s%s\n", e.depth * 2, "", e.text.c_str());
    fclose(out);
    int n = 0;
    for (const auto& e : entries) {
        EXPECT_TRUE(wintest::ChooseTreeEntry(hTree, e.path)) << e.text;
        wintest::WaitForIdle(hFrame);
        char name[64];
        snprintf(name, sizeof name, "tour/%02d", ++n);
        wintest::SaveScreenshot(hFrame, name);
        if (n == 3) {
            out = fopen("screenshots/tour/windows3.txt", "w");
            DumpWindows(out, hFrame, 1);
            fclose(out);
        }
    }
}
