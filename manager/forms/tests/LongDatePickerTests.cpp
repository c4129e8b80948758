// The long date's month name as text in the picker's format, and what a person's keys
// do to the day, the month and the year.
#include "LongDateEditor.h"
#include "LongDatePicker.h"
#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

SYSTEMTIME Date(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0)
{
    SYSTEMTIME date = {};
    date.wYear = year;
    date.wMonth = month;
    date.wDay = day;
    date.wHour = hour;
    date.wMinute = minute;
    return date;
}

struct MonthCase {
    const char* format;
    WORD month;
    LCID language;
    const char* expected;
};

const MonthCase kMonthCases[] = {
    {"dd MMMM, yyyy", 3, 1033, "dd 'March', yyyy"},
    {"dd. MMMM yyyy", 3, 1031, "dd. 'M\xE4rz' yyyy"},
    {"dd. MMMM yyyy", 9, 1031, "dd. 'September' yyyy"},
    // Numeric and short month fields and quoted text are left to the picker.
    {"dd/MM/yyyy", 3, 1033, "dd/MM/yyyy"},
    {"dd MMM yyyy", 3, 1033, "dd MMM yyyy"},
    {"'MMMM of' dd MMMM", 5, 1033, "'MMMM of' dd 'May'"},
    {"'it''s' MMMM", 5, 1033, "'it''s' 'May'"},
};

TEST(LongDatePicker, TheMonthNameFieldBecomesTheMonthsNameInTheLanguage)
{
    for (const MonthCase& c : kMonthCases) {
        SCOPED_TRACE(c.format);
        SYSTEMTIME date = {};
        date.wYear = 2003;
        date.wMonth = c.month;
        date.wDay = 3;
        EXPECT_STREQ(c.expected, LongDatePicker::WithMonthName(c.format, date, c.language));
    }
}

TEST(LongDatePicker, FormatsOfOtherFieldsStayThePickersOwn)
{
    std::vector<LongDateFields::CField> fields;
    ASSERT_TRUE(LongDateFields::Parse("dd. MMMM yyyy", fields));
    ASSERT_EQ(5u, fields.size());
    EXPECT_EQ(LongDateFields::PartDay, fields[0].m_part);
    EXPECT_STREQ(". ", fields[1].m_text);
    EXPECT_EQ(LongDateFields::PartMonth, fields[2].m_part);
    EXPECT_EQ(4, fields[2].m_letters);
    EXPECT_STREQ(" ", fields[3].m_text);
    EXPECT_EQ(LongDateFields::PartYear, fields[4].m_part);
    ASSERT_TRUE(LongDateFields::Parse("'it''s' d/M/yy", fields));
    EXPECT_STREQ("it's ", fields[0].m_text);
    for (const char* other : {"HH:mm", "dddd, dd MMMM yyyy", "dd MMMM gg", "'only text'", ""})
        EXPECT_FALSE(LongDateFields::Parse(other, fields)) << other;
}

// Keys as the cases write them: < and > Left and Right, + and - Up and Down, ^ and $
// Home and End, anything else typed.
struct KeyCase {
    const char* format;
    LCID language;
    SYSTEMTIME start;
    const char* keys;
    SYSTEMTIME expected;
    const char* shown;
};

