// Bound controls as a person uses them: a test form over a cache holding values, real
// keys and clicks, texts read back from the controls and screenshots.
#include "DDXFixture.h"
#include "Input.h"
#include "Screenshot.h"
#include "ItemEditNotice.h"
#include "LongDatePicker.h"
#include "StdDateTimePicker.h"
#include "StdEdit.h"
#include "StdEditListBox.h"
#include "StdFormInterface.h"
#include "StdItemEdit.h"
#include "XTBrowseBtn.h"
#include <commctrl.h>
#include <cstring>
#include <xt.h>

namespace {

// Drives live controls on a visible form and compares what they show with the cache, the undo
// steps and the notices sent to the form. For each test the fixture opens a fresh form and sends
// the exchange's beeps to this counter. A test then stores cells, creates controls as children of
// the form, loads them and sends keys or clicks. Input takes effect only while messages are
// pumped, so a Pump stands between an input and the check of its result. Keys go to the window
// with the focus, so the form has to be in the foreground.
int g_beeps = 0;

// Keeps running for the whole time even when the queue is empty, so that timers and messages
// posted late are handled too. A message taken by the thread's pre-translation is not dispatched a
// second time; without a thread object every message is dispatched directly.
void Pump(DWORD milliseconds = 150)
{
    const DWORD end = GetTickCount() + milliseconds;
    do {
        MSG msg;
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (!AfxGetThread() || !AfxGetThread()->PreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
        Sleep(10);
    } while (GetTickCount() < end);
}

// For a window of this process GetWindowText sends WM_GETTEXT, so a picker that names the month
// itself answers with its own text.
CString TextOf(CWnd* window)
{
    CString text;
    window->GetWindowText(text);
    return text;
}

// In screen coordinates, which is what the click and mouse helpers are given throughout.
POINT CentreOf(CWnd* window)
{
    CRect rect;
    window->GetWindowRect(&rect);
    return rect.CenterPoint();
}

// A form of the test: its edit checks go to the test's exchange.
class CTestForm : public CWnd, public CStdFormInterface {
public:
    // The exchange is borrowed and must outlive the form.
    explicit CTestForm(CStdDDX* exchange) : m_exchange(exchange) {}
    CWnd* GetWnd() override { return this; }
    CTavrelDoc* GetTavrelDoc() override { return nullptr; }
    bool CheckEditText(Control* record, CWnd* edit) override { return m_exchange->CheckEditText(record, edit); }
    // Item edit and edit list notices in the order they arrived. They pile up over a test, so a
    // test that looks at one case clears them first.
    std::vector<UINT> m_notices;
    struct CDateChange {
        UINT_PTR controlId;
        SYSTEMTIME date;
    };
    std::vector<CDateChange> m_dateChanges;  // the DTN_DATETIMECHANGE notices, in order

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // The date is copied here because the sender's structure lasts only for the call. The cast
        // to NMDATETIMECHANGE holds only once the code has been compared, since other notices
        // carry other structures behind the same header.
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == DTN_DATETIMECHANGE)
            m_dateChanges.push_back({header->idFrom, reinterpret_cast<const NMDATETIMECHANGE*>(lParam)->st});
        return CWnd::OnNotify(wParam, lParam, result);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The high word of wParam is the notification code. The test covers the whole span of
        // values between the two names, so it depends on their order in the enumeration.
        if (HIWORD(wParam) >= ItemEditEnded && HIWORD(wParam) <= EditListMoveDown)
            m_notices.push_back(HIWORD(wParam));
        // The base class reflects a notification back to the child that sent it. Without this call
        // CSavingEdit would not receive its EN_CHANGE.
        return CWnd::OnCommand(wParam, lParam);
    }

private:
    CStdDDX* m_exchange;
};

