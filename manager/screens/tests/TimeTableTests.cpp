// Interval codes of the week tables and the night-service schedule in item 108.
#include <gtest/gtest.h>
#include "FakeScreenCells.h"
#include "NightServiceSchedule.h"

// Checks how times of day become eight-digit codes of start and end, and how the night-service
// schedule keeps a list of such codes for each weekday. A day is counted in quarters from 0 to 95,
// and an interval's end is the quarter after its last one. An end that falls on a full hour is
// written as minute 59 of the hour before. The schedule tests put codes into fake cells, call the
// schedule and read the cells back, so merging, refusing and correcting are seen in what is
// stored.
TEST(TimeInterval, CodesOfDragsAndTheirQuarters)
{
    // 08:15-08:29 to 09:30-09:44 ends at 09:45; a drag to an hour's last quarter
    // ends at minute 59 and decodes up to and including it.
    EXPECT_EQ(CString("08150945"), CTimeInterval::FromQuarters(8, 1, 9, 2).Encode());
    // The last quarter of hour 23 ends at 24:00, which the code cannot hold as an hour, so it is
    // written 2359. Decoding turns that back into end 96, one past the last quarter.
    CTimeInterval lastHours = CTimeInterval::FromQuarters(22, 0, 23, 3);
    EXPECT_EQ(CString("22002359"), lastHours.Encode());
    CTimeInterval decoded;
    ASSERT_TRUE(CTimeInterval::Decode("22002359", decoded));
    EXPECT_EQ(22 * 4, decoded.First());
    EXPECT_EQ(96, decoded.End());
    // Decode succeeds here although the end lies before the start, so its result alone does not
    // say that an interval can be used.
    ASSERT_TRUE(CTimeInterval::Decode("0800", decoded));  // missing fields read 0
    EXPECT_EQ(0, decoded.End());
    EXPECT_FALSE(CTimeInterval::Decode("", decoded));
}

// Quarters 33 and 38 give the same code in either order, because the smaller one becomes the start
// and the end is taken after the larger one. A drag that stays in one quarter still covers that
// quarter.
TEST(TimeInterval, ADragCoversBothEndsInEitherDirection)
{
    // 08:15-08:29 to 09:30-09:44, dragged forwards and backwards.
    EXPECT_EQ(CString("08150945"), CTimeInterval::Spanning(8 * 4 + 1, 9 * 4 + 2).Encode());
    EXPECT_EQ(CString("08150945"), CTimeInterval::Spanning(9 * 4 + 2, 8 * 4 + 1).Encode());
    EXPECT_EQ(CString("23452359"), CTimeInterval::Spanning(95, 95).Encode());
}

TEST(TimeInterval, FormEntriesSnapToQuarters)
{
    // The start is rounded down and the end up: 10:10 to 10:20 becomes 10:00 to 10:30. An end on
    // the full hour moves back a minute, so 10:50 goes by way of 11:00 to 10:59 and 10:00 becomes
    // 9:59, which then lies before its start. Midnight has no earlier hour to move to and stays
    // 0:00.
    struct Case { int sh, sm, eh, em; int wantSm, wantEh, wantEm; bool changed; bool startsBeforeEnd; };
    const Case cases[] = {
        {10, 10, 10, 20, 0, 10, 30, true, true},
        {10, 0, 11, 0, 0, 10, 59, true, true},
        {10, 0, 10, 0, 0, 9, 59, true, false},
        {0, 0, 0, 0, 0, 0, 0, false, false},
        {10, 0, 10, 50, 0, 10, 59, true, true},
        {10, 15, 12, 59, 15, 12, 59, false, true},
    };
    for (const Case& c : cases) {
        int sm = c.sm, eh = c.eh, em = c.em;
        EXPECT_EQ(c.changed, CTimeInterval::RoundToQuarters(c.sh, sm, eh, em)) << c.sh << ":" << c.sm;
        EXPECT_EQ(c.wantSm, sm);
        EXPECT_EQ(c.wantEh, eh);
        EXPECT_EQ(c.wantEm, em);
        EXPECT_EQ(c.startsBeforeEnd, CTimeInterval::StartsBeforeEnd(c.sh, sm, eh, em));
    }
}

class NightService : public ::testing::Test {
protected:
    void SetUp() override
    {
        cells.counts[CNightServiceSchedule::kTypeWeekdays] = 7;
        // Four intervals is the limit for one weekday that the full-weekday test runs into.
        cells.maxCounts[CNightServiceSchedule::kTypeIntervalList] = 4;
    }
    CFakeScreenCells cells;
    CNightServiceSchedule schedule{cells};
};

