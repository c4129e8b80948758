/*
 * Builds the value list of an enumeration type from packed records, stored archives or a list of
 * language text ids. AddValues hands a record to the decoder for the base type, which collects the
 * values in a local list, counts on to the announced total if asked, and only then appends rows.
 * The mode decides whether digit strings and loaded rows are kept as they are or go through
 * AddValue as numbers. With m_useTextIds set, Format and GetCount use the text ids and ignore the
 * rows.
 */
#include "PbxBasicDataType.h"
#include "PbxTextSource.h"
#include "ValueTextTable.h"
#include <stdlib.h>
#include <string.h>

CPbxBasicDataType::CPbxBasicDataType() : m_useTextIds(false) {}

CPbxBasicDataType::CPbxBasicDataType(CTI_CFG_DATA_TYPE id, CTI_CFG_DATA_TYPE base, const BYTE* data, int length, int count)
    : m_useTextIds(false)
{
    Create(nullptr, id, 0);
    // AddValues chooses its decoder by m_baseType, so the base type has to be set first.
    SetBaseType(base);
    AddValues(data, length, count, true);
}

CPbxBasicDataType::CPbxBasicDataType(CTI_CFG_DATA_TYPE id, CTI_CFG_DATA_TYPE base, const CTextIdArray& textIds)
    : m_useTextIds(true)
{
    Create(nullptr, id, 0);
    SetBaseType(base);
    // Create picks the mode by table lookup, so list mode is set after it.
    m_mode = ModeList;
    m_textIds.Copy(textIds);
}

CPbxBasicDataType::CPbxBasicDataType(const CPbxBasicDataType& other)
    : CPbxDataType(), CPbxDataTypeTextMap(), m_useTextIds(false)
{
    Copy(other);
}

CPbxBasicDataType& CPbxBasicDataType::operator=(const CPbxBasicDataType& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CPbxBasicDataType::Copy(const CPbxBasicDataType& other)
{
    CopyBase(other);
    m_mode = other.m_mode;
    m_useTextIds = other.m_useTextIds;
    m_textIds.Copy(other.m_textIds);
    m_rows.SetSize(other.m_rows.GetSize());
    for (int i = 0; i < other.m_rows.GetSize(); ++i)
        m_rows.ElementAt(i) = other.m_rows.GetData()[i];
}

bool CPbxBasicDataType::Format(const CPbxDataTypeSet* set, CString& text, long value, bool byIndex) const
{
    if (m_useTextIds) {
        // The value is itself the position in the id list, so byIndex plays no part. Three ids
        // accept 0 to 2; outside that range text stays untouched.
        if (value < 0 || value >= m_textIds.GetSize())
            return false;
        text = PbxGetText(m_textIds.GetData()[value]);
        return true;
    }
    return CPbxDataTypeTextMap::Format(set, text, value, byIndex);
}

int CPbxBasicDataType::GetCount(const CPbxDataTypeSet*) const
{
    return m_useTextIds ? m_textIds.GetSize() : CPbxDataTypeTextMap::GetCount();
}

CPbxDataType* CPbxBasicDataType::Assign(const CPbxDataType& other)
{
    const CPbxBasicDataType* same = dynamic_cast<const CPbxBasicDataType*>(&other);
    // Another kind of data type is ignored without notice, leaving this object as it was.
    if (same)
        Copy(*same);
    return this;
}

void CPbxBasicDataType::Create(CPbxDataTypeSet* set, CTI_CFG_DATA_TYPE id, CTI_CFG_ID item)
{
    CPbxDataType::Create(set, id, item);
    m_mode = FindValueTextRows(id, item) ? ModeTable : ModeList;
}

void CPbxBasicDataType::Serialize(CArchive& ar)
{
    CPbxDataType::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_mode) << static_cast<DWORD>(m_rows.GetSize());
        for (int i = 0; i < m_rows.GetSize(); ++i)
            m_rows.ElementAt(i).Serialize(ar);
        return;
    }
    DWORD mode = 0, count = 0;
    ar >> mode >> count;
    // An unknown mode number from the archive becomes ModeNone rather than an invalid enum value.
    m_mode = mode <= ModeNumber ? static_cast<EMode>(mode) : ModeNone;
    // Each row takes at least two bytes in the archive, so a count beyond what any
    // type holds is a damaged file: the short read below then ends it with the
    // archive's exception instead of growing the list without bound.
    for (DWORD i = 0; i < count; ++i) {
        CMapDataRow row;
        row.Serialize(ar);
        if (m_mode == ModeTable) {
            // In table mode just the number is taken from the stored row, and AddValue builds the
            // row anew. A value that is neither VT_I4 nor VT_UI1 counts as 0.
            long value = row.m_value.vt == VT_I4 ? row.m_value.lVal : (row.m_value.vt == VT_UI1 ? row.m_value.bVal : 0);
            m_rows.AddValue(value);
        } else {
            m_rows.Add(row);
        }
    }
}

