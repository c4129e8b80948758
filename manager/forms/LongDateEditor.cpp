#include "LongDateEditor.h"

#include <cstdlib>

using namespace LongDateFields;

CLongDateEditor::CLongDateEditor(const std::vector<CField>& fields, LCID language)
    : m_fields(fields), m_language(language), m_selected(0), m_typedLetters(false), m_typedUnapplied(false)
{
    Select(0);
}

void CLongDateEditor::Select(int field)
{
    EndTyping();
    const int count = static_cast<int>(m_fields.size());
    if (field >= count)
        field = count - 1;
    for (int i = field; i >= 0; --i) {
        if (m_fields[i].m_part != PartText) {
            m_selected = i;
            return;
        }
    }
    for (int i = field + 1; i < count; ++i) {
        if (m_fields[i].m_part != PartText) {
            m_selected = i;
            return;
        }
    }
}

void CLongDateEditor::Move(int direction)
{
    EndTyping();
    const int count = static_cast<int>(m_fields.size());
    int field = m_selected;
    for (int step = 0; step < count; ++step) {
        field = (field + direction + count) % count;
        if (m_fields[field].m_part != PartText) {
            m_selected = field;
            return;
        }
    }
}

bool CLongDateEditor::Step(SYSTEMTIME& date, int delta)
{
    EndTyping();
    return Change(date, Stepped(date, SelectedPart(), delta));
}

bool CLongDateEditor::StepToEnd(SYSTEMTIME& date, bool last)
{
    EndTyping();
    const EPart part = SelectedPart();
    // The year's ends are the picker's range: the picker moves the date into it.
    return Change(date, WithPart(date, part, last ? Highest(date, part) : Lowest(date, part)));
}

bool CLongDateEditor::Type(SYSTEMTIME& date, char character)
{
    if (character >= '0' && character <= '9')
        return TypeDigit(date, character);
    const CField& field = m_fields[m_selected];
    if (field.m_part == PartMonth && field.m_letters >= 3 && ::IsCharAlphaA(character))
        return TypeMonthLetter(date, character);
    return false;
}

void CLongDateEditor::EndTyping()
{
    m_typed.Empty();
    m_typedLetters = false;
    m_typedUnapplied = false;
}

// A day or month takes its value with each digit and is complete after two digits or
// when no further digit could follow ("4" as a month); a digit that would make it too
// large starts it anew. A year takes its value when all its digits are typed.
bool CLongDateEditor::TypeDigit(SYSTEMTIME& date, char digit)
{
    if (m_typedLetters)
        EndTyping();
    m_typed += digit;
    const EPart part = SelectedPart();
    if (part == PartYear) {
        const int width = m_fields[m_selected].m_letters <= 2 ? 2 : 4;
        m_typedUnapplied = m_typed.GetLength() < width;
        if (m_typedUnapplied)
            return false;
        int year = std::atoi(m_typed);
        if (width == 2)
            year += date.wYear - date.wYear % 100;
        EndTyping();
        return Change(date, WithPart(date, part, year));
    }
    const int highest = Highest(date, part);
    int value = std::atoi(m_typed);
    if (value > highest) {
        m_typed = CString(digit);
        value = digit - '0';
    }
    m_typedUnapplied = value < Lowest(date, part);  // a leading zero waits for its second digit
    const bool complete = m_typed.GetLength() >= 2 || value * 10 > highest;
    if (complete)
        EndTyping();
    if (value < Lowest(date, part))
        return false;
    return Change(date, WithPart(date, part, value));
}

// Letters choose the first month from the present one whose name starts with them; a
// single letter looks from the next month, so that pressing it again goes on to the
// next month of that letter.
bool CLongDateEditor::TypeMonthLetter(SYSTEMTIME& date, char letter)
{
    if (!m_typedLetters)
        EndTyping();
    m_typedLetters = true;
    m_typed += letter;
    SYSTEMTIME found = date;
    if (m_typed.GetLength() > 1 && FindMonth(found, m_typed, 0))
        return Change(date, found);
    m_typed = CString(letter);
    return FindMonth(found, m_typed, 1) && Change(date, found);
}

bool CLongDateEditor::FindMonth(SYSTEMTIME& date, const CString& start, int firstOffset) const
{
    for (int offset = firstOffset; offset < firstOffset + 12; ++offset) {
        const int month = (date.wMonth - 1 + offset) % 12 + 1;
        const SYSTEMTIME candidate = WithPart(date, PartMonth, month);
        const CString name = LongDateFields::Show(m_fields[m_selected], candidate, m_language);
        if (name.GetLength() >= start.GetLength()
            && ::CompareStringA(m_language, NORM_IGNORECASE, name, start.GetLength(), start, start.GetLength())
                   == CSTR_EQUAL) {
            date = candidate;
            return true;
        }
    }
    return false;
}

bool CLongDateEditor::Change(SYSTEMTIME& date, const SYSTEMTIME& changed)
{
    const bool differs = date.wYear != changed.wYear || date.wMonth != changed.wMonth || date.wDay != changed.wDay;
    date = changed;
    return differs;
}

CString CLongDateEditor::Show(int field, const SYSTEMTIME& date) const
{
    if (field == m_selected && m_typedUnapplied)
        return m_typed;
    return LongDateFields::Show(m_fields[field], date, m_language);
}

CString CLongDateEditor::ShowAll(const SYSTEMTIME& date) const
{
    CString text;
    for (int i = 0; i < static_cast<int>(m_fields.size()); ++i)
        text += Show(i, date);
    return text;
}
