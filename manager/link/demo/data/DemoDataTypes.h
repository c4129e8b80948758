// The data types of the demonstration system, as plain constant records: the
// arguments with which each type object is built, in the order in which the types are
// reported (all basic types, then the restricted, the hybrid and the primitive ones).
#pragma once
#include <cstdint>

namespace DemoData {

// A basic type. Built either from a value record as a telephone system sends it
// (bytes for base 241, big-endian words for 242, packed digit strings for 243),
// values counted on from the last one until `count` is reached; or, when `textIds`
// is set, from a list of language text ids (base 244), its values being the positions
// in that list.
struct BasicType {
    uint8_t id;
    uint8_t base;
    uint8_t record[3];
    uint8_t length;
    uint16_t count;
    const uint32_t* textIds;
    uint16_t textIdCount;
};

// A restricted type: its base type less `excludedCount` consecutive values from
// `firstExcluded`.
struct RestrictType {
    uint8_t id;
    uint8_t base;
    int32_t option;
    int32_t maxCount;
    int32_t firstExcluded;
    int32_t excludedCount;
};

// A hybrid type: the value ranges of its members joined in order.
struct HybridType {
    uint8_t id;
    uint8_t members[3];
    uint8_t memberCount;
    bool option;
};

// A primitive (alias) type.
struct PrimitiveType {
    uint8_t id;
    uint8_t base;
};

template <typename T>
struct TypeList {
    const T* types;
    int count;
};

TypeList<BasicType> BasicTypes();          // 81
TypeList<RestrictType> RestrictTypes();    // 64
TypeList<HybridType> HybridTypes();        // 1
TypeList<PrimitiveType> PrimitiveTypes();  // 4

// Total number of types reported: 150.
int DataTypeCount();

} // namespace DemoData
