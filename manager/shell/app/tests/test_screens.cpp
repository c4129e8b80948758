// The program's screens as a person meets them: the manager's own start-up and message
// loop on the main thread, logged in to the demonstration system, and a second thread
// that plays the user with real input and reads the windows back.
#include "ConnectionDialogIds.h"
#include "Input.h"
#include "ItemTreeView.h"
#include "MainFrame.h"
#include "PbxViewInfo.h"
#include "Driver.h"
#include "Screenshot.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <functional>
#include <string>

using namespace _PbxViewInfo;

namespace {

CTavrelApp theApp;

bool WaitFor(const std::function<bool()>& condition, DWORD ms = 20000)
{
    for (DWORD waited = 0; waited < ms; waited += 50) {
        if (condition())
            return true;
        ::Sleep(50);
    }
    return condition();
}

HWND MainWindow() { return theApp.m_pMainWnd ? theApp.m_pMainWnd->GetSafeHwnd() : NULL; }

HWND FindDialogWithControl(int controlId)
{
    struct Search {
        int id;
        HWND found;
    } search = {controlId, NULL};
    struct Visit {
        static BOOL CALLBACK Window(HWND hwnd, LPARAM lParam)
        {
            Search* s = reinterpret_cast<Search*>(lParam);
            if (::IsWindowVisible(hwnd) && ::GetDlgItem(hwnd, s->id)) {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        }
    };
    ::EnumThreadWindows(theApp.m_nThreadID, Visit::Window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

POINT CentreOf(HWND hwnd)
{
    RECT r;
    ::GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The window of the user-interface thread that has the keyboard focus.
HWND FocusWindow()
{
    GUITHREADINFO info = {sizeof info};
    ::GetGUIThreadInfo(theApp.m_nThreadID, &info);
    return info.hwndFocus;
}

CTreeCtrl& Tree() { return DYNAMIC_DOWNCAST(CMainFrame, theApp.m_pMainWnd)->GetTreeView()->GetTreeCtrl(); }

// Clicks the screen's entry of the navigation tree and waits until its items are read.
void ChooseInTree(EView view)
{
    CTreeCtrl& tree = Tree();
    HTREEITEM item = static_cast<HTREEITEM>(theApp.GetDocument()->GetViewInfo()->GetViewTreeItem(view));
    ASSERT_TRUE(item != NULL) << view;
    ASSERT_TRUE(wintest::WaitForReady(tree.GetSafeHwnd()));
    tree.EnsureVisible(item);
    ASSERT_TRUE(wintest::WaitForIdle(tree.GetSafeHwnd()));
    RECT r;
    ASSERT_TRUE(tree.GetItemRect(item, &r, TRUE));
    POINT click = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(tree.GetSafeHwnd(), &click);
    wintest::ClickAt(click);
    ASSERT_TRUE(WaitFor([&tree, item] { return tree.GetSelectedItem() == item; })) << view;
    ASSERT_TRUE(wintest::WaitForReady(tree.GetSafeHwnd()));
}

void LogInToTheDemonstration()
{
    ASSERT_TRUE(WaitFor([] { return FindDialogWithControl(IDC_PASSWORD_DEMO_MODE) != NULL; }));
    HWND login = FindDialogWithControl(IDC_PASSWORD_DEMO_MODE);
    ::Sleep(300);
    wintest::ClickAt(CentreOf(::GetDlgItem(login, IDC_PASSWORD_DEMO_MODE)));
    ASSERT_TRUE(WaitFor([login] { return ::IsDlgButtonChecked(login, IDC_PASSWORD_DEMO_MODE) == BST_CHECKED; }));
    wintest::ClickAt(CentreOf(::GetDlgItem(login, IDC_PASSWORD_OK)));
    ASSERT_TRUE(WaitFor([] { return theApp.GetDocument() && theApp.GetDocument()->IsReady(); }));
    ASSERT_TRUE(WaitFor([] { return Tree().GetCount() > 10; }));
    ASSERT_TRUE(wintest::WaitForReady(Tree().GetSafeHwnd()));
}

// The views are disabled while a chosen screen's items are read, and a disabled window
// loses the keyboard focus: once the items are in, the tree has it back, and the arrow
// keys go on through the tree.
void TheTreeKeepsTheKeyboardWhileScreensAreRead()
{
    for (EView view : {EViewBasicCallChargeAccounts, EViewExtensions}) {
        SCOPED_TRACE(view);
        ChooseInTree(view);
        EXPECT_EQ(Tree().GetSafeHwnd(), FocusWindow());
        HTREEITEM before = Tree().GetSelectedItem();
        wintest::PressKey(VK_DOWN);
        EXPECT_TRUE(WaitFor([before] { return Tree().GetSelectedItem() != before; }, 5000)) << "the Down key went nowhere";
    }
}

void PlayTheUser()
{
    LogInToTheDemonstration();
    if (::testing::Test::HasFatalFailure())
        return;
    TheTreeKeepsTheKeyboardWhileScreensAreRead();
}

DWORD WINAPI UserThread(LPVOID)
{
    PlayTheUser();
    if (MainWindow())
        ::PostMessage(MainWindow(), WM_CLOSE, 0, 0);
    return 0;
}

}  // namespace

TEST(ManagerScreens, TheDemonstrationSystemsScreensAsThePersonMeetsThem)
{
    ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Norvane\\test_shell_screens");
    // A profile that has seen the first-time wizard: the screens open from the tree.
    const DWORD seen = 1;
    ::SHSetValueA(HKEY_CURRENT_USER, "Software\\Norvane\\test_shell_screens\\Global", "FirstTimeWizardDemo", REG_DWORD,
                  &seen, sizeof seen);
    ASSERT_TRUE(theApp.InitInstance());
    HANDLE user = ::CreateThread(NULL, 0, UserThread, NULL, 0, NULL);
    theApp.Run();
    ::WaitForSingleObject(user, 20000);
    ::CloseHandle(user);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    return RUN_ALL_TESTS();
}
