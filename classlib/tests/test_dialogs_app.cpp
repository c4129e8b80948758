// Menu search, the application dialog's menu update and the data-exchange
// routines, on real dialogs from this program's resources.
#include <gtest/gtest.h>
#include "WindowTestKit.h"
#include "tolbak/MenuUtil.h"
#include "tolbak/AppDialog.h"
#include "tolbak/DDX.h"
#include "tolbak/StrArray.h"
#include "tolbak/WStrArray.h"
#include "WideText.h"
#include <string>
#include <vector>

namespace {

// These numbers must match the program's resources; a mismatch shows up as a failed Create or
// LoadMenu.
const UINT IDD_APP = 200, IDD_EXCHANGE = 201, IDM_APP = 300, IDS_CHOOSE = 400;
const UINT ID_HANDLED = 40001, ID_NOTHING = 40002, ID_CHECKED = 40003, ID_DEEP = 40010, ID_DEEPEST = 40011,
           ID_SYSTEM_RANGE = 0xF001, ID_PLAIN = 40020;

class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp("TolbakDialogTest") {}
};
// MFC needs its one application object before AfxWinInit runs, so it is a global, constructed
// ahead of main.
CTestApp theApp;

// ---------------------------------------------------------------------------
// Menu search

TEST(MenuUtil, FindsPopupsAndTheMenusHoldingCommands)
{
    // The tests rely on the positions in this menu: item 4 of the first popup opens a second
    // popup, whose item 1 opens the third.
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDM_APP));
    CMenu* file = menu.GetSubMenu(0);
    CMenu* more = file->GetSubMenu(4);
    CMenu* deeper = more->GetSubMenu(1);
    ASSERT_TRUE(more && deeper);

    // A popup has no command id, so the search takes its handle cut to UINT. The id of a plain
    // command finds nothing this way.
    EXPECT_EQ(more->m_hMenu, CMenuUtil::_GetMenuFromID(file->m_hMenu, (UINT)(UINT_PTR)more->m_hMenu));
    EXPECT_EQ(nullptr, CMenuUtil::_GetMenuFromID(file->m_hMenu, ID_HANDLED));
    // A plain command: the menu that holds it; the top menu's own item: the menu passed in.
    EXPECT_EQ(deeper->m_hMenu, CMenuUtil::FindPopupMenuFromID(&menu, ID_DEEPEST)->GetSafeHmenu());
    // Here the very object passed in comes back, so pointers are compared; for nested popups only
    // the menu handles can be.
    EXPECT_EQ(&menu, CMenuUtil::FindPopupMenuFromID(&menu, ID_PLAIN));
    EXPECT_EQ(nullptr, CMenuUtil::FindPopupMenuFromID(&menu, 12345));

    // The free search answers permanent objects only: these popups have none.
    EXPECT_EQ(nullptr, FindPopupMenuFromID(&menu, ID_DEEP));
    EXPECT_EQ(&menu, FindPopupMenuFromID(&menu, ID_PLAIN));
    // A popup two levels deep, found by its handle whatever the id.
    EXPECT_EQ(deeper->m_hMenu, FindPopupMenuFromID(&menu, 999, (UINT)(UINT_PTR)deeper->m_hMenu)->GetSafeHmenu());
    EXPECT_EQ(nullptr, FindPopupMenuFromID(&menu, 0, 0x12345));
}

// ---------------------------------------------------------------------------
// Application dialog

bool dialogDeleted = false;

