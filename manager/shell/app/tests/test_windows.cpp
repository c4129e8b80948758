// The manager as a person uses it, under the virtual display: the program's own
// start-up (CTavrelApp::InitInstance) and message loop on the main thread, and a
// second thread that plays the user with real input, reads the texts back from the
// windows and saves a screenshot of each state. No telephone system: the demonstration.
#include "ConnectionDialogIds.h"
#include "ItemTreeView.h"
#include "MainFrame.h"
#include "Screenshot.h"
#include "Driver.h"
#include "Input.h"
#include "ShellIds.h"
#include "StdLdbh.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include "TextIds.h"
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

CTavrelApp theApp;

using wintest::CentreOf;
using wintest::WaitFor;

// A visible window of the program's thread (a dialog, a message box) holding the control.
HWND FindDialogWithControl(int controlId) { return wintest::FindThreadWindowWithControl(theApp.m_nThreadID, controlId); }

HWND MainWindow()
{
    CWnd* main = theApp.m_pMainWnd;
    return main ? main->GetSafeHwnd() : NULL;
}

std::string StatusText(int pane)
{
    HWND status = ::GetDlgItem(MainWindow(), 0xE801);
    char text[256] = {};
    if (status)
        ::SendMessageA(status, SB_GETTEXTA, pane, reinterpret_cast<LPARAM>(text));
    return text;
}

std::string Screenshot(const char* name)
{
    const std::string path = wintest::SaveScreenshot(MainWindow(), name);
    EXPECT_FALSE(path.empty()) << name;
    RECT r;
    ::GetWindowRect(MainWindow(), &r);
    EXPECT_TRUE(wintest::HasDarkPixel(r)) << name << " is blank";
    return path;
}

// A key pressed and let go as a person does, a moment apart.
void PressAndRelease(WORD key)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    ::SendInput(1, &input, sizeof input);
    ::Sleep(100);
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(1, &input, sizeof input);
}