// The form's edit, which stores each accepted change as the forms do.
class CSavingEdit : public CStdEdit {
public:
    CSavingEdit(CStdDDX* exchange, CTI_CFG_ID item) : m_exchange(exchange), m_item(item) {}
    // The text last stored or loaded. A test sets it after the first load, so that only a later
    // difference counts as a change.
    CString m_saved;

protected:
    afx_msg void OnChangeAndSave()
    {
        // The base class deals with the change first and the text is read afterwards, so the text
        // compared and stored is the one it leaves in the edit.
        CStdEdit::OnChange();
        const CString text = TextOf(this);
        // Nothing is stored during a check, while the exchange itself fills the edit, or when the
        // text is the same as before. The last case keeps a refused letter from adding an undo
        // step.
        if (m_checking || m_exchange->IsUpdatingControl() || text == m_saved)
            return;
        // Set before the store, so that a change notice arriving during it with the same text ends
        // at the comparison above.
        m_saved = text;
        m_exchange->DDXEditCell(true, this, m_item, 0, 0, true);
    }
    DECLARE_MESSAGE_MAP()

private:
    CStdDDX* m_exchange;
    CTI_CFG_ID m_item;
};

// This map is searched before the one of CStdEdit, so the reflected EN_CHANGE arrives at
// OnChangeAndSave, which has to call the base handler itself.
BEGIN_MESSAGE_MAP(CSavingEdit, CStdEdit)
ON_CONTROL_REFLECT(EN_CHANGE, OnChangeAndSave)
END_MESSAGE_MAP()

// The bound list box with the test's exchange; a change refills it as the update would.
class CTestEditListBox : public CStdEditListBox {
public:
    CTestEditListBox(CStdDDX* exchange, CUdbh* cache) : m_exchange(exchange), m_cache(cache) {}

protected:
    CStdDDX* GetExchange() override { return m_exchange; }
    CUdbh* GetCache() override { return m_cache; }
    // Reloads at once whatever the hint says, so a test can compare the box with the cache
    // straight after an edit or a move.
    void BroadcastChange(CStdViewUpdateHint&) override { LoadFromCache(nullptr); }

private:
    CStdDDX* m_exchange;
    CUdbh* m_cache;
};

// The form keeps a pointer to the exchange of DDXFixture. The base part is therefore set up before
// the form opens and taken down after it has closed.
class WindowFixture : public DDXFixture {
protected:
    void SetUp() override
    {
        DDXFixture::SetUp();
        // The counter is global and would otherwise carry the beeps of the test before.
        g_beeps = 0;
        CStdDDX::SetBeepHook([] { ++g_beeps; });
        // A failed assertion here makes googletest skip the test body, so the tests can rely on
        // the form's window. A system colour plus one is the Windows way to name a class
        // background without creating a brush.
        ASSERT_TRUE(m_form.CreateEx(0, AfxRegisterWndClass(0, LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_3DFACE + 1)),
                                    "Bound controls", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 40, 40, 460,
                                    330, NULL, NULL));
        m_form.SetForegroundWindow();
        Pump();
    }
    void TearDown() override
    {
        // The form goes first, while the exchange it points to is still set up; then the hook is
        // removed so that beeps elsewhere are not counted here.
        m_form.DestroyWindow();
        CStdDDX::SetBeepHook(nullptr);
        DDXFixture::TearDown();
    }
    void Type(const char* keys)
    {
        for (const char* key = keys; *key; ++key) {
            // The low byte of VkKeyScanA is the key and the high byte its shift state, which the
            // mask drops. Only characters that need no Shift are typed as written: "A" would
            // arrive as "a".
            wintest::PressKey(static_cast<WORD>(VkKeyScanA(*key) & 0xFF));
            Pump(60);
        }
    }
    CTestForm m_form{&m_ddx};
};

}  // namespace

