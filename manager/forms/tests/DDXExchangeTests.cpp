// The value exchange between real controls and a real cache: edits, combos, buttons
// and the edit checks that need a window.
#include "DDXFixture.h"
#include "StdFormInterfaceControl.h"
#include <commctrl.h>

namespace {

// FromHandle may return a temporary wrapper that MFC deletes later in idle processing, so use the
// result at once and do not store it.
CWnd* Wnd(HWND hwnd) { return CWnd::FromHandle(hwnd); }

CString WindowText(HWND hwnd)
{
    // The buffer starts empty, so a failed read compares as an empty text. Texts longer than 255
    // characters would be cut.
    char text[256] = "";
    GetWindowText(hwnd, text, sizeof(text));
    return text;
}

}  // namespace

TEST_F(DDXFixture, EditSavesNumbersOfItsTypeAndRefusesOthers)
{
    Store(900, 242, {{0, 0, Num(7)}, {1, 0, Num(8)}});
    AddRestrict(CPbxRestrictDataType(151, 241, 0, 10));
    AttachTypes();
    Store(901, 151, {{0, 0, Arr({3})}, {1, 0, Arr({4})}});
    HWND edit = Control("EDIT", ES_AUTOHSCROLL);
    // Type 242 takes numbers up to 65535, so 65536 is refused with a message, just like the
    // malformed "12x". The array item 901 is refused too, but silently, which is why saved and
    // message are separate columns.
    const struct {
        CTI_CFG_ID item;
        const char* text;
        bool saved;
        bool message;
    } cases[] = {
        {900, "65535", true, false},
        {900, "65536", false, true},
        {900, "12x", false, true},
        // A restricted list type fits no case of the edit: the cells keep their arrays.
        {901, "5", false, false},
    };
    for (const auto& c : cases) {
        // The old value is read before the save, so that a refused save can be shown to have left
        // the cell as it was.
        const COleVariant before0 = Cell(c.item, 0);
        // The exchange object serves all the cases; without this, messages of an earlier case
        // would be counted again.
        m_ddx.m_messages.clear();
        SetWindowText(edit, c.text);
        // The selection covers rows 0 and 1 of column 0, and an accepted save must write the same
        // number to both.
        CStdSelection both;
        both.Add(c.item, 0, 0);
        both.Add(c.item, 1, 0);
        // The first argument gives the direction: true saves from the control to the cache, false
        // loads from the cache into the control.
        EXPECT_EQ(c.saved, m_ddx.DDXEditSelection(true, Wnd(edit), c.item, both, true)) << c.text;
        EXPECT_EQ(c.message ? 1u : 0u, m_ddx.m_messages.size()) << c.text;
        if (c.saved) {
            EXPECT_EQ(atol(c.text), Cell(c.item, 0).lVal);
            EXPECT_EQ(atol(c.text), Cell(c.item, 1).lVal);
        } else {
            EXPECT_EQ(0, DDXValue::Compare(before0, Cell(c.item, 0))) << c.text;
        }
    }
    // The exchange must be left again after the refused saves as well as after the accepted one.
    EXPECT_FALSE(m_ddx.IsExchanging());
}

TEST_F(DDXFixture, EditLoadShowsAgreeingCellsOnly)
{
    Store(900, 242, {{0, 0, Num(7)}, {1, 0, Num(7)}, {2, 0, Num(9)}});
    HWND edit = Control("EDIT", ES_AUTOHSCROLL, "old");
    // Rows 0 and 1 both hold 7, so the edit can show one number for the two of them.
    CStdSelection agreeing;
    agreeing.Add(900, 0, 0);
    agreeing.Add(900, 1, 0);
    EXPECT_TRUE(m_ddx.DDXEditSelection(false, Wnd(edit), 900, agreeing, false));
    EXPECT_STREQ("7", WindowText(edit));
    // Row 2 holds 9 and breaks the agreement. The edit is emptied, but the load still counts as
    // done and answers true.
    agreeing.Add(900, 2, 0);
    EXPECT_TRUE(m_ddx.DDXEditSelection(false, Wnd(edit), 900, agreeing, false));
    EXPECT_STREQ("", WindowText(edit));
    // A cell the cache does not hold empties the edit.
    SetWindowText(edit, "x");
    // Row 5 was never stored. Unlike cells that disagree, a missing cell makes the load answer
    // false.
    EXPECT_FALSE(m_ddx.DDXEditCell(false, Wnd(edit), 900, 5, 0, false));
    EXPECT_STREQ("", WindowText(edit));
    // While the exchange writes a control, a save is refused.
    m_ddx.BeginControlUpdate();
    EXPECT_FALSE(m_ddx.DDXEditCell(true, Wnd(edit), 900, 0, 0, false));
    m_ddx.EndControlUpdate();
}

