// A small driver of another program's windows for tests, used as a person uses them:
// it finds windows by class, control id and text, clicks and types with real input,
// chooses menu items and tree entries, waits until the program is idle and reads texts
// and list cells back. Tree and list items live in the other process: their texts and
// rectangles are asked for through a buffer allocated there.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include <string>
#include <vector>

namespace wintest {

// What a window search matches: a null class or text matches any, an id of -1 any.
struct WindowQuery {
    const char* className = nullptr;
    int id = -1;
    const char* text = nullptr;
};

// The visible top-level window of the process that matches, or NULL.
HWND FindTopWindow(DWORD processId, const WindowQuery& query);
// The same, waited for up to timeoutMs.
HWND WaitForTopWindow(DWORD processId, const WindowQuery& query, DWORD timeoutMs = 20000);
// The first visible descendant of parent that matches (depth first), or NULL.
HWND FindChild(HWND parent, const WindowQuery& query);
// Every visible descendant of parent that matches.
std::vector<HWND> FindChildren(HWND parent, const WindowQuery& query);
// The descendant, waited for up to timeoutMs.
HWND WaitForChild(HWND parent, const WindowQuery& query, DWORD timeoutMs = 20000);

// Waits up to timeoutMs for the condition, checking it every 50 ms: true when it held.
// When it did not, says so on the error output with what was waited for (what, else
// the caller's file and line), as every wait here does with its window and time.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 20000, const char* what = nullptr,
             const char* file = __builtin_FILE(), int line = __builtin_LINE());

// A visible top-level window of the thread (a dialog, a message box) that holds a
// control with this id, or NULL: for tests that run the program's own message loop in
// their process and find its dialogs by what they hold.
HWND FindThreadWindowWithControl(DWORD threadId, int controlId);

// The middle of the window on the screen: where a click on it lands.
POINT CentreOf(HWND hWnd);

// The window's text (WM_GETTEXT, which crosses processes) and class name.
std::string WindowText(HWND hWnd);
std::string ClassName(HWND hWnd);

// Waits until the window's thread has handled everything queued before this call and
// has again nothing to do: true when it answered in time.
bool WaitForIdle(HWND hWnd, DWORD timeoutMs = 20000);
// Waits until the window and its top-level window are enabled and its thread idle, and
// have stayed so for settleMs: a program that disables its windows while it works (and
// starts that work a moment after the input) takes the next input only then.
bool WaitForReady(HWND hWnd, DWORD settleMs = 800, DWORD timeoutMs = 30000);

// Clicks the middle of the window (or a client point of it) with real input.
void Click(HWND hWnd);
void ClickClientPoint(HWND hWnd, POINT ptClient);
// Types text into the window that has the focus, as characters of the keyboard.
void TypeText(const std::string& text);

// Chooses a menu item with the keyboard as a person without a mouse does: Alt with the
// underlined letter of the bar's item (a window menu's or the toolkit bar's) drops its
// pop-up down, and each item below it is chosen by its underlined letter. path holds the items' texts as
// the program writes them, with their '&' marks ("&File", "&Save Backup..."): the program's
// menus live in its own process, where their texts cannot be read, so the letter comes
// from the test. The bar's item may be given without marks (its texts are read). An item
// without a letter is given as "#N", the Nth item of its pop-up (separators not
// counted). False when the bar's item is not there or a step names no letter.
bool ChooseMenuItem(HWND hFrame, const std::vector<std::string>& path);

// A tree control's entries, in the order a person reads them, with their depth.
struct TreeEntry {
    HTREEITEM item;
    std::string text;
    int depth;
    std::vector<std::string> path;  // the texts from the root to this entry
};
std::vector<TreeEntry> TreeEntries(HWND hTree);
// Selects the entry at the end of path by clicking it, expanding each parent on the way
// with a click and the Right key: false when an entry on the path is not there, or when
// the last entry is not selected after three clicks (the error output says which is).
bool ChooseTreeEntry(HWND hTree, const std::vector<std::string>& path);
// An entry's rectangle in the tree's client area (its text only): false when it is
// not shown.
bool TreeItemRect(HWND hTree, HTREEITEM item, RECT& rc);
// The text of the tree's selected entry.
std::string SelectedTreeText(HWND hTree);

// A list control's rows, columns (from its header) and cell texts.
int ListRowCount(HWND hList);
int ListColumnCount(HWND hList);
std::string ListCell(HWND hList, int row, int column);

// A tool bar's button texts in order (separators left out), and a status bar's part
// texts.
std::vector<std::string> ToolBarTexts(HWND hToolBar);
int StatusBarPartCount(HWND hStatusBar);
std::string StatusBarText(HWND hStatusBar, int part);

// The texts of the frame's menu bar (a window menu or the toolkit's bar), without '&'
// marks: how a person reads the bar.
std::vector<std::string> MenuBarTexts(HWND hFrame);

// The number of colours in a rectangle of the screen, or in the window's client area
// as the screen shows it, counted up to limit: more than one means it is not blank.
// The screen's pixels inside rcScreen as 0x00RRGGBB-style values (GDI's order),
// row by row from the top; empty for an empty rectangle.
std::vector<DWORD> ScreenPixels(const RECT& rcScreen);
int ColourCount(const RECT& rcScreen, int limit = 16);
int ClientColourCount(HWND hWnd, int limit = 16);

// A tool bar button's rectangle in the bar's client area, by its command: false when
// the bar has no such button. Its enabled state is TB_ISBUTTONENABLED, which crosses
// processes as it is.
bool ToolBarButtonRect(HWND hToolBar, int commandId, RECT& rc);

// The date and time a date-time picker shows: false when it shows none.
bool DateTimeValue(HWND hPicker, SYSTEMTIME& value);

// A cell's rectangle in a list control's client area (report view): false when the
// list has no such cell.
bool ListCellRect(HWND hList, int row, int column, RECT& rc);

// A list control's column heading as its header shows it.
std::string ListColumnText(HWND hList, int column);

// The text of an extended combo box's item (its window text stays empty); the chosen
// item is CB_GETCURSEL, which crosses processes as it is.
std::string ComboBoxExItemText(HWND hCombo, int item);
// The text of an image combo box's (ComboBoxEx32) chosen entry; empty when none is chosen.
std::string ComboBoxExText(HWND hCombo);

}  // namespace wintest
