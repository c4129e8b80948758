// The program's screens as a person meets them: the manager's own start-up and message
// loop on the main thread, logged in to the demonstration system, and a second thread
// that plays the user with real input and reads the windows back.
#include "ConnectionDialogIds.h"
#include "ControlTables.h"
#include "ListTables.h"
#include "DemoItemTable.h"
#include "Input.h"
#include "ItemTreeView.h"
#include "MainFrame.h"
#include "PbxParams.h"
#include "PbxViewInfo.h"
#include "Driver.h"
#include "Screenshot.h"
#include "ShellIds.h"
#include "SplitCompositions.h"
#include "StdButton.h"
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
    std::vector<bool> formsTheFamilyLacks;    // every control of the form's table is of a newer family
    bool cutOff = false;                      // a form's control lies where no scrolling reaches it
    std::vector<int> unlabelled;              // radio buttons and check boxes shown without a text
    std::vector<int> blank;                   // push buttons shown with neither text nor icon
    std::vector<int> newer;                   // controls shown that the system's family lacks
    std::vector<int> unnamedRows;             // rows of lists whose table names them, shown without a name
};

// The list table of a list: its own view's, or for a split view's list pane the split
// view's; null for a list whose rows are not named by its table.
const _PbxViewInfo::CListTable* NamedRowsTable(CStdListView* list)
{
    EView view = EViewNone;
    if (!CPbxViewInfo::GetViewId(list, view))
        return nullptr;
    const int version = Registry()->GetVersionIndex();
    const bool demonstration = theApp.IsDemoMode();
    const _PbxViewInfo::CListTable* table = _PbxViewInfo::FindListTable(view, version, demonstration);
    for (long id = EViewEmpty; !table && id <= EViewPbxInformation; ++id) {
        const _PbxViewInfo::CSplitComposition* split = _PbxViewInfo::FindSplitComposition(static_cast<EView>(id));
        if (split && split->m_listId == view)
            table = _PbxViewInfo::FindListTable(split->m_view, version, demonstration);
    }
    return table && table->m_rowCount > 0 ? table : nullptr;
}

// The control table of a form: its own view's, or for a split view's form pane the
// split view's.
const _PbxViewInfo::CControlTable* FormTable(CStdEntryFormView* form)
{
    const EView view = form->GetViewId();
    if (const _PbxViewInfo::CControlTable* table = _PbxViewInfo::FindControlTable(view))
        return table;
    for (long id = EViewEmpty; id <= EViewPbxInformation; ++id) {
        const _PbxViewInfo::CSplitComposition* split = _PbxViewInfo::FindSplitComposition(static_cast<EView>(id));
        if (split && split->m_formId == view)
            return _PbxViewInfo::FindControlTable(split->m_view);
    }
    return nullptr;
}

// Whether the form shows a control its table gives only to newer families than the
// connected system's.
bool IsOfANewerFamily(CStdEntryFormView* form, CWnd* control)
{
    const _PbxViewInfo::CControlTable* table = FormTable(form);
    for (int i = 0; table && i < table->m_controlCount; ++i)
        if (table->m_controls[i].m_controlId == static_cast<UINT>(control->GetDlgCtrlID()))
            return table->m_controls[i].m_lowestFamily > Registry()->GetVersionIndex();
    return false;
}

// A radio button or check box (of the dialog's own button class, not an owner-drawn one).
bool IsChoiceButton(CWnd* control)
{
    char className[32] = {};
    if (!::GetClassNameA(control->GetSafeHwnd(), className, sizeof className) || _stricmp(className, "Button") != 0)
        return false;
    switch (control->GetStyle() & BS_TYPEMASK) {
    case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE:
        return true;
    default:
        return false;
    }
}

// A push button a person sees nothing on: no text, and no icon painted (the toolkit's
// button paints its icon only when owner-drawn).
bool IsBlankPushButton(CWnd* control)
{
    char className[32] = {};
    const DWORD kind = control->GetStyle() & BS_TYPEMASK;
    if (!::GetClassNameA(control->GetSafeHwnd(), className, sizeof className) || _stricmp(className, "Button") != 0 ||
        (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON && kind != BS_OWNERDRAW) ||
        ::GetWindowTextLengthA(control->GetSafeHwnd()) > 0)
        return false;
    CXTButton* button = dynamic_cast<CXTButton*>(control);
    return kind != BS_OWNERDRAW || !button || !button->GetXIcon();
}

