// The manager Tavrel.exe over the whole serial chain, used as a person uses it: the
// real Brenlo, SL_DRV and the telephone-system simulator behind it, the manager
// started with its command line and driven through its windows with real input.
// The simulator's store is the reference.
#include "BackupContents.h"
#include "ChainHarness.h"
#include "Driver.h"
#include "DumpTable.h"
#include "Input.h"
#include "KnownDifferences.h"
#include "ManagerProcess.h"
#include "Screenshot.h"

#include <gtest/gtest.h>
#include <shlwapi.h>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The file classes read the backup files: the framework wants its application.
class CChainManagerTestApp : public CWinApp {
public:
    CChainManagerTestApp() : CWinApp("TavrelChainManagerTest") {}
};
CChainManagerTestApp theApp;

const char kPassword[] = "24680";
const int kStatusBar = 0xE801;
const int kConnectionPane = 2;
// The backup dialogs' controls.
const int kBackupFileName = 1102;
const int kBackupInfoCompany = 1104;
const int kTransferProgress = 1103;
const int kTransferStatus = 1105;
const int kRestoreTypeSystem = 1833;
const int kFileDialogName = 1148;  // the open dialog's file name box (cmb13)
const DWORD kTransferLimitMs = 90000;

bool WaitFor(const std::function<bool()>& condition, DWORD ms)
{
    for (DWORD waited = 0; waited < ms; waited += 100) {
        if (condition())
            return true;
        ::Sleep(100);
    }
    return condition();
}

// A dialog of the process that holds a control with this id.
HWND DialogWith(DWORD process, int control, DWORD ms = 20000)
{
    HWND found = NULL;
    WaitFor(
        [&] {
            HWND dialog = wintest::FindTopWindow(process, wintest::WindowQuery{"#32770", -1, nullptr});
            found = dialog && ::GetDlgItem(dialog, control) ? dialog : NULL;
            return found != NULL;
        },
        ms);
    return found;
}

void ClickControl(HWND dialog, int id)
{
    HWND control = ::GetDlgItem(dialog, id);
    ASSERT_TRUE(control != NULL) << "control " << id;
    ASSERT_TRUE(::IsWindowEnabled(control)) << "control " << id;
    wintest::Click(control);
    wintest::WaitForIdle(dialog);
}

// Replaces an edit's text as a person does: a click into it, Home, Shift+End, typing.
void TypeInto(HWND edit, const std::string& text)
{
    wintest::Click(edit);
    wintest::WaitForIdle(edit);
    wintest::PressKey(VK_HOME);
    wintest::PressKeyWith(VK_SHIFT, VK_END);
    wintest::TypeText(text);
    // The keys reach the program through the display: wait until all have arrived.
    EXPECT_TRUE(WaitFor([&] { return wintest::WindowText(edit) == text; }, 10000))
        << "typed \"" << text << "\", the box holds \"" << wintest::WindowText(edit) << "\"";
}

// Chooses an item of the frame's menu bar as a person does with the keyboard: Alt and
// the pop-up's underlined letter, then the item's (File: S Save Backup, R Restore
// Backup, X Exit).
bool ChooseMenu(HWND frame, char popup, char item)
{
    ::SetForegroundWindow(frame);
    wintest::WaitForIdle(frame);
    wintest::PressKeyWith(VK_MENU, popup);
    if (!WaitFor([] { return ::FindWindowA("#32768", nullptr) != NULL; }, 5000))
        return false;
    wintest::PressKey(item);
    return WaitFor([] { return ::FindWindowA("#32768", nullptr) == NULL || !::IsWindowVisible(::FindWindowA("#32768", nullptr)); }, 5000);
}

class ManagerChainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        ::GetTempPathA(sizeof temp, temp);
        m_folder = std::string(temp) + "chain-manager-" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(m_folder.c_str(), NULL);
        ChainOptions options;
        options.password = kPassword;
        std::string error;
        ASSERT_TRUE(m_chain.Start(options, error)) << error;
        // The manager reaches this chain's server; the first-time wizard was done before.
        WriteProfile("Brenlo", "Server", "127.0.0.1");
        WriteProfile("Brenlo", "Port", m_chain.SocketPort());
        WriteProfile("Global", "FirstTimeWizard", 1);
        WriteProfile("Options", "Language", 1033);  // the menus' English texts
    }
    void TearDown() override
    {
        m_manager.reset();
        m_chain.KillServer();
        m_chain.Stop();
        for (const char* name : {"\\whole.bup", "\\whole.log"})
            ::DeleteFileA((m_folder + name).c_str());
        ::RemoveDirectoryA(m_folder.c_str());
    }

    static void WriteProfile(const char* section, const char* key, const std::string& value)
    {
        const std::string path = std::string(wintest::CKeptProfile::Key()) + "\\" + section;
        ::SHSetValueA(HKEY_CURRENT_USER, path.c_str(), key, REG_SZ, value.c_str(), (DWORD)value.size() + 1);
    }
    static void WriteProfile(const char* section, const char* key, DWORD value)
    {
        const std::string path = std::string(wintest::CKeptProfile::Key()) + "\\" + section;
        ::SHSetValueA(HKEY_CURRENT_USER, path.c_str(), key, REG_DWORD, &value, sizeof value);
    }

    // Tavrel.exe started with the password and auto-confirm options: it logs in by
    // itself and reads the system; true once the status bar says it is online.
    bool StartLoggedIn()
    {
        m_manager.reset(new wintest::CManagerProcess(std::string("/P:") + kPassword + " /C:YES"));
        if (!m_manager->Started())
            return false;
        m_frame = m_manager->WaitForFrame();
        if (!m_frame)
            return false;
        if (WaitFor([&] { return ConnectionText() == "Online"; }, 60000))
            return true;
        Describe("chain_manager_login_failed");
        return false;
    }
    // What a person would see when a step did not come to its end: the screen, the
    // status bar and the texts of an open dialog.
    void Describe(const char* screenshot)
    {
        wintest::SaveScreenScreenshot(screenshot);
        HWND status = ::GetDlgItem(m_frame, kStatusBar);
        for (int pane = 0; status && pane < 5; ++pane)
            std::printf("status pane %d: %s\n", pane, wintest::StatusBarText(status, pane).c_str());
        if (HWND dialog = wintest::FindTopWindow(m_manager->Id(), wintest::WindowQuery{"#32770", -1, nullptr}))
            for (HWND child : wintest::FindChildren(dialog, wintest::WindowQuery{}))
                std::printf("dialog: %s\n", wintest::WindowText(child).c_str());
    }
    std::string ConnectionText()
    {
        HWND status = ::GetDlgItem(m_frame, kStatusBar);
        return status ? wintest::StatusBarText(status, kConnectionPane) : std::string();
    }
    // Waits for the transfer dialog's end and closes it: the text it ended with.
    std::string FinishTransfer(const char* screenshot)
    {
        HWND transfer = DialogWith(m_manager->Id(), kTransferProgress);
        EXPECT_TRUE(transfer != NULL) << "the transfer dialog opened";
        if (!transfer)
            return std::string();
        const bool ended = WaitFor([&] { return ::IsWindowEnabled(::GetDlgItem(transfer, IDOK)) != FALSE; },
                                   kTransferLimitMs);
        EXPECT_TRUE(ended) << "the transfer ended";
        const std::string text = wintest::WindowText(::GetDlgItem(transfer, kTransferStatus));
        wintest::SaveScreenshot(transfer, screenshot);
        ClickControl(transfer, IDOK);
        EXPECT_TRUE(WaitFor([&] { return !::IsWindow(transfer); }, 5000));
        return text;
    }

    ChainHarness m_chain;
    wintest::CKeptProfile m_profile;
    std::unique_ptr<wintest::CManagerProcess> m_manager;
    HWND m_frame = NULL;
    std::string m_folder;
};

}  // namespace

