// The password dialogs as a person uses them: run modally over a cache, typed into with
// real keys, refused and accepted; what they write, what they show and what they leave.
#include "ScreenWindowFixture.h"
#include "AdvancedSecurityPasswordChangeDialog.h"
#include "AdvancedSysSettingsRemoteAdmPwsDlg.h"
#include "PasswordRules.h"
#include "StdDDX.h"
#include <Input.h>
#include <Screenshot.h>

namespace {

// Counts the beeps reported through the hook. It lives for the whole process, so a test that reads
// it sets it to zero first.
int g_beeps = 0;
void CountBeep() { ++g_beeps; }

CString WindowText(HWND window)
{
    // The buffer starts empty, so a window without text gives an empty string; text beyond 511
    // characters is cut.
    char text[512] = "";
    ::GetWindowTextA(window, text, sizeof(text));
    return text;
}

// An id the dialog does not have gives a NULL window, which reads as empty text just like an empty
// control.
CString ItemText(HWND dialog, UINT id)
{
    return WindowText(::GetDlgItem(dialog, id));
}

// Text of a message box: its one static with text.
CString MessageBoxText(HWND box)
{
    CString found;
    // Walks the direct children only. The length test passes over a static that has no text, such
    // as one holding an icon; if several had text, the last in window order would win.
    for (HWND child = ::GetWindow(box, GW_CHILD); child != NULL; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = "";
        ::GetClassNameA(child, cls, sizeof(cls));
        if (lstrcmpiA(cls, "Static") == 0 && ::GetWindowTextLengthA(child) > 0)
            found = WindowText(child);
    }
    return found;
}

void TypeDigits(const char* digits)
{
    // Keys are sent as virtual key codes, which equal the ASCII codes for '0' to '9' and 'A' to
    // 'Z'. A lower-case letter must be raised first: 'a' is 0x61, which as a key code is the
    // numeric pad's 1, and becomes 0x41, the A key.
    for (const char* c = digits; *c; ++c)
        wintest::PressKey(static_cast<WORD>(*c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c));
}

// Gives the focus by a real mouse click on the middle of the control, in screen coordinates as
// GetWindowRect returns them. On a button this is therefore also a press, which the letter test
// uses on Cancel.
void Focus(HWND dialog, UINT id)
{
    RECT rc;
    ::GetWindowRect(::GetDlgItem(dialog, id), &rc);
    wintest::ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
}

// Starts each test from known passwords in items 51 and 52, and from numbers and passwords in
// items 90 and 91 that belong together by row: row 2 is the number 0302222 with the password
// 55555.
class PasswordDialogTest : public ScreenWindowFixture {
protected:
    void SetUp() override
    {
        ScreenWindowFixture::SetUp();
        StoreTexts(51, {{0, "11111"}});
        StoreTexts(52, {{0, "22222"}});
        StoreTexts(90, {{0, "0511123"}, {1, ""}, {2, "0302222"}, {3, ""}});
        StoreTexts(91, {{0, "33333"}, {1, "44444"}, {2, "55555"}, {3, "66666"}});
        // Storing the start values must not count as an edit, or CanUndo could not show that a
        // refused or cancelled dialog wrote nothing.
        Cache().ClearHistory();
    }
};

TEST_F(PasswordDialogTest, TheChangeDialogIsLabelledMasksWhatIsTypedAndWritesAgreeingDigits)
{
    // Filled in by the steps while the dialog is open and checked after RunModal, when its
    // controls no longer exist.
    CString shownPassword, shownConfirmation, caption, label, confirmationLabel, cancel;
    LONG passwordStyle = 0;
    CAdvancedSecurityPasswordChangeDialog dialog(Document(), 51, 0, 0);
    // Each step runs on its own timer tick. Text is read in a later step than the one that types
    // it, so the dialog's message loop can handle the keys in between.
    RunModal(dialog, {
        [&](HWND d) {
            caption = WindowText(d);
            label = ItemText(d, 1649);
            confirmationLabel = ItemText(d, 1648);
            cancel = ItemText(d, IDCANCEL);
            passwordStyle = ::GetWindowLongA(::GetDlgItem(d, 175), GWL_STYLE);
            Focus(d, 175);
        },
        [&](HWND) { TypeDigits("90210"); },
        [&](HWND d) {
            Focus(d, 174);
            TypeDigits("90210");
        },
        [&](HWND d) {
            wintest::SaveScreenshot(d, "password_change_dialog_typed");
            // What the screen shows of a password is its mask, never the digits.
            shownPassword = ItemText(d, 175);
            shownConfirmation = ItemText(d, 174);
            wintest::PressKey(VK_RETURN);
        },
    });
    EXPECT_EQ(IDOK, dialog.m_nModalResult);
    EXPECT_EQ("Change Password", caption);
    EXPECT_EQ("Password:", label);
    EXPECT_EQ("Confirm Password:", confirmationLabel);
    EXPECT_EQ("Cancel", cancel);
    EXPECT_TRUE(passwordStyle & ES_PASSWORD);
    EXPECT_TRUE(passwordStyle & ES_NUMBER);
    EXPECT_EQ("90210", shownPassword);  // the edit's own text; it is drawn masked (see the screenshot)
    EXPECT_EQ("90210", shownConfirmation);
    EXPECT_EQ("90210", CachedText(51, 0));
    // Item 52 is the neighbour the dialog was not opened for; it must keep its start value.
    EXPECT_EQ("22222", CachedText(52, 0));
    EXPECT_TRUE(Texts().shown.empty());
}

TEST_F(PasswordDialogTest, AWrongLengthIsRefusedWithItsTextAndEmptiesBothEdits)
{
    // One digit fewer and one more than the five that the other tests see accepted.
    for (const char* typed : {"1234", "123456"}) {
        SCOPED_TRACE(typed);
        // The record of shown texts outlives a pass of the loop; uncleared, the second pass would
        // count two entries where one is expected.
        Texts().shown.clear();
        // Starts as something other than empty, so that the empty result checked below proves the
        // step really read the edits.
        CString afterPassword = "x", afterConfirmation = "x";
        HWND focusAfter = NULL, newPasswordEdit = NULL;
        CAdvancedSecurityPasswordChangeDialog dialog(Document(), 52, 0, 0);
        RunModal(dialog, {
            [&](HWND d) { Focus(d, 175); },
            [&](HWND d) {
                TypeDigits(typed);
                Focus(d, 174);
            },
            [&](HWND) {
                TypeDigits(typed);
                wintest::PressKey(VK_RETURN);
            },
            [&](HWND d) {
                afterPassword = ItemText(d, 175);
                afterConfirmation = ItemText(d, 174);
                // The focus has to be taken while the dialog is open. GetFocus answers for the
                // calling thread, and the steps run on the dialog's own thread.
                focusAfter = ::GetFocus();
                newPasswordEdit = ::GetDlgItem(d, 175);
                // The refusal leaves the dialog open, so the test has to close it itself.
                wintest::PressKey(VK_ESCAPE);
            },
        });
        EXPECT_EQ(IDCANCEL, dialog.m_nModalResult);
        // An ASSERT, because the lines after it index the first entry. This refusal is recorded in
        // Texts() and opens no window of its own, which is why no step above dismisses a box.
        ASSERT_EQ(1u, Texts().shown.size());
        EXPECT_EQ(63188u, Texts().shown[0].id);
        EXPECT_TRUE(Texts().shown[0].type & MB_ICONINFORMATION);
        EXPECT_EQ("", afterPassword);
        EXPECT_EQ("", afterConfirmation);
        EXPECT_EQ(newPasswordEdit, focusAfter);
        EXPECT_EQ("22222", CachedText(52, 0));
    }
}

// Unlike a wrong length, two five-digit texts that differ bring up a real message box, and the
// first edit keeps its text afterwards.
TEST_F(PasswordDialogTest, AMismatchShowsItsMessageKeepsTheTextsAndWritesNothing)
{
    CString message, afterPassword;
    CAdvancedSecurityPasswordChangeDialog dialog(Document(), 51, 0, 0);
    RunModal(dialog, {
        [&](HWND d) { Focus(d, 175); },
        [&](HWND d) {
            TypeDigits("12345");
            Focus(d, 174);
        },
        [&](HWND) {
            TypeDigits("12346");
            wintest::PressKey(VK_RETURN);
        },
        [&](HWND box) {
            // The box is now the active window, so this step receives the box and not the dialog.
            // Return dismisses it, and the next step gets the dialog again.
            message = MessageBoxText(box);
            wintest::SaveScreenshot(box, "password_change_mismatch");
            wintest::PressKey(VK_RETURN);
        },
        [&](HWND d) {
            afterPassword = ItemText(d, 175);
            wintest::PressKey(VK_ESCAPE);
        },
    });
    EXPECT_EQ(IDCANCEL, dialog.m_nModalResult);
    EXPECT_EQ("The passwords you typed do not match. Type the new password in both text boxes.", message);
    // The message must not repeat what was typed; Find gives -1 when the text does not occur.
    EXPECT_EQ(-1, message.Find("12345"));
    EXPECT_EQ("12345", afterPassword);
    EXPECT_EQ("11111", CachedText(51, 0));
    // SetUp cleared the history, so an undo on offer here would mean that the dialog had written.
    EXPECT_FALSE(Cache().CanUndo());
}

// Covers two ways a letter can arrive: as a key, where "12a" leaves "12", and as text set from
// outside, where "4b5" is cut at the letter and leaves "4".
TEST_F(PasswordDialogTest, ALetterIsBeepedAwayAndCancelWritesNothing)
{
    g_beeps = 0;
    CStdDDX::SetBeepHook(&CountBeep);
    CString afterLetter, afterConfirmationLetter;
    CAdvancedSecurityPasswordChangeDialog dialog(Document(), 51, 0, 0);
    RunModal(dialog, {
        [&](HWND d) { Focus(d, 175); },
        [&](HWND) { TypeDigits("12a"); },
        [&](HWND d) {
            afterLetter = ItemText(d, 175);
            // A letter that reaches the edit anyway (pasted, or sent) cuts the text
            // there, as every digit filter of the forms does.
            ::SetWindowTextA(::GetDlgItem(d, 174), "4b5");
        },
        [&](HWND d) {
            afterConfirmationLetter = ItemText(d, 174);
            // This click presses Cancel and ends the dialog, so no further step is needed.
            Focus(d, IDCANCEL);
        },
    });
    EXPECT_EQ(IDCANCEL, dialog.m_nModalResult);
    EXPECT_EQ("12", afterLetter);
    EXPECT_EQ("4", afterConfirmationLetter);
    // The typed letter is refused by the edit itself (digits only); the set text by the filter.
    EXPECT_EQ(1, g_beeps);
    EXPECT_EQ("11111", CachedText(51, 0));
    EXPECT_FALSE(Cache().CanUndo());
    // The hook is not tied to the dialog and would go on counting in later tests.
    CStdDDX::SetBeepHook(nullptr);
}

// The dialog is opened on item 90, row 2, where the number is, but the new password must go to
// item 91 in the same row. With the flag for all MSNs set, the label changes and the number stays
// empty, while the row written is the same.
TEST_F(PasswordDialogTest, TheRemoteDialogShowsItsNumberOrAllMsnAndWritesItem91AtItsRow)
{
    struct Case {
        BYTE allMsn;
        const char* label;
        const char* number;
        const char* shot;
    } cases[] = {
        {0, "External Number:", "0302222", "remote_password_dialog"},
        {1, "All MSN", "", "remote_password_dialog_all_msn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CString caption, label, number;
        CAdvancedSysSettingsRemoteAdmPwsDlg dialog(Document(), 90, 2, 0, nullptr, c.allMsn);
        RunModal(dialog, {
            [&](HWND d) {
                caption = WindowText(d);
                label = ItemText(d, 1656);
                number = ItemText(d, 1652);
                Focus(d, 175);
            },
            [&](HWND d) {
                TypeDigits("24680");
                Focus(d, 174);
            },
            [&](HWND) { TypeDigits("24680"); },
            [&](HWND d) {
                wintest::SaveScreenshot(d, c.shot);
                wintest::PressKey(VK_RETURN);
            },
        });
        EXPECT_EQ(IDOK, dialog.m_nModalResult);
        EXPECT_EQ("Password", caption);
        EXPECT_EQ(c.label, label);
        EXPECT_EQ(c.number, number);
        EXPECT_EQ("24680", CachedText(91, 2));
        EXPECT_EQ("0302222", CachedText(90, 2));
    }
    // The rows before the edited one keep their start values, so the write did not fall back to
    // row 0.
    EXPECT_EQ("33333", CachedText(91, 0));
    EXPECT_EQ("44444", CachedText(91, 1));
}

TEST_F(PasswordDialogTest, ClosingWithTheSystemMenuKeyWritesNothing)
{
    CAdvancedSecurityPasswordChangeDialog dialog(Document(), 51, 0, 0);
    // The handle is kept past the dialog's end, so that IsWindow can show that the edit was really
    // destroyed.
    HWND password = NULL;
    RunModal(dialog, {
        [&](HWND d) {
            password = ::GetDlgItem(d, 175);
            Focus(d, 175);
        },
        [&](HWND) {
            TypeDigits("13579");
            // Alt+F4 closes the dialog as Cancel does, although digits have been typed by then.
            wintest::PressKeyWith(VK_MENU, VK_F4);
        },
    });
    EXPECT_EQ(IDCANCEL, dialog.m_nModalResult);
    EXPECT_FALSE(::IsWindow(password));
    EXPECT_EQ("11111", CachedText(51, 0));
}

}  // namespace
