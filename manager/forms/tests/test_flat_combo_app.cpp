// Flat combo boxes on a real window with real keys: auto-completion, Enter and Tab kept
// from the control, the typed entry reported on Enter, the flat and hot frames.
#include "FormMessages.h"
#include "StdFlatComboBox.h"
#include "WindowTestSupport.h"
#include <Input.h>
#include <Screenshot.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

using formtest::Pump;
using formtest::PumpUntil;

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("FlatComboTests") {}
};
CTestApp theApp;

// The parent of the combo boxes: it notes what they report, so that tests can check the control
// ids and notification codes.
class CHost : public CWnd {
public:
    std::vector<WPARAM> reports;
    std::vector<UINT> editChanges;  // control ids of CBN_EDITCHANGE

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The report is answered here with 1 and goes no further, while the edit changes below are
        // noted and still passed on to the base class.
        if (message == WM_STD_CONTROL_CHANGED) {
            reports.push_back(wParam);
            return 1;
        }
        if (message == WM_COMMAND && HIWORD(wParam) == CBN_EDITCHANGE)
            editChanges.push_back(LOWORD(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Sets up two combo boxes with the same entries: one with an edit to type into, and one that is a
// plain drop-down list.
class FlatComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CString cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_3DFACE + 1));
        ASSERT_TRUE(host.CreateEx(0, cls, "Flat combo boxes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(80, 80, 420, 260),
                                  NULL, 0));
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL,
                                 CRect(20, 20, 200, 200), &host, 301));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL,
                                CRect(20, 70, 200, 250), &host, 302));
        for (const char* entry : {"1234", "1299", "5000"}) {
            combo.AddString(entry);
            list.AddString(entry);
        }
        combo.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), TRUE);
        list.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), TRUE);
        // Real keys go to the foreground window, so the host must be in front before a test types.
        host.SetForegroundWindow();
        Pump(100);
    }
    // Destroying the host destroys its child windows too. The combo box objects are members and go
    // with the fixture.
    void TearDown() override { host.DestroyWindow(); }

    CHost host;
    CStdFlatComboBox combo;
    CStdFlatComboBox list;
};

} // namespace

TEST_F(FlatComboTest, TypingCompletesTheFirstMatchingEntry)
{
    ASSERT_NE(nullptr, combo.GetEdit().GetSafeHwnd()) << "the drop-down's edit is subclassed";
    combo.SetAutoComplete(TRUE);
    combo.SetFocus();
    Pump(50);
    wintest::PressKey('1');
    wintest::PressKey('2');
    CString text;
    EXPECT_TRUE(PumpUntil([&] { combo.GetWindowText(text); return text == "1234"; })) << (LPCSTR)text;
    // The low word is the start and the high word the end of the selection. The typed "12" stays
    // outside it and the added "34" is inside, so the next key replaces only the completion.
    const DWORD selection = static_cast<DWORD>(combo.SendMessage(CB_GETEDITSEL));
    EXPECT_EQ(2, LOWORD(selection));
    EXPECT_EQ(4, HIWORD(selection));
    // Backspace removes the completed part without a new completion.
    wintest::PressKey(VK_BACK);
    EXPECT_TRUE(PumpUntil([&] { combo.GetWindowText(text); return text == "12"; })) << (LPCSTR)text;
    wintest::SaveScreenshot(host.GetSafeHwnd(), "flat_combo_completed");
}

// The drop-down's edit is the forms' checked edit, and the combo box still reports
// what is typed into it to its parent.
TEST_F(FlatComboTest, EditIsTheFormsEditAndTypingIsStillReported)
{
    HWND child = ::GetWindow(combo.GetSafeHwnd(), GW_CHILD);
    ASSERT_NE(nullptr, child);
    // FromHandlePermanent finds only windows attached to a lasting object. It would return null
    // for an edit that was never subclassed, and the comparison would fail.
    EXPECT_EQ(&combo.GetEdit(), dynamic_cast<CStdEdit*>(CWnd::FromHandlePermanent(child)));
    combo.SetFocus();
    Pump(50);
    wintest::PressKey('5');
    EXPECT_TRUE(PumpUntil([&] { return !host.editChanges.empty(); }));
    ASSERT_FALSE(host.editChanges.empty());
    EXPECT_EQ(301u, host.editChanges[0]);
    CString text;
    combo.GetWindowText(text);
    // Auto-completion isn't switched on in this test; with it, "5" would have become "5000".
    EXPECT_STREQ("5", text);
}