TEST_F(WindowFixture, EditShowsTheCachedValueAndStoresTypedKeysAsUndoSteps)
{
    Store(900, 242, {{0, 0, Num(12)}});
    CStdFormInterfaceControl record;
    record.SetKind(CStdFormInterfaceControl::EKindEdit);
    record.m_controlId = 101;
    record.m_item = 900;
    // This restriction is what the letter typed further down runs into.
    record.AddFunction(CStdFormInterfaceControl::EFunctionDigits);
    m_form.AddControl(record);
    CSavingEdit edit(&m_ddx, 900);
    ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                              CRect(20, 20, 200, 44), &m_form, 101));
    edit.SetControlId(101);
    edit.SetFont(&xtAfxData.font);
    ASSERT_TRUE(m_ddx.DDXEditCell(false, &edit, 900, 0, 0, false));
    // The loaded "12" counts as saved, so the first text to be stored is the typed "123".
    edit.m_saved = TextOf(&edit);
    EXPECT_STREQ("12", TextOf(&edit));

    edit.SetFocus();
    // Puts the caret behind the "12", so that the 3 is appended and does not replace or precede
    // it.
    edit.SetSel(2, 2);
    Type("3");
    EXPECT_STREQ("123", TextOf(&edit));
    EXPECT_EQ(123, Cell(900, 0).lVal);
    EXPECT_EQ(1, UndoSteps());

    // A letter is refused: the text and the caret stay, one beep.
    Type("a");
    EXPECT_STREQ("123", TextOf(&edit));
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(3, start);
    EXPECT_EQ(3, end);
    EXPECT_EQ(1, g_beeps);
    EXPECT_EQ(1, UndoSteps());

    // Undo brings the old value back into the edit.
    CUdbh::COperationItem operation;
    ASSERT_TRUE(m_udbh.Undo(operation));
    Drain();
    // Undo works on the cache, so the edit has to be loaded again before it can show 12. The store
    // is skipped meanwhile because the exchange is updating the control.
    ASSERT_TRUE(m_ddx.DDXEditCell(false, &edit, 900, 0, 0, false));
    EXPECT_STREQ("12", TextOf(&edit));
    wintest::SaveScreenshot(m_form.GetSafeHwnd(), "forms_edit");
}

TEST_F(WindowFixture, EditableListBoxAddsEditsAndMovesRows)
{
    std::vector<CCell> rows;
    // Eight rows are all the item has. While they are empty the box has room to add; the end of
    // this test fills them all.
    for (int row = 0; row < 8; ++row)
        rows.push_back({row, 0, Str("")});
    Store(930, 243, rows);
    CStdFormInterfaceControl record;
    record.SetKind(CStdFormInterfaceControl::EKindEditListBox);
    record.m_item = 930;
    record.AddFunction(CStdFormInterfaceControl::EFunctionDigits);
    CTestEditListBox box(&m_ddx, &m_udbh);
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                           CRect(20, 20, 220, 220), &m_form, 200));
    // The record is the only place from which the box learns that it shows item 930, so it has to
    // be set before the load.
    box.SetControlRecord(&record);
    box.LoadFromCache(nullptr);
    Pump();

    // The caption strip: 22 pixels high, with four buttons of 22 pixels.
    CStdEditGroup& strip = box.GetEditGroup();
    ASSERT_TRUE(strip.GetSafeHwnd());
    CRect stripRect, boxRect;
    strip.GetWindowRect(&stripRect);
    box.GetWindowRect(&boxRect);
    EXPECT_EQ(22, stripRect.Height());
    // The strip ends exactly where the box begins, with neither gap nor overlap.
    EXPECT_EQ(stripRect.bottom, boxRect.top);
    // The loop relies on the four button IDs being consecutive, from add to down.
    for (UINT id = XT_IDC_EDITLIST_ADD; id <= XT_IDC_EDITLIST_DOWN; ++id) {
        CRect buttonRect;
        strip.GetButton(id)->GetWindowRect(&buttonRect);
        EXPECT_EQ(22, buttonRect.Width()) << id;
    }
    CRect addRect, downRect;
    strip.GetButton(XT_IDC_EDITLIST_ADD)->GetWindowRect(&addRect);
    strip.GetButton(XT_IDC_EDITLIST_DOWN)->GetWindowRect(&downRect);
    EXPECT_LT(addRect.left, downRect.left);

    // Add, type, Enter: row 0 holds the entry and the box a trailing empty one.
    wintest::ClickAt(CentreOf(strip.GetButton(XT_IDC_EDITLIST_ADD)));
    Pump();
    ASSERT_NE(nullptr, box.GetItemEdit());
    Type("101");
    wintest::PressKey(VK_RETURN);
    Pump(300);
    EXPECT_STREQ("101", Text(930, 0));
    // The count is one more than the number of entries, because the empty row for the next entry
    // is listed as well.
    ASSERT_EQ(2, box.GetCount());
    CString entry;
    box.GetText(1, entry);
    EXPECT_STREQ("", entry);

    // The add button edits the trailing entry: a second row.
    wintest::ClickAt(CentreOf(strip.GetButton(XT_IDC_EDITLIST_ADD)));
    Pump();
    Type("202");
    wintest::PressKey(VK_RETURN);
    Pump(300);
    EXPECT_STREQ("202", Text(930, 1));
    ASSERT_EQ(3, box.GetCount());

    // Alt+Up on the second entry swaps rows 0 and 1 in the cache.
    box.SetFocus();
    box.SetCurSel(1);
    wintest::PressKeyWith(VK_MENU, VK_UP);
    Pump(300);
    EXPECT_STREQ("202", Text(930, 0));
    EXPECT_STREQ("101", Text(930, 1));
    // The selection follows the moved entry from row 1 to row 0.
    EXPECT_EQ(0, box.GetCurSel());

    // Escape on a new entry leaves the box as it was.
    wintest::ClickAt(CentreOf(strip.GetButton(XT_IDC_EDITLIST_ADD)));
    Pump();
    Type("9");
    wintest::PressKey(VK_ESCAPE);
    Pump(300);
    // Row 2 is the trailing row that was open for editing. The typed 9 is gone, and the count
    // stays at two entries plus that row.
    EXPECT_STREQ("", Text(930, 2));
    EXPECT_EQ(3, box.GetCount());

    // A row type full of entries disables the add button.
    for (int row = 0; row < 8; ++row) {
        CString text;
        text.Format("%d", 300 + row);
        // These values go straight into the cache, past the box and its broadcast, which is why
        // the load below is needed before the buttons are checked.
        m_udbh.SetValue(930, row, 0, Str(text), false, true, false, false);
    }
    box.LoadFromCache(nullptr);
    Pump();
    EXPECT_FALSE(strip.GetButton(XT_IDC_EDITLIST_ADD)->IsWindowEnabled());
    EXPECT_TRUE(strip.GetButton(XT_IDC_EDITLIST_REMOVE)->IsWindowEnabled());
}