// The user's side: every step waits for what a person would wait for.
void PlayTheUser()
{
    // The log-in dialog comes up by itself: demonstration mode, OK.
    ASSERT_TRUE(WaitFor([] { return FindDialogWithControl(IDC_PASSWORD_DEMO_MODE) != NULL; }));
    HWND login = FindDialogWithControl(IDC_PASSWORD_DEMO_MODE);
    ::Sleep(300);
    wintest::ClickAt(CentreOf(::GetDlgItem(login, IDC_PASSWORD_DEMO_MODE)));
    ASSERT_TRUE(WaitFor([login] { return ::IsDlgButtonChecked(login, IDC_PASSWORD_DEMO_MODE) == BST_CHECKED; }));
    wintest::SaveScreenshot(login, "manager-login");
    wintest::ClickAt(CentreOf(::GetDlgItem(login, IDC_PASSWORD_OK)));

    // The demonstration's data types arrive; the frame shows the connection.
    ASSERT_TRUE(WaitFor([] { return theApp.GetDocument() && theApp.GetDocument()->IsReady(); }));
    ASSERT_TRUE(WaitFor([] { return StatusText(2) == "Online" && StatusText(3) == "Demo"; }))
        << StatusText(2) << " / " << StatusText(3);
    CMainFrame* frame = DYNAMIC_DOWNCAST(CMainFrame, theApp.m_pMainWnd);
    ASSERT_TRUE(frame != NULL);
    CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
    ASSERT_TRUE(WaitFor([&tree] { return tree.GetCount() > 10; }));
    Screenshot("manager-demo-connected");

    // The tool bar's last button (the German texts are the longest) is inside the
    // window, which a screen of 1,280 pixels holds with room to spare: the clipboard and
    // undo buttons show their pictures alone and keep their texts for the tip.
    HWND toolBar = ::GetDlgItem(MainWindow(), 0xE800);
    const auto expectToolBarFits = [toolBar](const char* language) {
        RECT barRect, lastButton = {};
        ::GetClientRect(toolBar, &barRect);
        for (int i = 0; i < static_cast<int>(::SendMessageA(toolBar, TB_BUTTONCOUNT, 0, 0)); ++i) {
            RECT button = {};
            if (::SendMessageA(toolBar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&button)) &&
                button.right > lastButton.right)
                lastButton = button;
        }
        RECT frameRect;
        ::GetWindowRect(MainWindow(), &frameRect);
        EXPECT_LE(lastButton.right, barRect.right) << language << ": the tool bar's last button is cut off";
        EXPECT_LT(lastButton.right, 1280 - 160) << language << ": the tool bar is as wide as the screen";
        EXPECT_LT(frameRect.right - frameRect.left, ::GetSystemMetrics(SM_CXSCREEN)) << language;
    };
    expectToolBarFits("German");
    char copyText[64] = {};
    TBBUTTONINFOA copyInfo = {sizeof(copyInfo), TBIF_TEXT | TBIF_STYLE};
    copyInfo.pszText = copyText;
    copyInfo.cchText = sizeof(copyText);
    ::SendMessageA(toolBar, TB_GETBUTTONINFOA, ID_EDIT_COPY, reinterpret_cast<LPARAM>(&copyInfo));
    EXPECT_STREQ("Kopieren", copyText) << "the picture-only button keeps its text for the tip";
    EXPECT_EQ(0, copyInfo.fsStyle & BTNS_SHOWTEXT);
    // Numbering-plan validation is off for the demonstration system, its button too.
    EXPECT_EQ(0, ::SendMessageA(toolBar, TB_ISBUTTONENABLED, ID_NUMBERING_PLAN, 0));

    // F10, and Alt alone, with the tree focused drop the menu bar's first pop-up down;
    // Escape closes it and the status bar shows the idle text again.
    wintest::ClickAt(CentreOf(tree.GetSafeHwnd()));
    EXPECT_TRUE(wintest::WaitForReady(tree.GetSafeHwnd()));
    for (WORD key : {static_cast<WORD>(VK_F10), static_cast<WORD>(VK_MENU)}) {
        SCOPED_TRACE(key);
        GUITHREADINFO gui = {sizeof gui};
        ::GetGUIThreadInfo(theApp.m_nThreadID, &gui);
        ASSERT_EQ(tree.GetSafeHwnd(), gui.hwndFocus);
        PressAndRelease(key);
        EXPECT_TRUE(WaitFor([&gui] { ::GetGUIThreadInfo(theApp.m_nThreadID, &gui); return (gui.flags & GUI_INMENUMODE) != 0; }, 3000))
            << "no menu";
        Screenshot(key == VK_F10 ? "manager-demo-f10-menu" : "manager-demo-alt-menu");
        wintest::PressKey(VK_ESCAPE);
        WaitFor([&gui] { ::GetGUIThreadInfo(theApp.m_nThreadID, &gui); return gui.flags == 0; }, 3000);
        wintest::PressKey(VK_ESCAPE);
        EXPECT_TRUE(WaitFor([&gui] { ::GetGUIThreadInfo(theApp.m_nThreadID, &gui); return gui.flags == 0; }, 3000));
        EXPECT_TRUE(WaitFor([] { return StatusText(0) == "Dr\xFC" "cken Sie F1, um Hilfe zu erhalten."; }, 3000))
            << StatusText(0);
    }

    // Basic and Advanced are open; a click on a screen of Basic shows it in the caption.
    HTREEITEM root = tree.GetRootItem();
    ASSERT_TRUE(root != NULL);
    HTREEITEM basic = tree.GetChildItem(root);
    ASSERT_TRUE(basic != NULL);
    EXPECT_TRUE(tree.GetItemState(basic, TVIS_EXPANDED) & TVIS_EXPANDED);
    HTREEITEM screen = tree.GetChildItem(basic);
    ASSERT_TRUE(screen != NULL);
    const std::string screenName = static_cast<LPCTSTR>(tree.GetItemText(screen));
    RECT itemRect;
    ASSERT_TRUE(tree.GetItemRect(screen, &itemRect, TRUE));
    POINT click = {(itemRect.left + itemRect.right) / 2, (itemRect.top + itemRect.bottom) / 2};
    ::ClientToScreen(tree.GetSafeHwnd(), &click);
    ::Sleep(300);
    wintest::ClickAt(click);
    EXPECT_TRUE(WaitFor([&tree, screen] { return tree.GetSelectedItem() == screen; }));
    EXPECT_TRUE(WaitFor([frame, screenName] { return wintest::WindowText(frame->GetCaptionBar()) == screenName; }))
        << wintest::WindowText(frame->GetCaptionBar()) << " instead of " << screenName;
    Screenshot("manager-demo-screen");
    // A click on the screen's first tab, the one shown, takes the focus there; the entry
    // of the screen shown stays marked: the text's margin is told from the tree's white
    // (a face colour of 245 grey beside 255 is not).
    EXPECT_TRUE(wintest::WaitForReady(tree.GetSafeHwnd()));
    CWnd* tabs = frame->GetCurrentViewWindow();
    RECT tab = {};
    ASSERT_TRUE(tabs != NULL && tabs->SendMessage(TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab)));
    POINT tabCentre = {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
    ::ClientToScreen(tabs->GetSafeHwnd(), &tabCentre);
    wintest::ClickAt(tabCentre);
    EXPECT_TRUE(WaitFor([&tree] {
        GUITHREADINFO gui = {sizeof gui};
        ::GetGUIThreadInfo(theApp.m_nThreadID, &gui);
        return gui.hwndFocus != NULL && gui.hwndFocus != tree.GetSafeHwnd();
    }, 3000)) << "the click left the focus on the tree";
    ASSERT_TRUE(tree.GetItemRect(screen, &itemRect, TRUE));
    EXPECT_TRUE(WaitFor([&tree, itemRect] {
        const COLORREF mark = wintest::ScreenPixel(tree.GetSafeHwnd(), itemRect.left + 1, (itemRect.top + itemRect.bottom) / 2);
        const COLORREF window = ::GetSysColor(COLOR_WINDOW);
        return std::abs(GetRValue(mark) - GetRValue(window)) + std::abs(GetGValue(mark) - GetGValue(window)) +
                   std::abs(GetBValue(mark) - GetBValue(window)) >= 3 * 24;
    }, 3000)) << "the chosen entry is not marked";
    Screenshot("manager-demo-screen-focused");

    // A folder without a screen of its own (Advanced): the caption names the folder, not
    // the screen still standing in the work area.
    HTREEITEM advanced = tree.GetNextSiblingItem(basic);
    ASSERT_TRUE(advanced != NULL);
    const std::string folderName = static_cast<LPCTSTR>(tree.GetItemText(advanced));
    ASSERT_TRUE(tree.GetItemRect(advanced, &itemRect, TRUE));
    click = {(itemRect.left + itemRect.right) / 2, (itemRect.top + itemRect.bottom) / 2};
    ::ClientToScreen(tree.GetSafeHwnd(), &click);
    wintest::ClickAt(click);
    EXPECT_TRUE(WaitFor([&tree, advanced] { return tree.GetSelectedItem() == advanced; }));
    EXPECT_TRUE(WaitFor([frame, folderName] { return wintest::WindowText(frame->GetCaptionBar()) == folderName; }))
        << wintest::WindowText(frame->GetCaptionBar()) << " instead of " << folderName;
    Screenshot("manager-demo-folder");

    // Each shortcut of the outlook bar, folder by folder, clicked with the mouse: the
    // tree chooses its entry. A shortcut below the folder's visible part is first
    // brought into view with the bar's lower scroll arrow, as a person does.
    const CStdOutBarCtrl& bar = frame->GetOutlookBar();
    // A person clicks once the window takes input again (the bar is disabled while a
    // screen is built).
    const auto clickInBar = [&bar](const CRect& rc) {
        EXPECT_TRUE(wintest::WaitForReady(bar.GetSafeHwnd(), 300));
        POINT point = rc.CenterPoint();
        ::ClientToScreen(bar.GetSafeHwnd(), &point);
        wintest::ClickAt(point);
    };
    ASSERT_EQ(2, bar.GetFolderCount());
    for (int folder = 0; folder < bar.GetFolderCount(); ++folder) {
        clickInBar(bar.GetFolderRect(folder));
        ASSERT_TRUE(WaitFor([&bar, folder] { return bar.GetSelFolder() == folder; })) << "folder " << folder;
        EXPECT_GT(bar.GetItemCount(), 0) << "folder " << folder << " holds shortcuts";
        for (int item = 0; item < bar.GetItemCount(); ++item) {
            const std::string text = static_cast<LPCTSTR>(bar.GetItemText(item));
            SCOPED_TRACE(text);
            for (int step = 0; step < bar.GetItemCount() && !bar.IsItemVisible(item); ++step) {
                clickInBar(bar.GetScrollButtonRect(bar.GetFirstVisibleItem() < item));
                ::Sleep(100);
            }
            ASSERT_TRUE(bar.IsItemVisible(item)) << "the shortcut cannot be brought into view";
            clickInBar(bar.GetItemRect(item));
            EXPECT_TRUE(WaitFor([&tree, &text] {
                const HTREEITEM chosen = tree.GetSelectedItem();
                return chosen && std::string(tree.GetItemText(chosen)) == text;
            })) << "the tree chose " << (tree.GetSelectedItem() ? std::string(tree.GetItemText(tree.GetSelectedItem())) : std::string());
            EXPECT_TRUE(WaitFor([&bar, item] { return bar.GetHighlightedItem() == item; }));
        }
        Screenshot(folder == 0 ? "manager-demo-outlook-basic" : "manager-demo-outlook-advanced");
    }

    // A page of a tab view that never shows it (the tab view has no pages here): the
    // switch gives up instead of going round for ever, and the window answers.
    HTREEITEM page = tree.GetChildItem(screen);
    ASSERT_TRUE(page != NULL);
    DWORD_PTR answer = 0;
    EXPECT_TRUE(::SendMessageTimeoutA(tree.GetSafeHwnd(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(page),
                                      SMTO_BLOCK, 30000, &answer));
    EXPECT_TRUE(::SendMessageTimeoutA(MainWindow(), WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer));

    // Every folder of the tree open: each entry shows whole beside the vertical scroll bar,
    // with no horizontal one (German captions three levels down are the widest).
    const auto expectTreeEntriesWhole = [&tree](const char* language) {
        std::vector<HTREEITEM> items;
        for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextItem(item, TVGN_NEXTVISIBLE)) {
            if (tree.ItemHasChildren(item))
                tree.Expand(item, TVE_EXPAND);
            items.push_back(item);
        }
        EXPECT_TRUE(WaitFor([&tree] { return (tree.GetStyle() & WS_VSCROLL) != 0; })) << language << ": all open";
        EXPECT_TRUE(wintest::WaitForReady(tree.GetSafeHwnd()));
        EXPECT_EQ(0u, tree.GetStyle() & WS_HSCROLL) << language << ": the folder list scrolls sideways";
        RECT client, text;
        tree.GetClientRect(&client);
        for (HTREEITEM item : items)
            if (tree.GetItemRect(item, &text, TRUE))
                EXPECT_LE(text.right, client.right) << language << ": " << static_cast<LPCTSTR>(tree.GetItemText(item));
    };
    expectTreeEntriesWhole("German");
    Screenshot("manager-demo-tree-open");

    // Tools, Language, English: menus, button texts, tree and idle text follow.
    EXPECT_EQ(1031, theApp.GetLdbh()->GetLanguageId());
    CDBLangRowArray languages;
    theApp.GetLdbh()->GetLanguages(languages, FALSE);
    ASSERT_EQ(2u, languages.size());
    const int english = languages[0].m_nLanguageId == 1033 ? 0 : 1;
    EXPECT_STREQ("English", languages[english].m_szName);
    EXPECT_STREQ("Deutsch", languages[1 - english].m_szName);
    ::PostMessage(MainWindow(), WM_COMMAND, ID_LANGUAGE_FIRST + english, 0);
    EXPECT_TRUE(WaitFor([] { return theApp.GetLdbh()->GetLanguageId() == 1033; })) << theApp.GetLdbh()->GetLanguageId();
    EXPECT_TRUE(WaitFor([&tree, root] { return std::string(tree.GetItemText(root)) == "Configurations"; }));
    char button[64] = {};
    TBBUTTONINFOA info = {sizeof(info), TBIF_TEXT};
    info.pszText = button;
    info.cchText = sizeof(button);
    ::SendMessageA(toolBar, TB_GETBUTTONINFOA, ID_DISCONNECT, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ("Disconnect", button);
    EXPECT_TRUE(WaitFor([] { return StatusText(0) == "For Help, press F1"; }))
        << StatusText(0);
    Screenshot("manager-demo-english");
    expectToolBarFits("English");
    expectTreeEntriesWhole("English");

    // Disconnect, then a real log-in: the real link, idle during the demonstration,
    // answers it (no server here: the refusal's message comes).
    ::PostMessage(MainWindow(), WM_COMMAND, ID_DISCONNECT, 0);
    ASSERT_TRUE(WaitFor([] { return !theApp.GetDocument()->IsConnected() && !theApp.IsDemoMode(); }));
    ::PostMessage(MainWindow(), WM_COMMAND, ID_CONNECT, 0);
    ASSERT_TRUE(WaitFor([] { return FindDialogWithControl(IDC_PASSWORD_EDIT) != NULL; }));
    HWND relogin = FindDialogWithControl(IDC_PASSWORD_EDIT);
    ::Sleep(300);
    ::SendMessageA(::GetDlgItem(relogin, IDC_PASSWORD_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("24680"));
    wintest::ClickAt(CentreOf(::GetDlgItem(relogin, IDC_PASSWORD_OK)));
    ASSERT_TRUE(WaitFor([] { return FindDialogWithControl(0xFFFF) != NULL && !FindDialogWithControl(IDC_PASSWORD_EDIT); },
                        30000))
        << "the real link never answered the log-in";
    HWND refusal = FindDialogWithControl(0xFFFF);
    wintest::SaveScreenshot(refusal, "manager-real-login-refused");
    ::PostMessage(refusal, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([] { return FindDialogWithControl(0xFFFF) == NULL; }));

    // Closing the demonstration ends the program.
    ::PostMessage(MainWindow(), WM_CLOSE, 0, 0);
}

DWORD WINAPI UserThread(LPVOID)
{
    PlayTheUser();
    if (::testing::Test::HasFatalFailure() && MainWindow())
        ::PostMessage(MainWindow(), WM_CLOSE, 0, 0);
    return 0;
}

}  // namespace

TEST(ManagerWindows, ADemonstrationSessionFromStartToClose)
{
    // A fresh profile: nothing stored from an earlier run.
    ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Norvane\\test_shell_windows");
    ASSERT_TRUE(theApp.InitInstance());
    ASSERT_TRUE(MainWindow() != NULL);
    HANDLE user = ::CreateThread(NULL, 0, UserThread, NULL, 0, NULL);
    theApp.Run();
    ::WaitForSingleObject(user, 10000);
    ::CloseHandle(user);
    // The frame was destroyed on the way out: its placement is stored.
    BYTE* placement = NULL;
    UINT bytes = 0;
    EXPECT_TRUE(theApp.GetProfileBinary("Settings", "WindowPos", &placement, &bytes));
    EXPECT_EQ(sizeof(WINDOWPLACEMENT), bytes);
    delete[] placement;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    return RUN_ALL_TESTS();
}
