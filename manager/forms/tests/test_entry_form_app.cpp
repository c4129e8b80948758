// An entry form view in a frame over a cache with values, used with real keys: the
// controls are created or subclassed on activation, show the cached values once the
// items are read, and every keystroke becomes an undo step that the other views hear of.
#include "FormMessages.h"
#include "LinkMessages.h"
#include "PbxFormat.h"
#include "PbxRestrictDataType.h"
#include "PbxTextSource.h"
#include "StdDDX.h"
#include "StdEdit.h"
#include "StdEntryFormView.h"
#include "StdFlatComboBox.h"
#include "StdItemEdit.h"
#include "StdLdbh.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include "Udbh.h"
#include "UdbhMessages.h"
#include "WindowTestSupport.h"
#include <Input.h>
#include <Screenshot.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace entry_form_tests {

typedef CStdFormInterfaceControl Control;

const UINT kFormTemplate = 700;
const UINT kNightBox = 1006, kDayBox = 1007;
const UINT kNumberEdit = 1001, kNameEdit = 1002, kRingCombo = 1003, kPrefixCombo = 1004, kHolidayPicker = 1005;
const CTI_CFG_ID kNightItem = 904, kDayItem = 905;
const CTI_CFG_ID kNumberItem = 900, kNameItem = 901, kRingItem = 902, kHolidayItem = 903;
// The name edit passes this id as its duplicate message, and the duplicate test looks for the same
// id among the recorded messages.
const UINT kDuplicateNameText = 62000;

// Stands in for the message boxes and string resources. ShowMessage notes the id and answers IDOK
// at once, because a modal box would stop the test until someone closed it.
class CRecordingLdbh : public CStdLdbh {
public:
    std::vector<UINT> shown;
    int ShowMessage(UINT id, UINT, UINT) override
    {
        shown.push_back(id);
        return IDOK;
    }
    BOOL GetString(CString& text, UINT id) override
    {
        text.Format("#%u", id);
        return TRUE;
    }
};

class CTestApp : public CTavrelApp {
public:
    // The object goes to UseLanguage and its pointer is kept as well, so that tests can read and
    // clear the recorded ids through Texts(). m_texts is set before the body runs.
    CTestApp() : m_texts(new CRecordingLdbh) { UseLanguage(m_texts, true); }
    CRecordingLdbh& Texts() { return *m_texts; }

private:
    CRecordingLdbh* m_texts;
};
// MFC expects the application object to exist before AfxWinInit runs, hence a global rather than a
// local in main.
CTestApp theApp;

class CNoTexts : public IPbxTextSource {
public:
    BOOL GetString(CString& text, UINT id) override
    {
        text.Format("#%u", id);
        return TRUE;
    }
};

// The beep hook takes a plain function, which can't reach a fixture member, so the count is global
// and SetUp sets it back to 0.
int g_beeps = 0;
void CountBeep() { ++g_beeps; }

// The screen under test: its table, and a switch that refuses every save.
class CTestFormView : public CStdEntryFormView, public CStdFormInterfaceCallback {
    // The frame creates the view from its runtime class, which needs the dynamic creation macros
    // and a constructor without arguments.
    DECLARE_DYNCREATE(CTestFormView)
public:
    CTestFormView() : CStdEntryFormView(kFormTemplate) { SetCallback(this, &m_cookie); }
    bool refuse = false;

