// COleDateTime and COleDateTimeSpan over the automation DATE.
//
// A DATE counts days from 1899-12-30 00:00; the fraction is the time of day. Before that
// day the integer part is negative but the fraction still counts forward from midnight
// (-1.25 is 1899-12-29 06:00), so arithmetic works on a linear form of the value.
#include "afx/datetime.h"
#include "afx/exceptions.h"
#include <math.h>
#include <oleauto.h>

namespace {

const double kSecondsPerDay = 24.0 * 60 * 60;
const double kMinDate = -657434.0;  // 0100-01-01
// The fraction is 23:59:59.136, which GetFields rounds to second 86399, so an accepted value can't
// roll over into year 10000.
const double kMaxDate = 2958465.99999; // 9999-12-31 23:59:59

// Days from 1899-12-30 to the given civil date (proleptic Gregorian calendar).
long DaysFromCivil(int year, int month, int day)
{
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. For 1900-01-01 the year becomes 1899, era 4 and yearOfEra 299.
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    // March is month 0 and January month 10. (153 * m + 2) / 5 gives the days before month m: 0,
    // 31, 61, 92 and so on, and 306 for January.
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 moves the origin from 0000-03-01 to
    // 1970-01-01. In the example dayOfEra is 299 * 365 + 74 - 2 + 306 = 109513, so this gives
    // -25567 and the result is day 2.
    const long daysFrom1970 = era * 146097 + dayOfEra - 719468;
    return daysFrom1970 + 25569; // 1970-01-01 is day 25569
}

// Inverse of DaysFromCivil. Day 2 gives z 693901, era 4, dayOfEra 109513, yearOfEra 299 and
// dayOfYear 306. Then mp is 10, which means January 1, and the year goes up by one to 1900.
void CivilFromDays(long days, int& year, int& month, int& day)
{
    long z = days - 25569 + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long dayOfEra = z - era * 146097;
    // The terms cancel the leap days passed so far, so that 365 divides evenly into years. The
    // last one acts only on day 146096, the leap day that ends an era.
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long mp = (5 * dayOfYear + 2) / 153;
    day = (int)(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = (int)(mp < 10 ? mp + 3 : mp - 9);
    year = (int)(yearOfEra + era * 400 + (month <= 2));
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

double LinearFromDate(DATE date)
{
    if (date >= 0)
        return date;
    double whole = ceil(date);
    return whole + (whole - date);
}

// Inverse of LinearFromDate. floor finds the midnight before the moment: -0.75 gives -1 and a
// fraction of 0.25, so the DATE is -1.25.
DATE DateFromLinear(double linear)
{
    if (linear >= 0)
        return linear;
    double whole = floor(linear);
    double fraction = linear - whole;
    return fraction == 0 ? whole : whole - fraction;
}

} // namespace

// ---- COleDateTimeSpan ----

COleDateTimeSpan::COleDateTimeSpan(long lDays, int nHours, int nMins, int nSecs)
{
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

// Parts may exceed their usual ranges: 0 days and 36 hours is stored as 1.5 and read back as 1 day
// and 12 hours. Converting to double first keeps the products from overflowing an int.
void COleDateTimeSpan::SetDateTimeSpan(long lDays, int nHours, int nMins, int nSecs)
{
    m_span = lDays + ((double)nHours * 3600 + (double)nMins * 60 + nSecs) / kSecondsPerDay;
    m_status = valid;
}

namespace {
// The span in whole seconds, rounded to the nearest second.
double RoundedSeconds(double span)
{
    // A binary fraction can land just under a whole second, and truncation would then turn one
    // hour into 59 minutes and 59 seconds. Halves go away from zero, so a span and its negative
    // have the same parts with opposite signs.
    double seconds = span * kSecondsPerDay;
    return seconds >= 0 ? floor(seconds + 0.5) : ceil(seconds - 0.5);
}
} // namespace

// The getters split one rounded total, and their signs agree: -1.5 is -129600 seconds, so GetDays
// gives -1 and GetHours gives fmod(-36, 24) = -12.
long COleDateTimeSpan::GetDays() const { return (long)(RoundedSeconds(m_span) / kSecondsPerDay); }
long COleDateTimeSpan::GetHours() const { return (long)fmod(RoundedSeconds(m_span) / 3600, 24); }
long COleDateTimeSpan::GetMinutes() const { return (long)fmod(RoundedSeconds(m_span) / 60, 60); }
long COleDateTimeSpan::GetSeconds() const { return (long)fmod(RoundedSeconds(m_span), 60); }

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& dateSpan) const
{
    COleDateTimeSpan result(m_span + dateSpan.m_span);
    if (m_status != valid || dateSpan.m_status != valid)
        result.m_status = m_status != valid ? m_status : dateSpan.m_status;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& dateSpan) const
{
    COleDateTimeSpan negated = -dateSpan;
    negated.m_status = dateSpan.m_status;
    return *this + negated;
}

// ---- COleDateTime ----

COleDateTime PASCAL COleDateTime::GetCurrentTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    now.wMilliseconds = 0;
    return COleDateTime(now);
}

COleDateTime::COleDateTime(const VARIANT& varSrc) : m_dt(0), m_status(valid) { *this = varSrc; }
COleDateTime::COleDateTime(time_t timeSrc) : m_dt(0), m_status(valid) { *this = timeSrc; }
COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc) : m_dt(0), m_status(valid) { *this = systimeSrc; }
COleDateTime::COleDateTime(const FILETIME& filetimeSrc) : m_dt(0), m_status(valid) { *this = filetimeSrc; }

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
    : m_dt(0), m_status(valid)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(WORD wDosDate, WORD wDosTime) : m_dt(0), m_status(valid)
{
    // The date word holds seven bits of years since 1980, four of month and five of day; the time
    // word holds hours, minutes and two-second units. 0x5A21 gives 45, 1 and 1, so 2025-01-01. A
    // date word of 0 has month 0, which SetDateTime rejects.
    SetDateTime((wDosDate >> 9) + 1980, (wDosDate >> 5) & 0xF, wDosDate & 0x1F, wDosTime >> 11,
                (wDosTime >> 5) & 0x3F, (wDosTime & 0x1F) * 2);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    // Order matters: the month must pass its range test before DaysInMonth uses it as an array
    // index.
    bool ok = nYear >= 100 && nYear <= 9999 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 &&
              nDay <= DaysInMonth(nYear, nMonth) && nHour >= 0 && nHour <= 23 && nMin >= 0 && nMin <= 59 &&
              nSec >= 0 && nSec <= 59;
    if (!ok) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    long days = DaysFromCivil(nYear, nMonth, nDay);
    double fraction = ((double)nHour * 3600 + nMin * 60 + nSec) / kSecondsPerDay;
    // Before day 0 the time is subtracted, as a DATE requires: 1899-12-29 06:00 has days -1 and
    // fraction 0.25, stored as -1.25.
    m_dt = days >= 0 ? days + fraction : days - fraction;
    m_status = valid;
    return 0;
}

