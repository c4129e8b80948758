// The server program's life in one process: start-up records the program's folder
// and creates the settings key, the tray icon follows the link state and the
// language, the About box and a language change while it is open, notices from
// worker threads shown on the user-interface thread, and the exit (asking only
// while channels are open, every thread ended within bounds).
#include <gtest/gtest.h>
#include "AboutDlg.h"
#include "BrenloWnd.h"
#include "CmIpc.h"
#include "DispatchingWait.h"
#include "LinkValues.h"
#include "ServerNotice.h"
#include "resource.h"
#include "test_app_harness.h"

namespace {

const int kEnglish = 1033;
const int kGerman = 1031;

class AppLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StartTestApp()); }
    void TearDown() override
    {
        ResetChannelTable();
        StopTestApp();
    }
    static CBrenloWnd* MainWindow() { return dynamic_cast<CBrenloWnd*>(theApp.m_pMainWnd); }
    static void SetLanguage(int id)
    {
        ASSERT_TRUE(theApp.GetLanguage()->SetLanguage(id));
        DispatchPending();  // the change is posted to this thread
    }
};

std::string ProgramFolder()
{
    char path[MAX_PATH] = {0};
    GetModuleFileNameA(NULL, path, MAX_PATH);
    *strrchr(path, '\\') = '\0';
    return path;
}

struct NoticeArgs {
    UINT textId;
};

DWORD WINAPI PostNoticeFromWorker(LPVOID parameter)
{
    PostServerNotice(static_cast<NoticeArgs*>(parameter)->textId, MB_OK | MB_ICONINFORMATION);
    return 0;
}

bool MessageShown(void*) { return !theApp.m_messages.empty(); }

}  // namespace

TEST(AppStartUp, RefusesToStartWithoutItsLanguageDatabase)
{
    theApp.m_withoutDatabase = true;
    EXPECT_FALSE(StartTestApp());
    ASSERT_EQ(theApp.m_messages.size(), 1u);
    EXPECT_EQ(theApp.m_messages[0], "The language Database file was not found.\nApplication can't be started.");
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(theApp.GetChannelManager(), nullptr);
    StopTestApp();
    theApp.m_withoutDatabase = false;
}

TEST_F(AppLifecycleTest, StartUpRecordsTheProgramFolderNotTheCurrentDirectory)
{
    // The fixture started from the temporary folder; start-up ran already.
    EXPECT_EQ(ReadTestSetting("Application Directory"), ProgramFolder());
    EXPECT_TRUE(theApp.m_messages.empty()) << theApp.m_messages[0];
    ASSERT_NE(theApp.GetChannelManager(), nullptr);
    EXPECT_TRUE(theApp.GetChannelManager()->WaitReady(10000));
}

TEST_F(AppLifecycleTest, TrayIconFollowsTheLinkStateAndTheLanguage)
{
    CBrenloWnd* window = MainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsWindowVisible());
    SetLanguage(kEnglish);
    EXPECT_EQ(window->GetTrayIcon().GetResourceId(), UINT(IDI_DISABLED));
    EXPECT_EQ(window->GetTrayIcon().GetTip(), "Disabled");

    struct { int trayState; UINT icon; } cases[] = {{1, IDI_LINK_UP}, {2, IDI_COMING_UP}, {0, IDI_DISABLED}};
    for (auto& c : cases) {
        window->PostMessage(WM_TRAY_STATE, c.trayState, 0);  // as the channel manager does
        DispatchPending();
        EXPECT_EQ(window->GetTrayIcon().GetResourceId(), c.icon) << c.trayState;
        EXPECT_EQ(std::string(window->GetTrayIcon().GetTip()), std::string(theApp.GetText(c.icon))) << c.trayState;
    }
    SetLanguage(kGerman);
    EXPECT_EQ(window->GetTrayIcon().GetTip(), "Deaktiviert");
}

TEST_F(AppLifecycleTest, TrayMenuOffersPropertiesFirstAndAsDefault)
{
    SetLanguage(kEnglish);
    HMENU popup = NULL;
    HMENU menu = MainWindow()->GetTrayIcon().LoadTrayMenu(popup);
    ASSERT_NE(menu, nullptr);
    std::vector<UINT> commands;
    for (int i = 0; i < GetMenuItemCount(popup); ++i)
        commands.push_back(GetMenuItemID(popup, i));
    EXPECT_EQ(commands, (std::vector<UINT>{ID_APP_PROPERTIES, 0, ID_APP_ABOUT_BOX, 0, ID_APP_EXIT_SERVER}));
    EXPECT_EQ(GetMenuDefaultItem(popup, TRUE, 0), 0u);
    char text[64] = {0};
    GetMenuStringA(popup, ID_APP_EXIT_SERVER, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "E&xit");
    DestroyMenu(menu);
}

