/*
 * Produces the text or number of a configuration cell for the callers. ReadCell fetches the cell
 * from the cache and settles its type, FormatValue picks a rendering by the kind of that type, and
 * FormatItemValue adds the item's own display format on top. FormatTypedValue starts from a number
 * instead and may use it as a row of another item. Init must run first: without a type set the
 * formatting methods answer false.
 */
#include "PbxFormat.h"
#include "Udbh.h"

CPbxFormat::CPbxFormat() : m_udbh(nullptr), m_params(nullptr), m_types(nullptr), m_items(new CPbxConfigurationItemInfo) {}

CPbxFormat::~CPbxFormat()
{
    // The items, types and parameters are owned here; the cache behind m_udbh is not deleted.
    delete m_items;
    delete m_types;
    delete m_params;
}

bool CPbxFormat::Init(CUdbh* udbh)
{
    m_udbh = udbh;
    // A repeated Init replaces the set, so pointers taken from GetDataTypeSet before it become
    // invalid.
    delete m_types;
    m_types = new CPbxDataTypeSet;
    return m_types->Init();
}

bool CPbxFormat::SetParams(CPbxParams* params)
{
    // Passing the record already held must change nothing, since deleting it would leave m_params
    // pointing at freed memory.
    if (params != m_params) {
        delete m_params;
        m_params = params;
    }
    return true;
}

bool CPbxFormat::GetListText(CString& text, const CBaseArray<CTI_CFG_ID, CTI_CFG_ID>& items, int index) const
{
    if (index == 0) {
        text = PbxGetText(PBX_TEXT_OFF);
        return false;
    }
    // Unknown items take no number: for a known, an unknown and a known item, index 2 gives the
    // label of the third entry. An index past the last known item answers false and leaves text
    // alone.
    int known = 0;
    for (int i = 0; i < items.GetSize(); ++i) {
        const CPbxConfigurationItem* entry = m_items->Find(items.GetData()[i]);
        if (!entry)
            continue;
        if (++known == index) {
            text = PbxGetText(entry->m_labelText);
            return true;
        }
    }
    return false;
}

bool CPbxFormat::TestItemFlag(CTI_CFG_ID item, int, int) const
{
    if (item == 0)
        return false;
    const CPbxConfigurationItem* entry = m_items->Find(item);
    return !entry || entry->IsEditable();
}

CPbxFormat::ECellRead CPbxFormat::ReadCell(CTI_CFG_ID item, CTI_CFG_DATA_TYPE& type, int row, int column,
                                           COleVariant& cell) const
{
    // Without an item the row number itself is the value, and type stays as the caller passed it.
    if (item == 0) {
        cell = COleVariant(static_cast<long>(row));
        return CellRead;
    }
    if (!m_udbh || !m_types)
        return CellNotCached;
    const CPbxDataType* rowType = m_types->Find(m_udbh->GetRowDataType(item));
    CString scratch;
    // The row type's Format serves as a test of whether the row exists; its text is thrown away.
    // If the row type is not in the set, the test is skipped.
    if (rowType && !rowType->Format(m_types, scratch, row, false))
        return CellNoRow;
    type = m_udbh->GetValueDataType(item);
    cell.Clear();
    if (!m_udbh->GetValue(item, row, column, cell))
        return CellNotCached;
    return CellRead;
}

namespace {

bool IsTextBase(CTI_CFG_DATA_TYPE base) { return base == 243 || base == 244 || base == 252; }

// The cell's 32-bit number, when it holds one.
bool CellNumber(const VARIANT& cell, long& number)
{
    switch (cell.vt) {
    case VT_I4: number = cell.lVal; return true;
    case VT_UI1: number = cell.bVal; return true;
    case VT_I2: number = cell.iVal; return true;
    case VT_UI2: number = cell.uiVal; return true;
    // Numbers above 0x7FFFFFFF turn negative in the 32-bit long.
    case VT_UI4: number = static_cast<long>(cell.ulVal); return true;
    case VT_INT: number = cell.intVal; return true;
    // VARIANT_TRUE is -1, so it is mapped to 1 to match the value of a two-valued type.
    case VT_BOOL: number = cell.boolVal ? 1 : 0; return true;
    default: return false;
    }
}

bool IsNumberList(const VARIANT& cell) { return cell.vt == (VT_ARRAY | VT_I4); }

} // namespace