// Truncating toward zero finds the day on both sides of day 0, and fabs the time since midnight:
// 2.5 is day 2 and 43200 seconds, so 1900-01-01 12:00. Its weekday is (2 + 7 + 6) % 7 = 1, Monday;
// the added 7 keeps a negative day's remainder from going below zero.
BOOL COleDateTime::GetFields(SYSTEMTIME& fields) const
{
    if (m_status != valid || m_dt < kMinDate || m_dt > kMaxDate)
        return FALSE;
    double whole = m_dt >= 0 ? floor(m_dt) : ceil(m_dt);
    long days = (long)whole;
    long seconds = (long)floor(fabs(m_dt - whole) * kSecondsPerDay + 0.5);
    if (seconds >= 86400) { // rounding reached the next midnight
        seconds = 0;
        days += 1;
    }
    int year, month, day;
    CivilFromDays(days, year, month, day);
    fields.wYear = (WORD)year;
    fields.wMonth = (WORD)month;
    fields.wDay = (WORD)day;
    fields.wHour = (WORD)(seconds / 3600);
    fields.wMinute = (WORD)(seconds / 60 % 60);
    fields.wSecond = (WORD)(seconds % 60);
    fields.wMilliseconds = 0;
    // 1899-12-30 (day 0) was a Saturday.
    fields.wDayOfWeek = (WORD)(((days % 7) + 7 + 6) % 7);
    return TRUE;
}

int COleDateTime::GetYear() const { SYSTEMTIME f; return GetFields(f) ? f.wYear : -1; }
int COleDateTime::GetMonth() const { SYSTEMTIME f; return GetFields(f) ? f.wMonth : -1; }
int COleDateTime::GetDay() const { SYSTEMTIME f; return GetFields(f) ? f.wDay : -1; }
int COleDateTime::GetHour() const { SYSTEMTIME f; return GetFields(f) ? f.wHour : -1; }
int COleDateTime::GetMinute() const { SYSTEMTIME f; return GetFields(f) ? f.wMinute : -1; }
int COleDateTime::GetSecond() const { SYSTEMTIME f; return GetFields(f) ? f.wSecond : -1; }
int COleDateTime::GetDayOfWeek() const { SYSTEMTIME f; return GetFields(f) ? f.wDayOfWeek + 1 : -1; }

int COleDateTime::GetDayOfYear() const
{
    SYSTEMTIME f;
    if (!GetFields(f))
        return -1;
    return (int)(DaysFromCivil(f.wYear, f.wMonth, f.wDay) - DaysFromCivil(f.wYear, 1, 1)) + 1;
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& sysTime) const { return GetFields(sysTime); }