    // With refuse set, the base class check is skipped and even a valid value is turned down.
    // Otherwise the base class decides.
    bool CanSaveControl(Control& record) override { return !refuse && CStdEntryFormView::CanSaveControl(record); }
    bool BuildControls(CStdFormInterfaceCallbackData*, CStdFormInterface* form) override
    {
        // One record is filled again for each control. SetKind opens a round and AddControl closes
        // it, so a new control needs its own pair of calls.
        Control record;
        record.SetKind(Control::EKindEdit);
        record.m_controlId = kNumberEdit;
        record.m_item = kNumberItem;
        record.m_windowClass = RUNTIME_CLASS(CStdEdit);
        record.AddFunction(Control::EFunctionEditValue);
        // The digits check is what turns down the "x" of the refused key test. Allowing an empty
        // text lets the user clear the field before typing a new number.
        record.AddFunction(Control::EFunctionDigits);
        record.AddFunction(Control::EFunctionAllowEmpty);
        form->AddControl(record);
        record.SetKind(Control::EKindEdit);
        record.m_controlId = kNameEdit;
        record.m_item = kNameItem;
        record.m_windowClass = RUNTIME_CLASS(CStdEdit);
        record.AddFunction(Control::EFunctionEditValue);
        record.AddFunction(Control::EFunctionUniqueText);
        // The parameter belongs to the unique text function set just above: it is the id of the
        // message shown when the text is already taken by another row.
        record.SetFunctionParam(Control::EFunctionUniqueText, kDuplicateNameText);
        form->AddControl(record);
        record.SetKind(Control::EKindComboBox);
        record.m_controlId = kRingCombo;
        record.m_item = kRingItem;
        record.m_windowClass = RUNTIME_CLASS(CStdFlatComboBox);
        record.AddFunction(Control::EFunctionValue);
        form->AddControl(record);
        record.SetKind(Control::EKindComboBox);
        // No item is set for this combo box. Its entries come from OnControlCreated instead of the
        // cache.
        record.m_controlId = kPrefixCombo;
        record.m_windowClass = RUNTIME_CLASS(CStdFlatComboBox);
        form->AddControl(record);
        record.SetKind(Control::EKindDateTime);
        record.m_controlId = kHolidayPicker;
        record.m_item = kHolidayItem;
        record.AddFunction(Control::EFunctionDateDDMMYY);
        record.AddFunction(Control::EFunctionTimeHHMM);
        form->AddControl(record);
        // Checking night service unchecks day service.
        record.SetKind(Control::EKindCheckBox);
        record.m_controlId = kNightBox;
        record.m_item = kNightItem;
        record.AddFunction(Control::EFunctionValue);
        record.AddFunction(Control::EFunctionUncheckOthers);
        // The link goes one way: the night box names the day box, while the day box gets no
        // uncheck entry of its own.
        record.AddUncheck(kDayBox);
        form->AddControl(record);
        record.SetKind(Control::EKindCheckBox);
        record.m_controlId = kDayBox;
        record.m_item = kDayItem;
        record.AddFunction(Control::EFunctionValue);
        form->AddControl(record);
        return true;
    }
    void OnControlCreated(CStdFormInterfaceCallbackData*, CStdFormInterface*, CWnd* window, Control* record) override
    {
        // Entries can be added only once the window exists, so this is done here and not in
        // BuildControls. Two entries share the prefix "12", which lets the completion test show
        // that the first one wins.
        if (record->m_controlId == kPrefixCombo)
            if (CStdFlatComboBox* combo = dynamic_cast<CStdFlatComboBox*>(window)) {
                combo->SetAutoComplete(TRUE);
                for (const char* entry : {"1234", "1299", "5000"})
                    combo->AddString(entry);
            }
    }
    void GetImportRows(CStdFormInterfaceCallbackData*, CStdFormInterface*, CMsgUsrIPbxIImportRowArray&) override {}

private:
    CStdFormInterfaceCallbackData m_cookie;
};
IMPLEMENT_DYNCREATE(CTestFormView, CStdEntryFormView)

// Another view of the document: it records the changed cells it hears of.
class COtherView : public CView {
public:
    void OnDraw(CDC*) override {}
    // A null object or a hint of another class fails the cast and is skipped. Cells are appended
    // in the order they arrive and may repeat, so a test that needs a fresh list clears it first.
    void OnUpdate(CView*, LPARAM, CObject* object) override
    {
        if (CStdViewUpdateHint* hint = dynamic_cast<CStdViewUpdateHint*>(object))
            for (int i = 0; i < hint->m_items.GetSize(); ++i)
                cells.push_back(hint->m_items.ElementAt(i)->m_item);
    }
    std::vector<CTI_CFG_ID> cells;
};