// "/P:" and "/C:YES" log in without a question; a backup chosen from the File menu
// writes a file that holds the store; after changes to the store a restore chosen
// from the menu makes the store what it was.
TEST_F(ManagerChainTest, ABackupFromTheMenuHoldsTheStoreAndItsRestoreUndoesChanges)
{
    ASSERT_TRUE(StartLoggedIn()) << "the manager logged in by itself";
    EXPECT_TRUE(wintest::FindTopWindow(m_manager->Id(), wintest::WindowQuery{"#32770", -1, nullptr}) == NULL)
        << "no dialog is left open after the log-in";
    wintest::SaveScreenshot(m_frame, "chain_manager_online");
    const std::string original = SimulatorStoreText(m_chain);
    ASSERT_FALSE(original.empty());

    // The backup: file name, both sections, the information page, the transfer.
    const std::string path = m_folder + "\\whole.bup";
    ASSERT_TRUE(ChooseMenu(m_frame, 'F', 'S'));
    HWND save = DialogWith(m_manager->Id(), kBackupFileName);
    ASSERT_TRUE(save != NULL) << "the save dialog opened";
    TypeInto(::GetDlgItem(save, kBackupFileName), path);
    wintest::SaveScreenshot(save, "chain_manager_backup_save");
    ClickControl(save, IDOK);
    HWND info = DialogWith(m_manager->Id(), kBackupInfoCompany);
    ASSERT_TRUE(info != NULL) << "the information dialog opened";
    TypeInto(::GetDlgItem(info, kBackupInfoCompany), "Chain");
    ClickControl(info, IDOK);
    const std::string backupEnd = FinishTransfer("chain_manager_backup_done");
    EXPECT_FALSE(backupEnd.empty()) << "the transfer says how it ended";

    if (backupEnd.empty()) {
        // A failed run says why in its log.
        std::ifstream log((m_folder + "\\whole.log").c_str());
        std::printf("log: %s\n", std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()).c_str());
        Describe("chain_manager_backup_failed");
    }
    DWORD systemStart = 0, stationStart = 0;
    ASSERT_TRUE(ReadBackupOffsets(path.c_str(), systemStart, stationStart)) << "the file " << path << " reads";
    ASSERT_NE(0u, systemStart);
    ASSERT_NE(0u, stationStart);
    const BackupContents file = ReadBackup(path.c_str(), systemStart, stationStart);
    for (const CellDifference& difference :
         Compare(DumpTable(StoreLines(original, "cell ")), DumpTable(file.cells)))
        if (!ExplainDifference(difference))
            ADD_FAILURE() << "backup: " << difference.Text();
    EXPECT_EQ(StoreLines(original, "station "), file.stations) << "the file holds the store's stations";
    EXPECT_EQ(0, m_chain.Simulator().Stat("pbx_written")) << "a backup writes nothing";

    // Changes the system takes, then the restore from the menu.
    ASSERT_EQ("OK set", m_chain.Simulator().Command("set 131 0 0 number 99"));
    ASSERT_EQ("OK set", m_chain.Simulator().Command("set 202 4 0 text \"Nobody\""));
    ASSERT_NE(original, SimulatorStoreText(m_chain));
    ASSERT_TRUE(ChooseMenu(m_frame, 'F', 'R'));
    HWND question = DialogWith(m_manager->Id(), IDYES);
    ASSERT_TRUE(question != NULL) << "the restore asks first";
    ClickControl(question, IDYES);
    HWND open = DialogWith(m_manager->Id(), kFileDialogName);
    ASSERT_TRUE(open != NULL) << "the open dialog opened";
    HWND name = wintest::FindChild(::GetDlgItem(open, kFileDialogName), wintest::WindowQuery{"Edit", -1, nullptr});
    TypeInto(name ? name : ::GetDlgItem(open, kFileDialogName), path);
    wintest::SaveScreenshot(open, "chain_manager_restore_open");
    wintest::PressKey(VK_RETURN);
    HWND type = DialogWith(m_manager->Id(), kRestoreTypeSystem);
    ASSERT_TRUE(type != NULL) << "a file of both sections asks which to restore";
    ClickControl(type, IDOK);
    FinishTransfer("chain_manager_restore_done");

    const std::string restored = SimulatorStoreText(m_chain);
    EXPECT_GT(m_chain.Simulator().Stat("pbx_written"), 0) << "the restore wrote to the system";
    EXPECT_EQ(StoreLines(original, "station "), StoreLines(restored, "station "));
    for (const CellDifference& difference :
         Compare(DumpTable(StoreLines(original, "cell ")), DumpTable(StoreLines(restored, "cell "))))
        if (!ExplainDifference(difference))
            ADD_FAILURE() << "restore: " << difference.Text();
    wintest::SaveScreenshot(m_frame, "chain_manager_after_restore");
}