// Whether the form's record of the control asks for a text: the language's text of its
// id or of a caption id, or its own value's text (radio buttons).
bool RecordAsksForText(CStdEntryFormView* form, CWnd* control)
{
    CStdFormInterfaceControlArray* records = form->GetControls();
    CStdFormInterfaceControl* record = records ? records->FindControl(control->GetDlgCtrlID()) : nullptr;
    return !record || record->HasFunction(CStdFormInterfaceControl::EFunctionDataState) ||
           record->HasFunction(CStdFormInterfaceControl::EFunctionCaption);
}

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
            // Each row the table names shows its name in the first column.
            for (int row = 0; NamedRowsTable(list) && row < list->GetListCtrl().GetItemCount(); ++row) {
                CString name;
                if (!list->GetItemText(name, row, 0) || name.IsEmpty())
                    reading.unnamedRows.push_back(row);
            }
        }
        std::vector<CStdEntryFormView*> forms;
        CollectVisible(screen, forms);
        for (CStdEntryFormView* form : forms) {
            int controls = 0;
            for (CWnd* child = form->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
                if (!(child->GetStyle() & WS_VISIBLE))
                    continue;
                ++controls;
                if (!IsReachable(form, child))
                    reading.cutOff = true;
                if (IsChoiceButton(child) && ::GetWindowTextLengthA(child->GetSafeHwnd()) == 0 && RecordAsksForText(form, child))
                    reading.unlabelled.push_back(child->GetDlgCtrlID());
                if (IsBlankPushButton(child))
                    reading.blank.push_back(child->GetDlgCtrlID());
                if (IsOfANewerFamily(form, child))
                    reading.newer.push_back(child->GetDlgCtrlID());
            }
            reading.forms.push_back(controls);
            reading.formViews.push_back(form->GetViewId());
            const _PbxViewInfo::CControlTable* table = FormTable(form);
            bool lacked = table && table->m_controlCount > 0;
            for (int i = 0; lacked && i < table->m_controlCount; ++i)
                lacked = table->m_controls[i].m_lowestFamily > Registry()->GetVersionIndex();
            reading.formsTheFamilyLacks.push_back(lacked);
        }
    });
    return reading;
}

// While the extensions' form shows no row of its list (its name field empty) its combo
// boxes stand shown and empty: only a list's in-cell editors wait hidden for their cell.
void ExpectTheExtensionsCombosShownWithNoRowChosen()
{
    char name[64] = "?";
    std::vector<UINT> hidden;
    OnUiThread([&name, &hidden] {
        CWnd* screen = Frame()->GetCurrentViewWindow();
        CWnd* split = screen ? FindViewWindow(screen, EViewExtensionsGeneral) : nullptr;
        std::vector<CStdEntryFormView*> forms;
        std::vector<CStdListView*> lists;
        if (split) {
            CollectVisible(split, forms);
            CollectVisible(split, lists);
        }
        if (forms.empty() || lists.empty())
            return;
        ::GetDlgItemTextA(forms.front()->GetSafeHwnd(), 1359, name, sizeof name);
        for (UINT id : {1043u, 1042u, 1618u}) {
            CWnd* combo = forms.front()->GetDlgItem(static_cast<int>(id));
            if (!combo || !combo->IsWindowVisible())
                hidden.push_back(id);
        }
    });
    EXPECT_STREQ("", name) << "view 20 opened showing an extension";
    EXPECT_EQ(std::vector<UINT>(), hidden) << "view 20's combo boxes with no row chosen";
}

