#include "LongDatePicker.h"
#include "LongDatePainter.h"

#include <commctrl.h>

namespace LongDatePicker {

namespace {

const UINT_PTR kSubclassId = 0x4C44;  // "LD"
// The picker's state, also kept as a window property: the x86-64 import library of the
// common controls lacks GetWindowSubclass.
const char kStateProperty[] = "TavrelLongDate";

struct CPickerState {
    CPickerState(const char* format, LCID language, const std::vector<LongDateFields::CField>& fields, bool ownsParts)
        : m_format(format), m_language(language), m_shownMonth(0), m_ownsParts(ownsParts), m_editor(fields, language),
          m_drawn(false)
    {
    }
    CString m_format;
    LCID m_language;
    WORD m_shownMonth;  // 0 while the format shows no month of a date
    bool m_ownsParts;   // the format is of days, months and years: their keys and text are ours
    CLongDateEditor m_editor;
    bool m_drawn;  // the present paint has drawn the date (through DrawDate)
};

CPickerState* StateOf(HWND picker)
{
    return picker != nullptr ? static_cast<CPickerState*>(::GetPropA(picker, kStateProperty)) : nullptr;
}

bool GetDate(HWND picker, SYSTEMTIME& date)
{
    return ::SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date)) == GDT_VALID;
}

// The picker's format for its present date; a picker without a date keeps the format.
void ShowMonth(HWND picker, CPickerState& state)
{
    SYSTEMTIME date = {};
    if (!GetDate(picker, date))
        return;
    if (date.wMonth == state.m_shownMonth)
        return;
    state.m_shownMonth = date.wMonth;
    const CString format = WithMonthName(state.m_format, date, state.m_language);
    ::SendMessageA(picker, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(format)));
}

// The date changed by a key reaches the form as a pick in the calendar does: the picker
// holds it within its range and its parent hears DTN_DATETIMECHANGE.
void ApplyDate(HWND picker, const SYSTEMTIME& date)
{
    SYSTEMTIME range[2] = {};
    const DWORD limits = static_cast<DWORD>(::SendMessageA(picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
    SYSTEMTIME applied = LongDateFields::WithinRange(date, limits, range);
    SYSTEMTIME before = {};
    GetDate(picker, before);
    ::InvalidateRect(picker, nullptr, FALSE);
    if (before.wYear == applied.wYear && before.wMonth == applied.wMonth && before.wDay == applied.wDay)
        return;
    ::SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&applied));
    GetDate(picker, applied);
    NMDATETIMECHANGE notice = {};
    notice.nmhdr.hwndFrom = picker;
    notice.nmhdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(picker));
    notice.nmhdr.code = DTN_DATETIMECHANGE;
    notice.dwFlags = GDT_VALID;
    notice.st = applied;
    ::SendMessageA(::GetParent(picker), WM_NOTIFY, notice.nmhdr.idFrom, reinterpret_cast<LPARAM>(&notice));
}

// Up, Down, Home and End change the chosen part, Left and Right choose another; false
// for every other key, which the picker handles (F4 drops the calendar down).
bool TakeKey(HWND picker, CLongDateEditor& editor, WPARAM key, SYSTEMTIME date)
{
    bool changed = false;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        editor.Move(key == VK_LEFT ? -1 : 1);
        ::InvalidateRect(picker, nullptr, FALSE);
        return true;
    case VK_UP:
    case VK_ADD:
    case VK_DOWN:
    case VK_SUBTRACT:
        changed = editor.Step(date, key == VK_UP || key == VK_ADD ? 1 : -1);
        break;
    case VK_HOME:
    case VK_END:
        changed = editor.StepToEnd(date, key == VK_END);
        break;
    default:
        return false;
    }
    if (changed)
        ApplyDate(picker, date);
    return true;
}

// Digits, and letters of a named month, are typed into the chosen part.
bool TakeCharacter(HWND picker, CLongDateEditor& editor, WPARAM character, SYSTEMTIME date)
{
    const WCHAR wide = static_cast<WCHAR>(character);
    char narrow = '\0';
    if (::WideCharToMultiByte(CP_ACP, 0, &wide, 1, &narrow, 1, nullptr, nullptr) != 1)
        return false;
    const LongDateFields::CField& field = editor.GetFields()[editor.GetSelected()];
    const bool typed = (narrow >= '0' && narrow <= '9')
                       || (field.m_part == LongDateFields::PartMonth && field.m_letters >= 3 && ::IsCharAlphaA(narrow));
    if (!typed)
        return false;
    if (editor.Type(date, narrow))
        ApplyDate(picker, date);
    ::InvalidateRect(picker, nullptr, FALSE);
    return true;
}

// The part under a click becomes the chosen one.
void ChoosePartAt(HWND picker, CPickerState& state, int x, const SYSTEMTIME& date)
{
    CLongDatePainter painter(picker, state.m_editor, date);
    const int field = painter.FieldAt(x);
    if (field >= 0)
        state.m_editor.Select(field);
    ::InvalidateRect(picker, nullptr, FALSE);
}

