// Dialogs from a resource template: data exchange, the modal loop with thread
// messages, refused values, modeless dialogs and the simple control wrappers.
#include <afx/dialogs.h>
#include <afx/controls.h>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace dialog_tests {

const UINT IDD_TEST = 100;
// Both numbers are posted to the thread, not to a window, and CTestApp's message map handles them.
const UINT WM_END_DIALOG = WM_APP + 40;
const UINT WM_CLOSE_BOX = WM_APP + 41;

class COwnerList : public CListBox {
public:
    int draws = 0;
    void DrawItem(LPDRAWITEMSTRUCT) override { ++draws; }
};

// The dialog under test. Its members are tied to the controls of template 100, and a case puts its
// own actions into onInit, which runs while the dialog is being initialised, before the modal loop
// starts.
class CTestDialog : public CDialog {
public:
    CTestDialog() : CDialog(IDD_TEST) {}
    CString m_strName = "Alice";
    int m_nNumber = 5;
    int m_nCheck = 1;
    CComboBox m_combo;
    COwnerList m_list;
    std::function<void(CTestDialog&)> onInit;
    bool initialised = false;

    // Runs in both directions: pDX decides whether members fill the controls or controls fill the
    // members.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, 1003, m_combo);
        DDX_Control(pDX, 1005, m_list);
        DDX_Text(pDX, 1001, m_strName);
        // Has to follow the DDX_Text of the same control, since a refusal is reported against the
        // control exchanged last. When filling, it also sets the edit's limit to 10.
        DDV_MaxChars(pDX, m_strName, 10);
        DDX_Text(pDX, 1002, m_nNumber);
        DDX_Check(pDX, 1004, m_nCheck);
    }
    BOOL OnInitDialog() override
    {
        // The base call does the first exchange, which attaches the control members and fills the
        // fields. onInit reads and changes those fields, so it has to come afterwards.
        CDialog::OnInitDialog();
        initialised = true;
        if (onInit)
            onInit(*this);
        return TRUE;
    }
    std::string ItemText(int nID)
    {
        CString text;
        GetDlgItemText(nID, text);
        return (LPCTSTR)text;
    }
};

CTestDialog* g_dialog = NULL;
bool g_boxSeen = false;

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("AfxDialogTests") {}

protected:
    // A thread message carries no window, so the handler finds the dialog through g_dialog. wParam
    // becomes the result of DoModal.
    afx_msg void OnEndDialog(WPARAM wParam, LPARAM) { g_dialog->EndModalLoop((int)wParam); }
    // Answers the message box on top of the dialog, then cancels the dialog. The box is
    // found as this thread's other dialog box, not through the dialog's popups: the
    // dialog has not been shown yet when the refusal opens the box (the OK came before
    // the first idle), so the box's owner is whatever window was active then, which
    // under load was not always the dialog; the cancel then ended the dialog under a
    // box nobody answered, and the case hung.
    afx_msg void OnCloseBox(WPARAM, LPARAM)
    {
        HWND hBox = ThreadMessageBox(g_dialog->m_hWnd);
        if (hBox != NULL) {
            // Set only when a box was really found. Without one the cancel below still ends the
            // dialog, so the case fails on this flag and does not hang.
            g_boxSeen = true;
            ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
        }
        // Posted after the box's IDOK, so the box is answered first.
        g_dialog->PostMessage(WM_COMMAND, IDCANCEL);
    }
    // Walks the top-level windows of class #32770, which dialogs and message boxes share, passing
    // the last hit back in to continue from it. The search covers the whole desktop, so the thread
    // check is needed to skip other programs' dialogs. Returns NULL when there is no other box.
    static HWND ThreadMessageBox(HWND hDialog)
    {
        HWND hWnd = NULL;
        while ((hWnd = ::FindWindowExA(NULL, hWnd, "#32770", NULL)) != NULL)
            if (hWnd != hDialog && ::GetWindowThreadProcessId(hWnd, NULL) == ::GetCurrentThreadId())
                return hWnd;
        return NULL;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_THREAD_MESSAGE(WM_END_DIALOG, OnEndDialog)
    ON_THREAD_MESSAGE(WM_CLOSE_BOX, OnCloseBox)
END_MESSAGE_MAP()

CTestApp theApp;

// Googletest builds a new fixture for each test, so dialog starts with its default member values
// every time.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_dialog = &dialog;
        g_boxSeen = false;
    }
    // Runs before the dialog member is destroyed, so g_dialog does not outlive it.
    void TearDown() override { g_dialog = NULL; }
    CTestDialog dialog;
};