TEST_F(AppLifecycleTest, RightClickShowsTheMenuUntilItIsClosed)
{
    bool returned = false, ranInMenu = false;
    // Runs inside the menu's own loop (thread messages reach the application there).
    theApp.RunSteps({[&] {
        ranInMenu = !returned;
        EndMenu();
    }});
    EXPECT_EQ(MainWindow()->GetTrayIcon().OnTrayNotification(IDR_TRAY, WM_RBUTTONUP), 1);
    returned = true;
    EXPECT_TRUE(theApp.WaitStepsDone());
    EXPECT_TRUE(ranInMenu);
    // Other icons and other mouse messages are not the tray icon's.
    EXPECT_EQ(MainWindow()->GetTrayIcon().OnTrayNotification(IDR_TRAY + 1, WM_RBUTTONUP), 0);
    EXPECT_EQ(MainWindow()->GetTrayIcon().OnTrayNotification(IDR_TRAY, WM_MOUSEMOVE), 0);
}

TEST_F(AppLifecycleTest, AboutFollowsALanguageChangeOnlyWhileOpen)
{
    SetLanguage(kEnglish);
    std::string product, version, build, captionBefore, captionAfter;
    CAboutDlg* seen = nullptr;
    theApp.RunSteps({
        [&] {
            seen = FindOpenDialog<CAboutDlg>();
            ASSERT_NE(seen, nullptr);
            product = ItemText(seen, IDC_ABOUT_PRODUCT);
            version = ItemText(seen, IDC_ABOUT_VERSION);
            build = ItemText(seen, IDC_ABOUT_BUILD);
            captionBefore = WindowText(seen->GetSafeHwnd());
            theApp.GetLanguage()->SetLanguage(kGerman);
        },
        [&] {
            captionAfter = WindowText(seen->GetSafeHwnd());
            seen->PostMessage(WM_COMMAND, IDC_OK_BUTTON);
        },
    });
    MainWindow()->SendMessage(WM_COMMAND, ID_APP_ABOUT_BOX);  // the tray menu's command
    EXPECT_TRUE(theApp.WaitStepsDone());
    EXPECT_EQ(product, "Ortavi K470 Communication Server 1.0");
    EXPECT_EQ(version, "1.1.0.4");
    EXPECT_EQ(build, "QO73T5.02.C04");
    EXPECT_EQ(captionBefore, "About Ortavi K470 Communication Server");
    EXPECT_EQ(captionAfter, std::string(theApp.GetText(IDD_ABOUTBOX)));
    EXPECT_NE(captionAfter, captionBefore);
    // Closed: it left the list, so a later change reaches nothing stale.
    EXPECT_TRUE(theApp.GetRegisteredDialogs().empty());
    SetLanguage(kEnglish);
}

TEST_F(AppLifecycleTest, WorkerNoticeIsShownOnTheUserInterfaceThread)
{
    NoticeArgs args = {IDS_SERVER_INCOMPATIBLE};
    HANDLE worker = CreateThread(NULL, 0, &PostNoticeFromWorker, &args, 0, NULL);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(WaitForSingleObject(worker, 10000), WAIT_OBJECT_0);
    CloseHandle(worker);
    EXPECT_TRUE(WaitDispatching(NULL, 5000, &MessageShown, nullptr));
    ASSERT_EQ(theApp.m_messages.size(), 1u);
    EXPECT_EQ(theApp.m_messages[0], std::string(theApp.GetText(IDS_SERVER_INCOMPATIBLE)));
    EXPECT_EQ(theApp.m_messageThreads[0], GetCurrentThreadId());
}

TEST_F(AppLifecycleTest, ExitWithNoChannelOpenAsksNothingAndEndsTheThreadsWithinBounds)
{
    CCmIpc* cmipc = theApp.GetChannelManager();
    ASSERT_TRUE(cmipc->WaitReady(10000));
    HANDLE thread = NULL;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), cmipc->m_hThread, GetCurrentProcess(), &thread, SYNCHRONIZE,
                                FALSE, 0));
    DWORD start = GetTickCount();
    theApp.OnAppExit();
    DWORD elapsed = GetTickCount() - start;
    // The channel manager waits for layer 3 at most 10 s: within that, its thread
    // ended, so layer 3 (and the transports it waited for) ended before it.
    EXPECT_LT(elapsed, 12000u);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
    EXPECT_EQ(theApp.GetChannelManager(), nullptr);
    EXPECT_TRUE(theApp.m_messages.empty());
    MSG msg;
    EXPECT_TRUE(PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "the program's loop is told to end";
    CloseHandle(thread);
}

TEST_F(AppLifecycleTest, ExitWithAChannelOpenAsksAndCancelKeepsTheServerRunning)
{
    SetLanguage(kEnglish);
    SetChannelState(4, CHANNEL_OPEN);
    theApp.m_answers = {IDCANCEL};
    theApp.OnAppExit();
    // Closing the hidden window is an Exit too.
    theApp.m_answers = {IDCANCEL};
    MainWindow()->SendMessage(WM_CLOSE);
    ASSERT_EQ(theApp.m_messages.size(), 2u);
    EXPECT_EQ(theApp.m_messages[0], "There is(are) application(s) connected. Are you sure you want to exit?");
    EXPECT_EQ(theApp.m_messages[1], theApp.m_messages[0]);
    EXPECT_TRUE(MainWindow()->GetSafeHwnd() != NULL);
    ASSERT_NE(theApp.GetChannelManager(), nullptr);
    EXPECT_EQ(WaitForSingleObject(theApp.GetChannelManager()->m_hThread, 0), WAIT_TIMEOUT);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}
