/*
 * Holds the behaviour that data types share unless a kind overrides it, mostly walks down the
 * chain of base types. Each step looks up the next base id in the set passed in, so without a set
 * these walks yield no owner and no fundamental type. The walks here are bounded by a step count,
 * while CPbxTypeWalkGuard counts nested walks per thread.
 */
#include "PbxDataType.h"
#include "PbxDataTypeSet.h"

namespace {
thread_local int t_walkDepth = 0;
const int kMaxWalkDepth = 64;
}

CPbxTypeWalkGuard::CPbxTypeWalkGuard() { ++t_walkDepth; }
CPbxTypeWalkGuard::~CPbxTypeWalkGuard() { --t_walkDepth; }
// Guards alive on one thread share the count: 64 nested ones pass, the 65th reports true.
bool CPbxTypeWalkGuard::TooDeep() const { return t_walkDepth > kMaxWalkDepth; }

CPbxDataType::CPbxDataType() : m_baseType(PBX_NO_TYPE), m_id(PBX_NO_TYPE), m_item(0) {}

CPbxDataType::~CPbxDataType() {}

bool CPbxDataType::IsValidText(const CPbxDataTypeSet* set, const char* text) const
{
    const CString wanted(text ? text : "");
    // An unbounded type counts -1, so the loop does not run and no text is valid.
    const int count = GetCount(set);
    for (int value = 0; value < count; ++value) {
        CString candidate;
        if (Format(set, candidate, value, false) && candidate == wanted)
            return true;
    }
    return false;
}

CTI_CFG_DATA_TYPE CPbxDataType::GetValueType(const CPbxDataTypeSet*, long, bool) const { return m_id; }

const CPbxDataType* CPbxDataType::FindIndexMapOwner(const CPbxDataTypeSet* set) const
{
    if (!set)
        return nullptr;
    const CPbxDataType* current = this;
    // The self-reference tests catch only a type based on itself; the step limit ends longer
    // loops, such as two types based on each other.
    for (int step = 0; step < 256; ++step) {
        const CTI_CFG_DATA_TYPE base = current->m_baseType;
        if (base == current->m_id || GetDataTypeKind(base) == EDataTypeKind::Fundamental)
            return nullptr;
        const CPbxDataType* next = set->Find(base);
        if (!next || next == current)
            return nullptr;
        const EDataTypeKind kind = next->GetKind();
        if (kind == EDataTypeKind::Restrict || kind == EDataTypeKind::Hybrid)
            return next;
        current = next;
    }
    return nullptr;
}

long CPbxDataType::ValueToIndex(const CPbxDataTypeSet* set, long value) const
{
    const CPbxDataType* owner = FindIndexMapOwner(set);
    return owner ? owner->ValueToIndex(set, value) : value;
}

long CPbxDataType::IndexToValue(const CPbxDataTypeSet* set, long index) const
{
    const CPbxDataType* owner = FindIndexMapOwner(set);
    return owner ? owner->IndexToValue(set, index) : index;
}

int CPbxDataType::GetIndexCount(const CPbxDataTypeSet* set) const { return GetCount(set); }

CTI_CFG_DATA_TYPE CPbxDataType::GetBaseType() const { return m_baseType; }

CTI_CFG_DATA_TYPE CPbxDataType::GetFundamentalType(const CPbxDataTypeSet* set) const
{
    if (!set)
        return PBX_NO_TYPE;
    // Starts from the generic type the set holds under this id, not from this object; an id
    // unknown to the set gives PBX_NO_TYPE.
    const CPbxDataType* current = set->Find(m_id);
    for (int step = 0; current && step < 256; ++step) {
        const CTI_CFG_DATA_TYPE base = current->GetBaseType();
        if (GetDataTypeKind(base) == EDataTypeKind::Fundamental)
            return base;
        const CPbxDataType* next = set->Find(base);
        if (next == current)
            break;
        current = next;
    }
    return PBX_NO_TYPE;
}

void CPbxDataType::SetBaseType(CTI_CFG_DATA_TYPE base) { m_baseType = base; }

void CPbxDataType::Create(CPbxDataTypeSet* set, CTI_CFG_DATA_TYPE id, CTI_CFG_ID item)
{
    m_id = id;
    m_item = item;
    // Comes last so that an override sees the new id and item. The base type is not touched; set
    // it with SetBaseType.
    Attach(set);
}

void CPbxDataType::Attach(CPbxDataTypeSet*) {}

void CPbxDataType::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Reading below must keep this order; the display format is not part of the record.
        ar << static_cast<DWORD>(m_item) << static_cast<DWORD>(m_id) << static_cast<DWORD>(m_baseType);
    } else {
        DWORD item = 0, id = 0, base = 0;
        ar >> item >> id >> base;
        m_item = item;
        m_id = id;
        m_baseType = base;
    }
}

void CPbxDataType::CopyBase(const CPbxDataType& other)
{
    m_baseType = other.m_baseType;
    m_id = other.m_id;
    m_item = other.m_item;
}