CString COleDateTime::Format(LPCSTR lpszFormat) const
{
    SYSTEMTIME f;
    if (!GetFields(f))
        return CString();
    struct tm fields = {};
    fields.tm_year = f.wYear - 1900;
    fields.tm_mon = f.wMonth - 1;
    fields.tm_mday = f.wDay;
    fields.tm_hour = f.wHour;
    fields.tm_min = f.wMinute;
    fields.tm_sec = f.wSecond;
    fields.tm_wday = f.wDayOfWeek;
    fields.tm_yday = GetDayOfYear() - 1;
    fields.tm_isdst = -1;
    char buffer[512];
    // strftime returns 0 when the text doesn't fit in the buffer, and the caller then gets an
    // empty string.
    size_t length = strftime(buffer, sizeof buffer, lpszFormat == NULL ? "" : lpszFormat, &fields);
    return CString(buffer, (int)length);
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    if (m_status != valid)
        return CString();
    BSTR text = NULL;
    if (FAILED(VarBstrFromDate(m_dt, lcid, dwFlags, &text)))
        return CString();
    CString result(text);
    SysFreeString(text);
    return result;
}

BOOL COleDateTime::ParseDateTime(LPCSTR lpszDate, DWORD dwFlags, LCID lcid)
{
    BSTR text = CString(lpszDate).AllocSysString();
    DATE parsed = 0;
    HRESULT hr = VarDateFromStr(text, lcid, dwFlags, &parsed);
    SysFreeString(text);
    if (FAILED(hr)) {
        m_dt = 0;
        m_status = invalid;
        return FALSE;
    }
    m_dt = parsed;
    m_status = valid;
    return TRUE;
}

const COleDateTime& COleDateTime::operator=(const VARIANT& varSrc)
{
    if (varSrc.vt == VT_DATE) {
        m_dt = varSrc.date;
        m_status = valid;
        return *this;
    }
    VARIANT converted;
    // VariantChangeType clears its destination, so converted must be initialised first. A separate
    // destination also leaves varSrc unchanged despite the const_cast.
    VariantInit(&converted);
    if (FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(&varSrc), 0, VT_DATE))) {
        m_dt = 0;
        m_status = invalid;
    } else {
        m_dt = converted.date;
        m_status = valid;
    }
    VariantClear(&converted);
    return *this;
}

const COleDateTime& COleDateTime::operator=(time_t timeSrc)
{
    struct tm* fields = localtime(&timeSrc);
    if (fields == NULL) {
        m_dt = 0;
        m_status = invalid;
    } else {
        SetDateTime(fields->tm_year + 1900, fields->tm_mon + 1, fields->tm_mday, fields->tm_hour,
                    fields->tm_min, fields->tm_sec);
    }
    return *this;
}

const COleDateTime& COleDateTime::operator=(const SYSTEMTIME& systimeSrc)
{
    SetDateTime(systimeSrc.wYear, systimeSrc.wMonth, systimeSrc.wDay, systimeSrc.wHour, systimeSrc.wMinute,
                systimeSrc.wSecond);
    return *this;
}

// A FILETIME is in UTC, so it is moved to local time to match the time_t and current-time sources,
// then stored in whole seconds through the SYSTEMTIME assignment.
const COleDateTime& COleDateTime::operator=(const FILETIME& filetimeSrc)
{
    FILETIME local;
    SYSTEMTIME fields;
    if (!FileTimeToLocalFileTime(&filetimeSrc, &local) || !FileTimeToSystemTime(&local, &fields)) {
        m_dt = 0;
        m_status = invalid;
        return *this;
    }
    return *this = fields;
}

bool COleDateTime::operator<(const COleDateTime& date) const
{
    // Raw values would sort wrongly within a day before day 0: 06:00 is -1.25 and midnight is
    // -1.0, though 06:00 is later.
    return LinearFromDate(m_dt) < LinearFromDate(date.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& dateSpan) const
{
    COleDateTime result;
    if (m_status != valid || dateSpan.m_status != COleDateTimeSpan::valid) {
        result.m_status = invalid;
        return result;
    }
    // Adding 0.5 to -1.25 gives -0.75 + 0.5 = -0.25 in linear form, which converts back to -1.75,
    // 18:00 on the same day.
    result.m_dt = DateFromLinear(LinearFromDate(m_dt) + dateSpan.m_span);
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& dateSpan) const
{
    return *this + (-dateSpan);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    // 0.25 minus -1.25 is 0.25 + 0.75 = 1 day here; subtracting the raw values would give 1.5.
    COleDateTimeSpan result(LinearFromDate(m_dt) - LinearFromDate(date.m_dt));
    if (m_status != valid || date.m_status != valid)
        result.m_status = COleDateTimeSpan::invalid;
    return result;
}
