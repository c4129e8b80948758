/*
 * Runs the server's application object inside a test program. StartTestApp clears this instance's
 * registry keys, names the instance in the environment and stores the settings before it calls
 * InitInstance, and StopTestApp ends the application and removes the keys and the database copy.
 * Tests act inside modal loops through a queue of steps driven by thread messages, while message
 * boxes are recorded and answered from another queue. The instance name holds the process id,
 * which keeps parallel runs apart.
 */
#include "test_app_harness.h"
#include <gtest/gtest.h>
#include <shlwapi.h>
#include "DispatchingWait.h"
#include "TestPorts.h"

namespace {
const UINT WM_TEST_STEP = WM_APP + 0x300;
// True only after InitInstance succeeded, so StopTestApp skips OnAppExit for an application that
// never came up.
bool g_started = false;
}  // namespace

BEGIN_MESSAGE_MAP(CTestBrenloApp, CBrenloApp)
    ON_THREAD_MESSAGE(WM_TEST_STEP, OnTestStep)
END_MESSAGE_MAP()

CTestBrenloApp theApp;

int CTestBrenloApp::DoMessageBox(LPCTSTR prompt, UINT, UINT)
{
    m_messages.push_back(prompt ? prompt : "");
    m_messageThreads.push_back(GetCurrentThreadId());
    if (m_answers.empty())
        return IDOK;
    int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

namespace {
std::string ProgramFolder()
{
    char path[MAX_PATH] = {0};
    GetModuleFileNameA(NULL, path, MAX_PATH);
    *strrchr(path, '\\') = '\0';
    return path;
}

std::string DatabaseCopyName() { return "brenlo-" + TestInstanceName() + ".mdb"; }
}  // namespace

CString CTestBrenloApp::GetLanguageDatabaseName() const
{
    if (m_withoutDatabase)
        return "missing-brenlo.mdb";
    std::string folder = ProgramFolder();
    // FALSE lets the copy replace one that is already there.
    CopyFileA((folder + "\\brenlo.mdb").c_str(), (folder + "\\" + DatabaseCopyName()).c_str(), FALSE);
    return DatabaseCopyName().c_str();
}

void CTestBrenloApp::RunSteps(std::vector<std::function<void()>> steps)
{
    for (auto& step : steps)
        m_steps.push_back(step);
    // One message starts the whole queue, since OnTestStep posts the next one itself.
    PostThreadMessage(WM_TEST_STEP, 0, 0);
}

void CTestBrenloApp::OnTestStep(WPARAM, LPARAM)
{
    // A second RunSteps call before the first batch ends adds a message of its own, so one can
    // arrive after the last step.
    if (m_steps.empty())
        return;
    std::function<void()> step = m_steps.front();
    // Taken off before it runs, so a message loop inside the step can't run it twice; HasSteps is
    // already false during the last step.
    m_steps.pop_front();
    step();
    if (!m_steps.empty())
        PostThreadMessage(WM_TEST_STEP, 0, 0);
}

namespace {
bool StepsDone(void* app) { return !static_cast<CTestBrenloApp*>(app)->HasSteps(); }
}  // namespace

bool CTestBrenloApp::WaitStepsDone(DWORD timeoutMs)
{
    return WaitDispatching(NULL, timeoutMs, &StepsDone, this) != FALSE;
}

std::string TestInstanceName() { return "apptest-" + std::to_string(GetCurrentProcessId()); }

unsigned short AppTestBasePort()
{
    // Below the server's default slots (3100 on) and the chain's range (3200 on).
    static const unsigned short base = ReserveTestPortBlock(1100, 3100);
    return base;
}

std::string TestSettingsKey() { return "Software\\BrenloTests\\" + TestInstanceName() + "\\Settings"; }

void WriteTestSetting(const char* name, const char* value)
{
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, TestSettingsKey().c_str(), 0, NULL, 0, KEY_WRITE, NULL, &key, NULL)
        != ERROR_SUCCESS)
        return;
    // The size of a REG_SZ value includes the terminating null.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD(strlen(value) + 1));
    RegCloseKey(key);
}

std::string ReadTestSetting(const char* name)
{
    char value[512] = {0};
    DWORD size = sizeof value - 1;
    // A value of another type or too long for the buffer also reads as "<absent>".
    if (RegGetValueA(HKEY_CURRENT_USER, TestSettingsKey().c_str(), name, RRF_RT_REG_SZ, NULL, value, &size)
        != ERROR_SUCCESS)
        return "<absent>";
    return value;
}

bool StartTestApp(const std::vector<std::pair<const char*, const char*>>& stored)
{
    std::string instanceKey = "Software\\BrenloTests\\" + TestInstanceName();
    SHDeleteKeyA(HKEY_CURRENT_USER, instanceKey.c_str());
    SetEnvironmentVariableA("BRENLO_INSTANCE", TestInstanceName().c_str());
    if (AppTestBasePort() == 0) {
        ADD_FAILURE() << "no free block of test ports";
        return false;
    }
    // Written before the caller's values, so a stored SocketPort replaces this one.
    WriteTestSetting("SocketPort", std::to_string(AppTestBasePort()).c_str());
    for (auto& value : stored)
        WriteTestSetting(value.first, value.second);
    char temp[MAX_PATH] = {0};
    GetTempPathA(MAX_PATH, temp);
    SetCurrentDirectoryA(temp);
    g_started = theApp.InitInstance() != FALSE;
    return g_started;
}

void StopTestApp()
{
    if (g_started) {
        theApp.OnAppExit();
        MSG msg;
        // The exit leaves a WM_QUIT in this thread's queue; left there, it would end the next
        // test's message loop at once.
        while (PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    theApp.ExitInstance();
    g_started = false;
    DeleteFileA((ProgramFolder() + "\\" + DatabaseCopyName()).c_str());
    SHDeleteKeyA(HKEY_CURRENT_USER, ("Software\\BrenloTests\\" + TestInstanceName()).c_str());
}

void DispatchPending()
{
    MSG msg;
    bool quit = false;
    // The bound ends the loop even if handlers keep posting new messages.
    for (int i = 0; i < 10000 && PeekMessage(&msg, NULL, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT) {
            // Held back so that the remaining messages are still handled, then posted again below
            // for the loop it was meant for.
            quit = true;
            continue;
        }
        // MFC handles thread messages such as WM_TEST_STEP here; they have no window, so
        // DispatchMessage would drop them.
        if (!theApp.PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    if (quit)
        PostQuitMessage(0);
}

std::string WindowText(HWND window)
{
    char text[1024] = {0};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ItemText(CWnd* dialog, int id) { return WindowText(::GetDlgItem(dialog->GetSafeHwnd(), id)); }

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // This main takes the place of MFC's own WinMain, so MFC must be initialised by hand before a
    // test uses theApp.
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_SHOWNORMAL);
    return RUN_ALL_TESTS();
}
