/*
 * Splits a date format into day, month, year and text fields, shows each field, and changes one
 * part of a date at a time. The functions keep no state: they take a date and return a changed
 * copy. Stepping, setting a part and moving into a range by year meet in WithPart, which limits
 * the value and then lets WithDay fit the day to the month and recompute the weekday. WithinRange
 * tries the bound's year first and falls back to the bound's day.
 */
#include "LongDateFields.h"

#include <commctrl.h>

namespace LongDateFields {

namespace {

// The years a SYSTEMTIME holds.
const int kFirstYear = 1601;
const int kLastYear = 9999;

int Clamp(int value, int lowest, int highest) { return value < lowest ? lowest : value > highest ? highest : value; }

// Works on the distance from lowest, so any range goes round. Day 31 of 31 plus 1 gives offset 31
// % 31 = 0, so day 1; day 1 minus 1 gives -1, lifted to 30, so day 31.
int GoRound(int value, int delta, int lowest, int highest)
{
    const int span = highest - lowest + 1;
    int offset = (value - lowest + delta) % span;
    // In C++ the remainder of a negative number is not positive, so it is moved back into the
    // span.
    if (offset < 0)
        offset += span;
    return lowest + offset;
}

// Sunday 0 as SYSTEMTIME counts, for a date of the Gregorian calendar.
WORD DayOfWeek(int year, int month, int day)
{
    static const int kMonthOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year. For year 2000, month 3, day 1: 2000 + 500 - 20 + 5 + 2 + 1 = 2488, and 2488 %
    // 7 = 3, a Wednesday.
    if (month < 3)
        --year;
    return static_cast<WORD>((year + year / 4 - year / 100 + year / 400 + kMonthOffsets[month - 1] + day) % 7);
}

// Year and month must be set before this call, because they decide the last day: day 31 in month 4
// becomes 30.
SYSTEMTIME WithDay(SYSTEMTIME date, int day)
{
    date.wDay = static_cast<WORD>(Clamp(day, 1, DaysInMonth(date.wYear, date.wMonth)));
    date.wDayOfWeek = DayOfWeek(date.wYear, date.wMonth, date.wDay);
    return date;
}

void AddText(std::vector<CField>& fields, const CString& text)
{
    // Neighbouring texts are joined, so a space, a quoted word and another space make one field.
    if (!fields.empty() && fields.back().m_part == PartText)
        fields.back().m_text += text;
    else
        fields.push_back(CField{PartText, 0, text});
}

// The text of a quoted run starting at the quote; '' stands for a quote.
CString QuotedText(const char*& p)
{
    CString text;
    // Leaves p behind the closing quote, or on the terminating zero if the quote is never closed,
    // so that Parse's loop ends. 'o''clock' gives o'clock.
    for (++p; *p != '\0'; ++p) {
        if (*p == '\'') {
            if (p[1] != '\'') {
                ++p;
                break;
            }
            ++p;
        }
        text += *p;
    }
    return text;
}

// The first differing member decides, from the year down; callers use only the sign. The weekday
// is left out because it follows from the date.
long Compare(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    const WORD SYSTEMTIME::*const order[] = {&SYSTEMTIME::wYear,   &SYSTEMTIME::wMonth,  &SYSTEMTIME::wDay,
                                             &SYSTEMTIME::wHour,   &SYSTEMTIME::wMinute, &SYSTEMTIME::wSecond,
                                             &SYSTEMTIME::wMilliseconds};
    for (const WORD SYSTEMTIME::*member : order)
        if (a.*member != b.*member)
            return static_cast<long>(a.*member) - static_cast<long>(b.*member);
    return 0;
}

// The bound's day at the date's time of day; the bound itself where that time is still
// beyond it, so that a time kept in the same value changes only when it must.
SYSTEMTIME OnBoundDay(const SYSTEMTIME& date, const SYSTEMTIME& bound, bool lower)
{
    SYSTEMTIME moved = date;
    moved.wYear = bound.wYear;
    moved.wMonth = bound.wMonth;
    moved.wDay = bound.wDay;
    moved.wDayOfWeek = DayOfWeek(moved.wYear, moved.wMonth, moved.wDay);
    // With a lower bound at 8:00, a date at 9:00 keeps its time on the bound's day, while one at
    // 7:00 would still be too early and becomes the bound.
    const long beyond = Compare(moved, bound);
    return (lower ? beyond < 0 : beyond > 0) ? bound : moved;
}

// A date beyond a bound of the range: its day and month in the bound's year where that
// is within (a year stepped past the range's last), else the bound's day.
SYSTEMTIME IntoRange(const SYSTEMTIME& date, const SYSTEMTIME& bound, bool lower)
{
    // With a last day of 15 June 2030, 3 March 2031 becomes 3 March 2030, but 1 September 2031
    // would still be too late and takes the bound's day.
    const SYSTEMTIME sameYear = WithPart(date, PartYear, bound.wYear);
    const long beyond = Compare(sameYear, bound);
    if (lower ? beyond >= 0 : beyond <= 0)
        return sameYear;
    return OnBoundDay(date, bound, lower);
}

} // namespace

// A null or empty format gives false. After false the fields may hold what was read so far, so
// they are not to be used.
bool Parse(const char* format, std::vector<CField>& fields)
{
    fields.clear();
    for (const char* p = format; p != nullptr && *p != '\0';) {
        if (*p == '\'') {
            AddText(fields, QuotedText(p));
            continue;
        }
        const char letter = *p;
        int run = 0;
        while (p[run] == letter)
            ++run;
        if (letter == 'd' && run <= 2)
            fields.push_back(CField{PartDay, run, CString()});
        else if (letter == 'M')
            fields.push_back(CField{PartMonth, run < 4 ? run : 4, CString()});
        else if (letter == 'y')
            fields.push_back(CField{PartYear, run, CString()});
        else if ((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z'))
            return false;  // a weekday's name, a time or an era
        else
            AddText(fields, CString(p, run));
        p += run;
    }
    // A format of texts alone is refused too: CLongDateEditor needs at least one part to select.
    for (const CField& field : fields)
        if (field.m_part != PartText)
            return true;
    return false;
}

CString Show(const CField& field, const SYSTEMTIME& date, LCID language)
{
    CString text;
    switch (field.m_part) {
    case PartText:
        return field.m_text;
    case PartDay:
        text.Format(field.m_letters == 1 ? "%d" : "%02d", date.wDay);
        return text;
    case PartMonth:
        if (field.m_letters <= 2) {
            text.Format(field.m_letters == 1 ? "%d" : "%02d", date.wMonth);
            return text;
        } else {
            const char* picture = field.m_letters == 3 ? "MMM" : "MMMM";
            // If the language gives no name, the user's default locale is tried.
            char name[64] = {};
            if (::GetDateFormatA(language, 0, &date, picture, name, sizeof name) <= 0)
                ::GetDateFormatA(LOCALE_USER_DEFAULT, 0, &date, picture, name, sizeof name);
            return name;
        }
    case PartYear:
        // The year 2005 shows as 5, 05 or 2005.
        if (field.m_letters == 1)
            text.Format("%d", date.wYear % 100);
        else if (field.m_letters == 2)
            text.Format("%02d", date.wYear % 100);
        else
            text.Format("%d", date.wYear);
        return text;
    }
    return text;
}

int DaysInMonth(int year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Keeps a month outside 1 to 12 from indexing past the table.
    if (month < 1 || month > 12)
        return 31;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int Lowest(const SYSTEMTIME&, EPart part) { return part == PartYear ? kFirstYear : 1; }

int Highest(const SYSTEMTIME& date, EPart part)
{
    switch (part) {
    case PartDay:
        return DaysInMonth(date.wYear, date.wMonth);
    case PartMonth:
        return 12;
    case PartYear:
        return kLastYear;
    default:
        return 0;
    }
}

SYSTEMTIME Stepped(const SYSTEMTIME& date, EPart part, int delta)
{
    switch (part) {
    case PartDay:
        return WithPart(date, part, GoRound(date.wDay, delta, 1, Highest(date, part)));
    case PartMonth:
        return WithPart(date, part, GoRound(date.wMonth, delta, 1, 12));
    case PartYear:
        // The year stops at its ends: 9999 plus 1 stays 9999.
        return WithPart(date, part, Clamp(date.wYear + delta, kFirstYear, kLastYear));
    default:
        return date;
    }
}

SYSTEMTIME WithPart(const SYSTEMTIME& date, EPart part, int value)
{
    SYSTEMTIME changed = date;
    switch (part) {
    case PartDay:
        return WithDay(changed, value);
    case PartMonth:
        // The value is limited before the cast, so a number too large for a WORD cannot wrap. The
        // day follows: 31 January moved to month 2 of 2023 becomes the 28th.
        changed.wMonth = static_cast<WORD>(Clamp(value, 1, 12));
        return WithDay(changed, changed.wDay);
    case PartYear:
        changed.wYear = static_cast<WORD>(Clamp(value, kFirstYear, kLastYear));
        return WithDay(changed, changed.wDay);
    default:
        return date;
    }
}

SYSTEMTIME WithinRange(const SYSTEMTIME& date, DWORD flags, const SYSTEMTIME range[2])
{
    // A bound is read only if its flag is set; without flags the date comes back unchanged.
    if ((flags & GDTR_MIN) != 0 && Compare(date, range[0]) < 0)
        return IntoRange(date, range[0], true);
    if ((flags & GDTR_MAX) != 0 && Compare(date, range[1]) > 0)
        return IntoRange(date, range[1], false);
    return date;
}

} // namespace LongDateFields