const KeyCase kKeyCases[] = {
    // The month steps, its day clamped to the month's length; it goes round in its year.
    {"dd MMMM, yyyy", 1033, Date(2003, 1, 31), ">+", Date(2003, 2, 28), "28 February, 2003"},
    {"dd MMMM, yyyy", 1033, Date(2004, 3, 31), ">-", Date(2004, 2, 29), "29 February, 2004"},
    {"dd MMMM, yyyy", 1033, Date(2003, 12, 5), ">+", Date(2003, 1, 5), "05 January, 2003"},
    {"dd. MMMM yyyy", 1031, Date(2003, 3, 3), ">-", Date(2003, 2, 3), "03. Februar 2003"},
    // The day goes round within its month; the year steps and clamps 29 February.
    {"dd MMMM, yyyy", 1033, Date(2003, 4, 30), "+", Date(2003, 4, 1), "01 April, 2003"},
    {"dd MMMM, yyyy", 1033, Date(2003, 4, 1), "-", Date(2003, 4, 30), "30 April, 2003"},
    {"dd MMMM, yyyy", 1033, Date(2004, 2, 29), ">>+", Date(2005, 2, 28), "28 February, 2005"},
    {"dd MMMM, yyyy", 1033, Date(2004, 2, 29), "<-", Date(2003, 2, 28), "28 February, 2003"},  // round to the year
    {"dd MMMM, yyyy", 1033, Date(2003, 5, 9), ">>>+", Date(2003, 5, 10), "10 May, 2003"},     // and on to the day
    // Home and End: the part's first and last value.
    {"dd MMMM, yyyy", 1033, Date(2004, 2, 9), "$", Date(2004, 2, 29), "29 February, 2004"},
    {"dd MMMM, yyyy", 1033, Date(2004, 2, 9), ">$^", Date(2004, 1, 9), "09 January, 2004"},
    // Digits: a part takes its value as typed; a digit that cannot extend it starts anew.
    {"dd MMMM, yyyy", 1033, Date(2003, 3, 3), "25", Date(2003, 3, 25), "25 March, 2003"},
    {"dd MMMM, yyyy", 1033, Date(2003, 3, 3), "47", Date(2003, 3, 7), "07 March, 2003"},
    {"dd MMMM, yyyy", 1033, Date(2003, 3, 3), ">12", Date(2003, 12, 3), "03 December, 2003"},
    {"dd MMMM, yyyy", 1033, Date(2003, 3, 3), ">0", Date(2003, 3, 3), "03 0, 2003"},
    {"dd MMMM, yyyy", 1033, Date(2003, 3, 3), ">09", Date(2003, 9, 3), "03 September, 2003"},
    {"dd MMMM, yyyy", 1033, Date(2003, 3, 31), ">4", Date(2003, 4, 30), "30 April, 2003"},
    {"dd MMMM, yyyy", 1033, Date(2003, 3, 3), ">>20", Date(2003, 3, 3), "03 March, 20"},
    {"dd MMMM, yyyy", 1033, Date(2003, 3, 3), ">>2011", Date(2011, 3, 3), "03 March, 2011"},
    {"dd/MM/yy", 1033, Date(2003, 3, 3), ">>11", Date(2011, 3, 3), "03/03/11"},
    // Letters choose a named month by its first letters, a letter again the next one.
    {"dd MMMM, yyyy", 1033, Date(2003, 3, 3), ">j", Date(2003, 6, 3), "03 June, 2003"},
    {"dd MMMM, yyyy", 1033, Date(2003, 3, 3), ">jj", Date(2003, 7, 3), "03 July, 2003"},
    {"dd MMMM, yyyy", 1033, Date(2003, 3, 3), ">jul", Date(2003, 7, 3), "03 July, 2003"},
    {"dd. MMMM yyyy", 1031, Date(2003, 2, 3), ">m", Date(2003, 3, 3), "03. M\xE4rz 2003"},
    {"dd. MMMM yyyy", 1031, Date(2003, 2, 3), ">o", Date(2003, 10, 3), "03. Oktober 2003"},
    {"dd MMMM, yyyy", 1033, Date(2003, 3, 3), "j", Date(2003, 3, 3), "03 March, 2003"},  // no month there
};

TEST(LongDatePicker, KeysStepAndTypeTheChosenPart)
{
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(std::string(c.format) + " keys " + c.keys);
        std::vector<LongDateFields::CField> fields;
        ASSERT_TRUE(LongDateFields::Parse(c.format, fields));
        CLongDateEditor editor(fields, c.language);
        SYSTEMTIME date = c.start;
        for (const char* key = c.keys; *key != '\0'; ++key) {
            switch (*key) {
            case '<':
            case '>':
                editor.Move(*key == '<' ? -1 : 1);
                break;
            case '+':
            case '-':
                editor.Step(date, *key == '+' ? 1 : -1);
                break;
            case '^':
            case '$':
                editor.StepToEnd(date, *key == '$');
                break;
            default:
                editor.Type(date, *key);
                break;
            }
        }
        EXPECT_EQ(c.expected.wYear, date.wYear);
        EXPECT_EQ(c.expected.wMonth, date.wMonth);
        EXPECT_EQ(c.expected.wDay, date.wDay);
        EXPECT_STREQ(c.shown, editor.ShowAll(date));
    }
}

// The range of the manager's pickers, 2000 to 2099: a date beyond keeps its day and
// month where it can, and its time of day (the time picker beside it shows that).
TEST(LongDatePicker, ADateBeyondTheRangeComesToItsNearestDay)
{
    const SYSTEMTIME range[2] = {Date(2000, 1, 1), Date(2099, 12, 31, 23, 59)};
    const struct {
        SYSTEMTIME date;
        DWORD flags;
        SYSTEMTIME expected;
    } cases[] = {
        {Date(2100, 2, 28, 10, 30), GDTR_MIN | GDTR_MAX, Date(2099, 2, 28, 10, 30)},
        {Date(1999, 12, 31, 10, 30), GDTR_MIN | GDTR_MAX, Date(2000, 12, 31, 10, 30)},
        {Date(2100, 2, 28, 10, 30), GDTR_MIN, Date(2100, 2, 28, 10, 30)},
        {Date(2050, 6, 1, 10, 30), GDTR_MIN | GDTR_MAX, Date(2050, 6, 1, 10, 30)},
    };
    for (const auto& c : cases) {
        const SYSTEMTIME within = LongDateFields::WithinRange(c.date, c.flags, range);
        EXPECT_EQ(c.expected.wYear, within.wYear);
        EXPECT_EQ(c.expected.wMonth, within.wMonth);
        EXPECT_EQ(c.expected.wDay, within.wDay);
        EXPECT_EQ(c.expected.wHour, within.wHour);
        EXPECT_EQ(c.expected.wMinute, within.wMinute);
    }
}

} // namespace