void CPbxBasicDataType::AddValues(const BYTE* data, int length, int count, bool fill)
{
    if (!data)
        length = 0;
    switch (m_baseType) {
    case 241: AddByteValues(data, length, count, fill); break;
    case 242: AddWordValues(data, length, count, fill); break;
    case 243: AddDigitValues(data, length, count, fill); break;
    case 244: AddTextValues(data, length, count, fill); break;
    default: break;
    }
}

int CPbxBasicDataType::MissingValues(int count, int given, int rowsBefore, bool fill) const
{
    if (!fill || given < 1)
        return 0;  // nothing to count on from
    // For a total of 10, with 4 rows present and 3 values in this record, 3 are missing. A result
    // above 0 implies given >= 1, which lets the callers index the last value sent.
    const int missing = count - rowsBefore - given;
    return missing > 0 ? missing : 0;
}

void CPbxBasicDataType::AddByteValues(const BYTE* data, int length, int count, bool fill)
{
    const int rowsBefore = static_cast<int>(m_rows.GetSize());
    CArray<long, long> values;
    int i = 0;
    while (i < length) {
        values.Add(data[i++]);
        // Only a 0xFF after a value is a separator: 01 FF 02 gives 1 and 2, while a 0xFF in value
        // position is the value 255.
        if (i < length && data[i] == 0xFF)
            ++i;  // separator
    }
    const int given = static_cast<int>(values.GetSize());
    const int missing = MissingValues(count, given, rowsBefore, fill);
    // Counting starts at the last value sent, not at the growing end, and wraps within a byte:
    // after 254 come 255 and 0.
    for (int k = 1; k <= missing; ++k)
        values.Add((values[given - 1] + k) & 0xFF);
    for (int v = 0; v < values.GetSize(); ++v)
        m_rows.AddValue(values[v]);
}

void CPbxBasicDataType::AddWordValues(const BYTE* data, int length, int count, bool fill)
{
    const int rowsBefore = static_cast<int>(m_rows.GetSize());
    CArray<long, long> values;
    int i = 0;
    while (i + 1 < length) {  // a lone trailing byte is not a value
        // The high byte comes first: 01 2C is 300.
        values.Add((static_cast<long>(data[i]) << 8) | data[i + 1]);
        i += 2;
        if (i < length && data[i] == 0xFF)
            ++i;
    }
    const int given = static_cast<int>(values.GetSize());
    const int missing = MissingValues(count, given, rowsBefore, fill);
    for (int k = 1; k <= missing; ++k)
        values.Add((values[given - 1] + k) & 0xFFFF);
    for (int v = 0; v < values.GetSize(); ++v)
        m_rows.AddValue(values[v]);
}

