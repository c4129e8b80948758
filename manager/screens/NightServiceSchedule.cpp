/*
 * Edits the interval list of a weekday by reading the whole list, changing the copy and writing it
 * back. Additions and the clean-up after a read both pass through the merge. Picking and deleting
 * depend on that: the picked run is rebuilt from quarters and encoded, and deletion looks for
 * exactly that text in the list. A list that was not normalised first may hold a run as several
 * texts, which that code would not match.
 */
#include "NightServiceSchedule.h"
#include <algorithm>

bool CNightServiceSchedule::MergeIntervals(std::vector<CString>& texts)
{
    bool mergedAny = false;
    // Each join ends both inner loops and starts a new pass, because positions have shifted and
    // the joined interval may now meet others. With quarters 0-4, 8-12 and 4-8, the first pass
    // gives 8-12, 0-8 and the second 0-12. Every join shortens the list by one, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < texts.size() && !merged; ++i) {
            CTimeInterval first;
            if (!CTimeInterval::Decode(texts[i], first) || first.IsEmpty())
                continue;
            for (size_t j = i + 1; j < texts.size(); ++j) {
                CTimeInterval second;
                if (!CTimeInterval::Decode(texts[j], second) || second.IsEmpty() || !first.OverlapsOrTouches(second))
                    continue;
                CTimeInterval joined(std::min(first.First(), second.First()), std::max(first.End(), second.End()));
                // The later position goes first; erasing i before j would shift j onto the wrong
                // text.
                texts.erase(texts.begin() + j);
                texts.erase(texts.begin() + i);
                texts.push_back(joined.Encode());
                merged = mergedAny = true;
                break;
            }
        }
    }
    return mergedAny;
}

std::vector<bool> CNightServiceSchedule::GetDayQuarters(int weekday)
{
    std::vector<bool> quarters(CTimeInterval::kValuesPerDay, false);
    std::vector<CString> texts;
    if (!m_cells.GetTexts(kItemSchedule, weekday, 0, texts))
        return quarters;
    for (const CString& text : texts) {
        CTimeInterval interval;
        if (!CTimeInterval::Decode(text, interval))
            continue;
        // A start after the end stops the reading, so later texts of the list mark nothing. An
        // equal start and end only marks no quarter.
        if (interval.First() > interval.End())
            break;
        for (int q = std::max(0, interval.First()); q < std::min(interval.End(), CTimeInterval::kValuesPerDay); ++q)
            quarters[q] = true;
    }
    return quarters;
}

bool CNightServiceSchedule::IsDayFull(const std::vector<CString>& texts)
{
    int maximum = m_cells.GetMaxCount(kTypeIntervalList);
    // A negative maximum means no limit here.
    return maximum >= 0 && static_cast<int>(texts.size()) >= maximum;
}

UINT CNightServiceSchedule::AddInterval(int weekday, const CString& code)
{
    std::vector<CString> texts;
    m_cells.GetTexts(kItemSchedule, weekday, 0, texts);
    // Fullness is judged before merging, so a full weekday also refuses an interval that would
    // only widen a stored one.
    if (IsDayFull(texts))
        return kTextWeekdayFull;
    texts.push_back(code);
    if (texts.size() > 1)
        MergeIntervals(texts);
    m_cells.SetTexts(kItemSchedule, weekday, 0, texts);
    return 0;
}

UINT CNightServiceSchedule::AddIntervalFromForm(int weekday, int startHour, int startMinute, int endHour,
                                                int endMinute)
{
    if (!CTimeInterval::StartsBeforeEnd(startHour, startMinute, endHour, endMinute))
        return kTextDoesNotStartBeforeEnd;
    return AddInterval(weekday, CTimeInterval::Format(startHour, startMinute, endHour, endMinute));
}

bool CNightServiceSchedule::RemoveInterval(int weekday, const CString& code)
{
    std::vector<CString> texts;
    if (!m_cells.GetTexts(kItemSchedule, weekday, 0, texts))
        return false;
    auto found = std::find(texts.begin(), texts.end(), code);
    if (found == texts.end())
        return false;
    texts.erase(found);
    return m_cells.SetTexts(kItemSchedule, weekday, 0, texts);
}

CString CNightServiceSchedule::GetRunAt(int weekday, int quarter)
{
    std::vector<bool> quarters = GetDayQuarters(weekday);
    if (quarter < 0 || quarter >= static_cast<int>(quarters.size()) || !quarters[quarter])
        return CString();
    // The end is exclusive: with quarters 32 to 39 on, picking 35 gives first 32 and end 40.
    int first = quarter, end = quarter + 1;
    while (first > 0 && quarters[first - 1])
        --first;
    while (end < static_cast<int>(quarters.size()) && quarters[end])
        ++end;
    return CTimeInterval(first, end).Encode();
}

bool CNightServiceSchedule::NormaliseSchedule(IScreenNotices* notices)
{
    bool wroteAny = false;
    int weekdays = m_cells.GetTypeCount(kTypeWeekdays);
    for (int weekday = 0; weekday < weekdays; ++weekday) {
        std::vector<CString> texts;
        if (!m_cells.GetTexts(kItemSchedule, weekday, 0, texts))
            continue;
        bool changed = false;
        std::vector<CString> snapped;
        for (const CString& text : texts) {
            if (text.IsEmpty()) {
                changed = true;
                continue;
            }
            // The code is four two-digit fields, start hour and minute, then end hour and minute:
            // "08151200" reads as 8, 15, 12, 0.
            int startHour = atoi(text.Left(2)), startMinute = atoi(text.Mid(2, 2));
            int endHour = atoi(text.Mid(4, 2)), endMinute = atoi(text.Mid(6, 2));
            CTimeInterval::RoundToQuarters(startHour, startMinute, endHour, endMinute);
            CString written = CTimeInterval::Format(startHour, startMinute, endHour, endMinute);
            // Comparing the rewritten text with the stored one also catches a mere difference in
            // notation, while an unchanged weekday is not written.
            changed |= written != text;
            snapped.push_back(written);
        }
        if (snapped.size() > 1)
            changed |= MergeIntervals(snapped);
        if (changed && m_cells.SetTexts(kItemSchedule, weekday, 0, snapped))
            wroteAny = true;
    }
    if (wroteAny && notices)
        notices->Notify(kTextIntervalsCorrected);
    return wroteAny;
}
