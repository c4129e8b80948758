// Headless logic of the forms: date and time texts, cell searches, editor heights.
#include "CellNavigation.h"
#include "DateTimeText.h"
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

// Exercises the parts of the forms that need no window, with plain values in and texts or numbers
// out. The date tests build a control record from a list of functions, let FindLayout choose one
// layout from it and hand that layout to Parse or Format. The navigation tests describe a list by
// its size and a set of editable cells, then ask for the next, previous, lower or upper cell. The
// last test checks the height computed for a combo box editor. Parse is given a fixed current
// date, so the results do not depend on the day of the run.
typedef CStdFormInterfaceControl Control;

Control DateRecord(std::initializer_list<Control::EFunction> functions)
{
    Control record;
    record.SetKind(Control::EKindDateTime);
    for (auto function : functions)
        record.AddFunction(function);
    return record;
}

// An invalid value has no fields to print, so it gets a word of its own. Seconds are left out, so
// a difference in them would go unnoticed here.
CString Shown(const COleDateTime& value)
{
    if (value.GetStatus() != COleDateTime::valid)
        return "invalid";
    CString text;
    text.Format("%04d-%02d-%02d %02d:%02d", value.GetYear(), value.GetMonth(), value.GetDay(), value.GetHour(),
                value.GetMinute());
    return text;
}

} // namespace

TEST(DateTimeText, StoredTextsShowAsDates)
{
    // Supplies what a text leaves out: "3112" takes the year 2026 and "07" takes June 2026. A time
    // alone does not use it and lands on 2000-01-01.
    const COleDateTime today(2026, 6, 15, 10, 0, 0);
    // Two-digit years fall in 2000 to 2099, so "311299" is 2099. In "1x0107" the x ends the day
    // after its first digit, giving day 1, month 01 and year 07. An empty text gives 2003-01-01 in
    // the six-digit date layout but 2000-01-01 in the four-digit one.
    struct Case {
        std::initializer_list<Control::EFunction> functions;
        const char* text;
        const char* shown;
    } cases[] = {
        {{Control::EFunctionTimeHHMM}, "0105", "2000-01-01 01:05"},
        {{Control::EFunctionDateDDMMYY}, "", "2003-01-01 00:00"},
        {{Control::EFunctionDateDDMMYY}, "311299", "2099-12-31 00:00"},
        {{Control::EFunctionDateDDMMYY}, "010100", "2000-01-01 00:00"},
        {{Control::EFunctionDateDDMM}, "3112", "2026-12-31 00:00"},
        {{Control::EFunctionDateDD}, "07", "2026-06-07 00:00"},
        {{Control::EFunctionTimeOfDDMMYYHHMM}, "0503072359", "2007-03-05 23:59"},
        {{Control::EFunctionDateOfDDMMHHMM}, "05031230", "2026-03-05 12:30"},
        // 38 wins over 37; 33 over 36.
        {{Control::EFunctionTimeOfDDMMYYHHMM, Control::EFunctionTimeOfDDMMHHMM}, "05031230", "2026-03-05 12:30"},
        {{Control::EFunctionDateDDMM, Control::EFunctionTimeHHMM}, "3112", "2026-12-31 00:00"},
        // A non-digit ends a field; month 13 is no date.
        {{Control::EFunctionDateDDMMYY}, "1x0107", "2007-01-01 00:00"},
        {{Control::EFunctionDateDDMMYY}, "011307", "invalid"},
        // Another length shows the range's first day, not a value the picker ignores.
        {{Control::EFunctionTimeHHMM}, "105", "2000-01-01 00:00"},
        {{Control::EFunctionDateDDMM}, "", "2000-01-01 00:00"},
    };
    for (const Case& c : cases) {
        const Control record = DateRecord(c.functions);
        EXPECT_STREQ(c.shown, Shown(DateTimeText::Parse(DateTimeText::FindLayout(record), c.text, today)))
            << "text \"" << c.text << "\"";
    }
}

