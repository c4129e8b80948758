// The abstract data type of configuration values. Every kind (basic, primitive,
// restricted, hybrid) checks, converts, counts and formats values; other types are
// always looked up by id in the data-type set passed to each operation.
#pragma once
#include "PbxTypes.h"
#include "DataFormat.h"

class CPbxDataTypeSet;

class CPbxDataType {
public:
    CPbxDataType();
    virtual ~CPbxDataType();

    // True at the first value (0 .. count-1) whose text equals text byte for byte.
    virtual bool IsValidText(const CPbxDataTypeSet* set, const char* text) const;
    // The type that actually applies to a value (hybrids answer with a member).
    virtual CTI_CFG_DATA_TYPE GetValueType(const CPbxDataTypeSet* set, long value, bool byIndex) const;
    // Writes the text of the value; false when the type does not accept it.
    virtual bool Format(const CPbxDataTypeSet* set, CString& text, long value, bool byIndex) const = 0;
    // Number of values, -1 when unbounded.
    virtual int GetCount(const CPbxDataTypeSet* set) const = 0;
    virtual long ValueToIndex(const CPbxDataTypeSet* set, long value) const;
    virtual long IndexToValue(const CPbxDataTypeSet* set, long index) const;
    virtual int GetIndexCount(const CPbxDataTypeSet* set) const;
    virtual CTI_CFG_DATA_TYPE GetBaseType() const;
    virtual CTI_CFG_DATA_TYPE GetFundamentalType(const CPbxDataTypeSet* set) const;
    virtual void SetBaseType(CTI_CFG_DATA_TYPE base);
    // Copies other (of the same class) into this object; returns this.
    virtual CPbxDataType* Assign(const CPbxDataType& other) = 0;
    // Names the type and attaches it to the set (set may be null).
    virtual void Create(CPbxDataTypeSet* set, CTI_CFG_DATA_TYPE id, CTI_CFG_ID item);
    // Recomputes data derived from other types of the set.
    virtual void Attach(CPbxDataTypeSet* set);
    // Item, own id and base type as three 32-bit words.
    virtual void Serialize(CArchive& ar);

    CTI_CFG_DATA_TYPE GetId() const { return m_id; }
    CTI_CFG_ID GetItem() const { return m_item; }
    EDataTypeKind GetKind() const { return GetDataTypeKind(m_id); }
    CDataFormat& GetFormat() { return m_format; }
    const CDataFormat& GetFormat() const { return m_format; }
    bool IsPrimitive() const;
    void CopyBase(const CPbxDataType& other);

protected:
    CPbxDataType(const CPbxDataType&) = default;
    CPbxDataType& operator=(const CPbxDataType&) = default;

    // The type whose index maps answer for this one: the first restricted or hybrid
    // type down the base chain, or null for the identity. Chains that loop (type 241
    // is its own base) or reach a fundamental or missing type end at null.
    const CPbxDataType* FindIndexMapOwner(const CPbxDataTypeSet* set) const;

    CDataFormat m_format;
    CTI_CFG_DATA_TYPE m_baseType;
    CTI_CFG_DATA_TYPE m_id;
    CTI_CFG_ID m_item;
};

// Bounds the depth of walks through types that refer to each other. Type data
// comes from the telephone system or a backup, so a chain may loop; every walk
// that follows base or member ids holds one of these and gives up beyond the limit.
class CPbxTypeWalkGuard {
public:
    CPbxTypeWalkGuard();
    ~CPbxTypeWalkGuard();
    bool TooDeep() const;
    CPbxTypeWalkGuard(const CPbxTypeWalkGuard&) = delete;
    CPbxTypeWalkGuard& operator=(const CPbxTypeWalkGuard&) = delete;
};