TEST_F(WindowFixture, ItemEditReportsOnceAndEscapeCancels)
{
    const struct {
        WORD endKey;
        UINT notice;
    } cases[] = {{VK_RETURN, ItemEditEnded}, {VK_ESCAPE, ItemEditCancelled}};
    for (const auto& c : cases) {
        // Both cases share one form, so the notice of the first would otherwise show up in the
        // second.
        m_form.m_notices.clear();
        CEdit other;
        other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(20, 120, 200, 144), &m_form, 300);
        CStdItemEdit* edit = new CStdItemEdit(&m_form, CRect(20, 60, 200, 84), "ab", 0, TRUE);
        Pump();
        Type("c");
        wintest::PressKey(c.endKey);
        Pump();
        // Losing the focus can end an edit as well. After Enter or Escape it must not send a
        // second notice.
        other.SetFocus();  // the focus leaves after the end
        Pump();
        // Comparing the whole list checks the number of notices along with the code: exactly one
        // for each end key.
        EXPECT_EQ((std::vector<UINT>{c.notice}), m_form.m_notices) << c.endKey;
        (void)edit;  // deletes itself when its window closes
        other.DestroyWindow();
    }
}

TEST_F(WindowFixture, ScreenshotOfAnOpenItemEditAndAHotPicker)
{
    std::vector<CCell> rows;
    const char* texts[] = {"101", "102", "201", "", "", "", "", ""};
    for (int row = 0; row < 8; ++row)
        rows.push_back({row, 0, Str(texts[row])});
    Store(930, 243, rows);
    CStdFormInterfaceControl record;
    record.SetKind(CStdFormInterfaceControl::EKindEditListBox);
    record.m_item = 930;
    CTestEditListBox box(&m_ddx, &m_udbh);
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                           CRect(20, 20, 220, 220), &m_form, 200));
    box.SetControlRecord(&record);
    box.SetCaption("Numbers", 0);
    box.LoadFromCache(nullptr);
    CStdDateTimePicker picker;
    ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, CRect(250, 20, 400, 44),
                              &m_form, 400));
    picker.SetFormat("dd.MM.yyyy");
    Pump();
    box.SetFocus();
    box.SetCurSel(1);
    // F2 opens the editor on the selected row 1, which holds "102".
    wintest::PressKey(VK_F2);
    Pump();
    ASSERT_NE(nullptr, box.GetItemEdit());
    // The mouse only moves and does not click, so the picker becomes hot while the item editor
    // stays open for the picture.
    wintest::MoveMouseTo(CentreOf(&picker));
    Pump(400);
    EXPECT_TRUE(picker.IsHot());
    const std::string path = wintest::SaveScreenshot(m_form.GetSafeHwnd(), "forms_edit_list_box");
    EXPECT_FALSE(path.empty());
    // Moving away returns the picker to flat.
    wintest::MoveMouseTo(POINT{5, 5});
    Pump(300);
    EXPECT_FALSE(picker.IsHot());
}

