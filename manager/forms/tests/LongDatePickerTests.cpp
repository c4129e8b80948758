// The long date's month name as text in the picker's format.
#include "LongDatePicker.h"
#include <gtest/gtest.h>

namespace {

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

} // namespace