// Each test gets its own cache, document, frame and view, all run on the test's thread. SetUp
// leaves the controls uncreated; a test calls ActivateAndLoad before it touches them.
class EntryFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PbxSetTextSource(&m_texts);
        CStdDDX::SetBeepHook(&CountBeep);
        g_beeps = 0;
        theApp.Texts().shown.clear();
        MSG msg;
        // Peeking makes Windows create this thread's message queue. Thread messages posted before
        // it exists would be lost.
        PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);
        // Both thread objects borrow the id of the test's thread, so messages posted to them land
        // in the queue that Pump empties.
        m_link.m_nThreadID = GetCurrentThreadId();
        m_udbh.m_nThreadID = GetCurrentThreadId();
        // The cache is a fixture member, so MFC's thread clean-up must not delete it.
        m_udbh.m_bAutoDelete = FALSE;
        m_format.Init(&m_udbh);
        ASSERT_TRUE(m_udbh.Init(&m_link, &theApp, &m_format));
        CPbxDataTypeSet* types = m_format.GetDataTypeSet();
        const BYTE first = 0;
        // Store uses 242 for numbers and 243 for texts. The types are added before BuildItemTypes,
        // and all of this comes before the login call and the first stored value.
        types->AddPrimitiveType(242, 242);
        types->AddPrimitiveType(243, 243);
        types->AddBasicType(10, 241, &first, 1, 8, true);
        types->AddRestrict(CPbxRestrictDataType(152, 242, 0, 10));
        types->BuildItemTypes(nullptr);
        m_udbh.OnLoginAccepted(0, 0);
        Store(kNumberItem, 242, {{0, COleVariant(17L, VT_I4)}});
        // Row 0 is the name shown in the edit. Row 1 is there for the duplicate test, which types
        // "bert" into row 0.
        Store(kNameItem, 243, {{0, COleVariant("Anna")}, {1, COleVariant("bert")}});
        Store(kRingItem, 10, {{0, COleVariant(3L, VT_I4)}});
        Store(kHolidayItem, 243, {{0, COleVariant("050307")}});
        // Night starts unchecked and day checked, so one click on night has to change both.
        Store(kNightItem, 242, {{0, COleVariant(0L, VT_I4)}});
        Store(kDayItem, 242, {{0, COleVariant(1L, VT_I4)}});
        // The history starts empty after the stores, so CanUndo in a test tells of that test's own
        // changes and not of the loading.
        m_udbh.ClearHistory();
        m_doc = new CTavrelDoc;
        // By default a document closes and deletes itself when its last view is removed. TearDown
        // removes m_other and then deletes the document, which would then be a second delete.
        m_doc->m_bAutoDelete = FALSE;
        m_doc->UseCache(&m_udbh, &m_format);
        theApp.UseDocument(m_doc);
        // This view never gets a window. Being in the document's view list is enough for it to
        // receive OnUpdate.
        m_doc->AddView(&m_other);

        CCreateContext context;
        context.m_pCurrentDoc = m_doc;
        context.m_pNewViewClass = RUNTIME_CLASS(CTestFormView);
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Entry form", WS_OVERLAPPEDWINDOW, CRect(40, 40, 520, 360), nullptr,
                                    nullptr, 0, &context));
        // GetActiveView is null until a view has been activated, which InitialUpdateFrame does
        // only further down. The view is then found by the id of the first pane.
        m_view = static_cast<CTestFormView*>(m_frame->GetActiveView() ? m_frame->GetActiveView()
                                                                     : m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST));
        ASSERT_NE(nullptr, m_view);
        m_frame->InitialUpdateFrame(m_doc, TRUE);
        m_frame->ShowWindow(SW_SHOW);
        // The tests press real keys, which go to the foreground window, so the frame must be in
        // front before the first one.
        m_frame->SetForegroundWindow();
        Pump(100);
    }

    void TearDown() override
    {
        // The order matters: the frame and its view go first, and the pump then handles leftover
        // messages while the document and cache still exist. Only after that is the document taken
        // from the application and deleted.
        m_frame->DestroyWindow();
        Pump(50);
        m_doc->RemoveView(&m_other);
        theApp.UseDocument(nullptr);
        delete m_doc;
        m_link.m_nThreadID = 0;
        m_udbh.m_nThreadID = 0;
        CStdDDX::SetBeepHook(nullptr);
        PbxSetTextSource(nullptr);
    }

    struct Cell {
        int row;
        COleVariant value;
    };
    // Puts the cells of one item into the cache as a single import. Each cell becomes a row in
    // column 0, the column CachedNumber and CachedText read from.
    void Store(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, const std::vector<Cell>& cells)
    {
        CMsgPbxIUsrIImport import;
        CMsgPbxIUsrIImportRowArray rows;
        rows.m_item = item;
        rows.m_rowDataType = 10;
        rows.m_columnDataType = 10;
        rows.m_valueDataType = type;
        for (const Cell& cell : cells) {
            CMsgPbxIUsrIImportRow row(static_cast<DWORD>(cell.row), 0, cell.value);
            rows.Add(row);
        }
        import.Add(rows);
        m_udbh.StoreItems(import, true);
    }

    // The program's pump: the cache's notices go through the application, the cache's
    // own thread messages to the cache (it runs on this thread here).
    void Pump(int ms = 0)
    {
        // The loop ends on a signed difference, so it survives the tick count wrapping to 0.
        // Starting at 0xFFFFFFF0 with 50 ms, end is 0x22; at 0xFFFFFFF5 the difference is -45 and
        // the loop goes on. With ms at 0 the queue is still emptied once.
        const DWORD end = ::GetTickCount() + ms;
        do {
            MSG msg;
            while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
                // This test must stay ahead of the next one, which takes all remaining messages
                // without a window and would hand the notices to the cache. The lParam carries a
                // pointer to a MSG.
                if (msg.hwnd == NULL && msg.message == WM_UDBH_NOTIFY) {
                    theApp.HandleUdbhNotice(msg.wParam, reinterpret_cast<MSG*>(msg.lParam));
                    continue;
                }
                // A message without a window has no window procedure to go to, so it is handed
                // over here and not dispatched.
                if (msg.hwnd == NULL) {
                    m_udbh.PreTranslateMessage(&msg);
                    continue;
                }
                // The application sees window messages first, as in a normal MFC message loop.
                // Whatever it handles is neither translated nor dispatched.
                if (theApp.PreTranslateMessage(&msg))
                    continue;
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            // The short sleep keeps a timed wait from spinning; an untimed call returns without
            // it.
            if (ms > 0)
                ::Sleep(10);
        } while (static_cast<int>(::GetTickCount() - end) < 0);
    }
    // Checks the condition before each round of 20 ms and once more at the end. A condition that
    // never holds costs 150 rounds, at least 3 seconds, and then returns false.
    bool PumpUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 150 && !done(); i++)
            Pump(20);
        return done();
    }

    // Activation, then the cache's report that the items are read.
    void ActivateAndLoad()
    {
        m_view->OnViewActivated(nullptr, 0, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return m_view->AreControlsCreated(); }));
        // The report is passed straight to the view, and it has to follow the creation of the
        // controls, which are what it fills with values.
        m_view->OnPbxNotification(0, WM_LINK_READ_ITEMS_DONE, 0, 0);
        Pump(50);
    }
    // The control must exist already: the result of GetDlgItem is used without a check.
    CString Text(UINT id)
    {
        CString text;
        m_view->GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    // Returns -1 when the cell has no value or holds something other than a VT_I4. The numbers in
    // these tests are 0 or more, so -1 can't be mistaken for one.
    long CachedNumber(CTI_CFG_ID item, int row)
    {
        COleVariant value;
        return m_udbh.GetValue(item, row, 0, value) && V_VT(&value) == VT_I4 ? V_I4(&value) : -1;
    }
    // A missing value and a value that isn't a string both come back as an empty string.
    CString CachedText(CTI_CFG_ID item, int row)
    {
        COleVariant value;
        return m_udbh.GetValue(item, row, 0, value) && V_VT(&value) == VT_BSTR ? CString(V_BSTR(&value)) : CString();
    }
    // Only the low byte of VkKeyScanA, the virtual key, is used. The shift state in the high byte
    // is dropped, so an "A" would be typed as "a"; pass lower-case letters and other unshifted
    // characters.
    void TypeInto(UINT id, const char* keys)
    {
        m_view->GetDlgItem(id)->SetFocus();
        Pump(30);
        for (const char* key = keys; *key; ++key)
            wintest::PressKey(static_cast<WORD>(::VkKeyScanA(*key) & 0xFF));
        Pump(150);
    }

    CNoTexts m_texts;
    CWinThread m_link;
    CUdbh m_udbh;
    CPbxFormat m_format;
    CTavrelDoc* m_doc = nullptr;
    COtherView m_other;
    // The frame and the view delete themselves once their windows are destroyed, so TearDown
    // deletes only the document.
    CFrameWnd* m_frame = nullptr;
    CTestFormView* m_view = nullptr;
};

} // namespace entry_form_tests

