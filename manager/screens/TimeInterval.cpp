/*
 * Converts between the 8-digit time code and a half-open range of quarter hours, and tidies typed
 * times before they are encoded. In the range, the end is the first quarter not covered; in the
 * code, an end on a full hour is written as minute 59 of the hour before. Decode and Encode
 * translate between the two.
 */
#include "TimeInterval.h"
#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The two-character decimal field at position: leading digits only, 0 when none
// (also past the end of a shorter text).
int ReadField(const char* text, size_t length, size_t position)
{
    int value = 0;
    for (size_t i = position; i < position + 2 && i < length; ++i) {
        if (!isdigit(static_cast<unsigned char>(text[i])))
            break;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

bool CTimeInterval::Decode(const char* text, CTimeInterval& interval)
{
    size_t length = text ? strlen(text) : 0;
    if (length == 0)
        return false;
    int startHour = ReadField(text, length, 0), startMinute = ReadField(text, length, 2);
    int endHour = ReadField(text, length, 4), endMinute = ReadField(text, length, 6);
    interval.m_first = startHour * kValuesPerHour + startMinute / kMinutesPerValue;
    // Minute 59 must be caught first, since 59 / 15 would give 3 and lose the last quarter.
    // "08001259" gives 32 to 52, and "08001230" gives 32 to 50.
    interval.m_end = endMinute == 59 ? (endHour + 1) * kValuesPerHour
                                     : endHour * kValuesPerHour + endMinute / kMinutesPerValue;
    return true;
}

CTimeInterval CTimeInterval::FromQuarters(int firstHour, int firstQuarter, int lastHour, int lastQuarter)
{
    return CTimeInterval(firstHour * kValuesPerHour + firstQuarter, lastHour * kValuesPerHour + lastQuarter + 1);
}

CTimeInterval CTimeInterval::Spanning(int quarter, int otherQuarter)
{
    // The +1 makes the later quarter covered: 40 and 36 give 36 to 41.
    return CTimeInterval(std::min(quarter, otherQuarter), std::max(quarter, otherQuarter) + 1);
}

CString CTimeInterval::Encode() const
{
    int endHour = m_end / kValuesPerHour, endQuarter = m_end % kValuesPerHour;
    int endMinute = endQuarter * kMinutesPerValue;
    // An end of 96, the end of the day, becomes hour 24 quarter 0 and is written as 2359.
    if (endQuarter == 0) {
        endHour -= 1;
        endMinute = 59;
    }
    return Format(m_first / kValuesPerHour, (m_first % kValuesPerHour) * kMinutesPerValue, endHour, endMinute);
}

CString CTimeInterval::Format(int startHour, int startMinute, int endHour, int endMinute)
{
    CString text;
    text.Format("%.2d%.2d%.2d%.2d", startHour, startMinute, endHour, endMinute);
    return text;
}

bool CTimeInterval::RoundToQuarters(int startHour, int& startMinute, int& endHour, int& endMinute)
{
    (void)startHour;
    int oldStart = startMinute, oldEnd = endMinute;
    startMinute -= startMinute % kMinutesPerValue;
    if (endMinute == 0) {
        if (endHour > 0) {
            endHour -= 1;
            endMinute = 59;
        }
    } else if (endMinute != 59 && endMinute % kMinutesPerValue != 0) {
        endMinute += kMinutesPerValue - endMinute % kMinutesPerValue;
    }
    if (endMinute == 60)
        endMinute = 59;
    // Comparing minutes is enough: the end hour changes only together with a minute going from 0
    // to 59.
    return startMinute != oldStart || endMinute != oldEnd;
}

bool CTimeInterval::StartsBeforeEnd(int startHour, int startMinute, int endHour, int endMinute)
{
    return startHour < endHour || (startHour == endHour && startMinute < endMinute);
}