TEST_F(DDXFixture, CombosStoreOffAndListValues)
{
    AddRestrict(CPbxRestrictDataType(151, 10, 0, 10));  // a list type, with "Off"
    AddRestrict(CPbxRestrictDataType(152, 242, 0, 0));  // numbers, with "Off"
    AttachTypes();
    Store(901, 151, {{0, 0, Arr({2})}});
    Store(902, 152, {{0, 0, Num(2)}});
    HWND listCombo = Control("COMBOBOX", CBS_DROPDOWNLIST);
    ASSERT_TRUE(m_ddx.FillComboBoxOfType(Wnd(listCombo), 0, nullptr, 151));
    // The nine entries are "Off" and the eight values that the fixture gives type 10.
    ASSERT_EQ(9, SendMessage(listCombo, CB_GETCOUNT, 0, 0));
    char first[32] = "";
    SendMessage(listCombo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ("Off", first);
    HWND numberCombo = Control("COMBOBOX", CBS_DROPDOWNLIST);
    // Filled by hand, with "Off" at index 0, so the number n stands at index n + 1.
    for (const char* entry : {"Off", "0", "1", "2", "3", "4", "5"})
        SendMessage(numberCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    // Index 0 is "Off", which is stored as an empty array for the list type and as a null value
    // for the number type. Any other index stores its value: index 4 of the list combo gives an
    // array with 3, and index 6 of the number combo gives 5.
    const struct {
        HWND combo;
        CTI_CFG_ID item;
        int selection;
        COleVariant stored;
    } cases[] = {
        {listCombo, 901, 0, Arr({})},
        {listCombo, 901, 4, Arr({3})},
        {numberCombo, 902, 0, Null()},
        {numberCombo, 902, 6, Num(5)},
    };
    for (const auto& c : cases) {
        SendMessage(c.combo, CB_SETCURSEL, c.selection, 0);
        ASSERT_TRUE(m_ddx.DDXComboBoxCellIndex(true, Wnd(c.combo), c.item, 0, 0, false));
        EXPECT_EQ(0, DDXValue::Compare(c.stored, Cell(c.item, 0))) << c.item << " " << c.selection;
        // The selection is moved to index 2, which none of the cases uses, so the load has to
        // bring it back. Without this step the check below would pass even if the load did
        // nothing.
        SendMessage(c.combo, CB_SETCURSEL, 2, 0);
        ASSERT_TRUE(m_ddx.DDXComboBoxCellIndex(false, Wnd(c.combo), c.item, 0, 0, false));
        EXPECT_EQ(c.selection, SendMessage(c.combo, CB_GETCURSEL, 0, 0)) << c.item << " " << c.selection;
    }
}

TEST_F(DDXFixture, CombosOverCellsAllOffAgree)
{
    AddRestrict(CPbxRestrictDataType(152, 242, 0, 0));
    AttachTypes();
    Store(902, 152, {{0, 0, Null()}, {1, 0, Null()}, {2, 0, Num(3)}});
    HWND combo = Control("COMBOBOX", CBS_DROPDOWNLIST);
    for (const char* entry : {"Off", "0", "1", "2", "3"})
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    CStdSelection offCells;
    offCells.Add(902, 0, 0);
    offCells.Add(902, 1, 0);
    // Starting at index 3 makes sure that the 0 read below comes from the load.
    SendMessage(combo, CB_SETCURSEL, 3, 0);
    // Two null cells count as agreeing, so "Off" is selected and the combo is not left blank.
    ASSERT_TRUE(m_ddx.DDXComboBoxSelection(false, Wnd(combo), 902, offCells, false));
    EXPECT_EQ(0, SendMessage(combo, CB_GETCURSEL, 0, 0));
    offCells.Add(902, 2, 0);
    // Row 2 holds 3 while the others are off. The cells now differ, so no entry is selected (-1),
    // and the load still answers true.
    ASSERT_TRUE(m_ddx.DDXComboBoxSelection(false, Wnd(combo), 902, offCells, false));
    EXPECT_EQ(-1, SendMessage(combo, CB_GETCURSEL, 0, 0));
}

TEST_F(DDXFixture, CheckBoxOverRowsThatDisagreeIsIndeterminateAndSavesOne)
{
    Store(903, 242, {{0, 0, Num(0)}, {1, 0, Num(1)}, {2, 0, Num(1)}});
    HWND box = Control("BUTTON", BS_AUTO3STATE);
    CDWordArray rows;
    rows.Add(0);
    rows.Add(1);
    rows.Add(2);
    // The rows hold 0, 1 and 1, so neither checked nor unchecked would be true of all three.
    ASSERT_TRUE(m_ddx.DDXCheckBoxRows(false, Wnd(box), CStdDDX::ButtonCheckBox, 903, rows));
    EXPECT_EQ(BST_INDETERMINATE, SendMessage(box, BM_GETCHECK, 0, 0));
    // The box is still indeterminate when it is saved, and the save writes 1 to all three rows.
    // The 0 in row 0 is lost.
    ASSERT_TRUE(m_ddx.DDXCheckBoxRows(true, Wnd(box), CStdDDX::ButtonCheckBox, 903, rows));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(1, Cell(903, row).lVal) << row;
    // A radio exchange refuses a check box and the other way round.
    EXPECT_FALSE(m_ddx.DDXRadioRows(false, Wnd(box), CStdDDX::ButtonCheckBox, 903, rows, 1));
    EXPECT_FALSE(m_ddx.DDXCheckBoxCell(false, Wnd(box), CStdDDX::ButtonRadio, 903, 0, 0));
}

TEST_F(DDXFixture, RadioButtonsCheckTheirOwnValue)
{
    Store(903, 242, {{0, 0, Num(2)}, {1, 0, Num(2)}});
    HWND radio = Control("BUTTON", BS_AUTORADIOBUTTON);
    // The cell holds 2. The button that stands for 2 is checked, and the same button asked to
    // stand for 3 is unchecked.
    const struct {
        long own;
        int checked;
    } cases[] = {{2, BST_CHECKED}, {3, BST_UNCHECKED}};
    for (const auto& c : cases) {
        ASSERT_TRUE(m_ddx.DDXRadioCell(false, Wnd(radio), CStdDDX::ButtonRadio, 903, 0, 0, c.own));
        EXPECT_EQ(c.checked, SendMessage(radio, BM_GETCHECK, 0, 0)) << c.own;
    }
    SendMessage(radio, BM_SETCHECK, BST_CHECKED, 0);
    // Saving a checked radio button writes the value it stands for, so row 1 changes from 2 to 5.
    ASSERT_TRUE(m_ddx.DDXRadioCell(true, Wnd(radio), CStdDDX::ButtonRadio, 903, 1, 0, 5));
    EXPECT_EQ(5, Cell(903, 1).lVal);
}

TEST_F(DDXFixture, EachEditKeepsItsOwnLastFilteredText)
{
    const DWORD plain = WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    HWND first = Control("EDIT", plain);
    HWND second = Control("EDIT", plain);
    SetWindowLong(first, GWL_STYLE, WS_CHILD | plain);
    SetWindowLong(second, GWL_STYLE, WS_CHILD | plain);
    int beeps = 0;
    // The hook lambda captures nothing, so it reaches the count through this static pointer. The
    // pointer is set separately below because beeps is a new local in each run.
    static int* counter = nullptr;
    counter = &beeps;
    CStdDDX::SetBeepHook([] { ++*counter; });
    SetWindowText(first, "12");
    EXPECT_TRUE(CStdDDX::FilterDigits(Wnd(first)));
    // The same valid text in another edit is checked on its own.
    SetWindowText(second, "12");
    EXPECT_TRUE(CStdDDX::FilterDigits(Wnd(second)));
    // A letter typed after it is cut with one beep.
    SetWindowText(second, "12a");
    // The caret is put behind the third character, where it would stand after the letter was
    // typed.
    SendMessage(second, EM_SETSEL, 3, 3);
    EXPECT_FALSE(CStdDDX::FilterDigits(Wnd(second)));
    EXPECT_STREQ("12", WindowText(second));
    // The count covers all three checks, so the two valid texts made no sound.
    EXPECT_EQ(1, beeps);
    // The hook writes to the local beeps through a static pointer, so it must be removed before
    // this test returns.
    CStdDDX::SetBeepHook(nullptr);
    // FilterDigits is static, so what it remembers of an edit outlives this fixture. The handles
    // are forgotten because Windows may give them to other windows later.
    CStdDDX::ForgetEdit(first);
    CStdDDX::ForgetEdit(second);
}

TEST_F(DDXFixture, UniqueTextExcludesTheTextsOwnRow)
{
    Store(904, 243, {{0, 0, Str("Anna")}, {1, 0, Str("Ben")}, {2, 0, Str("")}});
    CStdSelection none;
    CStdSelection row0;
    row0.Add(904, 0, 0);
    // A text is compared with the rows other than its own, which come from the selection or, with
    // an empty selection, from ownRow; -1 names no row. "Anna" passes because row 0 is its own,
    // and "Ben" fails because row 1 holds it. An empty text passes although row 2 is empty as
    // well.
    const struct {
        const char* text;
        const CStdSelection* selection;
        int ownRow;
        bool unique;
    } cases[] = {
        {"Anna", &row0, -1, true},
        {"Ben", &row0, -1, false},
        {"", &row0, -1, true},
        // A form without a list: the record's own row is the text's own.
        {"Anna", &none, 0, true},
        {"Ben", &none, 0, false},
        {"Cleo", &none, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.unique, m_ddx.IsTextUnique(c.text, 904, *c.selection, c.ownRow)) << c.text << " " << c.ownRow;
}

TEST_F(DDXFixture, DateTimeFillShowsADefaultWithoutWritingIt)
{
    // The date picker's window class has to be registered before Control can create one.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    // The values 249 and 251 are type numbers. Item 905 is the record's display item, so row 0 and
    // row 1 of item 906 are shown by different types.
    Store(905, 242, {{0, 0, Num(249)}, {1, 0, Num(251)}});  // the type chosen per row
    Store(906, 249, {{0, 0, Num(0)}, {1, 0, Num(0)}});
    HWND picker = Control(DATETIMEPICK_CLASS, DTS_TIMEFORMAT);
    CStdFormInterfaceControl record;
    record.SetKind(CStdFormInterfaceControl::EKindDateTime);
    record.m_item = 906;
    record.m_displayItem = 905;
    record.AddFunction(CStdFormInterfaceControl::EFunctionTimeHHMM);
    // The steps are counted before the loop. A default written to the cache as an edit would add a
    // step, so equal counts show that filling the picker stored nothing.
    const int stepsBefore = UndoSteps();
    for (int row = 0; row < 2; ++row) {
        EXPECT_TRUE(m_ddx.PrepareDateTimeTypedByItem(Wnd(picker), &record, row, 0, row, 0)) << row;
        EXPECT_EQ(0, DDXValue::Compare(Num(0), Cell(906, row))) << row;
    }
    EXPECT_EQ(stepsBefore, UndoSteps());
    // Preparing the picker also changes the record: it began with the HHMM code and has this code
    // after row 1. The codes of a record therefore depend on the row prepared last.
    EXPECT_TRUE(record.HasFunction(CStdFormInterfaceControl::EFunctionTimeOfDDMMHHMM));
    SYSTEMTIME shown = {};
    SendMessage(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown));
    EXPECT_EQ(2000, shown.wYear);
}

TEST_F(DDXFixture, CheckEditTextRunsTheRecordsChecks)
{
    Store(907, 241, {{0, 0, Num(0)}});
    HWND edit = Control("EDIT", ES_AUTOHSCROLL);
    CStdFormInterfaceControl record;
    record.SetKind(CStdFormInterfaceControl::EKindEdit);
    record.m_item = 907;
    // Type 241 ends at 255, so 256 is refused. An empty text is accepted, while a digit followed
    // by a letter is not.
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"255", true}, {"256", false}, {"", true}, {"1a", false}};
    for (const auto& c : cases) {
        SetWindowText(edit, c.text);
        EXPECT_EQ(c.accepted, m_ddx.CheckEditText(&record, Wnd(edit))) << c.text;
    }
    // A pasted dial string with a hash inside becomes empty.
    record.AddFunction(CStdFormInterfaceControl::EFunctionDialString);
    CString pasted = "12#3";
    // The text is passed by reference and changed in place, so the caller has to look at both the
    // answer and the text.
    EXPECT_FALSE(m_ddx.CheckPasted(&record, pasted));
    EXPECT_STREQ("", pasted);
}