// Gives each kind of menu item a case: ID_HANDLED has a command handler, ID_CHECKED only an update
// handler and ID_NOTHING neither. The destructor sets a flag, so a test can see that the dialog
// deleted itself.
class CMenuDialog : public CAppDialog
{
public:
    CMenuDialog() : CAppDialog(IDD_APP) {}
    ~CMenuDialog() override { dialogDeleted = true; }

protected:
    // Does nothing when called; its entry in the message map is what keeps the menu item enabled.
    afx_msg void OnHandled() {}
    afx_msg void OnUpdateChecked(CCmdUI* state)
    {
        state->Enable(TRUE);
        state->SetCheck(1);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuDialog, CAppDialog)
    ON_COMMAND(ID_HANDLED, OnHandled)
    ON_UPDATE_COMMAND_UI(ID_CHECKED, OnUpdateChecked)
END_MESSAGE_MAP()

struct MenuStates
{
    UINT handled = 0, nothing = 0, checked = 0, systemRange = 0;
    // Stays false until an open popup was examined. Without it, states that are all zero would
    // look like enabled items.
    bool read = false;
};
MenuStates states;

// Runs inside the menu's tracking loop, after the popup was updated and shown.
void CALLBACK WhileMenuOpen(HWND, UINT, UINT_PTR timer, DWORD)
{
    // A timer repeats until it is killed, and this one must act once per attempt.
    KillTimer(NULL, timer);
    // #32768 is the class name Windows gives to its menu windows.
    HWND popup = FindWindowA("#32768", NULL);
    if (!popup || !IsWindowVisible(popup))
        return;   // the click did not open the menu
    HWND owner = FindWindowA(NULL, "Application dialog");
    HMENU file = GetSubMenu(GetMenu(owner), 0);
    states.handled = GetMenuState(file, ID_HANDLED, MF_BYCOMMAND);
    states.nothing = GetMenuState(file, ID_NOTHING, MF_BYCOMMAND);
    states.checked = GetMenuState(file, ID_CHECKED, MF_BYCOMMAND);
    states.systemRange = GetMenuState(file, ID_SYSTEM_RANGE, MF_BYCOMMAND);
    states.read = true;
    windowtest::SaveScreenshot(popup, "app_dialog_menu");
    // Ends the menu's own message loop, so that the pump in OpenFileMenu gets control back.
    EndMenu();
}

// Opens the first menu by a real click and returns the item states that WhileMenuOpen recorded.
// The open menu runs a loop of its own inside the dispatch of the click, so only a timer can look
// at it meanwhile.
MenuStates OpenFileMenu(CAppDialog& dialog)
{
    states = MenuStates();
    dialog.SetForegroundWindow();
    windowtest::Pump(100);
    RECT item;
    GetMenuItemRect(dialog.m_hWnd, ::GetMenu(dialog.m_hWnd), 0, &item);
    // Another test program may take the mouse meanwhile: click again until the menu opened.
    for (int attempt = 0; attempt < 5 && !states.read; ++attempt)
    {
        dialog.SetForegroundWindow();
        // Set before the click, since no code here runs again until the menu has closed.
        SetTimer(NULL, 0, 300, WhileMenuOpen);
        windowtest::ClickAt((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        windowtest::PumpUntil([] { return states.read; }, 2000);
    }
    windowtest::Pump(100);
    return states;
}

TEST(AppDialog, MenuItemsFollowTheirHandlersAndTheDialogDeletesItself)
{
    dialogDeleted = false;
    // Must come from the heap and is never deleted here, because the dialog deletes itself when
    // its window is destroyed.
    CMenuDialog* dialog = new CMenuDialog;
    ASSERT_TRUE(dialog->Create(IDD_APP));
    EXPECT_EQ((UINT)IDD_APP, dialog->m_nIDHelp);
    windowtest::SaveScreenshot(dialog->m_hWnd, "app_dialog");

    MenuStates open = OpenFileMenu(*dialog);
    ASSERT_TRUE(open.read);
    EXPECT_EQ(0u, open.handled & MF_GRAYED);
    EXPECT_NE(0u, open.nothing & MF_GRAYED);    // no handler, below 0xF000
    EXPECT_NE(0u, open.checked & MF_CHECKED);   // its update handler enables and checks it
    EXPECT_EQ(0u, open.checked & MF_GRAYED);
    EXPECT_EQ(0u, open.systemRange & MF_GRAYED);

    // The first opening left this item grayed, so it is enabled by hand. With the automatic update
    // off, the second opening must leave it that way.
    EnableMenuItem(::GetMenu(dialog->m_hWnd), ID_NOTHING, MF_BYCOMMAND | MF_ENABLED);
    dialog->m_bAutoMenuEnable = false;
    open = OpenFileMenu(*dialog);
    ASSERT_TRUE(open.read);
    EXPECT_EQ(0u, open.nothing & MF_GRAYED);

    // From here on the pointer is dead; only the global flag may be read.
    dialog->DestroyWindow();
    EXPECT_TRUE(dialogDeleted);
}

// ---------------------------------------------------------------------------
// Data exchange

class CExchangeDialog : public CDialog
{
public:
    CExchangeDialog() : CDialog(IDD_EXCHANGE) {}
    std::string Text(int id)
    {
        CString text;
        GetDlgItemText(id, text);
        return (LPCSTR)text;
    }
    std::vector<std::string> ComboItems()
    {
        std::vector<std::string> items;
        // The object behind GetDlgItem need not be a CComboBox; the cast works because the calls
        // used here only send messages to the window.
        CComboBox* combo = (CComboBox*)GetDlgItem(1002);
        for (int i = 0; i < combo->GetCount(); ++i)
        {
            CString text;
            combo->GetLBText(i, text);
            items.push_back((LPCSTR)text);
        }
        return items;
    }
};

std::vector<std::string> Items(CStrArray& array)
{
    std::vector<std::string> items;
    for (int i = 0; i < array.GetSize(); ++i)
        items.push_back((LPCSTR)array[i]);
    return items;
}
typedef std::vector<std::string> Texts;

// Creates a new dialog for each test, so texts, lists and selections never carry over.
class Exchange : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create(IDD_EXCHANGE)); }
    void TearDown() override { dialog.DestroyWindow(); }

