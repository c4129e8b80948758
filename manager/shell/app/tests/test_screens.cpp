// The program's screens as a person meets them: the manager's own start-up and message
// loop on the main thread, logged in to the demonstration system, and a second thread
// that plays the user with real input and reads the windows back.
#include "ConnectionDialogIds.h"
#include "Input.h"
#include "ItemTreeView.h"
#include "MainFrame.h"
#include "PbxParams.h"
#include "PbxViewInfo.h"
#include "Driver.h"
#include "Screenshot.h"
#include "ShellIds.h"
#include "StdEntryFormView.h"
#include "StdListView.h"
#include "StdSplitView.h"
#include "StdTabView.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include "ViewClassDirectory.h"
#include "ViewTrees.h"
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <functional>
#include <set>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

using namespace _PbxViewInfo;

namespace {

CTavrelApp theApp;

using wintest::CentreOf;
using wintest::WaitFor;

// A visible window of the program's thread (a dialog, a message box) holding the control.
HWND FindDialogWithControl(int controlId) { return wintest::FindThreadWindowWithControl(theApp.m_nThreadID, controlId); }

HWND MainWindow() { return theApp.m_pMainWnd ? theApp.m_pMainWnd->GetSafeHwnd() : NULL; }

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

// Work on the user-interface thread: a window of that thread runs the task it is sent.
const UINT kRunTask = WM_APP + 77;
HWND g_taskWindow = NULL;

LRESULT CALLBACK TaskWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunTask) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 1;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

void CreateTaskWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TaskWindowProc;
    wc.hInstance = ::GetModuleHandleA(NULL);
    wc.lpszClassName = "ScreensTestTasks";
    ::RegisterClassA(&wc);
    g_taskWindow = ::CreateWindowA("ScreensTestTasks", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, wc.hInstance, NULL);
}

void OnUiThread(const std::function<void()>& task)
{
    ::SendMessageA(g_taskWindow, kRunTask, 0, reinterpret_cast<LPARAM>(&task));
}

CMainFrame* Frame() { return DYNAMIC_DOWNCAST(CMainFrame, theApp.m_pMainWnd); }
CPbxViewInfo* Registry() { return theApp.GetDocument()->GetViewInfo(); }

std::string TabCaption(CStdTabView* tab, int page)
{
    TCITEMA item = {};
    char text[80] = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    tab->GetTabCtrl().SendMessage(TCM_GETITEMA, page, reinterpret_cast<LPARAM>(&item));
    return text;
}

