/*
 * Holds the data types of the demonstration system as four compile-time tables and hands them out
 * as pointer and length pairs. Small constexpr builders fill the records, so that a table row
 * shows just the fields that differ. The order of the entries is the order of reporting, and ids
 * are not unique: 12 and 68 occur twice among the basic types and 206 twice among the restricted
 * ones. Static assertions pin the table sizes, which DataTypeCount adds up.
 */
#include "DemoDataTypes.h"

namespace DemoData {
namespace {

// The texts of the second type 68: the language texts of these ids, in order.
constexpr uint32_t kFeatureTextIds[] = {
    63000, 63001, 63002, 63003, 63004, 63005, 63006, 63007, 63008, 63009,
    63010, 63011, 63012, 63013, 63014, 63015, 63016, 63017, 63018, 63019,
    63020, 63021, 63022, 63023, 63024, 63025, 63026, 63027, 63028, 63029,
    63030, 63031, 63032, 63033, 63034, 63035, 63036, 63037, 63038, 63039,
    63040, 63041, 63042, 63043, 63044, 63045, 63046, 63047, 63048, 63049,
    63050, 63051, 63052, 63053, 63054, 63055, 63056, 63057, 63058, 63059,
    63060, 63172, 63062, 63063, 63064, 63065,
};
// The values of the text type are positions in the id list, so the order of the ids matters: 63172
// stands between 63060 and 63062 and is therefore value 61. Inserting an id shifts the values
// after it.
constexpr uint16_t kFeatureTextIdCount = sizeof(kFeatureTextIds) / sizeof(kFeatureTextIds[0]);
static_assert(kFeatureTextIdCount == 66, "type 68 has 66 texts");

// Byte values 0 .. count - 1.
constexpr BasicType Bytes(uint8_t id, uint16_t count)
{
    // One record byte, 0x00, is the first value and the rest are counted on from it: Bytes(29, 64)
    // covers 0 to 63.
    return BasicType{id, 241, {0x00, 0, 0}, 1, count, nullptr, 0};
}
// Any other record: base, record bytes, record length, count.
constexpr BasicType Record(uint8_t id, uint8_t base, uint8_t b0, uint8_t b1, uint8_t b2,
                           uint8_t length, uint16_t count)
{
    // The length tells how many of the three record bytes count; unused ones stay 0. The shorter
    // overloads differ in their number of arguments and fix the length at 1 or 2.
    return BasicType{id, base, {b0, b1, b2}, length, count, nullptr, 0};
}
constexpr BasicType Record(uint8_t id, uint8_t base, uint8_t b0, uint16_t count)
{
    return Record(id, base, b0, 0, 0, 1, count);
}
constexpr BasicType Record(uint8_t id, uint8_t base, uint8_t b0, uint8_t b1, uint16_t count)
{
    return Record(id, base, b0, b1, 0, 2, count);
}

// In the base 243 records a digit F ends a string. Type 38 has the bytes 0F 86 FF, which give "0"
// and "86"; counting on to four values adds "87" and "88". Type 9 has 77 0F, which gives "770" and
// runs to "779".
constexpr BasicType kBasicTypes[] = {
    Bytes(29, 64),
    Bytes(7, 64),
    Bytes(87, 3),
    Bytes(90, 4),
    Bytes(91, 100),
    Record(11, 242, 0x00, 0x00, 500),   // 0 to 499
    Bytes(20, 255),
    Record(0, 241, 0x01, 31),           // 1 to 31
    Bytes(18, 5),
    Bytes(22, 3),
    Bytes(27, 16),
    Bytes(63, 5),
    Bytes(43, 2),
    Bytes(60, 3),
    Record(75, 241, 0x0A, 0xFF, 64),    // 10 to 73
    Record(6, 243, 0x0F, 4),            // "0" to "3"
    Record(5, 243, 0x0F, 10),           // "0" to "9"
    Record(4, 243, 0x0F, 25),           // "0" to "24"
    Record(51, 243, 0x0F, 4),           // "0" to "3"
    Record(50, 243, 0x0F, 10),          // "0" to "9"
    Record(49, 243, 0x0F, 35),          // "0" to "34"
    Bytes(21, 8),
    Bytes(42, 8),
    Record(44, 243, 0x0F, 4),           // "0" to "3"
    Record(9, 243, 0x77, 0x0F, 10),     // "770" to "779"
    Bytes(10, 10),
    Record(31, 243, 0x78, 0x0F, 10),    // "780" to "789"
    Bytes(32, 10),
    Bytes(45, 2),
    Bytes(71, 3),
    Bytes(92, 2),
    Record(69, 243, 0x80, 0x1F, 4),     // "801" to "804"
    Bytes(39, 4),
    Record(38, 243, 0x0F, 0x86, 0xFF, 3, 4),  // "0", "86", "87", "88"
    Bytes(66, 4),
    Bytes(1, 80),
    Bytes(2, 21),
    Bytes(3, 3),
    Bytes(35, 10),
    Bytes(36, 30),
    Bytes(88, 3),
    Bytes(37, 8),
    Bytes(59, 8),
    Bytes(17, 2),
    Bytes(79, 255),
    Bytes(41, 5),
    Bytes(23, 3),
    Bytes(62, 2),
    Bytes(19, 24),
    Bytes(34, 7),
    Bytes(89, 3),
    Bytes(55, 62),
    Bytes(72, 62),
    Bytes(56, 4),
    Bytes(33, 2),
    Record(57, 241, 0x01, 12),          // 1 to 12
    Bytes(25, 5),
    Bytes(28, 4),
    Bytes(46, 4),
    Bytes(8, 3),
    Bytes(68, 64),
    BasicType{68, 244, {0, 0, 0}, 0, kFeatureTextIdCount, kFeatureTextIds, kFeatureTextIdCount},
    Bytes(61, 20),
    Bytes(24, 4),
    Bytes(47, 2),
    Bytes(48, 5),
    Bytes(52, 2),
    Record(53, 241, 0x01, 100),         // 1 to 100
    Record(78, 241, 0x01, 120),         // 1 to 120
    Bytes(77, 11),
    Bytes(30, 3),
    Bytes(12, 3),
    Bytes(13, 2),
    Bytes(14, 19),
    Bytes(15, 2),
    Bytes(16, 21),
    Bytes(12, 3),
    Bytes(73, 9),
    Record(26, 241, 0x0A, 0xFF, 64),    // 10 to 73
    Record(70, 243, 0x00, 0xFF, 64),    // "00", then "1" to "63"
    Record(58, 241, 0x01, 64),          // 1 to 64
};

// id, base, option, maximum count[, first excluded, number excluded].
constexpr RestrictType Restrict(uint8_t id, uint8_t base, int32_t option, int32_t maxCount)
{
    // An excluded count of 0 leaves the whole base type in place.
    return RestrictType{id, base, option, maxCount, 0, 0};
}
// Excludes the values 4 to 63.
constexpr RestrictType Restrict4To63(uint8_t id, uint8_t base, int32_t option, int32_t maxCount)
{
    // The last two fields are a start and a count, not a range: 4 + 60 - 1 = 63.
    return RestrictType{id, base, option, maxCount, 4, 60};
}

// A base may itself be restricted or hybrid, and may come later in the reporting order: 204 builds
// on the hybrid type 128, and 184 on 144 near the end of this table. A base id can therefore not
// always be resolved while the entries are still arriving.
constexpr RestrictType kRestrictTypes[] = {
    Restrict(204, 128, 1, 10),
    Restrict(208, 207, 0, 1),
    Restrict(184, 144, 0, 10),
    Restrict(160, 243, 0, 32),
    Restrict(180, 244, 0, 16),
    Restrict(167, 252, 0, 10),
    Restrict(168, 252, 0, 10),
    Restrict(158, 243, 1, 5),
    Restrict(157, 20, 0, 32),
    Restrict(210, 11, 0, 1),
    Restrict(161, 243, 0, 16),
    Restrict(162, 243, 0, 10),
    Restrict(186, 144, 0, 20),
    Restrict(153, 144, 0, 10),
    Restrict(171, 144, 0, 10),
    Restrict(191, 243, 1, 5),
    Restrict(192, 243, 1, 5),
    Restrict(179, 69, 1, 4),
    Restrict(197, 179, 1, 4),
    Restrict(193, 243, 1, 5),
    Restrict(147, 243, 0, 8),
    Restrict(146, 243, 0, 16),
    Restrict(148, 243, 8, 8),
    Restrict(149, 2, 0, 21),
    Restrict(174, 243, 0, 8),
    Restrict(175, 244, 0, 10),
    Restrict(176, 243, 0, 8),
    Restrict(177, 244, 0, 15),
    Restrict(178, 244, 0, 10),
    Restrict(196, 36, 0, 30),
    Restrict(183, 148, 0, 3),
    Restrict4To63(211, 70, 0, 1),
    Restrict(212, 211, 0, 1),
    Restrict4To63(205, 144, 0, 1),
    Restrict4To63(206, 144, 0, 1),
    Restrict(182, 243, 5, 5),
    Restrict(150, 243, 5, 5),
    Restrict(165, 244, 0, 16),
    Restrict(166, 243, 0, 8),
    Restrict(185, 243, 5, 5),
    Restrict(152, 243, 0, 10),
    Restrict(173, 243, 0, 10),
    Restrict(181, 243, 0, 5),
    Restrict(172, 243, 0, 5),
    Restrict(156, 244, 0, 3),
    Restrict(213, 244, 0, 20),
    Restrict(155, 244, 0, 10),
    Restrict(195, 243, 0, 5),
    Restrict(203, 252, 3, 10),
    Restrict(163, 243, 0, 5),
    Restrict(159, 243, 1, 5),
    Restrict4To63(206, 144, 0, 1),
    Restrict(190, 244, 0, 20),
    Restrict(164, 144, 0, 10),
    Restrict4To63(145, 26, 1, 1),
    Restrict(188, 144, 0, 10),
    Restrict(169, 144, 0, 64),
    Restrict(187, 244, 0, 16),
    Restrict(189, 244, 0, 16),
    Restrict(151, 243, 1, 20),
    Restrict(209, 47, 0, 1),
    Restrict4To63(144, 26, 1, 1),
    Restrict4To63(207, 70, 1, 1),
    Restrict(170, 243, 1, 20),
};

// The member order fixes the value order: first the values of 144, then "770" to "779" of type 9,
// then "780" to "789" of type 31.
constexpr HybridType kHybridTypes[] = {
    HybridType{128, {144, 9, 31}, 3, false},
};

constexpr PrimitiveType kPrimitiveTypes[] = {
    PrimitiveType{224, 240},
    PrimitiveType{225, 240},
    PrimitiveType{226, 242},
    PrimitiveType{228, 240},
};

// Takes the array by reference so that its length is deduced at compile time; a plain pointer
// would not compile.
template <typename T, int N>
constexpr int CountOf(const T (&)[N]) { return N; }

// Adding or removing an entry breaks the build until the number here is changed too.
static_assert(CountOf(kBasicTypes) == 81, "81 basic types");
static_assert(CountOf(kRestrictTypes) == 64, "64 restricted types");
static_assert(CountOf(kHybridTypes) == 1, "one hybrid type");
static_assert(CountOf(kPrimitiveTypes) == 4, "four primitive types");

} // namespace

// The lists point into constant data that lives as long as the program, so callers neither copy
// nor free them.
TypeList<BasicType> BasicTypes() { return {kBasicTypes, CountOf(kBasicTypes)}; }
TypeList<RestrictType> RestrictTypes() { return {kRestrictTypes, CountOf(kRestrictTypes)}; }
TypeList<HybridType> HybridTypes() { return {kHybridTypes, CountOf(kHybridTypes)}; }
TypeList<PrimitiveType> PrimitiveTypes() { return {kPrimitiveTypes, CountOf(kPrimitiveTypes)}; }

int DataTypeCount()
{
    // Counts entries, not different ids, so the repeated types are included: 81 + 64 + 1 + 4 =
    // 150.
    return CountOf(kBasicTypes) + CountOf(kRestrictTypes) + CountOf(kHybridTypes) +
           CountOf(kPrimitiveTypes);
}

} // namespace DemoData