TEST_F(DialogTest, ModalDialogIsFilledThroughDdxAndClosedByAPostedCommand)
{
    std::vector<std::string> seen;
    dialog.onInit = [&](CTestDialog& dlg) {
        // Collected before the edits below, so it shows what the first exchange put into the
        // controls. The fourth entry is the text limit, and the last is "1" if the combo's handle
        // maps to the m_combo member itself.
        seen = {dlg.ItemText(1001), dlg.ItemText(1002), std::to_string(dlg.IsDlgButtonChecked(1004)),
                std::to_string(dlg.SendDlgItemMessage(1001, EM_GETLIMITTEXT)),
                std::to_string(CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, 1003)) == &dlg.m_combo)};
        dlg.SetDlgItemText(1001, "Bob");
        // The blanks around the number must be accepted: 17 is expected back.
        dlg.SetDlgItemText(1002, " 17 ");
        dlg.CheckDlgButton(1004, BST_UNCHECKED);
        // Posted, because initialisation is still under way. The modal loop delivers it later, and
        // OK then copies the controls into the members.
        dlg.PostMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ((std::vector<std::string>{"Alice", "5", "1", "10", "1"}), seen);
    EXPECT_STREQ("Bob", dialog.m_strName);
    EXPECT_EQ(17, dialog.m_nNumber);
    EXPECT_EQ(0, dialog.m_nCheck);
    EXPECT_EQ(nullptr, dialog.m_hWnd);
    EXPECT_EQ(nullptr, dialog.m_combo.m_hWnd);  // the controls went with the dialog
}

TEST_F(DialogTest, ModalLoopDispatchesThreadMessages)
{
    // No command is posted here, so DoModal can return IDABORT only if its loop passes the thread
    // message on to OnEndDialog.
    dialog.onInit = [](CTestDialog&) { ::PostThreadMessageA(::GetCurrentThreadId(), WM_END_DIALOG, IDABORT, 0); };
    EXPECT_EQ(IDABORT, dialog.DoModal());
}

TEST_F(DialogTest, EndDialogDuringInitialisationEndsAtOnce)
{
    dialog.onInit = [](CTestDialog& dlg) { dlg.EndDialog(7); };
    EXPECT_EQ(7, dialog.DoModal());
}