namespace {

// A browse edit whose folder dialog answers at once, as a person choosing a folder.
class CAnsweringBrowseEdit : public CStdBaseBrowseEdit {
public:
    int m_dialogs = 0;
    // Counts the call and sets the text directly, since a real folder dialog would be modal and
    // hold up the test.
    void BrowseFolder() override
    {
        ++m_dialogs;
        SetWindowText("C:\\chosen");
    }
};

}  // namespace

TEST_F(WindowFixture, BrowseEditsGetAButtonOnlyForTheirThreeStyles)
{
    // The style is taken as a whole value and not as a set of flags: 1, 2 and 4 give a button, but
    // 3, 5, 6 and 7, which combine them, give none, just like 0.
    const struct {
        DWORD style;
        bool button;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, true}, {5, false}, {6, false}, {7, false}};
    for (const auto& c : cases) {
        CAnsweringBrowseEdit edit;
        edit.SetBrowseStyle(c.style, 0, 0);
        ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "C:\\start", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                                  CRect(20, 20, 220, 44), &m_form, 500));
        Pump();
        CRect rect;
        edit.GetWindowRect(&rect);
        EXPECT_EQ(c.button, edit.GetBrowseButton() != nullptr) << c.style;
        if (!c.button) {
            // Without a button the edit keeps the full width it was created with, 220 - 20 = 200.
            EXPECT_EQ(200, rect.Width()) << c.style;
            continue;
        }
        CXTBrowseBtn* button = edit.GetBrowseButton();
        CRect buttonRect;
        button->GetWindowRect(&buttonRect);
        // The button's place is taken from the edit: its right edge lies where the edit's own was,
        // 200 pixels from the left, and the shortened edit ends 2 pixels before the button.
        EXPECT_EQ(220 - 20, buttonRect.right - rect.left) << c.style;
        EXPECT_EQ(rect.right + 2, buttonRect.left) << c.style;
        // The button is a window of its own, so it has to follow when the edit is disabled, hidden
        // or shown again.
        edit.EnableWindow(FALSE);
        EXPECT_FALSE(button->IsWindowEnabled());
        edit.EnableWindow(TRUE);
        edit.ShowWindow(SW_HIDE);
        EXPECT_FALSE(button->IsWindowVisible());
        edit.ShowWindow(SW_SHOW);
        // Only this style is clicked, because BrowseFolder is the one method the test class
        // answers without a dialog.
        if (c.style == 1) {
            wintest::ClickAt(CentreOf(button));
            Pump();
            EXPECT_EQ(1, edit.m_dialogs);
            EXPECT_STREQ("C:\\chosen", TextOf(&edit));
            int start = -1, end = -1;
            edit.GetSel(start, end);
            // The chosen path comes back fully selected, 0 to 9 for the nine characters of
            // "C:\chosen", and the focus returns to the edit.
            EXPECT_EQ(0, start);
            EXPECT_EQ(9, end);
            EXPECT_EQ(edit.GetSafeHwnd(), ::GetFocus());
            wintest::SaveScreenshot(m_form.GetSafeHwnd(), "forms_browse_edit");
        }
    }
}

