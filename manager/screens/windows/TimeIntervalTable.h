// What an interval form asks of the weekly time table beside it: the least-cost-routing
// and the night-service tables both answer it, so one form serves both.
#pragma once

class ITimeIntervalTable {
public:
    virtual ~ITimeIntervalTable() {}
    // The next click in the table deletes the interval under it (after a question).
    virtual void StartDeletePick() = 0;
    // Adds a typed interval to the weekday the form keeps in the profile.
    virtual void AddIntervalFromForm(int startHour, int startMinute, int endHour, int endMinute) = 0;
};