// The window bound to view in the screen: the screen itself, a page or a pane.
CWnd* FindViewWindow(CWnd* window, EView view)
{
    EView id = EViewNone;
    if (CPbxViewInfo::GetViewId(window, id) && id == view)
        return window;
    for (CWnd* child = window->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
        if (CWnd* found = FindViewWindow(child, view))
            return found;
    return nullptr;
}

template <class T>
void CollectVisible(CWnd* window, std::vector<T*>& found)
{
    if (!(window->GetStyle() & WS_VISIBLE))
        return;
    if (T* match = dynamic_cast<T*>(window))
        found.push_back(match);
    for (CWnd* child = window->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
        CollectVisible(child, found);
}

// A control of a form is reached when it lies inside the window, or inside the form's
// scroll range with the scroll bar of that direction shown.
bool IsReachable(CStdEntryFormView* form, CWnd* control)
{
    CRect client, r;
    form->GetClientRect(&client);
    control->GetWindowRect(&r);
    form->ScreenToClient(&r);
    const CPoint position = form->GetScrollPosition();
    const CSize total = form->GetTotalSize();
    r.OffsetRect(position);  // where the control lies on the whole form
    const DWORD style = form->GetStyle();
    const bool down = r.bottom <= client.bottom + 2 || ((style & WS_VSCROLL) && r.bottom <= total.cy + 2);
    const bool right = r.right <= client.right + 2 || ((style & WS_HSCROLL) && r.right <= total.cx + 2);
    return down && right;
}

// What a person sees of one screen, read on the user-interface thread.
struct CScreenReading {
    bool shown = false;
    bool visible = false;
    std::string caption;
    std::vector<EView> pages;
    std::vector<std::string> pageCaptions;
    std::vector<EView> expectedPages;
    std::vector<std::string> expectedCaptions;
    std::vector<std::pair<int, int>> lists;   // columns, rows of each visible list
    std::vector<int> forms;                   // controls of each visible form
    std::vector<EView> formViews;
    bool cutOff = false;                      // a form's control lies where no scrolling reaches it
    std::vector<int> unlabelled;              // radio buttons shown without a text
};

CScreenReading ShowAndRead(EView view)
{
    CScreenReading reading;
    OnUiThread([view, &reading] {
        CMainFrame* frame = Frame();
        CTavrelDoc* doc = theApp.GetDocument();
        reading.shown = frame->ShowView(doc, view);
    });
    wintest::WaitForReady(Tree().GetSafeHwnd());
    OnUiThread([view, &reading] {
        CMainFrame* frame = Frame();
        CWnd* screen = frame->GetCurrentViewWindow();
        char caption[128] = {};
        ::GetWindowTextA(frame->GetCaptionBar(), caption, sizeof caption);
        reading.caption = caption;
        CWnd* window = screen ? FindViewWindow(screen, view) : nullptr;
        // A dedicated screen that is no bindable view is the screen itself.
        if (!window && frame->GetCurrentView() == view)
            window = screen;
        reading.visible = window && window->IsWindowVisible();
        if (CStdTabView* tab = DYNAMIC_DOWNCAST(CStdTabView, window)) {
            for (int i = 0; i < tab->GetPageCount(); ++i) {
                reading.pages.push_back(CStdTabView::GetPageViewId(tab->GetPage(i)));
                reading.pageCaptions.push_back(TabCaption(tab, i));
            }
            std::vector<EView> children;
            GetChildViews(Registry()->GetCurrentViewTree(), view, children);
            for (EView child : children) {
                CViewMapItem* record = nullptr;
                CString text;
                if (Registry()->LookupView(child, record) && record->GetCaption(text)) {
                    reading.expectedPages.push_back(child);
                    reading.expectedCaptions.push_back(static_cast<LPCTSTR>(text));
                }
            }
        }
        if (!screen)
            return;
        std::vector<CStdListView*> lists;
        CollectVisible(screen, lists);
        for (CStdListView* list : lists)
        {
            CHeaderCtrl* header = list->GetListCtrl().GetHeaderCtrl();
            reading.lists.push_back(std::make_pair(header ? header->GetItemCount() : 0, list->GetListCtrl().GetItemCount()));
        }
        std::vector<CStdEntryFormView*> forms;
        CollectVisible(screen, forms);
        for (CStdEntryFormView* form : forms) {
            int controls = 0;
            char className[32] = {};
            for (CWnd* child = form->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
                if (!(child->GetStyle() & WS_VISIBLE))
                    continue;
                ++controls;
                if (!IsReachable(form, child))
                    reading.cutOff = true;
                const DWORD kind = child->GetStyle() & BS_TYPEMASK;
                if ((kind == BS_AUTORADIOBUTTON || kind == BS_RADIOBUTTON) && ::GetWindowTextLengthA(child->GetSafeHwnd()) == 0 &&
                    ::GetClassNameA(child->GetSafeHwnd(), className, sizeof className) && _stricmp(className, "Button") == 0)
                    reading.unlabelled.push_back(child->GetDlgCtrlID());
            }
            reading.forms.push_back(controls);
            reading.formViews.push_back(form->GetViewId());
        }
    });
    return reading;
}

// Every view of the view table, opened through the frame and the registry as the tree
// opens it: tab pages in the tree's order with their captions, lists with columns and
// the demonstration's rows, forms with their controls; a picture of each.
void EveryViewOpens(const char* family, const std::set<EView>& only = std::set<EView>())
{
    std::string report, missing, cutOff;
    for (long id = EViewEmpty; id <= EViewPbxInformation; ++id) {
        const EView view = static_cast<EView>(id);
        CViewMapItem* record = nullptr;
        if (!Registry()->LookupView(view, record) || !record->m_className || (!only.empty() && !only.count(view)))
            continue;
        // The dedicated screens other modules are still building: the frame cannot show
        // them yet (as tab pages they stand as placeholders).
        if (strcmp(record->m_className, "CStdEntryFormView") != 0 && !FindViewClass(record->m_className)) {
            CViewMapItem* parent = nullptr;
            const bool page = Registry()->LookupView(GetParentView(Registry()->GetCurrentViewTree(), view), parent) &&
                              parent->m_className && strcmp(parent->m_className, "CStdTabView") == 0;
            if (!page) {
                missing += " " + std::to_string(id);
                continue;
            }
        }
        SCOPED_TRACE(std::string(family) + " view " + std::to_string(id));
        const CScreenReading screen = ShowAndRead(view);
        EXPECT_TRUE(screen.shown);
        EXPECT_TRUE(screen.visible) << "no window shows the view";
        if (view != EViewEmpty)
            EXPECT_FALSE(screen.caption.empty());
        EXPECT_EQ(screen.expectedPages, screen.pages);
        EXPECT_EQ(screen.expectedCaptions, screen.pageCaptions);
        for (const std::pair<int, int>& list : screen.lists) {
            EXPECT_GT(list.first, 0) << "a list without columns";
            if (list.second == 0)
                report += "  view " + std::to_string(id) + ": a list without rows\n";
        }
        for (size_t i = 0; i < screen.forms.size(); ++i)
            if (screen.formViews[i] != EViewEmpty)
                EXPECT_GT(screen.forms[i], 0) << "a form without controls, view " << screen.formViews[i];
        if (screen.cutOff)
            cutOff += " " + std::to_string(id);
        EXPECT_EQ(std::vector<int>(), screen.unlabelled) << "radio buttons without a label";
        char name[64];
        snprintf(name, sizeof name, "screens/%s-%03ld", family, id);
        EXPECT_FALSE(wintest::SaveScreenshot(MainWindow(), name).empty());
    }
    if (!report.empty())
        printf("%s family:\n%s", family, report.c_str());
    // A form taller or wider than its pane scrolls to its last controls.
    EXPECT_EQ("", cutOff) << family << " family, views whose form is cut off";
    if (!missing.empty())
        printf("%s family, screens not in this program yet:%s\n", family, missing.c_str());
}

// The visible form and list of a split view, found on the user-interface thread.
struct CSplitPanes {
    CStdEntryFormView* form = nullptr;
    CStdListView* list = nullptr;
};

CSplitPanes ShowSplitView(EView view)
{
    ShowAndRead(view);
    CSplitPanes panes;
    OnUiThread([view, &panes] {
        CWnd* screen = Frame()->GetCurrentViewWindow();
        CWnd* split = screen ? FindViewWindow(screen, view) : nullptr;
        if (!split)
            return;
        std::vector<CStdEntryFormView*> forms;
        std::vector<CStdListView*> lists;
        CollectVisible(split, forms);
        CollectVisible(split, lists);
        panes.form = forms.empty() ? nullptr : forms.front();
        panes.list = lists.empty() ? nullptr : lists.front();
    });
    return panes;
}

// The texts and choices a person reads on a form: window texts and combo selections.
std::string FormContents(CStdEntryFormView* form)
{
    std::string contents;
    OnUiThread([form, &contents] {
        for (CWnd* child = form->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
            if (!(child->GetStyle() & WS_VISIBLE))
                continue;
            char text[256] = {};
            ::GetWindowTextA(child->GetSafeHwnd(), text, sizeof text);
            const LRESULT checked = child->SendMessage(BM_GETCHECK);
            const LRESULT chosen = child->SendMessage(CB_GETCURSEL);
            contents += std::to_string(child->GetDlgCtrlID()) + "=" + text + "/" + std::to_string(checked) + "/" +
                        std::to_string(chosen) + ";";
        }
    });
    return contents;
}

void ClickListRow(CStdListView* list, int row)
{
    POINT click = {};
    OnUiThread([list, row, &click] {
        CRect r;
        list->GetListCtrl().GetItemRect(row, &r, LVIR_LABEL);
        click = CPoint(r.left + 4, (r.top + r.bottom) / 2);
        list->GetListCtrl().ClientToScreen(&click);
    });
    wintest::ClickAt(click);
    ASSERT_TRUE(WaitFor([list, row] {
        return list->GetListCtrl().GetItemState(row, LVIS_SELECTED) == LVIS_SELECTED;
    }, 5000)) << "row " << row;
    wintest::WaitForReady(Tree().GetSafeHwnd());
    ::Sleep(200);
}

// What the split view's form shows with the list's first row chosen, then its second;
// a picture of the second.
std::pair<std::string, std::string> FormForTwoRows(EView view, CStdEntryFormView*& form)
{
    const CSplitPanes panes = ShowSplitView(view);
    form = panes.form;
    std::pair<std::string, std::string> contents;
    if (!panes.form || !panes.list || panes.list->GetListCtrl().GetItemCount() < 2) {
        ADD_FAILURE() << "view " << view << " has no form, or no list of two rows";
        return contents;
    }
    ClickListRow(panes.list, 0);
    contents.first = FormContents(panes.form);
    ClickListRow(panes.list, 1);
    contents.second = FormContents(panes.form);
    EXPECT_FALSE(wintest::SaveScreenshot(MainWindow(), ("screens/rows-" + std::to_string(view)).c_str()).empty());
    return contents;
}

// The extensions' form edits the rows chosen in its list: another row shows another
// extension. The pickup group's form edits fixed cells: the list's rows leave it be.
void RowsChosenInTheListReachTheFormWhereItEditsThem()
{
    CStdEntryFormView* form = nullptr;
    const std::pair<std::string, std::string> extensions = FormForTwoRows(EViewExtensionsGeneral, form);
    EXPECT_NE(extensions.first, extensions.second) << "view 20";
    char name[64] = {};
    if (form)
        ::GetDlgItemTextA(form->GetSafeHwnd(), 1359, name, sizeof name);
    EXPECT_STRNE("", name) << "the chosen extension's name";
    const std::pair<std::string, std::string> pickup = FormForTwoRows(EViewPickupGroup, form);
    EXPECT_EQ(pickup.first, pickup.second) << "view 33";
}

void TheRestrictedViewsOpen()
{
    ::PostMessage(MainWindow(), WM_COMMAND, ID_RESTRICTED_MODE, 0);
    ASSERT_TRUE(WaitFor([] { return FindDialogWithControl(IDYES) != NULL; }));
    HWND question = FindDialogWithControl(IDYES);
    ::Sleep(300);
    wintest::ClickAt(CentreOf(::GetDlgItem(question, IDYES)));
    ASSERT_TRUE(WaitFor([] { return Frame()->IsRestrictedMode(); }));
    EveryViewOpens("restricted", {EViewTimers, EViewTimersSystem, EViewTimersSingle, EViewTimersTable, EViewSystemSettings,
                                  EViewHardwareSettings});
    ::PostMessage(MainWindow(), WM_COMMAND, ID_RESTRICTED_MODE, 0);
    ASSERT_TRUE(WaitFor([] { return !Frame()->IsRestrictedMode(); }));
}

// The demonstration reports the newest family; a parameter record of the oldest one
// stands in for a system of that family.
void TheOldestFamilysViewsOpen()
{
    OnUiThread([] {
        CPbxParams params;
        params.m_firmwareBuild = "QS73T5.00.001";
        Registry()->SetSystemVersion(params);
        Frame()->GetTreeView()->FillTree();
    });
    ASSERT_EQ(0, Registry()->GetVersionIndex());
    EveryViewOpens("oldest");
}

void PlayTheUser()
{
    LogInToTheDemonstration();
    if (::testing::Test::HasFatalFailure())
        return;
    TheTreeKeepsTheKeyboardWhileScreensAreRead();
    EveryViewOpens("newest");
    RowsChosenInTheListReachTheFormWhereItEditsThem();
    TheRestrictedViewsOpen();
    TheOldestFamilysViewsOpen();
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
    CreateTaskWindow();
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
