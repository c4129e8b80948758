/*
 * Moves data between dialog controls and variables in the direction given by m_bSaveAndValidate:
 * true reads the controls, false fills them. List and combo texts travel through the ANSI
 * messages, and the CWStrArray versions convert them from and to the OEM code page. Combo boxes
 * carry a resource text as item 0, added on loading and skipped on saving, so it does not enter
 * the array by way of the list.
 */
#include "tolbak/DDX.h"
#include "tolbak/StrArray.h"
#include "tolbak/WStrArray.h"
#include "tolbak/International.h"
#include <mbctype.h>

CDDX::~CDDX() {}

namespace {

HWND Control(CDataExchange* pDX, UINT id)
{
    return pDX->PrepareCtrl((int)id);
}

// The two messages must be a matching pair, such as LB_GETTEXTLEN with LB_GETTEXT, which lets list
// and combo boxes share this code. An error length is negative and gives an empty string.
CString ItemText(HWND control, UINT lengthMessage, UINT textMessage, int index)
{
    CString text;
    const int length = (int)::SendMessageA(control, lengthMessage, index, 0);
    if (length > 0)
    {
        ::SendMessageA(control, textMessage, index, (LPARAM)text.GetBuffer(length));
        text.ReleaseBuffer();
    }
    return text;
}

CString OEMText(const unsigned short* text)
{
    CString narrow;
    CInternational::UnicodeToOEM(narrow, text);
    return narrow;
}

CString WindowText(HWND window)
{
    CString text;
    // The length leaves out the terminator, while GetWindowTextA counts it in its size, hence
    // length + 1 below; GetBuffer reserves that extra character.
    const int length = ::GetWindowTextLengthA(window);
    ::GetWindowTextA(window, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer();
    return text;
}

// Fills a combo box with the resource text first and the given texts after it.
template<class TEXTS>
void LoadCombo(HWND combo, UINT firstTextId, int count, TEXTS text)
{
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    CString first;
    // A resource that cannot be loaded still takes up item 0 as an empty text, because saving
    // starts at index 1. The combo box must be unsorted for the item to stay there.
    if (!first.LoadString(firstTextId))
        first.Empty();
    ::SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)(LPCSTR)first);
    for (int i = 0; i < count; ++i)
        ::SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)(LPCSTR)text(i));
    // The first array text, at index 1, is selected if there is one, otherwise the resource text.
    const int items = (int)::SendMessageA(combo, CB_GETCOUNT, 0, 0);
    if (items > 0)
        ::SendMessageA(combo, CB_SETCURSEL, items >= 2 ? 1 : 0, 0);
}

} // namespace

void CDDX::DDXListBox(CDataExchange* pDX, UINT id, CStringArray* array)
{
    HWND list = Control(pDX, id);
    if (pDX->m_bSaveAndValidate)
    {
        array->RemoveAll();
        const int count = (int)::SendMessageA(list, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i)
            array->Add(ItemText(list, LB_GETTEXTLEN, LB_GETTEXT, i));
    }
    else
    {
        ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
        for (int i = 0; i < array->GetSize(); ++i)
            ::SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)(LPCSTR)array->GetAt(i));
    }
}

void CDDX::DDXListBox(CDataExchange* pDX, UINT id, CWStrArray& array)
{
    HWND list = Control(pDX, id);
    if (pDX->m_bSaveAndValidate)
    {
        array.Empty();
        const int count = (int)::SendMessageA(list, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i)
        {
            CWStr text;
            // The list text is read as OEM, mirroring OEMText on the loading side.
            text.SetOEM(ItemText(list, LB_GETTEXTLEN, LB_GETTEXT, i));
            array.Add(text);
        }
    }
    else
    {
        ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
        for (int i = 0; i < array.GetUsedCount(); ++i)
            ::SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)(LPCSTR)OEMText(array[i]));
    }
}

