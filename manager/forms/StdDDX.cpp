// The value exchange object, its reads and the fills of choice controls.
#include "StdDDX.h"
#include "Udbh.h"
#include "PbxFormat.h"

CStdDDX::CStdDDX(CTavrelDoc* document) : m_document(document), m_exchanging(false), m_updatingControl(false) {}

CStdDDX::~CStdDDX() {}

// Null without a format; callers either test for that or hand the null on to DDXValue::Describe.
CPbxDataTypeSet* CStdDDX::GetTypes() const
{
    CPbxFormat* format = GetFormat();
    return format ? format->GetDataTypeSet() : nullptr;
}

DDXValue::CTypeInfo CStdDDX::DescribeType(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type)
{
    return DDXValue::Describe(GetTypes(), item, type);
}

DDXValue::CTypeInfo CStdDDX::DescribeItemType(CTI_CFG_ID item)
{
    CUdbh* udbh = GetUdbh();
    // Without a cache the item is described with PBX_NO_TYPE, so callers get a description in
    // every case.
    return DescribeType(item, udbh ? udbh->GetValueDataType(item) : PBX_NO_TYPE);
}

// The exchanges reach the cache through here, so a missing cache and a refused write look the same
// to them: false.
bool CStdDDX::Write(CTI_CFG_ID item, int row, int column, const VARIANT& value, bool notify)
{
    CUdbh* udbh = GetUdbh();
    return udbh && udbh->SetValue(item, row, column, value, notify, true, true, false);
}

bool CStdDDX::ReadArray(CTI_CFG_ID item, int row, CDWArray& elements)
{
    CUdbh* udbh = GetUdbh();
    COleVariant value;
    // The order matters: the cell at column 0 must have been read before its value can be unpacked
    // into elements.
    return udbh && udbh->GetValue(item, row, 0, value) && DDXValue::ReadArray(value, elements);
}

bool CStdDDX::WriteArray(CTI_CFG_ID item, int row, const CDWArray& elements, bool notify)
{
    return Write(item, row, 0, DDXValue::MakeArray(elements), notify);
}

int CStdDDX::GetListMode(CTI_CFG_ID item) const
{
    CPbxFormat* format = GetFormat();
    const CPbxConfigurationItem* entry = format && format->GetItemInfo() ? format->GetItemInfo()->Find(item) : nullptr;
    // The list mode is stored in the catalogue entry's first attribute; an item the catalogue
    // lacks counts as ListModeNone.
    return entry ? static_cast<int>(entry->m_attributeA) : ListModeNone;
}

int CStdDDX::GetRowCount(CTI_CFG_ID item)
{
    CUdbh* udbh = GetUdbh();
    CPbxDataTypeSet* types = GetTypes();
    if (!udbh || !types)
        return -1;
    const CTI_CFG_DATA_TYPE rowType = udbh->GetRowDataType(item);
    // An item without a row type gives -1, which callers can tell from 0, a row type that has no
    // values.
    return rowType == PBX_NO_TYPE ? -1 : types->GetCount(rowType);
}

void CStdDDX::BroadcastCell(CTI_CFG_ID item, int row, int column, bool withCell)
{
    CStdViewUpdateHint hint;
    hint.AddType(CStdViewUpdateHint::hintValueChanged);
    // Without the cell the hint says only that some value changed, not which one.
    if (withCell)
        hint.AddItem(item, row, column);
    UpdateAllViews(hint);
}

bool CStdDDX::GetItemValue(VARIANT& value, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, long rowOrNumber)
{
    CPbxDataTypeSet* types = GetTypes();
    if (!types)
        return false;
    // With item 0 nothing is read from the cache: the number becomes the value, provided the set
    // knows the type.
    if (item == 0) {
        if (!types->Find(type))
            return false;
        // The caller's variant must be initialised, since its old content is released here. This
        // happens after the checks, so a failed call leaves it as it was.
        VariantClear(&value);
        value.vt = VT_I4;
        value.lVal = rowOrNumber;
        return true;
    }
    CUdbh* udbh = GetUdbh();
    CTI_CFG_DATA_TYPE valueType = PBX_NO_TYPE;
    COleVariant cell;
    if (!udbh || !udbh->GetValueEx(item, static_cast<int>(rowOrNumber), 0, valueType, cell))
        return false;
    // PBX_NO_TYPE stands for the type the cell itself reports; a type given by the caller takes
    // precedence over it.
    if (!types->Find(item, type == PBX_NO_TYPE ? valueType : type))
        return false;
    VariantClear(&value);
    VariantCopy(&value, &cell);
    return true;
}