// The text a person reads in the picker, for WM_GETTEXT (the window's messages come in
// wide characters through the subclass).
LRESULT AnswerText(const CString& text, UINT message, WPARAM size, LPARAM buffer)
{
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), nullptr, 0);
    if (message == WM_GETTEXTLENGTH)
        return length;
    WCHAR* out = reinterpret_cast<WCHAR*>(buffer);
    if (out == nullptr || size == 0)
        return 0;
    const int written = ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), out,
                                              static_cast<int>(size) - 1 < length ? static_cast<int>(size) - 1 : length);
    out[written] = L'\0';
    return written;
}

bool IsOwnedMessage(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_LBUTTONDOWN:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_PAINT:
        return true;
    default:
        return false;
    }
}

// The messages of a picker whose parts are ours; false to leave one to the picker. The
// date is asked for only for these: asking sends the picker a message of its own.
bool TakeOwnedMessage(HWND picker, CPickerState& state, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    SYSTEMTIME date = {};
    if (!state.m_ownsParts || !IsOwnedMessage(message) || !GetDate(picker, date))
        return false;
    result = 0;
    switch (message) {
    case WM_KEYDOWN:
        return !CLongDatePainter::IsDroppedDown(picker) && TakeKey(picker, state.m_editor, wParam, date);
    case WM_CHAR:
        return !CLongDatePainter::IsDroppedDown(picker) && TakeCharacter(picker, state.m_editor, wParam, date);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        result = AnswerText(state.m_editor.ShowAll(date), message, wParam, lParam);
        return true;
    case WM_LBUTTONDOWN:
        ChoosePartAt(picker, state, static_cast<short>(LOWORD(lParam)), date);
        return false;  // the picker takes the focus, and drops its calendar down on the button
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        state.m_editor.EndTyping();
        ::InvalidateRect(picker, nullptr, FALSE);
        return false;
    case WM_PAINT:
        // A picker that paints through DrawDate (CStdDateTimePicker) draws the date in its
        // own off-screen picture; any other gets it drawn over its painting.
        state.m_drawn = false;
        result = ::DefSubclassProc(picker, message, wParam, lParam);
        if (!state.m_drawn) {
            HDC dc = ::GetDC(picker);
            CLongDatePainter(picker, state.m_editor, date).Draw(dc);
            ::ReleaseDC(picker, dc);
        }
        return true;
    default:
        return false;
    }
}

// The date changes by the program (DTM_SETSYSTEMTIME), by keys, by the mouse on a field
// and by the drop-down calendar (its notices reach the picker): after each, the month.
LRESULT CALLBACK PickerProc(HWND picker, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    CPickerState* state = reinterpret_cast<CPickerState*>(data);
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(picker, PickerProc, kSubclassId);
        ::RemovePropA(picker, kStateProperty);
        delete state;
        return ::DefSubclassProc(picker, message, wParam, lParam);
    }
    LRESULT result = 0;
    if (!TakeOwnedMessage(picker, *state, message, wParam, lParam, result))
        result = ::DefSubclassProc(picker, message, wParam, lParam);
    switch (message) {
    case DTM_SETSYSTEMTIME:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_NOTIFY:
        ShowMonth(picker, *state);
        break;
    }
    return result;
}

} // namespace

CString WithMonthName(const char* format, const SYSTEMTIME& date, LCID language)
{
    CString out;
    for (const char* p = format; *p != '\0';) {
        if (*p == '\'') {  // quoted text, with '' for a quote, stays as it is
            const char* end = p + 1;
            while (*end != '\0' && !(end[0] == '\'' && end[1] != '\''))
                end += end[0] == '\'' ? 2 : 1;
            if (*end == '\'')
                ++end;
            out += CString(p, static_cast<int>(end - p));
            p = end;
            continue;
        }
        int run = 0;
        while (p[run] == 'M')
            ++run;
        if (run >= 4) {
            const LongDateFields::CField monthName = {LongDateFields::PartMonth, 4, CString()};
            CString name = LongDateFields::Show(monthName, date, language);
            name.Replace("'", "''");
            out += "'" + name + "'";
            p += run;
        } else if (run > 0) {
            out += CString(p, run);
            p += run;
        } else {
            out += *p++;
        }
    }
    return out;
}

void Attach(HWND picker, const char* format, LCID language)
{
    if (picker == nullptr || format == nullptr)
        return;
    CPickerState* previous = StateOf(picker);
    std::vector<LongDateFields::CField> fields;
    const bool ownsParts = LongDateFields::Parse(format, fields);
    CPickerState* state = new CPickerState(format, language, fields, ownsParts);
    ::SendMessageA(picker, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(format));
    // A second call gives the subclass its new state (the same procedure and id).
    if (!::SetWindowSubclass(picker, PickerProc, kSubclassId, reinterpret_cast<DWORD_PTR>(state))) {
        delete state;
        return;
    }
    ::SetPropA(picker, kStateProperty, state);
    delete previous;
    ShowMonth(picker, *state);
}

bool DrawDate(HWND picker, HDC dc)
{
    CPickerState* state = StateOf(picker);
    SYSTEMTIME date = {};
    if (state == nullptr || !state->m_ownsParts || !GetDate(picker, date))
        return false;
    CLongDatePainter(picker, state->m_editor, date).Draw(dc);
    state->m_drawn = true;
    return true;
}

} // namespace LongDatePicker
