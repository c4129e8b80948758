// Edits: their exchange with cached cells and the checks of what is typed into them.
#include "StdDDX.h"
#include "Udbh.h"
#include "PbxFormat.h"
#include <map>
#include <utility>

namespace {

void (*g_beepHook)() = nullptr;

// The last text each cutting filter left in each edit: an edit's own, so that a text
// another edit produced never counts as already filtered here.
std::map<std::pair<HWND, int>, CString>& LastFilteredTexts()
{
    // Entries outlive the edits they belong to, because the map lives as long as the program;
    // ForgetEdit is what takes them out.
    static std::map<std::pair<HWND, int>, CString> texts;
    return texts;
}

DWORD GetEditSelection(CWnd* edit)
{
    DWORD start = 0, end = 0;
    edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Start travels in the low word and end in the high word, so each position has 16 bits;
    // SetEditSelection unpacks them in the same order.
    return MAKELONG(start, end);
}

void SetEditSelection(CWnd* edit, DWORD selection)
{
    edit->SendMessage(EM_SETSEL, LOWORD(selection), HIWORD(selection));
    edit->SendMessage(EM_SCROLLCARET);
}

// The one window style (that of the plain dialog edits) for which the cutting
// filters answer false on a refused or unchanged text.
bool HasPlainEditStyle(CWnd* edit)
{
    const DWORD plain = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    // The whole style is compared, not a mask: one more bit, such as ES_READONLY or WS_DISABLED,
    // already makes the answer false.
    return static_cast<DWORD>(::GetWindowLong(edit->GetSafeHwnd(), GWL_STYLE)) == plain;
}

CString WindowText(CWnd* window)
{
    CString text;
    window->GetWindowText(text);
    return text;
}

}  // namespace

void CStdDDX::Beep()
{
    if (g_beepHook)
        g_beepHook();
    else
        ::MessageBeep(static_cast<UINT>(-1));
}

// A hook takes the place of the system sound; passing null brings the sound back.
void CStdDDX::SetBeepHook(void (*hook)()) { g_beepHook = hook; }

// Drops the remembered texts of all character sets for one edit. Windows can give a destroyed
// window's handle to a new one, which would otherwise start with the old edit's last text.
void CStdDDX::ForgetEdit(HWND edit)
{
    auto& texts = LastFilteredTexts();
    for (auto it = texts.begin(); it != texts.end();)
        it = it->first.first == edit ? texts.erase(it) : std::next(it);
}

// Replaces the text inside a control-update bracket, because SetWindowText makes an edit send
// EN_CHANGE before it returns. The save path of DDXEditSelection turns back while
// m_updatingControl is set.
void CStdDDX::ShowEditText(CWnd* edit, const CString& text, DWORD selection)
{
    BeginControlUpdate();
    edit->SetWindowText(text);
    const int length = text.GetLength();
    // The old selection is cut to the new length: 5 to 8 on a text of 6 characters becomes 5 to 6.
    const int start = LOWORD(selection) > length ? length : LOWORD(selection);
    const int end = HIWORD(selection) > length ? length : HIWORD(selection);
    SetEditSelection(edit, MAKELONG(start, end));
    edit->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EndControlUpdate();
}

bool CStdDDX::DDXEditCell(bool save, CWnd* edit, CTI_CFG_ID item, int row, int column, bool showRangeMessage)
{
    CStdSelection selection;
    selection.Add(item, row, column);
    return DDXEditSelection(save, edit, item, selection, showRangeMessage);
}

