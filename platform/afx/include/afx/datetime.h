// Time values: CTime and CTimeSpan (seconds of the C runtime's time_t, local time) and
// COleDateTime and COleDateTimeSpan (the automation DATE: days since 1899-12-30 00:00,
// the time of day as the fraction; time-only values sit on that day).
#pragma once
#include "afx/strings.h"
#include <time.h>

// The Windows headers define GetCurrentTime() as a macro for GetTickCount; the time
// classes have a member of that name.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

// Points in time and durations come in pairs, and the operators keep them apart: subtracting two
// points yields a span, and adding a span to a point yields a point. CTime and CTimeSpan wrap a
// whole number of seconds and have no invalid state. The COleDateTime pair stores days as a double
// next to a status, which callers should check before using the number. Conversion to the plain
// number drops that status.
class AFX_API CTimeSpan
{
public:
    CTimeSpan() : m_timeSpan(0) {}
    CTimeSpan(time_t time) : m_timeSpan(time) {}
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

    // The parts come from subtracting the next larger total. For 93784 seconds: 1 day; 26 total
    // hours - 24 = 2; 1563 total minutes - 1560 = 3; 93784 - 93780 = 4 seconds. Division truncates
    // towards zero, so a negative span has parts that are negative or zero: -90 seconds is -1
    // minute and -30 seconds.
    LONG GetDays() const { return (LONG)(m_timeSpan / (24 * 3600)); }
    LONG GetTotalHours() const { return (LONG)(m_timeSpan / 3600); }
    int GetHours() const { return (int)(GetTotalHours() - GetDays() * 24); }
    LONG GetTotalMinutes() const { return (LONG)(m_timeSpan / 60); }
    int GetMinutes() const { return (int)(GetTotalMinutes() - GetTotalHours() * 60); }
    // LONG has 32 bits, so this total reaches about 68 years. GetSeconds is computed from it.
    LONG GetTotalSeconds() const { return (LONG)m_timeSpan; }
    int GetSeconds() const { return (int)(GetTotalSeconds() - GetTotalMinutes() * 60); }

    // %D days, %H hours, %M minutes, %S seconds, %% a percent sign.
    CString Format(LPCSTR pFormat) const;

    CTimeSpan operator-(CTimeSpan timeSpan) const { return CTimeSpan(m_timeSpan - timeSpan.m_timeSpan); }
    CTimeSpan operator+(CTimeSpan timeSpan) const { return CTimeSpan(m_timeSpan + timeSpan.m_timeSpan); }
    const CTimeSpan& operator+=(CTimeSpan timeSpan) { m_timeSpan += timeSpan.m_timeSpan; return *this; }
    const CTimeSpan& operator-=(CTimeSpan timeSpan) { m_timeSpan -= timeSpan.m_timeSpan; return *this; }
    bool operator==(CTimeSpan timeSpan) const { return m_timeSpan == timeSpan.m_timeSpan; }
    bool operator!=(CTimeSpan timeSpan) const { return m_timeSpan != timeSpan.m_timeSpan; }
    bool operator<(CTimeSpan timeSpan) const { return m_timeSpan < timeSpan.m_timeSpan; }
    bool operator>(CTimeSpan timeSpan) const { return m_timeSpan > timeSpan.m_timeSpan; }
    bool operator<=(CTimeSpan timeSpan) const { return m_timeSpan <= timeSpan.m_timeSpan; }
    bool operator>=(CTimeSpan timeSpan) const { return m_timeSpan >= timeSpan.m_timeSpan; }

    // Signed, in seconds; negative when a later time is subtracted from an earlier one.
    time_t m_timeSpan;
};

class AFX_API CTime
{
public:
    static CTime PASCAL GetCurrentTime();

    // 0 is a real time, the start of 1970 in UTC, and not a mark for "unset".
    CTime() : m_time(0) {}
    CTime(time_t time) : m_time(time) {}
    // Local time; nDST -1 lets the C runtime decide about daylight saving.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    // DOS stamps count seconds in steps of two and years from 1980, so odd seconds cannot be
    // expressed.
    CTime(WORD wDosDate, WORD wDosTime, int nDST = -1);
    CTime(const SYSTEMTIME& sysTime, int nDST = -1);
    CTime(const FILETIME& fileTime, int nDST = -1);

    time_t GetTime() const { return m_time; }
    // NULL when the time cannot be represented.
    struct tm* GetLocalTm(struct tm* ptm) const;
    struct tm* GetGmtTm(struct tm* ptm) const;
    BOOL GetAsSystemTime(SYSTEMTIME& timeDest) const;

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday

    // strftime on the local time (Format) or UTC (FormatGmt); names follow the C
    // runtime's locale. The result has no length limit.
    CString Format(LPCSTR pFormat) const;
    CString FormatGmt(LPCSTR pFormat) const;

    // Works on elapsed seconds and not on calendar days. Adding CTimeSpan(1, 0, 0, 0) moves on by
    // 86400 seconds, so across a daylight saving change the local hour shifts.
    CTimeSpan operator-(CTime time) const { return CTimeSpan(m_time - time.m_time); }
    CTime operator-(CTimeSpan timeSpan) const { return CTime(m_time - timeSpan.m_timeSpan); }
    CTime operator+(CTimeSpan timeSpan) const { return CTime(m_time + timeSpan.m_timeSpan); }
    const CTime& operator+=(CTimeSpan timeSpan) { m_time += timeSpan.m_timeSpan; return *this; }
    const CTime& operator-=(CTimeSpan timeSpan) { m_time -= timeSpan.m_timeSpan; return *this; }
    bool operator==(CTime time) const { return m_time == time.m_time; }
    bool operator!=(CTime time) const { return m_time != time.m_time; }
    bool operator<(CTime time) const { return m_time < time.m_time; }
    bool operator>(CTime time) const { return m_time > time.m_time; }
    bool operator<=(CTime time) const { return m_time <= time.m_time; }
    bool operator>=(CTime time) const { return m_time >= time.m_time; }

