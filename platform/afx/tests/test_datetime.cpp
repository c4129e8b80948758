/*
 * Checks date arithmetic and formatting against values worked out by hand. A COleDateTime is a
 * double, m_dt, that counts days from 30 December 1899 and holds the time of day as the fraction,
 * so the cases go from fields to number and back, through spans, and through SYSTEMTIME. The last
 * test does the same for the CTime and CTimeSpan pair.
 */
#include <afx.h>
#include <gtest/gtest.h>

TEST(COleDateTime, DateZeroIsTheLastDayOf1899)
{
    COleDateTime zero(0.0);
    EXPECT_EQ(1899, zero.GetYear());
    EXPECT_EQ(12, zero.GetMonth());
    EXPECT_EQ(30, zero.GetDay());
    EXPECT_EQ(0, zero.GetHour());

    struct Case { int y, mo, d, h, mi, s; double dt; };
    // For -1.25 the whole part picks the day before day 0, 29 December, and the .25 adds 6 hours
    // to its midnight.
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},
        {1899, 12, 31, 0, 0, 0, 1.0},
        {1900, 1, 1, 12, 0, 0, 2.5},
        {1899, 12, 29, 6, 0, 0, -1.25}, // before day 0 the fraction still counts forward
        {2000, 1, 1, 0, 0, 0, 36526.0},
        {2099, 12, 31, 23, 59, 59, 73050.0 + 86399.0 / 86400.0},
        {1899, 12, 30, 18, 30, 0, 0.7708333333333334}, // a time-only value
    };
    for (const Case& c : cases) {
        COleDateTime value;
        EXPECT_EQ(0, value.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s));
        // The tolerance of 1e-9 day is under 0.1 ms, far less than a second (about 1.16e-5 day).
        // The fields read back below must match exactly, so 23:59:59 may not slip to 23:59:58.
        EXPECT_NEAR(c.dt, value.m_dt, 1e-9) << c.y << "-" << c.mo << "-" << c.d;
        COleDateTime back(c.dt);
        EXPECT_EQ(c.y, back.GetYear());
        EXPECT_EQ(c.mo, back.GetMonth());
        EXPECT_EQ(c.d, back.GetDay());
        EXPECT_EQ(c.h, back.GetHour());
        EXPECT_EQ(c.mi, back.GetMinute());
        EXPECT_EQ(c.s, back.GetSecond());
    }
}

TEST(COleDateTime, InvalidFieldsMakeAnInvalidValue)
{
    struct Case { int y, mo, d, h, mi, s; };
    // Each row breaks one field. 2023 is no leap year, April ends on the 30th, and year 99 is
    // refused, not taken as 1999.
    const Case cases[] = {
        {2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},  {2024, 1, 1, 0, 0, 60}, {99, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        COleDateTime value;
        EXPECT_EQ(1, value.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s));
        EXPECT_EQ(COleDateTime::invalid, value.GetStatus());
        // An invalid value answers -1 for a field, which no real hour can be.
        EXPECT_EQ(-1, value.GetHour());
    }
    COleDateTime leap;
    EXPECT_EQ(0, leap.SetDate(2024, 2, 29));
    EXPECT_EQ(COleDateTime::valid, leap.GetStatus());
    EXPECT_EQ(0, leap.SetTime(23, 59, 59));
    // SetTime drops the date set before it: the whole part becomes 0, hence 1899.
    EXPECT_EQ(1899, leap.GetYear());
}

TEST(COleDateTime, WeekdaysSpansAndSystemTime)
{
    COleDateTime monday(2024, 1, 1, 0, 0, 0);
    EXPECT_EQ(2, monday.GetDayOfWeek()); // 1 = Sunday
    EXPECT_EQ(1, monday.GetDayOfYear());
    EXPECT_EQ(7, COleDateTime(0.0).GetDayOfWeek()); // 1899-12-30 was a Saturday

    COleDateTime later = monday + COleDateTimeSpan(1, 2, 3, 4);
    EXPECT_EQ(2, later.GetDay());
    EXPECT_EQ(2, later.GetHour());
    EXPECT_EQ(3, later.GetMinute());
    EXPECT_EQ(4, later.GetSecond());
    COleDateTimeSpan span = later - monday;
    EXPECT_EQ(1, span.GetDays());
    EXPECT_EQ(2, span.GetHours());
    EXPECT_EQ(3, span.GetMinutes());
    EXPECT_EQ(4, span.GetSeconds());
    EXPECT_TRUE(monday < later);

    // Across day 0 the linear form keeps the arithmetic right.
    COleDateTime before(1899, 12, 29, 18, 0, 0);
    // The start is stored as -1.75 but lies at -0.25 on a straight time line; adding 0.5 gives
    // 0.25, 06:00 on the 30th. Adding to the stored number would give -1.25, 06:00 on the 29th.
    COleDateTime after = before + COleDateTimeSpan(0, 12, 0, 0);
    EXPECT_EQ(30, after.GetDay());
    EXPECT_EQ(6, after.GetHour());
    EXPECT_TRUE(before < after);

    SYSTEMTIME fields;
    ASSERT_TRUE(later.GetAsSystemTime(fields));
    EXPECT_EQ(2024, fields.wYear);
    EXPECT_EQ(2, fields.wDay);
    COleDateTime fromFields(fields);
    // One value came from adding a span, the other from whole fields, yet they must compare equal.
    EXPECT_TRUE(fromFields == later);

    EXPECT_STREQ("02/01/2024 02:03", (LPCSTR)later.Format("%d/%m/%Y %H:%M"));
}

TEST(CTime, FormatsThroughStrftime)
{
    CTime time(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(2024, time.GetYear());
    EXPECT_EQ(5, time.GetDay());
    EXPECT_EQ(3, time.GetDayOfWeek()); // Tuesday
    EXPECT_STREQ("Tuesday, March 05, 2024  14 : 07 : 09",
                 (LPCSTR)time.Format("%A, %B %d, %Y  %H : %M : %S"));
    CTimeSpan span = CTime(2024, 3, 6, 15, 8, 10) - time;
    EXPECT_EQ(1, span.GetDays());
    EXPECT_EQ(1, span.GetHours());
    // 86400 + 3600 + 60 + 1.
    EXPECT_EQ(90061, span.GetTotalSeconds());
    // In a span %D is the number of days, whereas strftime's own %D prints a date.
    EXPECT_STREQ("1 01:01:01", (LPCSTR)span.Format("%D %H:%M:%S"));
    EXPECT_TRUE(CTime::GetCurrentTime() > time);
    EXPECT_TRUE((time + CTimeSpan(0, 0, 0, 1)).GetSecond() == 10);
}