// Nibbles are read high first until one is 15 or the bytes run out. For 12 3F 45 6F the first call
// gives "123", answers 2 and leaves remaining at 2; the next gives "456". Nibbles 10, 13 and 14
// come out as two decimal digits.
int CPbxBasicDataType::DecodeDigitString(const BYTE* p, CString& out, int& remaining)
{
    out.Empty();
    int consumed = 0;
    bool ended = false;
    bool endedInLowNibble = false;
    while (remaining > 0 && !ended) {
        const BYTE byte = p[consumed];
        const int nibbles[2] = {byte >> 4, byte & 0x0F};
        for (int n = 0; n < 2; ++n) {
            const int nibble = nibbles[n];
            if (nibble == 15) {
                ended = true;
                endedInLowNibble = (n == 1);
                break;
            }
            if (nibble <= 9)
                out += static_cast<char>('0' + nibble);
            else if (nibble == 11)
                out += '*';
            else if (nibble == 12)
                out += '#';
            else {
                CString number;
                number.Format("%d", nibble);
                out += number;
            }
        }
        if (!ended) {
            ++consumed;
            --remaining;
        }
    }
    if (ended && remaining > 0) {
        // The string ended inside the current byte. A low nibble 15 belongs to it; a
        // byte that opens with 15 and goes on with a digit would otherwise never be
        // consumed, so it is taken too when this string consumed nothing else.
        if ((p[consumed] & 0x0F) == 0x0F || consumed == 0 || endedInLowNibble) {
            ++consumed;
            --remaining;
        }
        // Further 0xFF bytes are filler; left in place, they would decode as an additional empty
        // string on the next call.
        while (remaining > 0 && p[consumed] == 0xFF) {
            ++consumed;
            --remaining;
        }
    }
    return consumed;
}

void CPbxBasicDataType::AddDigitValues(const BYTE* data, int length, int count, bool fill)
{
    const int rowsBefore = static_cast<int>(m_rows.GetSize());
    CStringArray strings;
    int remaining = length;
    int offset = 0;
    while (remaining > 0) {
        CString text;
        // The call lowers remaining by what it answers, so offset + remaining stays equal to
        // length.
        offset += DecodeDigitString(data + offset, text, remaining);
        strings.Add(text);
    }
    const int given = static_cast<int>(strings.GetSize());
    const int missing = MissingValues(count, given, rowsBefore, fill);
    if (missing > 0) {
        CString last = strings[given - 1];
        CString prefix;
        // A leading * or # is set aside so that the rest can be counted: after "*21" come "*22"
        // and "*23".
        if (last.FindOneOf("*#") >= 0) {
            prefix = last.Left(1);
            last = last.Mid(1);
        }
        const long number = atol(last);
        for (int k = 1; k <= missing; ++k) {
            CString next;
            next.Format("%s%d", static_cast<const char*>(prefix), static_cast<int>(number + k));
            strings.Add(next);
        }
    }
    for (int s = 0; s < strings.GetSize(); ++s)
        AddValueText(strings[s]);
}

void CPbxBasicDataType::AddTextValues(const BYTE* data, int length, int count, bool fill)
{
    const int rowsBefore = static_cast<int>(m_rows.GetSize());
    CStringArray texts;
    int offset = 0;
    while (offset < length) {
        int end = offset;
        while (end < length && data[end] != 0)
            ++end;
        // The length is passed because the last text may end with the record instead of a zero
        // byte. Two zero bytes in a row give an empty text.
        texts.Add(CString(reinterpret_cast<const char*>(data + offset), end - offset));
        offset = end + 1;
    }
    const int given = static_cast<int>(texts.GetSize());
    const int missing = MissingValues(count, given, rowsBefore, fill);
    // atol reads a leading number, so "12" is followed by "13"; a text without one gives 0, and
    // counting starts at "1".
    const long number = given > 0 ? atol(texts[given - 1]) : 0;
    for (int k = 1; k <= missing; ++k) {
        CString next;
        next.Format("%d", static_cast<int>(number + k));
        texts.Add(next);
    }
    // These rows hold strings, so list mode replaces whatever Create chose, even when the record
    // had no text.
    m_mode = ModeList;
    for (int t = 0; t < texts.GetSize(); ++t)
        AddText(texts[t]);
}

void CPbxBasicDataType::AddValueText(const char* text)
{
    if (m_mode == ModeList)
        AddText(text);
    else
        m_rows.AddValue(atol(text));
}

void CPbxBasicDataType::AddText(const char* text)
{
    CMapDataRow row;
    row.m_value = COleVariant(text);
    row.m_textId = kTextRow;
    m_rows.Add(row);
}
