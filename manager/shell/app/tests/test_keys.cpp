// Tavrel.exe used through the keyboard over the demonstration system, as a person does:
// one value of each kind of control (edit, combo box, check box, date-time picker, a
// list's cell, a list-valued item) edited with keys on a screen of its own, read back
// from the control, undone and redone from the Edit menu (once with the tool bar's
// buttons), while the Undo and Redo items and buttons follow; then Tools > Language
// from English to German and back with a screen open, whose labels and list headings
// follow with the menus, the tool bar, the tree and the status bar. Pictures go to
// screenshots/keys/.
#include "Driver.h"
#include "Input.h"
#include "ManagerSession.h"
#include "Screenshot.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

using tour::CManagerProcess;
using Texts = std::vector<std::string>;

const int kUndo = 57643;  // ID_EDIT_UNDO
const int kRedo = 57644;  // ID_EDIT_REDO

std::string Joined(const Texts& texts)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += "\"" + text + "\" ";
    return joined;
}

bool Contains(const Texts& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The frame's tool bar that holds the Undo button.
HWND EditToolBar(HWND hFrame)
{
    for (HWND hBar : wintest::FindChildren(hFrame, wintest::WindowQuery{"ToolbarWindow32", -1, nullptr}))
        if (::SendMessageA(hBar, TB_COMMANDTOINDEX, kUndo, 0) >= 0)
            return hBar;
    return NULL;
}

// What Undo and Redo offer, as the menu and the tool bar show it.
struct CUndoState {
    bool undo;
    bool redo;
    bool operator==(const CUndoState& other) const { return undo == other.undo && redo == other.redo; }
};

std::ostream& operator<<(std::ostream& out, const CUndoState& state)
{
    return out << "Undo " << (state.undo ? "on" : "off") << ", Redo " << (state.redo ? "on" : "off");
}

CUndoState ToolBarState(HWND hFrame)
{
    HWND hBar = EditToolBar(hFrame);
    return {hBar && ::SendMessageA(hBar, TB_ISBUTTONENABLED, kUndo, 0) != 0,
            hBar && ::SendMessageA(hBar, TB_ISBUTTONENABLED, kRedo, 0) != 0};
}

// An item of an open pop-up menu is enabled when its row holds text in the menu's text
// colour (black); a disabled one is drawn grey. The rows are found from the top: each
// band of rows with anything drawn on the menu's background is an item.
struct CMenuRows {
    std::vector<bool> enabled;  // per item from the top, separators included
};

CMenuRows ReadPopupRows(HWND hPopup)
{
    CMenuRows rows;
    RECT client;
    ::GetClientRect(hPopup, &client);
    const int width = client.right, height = client.bottom;
    if (width <= 4 || height <= 4)
        return rows;
    POINT origin = {0, 0};
    ::ClientToScreen(hPopup, &origin);
    // The menu as the screen shows it, copied at once.
    const RECT rcScreen = {origin.x, origin.y, origin.x + width, origin.y + height};
    const std::vector<DWORD> pixels = wintest::ScreenPixels(rcScreen);
    if (pixels.size() != static_cast<size_t>(width) * height)
        return rows;
    const DWORD background = pixels[width - 3 + width];
    // An item's text and its underlined letter are a few rows apart; items are further.
    const int kItemGap = 4;
    int blank = kItemGap;
    bool black = false, any = false;
    for (int y = 1; y < height - 1; ++y) {
        bool drawn = false, dark = false;
        for (int x = 2; x < width - 2; ++x) {
            const DWORD c = pixels[y * width + x];
            if (c == background)
                continue;
            drawn = true;
            if (((c >> 16) & 0xFF) < 48 && ((c >> 8) & 0xFF) < 48 && (c & 0xFF) < 48)
                dark = true;
        }
        if (drawn) {
            if (blank >= kItemGap && any) {
                rows.enabled.push_back(black);
                black = false;
            }
            any = true;
            black = black || dark;
            blank = 0;
        } else {
            ++blank;
        }
    }
    if (any)
        rows.enabled.push_back(black);
    return rows;
}

class CKeyboardSession {
public:
    CKeyboardSession(const CManagerProcess& manager, HWND hFrame, HWND hTree)
        : m_manager(manager), m_frame(hFrame), m_tree(hTree)
    {
    }

    HWND Frame() const { return m_frame; }
    HWND Tree() const { return m_tree; }

    HWND Focus() const
    {
        GUITHREADINFO gui = {sizeof gui};
        ::GetGUIThreadInfo(m_manager.MainThreadId(), &gui);
        return gui.hwndFocus;
    }

    std::string Picture(const std::string& name)
    {
        char prefix[32];
        snprintf(prefix, sizeof prefix, "keys/%02d-", ++m_pictures);
        std::string path = wintest::SaveScreenshot(m_frame, (prefix + name).c_str());
        EXPECT_FALSE(path.empty()) << name;
        return path;
    }

    bool Open(const Texts& path)
    {
        if (!wintest::ChooseTreeEntry(m_tree, path))
            return false;
        return wintest::WaitForReady(m_frame);
    }

    // A control of the open screen by its id.
    HWND Control(int id, const char* className = nullptr) const
    {
        return wintest::WaitForChild(m_frame, wintest::WindowQuery{className, id, nullptr}, 10000);
    }

    // The Edit menu dropped down with Alt and its letter: the enabled state of its first
    // two items, Undo and Redo, as drawn; closed again with Escape.
    CUndoState MenuState()
    {
        wintest::WaitForReady(m_frame);
        ::SetForegroundWindow(m_frame);
        wintest::PressKeyWith(VK_MENU, 'E');
        HWND hPopup = wintest::WaitForTopWindow(m_manager.Id(), wintest::WindowQuery{"#32768", -1, nullptr}, 5000);
        CUndoState state = {false, false};
        EXPECT_TRUE(hPopup != NULL) << "the Edit menu did not drop down";
        if (hPopup) {
            wintest::WaitForIdle(m_frame);
            ::Sleep(200);
            CMenuRows rows = ReadPopupRows(hPopup);
            EXPECT_GE(rows.enabled.size(), 2u) << "the Edit menu shows too few items";
            if (rows.enabled.size() >= 2)
                state = {rows.enabled[0], rows.enabled[1]};
        }
        for (int i = 0; i < 2 && wintest::FindTopWindow(m_manager.Id(), wintest::WindowQuery{"#32768", -1, nullptr}); ++i) {
            wintest::PressKey(VK_ESCAPE);
            wintest::WaitForIdle(m_frame);
        }
        wintest::PressKey(VK_ESCAPE);
        wintest::WaitForIdle(m_frame);
        return state;
    }

    // Undo and Redo as the menu and the tool bar show them; the buttons follow once the
    // frame is idle.
    void ExpectUndoState(const CUndoState& expected, const char* picture = nullptr, bool menuToo = true)
    {
        EXPECT_TRUE(wintest::WaitFor([&] { return ToolBarState(m_frame) == expected; }, 5000))
            << "tool bar: " << ToolBarState(m_frame) << " instead of " << expected;
        if (picture)
            Picture(picture);
        if (menuToo)
            EXPECT_EQ(expected, MenuState()) << "Edit menu";
    }

    void UndoFromMenu() { EXPECT_TRUE(wintest::ChooseMenuItem(m_frame, {"Edit", "&Undo\tCtrl+Z"})); }
    void RedoFromMenu() { EXPECT_TRUE(wintest::ChooseMenuItem(m_frame, {"Edit", "&Redo\tCtrl+Y"})); }
    void PressToolBarButton(int command)
    {
        HWND hBar = EditToolBar(m_frame);
        RECT rc;
        ASSERT_TRUE(hBar && wintest::ToolBarButtonRect(hBar, command, rc));
        wintest::ClickClientPoint(hBar, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        wintest::WaitForIdle(m_frame);
    }

    // Presses Tab until the control has the keyboard, as a person moves through a form.
    bool TabTo(HWND hControl, int most = 40)
    {
        for (int i = 0; i < most && Focus() != hControl; ++i) {
            wintest::PressKey(VK_TAB);
            wintest::WaitForIdle(m_frame);
        }
        return Focus() == hControl;
    }

private:
    const CManagerProcess& m_manager;
    HWND m_frame;
    HWND m_tree;
    int m_pictures = 0;
};

// One kind of control: the screen it is on, how a person edits it with keys, and how
// its value is read back.
struct CControlEdit {
    const char* kind;
    Texts screen;
    std::function<void(CKeyboardSession&)> edit;
    std::function<std::string(CKeyboardSession&)> read;
    bool withToolBar;  // undone and redone with the tool bar's buttons instead of the menu
    bool undoOffered = true;  // false: the screen offers no undo (Undo and Redo stay off)
};

std::string PickerText(HWND hPicker)
{
    SYSTEMTIME value = {};
    if (!hPicker || !wintest::DateTimeValue(hPicker, value))
        return std::string();
    char text[64];
    snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", value.wYear, value.wMonth, value.wDay, value.wHour, value.wMinute);
    return text;
}

std::string ListBoxEntries(HWND hList)
{
    std::string entries;
    const int count = hList ? static_cast<int>(::SendMessageA(hList, LB_GETCOUNT, 0, 0)) : 0;
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        ::SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        entries += std::string(i ? "," : "") + text;
    }
    return std::to_string(count) + ":" + entries;
}

const std::vector<CControlEdit> kEdits = {
    {"edit box", {"Configurations", "Advanced", "System Settings", "General"},
     [](CKeyboardSession& s) {
         HWND hEdit = s.Control(1552, "Edit");  // "Company Name:"
         ASSERT_TRUE(hEdit != NULL);
         wintest::Click(hEdit);
         wintest::PressKey(VK_END);
         wintest::TypeText("s");
         wintest::PressKey(VK_TAB);
     },
     [](CKeyboardSession& s) { return wintest::WindowText(s.Control(1552, "Edit")); }, false},
    {"combo box", {"Configurations", "Advanced", "System Settings", "Regional Settings"},
     [](CKeyboardSession& s) {
         HWND hCombo = s.Control(1573);  // "Language:"
         ASSERT_TRUE(hCombo != NULL);
         HWND hCurrency = s.Control(1020, "Edit");  // the edit before it, then Tab
         ASSERT_TRUE(hCurrency != NULL);
         wintest::Click(hCurrency);
         ASSERT_TRUE(s.TabTo(hCombo)) << wintest::ClassName(s.Focus()) << " has the keyboard";
         const int selection = static_cast<int>(::SendMessageA(hCombo, CB_GETCURSEL, 0, 0));
         const int count = static_cast<int>(::SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
         wintest::PressKey(selection + 1 < count ? VK_DOWN : VK_UP);
         wintest::PressKey(VK_TAB);
     },
     [](CKeyboardSession& s) { return wintest::WindowText(s.Control(1573)); }, false},
    {"check box", {"Configurations", "Basic", "Call Charge Accounts"},
     [](CKeyboardSession& s) {
         HWND hCheck = s.Control(62912, "Button");  // "Day for Reset (monthly, 00:00)"
         ASSERT_TRUE(hCheck != NULL);
         // A click on the form's free space gives it the keyboard; Tab goes to the box.
         HWND hForm = ::GetParent(hCheck);
         RECT form;
         ::GetClientRect(hForm, &form);
         wintest::ClickClientPoint(hForm, POINT{form.right - 20, form.bottom - 20});
         wintest::WaitForReady(s.Frame());
         ASSERT_TRUE(s.TabTo(hCheck)) << wintest::ClassName(s.Focus()) << " has the keyboard";
         wintest::PressKey(VK_SPACE);
     },
     [](CKeyboardSession& s) {
         return std::to_string(::SendMessageA(s.Control(62912, "Button"), BM_GETCHECK, 0, 0));
     },
     false},
    {"date-time picker", {"Configurations", "Advanced", "System Settings", "Date and Time"},
     [](CKeyboardSession& s) {
         // The date beside it shows its long date (a format of the language texts).
         HWND hDate = s.Control(1535, "SysDateTimePick32");
         ASSERT_TRUE(hDate != NULL);
         RECT text;
         ::GetClientRect(hDate, &text);
         text.right = text.right * 3 / 4;
         ::MapWindowPoints(hDate, NULL, reinterpret_cast<POINT*>(&text), 2);
         EXPECT_TRUE(wintest::HasDarkPixel(text)) << "the date picker shows no date";
         HWND hTime = s.Control(1536, "SysDateTimePick32");
         ASSERT_TRUE(hTime != NULL);
         RECT rc;
         ::GetClientRect(hTime, &rc);
         wintest::ClickClientPoint(hTime, POINT{8, rc.bottom / 2});  // its first field, the hour
         wintest::PressKey(VK_UP);
         wintest::PressKey(VK_TAB);
     },
     [](CKeyboardSession& s) { return PickerText(s.Control(1536, "SysDateTimePick32")); }, false},
    {"long date", {"Configurations", "Advanced", "System Settings", "Date and Time"},
     [](CKeyboardSession& s) {
         // The month is named in the language; Right from the day chooses it, Up steps it.
         static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                               "July",    "August",   "September", "October", "November", "December"};
         HWND hDate = s.Control(1535, "SysDateTimePick32");
         ASSERT_TRUE(hDate != NULL);
         SYSTEMTIME before = {};
         ASSERT_TRUE(wintest::DateTimeValue(hDate, before));
         EXPECT_NE(std::string::npos, wintest::WindowText(hDate).find(kMonths[before.wMonth - 1]))
             << wintest::WindowText(hDate);
         RECT rc;
         ::GetClientRect(hDate, &rc);
         wintest::ClickClientPoint(hDate, POINT{8, rc.bottom / 2});  // the day
         wintest::PressKey(VK_RIGHT);
         wintest::PressKey(VK_UP);
         SYSTEMTIME after = {};
         EXPECT_TRUE(wintest::WaitFor(
             [&] { return wintest::DateTimeValue(hDate, after) && after.wMonth == before.wMonth % 12 + 1; }, 5000))
             << PickerText(hDate);
         const std::string shown = wintest::WindowText(hDate);
         EXPECT_NE(std::string::npos, shown.find(kMonths[before.wMonth % 12])) << shown;
         wintest::PressKey(VK_TAB);
     },
     // What it shows and the value it holds: both come back from the store with undo.
     [](CKeyboardSession& s) {
         HWND hDate = s.Control(1535, "SysDateTimePick32");
         return wintest::WindowText(hDate) + " = " + PickerText(hDate);
     },
     false},
    {"list cell", {"Configurations", "Basic", "Extensions"},
     [](CKeyboardSession& s) {
         HWND hList = wintest::FindChild(s.Frame(), wintest::WindowQuery{"SysListView32", -1, nullptr});
         ASSERT_TRUE(hList != NULL);
         RECT cell;
         ASSERT_TRUE(wintest::ListCellRect(hList, 1, 1, cell));  // the second extension's name
         wintest::ClickClientPoint(hList, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
         wintest::WaitForReady(s.Frame());
         // A click on the value opens the cell's editor over it, holding the keyboard.
         wintest::PressKey(VK_END);
         wintest::TypeText("e");
         wintest::PressKey(VK_RETURN);
     },
     [](CKeyboardSession& s) {
         return wintest::ListCell(wintest::FindChild(s.Frame(), wintest::WindowQuery{"SysListView32", -1, nullptr}), 1, 1);
     },
     true},
    {"list-valued item", {"Configurations", "Advanced", "Class of Services", "Permission Lists"},
     [](CKeyboardSession& s) {
         HWND hList = s.Control(1402);  // the first permission list
         ASSERT_TRUE(hList != NULL);
         const int height = static_cast<int>(::SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0));
         wintest::ClickClientPoint(hList, POINT{20, height / 2 + 1});  // its first number
         wintest::WaitForReady(s.Frame());
         wintest::PressKey(VK_DELETE);
     },
     // The permission lists offer no undo: the edit stands, Undo and Redo stay off.
     [](CKeyboardSession& s) { return ListBoxEntries(s.Control(1402)); }, false, false},
};

// What a person reads in one language on the frame and the call charge accounts' screen.
struct CLanguageTexts {
    Texts menuBar;
    Texts languageMenu;    // Tools > Language, in this language's words
    const char* position;  // this language's item there (the languages carry no letter)
    const char* disconnectButton;
    const char* undoButton;
    const char* screen;  // the tree's and the caption's name of the screen
    const char* resetBox;
    const char* resetLabel;
    const char* firstHeading;
    Texts idleTexts;  // what the status bar's first pane may say when nothing goes on
};

const CLanguageTexts kEnglish = {{"File", "Edit", "View", "Tools", "Help"}, {"Tools", "&Language"}, "#1", "Disconnect",
                                 "Undo", "Call Charge Accounts", "Day for Reset (monthly, 00:00)", "Day for Reset:", "Extension",
                                 {"Ready", "For Help, press F1"}};
const CLanguageTexts kGerman = {{"Datei", "Bearbeiten", "Ansicht", "Extras", "Hilfe"}, {"Extras", "&Sprache"}, "#0",
                                "Trennen", "R\xFC" "ckg\xE4" "ngig", "Geb\xFC" "hrenkonten",
                                "Tag der R\xFC" "cksetzung (monatlich, 00:00)", "Tag der R\xFC" "cksetzung:", "Nebenstelle",
                                {"Bereit", "Dr\xFC" "cken Sie F1, um Hilfe zu erhalten."}};

// Everything of the frame and the open screen that a language switch must change.
struct CShownTexts {
    Texts menuBar, toolBar, tree, headings;
    std::string status, caption, resetBox, resetLabel;
};

CShownTexts ReadShownTexts(CKeyboardSession& s)
{
    CShownTexts shown;
    shown.menuBar = wintest::MenuBarTexts(s.Frame());
    for (HWND hBar : wintest::FindChildren(s.Frame(), wintest::WindowQuery{"ToolbarWindow32", -1, nullptr})) {
        Texts texts = wintest::ToolBarTexts(hBar);
        shown.toolBar.insert(shown.toolBar.end(), texts.begin(), texts.end());
    }
    for (const wintest::TreeEntry& entry : wintest::TreeEntries(s.Tree()))
        shown.tree.push_back(entry.text);
    if (HWND hList = wintest::FindChild(s.Frame(), wintest::WindowQuery{"SysListView32", -1, nullptr}))
        for (int column = 0; column < wintest::ListColumnCount(hList); ++column)
            shown.headings.push_back(wintest::ListColumnText(hList, column));
    HWND hStatus = wintest::FindChild(s.Frame(), wintest::WindowQuery{"msctls_statusbar32", -1, nullptr});
    shown.status = hStatus ? wintest::StatusBarText(hStatus, 0) : std::string();
    shown.caption = wintest::WindowText(tour::CaptionBar(s.Frame()));
    shown.resetBox = wintest::WindowText(s.Control(62912, "Button"));
    shown.resetLabel = wintest::WindowText(s.Control(62911, "Static"));
    return shown;
}

void ExpectShownIn(const CShownTexts& shown, const CLanguageTexts& language)
{
    EXPECT_EQ(language.menuBar, shown.menuBar);
    EXPECT_TRUE(Contains(shown.toolBar, language.disconnectButton)) << Joined(shown.toolBar);
    EXPECT_TRUE(Contains(shown.toolBar, language.undoButton)) << Joined(shown.toolBar);
    EXPECT_TRUE(Contains(shown.tree, language.screen)) << Joined(shown.tree);
    EXPECT_EQ(language.screen, shown.caption);
    EXPECT_EQ(language.resetBox, shown.resetBox);
    EXPECT_EQ(language.resetLabel, shown.resetLabel);
    ASSERT_FALSE(shown.headings.empty());
    EXPECT_EQ(language.firstHeading, shown.headings[0]) << Joined(shown.headings);
    EXPECT_TRUE(Contains(language.idleTexts, shown.status)) << shown.status;
}

// The folder list's width: the window of the pane that holds the navigation tree.
int FolderListWidth(HWND hTree)
{
    RECT pane = {};
    ::GetWindowRect(::GetParent(hTree), &pane);
    return pane.right - pane.left;
}

// The bar a person drags to widen the folder list: the narrow window beside the pane's
// right edge.
HWND FolderListBar(HWND hTree)
{
    HWND hPane = ::GetParent(hTree);
    RECT pane = {};
    ::GetWindowRect(hPane, &pane);
    for (HWND hChild = ::GetWindow(::GetParent(hPane), GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        RECT bar = {};
        ::GetWindowRect(hChild, &bar);
        if (hChild != hPane && ::IsWindowVisible(hChild) && bar.left >= pane.right - 2 && bar.left <= pane.right + 6 &&
            bar.right - bar.left < 12)
            return hChild;
    }
    return NULL;
}

// The folder list's bar dragged sideways by dx pixels with the mouse.
void DragFolderListBar(HWND hTree, int dx)
{
    HWND hBar = FolderListBar(hTree);
    ASSERT_TRUE(hBar != NULL) << "no bar beside the folder list";
    const POINT from = wintest::CentreOf(hBar);
    wintest::MouseDownAt(from);
    ::Sleep(150);
    wintest::MoveMouseTo(POINT{from.x + dx / 2, from.y});
    ::Sleep(150);
    wintest::MoveMouseTo(POINT{from.x + dx, from.y});
    ::Sleep(150);
    wintest::MouseUpAt(POINT{from.x + dx, from.y});
    wintest::WaitForReady(::GetParent(hTree));
}

void SwitchLanguage(CKeyboardSession& s, const CLanguageTexts& from, const CLanguageTexts& to)
{
    Texts path = from.languageMenu;
    path.push_back(to.position);
    ASSERT_TRUE(wintest::ChooseMenuItem(s.Frame(), path)) << Joined(path);
    wintest::WaitFor([&] { return wintest::MenuBarTexts(s.Frame()) == to.menuBar; }, 5000);
    wintest::WaitForReady(s.Frame());
}

}  // namespace

// Each kind of control edited with keys, undone and redone; the language over and back.
TEST(ManagerKeys, EachKindOfControlEditedWithKeysUndoneRedoneAndTheScreenFollowsTheLanguage)
{
    tour::CKeptProfile profile;
    tour::MarkFirstTimeWizardSeen();
    CManagerProcess manager;
    std::string why;
    HWND hTree = tour::OpenDemonstrationSystem(manager, &why);
    ASSERT_TRUE(hTree != NULL) << why;
    HWND hFrame = manager.Frame();
    CKeyboardSession session(manager, hFrame, hTree);

    // A fresh profile speaks German: English first, as the edits' menus are named in it.
    SwitchLanguage(session, kGerman, kEnglish);
    ASSERT_EQ(kEnglish.menuBar, wintest::MenuBarTexts(hFrame));
    session.ExpectUndoState({false, false}, "00-edit-menu-nothing-to-undo");

    for (const CControlEdit& edit : kEdits) {
        SCOPED_TRACE(edit.kind);
        ASSERT_TRUE(session.Open(edit.screen)) << "no screen " << Joined(edit.screen);
        // Leaving a screen ends its undo history: nothing to undo on the new one.
        EXPECT_TRUE(wintest::WaitFor([&] { return ToolBarState(hFrame) == CUndoState{false, false}; }, 5000))
            << ToolBarState(hFrame);
        const std::string before = edit.read(session);
        edit.edit(session);
        if (::testing::Test::HasFatalFailure())
            return;
        EXPECT_TRUE(wintest::WaitFor([&] { return edit.read(session) != before; }, 5000)) << "the keys did not change \"" << before << "\"";
        wintest::WaitForReady(hFrame);
        const std::string after = edit.read(session);
        session.Picture(std::string(edit.kind) + "-edited");
        session.ExpectUndoState({edit.undoOffered, false});
        if (before == after || !edit.undoOffered)
            continue;

        if (edit.withToolBar)
            session.PressToolBarButton(kUndo);
        else
            session.UndoFromMenu();
        EXPECT_TRUE(wintest::WaitFor([&] { return edit.read(session) == before; }, 5000))
            << "undone: \"" << edit.read(session) << "\" instead of \"" << before << "\"";
        session.Picture(std::string(edit.kind) + "-undone");
        session.ExpectUndoState({false, true});

        if (edit.withToolBar)
            session.PressToolBarButton(kRedo);
        else
            session.RedoFromMenu();
        EXPECT_TRUE(wintest::WaitFor([&] { return edit.read(session) == after; }, 5000))
            << "redone: \"" << edit.read(session) << "\" instead of \"" << after << "\"";
        session.Picture(std::string(edit.kind) + "-redone");
        session.ExpectUndoState({true, false}, nullptr, false);  // the menu was seen in this state after the edit
    }

    // The language over and back with a screen open: its list headings and labels
    // follow with the frame's texts.
    ASSERT_TRUE(session.Open({"Configurations", "Basic", "Call Charge Accounts"}));
    const CShownTexts english = ReadShownTexts(session);
    ExpectShownIn(english, kEnglish);
    session.Picture("language-english");
    SwitchLanguage(session, kEnglish, kGerman);
    const CShownTexts german = ReadShownTexts(session);
    ExpectShownIn(german, kGerman);
    EXPECT_NE(english.status, german.status);
    EXPECT_EQ(english.tree.size(), german.tree.size());
    EXPECT_EQ(english.headings.size(), german.headings.size());
    session.Picture("language-german");
    SwitchLanguage(session, kGerman, kEnglish);
    const CShownTexts again = ReadShownTexts(session);
    ExpectShownIn(again, kEnglish);
    EXPECT_EQ(english.tree, again.tree);
    EXPECT_EQ(english.headings, again.headings);
    EXPECT_EQ(english.toolBar, again.toolBar);
    session.Picture("language-english-again");
}

// The folder list fits the language's entries: wider for the German ones, as narrow
// again in English (it kept the German width before), no entry cut off in either; a
// width the person dragged it to stays through both switches.
TEST(ManagerKeys, TheFolderListFitsTheLanguageOrKeepsTheWidthItWasDraggedTo)
{
    tour::CKeptProfile profile;
    tour::MarkFirstTimeWizardSeen();
    CManagerProcess manager;
    std::string why;
    HWND hTree = tour::OpenDemonstrationSystem(manager, &why);
    ASSERT_TRUE(hTree != NULL) << why;
    HWND hFrame = manager.Frame();
    CKeyboardSession session(manager, hFrame, hTree);
    const auto expectWhole = [hTree](const char* language) {
        EXPECT_EQ(0, ::GetWindowLongA(hTree, GWL_STYLE) & WS_HSCROLL) << language << ": the folder list scrolls sideways";
    };
    ASSERT_TRUE(session.Open({"Konfigurationen", "Erweitert", "Nebenstellen", "Allgemein"}));
    const int german = FolderListWidth(hTree);
    expectWhole("German");
    session.Picture("folder-list-german");

    SwitchLanguage(session, kGerman, kEnglish);
    EXPECT_TRUE(wintest::WaitFor([&] { return FolderListWidth(hTree) < german; }, 5000))
        << "English kept the German width " << german;
    const int english = FolderListWidth(hTree);
    expectWhole("English");
    session.Picture("folder-list-english");
    SwitchLanguage(session, kEnglish, kGerman);
    EXPECT_TRUE(wintest::WaitFor([&] { return FolderListWidth(hTree) == german; }, 5000)) << FolderListWidth(hTree);
    SwitchLanguage(session, kGerman, kEnglish);
    EXPECT_TRUE(wintest::WaitFor([&] { return FolderListWidth(hTree) == english; }, 5000)) << FolderListWidth(hTree);

    // Dragged wider than the German entries need: both languages keep that width.
    DragFolderListBar(hTree, german - english + 40);
    const int dragged = FolderListWidth(hTree);
    EXPECT_GE(dragged, german + 30) << "the drag did not widen the folder list";
    session.Picture("folder-list-dragged-english");
    SwitchLanguage(session, kEnglish, kGerman);
    EXPECT_EQ(dragged, FolderListWidth(hTree)) << "German";
    expectWhole("German, dragged");
    session.Picture("folder-list-dragged-german");
    SwitchLanguage(session, kGerman, kEnglish);
    EXPECT_EQ(dragged, FolderListWidth(hTree)) << "English again";
}