TEST(DateTimeText, PickerValuesSaveAsDigits)
{
    // Day, month, hour and minute are all single digits, so a lost leading zero would shorten the
    // text: all five fields together must give "0503070905".
    const COleDateTime date(2007, 3, 5, 9, 5, 0);
    struct Case {
        std::initializer_list<Control::EFunction> functions;
        const char* text;
    } cases[] = {
        {{Control::EFunctionDateDDMMYY}, "050307"},
        {{Control::EFunctionTimeHHMM}, "0905"},
        {{Control::EFunctionDateDDMM}, "0503"},
        {{Control::EFunctionDateDD}, "05"},
        {{Control::EFunctionDateOfDDMMYYHHMM}, "0503070905"},
        {{Control::EFunctionTimeOfDDMMHHMM}, "05030905"},
        // The save used to take 36 before 34 and 37 before 38: a record with both wrote
        // a time over a date. It now keeps the layout the load read.
        {{Control::EFunctionDateDDMMYY, Control::EFunctionTimeHHMM}, "050307"},
        {{Control::EFunctionTimeOfDDMMYYHHMM, Control::EFunctionTimeOfDDMMHHMM}, "05030905"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, DateTimeText::Format(DateTimeText::FindLayout(DateRecord(c.functions)), date));
}

TEST(DateTimeText, LoadAndSaveOfOneRecordAgree)
{
    const COleDateTime today(2026, 6, 15, 10, 0, 0);
    // The record carries a date and a time function, and the date wins. One layout serves both
    // directions, so "311299" becomes 2099-12-31 and then the same six digits again.
    const Control record = DateRecord({Control::EFunctionDateDDMMYY, Control::EFunctionTimeHHMM});
    const DateTimeText::ELayout layout = DateTimeText::FindLayout(record);
    EXPECT_STREQ("311299", DateTimeText::Format(layout, DateTimeText::Parse(layout, "311299", today)));
}

namespace {

// Cells marked editable in a rows x columns list.
CCellNavigation Grid(int rows, int columns, std::set<std::pair<int, int>> editable)
{
    // The lambda holds its own copy of the set, because the parameter is gone once Grid has
    // returned and the searches ask for cells later.
    return CCellNavigation(rows, columns, [editable](int row, int column) {
        return editable.count({row, column}) != 0;
    });
}

} // namespace

TEST(CellNavigation, TabAndShiftTabWrapRoundTheList)
{
    // The search runs row by row: from (0,1) it passes (0,2) and stops at (1,0), and after (2,2)
    // it starts again at the top.
    const CCellNavigation list = Grid(3, 3, {{0, 1}, {1, 0}, {2, 2}});
    struct Case { int row, column; bool back; int toRow, toColumn; } cases[] = {
        {-1, -1, false, 0, 1},  // no editor yet: the first editable cell
        {0, 1, false, 1, 0},
        {2, 2, false, 0, 1},    // last to first
        {0, 1, true, 2, 2},     // first to last
        {1, 0, true, 0, 1},
        {-1, -1, true, 2, 2},
    };
    for (const Case& c : cases) {
        int row = 0, column = 0;
        if (c.back)
            list.FindPrevious(c.row, c.column, row, column);
        else
            list.FindNext(c.row, c.column, row, column);
        EXPECT_EQ(c.toRow, row) << c.row << "," << c.column;
        EXPECT_EQ(c.toColumn, column) << c.row << "," << c.column;
    }
}

TEST(CellNavigation, OneEditableCellReopensItself)
{
    const CCellNavigation list = Grid(4, 2, {{2, 1}});
    int row = 0, column = 0;
    list.FindNext(2, 1, row, column);
    EXPECT_EQ(2, row);
    EXPECT_EQ(1, column);
    list.FindPrevious(2, 1, row, column);
    EXPECT_EQ(2, row);
    EXPECT_EQ(2, list.FindBelow(2, 1));
    EXPECT_EQ(2, list.FindAbove(2, 1));
    // No editable cell at all: the current cell stays.
    const CCellNavigation none = Grid(2, 2, {});
    // With nothing to find, the outputs take the starting cell (1,0) and replace the (2,1) left by
    // the searches above.
    none.FindNext(1, 0, row, column);
    EXPECT_EQ(1, row);
    EXPECT_EQ(0, column);
}

TEST(CellNavigation, EnterInTheLastRowGoesToTheFirstEditableRow)
{
    // Column 0 is editable in rows 1, 3 and 4. Row 0 is editable only in column 1, so going down
    // from row 4 must skip it and stop at row 1.
    const CCellNavigation list = Grid(5, 2, {{1, 0}, {3, 0}, {4, 0}, {0, 1}});
    EXPECT_EQ(1, list.FindBelow(4, 0));
    EXPECT_EQ(3, list.FindBelow(1, 0));
    EXPECT_EQ(4, list.FindAbove(1, 0));
    EXPECT_EQ(3, list.FindAbove(4, 0));
}

TEST(CellEditor, ComboHeightsCountTheFieldAndAtMostElevenEntries)
{
    // The cells are the entries plus two, up to 12: 9 entries give 11, while 10 and 30 both give
    // 12. Three entries at a cell height of 17 make 5 * 17 = 85.
    struct Case { int entries, cells; } cases[] = {{30, 12}, {3, 5}, {0, 2}, {10, 12}, {9, 11}};
    for (const Case& c : cases)
        EXPECT_EQ(c.cells * 17, GetCellComboHeight(c.entries, 17)) << c.entries << " entries";
}
