// A small driver of another program's windows for tests, used as a person uses them:
// it finds windows by class, control id and text, clicks and types with real input,
// chooses menu items and tree entries, waits until the program is idle and reads texts
// and list cells back. Tree and list items live in the other process: their texts and
// rectangles are asked for through a buffer allocated there.
#pragma once
#include <windows.h>
#include <commctrl.h>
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

// Chooses an item of the window's menu bar by the texts along its path (without the
// '&' marks and the accelerator after a tab), with Alt and the arrow keys as a person
// without a mouse does: false when an item on the path is not there.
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
// with a click and the Right key: false when an entry on the path is not there.
bool ChooseTreeEntry(HWND hTree, const std::vector<std::string>& path);
// The text of the tree's selected entry.
std::string SelectedTreeText(HWND hTree);

// A list control's rows, columns (from its header) and cell texts.
int ListRowCount(HWND hList);
int ListColumnCount(HWND hList);
std::string ListCell(HWND hList, int row, int column);

// The number of colours in a rectangle of the screen, or in the window's client area
// as the screen shows it, counted up to limit: more than one means it is not blank.
int ColourCount(const RECT& rcScreen, int limit = 16);
int ClientColourCount(HWND hWnd, int limit = 16);

}  // namespace wintest