using namespace entry_form_tests;

TEST_F(EntryFormTest, ActivationCreatesTheControlsAndTheReadItemsShowTheirValues)
{
    ASSERT_NE(nullptr, m_doc->GetStdDDX()) << "the document's value exchange";
    ActivateAndLoad();
    EXPECT_NE(nullptr, dynamic_cast<CStdEdit*>(m_view->GetDlgItem(kNumberEdit)));
    EXPECT_NE(nullptr, dynamic_cast<CStdFlatComboBox*>(m_view->GetDlgItem(kRingCombo)));
    EXPECT_EQ(kNumberEdit, dynamic_cast<CStdEditInterface*>(m_view->GetDlgItem(kNumberEdit))->GetControlId());
    EXPECT_STREQ("17", Text(kNumberEdit));
    EXPECT_STREQ("Anna", CachedText(kNameItem, 0));
    // The cached "050307" is read as day 05, month 03, year 07.
    EXPECT_STREQ("05/03/2007", Text(kHolidayPicker)) << "a date and a time code: the date format";
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "entry_form_loaded");
}

TEST_F(EntryFormTest, TypedKeysBecomeUndoStepsThatOtherViewsHearOf)
{
    ActivateAndLoad();
    // The caret goes behind "17", so the typed 5 gives 175 and not 517.
    m_view->GetDlgItem(kNumberEdit)->SendMessage(EM_SETSEL, 2, 2);
    TypeInto(kNumberEdit, "5");
    EXPECT_STREQ("175", Text(kNumberEdit));
    EXPECT_EQ(175, CachedNumber(kNumberItem, 0));
    EXPECT_TRUE(m_udbh.CanUndo());
    EXPECT_TRUE(PumpUntil([&] {
        for (CTI_CFG_ID item : m_other.cells)
            if (item == kNumberItem)
                return true;
        return false;
    })) << "the other view heard of the cell";
    // Undo is sent to the document as a command, the way a menu item would send it. The text is
    // then waited for, since the edit learns of the change through the message queue.
    ASSERT_TRUE(m_doc->OnCmdMsg(ID_EDIT_UNDO, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(PumpUntil([&] { return Text(kNumberEdit) == "17"; })) << (LPCSTR)Text(kNumberEdit);
}

TEST_F(EntryFormTest, RefusedKeyKeepsTextAndCaret)
{
    ActivateAndLoad();
    CStdEdit* edit = static_cast<CStdEdit*>(m_view->GetDlgItem(kNumberEdit));
    edit->SetFocus();
    // With the caret between the two digits, putting it back at the start or the end would give 0
    // or 2 and not the expected 1.
    edit->SetSel(1, 1);
    edit->SaveEditState();  // the caret is part of the accepted state
    TypeInto(kNumberEdit, "x");
    EXPECT_STREQ("17", Text(kNumberEdit));
    DWORD start = 0, end = 0;
    m_view->GetDlgItem(kNumberEdit)->SendMessage(EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(1u, start);
    EXPECT_EQ(1u, end);
    EXPECT_EQ(17, CachedNumber(kNumberItem, 0));
    EXPECT_EQ(1, g_beeps) << "one refused key, one beep";
}

// A text cell shows its name once read (its value type 243 used to load as nothing and
// save nothing); typing over it saves each accepted text, and the name of another row
// is refused with its message.
TEST_F(EntryFormTest, DuplicateNameIsRefusedWithItsMessage)
{
    ActivateAndLoad();
    CTI_CFG_DATA_TYPE type = PBX_NO_TYPE;
    COleVariant cached;
    ASSERT_TRUE(m_udbh.GetValueEx(kNameItem, 0, 0, type, cached));
    EXPECT_EQ(243, type) << "the text cell keeps its value type";
    EXPECT_STREQ("Anna", Text(kNameEdit));
    // Everything is selected, so the first key replaces "Anna". "b", "be" and "ber" are accepted
    // and stored in turn; "bert" equals row 1 and is refused, which leaves "ber" and exactly one
    // message.
    m_view->GetDlgItem(kNameEdit)->SendMessage(EM_SETSEL, 0, -1);
    TypeInto(kNameEdit, "bert");
    EXPECT_EQ(1, std::count(theApp.Texts().shown.begin(), theApp.Texts().shown.end(), kDuplicateNameText));
    EXPECT_STREQ("ber", CachedText(kNameItem, 0));
    EXPECT_STREQ("ber", Text(kNameEdit)) << "the refused name leaves the edit";
    TypeInto(kNameEdit, "x");
    EXPECT_STREQ("berx", CachedText(kNameItem, 0)) << "typing goes on from the stored name";
}

// A refused choice is hinted with the record's own cell, so that every control of that
// cell, here and in the other views, shows the cached value again.
TEST_F(EntryFormTest, RefusedChoiceIsHintedWithItsOwnCell)
{
    ActivateAndLoad();
    CComboBox* combo = static_cast<CComboBox*>(m_view->GetDlgItem(kRingCombo));
    // With a single entry the down key would have nothing to move to, and no choice would be there
    // to refuse.
    ASSERT_GT(combo->GetCount(), 1);
    const int shown = combo->GetCurSel();
    ASSERT_GE(shown, 0) << "the cached choice is shown";
    // Refusing starts after loading, and the recorded cells are cleared with it, so cells[0] is
    // the first one hinted after the key.
    m_view->refuse = true;
    m_other.cells.clear();
    combo->SetFocus();
    Pump(30);
    wintest::PressKey(VK_DOWN);
    EXPECT_TRUE(PumpUntil([&] { return !m_other.cells.empty(); }));
    EXPECT_EQ(3, CachedNumber(kRingItem, 0));
    ASSERT_FALSE(m_other.cells.empty());
    EXPECT_EQ(kRingItem, m_other.cells[0]);
    // A refused choice leaves no undo step, just as it leaves the cached 3 alone.
    EXPECT_FALSE(m_udbh.CanUndo());
    EXPECT_TRUE(PumpUntil([&] { return combo->GetCurSel() == shown; })) << "the combo shows the cached choice again";
}

// An emptied number edit used to store 0 and run the dependent updates for 0 while the
// user was about to type the new number.
TEST_F(EntryFormTest, EmptiedNumberWritesNothing)
{
    ActivateAndLoad();
    m_view->GetDlgItem(kNumberEdit)->SetFocus();
    Pump(30);
    m_view->GetDlgItem(kNumberEdit)->SendMessage(EM_SETSEL, 0, -1);
    // The whole text is selected, so one Backspace empties the edit.
    wintest::PressKey(VK_BACK);
    Pump(150);
    EXPECT_STREQ("", Text(kNumberEdit));
    EXPECT_EQ(17, CachedNumber(kNumberItem, 0));
    EXPECT_FALSE(m_udbh.CanUndo());
    // The next digit is saved as usual, which shows that the empty state held back only its own
    // value.
    TypeInto(kNumberEdit, "8");
    EXPECT_EQ(8, CachedNumber(kNumberItem, 0));
}

// A click that unchecks another box used to leave that box's value in the cache.
TEST_F(EntryFormTest, BoxUncheckedByAClickIsSavedToo)
{
    ActivateAndLoad();
    CButton* night = static_cast<CButton*>(m_view->GetDlgItem(kNightBox));
    // The day box must start checked, or finding it unchecked later would prove nothing.
    ASSERT_EQ(BST_CHECKED, static_cast<CButton*>(m_view->GetDlgItem(kDayBox))->GetCheck());
    CRect box;
    night->GetWindowRect(&box);
    // The click lands 6 pixels inside the left edge at half height, in screen coordinates.
    wintest::ClickAt(CPoint(box.left + 6, box.CenterPoint().y));
    EXPECT_TRUE(PumpUntil([&] { return CachedNumber(kNightItem, 0) == 1; }));
    EXPECT_EQ(BST_UNCHECKED, static_cast<CButton*>(m_view->GetDlgItem(kDayBox))->GetCheck());
    EXPECT_EQ(0, CachedNumber(kDayItem, 0));
}

// Takes the place of a menu item or button: it keeps the last Enable call. Since -1 differs from
// 0, a test expecting 0 needs an explicit disable, not just silence.
class CEnableRecorder : public CCmdUI {
public:
    int enabled = -1;  // -1: left as it was
    void Enable(BOOL on = TRUE) override { enabled = on ? 1 : 0; }
};

// Copy and paste are offered in the forms' own edit only: not in another edit that
// checks its text through the form, nor in a combo box.
TEST_F(EntryFormTest, CopyAndPasteAreOfferedInTheFormsEditOnly)
{
    ActivateAndLoad();
    // Pumps first so that the focus change is handled, then asks the view for the state of the
    // copy command as a menu would before opening.
    const auto copyState = [&] {
        Pump(30);
        CEnableRecorder state;
        state.m_nID = ID_EDIT_COPY;
        m_view->OnCmdMsg(ID_EDIT_COPY, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.enabled;
    };
    m_view->GetDlgItem(kNumberEdit)->SetFocus();
    EXPECT_EQ(1, copyState());
    // An item edit takes the focus as it opens.
    std::unique_ptr<CStdItemEdit> itemEdit(new CStdItemEdit(m_view, CRect(300, 200, 400, 224), "12", 0, FALSE));
    ASSERT_NE(nullptr, itemEdit->GetSafeHwnd());
    ASSERT_EQ(itemEdit.get(), CWnd::GetFocus());
    EXPECT_EQ(0, copyState());
    // The window may be gone already while the object still exists, so it is destroyed only if it
    // is still there.
    if (itemEdit->GetSafeHwnd() != nullptr)
        itemEdit->DestroyWindow();
    m_view->GetDlgItem(kRingCombo)->SetFocus();
    EXPECT_EQ(0, copyState());
}

TEST_F(EntryFormTest, TypedPrefixIsCompleted)
{
    ActivateAndLoad();
    TypeInto(kPrefixCombo, "12");
    CComboBox* combo = static_cast<CComboBox*>(m_view->GetDlgItem(kPrefixCombo));
    EXPECT_TRUE(PumpUntil([&] { return Text(kPrefixCombo) == "1234"; })) << (LPCSTR)Text(kPrefixCombo);
    // CB_GETEDITSEL packs the start into the low word and the end into the high word. For "1234"
    // completed from "12" that is 2 and 4: the added "34" is selected.
    const DWORD selection = static_cast<DWORD>(combo->SendMessage(CB_GETEDITSEL));
    EXPECT_EQ(2, LOWORD(selection));
    EXPECT_EQ(4, HIWORD(selection));
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "entry_form_flat_controls");
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::CoInitialize(NULL);
    // With its own main the program skips MFC's start-up code, so MFC is initialised by hand
    // before a test creates a window.
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    // The date classes register the date and time picker; without them the holiday control's
    // window could not be created.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    return RUN_ALL_TESTS();
}