// Exit while logged in: the manager logs out of the system, keeps its window's
// placement in its profile and ends.
TEST_F(ManagerChainTest, ClosedWhileConnectedItLogsOutKeepsItsPlacementAndEnds)
{
    ASSERT_TRUE(StartLoggedIn());
    WINDOWPLACEMENT shown = {sizeof shown};
    ASSERT_TRUE(::GetWindowPlacement(m_frame, &shown));
    const long long requests = m_chain.Simulator().Stat("pbx_requests");
    ASSERT_TRUE(ChooseMenu(m_frame, 'F', 'X'));
    DWORD code = 1;
    if (!m_manager->WaitForExit(30000, &code)) {
        Describe("chain_manager_exit_failed");
        FAIL() << "the manager did not end";
    }
    EXPECT_EQ(0u, code);
    EXPECT_GT(m_chain.Simulator().Stat("pbx_requests"), requests) << "it logged out of the system";

    WINDOWPLACEMENT kept = {};
    DWORD size = sizeof kept, type = 0;
    const std::string settings = std::string(wintest::CKeptProfile::Key()) + "\\Settings";
    ASSERT_EQ(ERROR_SUCCESS, ::SHGetValueA(HKEY_CURRENT_USER, settings.c_str(), "WindowPos", &type, &kept, &size));
    ASSERT_EQ(sizeof kept, size);
    EXPECT_TRUE(::EqualRect(&shown.rcNormalPosition, &kept.rcNormalPosition)) << "the placement it had is kept";
}

// Brenlo ends as by a crash while the manager is logged in: the manager tells the
// user, shows itself offline, and once the server runs again a log-in from the File
// menu with the typed password connects again.
TEST_F(ManagerChainTest, AServerThatDiesIsToldAndALogInAfterItsRestartConnectsAgain)
{
    ASSERT_TRUE(StartLoggedIn());
    m_chain.KillServer();
    HWND message = NULL;
    ASSERT_TRUE(WaitFor(
        [&] {
            message = wintest::FindTopWindow(m_manager->Id(), wintest::WindowQuery{"#32770", -1, nullptr});
            return message != NULL;
        },
        30000))
        << "the manager tells that the connection is gone";
    std::string said;
    for (HWND child : wintest::FindChildren(message, wintest::WindowQuery{"Static", -1, nullptr}))
        said += wintest::WindowText(child);
    EXPECT_FALSE(said.empty());
    std::printf("the manager said: %s\n", said.c_str());
    wintest::SaveScreenshot(message, "chain_manager_server_lost");
    ClickControl(message, IDOK);
    EXPECT_TRUE(WaitFor([&] { return ConnectionText() != "Online"; }, 10000)) << "it shows itself offline";

    std::string error;
    ASSERT_TRUE(m_chain.RestartServer(error)) << error;
    ASSERT_TRUE(ChooseMenu(m_frame, 'F', 'C'));
    HWND login = DialogWith(m_manager->Id(), 1012);  // the password dialog's password box
    ASSERT_TRUE(login != NULL) << "Connect asks for the password";
    EXPECT_EQ("", wintest::WindowText(::GetDlgItem(login, 1012))) << "the command line's password was wiped";
    wintest::Click(::GetDlgItem(login, 1012));
    wintest::TypeText(kPassword);
    ASSERT_TRUE(WaitFor([&] { return wintest::WindowText(::GetDlgItem(login, 1012)).size() == 5; }, 10000));
    ClickControl(login, 1002);
    if (!WaitFor([&] { return ConnectionText() == "Online"; }, 60000)) {
        Describe("chain_manager_relogin_failed");
        FAIL() << "the log-in after the restart did not connect";
    }
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    return RUN_ALL_TESTS();
}
