// The night-service week: item 108 holds, per weekday row, a list of interval codes
// (CTimeInterval) during which night service is on. Every edit leaves a weekday's
// list free of overlapping or touching intervals, so that what the grid shows as one
// run is one stored interval and a pick over it deletes it.
#pragma once
#include <vector>
#include "ScreenCells.h"
#include "TimeInterval.h"

class CNightServiceSchedule {
public:
    static constexpr CTI_CFG_ID kItemSchedule = 108;
    static constexpr CTI_CFG_DATA_TYPE kTypeWeekdays = 59;
    static constexpr CTI_CFG_DATA_TYPE kTypeIntervalList = 183;
    static constexpr UINT kTextWeekdayFull = 62949;
    static constexpr UINT kTextIntervalsCorrected = 132;
    static constexpr UINT kTextDoesNotStartBeforeEnd = 197;

    explicit CNightServiceSchedule(IScreenCells& cells) : m_cells(cells) {}

    // Joins every pair of intervals that overlap or meet, until none is left; the
    // joined interval is appended at the end. Empty and undecodable texts are kept
    // as they are. True when anything was joined.
    static bool MergeIntervals(std::vector<CString>& texts);

    // The weekday's quarters: true where night service is on. Reading a list stops at
    // the first interval that does not start before its end.
    std::vector<bool> GetDayQuarters(int weekday);

    // Adds an interval to a weekday and writes the merged list. Answers 0, or the
    // text to show: the weekday's list is full (at or above the type's maximum).
    UINT AddInterval(int weekday, const CString& code);
    // The form's entry: checks the order, then adds the four numbers as typed.
    UINT AddIntervalFromForm(int weekday, int startHour, int startMinute, int endHour, int endMinute);
    // Removes the first interval equal to the code; true when one was removed.
    bool RemoveInterval(int weekday, const CString& code);
    // The code of the run of quarters around the picked one, or empty when the
    // quarter is free.
    CString GetRunAt(int weekday, int quarter);

    // After every read: snaps every interval to quarters, drops empty ones and merges
    // what overlaps; writes each weekday it changed. True when any was written (text
    // 132 is then shown once).
    bool NormaliseSchedule(IScreenNotices* notices);

private:
    bool IsDayFull(const std::vector<CString>& texts);
    IScreenCells& m_cells;
};
