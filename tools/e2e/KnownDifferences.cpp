#include "KnownDifferences.h"

const std::vector<KnownDifference>& KnownDifferences()
{
    static const std::vector<KnownDifference> known = {
        {26, "value type 67 is never reported among the data types, so the link cannot lay its cells out"},
        {27, "value type 67 is never reported among the data types (the station trio 27-29)"},
        {165, "the value 410 does not fit the one byte of its storage type"},
        {9, "a fixed-point type with 0 decimals cannot carry the decimals the demonstration text holds"},
        {10, "a fixed-point type with 0 decimals cannot carry the decimals the demonstration text holds"},
        {81, "a digit string cannot carry the space the demonstration text holds"},
        {90, "a digit string cannot carry the space the demonstration text holds"},
        {1, "a digit string cannot carry the dash or space the demonstration text holds"},
        {194, "a digit string cannot carry the dash or space the demonstration text holds"},
        {108, "type 183 travels as packed digits, which the demonstration's time ranges do not fit"},
        {53, "a number list cannot carry the text the demonstration cell holds"},
        {70, "the demonstration holds a number as text in a cell of a number type"},
    };
    return known;
}

const char* KnownDifferenceReason(int item)
{
    for (const KnownDifference& known : KnownDifferences())
        if (known.item == item)
            return known.reason;
    return nullptr;
}
