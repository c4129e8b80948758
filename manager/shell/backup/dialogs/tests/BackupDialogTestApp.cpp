/*
 * Drives real modal dialogs from tests. A step is a function kept in globals with the control it
 * waits for; a timer, dispatched by the dialog's own message loop, looks for a usable window of
 * this thread with that control and runs the step on it. There is room for one waiting step, so a
 * follow-up is queued from inside the running one. The helpers read controls and send mouse and
 * keyboard input.
 */
#include "BackupDialogTestApp.h"
#include "Input.h"
#include <gtest/gtest.h>
#include <shlwapi.h>

namespace {
char g_registryKey[64];
std::function<void(HWND)> g_step;
int g_controlId;
bool g_running;

struct CFind {
    int id;
    HWND found;
};

BOOL CALLBACK FindChild(HWND hWnd, LPARAM lParam)
{
    CFind* find = reinterpret_cast<CFind*>(lParam);
    if (::GetDlgCtrlID(hWnd) == find->id && ::IsWindowVisible(hWnd)) {
        find->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindTop(HWND hWnd, LPARAM lParam)
{
    CFind* find = reinterpret_cast<CFind*>(lParam);
    // A modal dialog disables its owner, so an owner with the same control id is passed over.
    if (::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd) && FindControl(hWnd, find->id) != NULL) {
        find->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK OnStepTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    // Steps may pump messages, so a timer can fire inside a running step; the next step waits
    // until that one has returned.
    if (g_running || !g_step)
        return;
    CFind find = {g_controlId, NULL};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindTop, reinterpret_cast<LPARAM>(&find));
    if (find.found == NULL)
        return;
    ::KillTimer(NULL, id);
    g_running = true;
    std::function<void(HWND)> step = g_step;
    // Cleared before the call, so that the step can queue its successor and RunWithStep can tell
    // that it was started.
    g_step = nullptr;
    step(find.found);
    g_running = false;
}
}  // namespace

CBackupDialogTestApp theTestApp;

CBackupDialogTestApp::CBackupDialogTestApp() : CWinApp("TavrelBackupDialogTest") {}

CString CBackupDialogTestApp::GetRegistryBase() const { return CString("Software\\") + g_registryKey; }

int RunWithStep(int controlId, std::function<int()> run, std::function<void(HWND)> step)
{
    g_controlId = controlId;
    g_step = step;
    UINT_PTR timer = ::SetTimer(NULL, 0, 100, OnStepTimer);
    int result = run();
    // A step still waiting means its dialog did not show while run was going.
    if (g_step) {
        ::KillTimer(NULL, timer);
        g_step = nullptr;
        ADD_FAILURE() << "the dialog with control " << controlId << " never showed";
    }
    return result;
}

void QueueStep(int controlId, std::function<void(HWND)> step)
{
    g_controlId = controlId;
    g_step = step;
    ::SetTimer(NULL, 0, 100, OnStepTimer);
}

HWND FindControl(HWND top, int id)
{
    HWND direct = ::GetDlgItem(top, id);
    if (direct != NULL)
        return direct;
    // Controls of a nested child dialog, such as the file dialog's extension, are not direct
    // children; this search takes visible ones only.
    CFind find = {id, NULL};
    ::EnumChildWindows(top, FindChild, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

std::string ControlText(HWND top, int id)
{
    char text[2048] = "";
    ::GetWindowTextA(FindControl(top, id), text, sizeof(text));
    return text;
}

bool IsControlEnabled(HWND top, int id) { return ::IsWindowEnabled(FindControl(top, id)) != FALSE; }

bool IsControlChecked(HWND top, int id)
{
    return ::SendMessageA(FindControl(top, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Pump(DWORD ms)
{
    // The unsigned difference stays right when the tick count wraps; the body runs once even for
    // 0.
    const DWORD start = ::GetTickCount();
    do {
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (!::IsDialogMessageA(::GetActiveWindow(), &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
    } while (::GetTickCount() - start < ms);
}

void ClickControl(HWND top, int id)
{
    HWND control = FindControl(top, id);
    RECT rect;
    ::GetWindowRect(control, &rect);
    // A check box is clicked on its box, at the left.
    POINT point = {rect.left + 6, (rect.top + rect.bottom) / 2};
    ::SetForegroundWindow(top);
    Pump(50);
    wintest::ClickAt(point);
    Pump(150);
}

void TypeText(const char* text)
{
    // Letter keys have the codes of the capitals, so 'b' (98) is sent as 66. Other characters go
    // out as their own code, which fits digits and the blank.
    for (const char* c = text; *c; ++c) {
        if (*c == '\n')
            wintest::PressKey(VK_RETURN);
        else if (*c >= 'a' && *c <= 'z')
            wintest::PressKey(static_cast<WORD>(*c - 'a' + 'A'));
        else
            wintest::PressKey(static_cast<WORD>(*c));
        Pump(20);
    }
    Pump(100);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    // The process id keeps the settings of simultaneous runs apart; the key is deleted after the
    // tests.
    wsprintfA(g_registryKey, "TavrelBackupDialogTests-%lu", ::GetCurrentProcessId());
    theTestApp.SetRegistryKey(g_registryKey);
    int result = RUN_ALL_TESTS();
    ::SHDeleteKeyA(HKEY_CURRENT_USER, theTestApp.GetRegistryBase());
    return result;
}
