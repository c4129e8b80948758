// What the tests of Tavrel.exe over the serial chain share: the chain started with a
// password, the manager's profile pointed at its server, the manager started and
// logged in, and the ways a person moves through its windows (the navigation tree,
// the screens as they open, the dialogs and message boxes), all with real input.
#pragma once
#include "ChainHarness.h"
#include "Driver.h"
#include "Input.h"
#include "ManagerProcess.h"
#include "Screenshot.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace managerchain {

extern const char kPassword[];
const int kStatusBar = 0xE801;
const int kConnectionPane = 2;
// The log-in dialog's password box and its buttons.
const int kLoginPassword = 1012;
const int kLoginOk = 1002;
const int kLoginCancel = 1003;

// Every wait polls through the window-test driver's one helper.
using wintest::WaitFor;

// A dialog of the process that holds a control with this id.
HWND DialogWith(DWORD process, int control, DWORD ms = 20000);

void ClickControl(HWND dialog, int id);

// Replaces an edit's text as a person does: a click into it, Home, Shift+End, typing.
// A dialog that has just opened takes keys only once it is in front and the box has
// the focus: until the box has held the focus for a moment it is clicked again (the
// activation of a new window settles through the display, and keys sent before that
// reach another window). True once the box holds the whole text, read back; a
// secret's text is never printed.
bool TypeInto(HWND edit, const std::string& text, bool secret = false);
// The box has the keyboard focus of its thread and its dialog is in front.
bool HoldsFocus(HWND box);

// Chooses an item of the frame's menu bar as a person does with the keyboard: Alt and
// the pop-up's underlined letter, then the item's (File: S Save Backup, R Restore
// Backup, X Exit, C Connect).
bool ChooseMenu(HWND frame, char popup, char item);

class ManagerChainFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void WriteProfile(const char* section, const char* key, const std::string& value);
    static void WriteProfile(const char* section, const char* key, DWORD value);

    // Tavrel.exe started with the password and auto-confirm options: it logs in by
    // itself and reads the system; true once the status bar says it is online.
    bool StartLoggedIn();
    // What a person would see when a step did not come to its end: the screen, the
    // status bar and the texts of an open dialog.
    void Describe(const char* screenshot);
    std::string ConnectionText();

    // The tree of the navigation pane.
    HWND Tree();
    // The entry whose path ends with these texts (the root's own text is not needed).
    bool FindTreeEntry(const std::vector<std::string>& tail, wintest::TreeEntry& found);
    // Opens a screen as a person does with no edit pending: each closed parent on the
    // way clicked and opened with Right, then the entry clicked; true once the screen
    // is shown and ready for input.
    bool OpenScreen(const std::vector<std::string>& tail);
    // Waits until the chosen screen is shown and the frame takes input again. A screen
    // may tell something as it opens (the LCR screen, a destination code it completed):
    // the message is printed and closed with OK, as a person reads it.
    bool WaitForScreen();
    // One click on an entry, as a person leaves a screen: with an edit pending the save
    // question opens (no waiting for the frame, which it disables).
    bool ClickTreeEntry(const std::vector<std::string>& tail);
    bool ClickTreeItem(HTREEITEM item);
    // The texts of a message box (its static texts).
    static std::string MessageText(HWND box);
    HWND WaitForMessageBox(int button, DWORD ms = 30000);
    // A control of the shown screen.
    HWND ScreenControl(int id);
    // One item of the simulator's store as it answers "item ID".
    std::string StoreItem(int id);
    // Types the password into the password dialog and presses OK: the text is
    // never printed.
    void LogInWith(HWND login, const char* password);

    ChainHarness m_chain;
    wintest::CKeptProfile m_profile;
    std::unique_ptr<wintest::CManagerProcess> m_manager;
    HWND m_frame = NULL;
    std::string m_folder;
};

}  // namespace managerchain