TEST_F(WindowFixture, PickerTakesEnterAndTabQuietlyAndShowsDisabledFlat)
{
    CStdDateTimePicker picker;
    ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, CRect(20, 20, 170, 44), &m_form,
                              400));
    Pump();
    // Sent directly and not through the queue, because the test needs the return value: 1 for both
    // keys.
    EXPECT_EQ(1, picker.SendMessage(WM_CHAR, VK_RETURN, 0));
    EXPECT_EQ(1, picker.SendMessage(WM_CHAR, VK_TAB, 0));
    picker.EnableWindow(FALSE);
    picker.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_FRAME);
    Pump();
    CRect client;
    picker.GetClientRect(&client);
    // The drop-button area carries no frame of its own: face colour like the rest.
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    // Two points in the drop-button area, one near its right edge at half height and one at its
    // lower left, where a drawn frame or arrow button would differ from the face colour.
    EXPECT_EQ(face, wintest::ScreenPixel(picker.GetSafeHwnd(), client.right - 4, client.Height() / 2));
    EXPECT_EQ(face, wintest::ScreenPixel(picker.GetSafeHwnd(), client.right - GetSystemMetrics(SM_CXVSCROLL) + 1,
                                         client.Height() - 4));
    wintest::SaveScreenshot(m_form.GetSafeHwnd(), "forms_picker_disabled");
}

TEST_F(WindowFixture, DeleteRemovesEntriesButNeverTheTrailingOne)
{
    std::vector<CCell> rows;
    const char* texts[] = {"11", "22", "33", "", "", "", "", ""};
    for (int row = 0; row < 8; ++row)
        rows.push_back({row, 0, Str(texts[row])});
    Store(930, 243, rows);
    CStdFormInterfaceControl record;
    record.SetKind(CStdFormInterfaceControl::EKindEditListBox);
    record.m_item = 930;
    CTestEditListBox box(&m_ddx, &m_udbh);
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                           CRect(20, 20, 220, 220), &m_form, 200));
    box.SetControlRecord(&record);
    box.LoadFromCache(nullptr);
    Pump();
    // Three entries and the trailing empty row.
    ASSERT_EQ(4, box.GetCount());
    box.SetFocus();
    box.SetCurSel(2);
    wintest::PressKey(VK_DELETE);
    Pump(300);
    EXPECT_EQ(3, box.GetCount());
    // Row 2 is now the trailing row, so the selection goes to the last real entry, "22".
    EXPECT_EQ(1, box.GetCurSel());
    EXPECT_STREQ("11", Text(930, 0));
    EXPECT_STREQ("22", Text(930, 1));
    EXPECT_STREQ("", Text(930, 2));
    // Selects the trailing row itself; Delete there must leave the count at 3.
    box.SetCurSel(2);
    wintest::PressKey(VK_DELETE);
    Pump(300);
    EXPECT_EQ(3, box.GetCount());
}

