/*
 * Narrows a base data type by a list of excluded values and renumbers what is left without gaps.
 * Format decides whether a value is allowed and takes its text from the base type found in the
 * set. BuildIndexMaps runs Format over the base's values and fills two arrays, which ValueToIndex
 * and IndexToValue then read. Attach therefore has to run after the exclusions are complete and
 * the base type is in the set.
 */
#include "PbxRestrictDataType.h"
#include "PbxDataTypeSet.h"

CPbxRestrictDataType::CPbxRestrictDataType() : m_option(0), m_maxCount(0), m_validCount(0) {}

CPbxRestrictDataType::CPbxRestrictDataType(CTI_CFG_DATA_TYPE id, CTI_CFG_DATA_TYPE base, int option, int maxCount)
    : m_option(0), m_maxCount(0), m_validCount(0)
{
    Create(nullptr, id, 0);
    SetBaseType(base);
    SetOption(option);
    SetMaxCount(maxCount);
}

CPbxRestrictDataType::CPbxRestrictDataType(CTI_CFG_DATA_TYPE id, CTI_CFG_DATA_TYPE base, int option, int maxCount,
                                           int firstExcluded, int excludedCount)
    : CPbxRestrictDataType(id, base, option, maxCount)
{
    // Counts up from firstExcluded: 3 and 2 exclude the values 3 and 4. A count of 0 or less
    // excludes nothing.
    for (int i = 0; i < excludedCount; ++i)
        AddExcluded(firstExcluded + i);
}

CPbxRestrictDataType::CPbxRestrictDataType(const CPbxRestrictDataType& other)
    : CPbxDataType(), m_option(0), m_maxCount(0), m_validCount(0)
{
    Copy(other);
}