// Saving parses the text once and writes that one value to each selected cell of the item. Loading
// shows the value the cells share, or an empty text when they differ. On load, false means that
// there is no cache or that the first cell has no value.
bool CStdDDX::DDXEditSelection(bool save, CWnd* edit, CTI_CFG_ID item, const CStdSelection& selection,
                               bool showRangeMessage)
{
    CUdbh* udbh = GetUdbh();
    if (!udbh)
        return false;
    CStdSelection cells(selection);
    // A selection may mix items; from here on only cells of this item count.
    cells.KeepOnly(item);
    if (save) {
        if (m_updatingControl)
            return false;
        const CString text = WindowText(edit);
        CFlagKeep exchanging(m_exchanging);
        COleVariant value;
        // Parsing comes before the first write, so a refused text leaves all the cells as they
        // were.
        switch (DDXValue::EditTextToValue(DescribeItemType(item), text, value)) {
        case DDXValue::EditValueNone:
            return false;  // no value of this type: the cells keep theirs
        case DDXValue::EditValueOutOfRange:
            if (showRangeMessage)
                ShowMessage(TextOutOfRange, MB_ICONINFORMATION);
            return false;
        case DDXValue::EditValueReady:
            break;
        }
        for (int i = 0; i < cells.GetSize(); ++i) {
            const CStdSelectionItem& cell = cells.GetData()[i];
            COleVariant cached;
            // Clearing the edit does not create a value in a cell that has none cached; such cells
            // are passed over.
            if (text.IsEmpty() && !udbh->GetValue(item, cell.m_row, cell.m_column, cached))
                continue;
            Write(item, cell.m_row, cell.m_column, value);
        }
        return true;
    }
    // With no cell of this item the edit keeps its text, and that counts as success.
    if (cells.GetSize() == 0)
        return true;
    CFlagKeep exchanging(m_exchanging);
    const CStdSelectionItem& first = cells.GetData()[0];
    CTI_CFG_DATA_TYPE type = PBX_NO_TYPE;
    COleVariant value;
    if (!udbh->GetValueEx(item, first.m_row, first.m_column, type, value)) {
        ShowEditText(edit, CString(), 0);
        return false;
    }
    // The first cell is the reference for the others. A value without a type counts as
    // disagreement, and so does a later cell without a value.
    bool agree = type != PBX_NO_TYPE;
    for (int i = 1; i < cells.GetSize() && agree; ++i) {
        const CStdSelectionItem& cell = cells.GetData()[i];
        COleVariant other;
        agree = udbh->GetValue(item, cell.m_row, cell.m_column, other) && DDXValue::Compare(value, other) == 0;
    }
    // The selection is read before the text is replaced, since SetWindowText would reset it.
    const DWORD selectionBefore = GetEditSelection(edit);
    const CString text = agree ? DDXValue::ValueToEditText(DescribeType(item, type), value) : CString();
    ShowEditText(edit, text, selectionBefore);
    return true;
}

// Turns the item's type into the limits that the range check and the decimal filter work with. An
// item without a cached type gives NotCached, which is kept apart from Unchecked, the answer for
// types that set no limit here.
EditText::CLimits CStdDDX::GetTextLimits(CTI_CFG_ID item)
{
    using EditText::CLimits;
    CUdbh* udbh = GetUdbh();
    const CTI_CFG_DATA_TYPE type = udbh ? udbh->GetValueDataType(item) : PBX_NO_TYPE;
    if (type == PBX_NO_TYPE)
        return CLimits::Of(CLimits::NotCached);
    const DDXValue::CTypeInfo info = DescribeType(item, type);
    switch (info.kind) {
    case EDataTypeKind::Fundamental:
    case EDataTypeKind::Hybrid:
    case EDataTypeKind::Alias:
        // Only number bases have a largest value to compare with; for a restricted type the limit
        // is a text length and an option instead.
        return info.IsNumberBase() ? CLimits::NumberUpTo(DDXValue::MaxNumberOf(info.base)) : CLimits::Of(CLimits::Unchecked);
    case EDataTypeKind::Restrict:
        if (info.restricted)
            return CLimits::Text(info.restricted->GetMaxCount(), info.restricted->GetOption());
        return CLimits::Of(CLimits::Unchecked);
    default:
        return CLimits::Of(CLimits::Unchecked);
    }
}

// Puts the corrected text back before any beep. The last parameter is ignored: whether it beeps is
// decided by the range result alone.
bool CStdDDX::CheckNumberRange(CWnd* edit, CTI_CFG_ID item, bool)
{
    const EditText::CRange range = EditText::CheckNumberRange(WindowText(edit), GetTextLimits(item));
    if (range.cut)
        ShowEditText(edit, range.text, GetEditSelection(edit));
    if (range.beep)
        Beep();
    return range.accepted;
}

