#include "LongDatePicker.h"

#include <commctrl.h>

namespace LongDatePicker {

namespace {

const UINT_PTR kSubclassId = 0x4C44;  // "LD"
// The picker's state also stands in a property: the subclass's own data cannot be read
// back with the import library of every tool chain (GetWindowSubclass is missing there).
const char kStateProperty[] = "LongDatePickerState";

struct CPickerState {
    CString m_format;
    LCID m_language;
    WORD m_shownMonth;  // 0 while the format shows no month of a date
};

CString MonthName(const SYSTEMTIME& date, LCID language)
{
    char name[64] = {};
    if (::GetDateFormatA(language, 0, &date, "MMMM", name, sizeof name) <= 0)
        ::GetDateFormatA(LOCALE_USER_DEFAULT, 0, &date, "MMMM", name, sizeof name);
    return name;
}

// The picker's format for its present date; a picker without a date keeps the format.
void ShowMonth(HWND picker, CPickerState& state)
{
    SYSTEMTIME date = {};
    if (::SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date)) != GDT_VALID)
        return;
    if (date.wMonth == state.m_shownMonth)
        return;
    state.m_shownMonth = date.wMonth;
    const CString format = WithMonthName(state.m_format, date, state.m_language);
    ::SendMessageA(picker, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(format)));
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
    const LRESULT result = ::DefSubclassProc(picker, message, wParam, lParam);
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
            CString name = MonthName(date, language);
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
    CPickerState* previous = static_cast<CPickerState*>(::GetPropA(picker, kStateProperty));
    CPickerState* state = new CPickerState{format, language, 0};
    ::SendMessageA(picker, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(format));
    if (!::SetWindowSubclass(picker, PickerProc, kSubclassId, reinterpret_cast<DWORD_PTR>(state))) {
        delete state;
        return;
    }
    // Attached again: the subclass now carries the new state, the old one is freed.
    delete previous;
    ::SetPropA(picker, kStateProperty, state);
    ShowMonth(picker, *state);
}

} // namespace LongDatePicker
