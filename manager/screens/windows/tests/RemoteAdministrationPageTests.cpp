// The remote administration page in a frame over a cache: which controls the two check
// boxes make editable, the password dialog of each number (its label, its row, the
// refusal of a short password), and the "all MSN" box hidden on older families.
#include "ScreenWindowFixture.h"
#include "AdvancedSysSettingsRemoteAdmFormView.h"
#include "LinkMessages.h"
#include "PbxParams.h"
#include "PbxViewInfo.h"
#include <Input.h>
#include <Screenshot.h>

namespace {

typedef CAdvancedSysSettingsRemoteAdmFormView View;
// Both arrays are indexed by row: index 0 to 3 is the row of the number in item 90 and of its
// password in item 91.
const UINT kNumberEdits[] = {View::IDC_NUMBER_1, View::IDC_NUMBER_2, View::IDC_NUMBER_3, View::IDC_NUMBER_4};
const UINT kPasswordButtons[] = {View::IDC_PASSWORD_1, View::IDC_PASSWORD_2, View::IDC_PASSWORD_3,
                                 View::IDC_PASSWORD_4};

std::string Text(HWND window)
{
    char text[128] = "";
    ::GetWindowTextA(window, text, sizeof(text));
    return text;
}

// Takes a window and not an id, so it serves the controls of the page and of the dialog alike.
void ClickCentre(HWND window)
{
    RECT rc;
    ::GetWindowRect(window, &rc);
    wintest::ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
}

// For digits only: the character code of '0' to '9' is also the virtual key code, and other
// characters are not converted.
void TypeDigits(const char* digits)
{
    for (const char* k = digits; *k; ++k)
        wintest::PressKey(static_cast<WORD>(*k));
}

// Has no SetUp of its own. Each test calls Open with the state it needs, because the firmware and
// the cells have to be in place before the view is created.
class RemoteAdministrationPageTest : public ScreenWindowFixture {
protected:
    void Open(bool enabled, bool allMsn, const char* firmware)
    {
        CPbxParams params;
        params.m_firmwareBuild = firmware;
        // Must come before the form opens, since the build decides whether the "all MSN" box is
        // shown: QS73T5.02.010 shows it and QS73T5.01.120 hides it.
        Document()->GetViewInfo()->SetSystemVersion(params);
        // The system's MSNs: a list of four values, the second one chosen.
        const BYTE first = 0;
        Format().GetDataTypeSet()->AddBasicType(208, 241, &first, 1, 4, true);
        Format().GetDataTypeSet()->BuildItemTypes(nullptr);
        // The chosen MSN. Its type 208 has just been added above, which StoreNumber relies on for
        // this item.
        StoreNumber(175, 1);
        StoreNumber(89, enabled ? 1 : 0);
        StoreNumber(192, allMsn ? 1 : 0);
        StoreTexts(90, {{0, "0511111"}, {1, "0522222"}, {2, "0533333"}, {3, ""}});
        StoreTexts(91, {{0, "11111"}, {1, "22222"}, {2, "33333"}, {3, "44444"}});
        Cache().ClearHistory();

        CStdEntryFormView* form = nullptr;
        // A failed ASSERT inside OpenFormInFrame returns only from that function. This wrapper
        // makes Open return too, before it uses a form that may be null; m_frame is passed by
        // reference, so TearDown can still destroy it.
        ASSERT_NO_FATAL_FAILURE(OpenFormInFrame(RUNTIME_CLASS(CAdvancedSysSettingsRemoteAdmFormView), "Remote Administration",
                                                CRect(30, 30, 560, 400), m_frame, form, 150));
        m_view = static_cast<View*>(form);
    }
    // The frame is destroyed while the document still exists; the base class deletes the document
    // afterwards.
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        ScreenWindowFixture::TearDown();
    }
    void StoreNumber(CTI_CFG_ID item, long value)
    {
        CMsgPbxIUsrIImport import;
        CMsgPbxIUsrIImportRowArray rows;
        rows.m_item = item;
        rows.m_rowDataType = 10;
        rows.m_columnDataType = 10;
        // Item 175 holds a member of the MSN list and so needs the list's type; the other numbers
        // stored here, the two check boxes, use 242, which the base SetUp adds.
        rows.m_valueDataType = item == 175 ? 208 : 242;
        CMsgPbxIUsrIImportRow row(0, 0, COleVariant(value, VT_I4));
        rows.Add(row);
        import.Add(rows);
        Cache().StoreItems(import, true);
    }
    long CachedNumber(CTI_CFG_ID item)
    {
        COleVariant value;
        // A cell that is missing or holds something other than a VT_I4 gives -1, which differs
        // from the 0 and 1 of the check boxes.
        if (!Cache().GetValue(item, 0, 0, value) || V_VT(&value) != VT_I4)
            return -1;
        return V_I4(&value);
    }
    HWND Control(UINT id) { return ::GetDlgItem(m_view->GetSafeHwnd(), static_cast<int>(id)); }
    bool Enabled(UINT id) { return ::IsWindowEnabled(Control(id)) != FALSE; }
    // IsWindowVisible also looks at the parents, so the result is true only while the frame itself
    // is shown.
    bool Visible(UINT id) { return ::IsWindowVisible(Control(id)) != FALSE; }

    CFrameWnd* m_frame = nullptr;
    View* m_view = nullptr;
};