TEST_F(NightService, EveryOverlappingOrTouchingPairBecomesOneInterval)
{
    struct Case { std::vector<CString> stored; const char* added; std::vector<CString> want; };
    const Case cases[] = {
        {{"10451159"}, "09001059", {"09001159"}},                    // start hours differ, overlap
        {{"10001030"}, "10301059", {"10001059"}},                    // same hour, touching
        {{"10001045"}, "10151059", {"10001059"}},                    // same hour, overlapping
        {{"08000859"}, "09000959", {"08000959"}},                    // end to start across the hour
        {{"08000830", "09000930"}, "08300900", {"08000930"}},        // bridges two
        {{"08000830"}, "10001030", {"08000830", "10001030"}},        // apart: both stay
    };
    for (const Case& c : cases) {
        // Replaces what the previous case left in the weekday, so the cases do not build on each
        // other.
        cells.PutTexts(108, 2, c.stored);
        EXPECT_EQ(0u, schedule.AddInterval(2, c.added));
        EXPECT_EQ(c.want, cells.Texts(108, 2)) << c.added;
    }
}

// The pick is quarter 42, which is 10:30, inside the merged interval. GetRunAt returns the whole
// run as a code and RemoveInterval looks for that code in the list, so this works only because
// adding stored one entry; two overlapping entries would not match the run.
TEST_F(NightService, DeletePickOverAMergedRunFindsItsInterval)
{
    cells.PutTexts(108, 0, {"10001045"});
    schedule.AddInterval(0, "10151059");
    CString run = schedule.GetRunAt(0, 10 * 4 + 2);
    EXPECT_EQ(CString("10001059"), run);
    EXPECT_TRUE(schedule.RemoveInterval(0, run));
    EXPECT_TRUE(cells.Texts(108, 0).empty());
    EXPECT_EQ(CString(), schedule.GetRunAt(0, 10 * 4));
}

TEST_F(NightService, AFullOrOverfullWeekdayRefuses)
{
    // Five entries are more than the limit allows, so the check must hold for counts above it as
    // well as for the exact limit.
    for (size_t stored : {4u, 5u}) {
        std::vector<CString> texts(stored, "01000159");
        cells.PutTexts(108, 1, texts);
        EXPECT_EQ(CNightServiceSchedule::kTextWeekdayFull, schedule.AddInterval(1, "05000559"));
        EXPECT_EQ(stored, cells.Texts(108, 1).size());
    }
    // The weekday still holds five entries, so getting this text shows that the form's times are
    // checked before the room in the list.
    EXPECT_EQ(CNightServiceSchedule::kTextDoesNotStartBeforeEnd, schedule.AddIntervalFromForm(1, 10, 0, 10, 0));
}

// Weekday 0 is only rounded, from 10:07 to 12:13 out to 10:00 to 12:15; weekday 3 loses its empty
// entry and has its two overlapping ones merged. Two weekdays change, but one notice is shown.
TEST_F(NightService, ReadScheduleIsSnappedMergedAndAnnouncedOnce)
{
    cells.PutTexts(108, 0, {"10071213"});
    cells.PutTexts(108, 3, {"", "08000900", "08300959"});
    cells.PutTexts(108, 4, {"06000659"});
    CRecordedNotices notices;
    EXPECT_TRUE(schedule.NormaliseSchedule(&notices));
    EXPECT_EQ(std::vector<CString>{"10001215"}, cells.Texts(108, 0));
    EXPECT_EQ(std::vector<CString>{"08000959"}, cells.Texts(108, 3));
    EXPECT_EQ(std::vector<UINT>{CNightServiceSchedule::kTextIntervalsCorrected}, notices.shown);
    // A second run finds nothing to correct, so it must neither write nor show the notice again.
    int writes = cells.writes;
    EXPECT_FALSE(schedule.NormaliseSchedule(&notices));
    EXPECT_EQ(writes, cells.writes);
}

TEST_F(NightService, GridStopsAtAnIntervalThatEndsBeforeItStarts)
{
    // Quarter 95 comes from the first entry. The third would fill quarter 4, 01:00, but the second
    // ends before it starts and stops the reading there.
    cells.PutTexts(108, 5, {"22002359", "12001000", "01000159"});
    std::vector<bool> quarters = schedule.GetDayQuarters(5);
    EXPECT_TRUE(quarters[95]);
    EXPECT_FALSE(quarters[21 * 4 + 3]);
    EXPECT_FALSE(quarters[4]);  // after the backwards interval nothing more is read
}