bool CStdDDX::FilterDecimal(CWnd* edit, CTI_CFG_ID item, bool beep)
{
    const DWORD selection = GetEditSelection(edit);
    const EditText::CDecimal result = EditText::FilterDecimal(WindowText(edit), LOWORD(selection), GetTextLimits(item));
    // A changed text collapses the selection to the caret the filter worked out; an unchanged one
    // leaves edit and selection untouched.
    if (result.changed)
        ShowEditText(edit, result.text, MAKELONG(result.caret, result.caret));
    if (result.beep && beep)
        Beep();
    return result.accepted;
}

// Only judges the text and never alters it, unlike the cutting filters below.
bool CStdDDX::CheckCharsOf(CWnd* edit, EditText::ECharSet set, bool beep)
{
    if (EditText::CheckChars(WindowText(edit), set))
        return true;
    if (beep)
        Beep();
    return false;
}

bool CStdDDX::CheckNameChars(CWnd* edit, bool beep) { return CheckCharsOf(edit, EditText::SetNameChars, beep); }

bool CStdDDX::CheckAlphanumeric(CWnd* edit, bool beep) { return CheckCharsOf(edit, EditText::SetAlphanumeric, beep); }

bool CStdDDX::RunCuttingFilter(CWnd* edit, EditText::ECharSet set)
{
    const DWORD selection = GetEditSelection(edit);
    // This is a reference into the map, so the assignment further down updates the entry the next
    // call compares with. A first call for an edit and set starts from an empty text.
    CString& last = LastFilteredTexts()[std::make_pair(edit->GetSafeHwnd(), static_cast<int>(set))];
    const EditText::CCut cut = EditText::Cut(WindowText(edit), set, last);
    if (cut.cut) {
        Beep();
        edit->SetWindowText(cut.text);
    }
    last = cut.text;
    // Replacing the text moves the caret, so the selection read at the start is put back.
    SetEditSelection(edit, selection);
    return EditText::CutAccepts(cut, set, HasPlainEditStyle(edit));
}

bool CStdDDX::FilterDialString(CWnd* edit, bool) { return RunCuttingFilter(edit, EditText::SetDialString); }

bool CStdDDX::FilterDigits(CWnd* edit) { return RunCuttingFilter(edit, EditText::SetDigits); }

bool CStdDDX::FilterDialDigits(CWnd* edit, bool) { return RunCuttingFilter(edit, EditText::SetDialDigits); }

// Looks for the same text in column 0 of the item's other rows. False also means that the question
// could not be settled: several cells selected, no row known, or no cache or types. An empty text
// counts as unique, so rows may share it.
bool CStdDDX::IsTextUnique(const char* text, CTI_CFG_ID item, const CStdSelection& selection, int ownRow)
{
    CStdSelection cells(selection);
    cells.KeepOnly(item);
    if (cells.GetSize() > 1 || (cells.GetSize() == 0 && ownRow < 0))
        return false;
    // A selected cell overrides the row passed in; ownRow counts only when the selection holds no
    // cell of the item.
    if (cells.GetSize() == 1)
        ownRow = cells.GetData()[0].m_row;
    CUdbh* udbh = GetUdbh();
    CPbxDataTypeSet* types = GetTypes();
    if (!udbh || !types)
        return false;
    const CTI_CFG_DATA_TYPE rowType = udbh->GetRowDataType(item);
    if (rowType == PBX_NO_TYPE)
        return false;
    if (text == nullptr || *text == '\0')
        return true;
    const int rows = types->GetCount(rowType);
    for (int row = 0; row < rows; ++row) {
        if (row == ownRow)
            continue;
        COleVariant value;
        // The comparison is case-sensitive, and values that are not strings never count as
        // duplicates.
        if (udbh->GetValue(item, row, 0, value) && value.vt == VT_BSTR && CString(value.bstrVal) == text)
            return false;
    }
    return true;
}
