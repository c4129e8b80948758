// A time interval of the weekly time tables, in quarter hours of one day. Stored as
// the 8-digit text "HHMMHHMM": start hour and minute, end hour and minute. The end
// is inclusive to the minute: an interval ending with its hour ends at minute 59
// (08:00-12:59); other end minutes are the first minute after it (15, 30, 45).
#pragma once
#include <afx.h>

class CTimeInterval {
public:
    static constexpr int kMinutesPerValue = 15;
    static constexpr int kValuesPerHour = 60 / kMinutesPerValue;
    static constexpr int kValuesPerDay = 24 * kValuesPerHour;

    CTimeInterval() = default;
    // Quarters from first up to but not including end, counted from 00:00.
    CTimeInterval(int first, int end) : m_first(first), m_end(end) {}

    // Reads a code; a field missing at the end of a shorter text reads 0. False for
    // an empty text.
    static bool Decode(const char* text, CTimeInterval& interval);
    // The interval of the quarters first..last (hour and quarter each), both covered.
    static CTimeInterval FromQuarters(int firstHour, int firstQuarter, int lastHour, int lastQuarter);
    // The quarters from one picked quarter to another, both covered, in either order
    // (a drag may run backwards); quarters count from 00:00.
    static CTimeInterval Spanning(int quarter, int otherQuarter);
    // The code, its end written back as minute 59 of the hour before when it ends
    // with an hour.
    CString Encode() const;
    // The four numbers as they stand, in the code's layout.
    static CString Format(int startHour, int startMinute, int endHour, int endMinute);

    // Snaps a typed interval to quarters: the start down, the end up (an end on the
    // hour becomes minute 59 of the hour before, except 00:00). True when changed.
    static bool RoundToQuarters(int startHour, int& startMinute, int& endHour, int& endMinute);
    // A typed interval must start before it ends.
    static bool StartsBeforeEnd(int startHour, int startMinute, int endHour, int endMinute);

    int First() const { return m_first; }
    int End() const { return m_end; }
    bool IsEmpty() const { return m_first >= m_end; }
    bool Covers(int quarter) const { return quarter >= m_first && quarter < m_end; }
    // Shares a quarter with the other one or meets it end to start.
    bool OverlapsOrTouches(const CTimeInterval& other) const
    {
        return m_first <= other.m_end && other.m_first <= m_end;
    }

private:
    int m_first = 0;
    int m_end = 0;
};
