// The first-time wizard in the running manager, as a person meets it: a fresh profile,
// a demonstration log-in, the welcome text, then the wizard bar under the work area
// with the navigation tree and the outlook bar hidden. The user walks every screen
// with Next, then back with Back, and ends the wizard. The program's own start-up and
// message loop run on the main thread; a second thread plays the user with real input.
#include "ConnectionDialogIds.h"
#include "Driver.h"
#include "Input.h"
#include "ItemTreeView.h"
#include "MainFrame.h"
#include "PbxConfigurationWizardFormView.h"
#include "PbxViewInfo.h"
#include "ViewTrees.h"
#include "Screenshot.h"
#include "ShellIds.h"
#include "StdLdbh.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <functional>
#include <string>
#include <vector>

namespace {

CTavrelApp theApp;
typedef CPbxConfigurationWizardFormView Wizard;

using wintest::CentreOf;
using wintest::WaitFor;

// A visible window of the program's thread (a dialog, a message box) holding the control.
HWND FindDialogWithControl(int controlId) { return wintest::FindThreadWindowWithControl(theApp.m_nThreadID, controlId); }

HWND MainWindow()
{
    CWnd* main = theApp.m_pMainWnd;
    return main ? main->GetSafeHwnd() : NULL;
}

CMainFrame* Frame() { return DYNAMIC_DOWNCAST(CMainFrame, theApp.m_pMainWnd); }

// The wizard bar: the descendant of the main window that holds the Next button.
HWND WizardBar()
{
    HWND next = NULL;
    struct Visit {
        static BOOL CALLBACK Child(HWND hwnd, LPARAM lParam)
        {
            if (::GetDlgCtrlID(hwnd) == static_cast<int>(Wizard::IDC_NEXT) && ::IsWindowVisible(hwnd)) {
                *reinterpret_cast<HWND*>(lParam) = hwnd;
                return FALSE;
            }
            return TRUE;
        }
    };
    if (MainWindow())
        ::EnumChildWindows(MainWindow(), Visit::Child, reinterpret_cast<LPARAM>(&next));
    return next ? ::GetParent(next) : NULL;
}

HWND Button(UINT id) { return ::GetDlgItem(WizardBar(), static_cast<int>(id)); }

std::string Caption() { return wintest::WindowText(Frame()->GetCaptionBar()); }

void Screenshot(const char* name)
{
    EXPECT_FALSE(wintest::SaveScreenshot(MainWindow(), name).empty()) << name;
    RECT r;
    ::GetWindowRect(MainWindow(), &r);
    EXPECT_TRUE(wintest::HasDarkPixel(r)) << name << " is blank";
}

// One wizard screen: its view, and the captions the caption bar may show for it (its
// own, or that of the tab screen it is a page of).
struct WizardScreen {
    _PbxViewInfo::EView view;
    std::string caption;
    std::string parentCaption;
};

std::string CaptionOf(CPbxViewInfo* registry, _PbxViewInfo::EView view)
{
    _PbxViewInfo::CViewMapItem* record = NULL;
    CString caption;
    if (registry->LookupView(view, record))
        record->GetCaption(caption);
    return static_cast<LPCTSTR>(caption);
}

// The wizard's screens, in order, from the registry of the connected system.
std::vector<WizardScreen> WizardScreens()
{
    std::vector<WizardScreen> screens;
    CPbxViewInfo* registry = theApp.GetDocument()->GetViewInfo();
    const _PbxViewInfo::EView* views = registry->GetWizardViews();
    for (int i = 0; views && views[i] != _PbxViewInfo::EViewNone; ++i) {
        const _PbxViewInfo::EView parent = _PbxViewInfo::GetParentView(registry->GetCurrentViewTree(), views[i]);
        screens.push_back(WizardScreen{views[i], CaptionOf(registry, views[i]), CaptionOf(registry, parent)});
    }
    return screens;
}

bool Enabled(UINT id) { return ::IsWindowEnabled(Button(id)) != FALSE; }

// As a person does: once the bar takes input again and stays calm (the views are off
// while a screen's items are read, which the screen starts after it is shown).
void Press(UINT id)
{
    EXPECT_TRUE(wintest::WaitForReady(Button(id)));
    wintest::ClickAt(CentreOf(Button(id)));
}

void CheckPage(const std::vector<WizardScreen>& screens, size_t page)
{
    SCOPED_TRACE(page);
    const WizardScreen& screen = screens[page];
    ASSERT_TRUE(WaitFor([&] { return Frame()->GetCurrentView() == screen.view; }))
        << "view " << Frame()->GetCurrentView() << " instead of " << screen.view;
    EXPECT_TRUE(WaitFor([&] { return Caption() == screen.caption || Caption() == screen.parentCaption; }))
        << Caption() << " instead of " << screen.caption;
    EXPECT_TRUE(Frame()->GetCurrentViewWindow() != NULL);
    EXPECT_TRUE(WaitFor([&] { return Enabled(Wizard::IDC_BACK) == (page > 0); }));
    EXPECT_TRUE(WaitFor([&] { return Enabled(Wizard::IDC_NEXT) == (page + 1 < screens.size()); }));
    // The bar is disabled while the page reads its items, as Back and Next are.
    EXPECT_TRUE(WaitFor([&] { return Enabled(Wizard::IDC_END); }));
    EXPECT_FALSE(::IsWindowVisible(Frame()->GetTreeView()->GetSafeHwnd()));
    EXPECT_FALSE(::IsWindowVisible(Frame()->GetOutlookBar().GetSafeHwnd()));
}

void PlayTheUser()
{
    // Demonstration log-in.
    ASSERT_TRUE(WaitFor([] { return FindDialogWithControl(IDC_PASSWORD_DEMO_MODE) != NULL; }));
    HWND login = FindDialogWithControl(IDC_PASSWORD_DEMO_MODE);
    ::Sleep(300);
    wintest::ClickAt(CentreOf(::GetDlgItem(login, IDC_PASSWORD_DEMO_MODE)));
    ASSERT_TRUE(WaitFor([login] { return ::IsDlgButtonChecked(login, IDC_PASSWORD_DEMO_MODE) == BST_CHECKED; }));
    wintest::ClickAt(CentreOf(::GetDlgItem(login, IDC_PASSWORD_OK)));

    // The profile never saw the wizard: its welcome text comes once the types are read.
    ASSERT_TRUE(WaitFor([] { return FindDialogWithControl(0xFFFF) != NULL; })) << "no welcome text";
    HWND welcome = FindDialogWithControl(0xFFFF);
    const std::string welcomeText = static_cast<LPCTSTR>(theApp.GetLdbh()->GetText(278));
    EXPECT_FALSE(welcomeText.empty());
    EXPECT_EQ(welcomeText, wintest::WindowText(::GetDlgItem(welcome, 0xFFFF)));
    wintest::SaveScreenshot(welcome, "wizard-welcome");
    ::Sleep(200);
    wintest::ClickAt(CentreOf(::GetDlgItem(welcome, IDOK)));
    ASSERT_TRUE(WaitFor([] { return WizardBar() != NULL; })) << "the wizard bar never came";
    EXPECT_TRUE(Frame()->IsWizardShown());
    // The buttons speak the program's language (German on a fresh profile): their texts
    // come with the bar's initial update, which may follow its showing on a busy machine.
    for (UINT id : {Wizard::IDC_BACK, Wizard::IDC_NEXT, Wizard::IDC_END}) {
        const std::string label = static_cast<LPCTSTR>(theApp.GetLdbh()->GetText(id));
        EXPECT_FALSE(label.empty()) << id;
        EXPECT_TRUE(WaitFor([&] { return wintest::WindowText(Button(id)) == label; }))
            << id << ": \"" << wintest::WindowText(Button(id)) << "\" instead of \"" << label << "\"";
    }

    const std::vector<WizardScreen> screens = WizardScreens();
    ASSERT_EQ(7u, screens.size());
    // Showing the first screen marked the wizard as run, for the demonstration only.
    EXPECT_EQ(1, static_cast<int>(theApp.GetProfileInt("Global", "FirstTimeWizardDemo", 0)));
    EXPECT_EQ(-7, static_cast<int>(theApp.GetProfileInt("Global", "FirstTimeWizard", -7)));

    for (size_t page = 0; page < screens.size(); ++page) {
        CheckPage(screens, page);
        if (::testing::Test::HasFatalFailure())
            return;
        char name[32];
        sprintf(name, "wizard-page-%u", static_cast<unsigned>(page + 1));
        Screenshot(name);
        if (page + 1 < screens.size())
            Press(Wizard::IDC_NEXT);
    }
    // Next is disabled on the seventh screen: a click there changes nothing.
    ::Sleep(200);
    wintest::ClickAt(CentreOf(Button(Wizard::IDC_NEXT)));
    ::Sleep(500);
    EXPECT_EQ(screens.back().view, Frame()->GetCurrentView());
    for (size_t page = screens.size() - 1; page > 0; --page) {
        SCOPED_TRACE("back");
        Press(Wizard::IDC_BACK);
        CheckPage(screens, page - 1);
        char name[32];
        sprintf(name, "wizard-back-%u", static_cast<unsigned>(page));
        Screenshot(name);
        if (::testing::Test::HasFatalFailure())
            return;
    }

    // End clears the work area and brings the tree and the outlook bar back.
    Press(Wizard::IDC_END);
    ASSERT_TRUE(WaitFor([] { return !Frame()->IsWizardShown() && WizardBar() == NULL; }));
    EXPECT_TRUE(WaitFor([] { return Frame()->GetCurrentViewWindow() == NULL; }));
    CTreeCtrl& tree = Frame()->GetTreeView()->GetTreeCtrl();
    // No screen is left: the caption names at most the folder the tree chose by itself
    // as it took the focus back (a folder's caption is its own text).
    HTREEITEM chosen = tree.GetSelectedItem();
    const std::string chosenText = chosen ? std::string(tree.GetItemText(chosen)) : std::string();
    EXPECT_EQ(chosenText, Caption());
    EXPECT_TRUE(::IsWindowVisible(tree.GetSafeHwnd()));
    EXPECT_TRUE(::IsWindowVisible(Frame()->GetOutlookBar().GetSafeHwnd()));
    EXPECT_EQ(2, Frame()->GetOutlookBar().GetFolderCount());
    HTREEITEM root = tree.GetRootItem();
    ASSERT_TRUE(root != NULL);
    // Basic and Advanced, the root's two folders, are open.
    HTREEITEM basic = tree.GetChildItem(root);
    ASSERT_TRUE(basic != NULL);
    HTREEITEM advanced = tree.GetNextSiblingItem(basic);
    ASSERT_TRUE(advanced != NULL);
    EXPECT_TRUE(tree.GetItemState(basic, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_TRUE(tree.GetItemState(advanced, TVIS_EXPANDED) & TVIS_EXPANDED);
    // The document's commands work again: Disconnect is offered.
    EXPECT_TRUE(wintest::WaitForReady(MainWindow()));
    HWND toolBar = ::GetDlgItem(MainWindow(), 0xE800);
    EXPECT_TRUE(WaitFor([toolBar] { return ::SendMessageA(toolBar, TB_ISBUTTONENABLED, ID_DISCONNECT, 0) != 0; }, 3000))
        << "Disconnect is off after the wizard";
    Screenshot("wizard-ended");

    // The wizard's first screen had its entry selected in the tree: after End that
    // entry is no longer selected, and a click on it shows its screen again.
    HTREEITEM first = static_cast<HTREEITEM>(theApp.GetDocument()->GetViewInfo()->GetViewTreeItem(screens.front().view));
    ASSERT_TRUE(first != NULL);
    EXPECT_NE(first, tree.GetSelectedItem());
    tree.EnsureVisible(first);
    EXPECT_TRUE(wintest::WaitForIdle(tree.GetSafeHwnd()));
    RECT entry;
    ASSERT_TRUE(tree.GetItemRect(first, &entry, TRUE));
    POINT click = {(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2};
    ::ClientToScreen(tree.GetSafeHwnd(), &click);
    wintest::ClickAt(click);
    EXPECT_TRUE(WaitFor([&] { return Caption() == screens.front().caption || Caption() == screens.front().parentCaption; }, 10000))
        << "the click on \"" << screens.front().caption << "\" was not answered: \"" << Caption() << "\"";
    EXPECT_TRUE(wintest::WaitForReady(MainWindow()));
    Screenshot("wizard-ended-screen-chosen");

    ::PostMessage(MainWindow(), WM_CLOSE, 0, 0);
}

DWORD WINAPI UserThread(LPVOID)
{
    PlayTheUser();
    if (::testing::Test::HasFailure() && MainWindow())
        ::PostMessage(MainWindow(), WM_CLOSE, 0, 0);
    return 0;
}

TEST(WizardInTheManager, AFreshProfileWalksTheWizardWithNextAndBackAndEndsIt)
{
    ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Norvane\\screens_wizard_program_test");
    ASSERT_TRUE(theApp.InitInstance());
    ASSERT_TRUE(MainWindow() != NULL);
    HANDLE user = ::CreateThread(NULL, 0, UserThread, NULL, 0, NULL);
    theApp.Run();
    ::WaitForSingleObject(user, 10000);
    ::CloseHandle(user);
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    return RUN_ALL_TESTS();
}
