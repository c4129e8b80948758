// Brenlo.exe as a process, started as a side-by-side instance from a folder that
// is not its own: it records its own folder, answers managers on its slots (the
// manager asks on SocketPort + 14), refuses to run twice without a word, and ends
// on its Exit command within bounds.
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <string>
#include "Driver.h"
#include "Input.h"
#include "ManagerClient.h"
#include "Screenshot.h"

namespace {

const DWORD kStartMs = 20000;
const DWORD kEndMs = 20000;

std::string ProgramFolder()
{
    char path[MAX_PATH] = {0};
    GetModuleFileNameA(NULL, path, MAX_PATH);
    *strrchr(path, '\\') = '\0';
    return path;
}

class ServerInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_name = "proctest-" + std::to_string(GetCurrentProcessId());
        m_key = "Software\\BrenloTests\\" + m_name;
        SHDeleteKeyA(HKEY_CURRENT_USER, m_key.c_str());
        std::string settings = m_key + "\\Settings";
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, settings.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL),
                  ERROR_SUCCESS);
        m_settings = key;
        ASSERT_NE(TestBasePort(), 0) << "no free block of test ports";
        std::string port = std::to_string(TestBasePort());
        RegSetValueExA(key, "SocketPort", 0, REG_SZ, reinterpret_cast<const BYTE*>(port.c_str()),
                       DWORD(port.size() + 1));
        SetEnvironmentVariableA("BRENLO_INSTANCE", m_name.c_str());
        char temp[MAX_PATH] = {0};
        GetTempPathA(MAX_PATH, temp);
        m_startFolder = temp;
    }
    void TearDown() override
    {
        for (PROCESS_INFORMATION& p : m_processes) {
            if (WaitForSingleObject(p.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(p.hProcess, 1);
                WaitForSingleObject(p.hProcess, 5000);
            }
            CloseHandle(p.hProcess);
            CloseHandle(p.hThread);
        }
        if (m_settings)
            RegCloseKey(m_settings);
        SHDeleteKeyA(HKEY_CURRENT_USER, m_key.c_str());
        SetEnvironmentVariableA("BRENLO_INSTANCE", NULL);
    }

    HANDLE StartServer()
    {
        std::string program = ProgramFolder() + "\\Brenlo.exe";
        std::string line = "\"" + program + "\"";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (!CreateProcessA(program.c_str(), &line[0], NULL, NULL, FALSE, 0, NULL, m_startFolder.c_str(), &startup,
                            &process))
            return NULL;
        m_processes.push_back(process);
        return process.hProcess;
    }

    // The server is ready when its slot answers a port query (bounded; ends early
    // when the process ends).
    bool WaitAnswering(HANDLE process, CManagerClient& client)
    {
        DWORD start = GetTickCount();
        while (GetTickCount() - start < kStartMs) {
            if (client.Connect(TestBasePort() + 14))
                return true;
            if (WaitForSingleObject(process, 50) == WAIT_OBJECT_0)
                return false;
        }
        return false;
    }

    std::string RecordedFolder()
    {
        char value[MAX_PATH] = {0};
        DWORD size = sizeof value - 1;
        if (RegGetValueA(m_settings, NULL, "Application Directory", RRF_RT_REG_SZ, NULL, value, &size)
            != ERROR_SUCCESS)
            return "<absent>";
        return value;
    }

    static BOOL CALLBACK FindProcessWindow(HWND window, LPARAM context)
    {
        auto* search = reinterpret_cast<std::pair<DWORD, HWND>*>(context);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        char title[32] = {0};
        GetWindowTextA(window, title, sizeof title);
        if (owner != search->first || strcmp(title, "Brenlo") != 0)
            return TRUE;  // another window of the process, or of another process
        search->second = window;
        return FALSE;
    }
    // The Exit command of the tray menu, sent to the server's hidden main window.
    bool SendExitCommand(DWORD processId)
    {
        std::pair<DWORD, HWND> search(processId, NULL);
        EnumWindows(&FindProcessWindow, reinterpret_cast<LPARAM>(&search));
        return search.second && PostMessageA(search.second, WM_COMMAND, 57665, 0);
    }

    std::string m_name;
    std::string m_key;
    std::string m_startFolder;
    HKEY m_settings = NULL;
    std::vector<PROCESS_INFORMATION> m_processes;
};

}  // namespace

