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

namespace {

bool IsEmptyValue(const std::string& value)
{
    return value == "text \"\"" || value == "texts 0" || value == "numbers 0" || value == "empty";
}

} // namespace

const char* SameValueInAnotherShape(const std::string& expected, const std::string& actual)
{
    if (expected == "(none)" && IsEmptyValue(actual))
        return "a row the system does not hold travels as an empty value, because the cell stream carries no row "
               "numbers (the demonstration leaves such rows out)";
    if (expected.compare(0, 7, "number ") == 0 && actual == "numbers 1 " + expected.substr(7))
        return "a value of a restricted type always travels as a list, so a single number comes back as a list of one";
    if (expected == "text \"\"" && actual == "numbers 0")
        return "an empty text held in a cell of a restricted number type comes back as the empty list";
    return nullptr;
}
