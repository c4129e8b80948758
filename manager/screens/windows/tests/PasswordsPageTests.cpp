// The passwords page in a frame over a cache: the password buttons open the change
// dialog for their own item, and no password is shown anywhere on the page.
#include "ScreenWindowFixture.h"
#include "AdvancedSecurityPasswordsFormView.h"
#include "LinkMessages.h"
#include "PbxDataTypeSet.h"
#include "PbxRestrictDataType.h"
#include "StdButton.h"
#include <Input.h>
#include <Screenshot.h>

namespace {

// Builds the page once per test: types and cells first, then a frame that creates the view, then
// the wait for its controls, and last the notice that the items have been read. The tests can
// click as soon as SetUp returns.
class PasswordsPageTest : public ScreenWindowFixture {
protected:
    void SetUp() override
    {
        ScreenWindowFixture::SetUp();
        // Extensions: the members 2 to 7 of an eight-value list (0 and 1 are excluded).
        const BYTE first = 0;
        Format().GetDataTypeSet()->AddBasicType(20, 241, &first, 1, 8, true);
        Format().GetDataTypeSet()->AddRestrict(CPbxRestrictDataType(144, 20, 0, 0, 0, 2));
        Format().GetDataTypeSet()->BuildItemTypes(nullptr);
        StoreTexts(51, {{0, "11111"}});
        StoreTexts(52, {{0, "22222"}});
        // The rows are the extensions' member numbers, so the first entry of the combo box is row
        // 2, the second row 3 and the third row 4.
        StoreTexts(53, {{2, "12121"}, {3, "13131"}, {4, "14141"}});
        Cache().ClearHistory();

        CCreateContext context;
        context.m_pCurrentDoc = Document();
        // The frame creates its view from this class during Create and attaches it to the document
        // given here.
        context.m_pNewViewClass = RUNTIME_CLASS(CAdvancedSecurityPasswordsFormView);
        // On the heap and never deleted by the test: an MFC frame window deletes itself when it is
        // destroyed.
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Passwords", WS_OVERLAPPEDWINDOW, CRect(30, 30, 560, 330), nullptr, nullptr,
                                    0, &context));
        // The frame gives the view it creates this id, so the view is found without a pointer of
        // its own.
        m_view = static_cast<CAdvancedSecurityPasswordsFormView*>(m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST));
        ASSERT_NE(nullptr, m_view);
        m_frame->InitialUpdateFrame(Document(), TRUE);
        m_frame->ShowWindow(SW_SHOW);
        m_frame->SetForegroundWindow();
        Pump(100);
        m_view->OnViewActivated(nullptr, 0, nullptr);
        // The controls may come some time after activation. The wait polls for them and gives up
        // after 100 rounds of 20 ms, about two seconds.
        for (int i = 0; i < 100 && !m_view->AreControlsCreated(); ++i)
            Pump(20);
        ASSERT_TRUE(m_view->AreControlsCreated());
        // Connected: the document enables its views.
        Document()->EnableViews(TRUE);
        // The view is handed the end of the read directly, so the page is filled from the cells
        // stored above.
        m_view->OnPbxNotification(0, WM_LINK_READ_ITEMS_DONE, 0, 0);
        Pump(100);
    }
    // The frame and its view must go first, because the base class deletes the document the view
    // is attached to. The frame is still null if SetUp failed before making it.
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        ScreenWindowFixture::TearDown();
    }
    void Click(UINT id)
    {
        RECT rc;
        m_view->GetDlgItem(id)->GetWindowRect(&rc);
        wintest::ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }
    CWnd* Combo() { return m_view->GetDlgItem(CAdvancedSecurityPasswordsFormView::IDC_EXTENSION); }
    // The zero-based entry of the list, or -1 (CB_ERR) when nothing is chosen.
    int ChosenEntry() { return static_cast<int>(Combo()->SendMessage(CB_GETCURSEL)); }

    CFrameWnd* m_frame = nullptr;
    CAdvancedSecurityPasswordsFormView* m_view = nullptr;
};

