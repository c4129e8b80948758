// The data types of the demonstration system as type objects: one array per class
// (basic, restricted, hybrid, primitive), each closed by a default-constructed element
// whose id is 255, and the type table that lists the four arrays in reporting order.
//
// Built from the constant data set the first time it is asked for, read only
// afterwards; the demonstration system hands out copies.
#pragma once
#include <PbxDataTypeSet.h>

namespace _MsgTransHdlVirtualConfigurationItem {

struct CDataTypeTableEntry {
    enum EClass { End, Basic, Restrict, Hybrid, Primitive };

    EClass typeClass;
    // The first element of the class's array (a CPbxBasicDataType, CPbxRestrictDataType,
    // CPbxHybridDataType or CPbxPrimitiveDataType as typeClass says); null at the end.
    const void* first;

    bool IsEnd() const { return first == nullptr; }

    // The element at `index` as its common part; id 255 at the closing element.
    const CPbxDataType& At(int index) const;

    // Adds a copy of the element at `index` to `set` with the add operation of its
    // class. The hybrid type goes in as a copy of its own, because the set empties the
    // member list of the object it is given.
    bool AddTo(CPbxDataTypeSet& set, int index) const;
};

// Four entries (basic, restricted, hybrid, primitive), then the end entry.
const CDataTypeTableEntry* GetDataTypeTable();

} // namespace _MsgTransHdlVirtualConfigurationItem
