/*
 * Starts the manager as a child process, steers its windows from outside through to a filled
 * navigation tree, and closes it again when the process object is destroyed. Window searches begin
 * from the process id, and the frame is looked up anew when needed because dialogs come and go in
 * front of it. Opening the demonstration system waits for the password dialog, logs in, then waits
 * for the status bar. The profile has to be prepared before the process object is constructed,
 * since construction launches the program.
 */
#include "ManagerSession.h"
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <ctype.h>
#include <stdio.h>

namespace tour {

void MarkFirstTimeWizardSeen()
{
    const DWORD seen = 1;
    const std::string global = std::string(CKeptProfile::Key()) + "\\Global";
    for (const char* value : {"FirstTimeWizard", "FirstTimeWizardDemo"})
        ::SHSetValueA(HKEY_CURRENT_USER, global.c_str(), value, REG_DWORD, &seen, sizeof seen);
}

CManagerProcess::CManagerProcess()
{
    std::string command = "Tavrel.exe";
    STARTUPINFOA startup = {sizeof(startup)};
    if (!::CreateProcessA("Tavrel.exe", &command[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &m_process))
        ADD_FAILURE() << "Tavrel.exe did not start: " << ::GetLastError();
}

CManagerProcess::~CManagerProcess()
{
    // A failed start leaves the zero-initialised handle null, so there is nothing to close.
    if (!m_process.hProcess)
        return;
    // Dialogs first (a message box may stand over another dialog), then the frame.
    for (int i = 0; i < 4; ++i) {
        // One dialog is cancelled per pass, and the pause lets it vanish so that the next search
        // finds the one beneath it.
        HWND hDialog = wintest::FindTopWindow(Id(), wintest::WindowQuery{"#32770", -1, nullptr});
        if (!hDialog)
            break;
        ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
        ::Sleep(500);
    }
    if (HWND hFrame = Frame())
        ::PostMessageA(hFrame, WM_CLOSE, 0, 0);
    // A manager still running after 20 s is recorded as a failure and terminated, so it does not
    // outlive its test.
    if (::WaitForSingleObject(m_process.hProcess, 20000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "Tavrel.exe did not end when its window was closed";
        ::TerminateProcess(m_process.hProcess, 1);
    }
    ::CloseHandle(m_process.hThread);
    ::CloseHandle(m_process.hProcess);
}

HWND CManagerProcess::Frame() const
{
    HWND hFrame = wintest::FindTopWindow(Id(), wintest::WindowQuery{});
    // Only one owner step is taken: a dialog owned by another dialog yields NULL, and callers ask
    // again later.
    if (hFrame && wintest::ClassName(hFrame) == "#32770")  // a dialog in front: its owner
        hFrame = ::GetWindow(hFrame, GW_OWNER);
    return hFrame && wintest::ClassName(hFrame) != "#32770" ? hFrame : NULL;
}

HWND CManagerProcess::WaitForDialog(const char* caption, DWORD timeoutMs) const
{
    return wintest::WaitForTopWindow(Id(), wintest::WindowQuery{"#32770", -1, caption}, timeoutMs);
}

HWND LogInToDemonstrationSystem(const CManagerProcess& manager, HWND hPasswordDialog)
{
    wintest::WaitForIdle(hPasswordDialog);
    HWND hDemo = wintest::FindChild(hPasswordDialog, wintest::WindowQuery{"Button", kDemoModeBox, nullptr});
    if (!hDemo)
        return NULL;
    wintest::Click(hDemo);
    wintest::WaitForIdle(hPasswordDialog);
    // OK is pressed only once the tick is confirmed; otherwise the log-in would go ahead without
    // demo mode.
    if (::SendMessageA(hDemo, BM_GETCHECK, 0, 0) != BST_CHECKED)
        return NULL;
    wintest::Click(wintest::FindChild(hPasswordDialog, wintest::WindowQuery{"Button", kPasswordOk, nullptr}));
    // 600 passes of 50 ms give at least 30 s; the idle waits come on top.
    for (int i = 0; i < 600; ++i) {
        ::Sleep(50);
        HWND hFrame = manager.Frame();
        // A fresh profile opens the first-time wizard: its welcome box is answered
        // with OK and the wizard ended with its End button, as a newcomer who wants
        // the screens does.
        HWND hWelcome = manager.WaitForDialog(nullptr, 0);
        // The password dialog may still be closing and must not be taken for the welcome box.
        if (hWelcome && hWelcome != hPasswordDialog && ::IsWindow(hWelcome)) {
            if (HWND hOk = wintest::FindChild(hWelcome, wintest::WindowQuery{"Button", IDOK, nullptr})) {
                wintest::Click(hOk);
                wintest::WaitForIdle(hFrame ? hFrame : hWelcome);
            }
            continue;
        }
        if (HWND hEnd = hFrame ? wintest::FindChild(hFrame, wintest::WindowQuery{"Button", kWizardEnd, nullptr}) : NULL) {
            if (::IsWindowEnabled(hEnd)) {
                wintest::Click(hEnd);
                wintest::WaitForIdle(hFrame);
            }
            // While an End button exists, even a disabled one, the tree is not accepted yet.
            continue;
        }
        HWND hTree = hFrame ? wintest::FindChild(hFrame, wintest::WindowQuery{"SysTreeView32", -1, nullptr}) : NULL;
        // The tree window can exist before its entries do, so a count above zero is required.
        if (hTree && ::SendMessageA(hTree, TVM_GETCOUNT, 0, 0) > 0) {
            wintest::WaitForIdle(hFrame);
            return hTree;
        }
    }
    return NULL;
}

HWND OpenDemonstrationSystem(const CManagerProcess& manager, std::string* why)
{
    HWND hPassword = manager.WaitForDialog();
    if (hPassword == NULL) {
        *why = "the password dialog did not open";
        return NULL;
    }
    HWND hTree = LogInToDemonstrationSystem(manager, hPassword);
    if (hTree == NULL) {
        *why = "no navigation tree after the log-in";
        return NULL;
    }
    HWND hFrame = manager.Frame();
    HWND hStatus = hFrame ? wintest::FindChild(hFrame, wintest::WindowQuery{"msctls_statusbar32", -1, nullptr}) : NULL;
    // Part 2 is the third, as parts count from zero.
    if (!wintest::WaitFor([hStatus] { return hStatus && wintest::StatusBarText(hStatus, 2) == "Online"; }, 30000)) {
        *why = "the status bar did not say Online within 30 s of the log-in";
        return NULL;
    }
    return hTree;
}

HWND CaptionBar(HWND hFrame)
{
    HWND widest = NULL;
    LONG widestWidth = 0;
    for (HWND hStatic : wintest::FindChildren(hFrame, wintest::WindowQuery{"Static", -1, nullptr})) {
        RECT rc;
        ::GetWindowRect(hStatic, &rc);
        // On equal widths the first found stays; without a text field of positive width the result
        // is NULL.
        if (rc.right - rc.left > widestWidth) {
            widest = hStatic;
            widestWidth = rc.right - rc.left;
        }
    }
    return widest;
}

// The place is padded to two digits and other characters become underscores: "dialogs/de", 2,
// "server-address" gives "dialogs/de/02-server_address".
std::string PictureName(const char* folder, int place, const std::string& text)
{
    char name[96];
    snprintf(name, sizeof name, "%s/%02d-", folder, place);
    std::string picture = name;
    for (unsigned char c : text)
        picture += isalnum(c) && c < 128 ? static_cast<char>(c) : '_';
    return picture;
}

}  // namespace tour
