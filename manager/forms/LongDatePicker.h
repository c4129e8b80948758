// A date picker showing a long date ("dd MMMM, yyyy"). The picker gives each field the
// width of its widest value, so a month name field left wide gaps around every month
// shorter than the longest one, and named the month in the system's words rather than
// the program's language. The month's name stands in the format as text instead,
// written again whenever the picker's month changes. Being text, the month is no field
// of the picker: the arrow keys step the day and the year, a click on the name chooses
// the day, and the month changes through the drop-down calendar. Wine's picker asks
// for no callback field ("X": no DTN_FORMATQUERY, DTN_FORMAT or DTN_WMKEYDOWN comes),
// so a named month of the program's own can be a field only where the form draws and
// steps it itself.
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

} // namespace LongDatePicker