// A message a screen shows as it opens (the LCR screen's note that it corrected codes of
// the demonstration data) is read and answered with OK, as a person does: left open, it
// stood over every later screen. Its text goes to the test's output.
void AnswerTheMessageOf(long view)
{
    const int kMessageText = 0xFFFF;
    HWND box = FindDialogWithControl(kMessageText);
    if (!box || !::GetDlgItem(box, IDOK))
        return;
    char text[512] = {};
    ::GetDlgItemTextA(box, kMessageText, text, sizeof text);
    printf("view %ld shows the message: %s\n", view, text);
    wintest::ClickAt(CentreOf(::GetDlgItem(box, IDOK)));
    EXPECT_TRUE(WaitFor([box] { return !::IsWindow(box) || !::IsWindowVisible(box); }, 5000)) << "the message stays";
    wintest::WaitForReady(Tree().GetSafeHwnd());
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
        AnswerTheMessageOf(id);
        if (view == EViewExtensionsGeneral && strcmp(family, "newest") == 0)
            ExpectTheExtensionsCombosShownWithNoRowChosen();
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
            if (screen.formViews[i] != EViewEmpty && !screen.formsTheFamilyLacks[i])
                EXPECT_GT(screen.forms[i], 0) << "a form without controls, view " << screen.formViews[i];
        if (screen.cutOff)
            cutOff += " " + std::to_string(id);
        EXPECT_EQ(std::vector<int>(), screen.unlabelled) << "radio buttons or check boxes without a label";
        EXPECT_EQ(std::vector<int>(), screen.blank) << "buttons with neither text nor icon";
        EXPECT_EQ(std::vector<int>(), screen.newer) << "controls of a newer family";
        EXPECT_EQ(std::vector<int>(), screen.unnamedRows) << "list rows without their names";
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

// The demonstration data set's value of item at row (column 0); null when it has none.
const DemoData::Cell* DemoValue(CTI_CFG_ID item, int row)
{
    const DemoData::ItemEntry* entry = DemoData::FindItem(DemoData::ItemTable(), item);
    for (const DemoData::Cell* cell = entry ? entry->rows : nullptr; cell && !cell->IsEnd(); ++cell)
        if (cell->row == row && cell->column == 0)
            return cell;
    return nullptr;
}

// The demonstration row whose name (item 6) the list shows in the row a person clicked.
int DemoRowNamed(CStdListView* list, int listRow)
{
    int found = -1;
    OnUiThread([list, listRow, &found] {
        CString name;
        const int column = list->FindColumnOfItem(6);
        if (column < 0 || !list->GetItemText(name, listRow, column))
            return;
        for (int row = 0; const DemoData::Cell* cell = DemoValue(6, row); ++row)
            if (cell->kind == DemoData::ValueKind::Text && name == cell->text)
                found = row;
    });
    return found;
}

// Where the form's bound edits, radio buttons and check boxes disagree with the
// demonstration row: "control: shown / expected" for each.
std::string DisagreementsWithDemoRow(CStdEntryFormView* form, EView view, int row)
{
    std::string disagreements;
    OnUiThread([form, view, row, &disagreements] {
        const _PbxViewInfo::CControlTable* table = _PbxViewInfo::FindControlTable(view);
        for (int i = 0; table && i < table->m_controlCount; ++i) {
            const _PbxViewInfo::CControlRow& control = table->m_controls[i];
            const DemoData::Cell* cell = control.m_item ? DemoValue(control.m_item, row) : nullptr;
            CWnd* window = form->GetDlgItem(control.m_controlId);
            if (!cell || !window)
                continue;
            std::string shown, expected;
            switch (control.m_kind) {
            case _PbxViewInfo::ControlEdit: {
                char text[128] = {};
                ::GetWindowTextA(window->GetSafeHwnd(), text, sizeof text);
                shown = text;
                expected = cell->text ? cell->text : "";
                break;
            }
            case _PbxViewInfo::ControlRadioButton:
                shown = std::to_string(window->SendMessage(BM_GETCHECK));
                expected = cell->number == control.m_value ? "1" : "0";
                break;
            case _PbxViewInfo::ControlCheckBox:
                shown = std::to_string(window->SendMessage(BM_GETCHECK));
                expected = std::to_string(cell->number);
                break;
            default:
                continue;
            }
            if (shown != expected)
                disagreements += std::to_string(control.m_controlId) + ": " + shown + " / " + expected + "; ";
        }
    });
    return disagreements;
}

// The extensions' form edits the rows chosen in its list: each row a person clicks shows
// that extension's values of the demonstration data set (name, dial mode, caller id,
// charge, terminal, permissions), and another row other values. The pickup group's form
// edits fixed cells: the list's rows leave it as it was.
void RowsChosenInTheListReachTheFormWhereItEditsThem()
{
    CSplitPanes panes = ShowSplitView(EViewExtensionsGeneral);
    ASSERT_TRUE(panes.form && panes.list) << "view 20";
    ASSERT_GE(panes.list->GetListCtrl().GetItemCount(), 2);
    std::vector<std::string> contents;
    for (int listRow : {0, 1}) {
        SCOPED_TRACE("view 20, list row " + std::to_string(listRow));
        ClickListRow(panes.list, listRow);
        const int row = DemoRowNamed(panes.list, listRow);
        ASSERT_GE(row, 0) << "the clicked row names no extension of the demonstration";
        EXPECT_EQ("", DisagreementsWithDemoRow(panes.form, EViewExtensionsGeneral, row));
        contents.push_back(FormContents(panes.form));
        EXPECT_FALSE(wintest::SaveScreenshot(MainWindow(), ("screens/rows-20-" + std::to_string(listRow)).c_str()).empty());
    }
    EXPECT_NE(contents[0], contents[1]) << "view 20";

    panes = ShowSplitView(EViewPickupGroup);
    ASSERT_TRUE(panes.form && panes.list) << "view 33";
    ASSERT_GE(panes.list->GetListCtrl().GetItemCount(), 2);
    const std::string before = FormContents(panes.form);
    for (int listRow : {0, 1}) {
        ClickListRow(panes.list, listRow);
        EXPECT_EQ(before, FormContents(panes.form)) << "view 33, list row " << listRow;
    }
    EXPECT_FALSE(wintest::SaveScreenshot(MainWindow(), "screens/rows-33").empty());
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

// Tools > Language > English (the second language of the menu). The menu's own way
// there is the keyboard test's; here only the texts after the switch count.
void SwitchToEnglish()
{
    ::PostMessage(MainWindow(), WM_COMMAND, ID_LANGUAGE_FIRST + 1, 0);
    ASSERT_TRUE(WaitFor([] {
        const std::vector<std::string> bar = wintest::MenuBarTexts(MainWindow());
        return !bar.empty() && bar.front() == "File";
    }, 5000));
    wintest::WaitForReady(MainWindow());
}

// The demonstration reports the newest family; a parameter record of the oldest one
// stands in for a system of that family. Its walk reads the English texts (the newest
// family's read the German ones).
void TheOldestFamilysViewsOpen()
{
    SwitchToEnglish();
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
