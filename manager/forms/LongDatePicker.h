// A date picker showing a long date ("dd MMMM, yyyy"). The picker gives each field the
// width of its widest value, so a month name field left wide gaps around every month
// shorter than the longest one, and named the month in the system's words rather than
// the program's language; and Wine's picker asks for no callback field ("X": no
// DTN_FORMATQUERY, DTN_FORMAT or DTN_WMKEYDOWN comes), so a month named by the program
// cannot be one of its fields. The month's name stands in the picker's format as text,
// written again whenever the month changes, and the day, month and year are shown and
// edited here: Left and Right choose the part, Up and Down step it (a day past the
// month's end becomes its last day), Home and End, digits and a month's first letters
// type it, and a click chooses the part under it. A date changed so reaches the form as
// a pick in the drop-down calendar does (DTN_DATETIMECHANGE). WM_GETTEXT answers the
// date as shown.
#pragma once
#include <afx.h>
#include <windows.h>

namespace LongDatePicker {

// The format with each month name field ("MMMM") replaced by the quoted name of the
// date's month in the language; quoted text and the other fields stay as they are.
CString WithMonthName(const char* format, const SYSTEMTIME& date, LCID language);

// Gives the picker the format, its month name kept as text through every change of
// the picker's date, until the picker is destroyed; a second call replaces the first.
void Attach(HWND picker, const char* format, LCID language);

// Draws the date of a picker given a long date format over what the picker drew into
// the device context (client coordinates); false for any other picker. A picker that
// paints off-screen calls it, so that the date is not drawn twice on the screen.
bool DrawDate(HWND picker, HDC dc);

} // namespace LongDatePicker