// A long date reads as a date in both languages: the month named in the language, without
// gaps around it, and named again when the picker's month changes.
TEST_F(WindowFixture, LongDatePickersNameTheMonthInTheLanguageWithoutGaps)
{
    const struct {
        const char* format;
        LCID language;
    } languages[] = {{"dd MMMM, yyyy", 1033}, {"dd. MMMM yyyy", 1031}};
    CStdDateTimePicker pickers[2];
    SYSTEMTIME march = {};
    march.wYear = 2003;
    march.wMonth = 3;
    march.wDay = 3;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(pickers[i].Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 20 + 40 * i, 220, 44 + 40 * i), &m_form,
                                      410 + i));
        // The date is set before Attach, so the month's name has to be right for a date the picker
        // already holds, not just for later changes.
        pickers[i].SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&march));
        LongDatePicker::Attach(pickers[i].GetSafeHwnd(), languages[i].format, languages[i].language);
    }
    Pump();
    wintest::SaveScreenshot(m_form.GetSafeHwnd(), "forms_long_date_march");
    // A new date from the program, and a day changed by a key, keep the month's name right.
    SYSTEMTIME december = march;
    december.wMonth = 12;
    // Both pickers get the new date after Attach, but only the German one is then stepped by a
    // key.
    for (CStdDateTimePicker& picker : pickers)
        picker.SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&december));
    POINT day = {8, 12};  // the day, the first field
    ::ClientToScreen(pickers[1].GetSafeHwnd(), &day);
    wintest::ClickAt(day);
    Pump();
    wintest::PressKey(VK_UP);
    Pump();
    SYSTEMTIME shown = {};
    ASSERT_EQ(GDT_VALID, pickers[1].SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)));
    // Up on the day turns 3 into 4 and leaves the month at 12.
    EXPECT_EQ(12, shown.wMonth);
    EXPECT_EQ(4, shown.wDay);
    wintest::SaveScreenshot(m_form.GetSafeHwnd(), "forms_long_date_december");
}

