// The screen tour: Tavrel.exe as a newcomer meets it. The password dialog's Demo Mode
// box leads to the demonstration system; every entry of the navigation tree is chosen
// with the mouse and its screen photographed into screenshots/tour/.
#include "Driver.h"
#include "Screenshot.h"
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <algorithm>
#include <ctype.h>
#include <stdio.h>
#include <string>

namespace {

const char kProfile[] = "Software\\Norvane\\Tavrel";
const char kProfileKept[] = "Software\\Norvane\\Tavrel.tour-kept";
const int kDemoModeBox = 1643;  // the password dialog's "Demo Mode" box
const int kPasswordOk = 1002;
const int kWizardEnd = 62934;  // the first-time wizard's End button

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

// A file name for a screen's picture: its place in the tour and its tree text, in
// letters and digits only.
std::string PictureName(int place, const std::string& text)
{
    char name[96];
    snprintf(name, sizeof name, "tour/%02d-", place);
    std::string picture = name;
    for (unsigned char c : text)
        picture += isalnum(c) && c < 128 ? static_cast<char>(c) : '_';
    return picture;
}

// The caption bar above the work area: the frame's widest text field.
HWND CaptionBar(HWND hFrame)
{
    HWND widest = NULL;
    LONG widestWidth = 0;
    for (HWND hStatic : wintest::FindChildren(hFrame, wintest::WindowQuery{"Static", -1, nullptr})) {
        RECT rc;
        ::GetWindowRect(hStatic, &rc);
        if (rc.right - rc.left > widestWidth) {
            widest = hStatic;
            widestWidth = rc.right - rc.left;
        }
    }
    return widest;
}

// The part of the screen where the chosen screen shows: right of the folder list,
// below the caption bar.
RECT WorkArea(HWND hTree, HWND hCaption)
{
    RECT folders, caption;
    ::GetWindowRect(::GetParent(hTree), &folders);
    ::GetWindowRect(hCaption, &caption);
    return RECT{folders.right + 6, caption.bottom + 6, caption.right - 2, folders.bottom - 2};
}

}  // namespace

TEST(ScreenTour, EveryScreenOfTheDemonstrationSystemIsPhotographed)
{
    CKeptProfile profile;
    CManagerProcess manager;
    HWND hLogIn = wintest::WaitForTopWindow(manager.Id(), wintest::WindowQuery{"#32770", -1, nullptr});
    ASSERT_TRUE(hLogIn != NULL) << "the password dialog did not open";
    wintest::WaitForIdle(hLogIn);
    HWND hDemo = wintest::FindChild(hLogIn, wintest::WindowQuery{"Button", kDemoModeBox, nullptr});
    ASSERT_TRUE(hDemo != NULL);
    wintest::SaveScreenshot(hLogIn, "tour/00-password");
    wintest::Click(hDemo);
    wintest::WaitForIdle(hLogIn);
    ASSERT_EQ(BST_CHECKED, ::SendMessageA(hDemo, BM_GETCHECK, 0, 0));
    wintest::Click(wintest::FindChild(hLogIn, wintest::WindowQuery{"Button", kPasswordOk, nullptr}));

    // A fresh profile meets the first-time wizard: its welcome text, then its bar under
    // the work area with the tree hidden. The tour leaves it with End.
    HWND hWelcome = NULL;
    for (int i = 0; i < 400 && !hWelcome; ++i) {
        ::Sleep(50);
        HWND hBox = wintest::FindTopWindow(manager.Id(), wintest::WindowQuery{"#32770", -1, nullptr});
        hWelcome = hBox && hBox != hLogIn && ::IsWindow(hBox) ? hBox : NULL;
    }
    ASSERT_TRUE(hWelcome != NULL) << "no welcome text of the first-time wizard";
    wintest::WaitForIdle(hWelcome);
    wintest::SaveScreenshot(hWelcome, "tour/00-wizard-welcome");
    wintest::Click(wintest::FindChild(hWelcome, wintest::WindowQuery{"Button", IDOK, nullptr}));
    HWND hEnd = NULL;
    for (int i = 0; i < 400 && !hEnd; ++i) {
        ::Sleep(50);
        hEnd = manager.Frame() ? wintest::FindChild(manager.Frame(), wintest::WindowQuery{"Button", kWizardEnd, nullptr})
                               : NULL;
    }
    ASSERT_TRUE(hEnd != NULL) << "no wizard bar after the welcome text";
    wintest::WaitForIdle(manager.Frame());
    wintest::SaveScreenshot(manager.Frame(), "tour/00-wizard");
    wintest::Click(hEnd);

    HWND hFrame = NULL, hTree = NULL;
    for (int i = 0; i < 400 && !hTree; ++i) {
        ::Sleep(50);
        hFrame = manager.Frame();
        hTree = hFrame ? wintest::FindChild(hFrame, wintest::WindowQuery{"SysTreeView32", -1, nullptr}) : NULL;
    }
    ASSERT_TRUE(hTree != NULL) << "no navigation tree after the log-in";
    ASSERT_TRUE(wintest::WaitForIdle(hFrame));
    std::vector<wintest::TreeEntry> entries = wintest::TreeEntries(hTree);
    ASSERT_FALSE(entries.empty());
    HWND hCaption = CaptionBar(hFrame);
    ASSERT_TRUE(hCaption != NULL) << "no caption bar above the work area";

    int place = 0;
    std::string blankScreens, foldersWithoutScreen, wrongCaptions;
    for (const wintest::TreeEntry& entry : entries) {
        SCOPED_TRACE(entry.text);
        ASSERT_TRUE(wintest::ChooseTreeEntry(hTree, entry.path));
        // The screen reads its items with the frame disabled: the picture waits for them.
        ASSERT_TRUE(wintest::WaitForReady(hTree));
        EXPECT_FALSE(wintest::SaveScreenshot(hFrame, PictureName(++place, entry.text).c_str()).empty());
        // A page of a tab screen shows inside its parent's screen, under the parent's
        // caption; a folder without a screen of its own leaves the caption bar empty.
        const std::string caption = wintest::WindowText(hCaption);
        if (caption.empty())
            foldersWithoutScreen += "  " + entry.text + "\n";
        else if (std::find(entry.path.begin(), entry.path.end(), caption) == entry.path.end())
            wrongCaptions += "  " + entry.text + ": " + caption + "\n";
        EXPECT_GT(wintest::ClientColourCount(hFrame), 1) << "the window is blank";
        if (wintest::ColourCount(WorkArea(hTree, hCaption)) <= 1)
            blankScreens += "  " + entry.text + "\n";
    }
    // The main frame does not yet create the registry's screens (forms, lists, tab
    // pages), so work areas stay empty and captions do not always follow: told here, to
    // become expectations once it does.
    if (!foldersWithoutScreen.empty())
        printf("Entries without a screen of their own:\n%s", foldersWithoutScreen.c_str());
    if (!wrongCaptions.empty())
        printf("Entries whose caption bar names another screen:\n%s", wrongCaptions.c_str());
    if (!blankScreens.empty())
        printf("Screens whose work area is blank:\n%s", blankScreens.c_str());
}
