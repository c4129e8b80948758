/*
 * Converts between digit texts of fixed length and COleDateTime values. FindLayout derives the
 * layout from a control record, and Parse and Format both take that layout, so a text written with
 * one layout has to be read with the same one. The current date comes in as a parameter and no
 * state is kept.
 */
#include "DateTimeText.h"

namespace DateTimeText {

namespace {

typedef CStdFormInterfaceControl Control;

// Two characters as a decimal number; reading stops at the first non-digit.
int ReadField(const CString& text, int position)
{
    // Neither a short text nor a stray character is an error here: "1x" reads as 1, "x1" and a
    // position past the end as 0.
    int value = 0;
    for (int i = position; i < position + 2 && i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

COleDateTime MakeDate(int year, int month, int day, int hour, int minute)
{
    COleDateTime value;
    value.SetDateTime(year, month, day, hour, minute, 0);  // an impossible date stays invalid
    return value;
}

} // namespace

ELayout FindLayout(const Control& record)
{
    if (record.HasFunction(Control::EFunctionDateDDMM))
        return LayoutDayMonth;
    if (record.HasFunction(Control::EFunctionDateDDMMYY))
        return LayoutDayMonthYear;
    if (record.HasFunction(Control::EFunctionDateDD))
        return LayoutDay;
    if (record.HasFunction(Control::EFunctionTimeHHMM))
        return LayoutHourMinute;
    if (record.HasFunction(Control::EFunctionDateOfDDMMYYHHMM))
        return LayoutDayMonthYearHourMinute;
    if (record.HasAnyFunction({Control::EFunctionDateOfDDMMHHMM, Control::EFunctionTimeOfDDMMHHMM}))
        return LayoutDayMonthHourMinute;
    // Gives the same layout as EFunctionDateOfDDMMYYHHMM but is tested after the codes without a
    // year, so a record that also has one of those gets the shorter layout.
    if (record.HasFunction(Control::EFunctionTimeOfDDMMYYHHMM))
        return LayoutDayMonthYearHourMinute;
    return LayoutNone;
}

int GetLength(ELayout layout)
{
    switch (layout) {
    case LayoutDayMonth: return 4;
    case LayoutDayMonthYear: return 6;
    case LayoutDay: return 2;
    case LayoutHourMinute: return 4;
    case LayoutDayMonthYearHourMinute: return 10;
    case LayoutDayMonthHourMinute: return 8;
    default: return 0;
    }
}

COleDateTime RangeStart() { return MakeDate(2000, 1, 1, 0, 0); }

COleDateTime RangeEnd()
{
    COleDateTime value;
    // MakeDate fixes the seconds at 0, which would leave the last minute of the range out, so the
    // value is set directly.
    value.SetDateTime(2099, 12, 31, 23, 59, 59);
    return value;
}

COleDateTime Parse(ELayout layout, const CString& text, const COleDateTime& today)
{
    // This has to precede the length test, which would send an empty text to RangeStart.
    if (layout == LayoutDayMonthYear && text.IsEmpty())
        return MakeDate(2003, 1, 1, 0, 0);
    // One picker serves every row of a form list: a text it cannot read must still show
    // a value of its own, or the picker keeps (and a change writes) another row's.
    if (layout == LayoutNone || text.GetLength() != GetLength(layout))
        return RangeStart();
    // Field n starts at character 2n: "2503241530" gives 25, 3, 24, 15 and 30 for fields 0 to 4.
    auto field = [&text](int index) { return ReadField(text, index * 2); };
    switch (layout) {
    case LayoutDayMonth:
        // The stored text has no year, so "2902" is a valid date only while today lies in a leap
        // year.
        return MakeDate(today.GetYear(), field(1), field(0), 0, 0);
    case LayoutDayMonthYear:
        return MakeDate(2000 + field(2), field(1), field(0), 0, 0);
    case LayoutDay:
        return MakeDate(today.GetYear(), today.GetMonth(), field(0), 0, 0);
    case LayoutHourMinute:
        return MakeDate(2000, 1, 1, field(0), field(1));
    case LayoutDayMonthYearHourMinute:
        return MakeDate(2000 + field(2), field(1), field(0), field(3), field(4));
    case LayoutDayMonthHourMinute:
        return MakeDate(today.GetYear(), field(1), field(0), field(2), field(3));
    default:
        return RangeStart();
    }
}

CString Format(ELayout layout, const COleDateTime& value)
{
    CString text;
    const int year = value.GetYear() - 2000;
    switch (layout) {
    case LayoutHourMinute:
        text.Format("%02d%02d", value.GetHour(), value.GetMinute());
        break;
    case LayoutDayMonthYear:
        text.Format("%02d%02d%02d", value.GetDay(), value.GetMonth(), year);
        break;
    case LayoutDayMonth:
        text.Format("%02d%02d", value.GetDay(), value.GetMonth());
        break;
    case LayoutDay:
        text.Format("%02d", value.GetDay());
        return text;  // the day keeps all its characters
    case LayoutDayMonthYearHourMinute:
        text.Format("%02d%02d%02d%02d%02d", value.GetDay(), value.GetMonth(), year, value.GetHour(), value.GetMinute());
        break;
    case LayoutDayMonthHourMinute:
        text.Format("%02d%02d%02d%02d", value.GetDay(), value.GetMonth(), value.GetHour(), value.GetMinute());
        break;
    default:
        return CString();
    }
    // "%02d" pads a field but does not shorten it, so the length is enforced here. For years 2000
    // to 2099 each field has exactly two digits and nothing is cut.
    return text.Left(GetLength(layout));
}

} // namespace DateTimeText