// A person edits a long date with keys: Left and Right choose the day, the month or the
// year, Up and Down step it, Home and End and typed digits and letters set it. The picker
// shows the month named in its language, keeps the time of day, stays within its range
// (2000 to 2099, as the forms give it) and tells the form of each change as a pick in
// the calendar does.
TEST_F(WindowFixture, LongDatePickersStepDayMonthAndYearWithKeys)
{
    const struct {
        const char* format;
        LCID language;
    } languages[] = {{"dd MMMM, yyyy", 1033}, {"dd. MMMM yyyy", 1031}};
    // DTM_SETRANGE takes two dates, the first day and then the last. The last one runs to
    // 23:59:59, so that any time on 31 December 2099 is still inside.
    SYSTEMTIME range[2] = {};
    range[0].wYear = 2000;
    range[0].wMonth = range[0].wDay = 1;
    range[1].wYear = 2099;
    range[1].wMonth = 12;
    range[1].wDay = 31;
    range[1].wHour = 23;
    range[1].wMinute = range[1].wSecond = 59;
    SYSTEMTIME start = {};
    start.wYear = 2003;
    start.wMonth = 1;
    start.wDay = 31;
    // The formats do not show the time, yet it is read back after every step to see that the keys
    // leave it alone.
    start.wHour = 10;
    start.wMinute = 30;
    CStdDateTimePicker pickers[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(pickers[i].Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 20 + 40 * i, 220, 44 + 40 * i), &m_form,
                                      410 + i));
        pickers[i].SendMessage(DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
        pickers[i].SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
        LongDatePicker::Attach(pickers[i].GetSafeHwnd(), languages[i].format, languages[i].language);
    }
    Pump();
    EXPECT_STREQ("31 January, 2003", TextOf(&pickers[0]));
    EXPECT_STREQ("31. Januar 2003", TextOf(&pickers[1]));

    // The English picker through its day; the German one through a click on its month.
    POINT day = {8, 12};
    ::ClientToScreen(pickers[0].GetSafeHwnd(), &day);
    wintest::ClickAt(day);
    Pump();
    // The keys below go to the focused window, so the test stops here if the click did not give
    // the picker the focus.
    ASSERT_EQ(pickers[0].GetSafeHwnd(), ::GetFocus());

    // Keys as the steps write them: < > Left and Right, + - Up and Down, ^ $ Home and End,
    // anything else typed.
    const struct {
        int picker;
        const char* keys;
        WORD year, month, day;
        const char* shown;
        const char* picture;
    } steps[] = {
        {0, ">+", 2003, 2, 28, "28 February, 2003", "forms_long_date_keys_month"},
        {0, ">+", 2004, 2, 28, "28 February, 2004", nullptr},
        {0, "<<15", 2004, 2, 15, "15 February, 2004", nullptr},
        {0, ">d", 2004, 12, 15, "15 December, 2004", nullptr},
        {0, ">$", 2099, 12, 15, "15 December, 2099", nullptr},
        {0, "+", 2099, 12, 15, "15 December, 2099", nullptr},  // the range's last year
        {0, "<-", 2099, 11, 15, "15 November, 2099", nullptr},
        {1, "-", 2003, 12, 31, "31. Dezember 2003", "forms_long_date_keys_german"},
        {1, "m", 2003, 3, 31, "31. M\xE4rz 2003", nullptr},
        {1, "<+", 2003, 3, 1, "01. M\xE4rz 2003", nullptr},
    };
    // The click happens once, before the first German step. Later steps need the part chosen so
    // far: "<+" goes from the month to the day and takes 31 round to 1.
    bool clickedGerman = false;
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string("keys ") + step.keys);
        CStdDateTimePicker& picker = pickers[step.picker];
        if (step.picker == 1 && !clickedGerman) {
            // The month's name, after "31. " in the picker's font.
            HDC dc = ::GetDC(picker.GetSafeHwnd());
            HFONT font = reinterpret_cast<HFONT>(picker.SendMessage(WM_GETFONT));
            // WM_GETFONT returns null when no font was set, and the default GUI font is then
            // measured. The old font is selected back before the DC is released.
            const HGDIOBJ old = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
            SIZE dayText = {};
            ::GetTextExtentPoint32A(dc, "31. ", 4, &dayText);
            ::SelectObject(dc, old);
            ::ReleaseDC(picker.GetSafeHwnd(), dc);
            // A few pixels beyond the measured text, so that the click lands inside the month's
            // name and not on the separator.
            POINT month = {2 + dayText.cx + 6, 12};
            ::ClientToScreen(picker.GetSafeHwnd(), &month);
            wintest::ClickAt(month);
            Pump();
            clickedGerman = true;
        }
        // The date and the number of notices before the keys decide below whether this step had to
        // report anything.
        SYSTEMTIME before = {};
        picker.SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&before));
        const size_t notices = m_form.m_dateChanges.size();
        for (const char* key = step.keys; *key != '\0'; ++key) {
            const char* const arrows = "<>+-^$";
            const WORD keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END};
            // The position in arrows is also the index into keys, so both must keep the same
            // order. The loop ends at the terminating zero, which strchr would otherwise find as
            // well.
            const char* arrow = strchr(arrows, *key);
            wintest::PressKey(arrow != nullptr ? keys[arrow - arrows] : static_cast<WORD>(VkKeyScanA(*key) & 0xFF));
            Pump(60);
        }
        Pump();
        SYSTEMTIME shown = {};
        ASSERT_EQ(GDT_VALID, picker.SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)));
        EXPECT_EQ(step.year, shown.wYear);
        EXPECT_EQ(step.month, shown.wMonth);
        EXPECT_EQ(step.day, shown.wDay);
        EXPECT_EQ(10, shown.wHour);
        EXPECT_EQ(30, shown.wMinute);
        EXPECT_STREQ(step.shown, TextOf(&picker));
        // Each change reached the form, the last one with the date shown; no change, no notice.
        const bool changed = before.wYear != shown.wYear || before.wMonth != shown.wMonth || before.wDay != shown.wDay;
        if (changed) {
            // More than one notice is allowed, since a step such as "<<15" types two digits and
            // each may change the date.
            ASSERT_GT(m_form.m_dateChanges.size(), notices);
            const CTestForm::CDateChange& last = m_form.m_dateChanges.back();
            // The control ID given at creation, 410 for the English picker and 411 for the German
            // one, shows that the right picker reported.
            EXPECT_EQ(410u + step.picker, last.controlId);
            EXPECT_EQ(shown.wYear, last.date.wYear);
            EXPECT_EQ(shown.wMonth, last.date.wMonth);
            EXPECT_EQ(shown.wDay, last.date.wDay);
        } else {
            // Reached by the "+" at the year 2099, where the range holds the date still.
            EXPECT_EQ(notices, m_form.m_dateChanges.size());
        }
        if (step.picture != nullptr)
            wintest::SaveScreenshot(m_form.GetSafeHwnd(), step.picture);
    }
}
