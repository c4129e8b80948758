// The parts of a long date as a person reads and edits them: the day, the month and the
// year of a picker format, with the texts between them. The long date picker shows and
// steps these parts itself, because its month is named in the program's language and
// so is no field of the common control (see LongDatePicker.h).
#pragma once
#include <afx.h>
#include <windows.h>
#include <vector>

namespace LongDateFields {

enum EPart { PartText, PartDay, PartMonth, PartYear };

struct CField {
    EPart m_part;
    int m_letters;   // the letters of the format's field: "dd" 2, "MMMM" 4, "yyyy" 4
    CString m_text;  // what a text part shows
};

// The fields of a format in order; false for a format holding any other field (a time,
// the name of a weekday, an era), which the picker keeps to itself.
bool Parse(const char* format, std::vector<CField>& fields);

// What a field shows for a date: the digits of the day or year, the month as digits,
// short or full name in the language ("MMM", "MMMM"), or the field's text.
CString Show(const CField& field, const SYSTEMTIME& date, LCID language);

int DaysInMonth(int year, int month);

// The date with one part stepped by delta: the day goes round within its month and the
// month within its year; the year does not go round. A day past the end of the month it
// comes to becomes the month's last day.
SYSTEMTIME Stepped(const SYSTEMTIME& date, EPart part, int delta);

// The date with one part set to a value; a day past the end of the month as above.
SYSTEMTIME WithPart(const SYSTEMTIME& date, EPart part, int value);

// The lowest and highest value a part takes for the date.
int Lowest(const SYSTEMTIME& date, EPart part);
int Highest(const SYSTEMTIME& date, EPart part);

// The date moved into the picker's range (flags GDTR_MIN and GDTR_MAX as DTM_GETRANGE
// answers them, range[0] the first and range[1] the last allowed time): the same day
// and month in the bound's year where that is within, else the bound's day; the time of
// day stays where it can.
SYSTEMTIME WithinRange(const SYSTEMTIME& date, DWORD flags, const SYSTEMTIME range[2]);

} // namespace LongDateFields