bool CStdDDX::GetValueText(CString& text, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, long rowOrNumber)
{
    COleVariant value;
    if (!GetItemValue(value, item, type, rowOrNumber))
        return false;
    CUdbh* udbh = GetUdbh();
    // Describing and formatting need a definite type, so PBX_NO_TYPE is replaced by the item's
    // value type first.
    if (item != 0 && type == PBX_NO_TYPE && udbh)
        type = udbh->GetValueDataType(item);
    const DDXValue::CTypeInfo info = DescribeType(item, type);
    if (info.HoldsText()) {
        // A text type whose cell holds no string still succeeds, with an empty text.
        text = value.vt == VT_BSTR ? CString(value.bstrVal) : CString();
        return true;
    }
    // GetItemValue has already failed if there is no data-type set, so the pointer is not tested
    // again.
    return value.vt == VT_I4 && GetTypes()->Format(item, type, text, value.lVal);
}

bool CStdDDX::GetTypeValueText(CString& text, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, CTI_CFG_ID displayItem,
                               CTI_CFG_DATA_TYPE displayType, int index)
{
    CPbxFormat* format = GetFormat();
    return format && format->FormatTypedValue(text, item, type, displayItem, displayType, index);
}

// Finds the entry equal to the combo's own text. The comparison respects case, unlike
// CB_FINDSTRINGEXACT, and the first of equal entries wins.
int CStdDDX::FindComboText(CWnd* combo)
{
    CString text;
    combo->GetWindowText(text);
    const int count = static_cast<int>(combo->SendMessage(CB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        const int length = static_cast<int>(combo->SendMessage(CB_GETLBTEXTLEN, i));
        // CB_ERR is negative; such an entry is passed over, as its length could not size the
        // buffer.
        if (length < 0)
            continue;
        CString entry;
        combo->SendMessage(CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.GetBuffer(length + 1)));
        entry.ReleaseBuffer();
        if (entry == text)
            return i;
    }
    return -1;
}

bool CStdDDX::GetEditVariant(VARIANT& value, CWnd* edit)
{
    CString text;
    edit->GetWindowText(text);
    // The value is a string even when the edit holds only digits; turning it into a number is left
    // to the caller.
    COleVariant string(static_cast<const char*>(text));
    VariantClear(&value);
    VariantCopy(&value, &string);
    return true;
}

bool CStdDDX::DDXItemLong(bool save, CTI_CFG_ID item, long& value) { return DDXCellLong(save, item, 0, value); }

bool CStdDDX::DDXCellLong(bool save, CTI_CFG_ID item, int row, long& value)
{
    if (save)
        return Write(item, row, 0, COleVariant(value, VT_I4));
    CUdbh* udbh = GetUdbh();
    COleVariant cell;
    // A cell that holds anything but a number fails here and leaves the caller's value untouched.
    if (!udbh || !udbh->GetValue(item, row, 0, cell) || cell.vt != VT_I4)
        return false;
    value = cell.lVal;
    return true;
}

// Writes the same number to every given row, one write each. A refused row does not stop the
// others, and the result is true all the same.
bool CStdDDX::SetRowsLong(CTI_CFG_ID item, const CDWordArray& rows, long value)
{
    for (int i = 0; i < rows.GetSize(); ++i)
        Write(item, static_cast<int>(rows[i]), 0, COleVariant(value, VT_I4));
    return true;
}

bool CStdDDX::FocusControlByValue(CWnd* control, int, CTI_CFG_ID item, int row, long value)
{
    CUdbh* udbh = GetUdbh();
    COleVariant cell;
    // The focus moves only if the cell holds exactly this number, so a caller can try several
    // controls in turn and stop at the first true.
    if (!udbh || !udbh->GetValue(item, row, 0, cell) || cell.vt != VT_I4 || cell.lVal != value)
        return false;
    // SendMessage returns after the parent has handled the message, so the parent is done with it
    // before the control gets the focus.
    if (CWnd* parent = control->GetParent())
        parent->SendMessage(WM_APP, 10, reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
    control->SetFocus();
    return true;
}