TEST_F(DDXFixture, ImageCombosShowTheIconsOfTheirKind)
{
    AddRestrict(CPbxRestrictDataType(151, 10, 0, 10));
    AttachTypes();
    CImageList images;
    // The list holds no pictures. The test compares its handle and the image numbers of the
    // entries, so no picture has to exist.
    images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 4);
    HWND imageCombo = CreateWindowEx(0, WC_COMBOBOXEX, "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 200, 120, m_parent, NULL,
                                     NULL, NULL);
    // Without an image list of the kind an image combo is filled as a plain one.
    ASSERT_TRUE(m_ddx.FillComboBoxOfType(Wnd(imageCombo), 1, nullptr, 151));
    EXPECT_EQ(0, SendMessage(imageCombo, CBEM_GETIMAGELIST, 0, 0));
    m_ddx.m_images = &images;
    ASSERT_TRUE(m_ddx.FillComboBoxOfType(Wnd(imageCombo), 1, nullptr, 151));
    EXPECT_EQ(reinterpret_cast<LRESULT>(images.GetSafeHandle()), SendMessage(imageCombo, CBEM_GETIMAGELIST, 0, 0));
    ASSERT_EQ(9, SendMessage(imageCombo, CB_GETCOUNT, 0, 0));
    // Entry 0 is "Off" and has no image (-1). Entry n stands for the value n - 1, so entry 4 has
    // the value 3 and gets the images 20 + 3 = 23 and 40 + 3 = 43 from CTestDDX.
    const struct {
        int entry;
        int image;
        int selectedImage;
        const char* text;
    } cases[] = {{0, -1, -1, "Off"}, {1, 20, 40, "0"}, {4, 23, 43, "3"}};
    for (const auto& c : cases) {
        char text[32] = "";
        COMBOBOXEXITEMA item = {};
        // The mask names the fields to be read back; the text is copied into the buffer given
        // below.
        item.mask = CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_TEXT;
        item.iItem = c.entry;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        ASSERT_TRUE(SendMessage(imageCombo, CBEM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        EXPECT_EQ(c.image, item.iImage) << c.entry;
        EXPECT_EQ(c.selectedImage, item.iSelectedImage) << c.entry;
        EXPECT_STREQ(c.text, text);
    }
    // A plain combo takes no images whatever the kind.
    HWND plain = Control("COMBOBOX", CBS_DROPDOWNLIST);
    ASSERT_TRUE(m_ddx.FillComboBoxOfType(Wnd(plain), 1, nullptr, 151));
    EXPECT_EQ(9, SendMessage(plain, CB_GETCOUNT, 0, 0));
    // The exchange belongs to the fixture and outlives the local image list, so its pointer is
    // cleared before the list is destroyed.
    m_ddx.m_images = nullptr;
}