TEST_F(DialogTest, RefusedValuesKeepTheDialogOpen)
{
    // The name has 20 characters against a limit of 10; setting text from code is not held back by
    // the edit's limit, so the check on OK has to refuse it. "x12" is not a number, and
    // 99999999999 is above the int maximum of 2147483647.
    struct Case {
        int nID;
        const char* text;
    } cases[] = {{1001, "much too long a name"}, {1002, "x12"}, {1002, "99999999999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CTestDialog dlg;
        // Each row uses its own dialog, so the pointer set in SetUp must be moved to it before the
        // handlers run.
        g_dialog = &dlg;
        g_boxSeen = false;
        dlg.onInit = [&](CTestDialog& d) {
            d.SetDlgItemText(c.nID, c.text);
            // The order of the two posts matters. OK is handled first and opens the box, and the
            // box's loop then meets WM_CLOSE_BOX. The other way round, OnCloseBox would find no
            // box.
            d.PostMessage(WM_COMMAND, IDOK);
            // Runs inside the message box that refuses the value.
            ::PostThreadMessageA(::GetCurrentThreadId(), WM_CLOSE_BOX, 0, 0);
        };
        // IDCANCEL, not IDOK, shows that the refused OK left the dialog open.
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_TRUE(g_boxSeen);
        EXPECT_EQ(5, dlg.m_nNumber);
    }
}

TEST_F(DialogTest, ModelessDialogLivesUntilDestroyed)
{
    ASSERT_TRUE(dialog.Create(IDD_TEST));
    EXPECT_TRUE(dialog.initialised);
    EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
    EXPECT_EQ(&dialog, CWnd::FromHandlePermanent(dialog.m_hWnd));
    EXPECT_STREQ("Alice", dialog.ItemText(1001).c_str());
    // No modal loop and no OK here, so the exchange is called by hand.
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_EQ(nullptr, dialog.m_hWnd);
}

TEST_F(DialogTest, OwnerDrawnListBoxDrawsThroughReflection)
{
    ASSERT_TRUE(dialog.Create(IDD_TEST));
    dialog.m_list.AddString("a");
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = 1005;
    dis.hwndItem = dialog.m_list.m_hWnd;
    dis.hDC = ::GetDC(dialog.m_list.m_hWnd);
    // Windows sends WM_DRAWITEM to the parent of the control, so the test sends it to the dialog,
    // which must hand it back to the list's own DrawItem. hwndItem names that list.
    EXPECT_EQ(TRUE, dialog.SendMessage(WM_DRAWITEM, 1005, (LPARAM)&dis));
    ::ReleaseDC(dialog.m_list.m_hWnd, dis.hDC);
    EXPECT_EQ(1, dialog.m_list.draws);
}

TEST_F(DialogTest, ControlWrappersSpeakTheirControlsMessages)
{
    ASSERT_TRUE(dialog.Create(IDD_TEST));

    CComboBox& combo = dialog.m_combo;
    combo.AddString("a");
    combo.AddString("b");
    combo.InsertString(0, "first");
    // After the insert at 0 the order is first, a, b, so index 2 is "b".
    combo.SetItemData(2, 42);
    EXPECT_EQ(3, combo.GetCount());
    EXPECT_EQ(1, combo.SetCurSel(1));
    CString text;
    combo.GetLBText(combo.GetCurSel(), text);
    EXPECT_STREQ("a", text);
    EXPECT_EQ(2, combo.FindStringExact(-1, "b"));
    EXPECT_EQ(42u, combo.GetItemData(2));

    CListBox& list = dialog.m_list;
    list.AddString("x");
    list.InsertString(0, "y");
    list.GetText(1, text);
    EXPECT_STREQ("x", text);
    EXPECT_EQ(2, list.GetCount());
    list.DeleteString(0);
    EXPECT_EQ(1, list.GetCount());

    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_AUTOHSCROLL, RECT{0, 0, 80, 20}, &dialog, 2000));
    edit.SetWindowText("hello");
    edit.SetSel(1, 3);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(1, start);
    EXPECT_EQ(3, end);

    CButton check;
    ASSERT_TRUE(check.Create("c", WS_CHILD | BS_AUTOCHECKBOX, RECT{0, 0, 80, 20}, &dialog, 2001));
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(BST_CHECKED, check.GetCheck());
    // The style holds other bits too; the mask leaves just the button type.
    EXPECT_EQ((UINT)BS_AUTOCHECKBOX, check.GetButtonStyle() & BS_TYPEMASK);

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | PBS_SMOOTH, RECT{0, 0, 80, 20}, &dialog, 1));
    progress.SetRange(0, 100);
    // SetPos and StepIt return the position before the change: 0, then 30, after which the bar
    // stands at 40.
    EXPECT_EQ(0, progress.SetPos(30));
    progress.SetStep(10);
    EXPECT_EQ(30, progress.StepIt());
    EXPECT_EQ(40, progress.GetPos());
    int lower = -1, upper = -1;
    progress.GetRange(lower, upper);
    EXPECT_EQ(0, lower);
    EXPECT_EQ(100, upper);
}

}  // namespace dialog_tests

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Must come before the tests, which create windows. theApp is a global, so it already exists
    // here. Its Run is not called: DoModal does the pumping.
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    return RUN_ALL_TESTS();
}