// Goes through three states in one run: remote access off, switched on by a click, and then "all
// MSN" ticked on top of it. Each state builds on the one before, so the order of the clicks
// matters.
TEST_F(RemoteAdministrationPageTest, TheEnableBoxesDecideWhatCanBeEdited)
{
    Open(false, false, "QS73T5.02.010");
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "remote_administration_disabled");
    EXPECT_EQ(BST_UNCHECKED, ::SendMessage(Control(View::IDC_ENABLE), BM_GETCHECK, 0, 0));
    EXPECT_TRUE(Enabled(View::IDC_ENABLE));
    for (int row = 0; row < 4; ++row) {
        EXPECT_FALSE(Enabled(kNumberEdits[row])) << row;
        EXPECT_FALSE(Enabled(kPasswordButtons[row])) << row;
    }
    EXPECT_FALSE(Enabled(View::IDC_REMOTE_MSN));
    // The MSN box is greyed out while remote access is off, but not hidden.
    EXPECT_TRUE(Visible(View::IDC_REMOTE_MSN));

    // Ticked with the mouse: everything opens, and the numbers show their cells.
    ClickCentre(Control(View::IDC_ENABLE));
    // Gives the page time to handle the click and to write the cell before both are checked.
    Pump(200);
    EXPECT_EQ(1, CachedNumber(89));
    for (int row = 0; row < 4; ++row) {
        EXPECT_TRUE(Enabled(kNumberEdits[row])) << row;
        EXPECT_TRUE(Enabled(kPasswordButtons[row])) << row;
    }
    // The second edit shows row 1 of item 90.
    EXPECT_EQ("0522222", Text(Control(View::IDC_NUMBER_2)));
    // No password is shown anywhere on the page.
    for (UINT button : kPasswordButtons)
        EXPECT_EQ("Password", Text(Control(button)));

    // "All MSN" takes the numbers away, not their passwords.
    ASSERT_TRUE(Visible(View::IDC_ALL_MSN));
    ClickCentre(Control(View::IDC_ALL_MSN));
    Pump(200);
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "remote_administration_all_msn");
    for (int row = 0; row < 4; ++row) {
        EXPECT_FALSE(Enabled(kNumberEdits[row])) << row;
        EXPECT_TRUE(Enabled(kPasswordButtons[row])) << row;
    }
}

// One dialog takes both attempts: four digits are refused and it stays open, then five digits are
// accepted. Button 3 stands for row 2, so the number shown is 0533333 and the password replaces
// 33333.
TEST_F(RemoteAdministrationPageTest, APasswordGoesToItsOwnRowOfItem91AndAShortOneIsRefused)
{
    Open(true, false, "QS73T5.02.010");
    std::string label, number;
    DriveModal([&] { ClickCentre(Control(View::IDC_PASSWORD_3)); },
               {
                   [&](HWND d) {
                       label = Text(::GetDlgItem(d, 1656));
                       number = Text(::GetDlgItem(d, 1652));
                       wintest::SaveScreenshot(d, "remote_administration_password");
                       ClickCentre(::GetDlgItem(d, 175));
                   },
                   [&](HWND) {
                       TypeDigits("1234");
                       wintest::PressKey(VK_TAB);
                       TypeDigits("1234");
                       wintest::PressKey(VK_RETURN);
                   },
                   // Four digits: refused with text 63188, the dialog stays.
                   [&](HWND d) {
                       // The check must come before back(), which is undefined on an empty vector.
                       // A failure here leaves only this step, not the test.
                       ASSERT_FALSE(Texts().shown.empty());
                       EXPECT_EQ(63188u, Texts().shown.back().id);
                       EXPECT_EQ("", Text(::GetDlgItem(d, 175)));
                       // The refused text has been emptied, so the second attempt starts again in
                       // the first edit.
                       ClickCentre(::GetDlgItem(d, 175));
                   },
                   [&](HWND) {
                       TypeDigits("86420");
                       wintest::PressKey(VK_TAB);
                       TypeDigits("86420");
                       wintest::PressKey(VK_RETURN);
                   },
               });
    EXPECT_EQ("External Number:", label);
    EXPECT_EQ("0533333", number);
    EXPECT_EQ("86420", CachedText(91, 2));
    EXPECT_EQ("0533333", CachedText(90, 2));
    // The row before the edited one keeps its password.
    EXPECT_EQ("22222", CachedText(91, 1));
}

TEST_F(RemoteAdministrationPageTest, WithAllMsnTheDialogNamesNoNumber)
{
    Open(true, true, "QS73T5.02.010");
    EXPECT_FALSE(Enabled(View::IDC_NUMBER_1));
    // The number starts as "?", so the empty string expected below can come only from the step
    // that reads the dialog.
    std::string label, number = "?";
    DriveModal([&] { ClickCentre(Control(View::IDC_PASSWORD_1)); },
               {
                   [&](HWND d) {
                       label = Text(::GetDlgItem(d, 1656));
                       number = Text(::GetDlgItem(d, 1652));
                       ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
                   },
               });
    EXPECT_EQ("All MSN", label);
    EXPECT_EQ("", number);
    // The dialog was closed with IDCANCEL, so row 0 keeps the password it started with.
    EXPECT_EQ("11111", CachedText(91, 0));
}

// Hiding the box is not enough: the page must also leave its item 192 out of the rows it asks for.
TEST_F(RemoteAdministrationPageTest, OlderFamiliesHideAllMsnAndDoNotReadIt)
{
    Open(true, false, "QS73T5.01.120");
    EXPECT_FALSE(Visible(View::IDC_ALL_MSN));
    CMsgUsrIPbxIImportRowArray rows;
    // Collects what the view would request, so the list can be searched without a read taking
    // place.
    m_view->GetImportRows(rows);
    bool reads192 = false;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        reads192 = reads192 || rows[i].m_item == 192;
    EXPECT_FALSE(reads192);
}

}  // namespace
