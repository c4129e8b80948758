/*
 * Gives a type built on a base type its texts, its count and its starting rows. Attach prepares
 * the rows and may set number mode, Format leaves the lookup to the text map, and GetCount derives
 * the range from the base type alone.
 */
#include "PbxPrimitiveDataType.h"

// Defined here because the cast needs the complete derived class.
bool CPbxDataType::IsPrimitive() const { return dynamic_cast<const CPbxPrimitiveDataType*>(this) != nullptr; }

CPbxPrimitiveDataType::CPbxPrimitiveDataType() {}

CPbxPrimitiveDataType::CPbxPrimitiveDataType(CTI_CFG_DATA_TYPE id, CTI_CFG_DATA_TYPE base)
{
    CPbxDataType::Create(nullptr, id, 0);
    SetBaseType(base);
}

CPbxPrimitiveDataType::CPbxPrimitiveDataType(const CPbxPrimitiveDataType& other)
    : CPbxDataType(), CPbxDataTypeTextMap()
{
    Copy(other);
}

CPbxPrimitiveDataType& CPbxPrimitiveDataType::operator=(const CPbxPrimitiveDataType& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CPbxPrimitiveDataType::Copy(const CPbxPrimitiveDataType& other)
{
    CopyBase(other);
    CPbxDataTypeTextMap::Copy(other);
}

bool CPbxPrimitiveDataType::Format(const CPbxDataTypeSet* set, CString& text, long value, bool byIndex) const
{
    // The lookup result is dropped: a value without a text leaves text as passed and still answers
    // true. As a row type in CPbxFormat::ReadCell, such a type therefore accepts any row.
    CPbxDataTypeTextMap::Format(set, text, value, byIndex);
    return true;
}

int CPbxPrimitiveDataType::GetCount(const CPbxDataTypeSet*) const
{
    if (m_baseType == 241)
        return 256;
    if (m_baseType == 242)
        return 65536;
    // No fixed count; a hybrid that has this type as a member counts it as 0 values.
    return -1;
}

CPbxDataType* CPbxPrimitiveDataType::Assign(const CPbxDataType& other)
{
    const CPbxPrimitiveDataType* same = dynamic_cast<const CPbxPrimitiveDataType*>(&other);
    if (same)
        Copy(*same);
    return this;
}

void CPbxPrimitiveDataType::Attach(CPbxDataTypeSet* set)
{
    // Two-valued aliases on a base without a count get the values 0 and 1, once: the
    // set attaches its types on every download, and the rows must not grow with it.
    if ((m_id == 224 || m_id == 225 || m_id == 228) && GetCount(set) < 1) {
        for (long value = 0; value <= 1; ++value)
            if (!m_rows.HasValue(value))
                m_rows.AddValue(value);
    }
    // Number mode needs no rows. A later UpdateMode keeps it unless the value-text table names
    // this type and the rows hold no texts.
    if (m_baseType == 240 || m_baseType == 241 || m_baseType == 242)
        m_mode = ModeNumber;
}
