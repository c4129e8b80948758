/*
 * Maps a number of the joined range to one member type and passes the work on to it. FindMember
 * walks the members in order and adds up their sizes; the callers subtract the start of the member
 * found, ask the member, and add the start again where a position is returned. Values and indexes
 * are counted separately, because a member can have fewer indexes than values. Members are held as
 * ids and looked up in the set on each call, so their order and current sizes define the ranges.
 */
#include "PbxHybridDataType.h"
#include "PbxDataTypeSet.h"

CPbxHybridDataType::CPbxHybridDataType() : m_option(false) {}

CPbxHybridDataType::CPbxHybridDataType(CTI_CFG_DATA_TYPE id, const CPbxDataTypeIdArray& members, bool option)
    : m_option(option)
{
    Create(nullptr, id, 0);
    m_members.Copy(members);
}

CPbxHybridDataType::CPbxHybridDataType(const CPbxHybridDataType& other) : CPbxDataType(), m_option(false)
{
    Copy(other);
}

CPbxHybridDataType& CPbxHybridDataType::operator=(const CPbxHybridDataType& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CPbxHybridDataType::Copy(const CPbxHybridDataType& other)
{
    CopyBase(other);
    m_option = other.m_option;
    m_members.Copy(other.m_members);
}

bool CPbxHybridDataType::FindMember(const CPbxDataTypeSet* set, long number, bool byIndex, CMemberRange& found) const
{
    if (!set)
        return false;
    long firstValue = 0;
    long firstIndex = 0;
    for (int m = 0; m < m_members.GetSize(); ++m) {
        const CPbxDataType* member = set->Find(m_members.GetData()[m]);
        // A type that lists itself is skipped as well, since asking it for its count would come
        // straight back here.
        if (!member || member == this)
            continue;  // missing members add nothing
        long count = member->GetCount(set);
        long indexCount = member->GetIndexCount(set);
        // A type without a count answers -1; taken as it is, that would shift each later member
        // down by one.
        if (count < 0)
            count = 0;
        if (indexCount < 0)
            indexCount = 0;
        const long first = byIndex ? firstIndex : firstValue;
        const long size = byIndex ? indexCount : count;
        // With members of 10 and 5 values, value 12 misses 0 to 9 and falls in 10 to 14, so the
        // second member is found with firstValue 10 and is later asked for its own value 2.
        if (number >= first && number < first + size) {
            found.type = member;
            found.firstValue = firstValue;
            found.firstIndex = firstIndex;
            found.count = count;
            found.indexCount = indexCount;
            return true;
        }
        // Both starts advance whichever range is searched, because the index maps find by one and
        // answer in the other.
        firstValue += count;
        firstIndex += indexCount;
    }
    return false;
}

CTI_CFG_DATA_TYPE CPbxHybridDataType::GetValueType(const CPbxDataTypeSet* set, long value, bool byIndex) const
{
    // Members can be hybrids themselves, and their ids could form a circle; the guard ends such a
    // walk.
    CPbxTypeWalkGuard guard;
    if (guard.TooDeep())
        return PBX_NO_TYPE;
    if (byIndex)
        value = IndexToValue(set, value);
    CMemberRange member;
    if (!FindMember(set, value, false, member))
        return PBX_NO_TYPE;
    return member.type->GetValueType(set, value - member.firstValue, false);
}

bool CPbxHybridDataType::Format(const CPbxDataTypeSet* set, CString& text, long value, bool byIndex) const
{
    CPbxTypeWalkGuard guard;
    if (guard.TooDeep())
        return false;
    if (byIndex)
        value = IndexToValue(set, value);
    CMemberRange member;
    if (!FindMember(set, value, false, member))
        return false;
    return member.type->Format(set, text, value - member.firstValue, false);
}

int CPbxHybridDataType::GetCount(const CPbxDataTypeSet* set) const
{
    CPbxTypeWalkGuard guard;
    if (!set || guard.TooDeep())
        return 0;
    int total = 0;
    for (int m = 0; m < m_members.GetSize(); ++m) {
        const CPbxDataType* member = set->Find(m_members.GetData()[m]);
        if (!member || member == this)
            continue;
        const int count = member->GetCount(set);
        // Negative counts and the type itself are left out just as in FindMember, so the covered
        // values are 0 to total - 1.
        if (count > 0)
            total += count;
    }
    return total;
}

long CPbxHybridDataType::ValueToIndex(const CPbxDataTypeSet* set, long value) const
{
    CPbxTypeWalkGuard guard;
    CMemberRange member;
    if (guard.TooDeep() || !FindMember(set, value, false, member))
        return kNotCovered;
    const long index = member.type->ValueToIndex(set, value - member.firstValue);
    // A value that its member excludes has no index; without this check the member's
    // -1 would land on the last index of the member before it.
    if (index < 0 || index >= member.indexCount)
        return kNotCovered;
    // For a member that starts at value 10 and index 8, value 12 is its value 2; if the member
    // gives that index 1, the result is 9.
    return index + member.firstIndex;
}

long CPbxHybridDataType::IndexToValue(const CPbxDataTypeSet* set, long index) const
{
    CPbxTypeWalkGuard guard;
    CMemberRange member;
    if (guard.TooDeep() || !FindMember(set, index, true, member))
        return kNotCovered;
    const long value = member.type->IndexToValue(set, index - member.firstIndex);
    // The same check in the other direction keeps a member's failure answer from becoming a value
    // of a neighbouring member.
    if (value < 0 || value >= member.count)
        return kNotCovered;
    return value + member.firstValue;
}

CPbxDataType* CPbxHybridDataType::Assign(const CPbxDataType& other)
{
    const CPbxHybridDataType* same = dynamic_cast<const CPbxHybridDataType*>(&other);
    // A type of another kind changes nothing, and the caller still gets this object back.
    if (same)
        Copy(*same);
    return this;
}

void CPbxHybridDataType::Serialize(CArchive& ar)
{
    CPbxDataType::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_option ? 1 : 0) << static_cast<DWORD>(m_members.GetSize());
        for (int i = 0; i < m_members.GetSize(); ++i)
            ar << static_cast<DWORD>(m_members.GetData()[i]);
        return;
    }
    DWORD option = 0, count = 0;
    ar >> option >> count;
    // Any stored number other than 1 loads as false.
    m_option = option == 1;
    for (DWORD i = 0; i < count; ++i) {
        DWORD member = 0;
        ar >> member;
        // Loaded members are appended in stored order, which fixes the value ranges; load into an
        // object whose list is empty.
        m_members.Add(member);
    }
}
