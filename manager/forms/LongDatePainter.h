// The long date as its picker shows it: the parts side by side from the left of the
// picker, each as wide as its text, so that a short month's name leaves no gap, and the
// chosen part marked while the picker has the keyboard. Clicks find their part here.
#pragma once
#include "LongDateEditor.h"

class CLongDatePainter {
public:
    CLongDatePainter(HWND picker, const CLongDateEditor& editor, const SYSTEMTIME& date);
    ~CLongDatePainter();

    // Draws the date over what the picker drew, in the picker's client coordinates.
    void Draw(HDC dc) const;
    // The index of the field at a client x; -1 on the drop-down button.
    int FieldAt(int x) const;

    // The area the date takes: inside the flat border, left of the drop-down button.
    static RECT TextArea(HWND picker);
    // Whether the picker's calendar is dropped down (and has the keys).
    static bool IsDroppedDown(HWND picker);

private:
    void Measure(HDC dc);

    HWND m_picker;
    const CLongDateEditor& m_editor;
    SYSTEMTIME m_date;
    HFONT m_font;
    std::vector<CString> m_texts;
    std::vector<RECT> m_rects;  // each field's text, in client coordinates
};