    // Puts the text into the edit control and runs the range check on it. A refusal arrives as a
    // CUserException, which is turned into false here and freed with Delete, as MFC exceptions
    // are.
    bool RangePasses(const char* text, long minimum, long maximum)
    {
        dialog.SetDlgItemText(1001, text);
        CDataExchange dx(&dialog, TRUE);
        try
        {
            CDDX::DDVEditIntegerRange(&dx, 1001, minimum, maximum);
            return true;
        }
        catch (CUserException* e)
        {
            e->Delete();
            return false;
        }
    }

    CExchangeDialog dialog;
};

TEST_F(Exchange, IntegerRangeAcceptsDigitsOnly)
{
    struct Case
    {
        const char* text;
        bool passes;
    } cases[] = {
        {" 12 ", true}, {"1", true}, {"20", true}, {"12a", false}, {"-3", false}, {"21", false}, {"0", false},
        // Digit runs too long for a number must not wrap round into the range.
        {"4294967297", false}, {"99999999999999999999", false}, {"4294967296", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.passes, RangePasses(c.text, 1, 20)) << c.text;
    // An empty field counts as 0, so it passes only where the range includes 0.
    EXPECT_TRUE(RangePasses("", 0, 20));
    EXPECT_FALSE(RangePasses("", 1, 20));
    // The largest long is itself a valid value and must not be mistaken for an overflow.
    EXPECT_TRUE(RangePasses("2147483647", 0, 2147483647));
}

TEST_F(Exchange, EditAndRadio)
{
    int number = 42;
    // FALSE moves variables into the controls; TRUE, used for save below, moves the controls back
    // into the variables.
    CDataExchange load(&dialog, FALSE);
    CDDX::DDXEdit(&load, 1001, &number);
    EXPECT_EQ("42", dialog.Text(1001));
    // Text that is no number is stored as 0 and does not keep the old 42; blanks around a number
    // are ignored.
    dialog.SetDlgItemText(1001, "abc");
    CDataExchange save(&dialog, TRUE);
    CDDX::DDXEdit(&save, 1001, &number);
    EXPECT_EQ(0, number);
    dialog.SetDlgItemText(1001, " 17 ");
    CDDX::DDXEdit(&save, 1001, &number);
    EXPECT_EQ(17, number);

    long choice = 2;
    // Each call ties one button to one value and checks the button if the variable equals it. With
    // choice at 2, button 1005 is marked and 1004 is not.
    CDDX::DDXRadio(&load, 1004, 1, &choice);
    CDDX::DDXRadio(&load, 1005, 2, &choice);
    EXPECT_EQ(BST_UNCHECKED, (int)dialog.IsDlgButtonChecked(1004));
    EXPECT_EQ(BST_CHECKED, (int)dialog.IsDlgButtonChecked(1005));
    // A real click on "One" moves the group's mark.
    CRect one;
    dialog.GetDlgItem(1004)->GetWindowRect(&one);
    for (int attempt = 0; attempt < 5 && dialog.IsDlgButtonChecked(1004) != BST_CHECKED; ++attempt)
    {
        dialog.SetForegroundWindow();
        // A few pixels from the left edge and at half height, to hit the button's circle. The
        // click is repeated because another program may take the mouse.
        windowtest::ClickAt(one.left + 6, one.CenterPoint().y);
        windowtest::PumpUntil([&] { return dialog.IsDlgButtonChecked(1004) == BST_CHECKED; }, 1000);
    }
    CDDX::DDXRadio(&save, 1004, 1, &choice);
    CDDX::DDXRadio(&save, 1005, 2, &choice);   // cleared: leaves the variable alone
    EXPECT_EQ(1, choice);
}

// Item 0 shows the text of IDS_CHOOSE and is never stored in the array. An empty array leaves it
// alone in the list and selected, while a first real entry is selected in its place.
TEST_F(Exchange, ComboBoxKeepsItsFirstItemOutOfTheArray)
{
    CStrArray array;
    CDataExchange load(&dialog, FALSE), save(&dialog, TRUE);
    CDDX::DDXComboBoxV001(&load, 1002, &array, IDS_CHOOSE);
    EXPECT_EQ(Texts({"(choose)"}), dialog.ComboItems());
    EXPECT_EQ(0, dialog.SendDlgItemMessage(1002, CB_GETCURSEL));

    array.AddNormal("alpha");
    CDDX::DDXComboBoxV001(&load, 1002, &array, IDS_CHOOSE);
    EXPECT_EQ(1, dialog.SendDlgItemMessage(1002, CB_GETCURSEL));

    // The second alpha is dropped on the way through the control, so saving returns only alpha and
    // beta.
    array.AddNormal("beta");
    array.AddNormal("alpha");
    CDDX::DDXComboBoxV001(&load, 1002, &array, IDS_CHOOSE);
    // Gives the controls time to paint before the picture is taken.
    windowtest::Pump(50);
    windowtest::SaveScreenshot(dialog.m_hWnd, "exchange_dialog");
    CDDX::DDXComboBoxV001(&save, 1002, &array, IDS_CHOOSE);
    EXPECT_EQ(Texts({"alpha", "beta"}), Items(array));

    // A typed text joins the list unless it is listed already; item 0 never does.
    dialog.SendDlgItemMessage(1002, CB_SETCURSEL, (WPARAM)-1);
    // Set after the selection was cleared, so the text counts as typed and not as chosen from the
    // list.
    dialog.SetDlgItemText(1002, "gamma");
    CDDX::DDXComboBoxV001(&save, 1002, &array, IDS_CHOOSE);
    EXPECT_EQ(Texts({"alpha", "beta", "gamma"}), Items(array));
    dialog.SendDlgItemMessage(1002, CB_SETCURSEL, (WPARAM)-1);
    // Saving rebuilds the array from the list plus the typed text. The earlier gamma never entered
    // the list, so it disappears, and beta is listed already and is not added twice.
    dialog.SetDlgItemText(1002, "beta");
    CDDX::DDXComboBoxV001(&save, 1002, &array, IDS_CHOOSE);
    EXPECT_EQ(Texts({"alpha", "beta"}), Items(array));
    // With item 0 selected, its text shows in the edit field but must not be taken for a typed
    // entry.
    dialog.SendDlgItemMessage(1002, CB_SETCURSEL, 0);
    CDDX::DDXComboBoxV001(&save, 1002, &array, IDS_CHOOSE);
    EXPECT_EQ(Texts({"alpha", "beta"}), Items(array));
}

// The controls hold narrow text, so wide strings are converted both ways; the umlaut shows whether
// both directions use the same code page.
TEST_F(Exchange, WideListsTravelThroughTheOEMCodePage)
{
    CWStrArray wide;
    wide.Add(U(u"Zürich"));
    wide.Add(U(u"Bern"));
    CDataExchange load(&dialog, FALSE), save(&dialog, TRUE);
    CDDX::DDXListBox(&load, 1003, wide);
    EXPECT_EQ(2, dialog.SendDlgItemMessage(1003, LB_GETCOUNT));
    CWStrArray back;
    CDDX::DDXListBox(&save, 1003, back);
    ASSERT_EQ(2, back.GetUsedCount());
    EXPECT_EQ(u"Zürich", S(back[0]));

    CDDX::DDXComboBoxV001(&load, 1002, wide, IDS_CHOOSE);
    CWStrArray fromCombo;
    CDDX::DDXComboBoxV001(&save, 1002, fromCombo, IDS_CHOOSE);
    // Two and not three, as the leading choose item is left out again; that makes Bern index 1.
    ASSERT_EQ(2, fromCombo.GetUsedCount());
    EXPECT_EQ(u"Bern", S(fromCombo[1]));

    CStringArray narrow;
    narrow.Add("x");
    narrow.Add("y");
    CDDX::DDXListBox(&load, 1003, &narrow);
    // Emptied first, so that the strings checked below can only come from the list box. Two of
    // them also show that loading replaced the cities listed before.
    narrow.RemoveAll();
    CDDX::DDXListBox(&save, 1003, &narrow);
    ASSERT_EQ(2, narrow.GetSize());
    EXPECT_EQ(CString("y"), narrow[1]);
}

} // namespace

int main(int argc, char** argv)
{
    // MFC's own WinMain normally does this. With a main of our own it must run before any test
    // creates a dialog or loads a menu.
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_SHOW);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