TEST_F(FlatComboTest, EnterReportsTheEntryAndTabIsKeptFromTheText)
{
    combo.SetFocus();
    Pump(50);
    wintest::PressKey('5');
    wintest::PressKey(VK_TAB);
    wintest::PressKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return !host.reports.empty(); }));
    ASSERT_FALSE(host.reports.empty());
    // The low word names the control and the high word says what happened, packed as in
    // WM_COMMAND.
    EXPECT_EQ(301, LOWORD(host.reports[0]));
    EXPECT_EQ(kComboEntryTaken, HIWORD(host.reports[0]));
    CString text;
    combo.GetWindowText(text);
    EXPECT_STREQ("5", text) << "neither Tab nor Enter entered the text";
}

TEST_F(FlatComboTest, FrameLightsWhileThePointerIsOver)
{
    CRect window;
    combo.GetWindowRect(&window);
    // The pointer is first moved well outside, so that the next move really enters the control
    // wherever the pointer was before.
    wintest::MoveMouseTo(CPoint(window.right + 150, window.bottom + 150));
    Pump(50);
    wintest::MoveMouseTo(window.CenterPoint());
    Pump(50);
    EXPECT_TRUE(PumpUntil([&] { return combo.GetLook().m_hotDrawn; }));
    wintest::SaveScreenshot(host.GetSafeHwnd(), "flat_combo_hot");
    wintest::MoveMouseTo(CPoint(window.right + 150, window.bottom + 150));
    EXPECT_TRUE(PumpUntil([&] { return !combo.GetLook().m_hotDrawn; }));
}

namespace {

// An image combo box as a dialog template makes it (then subclassed, as forms do) and
// as the form makes one its template lacks.
class FlatComboExTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CString cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_3DFACE + 1));
        ASSERT_TRUE(host.CreateEx(0, cls, "Image combo boxes", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  CRect(80, 80, 420, 260), NULL, 0));
        // Both controls get the same style. The first is created as a bare window and subclassed
        // afterwards, the second through its own object, so both ways of attaching are covered.
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
        HWND raw = ::CreateWindowExA(0, WC_COMBOBOXEXA, "", style, 20, 20, 180, 150, host.GetSafeHwnd(), (HMENU)401,
                                     ::GetModuleHandleA(NULL), NULL);
        ASSERT_NE(nullptr, raw);
        ASSERT_TRUE(fromTemplate.SubclassWindow(raw));
        // As the form creates a control its template lacks.
        ASSERT_TRUE(static_cast<CWnd&>(fromCode).Create(WC_COMBOBOXEXA, nullptr, style, CRect(20, 70, 200, 200), &host, 402));
        for (CStdFlatComboBoxEx* combo : {&fromTemplate, &fromCode}) {
            combo->SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), TRUE);
            for (const char* entry : {"Extension 21", "Extension 22"}) {
                COMBOBOXEXITEMA item = {};
                item.mask = CBEIF_TEXT;
                // An index of -1 adds the entry at the end of the list.
                item.iItem = -1;
                item.pszText = const_cast<char*>(entry);
                combo->InsertItem(&item);
            }
            // An entry has to be chosen, or the selection field would have no text for the pixel
            // check to find.
            combo->SetCurSel(0);
        }
        host.SetForegroundWindow();
        Pump(200);
    }
    void TearDown() override { host.DestroyWindow(); }
    // Text drawn in the selection field: some dark pixel inside the control.
    bool ShowsItsEntry(CWnd& combo)
    {
        // Works in screen coordinates. Three pixels are cut off each side to leave out the frame,
        // and the height is then set to 14: a control with its top at 100 is searched from 103 to
        // 117.
        CRect rect;
        combo.GetWindowRect(&rect);
        rect.DeflateRect(3, 3);
        rect.bottom = rect.top + 14;
        return wintest::HasDarkPixel(rect);
    }

    CWnd host;
    CStdFlatComboBoxEx fromTemplate;
    CStdFlatComboBoxEx fromCode;
};

} // namespace

TEST_F(FlatComboExTest, ShowsTheChosenEntryInAFlatFrame)
{
    wintest::SaveScreenshot(host.GetSafeHwnd(), "flat_combo_ex");
    for (CStdFlatComboBoxEx* combo : {&fromTemplate, &fromCode}) {
        // Both combo boxes run through the same checks, so the trace tells which one failed.
        SCOPED_TRACE(combo == &fromCode ? "created from code" : "from a template");
        EXPECT_NE(nullptr, combo->GetChild().GetSafeHwnd()) << "the inner combo box has the flat look";
        EXPECT_TRUE(ShowsItsEntry(*combo));
    }
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::CoInitialize(NULL);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    // ICC_USEREX_CLASSES registers the image combo box class; without it neither control of the
    // second fixture could be created.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_USEREX_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    return RUN_ALL_TESTS();
}