bool CPbxFormat::FormatValue(CString& text, int, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row, int column) const
{
    if (!m_types)
        return false;
    COleVariant cell;
    // The call may replace type, so everything below works with the item's value type. Both
    // failures show "-", but a missing row counts as an answer (true) while an uncached cell does
    // not (false).
    switch (ReadCell(item, type, row, column, cell)) {
    case CellNoRow:
        text = "-";
        return true;
    case CellNotCached:
        text = "-";
        return false;
    default:
        break;
    }
    // A fundamental text shows as it stands: it needs no type object, and a system
    // reports no fundamental types among its own.
    if (type == 247) {
        if (cell.vt == VT_BSTR)
            text = CString(cell.bstrVal);
        return true;
    }
    const CPbxDataType* t = m_types->Find(item, type);
    if (!t)
        return false;
    const CTI_CFG_DATA_TYPE base = t->GetBaseType();
    const CPbxRestrictDataType* restricted =
        type != PBX_NO_TYPE ? dynamic_cast<const CPbxRestrictDataType*>(t) : nullptr;
    long number = 0;
    const bool hasNumber = CellNumber(cell, number);
    if (IsNumberList(cell)) {
        text = "-";
        SAFEARRAY* list = cell.parray;
        // These bounds describe an empty array. An empty, missing or multi-dimensional list shows
        // the "Off" text.
        LONG lower = 0, upper = -1;
        if (!list || SafeArrayGetDim(list) != 1 || FAILED(SafeArrayGetLBound(list, 1, &lower)) ||
            FAILED(SafeArrayGetUBound(list, 1, &upper)) || upper < lower) {
            text = PbxGetText(PBX_TEXT_OFF);
        } else {
            // Only the first element is shown, formatted by the base type: a list of 12 and 15
            // gives the text of 12.
            long first = 0;
            if (FAILED(SafeArrayGetElement(list, &lower, &first)) || !m_types->Format(0, base, text, first))
                return false;
        }
    } else if (restricted && IsTextBase(base)) {
        // The dash remains for a cell that holds neither a string, null nor empty, such as a
        // number.
        text = "-";
        if (cell.vt == VT_NULL)
            text = PbxGetText(PBX_TEXT_OFF);
        else if (cell.vt == VT_BSTR)
            text = CString(cell.bstrVal);
        else if (cell.vt == VT_EMPTY)
            text.Empty();
    } else if (restricted && restricted->GetOption() == 0) {
        // With option 0 a null cell is a valid "Off".
        text = "-";
        if (cell.vt == VT_NULL)
            text = PbxGetText(PBX_TEXT_OFF);
        else if (!hasNumber || !m_types->Format(item, type, text, number))
            return false;
    } else if (restricted) {
        // With another option null is no number, so CellNumber has refused it and the call fails.
        if (!hasNumber || !m_types->Format(item, type, text, number))
            return false;
    } else if (dynamic_cast<const CPbxHybridDataType*>(t) || t->GetKind() == EDataTypeKind::Fundamental) {
        if (base != PBX_NO_TYPE && GetDataTypeKind(base) == EDataTypeKind::Fundamental) {
            if ((base == 241 || base == 242) && hasNumber)
                text.Format("%d", static_cast<int>(number));
        } else {
            text = "-";
            // The result is not checked: a number that the type cannot format still ends in true.
            if (hasNumber)
                m_types->Format(item, type, text, number);
        }
    } else {
        text = "-";
        if (!hasNumber || !m_types->Format(item, type, text, number))
            return false;
    }
    // The type's display format is applied last, so it also sees "-" and the "Off" text. The type
    // 247 branch and the failures return before it.
    t->GetFormat().FormatValue(text);
    return true;
}

bool CPbxFormat::FormatItemValue(CString& text, int reserved, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row,
                                 int column) const
{
    const bool shown = FormatValue(text, reserved, item, type, row, column);
    // The item's format goes over the type's format, and is left out when the cell could not be
    // shown.
    if (shown) {
        if (const CPbxConfigurationItem* entry = m_items->Find(item))
            entry->GetDataFormat().FormatValue(text);
    }
    return shown;
}

bool CPbxFormat::GetCellValue(long* value, int, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row, int column) const
{
    if (!value || !m_types)
        return false;
    COleVariant cell;
    // A row that does not exist fails here too, although FormatValue answers true for it.
    if (ReadCell(item, type, row, column, cell) != CellRead)
        return false;
    const CPbxDataType* t = m_types->Find(item, type);
    if (!t)
        return false;
    // A restricted type on a text base is refused by its type, even if the cell happens to hold a
    // number.
    if (type != PBX_NO_TYPE && dynamic_cast<const CPbxRestrictDataType*>(t) && IsTextBase(t->GetBaseType()))
        return false;
    // Only numbers answer: a text's or a list's pointer is not a value.
    long number = 0;
    if (!CellNumber(cell, number))
        return false;
    *value = number;
    return true;
}

bool CPbxFormat::FormatTypedValue(CString& text, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, CTI_CFG_ID lookupItem,
                                  CTI_CFG_DATA_TYPE lookupType, long value) const
{
    if (!m_types)
        return false;
    const CPbxDataType* t = m_types->Find(item, type);
    CTI_CFG_DATA_TYPE used = type;
    if (t) {
        // If the direct base type is a restricted type with exclusions, the value is formatted by
        // that base instead of by the type itself. Deeper bases are not looked at.
        const CPbxRestrictDataType* base = dynamic_cast<const CPbxRestrictDataType*>(m_types->Find(t->GetBaseType()));
        if (base && base->HasExclusions())
            used = t->GetBaseType();
    }
    if (!m_types->Format(used, text, value))
        return false;
    // A lookup replaces the text made above and uses the value as a row: value 7 shows row 7,
    // column 0 of lookupItem. The item wins if both lookups are given. With only lookupType, item
    // 0 makes the row number itself the value of that type.
    if (lookupItem != 0)
        FormatItemValue(text, 0, lookupItem, PBX_NO_TYPE, static_cast<int>(value), 0);
    else if (lookupType != PBX_NO_TYPE)
        FormatItemValue(text, 0, 0, lookupType, static_cast<int>(value), 0);
    // The formats of the original type and item are applied after the lookup, so they act on the
    // text that is finally shown.
    if (t)
        t->GetFormat().FormatValue(text);
    if (const CPbxConfigurationItem* entry = m_items->Find(item))
        entry->GetDataFormat().FormatValue(text);
    return true;
}
