// What a person's keys do to a long date: Left and Right choose the day, the month or the
// year (going round), Up and Down step the chosen part, Home and End give it its first
// and last value, digits type it and letters choose a named month by its first letters.
// It knows only the fields and the date; the picker applies the date it answers
// (LongDatePicker.cpp), within its range.
#pragma once
#include "LongDateFields.h"

class CLongDateEditor {
public:
    CLongDateEditor(const std::vector<LongDateFields::CField>& fields, LCID language);

    const std::vector<LongDateFields::CField>& GetFields() const { return m_fields; }
    // The index of the chosen field, always a part (day, month or year).
    int GetSelected() const { return m_selected; }
    // Chooses the part at a field; a text between parts chooses the part before it.
    void Select(int field);
    // The next (1) or the previous (-1) part, going round.
    void Move(int direction);

    // Each answers whether the date changed.
    bool Step(SYSTEMTIME& date, int delta);
    bool StepToEnd(SYSTEMTIME& date, bool last);
    bool Type(SYSTEMTIME& date, char character);
    // A digit or letter typed so far is forgotten: the next one starts the part anew.
    void EndTyping();

    // What a field shows: a part whose typed digits are not yet a value shows them.
    CString Show(int field, const SYSTEMTIME& date) const;
    // The whole date as the picker shows it.
    CString ShowAll(const SYSTEMTIME& date) const;

private:
    LongDateFields::EPart SelectedPart() const { return m_fields[m_selected].m_part; }
    bool TypeDigit(SYSTEMTIME& date, char digit);
    bool TypeMonthLetter(SYSTEMTIME& date, char letter);
    bool FindMonth(SYSTEMTIME& date, const CString& start, int firstOffset) const;
    static bool Change(SYSTEMTIME& date, const SYSTEMTIME& changed);

    std::vector<LongDateFields::CField> m_fields;
    LCID m_language;
    int m_selected;
    CString m_typed;        // the digits or letters typed into the chosen part
    bool m_typedLetters;    // m_typed holds letters of a month's name
    bool m_typedUnapplied;  // m_typed holds digits that are no value yet
};