TEST_F(PasswordsPageTest, EachPasswordButtonChangesItsOwnItemThroughTheDialog)
{
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "passwords_page");
    EXPECT_TRUE(m_view->IsWindowEnabled());
    EXPECT_TRUE(m_view->GetDlgItem(1625)->IsWindowEnabled());
    EXPECT_TRUE(m_view->GetDlgItem(1618)->IsWindowVisible());
    // The password and reset buttons draw their icons.
    typedef CAdvancedSecurityPasswordsFormView Page;
    for (UINT id : {Page::IDC_PROGRAMMING_PASSWORD, Page::IDC_NIGHT_PASSWORD, Page::IDC_RESET}) {
        // The cast succeeds only if the page has attached its own button object to the window;
        // otherwise GetDlgItem returns a plain temporary CWnd and the result is null.
        CXTButton* button = dynamic_cast<CXTButton*>(m_view->GetDlgItem(id));
        ASSERT_NE(nullptr, button) << id;
        // The button type is a number in the low style bits and not a flag, so it is masked out
        // and compared as a whole.
        EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), button->GetStyle() & BS_TYPEMASK) << id;
        EXPECT_TRUE(button->GetXIcon() != nullptr) << id;
    }
    // The order matters: the first pass leaves 97531 in item 51, and that is what the second pass
    // expects to find untouched while it changes item 52.
    const struct {
        UINT button;
        CTI_CFG_ID item;
        CTI_CFG_ID other;
        const char* otherText;
    } cases[] = {{1625, 51, 52, "22222"}, {1624, 52, 51, "97531"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        CString caption;
        // The dialog opens from the page's own click handler, so DriveModal makes the click and
        // then pumps messages while the steps run.
        DriveModal([&] { Click(c.button); },
                   {
                       [&](HWND d) {
                           caption = [d] {
                               char text[64] = "";
                               ::GetWindowTextA(d, text, sizeof(text));
                               return CString(text);
                           }();
                           RECT rc;
                           ::GetWindowRect(::GetDlgItem(d, 175), &rc);
                           wintest::ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
                       },
                       [&](HWND) {
                           for (const char* k = "97531"; *k; ++k)
                               wintest::PressKey(static_cast<WORD>(*k));
                           // Tab moves from the new password to its confirmation, so the keyboard
                           // order of the dialog is tested as well.
                           wintest::PressKey(VK_TAB);
                           for (const char* k = "97531"; *k; ++k)
                               wintest::PressKey(static_cast<WORD>(*k));
                       },
                       [&](HWND) { wintest::PressKey(VK_RETURN); },
                   });
        EXPECT_EQ("Change Password", caption);
        EXPECT_EQ("97531", CachedText(c.item, 0));
        EXPECT_EQ(c.otherText, CachedText(c.other, 0));
    }
}

TEST_F(PasswordsPageTest, ResetWritesTheDefaultPasswordForTheChosenExtension)
{
    // Members 2 to 7 make six entries.
    EXPECT_LE(6, Combo()->SendMessage(CB_GETCOUNT));
    EXPECT_EQ(0, ChosenEntry());
    Click(CAdvancedSecurityPasswordsFormView::IDC_RESET);
    Pump(200);
    EXPECT_EQ("73914", CachedText(53, 2));
    // The next extension's row is checked too, so a reset that touched more than the chosen one
    // would fail.
    EXPECT_EQ("13131", CachedText(53, 3));

    // Another extension chosen with the mouse and keys.
    Click(CAdvancedSecurityPasswordsFormView::IDC_EXTENSION);
    Pump(200);
    // The click has opened the list; Down moves from entry 0 to entry 1 and Return takes it.
    wintest::PressKey(VK_DOWN);
    wintest::PressKey(VK_RETURN);
    Pump(200);
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "passwords_page_extension_chosen");
    EXPECT_EQ(1, ChosenEntry());
    Click(CAdvancedSecurityPasswordsFormView::IDC_RESET);
    Pump(200);
    // Entry 1 is row 3, so this cell changes from 13131, while row 4 keeps its value.
    EXPECT_EQ("73914", CachedText(53, 3));
    EXPECT_EQ("14141", CachedText(53, 4));
    EXPECT_TRUE(Texts().shown.empty());
}

}  // namespace
