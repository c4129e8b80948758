/*
 * Turns the telephone system's data-type records into descriptor objects and moves these to and
 * from an MFC archive. CreateForType picks the class by type id; SetFromRecord then fills the
 * object from raw bytes, or Serialize from its stored form. Each Serialize override calls the base
 * first, so the type id leads the stored form, and reads its fields in the order it writes them.
 * Variable parts are stored as a count followed by that many bytes.
 */
#include "DataTypeInterface.h"

void CDataTypeInterface::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_typeId;
    else
        ar >> m_typeId;
}

void CDataTypeInterface::ReadExact(CArchive& ar, void* buffer, UINT size)
{
    // CArchive::Read answers a short count at the end of the data instead of failing, so the
    // shortage becomes an exception here. Size 0 is skipped because an empty array has no buffer.
    if (size > 0 && ar.Read(buffer, size) != size)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

// The object is allocated with new and belongs to the caller.
CDataTypeInterface* CDataTypeInterface::CreateForType(BYTE typeId)
{
    switch (GetDataTypeKind(typeId)) {
    case EDataTypeKind::Basic: return new CBasicDataTypeInterface(typeId);
    case EDataTypeKind::Hybrid: return new CHybridDataTypeInterface(typeId);
    case EDataTypeKind::Alias: return new CAliasDataTypeInterface(typeId);
    case EDataTypeKind::Restrict: return new CRestrictDataTypeInterface(typeId);
    default: return nullptr;
    }
}

namespace {

void StoreBytes(CArchive& ar, const CByteArray& bytes)
{
    if (bytes.GetSize() > 0)
        ar.Write(bytes.GetData(), static_cast<UINT>(bytes.GetSize()));
}

void CopyBytes(CByteArray& target, const BYTE* data, int count)
{
    target.SetSize(count);
    for (int i = 0; i < count; ++i)
        target.SetAt(i, data[i]);
}

} // namespace

// Record offsets below are relative to record byte 2 (the data passed in); the
// record's last byte is its continuation flag.

bool CBasicDataTypeInterface::SetFromRecord(const BYTE* data, int length)
{
    // Bytes 2-3 count, 4 base type, 5 not used, 6 .. the texts, then the flag: the
    // record is length + 2 bytes, its text length that less 7.
    const int textLength = length + 2 - 7;
    // Of the length bytes, 4 are head and 1 is the flag: length 9 gives 4 text bytes, data[4] to
    // data[7]. Length 5 is the shortest accepted and gives an empty list.
    if (!data || length < 4 || textLength < 0)
        return false;
    m_valueCount = static_cast<WORD>(data[0] | (data[1] << 8));
    m_baseType = data[2];
    CopyBytes(m_texts, data + 4, textLength);
    return true;
}

void CBasicDataTypeInterface::Serialize(CArchive& ar)
{
    CDataTypeInterface::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_valueCount << m_baseType << static_cast<DWORD>(m_texts.GetSize());
        StoreBytes(ar, m_texts);
        return;
    }
    DWORD length = 0;
    ar >> m_valueCount >> m_baseType >> length;
    // The length comes from the archive, so it is bounded before SetSize allocates memory for it.
    if (length > kMaxTextLength)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_texts.SetSize(length);
    ReadExact(ar, m_texts.GetData(), length);
}

bool CRestrictDataTypeInterface::SetFromRecord(const BYTE* data, int length)
{
    // Bytes 2 option, 3 maximum, 4 base type, 5 not used, 6 count m, 7 .. the values.
    if (!data || length < 5)
        return false;
    const int count = data[4];
    // Count 3 needs 9 bytes: 5 of head, 3 values, 1 flag. Testing before the first assignment
    // leaves the descriptor unchanged on refusal.
    if (5 + count + 1 > length)  // the values, then the continuation byte
        return false;
    m_option = data[0];
    m_maxCount = data[1];
    m_baseType = data[2];
    CopyBytes(m_excluded, data + 5, count);
    return true;
}

void CRestrictDataTypeInterface::Serialize(CArchive& ar)
{
    CDataTypeInterface::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_option << m_maxCount << m_baseType << static_cast<BYTE>(m_excluded.GetSize());
        StoreBytes(ar, m_excluded);
        return;
    }
    BYTE count = 0;
    ar >> m_option >> m_maxCount >> m_baseType >> count;
    m_excluded.SetSize(count);
    ReadExact(ar, m_excluded.GetData(), count);
}

bool CHybridDataTypeInterface::SetFromRecord(const BYTE* data, int length)
{
    // Bytes 2 member count k, 3 option (not copied), 4 .. the member ids.
    if (!data || length < 2)
        return false;
    const int count = data[0];
    if (2 + count + 1 > length)
        return false;
    CopyBytes(m_members, data + 2, count);
    return true;
}

void CHybridDataTypeInterface::Serialize(CArchive& ar)
{
    CDataTypeInterface::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(m_members.GetSize()) << m_secondByte;
        StoreBytes(ar, m_members);
        return;
    }
    BYTE count = 0;
    ar >> count >> m_secondByte;
    m_members.SetSize(count);
    ReadExact(ar, m_members.GetData(), count);
}

bool CAliasDataTypeInterface::SetFromRecord(const BYTE* data, int length)
{
    if (!data || length < 3)
        return false;
    m_baseType = static_cast<WORD>(data[0] | (data[1] << 8));
    return true;
}

void CAliasDataTypeInterface::Serialize(CArchive& ar)
{
    CDataTypeInterface::Serialize(ar);
    if (ar.IsStoring()) {
        // The stored form holds only the low byte, so a loaded base type lies in 0 to 255.
        ar << static_cast<BYTE>(m_baseType & 0xFF);
        return;
    }
    BYTE base = 0;
    ar >> base;
    m_baseType = base;
}