// Called once for each button of a group with the same variable. On saving, an unchecked button
// writes nothing, so the variable keeps its old value if none is checked.
void CDDX::DDXRadio(CDataExchange* pDX, UINT id, long value, long* variable)
{
    HWND button = Control(pDX, id);
    if (pDX->m_bSaveAndValidate)
    {
        // The low two bits of BM_GETSTATE hold the check state; the mask removes the pushed and
        // focus flags, which would spoil the comparison.
        if ((::SendMessageA(button, BM_GETSTATE, 0, 0) & 3) == BST_CHECKED)
            *variable = value;
    }
    else
        ::SendMessageA(button, BM_SETCHECK, *variable == value ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CDDX::DDXEdit(CDataExchange* pDX, UINT id, int* value)
{
    HWND edit = pDX->PrepareEditCtrl((int)id);
    if (pDX->m_bSaveAndValidate)
    {
        // atoi stops at the first character that is not part of a number and gives 0 if there is
        // none, so "12a" yields 12. Rejecting such input is left to DDVEditIntegerRange.
        CString text = WindowText(edit);
        text.TrimLeft();
        text.TrimRight();
        *value = atoi(text);
    }
    else
    {
        CString text;
        text.Format("%d", *value);
        ::SetWindowTextA(edit, text);
    }
}

// Accepts digits alone: "-5" and "+5" fail whatever the range is, and an empty text counts as 0.
bool CDDX::IsIntegerInRange(const char* text, long minimum, long maximum)
{
    // Digits are added up with a ceiling above any long, so that a long run of
    // digits cannot wrap round into the range.
    const long long ceiling = 0x100000000LL;
    long long value = 0;
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p)
    {
        if (!_ismbcdigit(*p))
            return false;
        // The value is cut to the ceiling after each digit, so the next multiplication by 10 stays
        // far inside a long long.
        value = value * 10 + (*p - '0');
        if (value > ceiling)
            value = ceiling;
    }
    return value >= minimum && value <= maximum;
}

void CDDX::DDVEditIntegerRange(CDataExchange* pDX, UINT id, long minimum, long maximum)
{
    // PrepareEditCtrl also records the control, which Fail uses to return the focus to it.
    HWND edit = pDX->PrepareEditCtrl((int)id);
    if (!pDX->m_bSaveAndValidate)
        return;
    CString text = WindowText(edit);
    text.TrimLeft();
    text.TrimRight();
    // Fail throws, so the exchange ends here and later DDX calls do not run.
    if (!IsIntegerInRange(text, minimum, maximum))
        pDX->Fail();
}

void CDDX::DDXComboBoxV001(CDataExchange* pDX, UINT id, CStrArray* array, UINT firstTextId)
{
    HWND combo = Control(pDX, id);
    if (!pDX->m_bSaveAndValidate)
    {
        LoadCombo(combo, firstTextId, array->GetSize(), [&](int i) { return array->GetAt(i); });
        return;
    }
    array->RemoveAll();
    const int count = (int)::SendMessageA(combo, CB_GETCOUNT, 0, 0);
    // Item 0 is the resource text put there by LoadCombo, so the entries start at 1.
    for (int i = 1; i < count; ++i)
        array->AddUnique(ItemText(combo, CB_GETLBTEXTLEN, CB_GETLBTEXT, i));
    // CB_ERR means no list item is selected, so the edit part may hold newly typed text.
    if (::SendMessageA(combo, CB_GETCURSEL, 0, 0) == CB_ERR)
    {
        const CString typed = WindowText(combo);
        if (!typed.IsEmpty())
            array->AddUnique(typed);
    }
}

void CDDX::DDXComboBoxV001(CDataExchange* pDX, UINT id, CWStrArray& array, UINT firstTextId)
{
    HWND combo = Control(pDX, id);
    if (!pDX->m_bSaveAndValidate)
    {
        // OEMText returns a temporary string, which lives until the SendMessageA call using it in
        // LoadCombo has returned.
        LoadCombo(combo, firstTextId, array.GetUsedCount(), [&](int i) { return OEMText(array[i]); });
        return;
    }
    array.Empty();
    const int count = (int)::SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (int i = 1; i < count; ++i)
    {
        CWStr text;
        text.SetOEM(ItemText(combo, CB_GETLBTEXTLEN, CB_GETLBTEXT, i));
        array.AddUnique(text);
    }
    if (::SendMessageA(combo, CB_GETCURSEL, 0, 0) == CB_ERR)
    {
        CWStr typed;
        typed._GetWindowText(CWnd::FromHandle(combo));
        if (typed.GetLength() > 0)
            array.AddUnique(typed);
    }
}
