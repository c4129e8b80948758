// The digit texts in which the system keeps dates and times (two-digit fields: day,
// month, year less 2000, hour, minute) and the date-time values a picker shows. The
// function codes 33 to 40 of a control record choose the layout; loading and saving
// choose it by one precedence, so that a record with two codes reads and writes the
// same digits.
#pragma once
#include "StdFormInterfaceControl.h"
#include <afx/datetime.h>

namespace DateTimeText {

enum ELayout {
    LayoutNone,
    LayoutDayMonth,                 // "DDMM", current year
    LayoutDayMonthYear,             // "DDMMYY"
    LayoutDay,                      // "DD", current month and year
    LayoutHourMinute,               // "HHMM", 1 January 2000
    LayoutDayMonthYearHourMinute,   // "DDMMYYHHMM"
    LayoutDayMonthHourMinute,       // "DDMMHHMM", current year
};

// The layout of a record's values: the first of 33, 34, 35, 36, 39, 40 or 38, 37.
ELayout FindLayout(const CStdFormInterfaceControl& record);
// The number of digits a layout keeps.
int GetLength(ELayout layout);

// The picker value of a stored text; today gives the current year and month. A text of
// another length than the layout's shows 1 January 2000 00:00 (the first day of the
// pickers' range), an empty day-month-year text 1 January 2003.
COleDateTime Parse(ELayout layout, const CString& text, const COleDateTime& today);
// The stored text of a picker value.
CString Format(ELayout layout, const COleDateTime& value);

// The pickers' range.
COleDateTime RangeStart();
COleDateTime RangeEnd();

} // namespace DateTimeText