    time_t m_time;
};

class COleDateTime;

class AFX_API COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    // A default span is valid and zero, not null.
    COleDateTimeSpan() : m_span(0), m_status(valid) {}
    // The number is in days: 1.5 is 36 hours.
    COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc), m_status(valid) {}
    COleDateTimeSpan(long lDays, int nHours, int nMins, int nSecs);

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    void SetDateTimeSpan(long lDays, int nHours, int nMins, int nSecs);

    // The totals keep the fraction, while GetDays to GetSeconds below give one part each: a span
    // of 1.5 has 36 total hours but the parts 1 day and 12 hours.
    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24; }
    double GetTotalMinutes() const { return m_span * 24 * 60; }
    double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }
    long GetDays() const;   // whole days, towards zero
    long GetHours() const;  // -23..23
    long GetMinutes() const; // -59..59
    long GetSeconds() const; // -59..59

    operator double() const { return m_span; }
    COleDateTimeSpan operator+(const COleDateTimeSpan& dateSpan) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& dateSpan) const;
    COleDateTimeSpan operator-() const { return COleDateTimeSpan(-m_span); }
    // An exact comparison of doubles. Spans that reach the same length by different calculations
    // can differ in the last bits and compare unequal.
    bool operator==(const COleDateTimeSpan& dateSpan) const { return m_status == dateSpan.m_status && m_span == dateSpan.m_span; }
    bool operator!=(const COleDateTimeSpan& dateSpan) const { return !(*this == dateSpan); }
    // The order looks at m_span alone, so check the status of both sides first.
    bool operator<(const COleDateTimeSpan& dateSpan) const { return m_span < dateSpan.m_span; }
    bool operator>(const COleDateTimeSpan& dateSpan) const { return m_span > dateSpan.m_span; }

    double m_span;
    DateTimeSpanStatus m_status;
};

class AFX_API COleDateTime
{
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    static COleDateTime PASCAL GetCurrentTime();

    COleDateTime() : m_dt(0), m_status(valid) {}
    // Any double is accepted and marked valid, without a range check. The argument's type decides
    // its meaning: a DATE is days since 1899, a time_t seconds since 1970.
    COleDateTime(DATE dtSrc) : m_dt(dtSrc), m_status(valid) {}
    COleDateTime(const VARIANT& varSrc);
    COleDateTime(time_t timeSrc);
    COleDateTime(const SYSTEMTIME& systimeSrc);
    COleDateTime(const FILETIME& filetimeSrc);
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    COleDateTime(WORD wDosDate, WORD wDosTime);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Return 0 on success; 1 when a field is out of range (the value becomes invalid).
    // Years run from 100 to 9999.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    // Sets midnight, discarding an earlier time of day.
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    // Replaces the date with day zero, so the value is just the fraction: 06:00:00 becomes 0.25.
    // SetDate followed by SetTime therefore does not combine the two; use SetDateTime for that.
    int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

    // The fields, or -1 when the value is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    int GetDayOfYear() const; // 1 = 1 January
    BOOL GetAsSystemTime(SYSTEMTIME& sysTime) const;

    // With a format: strftime. Without: the locale's form of the date and time.
    CString Format(LPCSTR lpszFormat) const;
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    BOOL ParseDateTime(LPCSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

    // Yields the number even when the value is invalid or null.
    operator DATE() const { return m_dt; }
    // Makes the object valid again, whatever its status was.
    const COleDateTime& operator=(DATE dtSrc) { m_dt = dtSrc; m_status = valid; return *this; }
    const COleDateTime& operator=(const VARIANT& varSrc);
    const COleDateTime& operator=(time_t timeSrc);
    const COleDateTime& operator=(const SYSTEMTIME& systimeSrc);
    const COleDateTime& operator=(const FILETIME& filetimeSrc);

    // Status and number must both agree, so a valid and an invalid value differ even with the same
    // m_dt.
    bool operator==(const COleDateTime& date) const { return m_status == date.m_status && m_dt == date.m_dt; }
    bool operator!=(const COleDateTime& date) const { return !(*this == date); }
    // The other three orderings are built on this one. Comparing raw DATE numbers would fail
    // before 1899-12-30, where the fraction still counts forward within the day: -1.75 is 18:00 on
    // 29 December, later than -1.25, which is 06:00 that day.
    bool operator<(const COleDateTime& date) const;
    bool operator>(const COleDateTime& date) const { return date < *this; }
    bool operator<=(const COleDateTime& date) const { return !(date < *this); }
    bool operator>=(const COleDateTime& date) const { return !(*this < date); }

    COleDateTime operator+(const COleDateTimeSpan& dateSpan) const;
    COleDateTime operator-(const COleDateTimeSpan& dateSpan) const;
    // The right side is a COleDateTime, so the whole object is assigned and the status of the sum
    // is carried over; the DATE assignment would mark it valid.
    const COleDateTime& operator+=(const COleDateTimeSpan& dateSpan) { return *this = *this + dateSpan; }
    const COleDateTime& operator-=(const COleDateTimeSpan& dateSpan) { return *this = *this - dateSpan; }
    COleDateTimeSpan operator-(const COleDateTime& date) const;

    // For negative values the whole part gives the day and the size of the fraction the time, so
    // this is not a plain number line.
    DATE m_dt;
    DateTimeStatus m_status;

private:
    BOOL GetFields(SYSTEMTIME& fields) const;
};