TEST_F(ServerInstanceTest, OneInstanceRecordsItsFolderAnswersManagersAndEndsOnExit)
{
    HANDLE first = StartServer();
    ASSERT_NE(first, nullptr);
    CManagerClient manager;
    ASSERT_TRUE(WaitAnswering(first, manager));
    EXPECT_EQ(RecordedFolder(), ProgramFolder());

    // The manager's question on slot 7: is slot 0 free?
    ASSERT_TRUE(manager.SendFrame(0, {2, '<', 0}));
    CManagerClient::Bytes answer;
    unsigned kind = 99;
    ASSERT_TRUE(manager.ReadFrame(answer, kind));
    EXPECT_EQ(answer, CManagerClient::Bytes({2, '=', 0}));

    // A second start ends by itself, silently (a message box would keep it alive).
    HANDLE second = StartServer();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(WaitForSingleObject(second, kEndMs), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_TIMEOUT);

    // Exit with no channel open: no question, every thread ends.
    manager.Close();
    ASSERT_TRUE(SendExitCommand(m_processes[0].dwProcessId));
    EXPECT_EQ(WaitForSingleObject(first, kEndMs), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(first, &code);
    EXPECT_EQ(code, 0u);
}

namespace {

const char* const kCaptionEnglish = "Ortavi K470 Communication Server Properties";
const char* const kCaptionGerman = "Eigenschaften des Ortavi K470 Kommunikationsservers";

// The server's icon in Wine's tray: on a display without a desktop's tray, Wine shows
// the icons in a small window of its own at the top left.
HWND FindTrayIcon()
{
    HWND tray = FindWindowA("__winex11_standalone_tray", NULL);
    return tray ? wintest::FindChild(tray, {"__winex11_tray_icon"}) : NULL;
}

void DoubleClickAt(POINT point)
{
    for (int click = 0; click < 2; ++click) {
        wintest::MouseDownAt(point);
        wintest::MouseUpAt(point);
    }
}

// The server's properties dialog in either language, or NULL.
HWND FindPropertiesDialog(DWORD processId)
{
    for (const char* caption : {kCaptionEnglish, kCaptionGerman})
        if (HWND dialog = wintest::FindTopWindow(processId, {"#32770", -1, caption}))
            return dialog;
    return NULL;
}

// Chooses the other language in the dialog's language list with the mouse and keys,
// as a person does: the dialog relabels itself at once.
bool ChooseOtherLanguage(HWND dialog, DWORD processId)
{
    const std::string before = wintest::WindowText(dialog);
    HWND list = wintest::FindChild(dialog, {"ComboBox"});
    if (!list)
        return false;
    for (WORD key : {VK_DOWN, VK_UP}) {
        wintest::ClickAt(wintest::CentreOf(list));
        wintest::WaitForIdle(dialog);
        wintest::PressKey(key);
        wintest::PressKey(VK_RETURN);
        wintest::WaitForIdle(dialog);
        if (wintest::WaitFor([&] { return wintest::WindowText(FindPropertiesDialog(processId)) != before; }, 3000,
                             "the properties dialog's caption in the other language"))
            return true;
    }
    return false;
}

}  // namespace

// A person double-clicks the server's tray icon: its properties dialog comes on the
// screen, whole, in the server's language and in the other one chosen in the dialog,
// and Esc closes it without a change.
TEST_F(ServerInstanceTest, ItsPropertiesOpenFromTheTrayIconAndArePhotographedInEitherLanguage)
{
    HANDLE server = StartServer();
    ASSERT_NE(server, nullptr);
    CManagerClient manager;
    ASSERT_TRUE(WaitAnswering(server, manager));
    const DWORD processId = GetProcessId(server);

    HWND icon = NULL;
    ASSERT_TRUE(wintest::WaitFor([&] { return (icon = FindTrayIcon()) != NULL; }, 20000, "the server's tray icon"));
    DoubleClickAt(wintest::CentreOf(icon));
    HWND dialog = NULL;
    ASSERT_TRUE(wintest::WaitFor([&] { return (dialog = FindPropertiesDialog(processId)) != NULL; }, 20000,
                                 "the properties dialog"));
    ASSERT_TRUE(wintest::WaitForReady(dialog));

    std::vector<std::string> captions;
    for (int picture = 0; picture < 2; ++picture) {
        if (picture == 1) {
            ASSERT_TRUE(ChooseOtherLanguage(dialog, processId));
            dialog = FindPropertiesDialog(processId);
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(wintest::WaitForReady(dialog));
        }
        captions.push_back(wintest::WindowText(dialog));
        const bool english = captions.back() == kCaptionEnglish;
        EXPECT_GT(wintest::ClientColourCount(dialog), 3) << "the dialog shows nothing";
        EXPECT_FALSE(wintest::SaveScreenshot(dialog, english ? "brenlo-properties/en" : "brenlo-properties/de").empty());
    }
    EXPECT_NE(captions[0], captions[1]) << "both pictures in one language";

    wintest::PressKey(VK_ESCAPE);
    EXPECT_TRUE(wintest::WaitFor([&] { return FindPropertiesDialog(processId) == NULL; }, 10000,
                                 "the properties dialog to close on Esc"));
    ASSERT_TRUE(SendExitCommand(processId));
    EXPECT_EQ(WaitForSingleObject(server, kEndMs), WAIT_OBJECT_0);
}
