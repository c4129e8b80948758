/*
 * Converts the constant type records into type objects, one vector per class, and publishes them
 * through a table of untyped pointers. The class tag of a table entry decides which type the
 * pointer is cast back to, so tag and vector must stay paired. No lengths are stored: a reader
 * walks the table to its end entry and each array to the closing element with id 255.
 */
#include "DemoDataTypeTable.h"

#include "DemoDataTypes.h"

#include <vector>

namespace _MsgTransHdlVirtualConfigurationItem {
namespace {

CPbxBasicDataType MakeBasic(const DemoData::BasicType& t)
{
    // The pointer alone chooses the form: with a text id list, the record, length and count fields
    // are not used, even if the list is empty.
    if (t.textIds) {
        CPbxBasicDataType::CTextIdArray ids;
        for (int i = 0; i < t.textIdCount; ++i)
            ids.Add(t.textIds[i]);
        return CPbxBasicDataType(t.id, t.base, ids);
    }
    return CPbxBasicDataType(t.id, t.base, t.record, t.length, t.count);
}

CPbxRestrictDataType MakeRestrict(const DemoData::RestrictType& t)
{
    if (t.excludedCount > 0)
        return CPbxRestrictDataType(t.id, t.base, t.option, t.maxCount, t.firstExcluded,
                                    t.excludedCount);
    return CPbxRestrictDataType(t.id, t.base, t.option, t.maxCount);
}

CPbxHybridDataType MakeHybrid(const DemoData::HybridType& t)
{
    CPbxDataTypeIdArray members;
    for (int i = 0; i < t.memberCount; ++i)
        members.Add(t.members[i]);
    return CPbxHybridDataType(t.id, members, t.option);
}

CPbxPrimitiveDataType MakePrimitive(const DemoData::PrimitiveType& t)
{
    return CPbxPrimitiveDataType(t.id, t.base);
}

// The types of one class, closed by a default-constructed element (id 255).
template <class Type, class Record>
std::vector<Type> MakeArray(DemoData::TypeList<Record> records, Type (*make)(const Record&))
{
    std::vector<Type> types;
    // The extra place is for the closing element: three records give indexes 0 to 2 for the types
    // and index 3 for the element with id 255.
    types.reserve(records.count + 1);
    for (int i = 0; i < records.count; ++i)
        types.push_back(make(records.types[i]));
    types.emplace_back();
    return types;
}

// An object of this struct must not be copied: the copied vectors would have storage of their own,
// while the copied table would still point into the original's. For the same reason no vector may
// grow once the table is filled.
struct CDemoDataTypes {
    std::vector<CPbxBasicDataType> basic = MakeArray(DemoData::BasicTypes(), MakeBasic);
    std::vector<CPbxRestrictDataType> restrict = MakeArray(DemoData::RestrictTypes(), MakeRestrict);
    std::vector<CPbxHybridDataType> hybrid = MakeArray(DemoData::HybridTypes(), MakeHybrid);
    std::vector<CPbxPrimitiveDataType> primitive = MakeArray(DemoData::PrimitiveTypes(), MakePrimitive);
    CDataTypeTableEntry table[5] = {
        {CDataTypeTableEntry::Basic, basic.data()},
        {CDataTypeTableEntry::Restrict, restrict.data()},
        {CDataTypeTableEntry::Hybrid, hybrid.data()},
        {CDataTypeTableEntry::Primitive, primitive.data()},
        {CDataTypeTableEntry::End, nullptr},
    };
};

template <class Type>
const Type& Element(const void* first, int index)
{
    // The index steps by the size of Type, so Type must be the real element class; the common base
    // class would give wrong addresses.
    return static_cast<const Type*>(first)[index];
}

} // namespace

const CPbxDataType& CDataTypeTableEntry::At(int index) const
{
    // Must not be called on the end entry, whose null pointer would be indexed through the default
    // branch; test IsEnd first.
    switch (typeClass) {
    case Basic:
        return Element<CPbxBasicDataType>(first, index);
    case Restrict:
        return Element<CPbxRestrictDataType>(first, index);
    case Hybrid:
        return Element<CPbxHybridDataType>(first, index);
    case Primitive:
    default:
        return Element<CPbxPrimitiveDataType>(first, index);
    }
}

bool CDataTypeTableEntry::AddTo(CPbxDataTypeSet& set, int index) const
{
    // The index is not compared with the closing element, so the caller has to stop at id 255
    // before calling.
    switch (typeClass) {
    case Basic:
        return set.AddBasic(Element<CPbxBasicDataType>(first, index));
    case Restrict:
        return set.AddRestrict(Element<CPbxRestrictDataType>(first, index));
    case Hybrid: {
        CPbxHybridDataType copy(Element<CPbxHybridDataType>(first, index));
        return set.AddHybrid(copy);
    }
    case Primitive:
        return set.AddPrimitive(Element<CPbxPrimitiveDataType>(first, index));
    case End:
        break;
    }
    return false;
}

const CDataTypeTableEntry* GetDataTypeTable()
{
    // Built once, on first use (thread-safe): the arrays before the table that points
    // into them, since they are members declared in that order.
    static const CDemoDataTypes types;
    return types.table;
}

} // namespace _MsgTransHdlVirtualConfigurationItem
