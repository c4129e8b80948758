/*
 * Keeps the rows of a data type's values and turns a value into text by the source that m_mode
 * names. Rows arrive through AddValue, Copy or loading; ResolveTexts then picks the mode with
 * UpdateMode and fills in text ids, which Format reads back through GetText. Resolve table rows
 * before formatting, because a matched row hands its text id to PbxGetText as it stands.
 */
#include "PbxDataTypeTextMap.h"
#include "PbxTextSource.h"
#include "ValueTextTable.h"

void CPbxDataTypeTextMap::CMapDataRow::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}

void CPbxDataTypeTextMap::CMapDataRow::GetText(CString& text) const
{
    text = PbxGetText(m_textId);
}

void CPbxDataTypeTextMap::CMapDataRowArray::AddValue(long value)
{
    CMapDataRow row;
    row.m_value = COleVariant(value);
    row.m_textId = kUnresolved;
    Add(row);
}

bool CPbxDataTypeTextMap::CMapDataRowArray::HasValue(long value) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        // Only a VT_I4 row counts as holding the value; a VT_UI1 row with the same number does
        // not.
        const COleVariant& held = GetData()[i].m_value;
        if (V_VT(&held) == VT_I4 && V_I4(&held) == value)
            return true;
    }
    return false;
}

int CPbxDataTypeTextMap::CMapDataRowArray::ResetValues()
{
    const int count = static_cast<int>(GetSize());
    for (int i = 0; i < count; ++i)
        ElementAt(i).m_textId = kUnresolved;
    return count;
}

namespace {

bool RowMatches(const VARIANT& row, long value)
{
    if (row.vt == VT_I4)
        return row.lVal == value;
    // A byte row is compared with the low byte of the value, so 261 (0x105) finds the row holding
    // 5 and -1 finds the row holding 255.
    if (row.vt == VT_UI1)
        return row.bVal == static_cast<BYTE>(value & 0xFF);
    return false;
}

} // namespace

bool CPbxDataTypeTextMap::Format(const CPbxDataTypeSet*, CString& text, long value, bool) const
{
    switch (m_mode) {
    case ModeNumber:
        text.Format("%d", static_cast<int>(value));
        return true;
    case ModeTable:
        for (int i = 0; i < m_rows.GetSize(); ++i) {
            if (RowMatches(m_rows.GetData()[i].m_value, value)) {
                m_rows.GetData()[i].GetText(text);
                return true;
            }
        }
        return false;
    case ModeList: {
        // The value is a zero-based position here: with three rows, 0 to 2 are accepted and 3 is
        // refused before the array is touched.
        if (value < 0 || value >= m_rows.GetSize())
            return false;
        const VARIANT& row = m_rows.GetData()[value].m_value;
        if (row.vt == VT_BSTR)
            text = CString(row.bstrVal);
        else if (row.vt == VT_I4)
            text.Format("%d", static_cast<int>(row.lVal));
        else if (row.vt == VT_UI1)
            text.Format("%u", static_cast<unsigned>(row.bVal));
        return true;
    }
    default:
        return false;
    }
}

bool CPbxDataTypeTextMap::CMapDataRowArray::HoldsTexts() const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (V_VT(&GetData()[i].m_value) == VT_BSTR)
            return true;
    return false;
}

void CPbxDataTypeTextMap::UpdateMode()
{
    // The table names values. A type whose texts the system sent (the key functions
    // of type 68, say) has no values to look up: its rows stay what it shows, else no
    // value of it would have a text at all.
    if (FindValueTextRows(m_id, m_item) && !m_rows.HoldsTexts())
        m_mode = ModeTable;
    else if (m_mode == ModeNone)
        m_mode = ModeList;
}

bool CPbxDataTypeTextMap::ResolveTexts(int family)
{
    UpdateMode();
    if (m_mode != ModeTable)
        return false;
    bool resolved = false;
    for (int i = 0; i < m_rows.GetSize(); ++i) {
        CMapDataRow& row = m_rows.ElementAt(i);
        // A resolved row keeps its id even if another family is passed now; call ResetValues first
        // to switch families.
        if (row.m_textId != kUnresolved)
            continue;
        long value = 0;
        if (row.m_value.vt == VT_I4)
            value = row.m_value.lVal;
        else if (row.m_value.vt == VT_UI1)
            value = row.m_value.bVal;
        else
            continue;
        const CValueTextRow* match = FindValueTextRow(m_id, m_item, value, family);
        if (match) {
            // The result reports new ids of this call, so a second call with nothing left to
            // resolve answers false.
            row.m_textId = static_cast<DWORD>(match->textId);
            resolved = true;
        }
    }
    return resolved;
}

void CPbxDataTypeTextMap::Copy(const CPbxDataTypeTextMap& other)
{
    CopyBase(other);
    m_mode = other.m_mode;
    // Sizing first drops surplus rows and makes each ElementAt below valid.
    m_rows.SetSize(other.m_rows.GetSize());
    for (int i = 0; i < other.m_rows.GetSize(); ++i)
        m_rows.ElementAt(i) = other.m_rows.GetData()[i];
}