CPbxRestrictDataType& CPbxRestrictDataType::operator=(const CPbxRestrictDataType& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CPbxRestrictDataType::SetMaxCount(int maxCount) { m_maxCount = maxCount; }
void CPbxRestrictDataType::SetOption(int option) { m_option = option; }
int CPbxRestrictDataType::GetMaxCount() const { return m_maxCount; }
int CPbxRestrictDataType::GetOption() const { return m_option; }

void CPbxRestrictDataType::GetExcluded(CBaseIntArray& out) const
{
    for (int i = 0; i < m_excluded.GetSize(); ++i)
        out.Add(m_excluded.GetData()[i]);
}

void CPbxRestrictDataType::AddExcluded(int value) { m_excluded.Add(value); }

void CPbxRestrictDataType::Copy(const CPbxRestrictDataType& other)
{
    CopyBase(other);
    m_maxCount = other.m_maxCount;
    m_option = other.m_option;
    m_validCount = other.m_validCount;
    m_excluded.Copy(other.m_excluded);
    // The maps depend on the set, so they are dropped here. Until the next Attach both lookups
    // give -1, while GetIndexCount already reports the copied count.
    m_valueToIndex.RemoveAll();
    m_indexToValue.RemoveAll();
}

bool CPbxRestrictDataType::IsExcluded(long value) const
{
    for (int i = 0; i < m_excluded.GetSize(); ++i)
        if (m_excluded.GetData()[i] == value)
            return true;
    return false;
}

CTI_CFG_DATA_TYPE CPbxRestrictDataType::GetValueType(const CPbxDataTypeSet* set, long value, bool byIndex) const
{
    CPbxTypeWalkGuard guard;
    const CPbxDataType* base = set ? set->Find(m_baseType) : nullptr;
    // The comparison with this catches a type that names itself as its base, and the guard ends
    // longer chains. In these cases, or without a set, the type answers with its own id.
    if (!base || base == this || guard.TooDeep())
        return m_id;
    return base->GetValueType(set, value, byIndex);
}

bool CPbxRestrictDataType::Format(const CPbxDataTypeSet* set, CString& text, long value, bool byIndex) const
{
    CPbxTypeWalkGuard guard;
    if (guard.TooDeep())
        return false;
    if (byIndex)
        value = IndexToValue(set, value);
    if (IsExcluded(value))
        return false;
    const CPbxDataType* base = set ? set->Find(m_baseType) : nullptr;
    // Without a usable base the value still counts as allowed, and text stays as the caller passed
    // it.
    if (!base || base == this)
        return true;
    const CPbxRestrictDataType* restrictedBase = dynamic_cast<const CPbxRestrictDataType*>(base);
    if (!restrictedBase)
        return base->Format(set, text, value, false);
    if (restrictedBase->IsExcluded(value))
        return false;
    base->Format(set, text, value, false);
    return true;
}

int CPbxRestrictDataType::GetCount(const CPbxDataTypeSet* set) const
{
    CPbxTypeWalkGuard guard;
    if (!set || guard.TooDeep() || m_baseType == m_id)
        return -1;
    // Counts the values of the base, excluded ones included, because BuildIndexMaps has to walk
    // them all; GetIndexCount gives the reduced number.
    return set->GetCount(m_baseType);
}

long CPbxRestrictDataType::ValueToIndex(const CPbxDataTypeSet*, long value) const
{
    if (value < 0 || value >= m_valueToIndex.GetSize())
        return -1;
    return m_valueToIndex.GetData()[value];
}

long CPbxRestrictDataType::IndexToValue(const CPbxDataTypeSet*, long index) const
{
    if (index < 0 || index >= m_indexToValue.GetSize())
        return -1;
    return m_indexToValue.GetData()[index];
}

int CPbxRestrictDataType::GetIndexCount(const CPbxDataTypeSet*) const { return m_validCount; }

CPbxDataType* CPbxRestrictDataType::Assign(const CPbxDataType& other)
{
    const CPbxRestrictDataType* same = dynamic_cast<const CPbxRestrictDataType*>(&other);
    if (same)
        Copy(*same);
    return this;
}

void CPbxRestrictDataType::Attach(CPbxDataTypeSet* set)
{
    if (!set)
        return;
    BuildIndexMaps(set);
}

void CPbxRestrictDataType::BuildIndexMaps(const CPbxDataTypeSet* set)
{
    m_valueToIndex.RemoveAll();
    m_indexToValue.RemoveAll();
    // With a base of 5 values and 1 and 2 excluded, m_valueToIndex becomes 0, -1, -1, 1, 2,
    // m_indexToValue becomes 0, 3, 4 and m_validCount 3. A count of -1 skips the loop and leaves
    // both maps empty.
    const int count = GetCount(set);
    int nextIndex = 0;
    for (int value = 0; value < count; ++value) {
        CString scratch;
        // Format serves as the test and its text is thrown away. byIndex must be false, as the
        // maps it would read are just being rebuilt.
        if (Format(set, scratch, value, false)) {
            m_valueToIndex.Add(nextIndex++);
            m_indexToValue.Add(value);
        } else {
            m_valueToIndex.Add(-1);
        }
    }
    m_validCount = nextIndex;
}

void CPbxRestrictDataType::Serialize(CArchive& ar)
{
    CPbxDataType::Serialize(ar);
    if (ar.IsStoring()) {
        // Loading relies on the same order: option, maximum count, number of exclusions, then the
        // exclusions. The casts keep the bits, so -1 is written as 4294967295 and read back as -1.
        ar << static_cast<DWORD>(m_option) << static_cast<DWORD>(m_maxCount) << static_cast<DWORD>(m_excluded.GetSize());
        for (int i = 0; i < m_excluded.GetSize(); ++i)
            ar << static_cast<DWORD>(m_excluded.GetData()[i]);
        return;
    }
    DWORD option = 0, maxCount = 0, count = 0;
    ar >> option >> maxCount >> count;
    m_option = static_cast<int>(option);
    m_maxCount = static_cast<int>(maxCount);
    // A short archive ends this loop with the archive's exception.
    for (DWORD i = 0; i < count; ++i) {
        DWORD value = 0;
        ar >> value;
        AddExcluded(static_cast<int>(value));
    }
}
