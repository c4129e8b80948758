/*
 * Tells expected differences between the demonstration system's read and the read over the chain
 * from unexpected ones. Each table entry ties a block of cells in one item to the exact value text
 * on both sides and to a reason. ExplainDifference looks up a CellDifference, as Compare produces
 * it, and returns the matching entry or null. The pointer leads into a static table, so it stays
 * valid for later use, for example to print the entry with Text.
 */
#include "KnownDifferences.h"

#include <sstream>

namespace {

// The empty value depends on the item: `text ""` for item 8, `texts 0` for item 7, `numbers 0` for
// item 53 and `empty` for item 194.
const char* const kRowNotHeld =
    "a row the system does not hold travels as an empty value, because the cell stream carries no row numbers "
    "(the demonstration leaves such rows out)";
// The first figure of a list is its count, so "number 20" in item 14 comes back as "numbers 1 20".
const char* const kListOfOne =
    "a value of a restricted type always travels as a list, so a single number comes back as a list of one";
// With a count of zero the list has no members: `text ""` in items 73 and 195 becomes "numbers 0".
const char* const kEmptyTextAsEmptyList =
    "an empty text held in a cell of a restricted number type comes back as the empty list";
// In item 26 column 0 still arrives, as an empty list, while column 1 is missing. The entries for
// item 27 are all missing cells, from column 1 upwards.
const char* const kType67 =
    "value type 67 is never reported among the data types, so the link cannot lay the cells out (the station "
    "trio 27-29 and item 26)";
// What remains is the value modulo 256: in item 165, 430 becomes 174, 440 becomes 184 and 410
// becomes 154.
const char* const kOneByte = "the value does not fit the one byte of its storage type and travels cut to it";
// In item 165 row 1, columns 2 to 8 are absent from the demonstration's read and come back as
// "number 255".
const char* const kOneByteEmpty = "a cell the demonstration leaves out travels as the one-byte type's empty value 255";
// In item 10, "49.12" comes back as "49." and "3.20" as "3.", so even the text of a whole amount
// such as "60.00" in item 9 differs.
const char* const kFixedPoint =
    "a fixed-point type with 0 decimals cannot carry the decimals the demonstration text holds: they are cut, "
    "and the text read back ends with the separator";
// One reason covers two results: the dash in row 63 comes back as `text "13"` in item 1 but as
// "empty" in item 194.
const char* const kDigitsWithDash = "a digit string cannot carry the dash the demonstration text holds";
// The first range is the one that survives: row 0 of item 108 holds three and returns "01150530".
// A list of one keeps its range but loses the list form, and an empty list becomes an empty text.
const char* const kPackedTimeRanges =
    "type 183 travels as packed digits, which hold one time range of the demonstration's list only";
// The single number that arrives is the text's number modulo 256: 58261 is 227 * 256 + 149, and
// item 53 row 1 reads 149.
const char* const kNumberListText = "a number list cannot carry the text the demonstration cell holds";
// Item 70 has the same digit on both sides, `text "6"` and "number 6"; the kind word alone makes
// the texts differ.
const char* const kNumberAsText = "the demonstration holds a number as text in a cell of a number type";

} // namespace

// Values must be spelled exactly as DumpTable stores them, quotes and counts included, and a
// missing cell as the "(none)" that Compare writes. Row and column ranges of one item must not
// overlap, because the lookup stops at the first entry that covers a cell. Neighbouring cells
// share an entry only where both value texts are the same throughout, as in item 27 row 3, columns
// 8 to 18.
const std::vector<KnownDifference>& KnownDifferences()
{
    // item, rows, columns, the demonstration system's cell, the wire's, why
    static const std::vector<KnownDifference> known = {
        {1, 4, 62, 0, 0, "(none)", "text \"\"", kRowNotHeld},
        {1, 63, 63, 0, 0, "text \"-\"", "text \"13\"", kDigitsWithDash},
        {7, 5, 497, 0, 0, "(none)", "texts 0", kRowNotHeld},
        {8, 5, 497, 0, 0, "(none)", "text \"\"", kRowNotHeld},
        {9, 0, 0, 0, 0, "text \"60.00\"", "text \"60.\"", kFixedPoint},
        {9, 1, 1, 0, 0, "text \"10.00\"", "text \"10.\"", kFixedPoint},
        {9, 2, 2, 0, 0, "text \"20.00\"", "text \"20.\"", kFixedPoint},
        {9, 3, 3, 0, 0, "text \"40.00\"", "text \"40.\"", kFixedPoint},
        {10, 0, 0, 0, 0, "text \"49.12\"", "text \"49.\"", kFixedPoint},
        {10, 1, 1, 0, 0, "text \"3.20\"", "text \"3.\"", kFixedPoint},
        {10, 2, 2, 0, 0, "text \"15.30\"", "text \"15.\"", kFixedPoint},
        {10, 3, 3, 0, 0, "text \"33.40\"", "text \"33.\"", kFixedPoint},
        {14, 0, 0, 0, 0, "number 20", "numbers 1 20", kListOfOne},
        {14, 1, 1, 0, 0, "number 25", "numbers 1 25", kListOfOne},
        {14, 2, 2, 0, 0, "number 30", "numbers 1 30", kListOfOne},
        {14, 3, 3, 0, 0, "number 35", "numbers 1 35", kListOfOne},
        {26, 0, 1, 0, 0, "number 255", "numbers 0", kType67},
        {26, 0, 1, 1, 1, "number 255", "(none)", kType67},
        {26, 2, 2, 0, 0, "(none)", "numbers 0", kRowNotHeld},
        {27, 0, 0, 1, 1, "number 13", "(none)", kType67},
        {27, 0, 0, 2, 2, "number 14", "(none)", kType67},
        {27, 0, 0, 3, 3, "number 15", "(none)", kType67},
        {27, 0, 0, 4, 4, "number 16", "(none)", kType67},
        {27, 1, 1, 1, 1, "number 18", "(none)", kType67},
        {27, 1, 1, 2, 2, "number 19", "(none)", kType67},
        {27, 1, 1, 3, 3, "number 20", "(none)", kType67},
        {27, 1, 1, 4, 4, "number 21", "(none)", kType67},
        {27, 1, 1, 5, 5, "number 17", "(none)", kType67},
        {27, 1, 1, 6, 6, "number 18", "(none)", kType67},
        {27, 1, 1, 7, 7, "number 17", "(none)", kType67},
        {27, 1, 1, 19, 19, "number 21", "(none)", kType67},
        {27, 1, 1, 20, 20, "number 17", "(none)", kType67},
        {27, 1, 1, 21, 21, "number 18", "(none)", kType67},
        {27, 2, 2, 1, 1, "number 23", "(none)", kType67},
        {27, 2, 2, 2, 2, "number 24", "(none)", kType67},
        {27, 2, 2, 3, 3, "number 25", "(none)", kType67},
        {27, 2, 2, 4, 4, "number 26", "(none)", kType67},
        {27, 3, 3, 1, 1, "number 18", "(none)", kType67},
        {27, 3, 3, 2, 2, "number 19", "(none)", kType67},
        {27, 3, 3, 3, 3, "number 20", "(none)", kType67},
        {27, 3, 3, 4, 4, "number 21", "(none)", kType67},
        {27, 3, 3, 5, 5, "number 17", "(none)", kType67},
        {27, 3, 3, 6, 6, "number 18", "(none)", kType67},
        {27, 3, 3, 7, 7, "number 17", "(none)", kType67},
        {27, 3, 3, 8, 18, "number 22", "(none)", kType67},
        {35, 0, 1, 0, 0, "number 0", "numbers 1 0", kListOfOne},
        {42, 0, 0, 0, 0, "number 1", "numbers 1 1", kListOfOne},
        {42, 1, 1, 0, 0, "number 2", "numbers 1 2", kListOfOne},
        {53, 0, 0, 0, 0, "(none)", "numbers 0", kRowNotHeld},
        {53, 1, 1, 0, 0, "text \"58261\"", "numbers 1 149", kNumberListText},
        {53, 2, 2, 0, 0, "text \"58262\"", "numbers 1 150", kNumberListText},
        {53, 3, 3, 0, 0, "text \"58263\"", "numbers 1 151", kNumberListText},
        {53, 4, 4, 0, 0, "text \"58264\"", "numbers 1 152", kNumberListText},
        {67, 0, 0, 0, 0, "number 0", "numbers 1 0", kListOfOne},
        {67, 1, 1, 0, 0, "number 1", "numbers 1 1", kListOfOne},
        {67, 2, 2, 0, 0, "number 2", "numbers 1 2", kListOfOne},
        {67, 3, 3, 0, 0, "number 3", "numbers 1 3", kListOfOne},
        {69, 0, 0, 0, 0, "number 2", "numbers 1 2", kListOfOne},
        {70, 0, 1, 0, 0, "text \"6\"", "number 6", kNumberAsText},
        {73, 0, 0, 0, 0, "text \"\"", "numbers 0", kEmptyTextAsEmptyList},
        {76, 0, 0, 0, 0, "number 0", "numbers 1 0", kListOfOne},
        {77, 0, 0, 0, 0, "number 1", "numbers 1 1", kListOfOne},
        {78, 0, 0, 0, 0, "number 2", "numbers 1 2", kListOfOne},
        {108, 0, 0, 0, 0, "texts 3 \"01150530\" \"10301459\" \"21002330\"", "text \"01150530\"", kPackedTimeRanges},
        {108, 1, 1, 0, 0, "texts 0", "text \"\"", kPackedTimeRanges},
        {108, 2, 2, 0, 0, "texts 2 \"00000059\" \"04000515\"", "text \"00000059\"", kPackedTimeRanges},
        {108, 3, 3, 0, 0, "texts 0", "text \"\"", kPackedTimeRanges},
        {108, 4, 4, 0, 0, "texts 1 \"12002259\"", "text \"12002259\"", kPackedTimeRanges},
        {108, 5, 5, 0, 0, "texts 3 \"10451759\" \"19302045\" \"22002359\"", "text \"10451759\"", kPackedTimeRanges},
        {108, 6, 6, 0, 0, "texts 0", "text \"\"", kPackedTimeRanges},
        {108, 7, 7, 0, 0, "texts 1 \"12152259\"", "text \"12152259\"", kPackedTimeRanges},
        {165, 0, 0, 2, 2, "number 430", "number 174", kOneByte},
        {165, 0, 0, 3, 3, "number 440", "number 184", kOneByte},
        {165, 0, 0, 4, 8, "(none)", "number 255", kOneByteEmpty},
        {165, 0, 1, 0, 0, "number 410", "number 154", kOneByte},
        {165, 0, 1, 1, 1, "number 420", "number 164", kOneByte},
        {165, 1, 1, 2, 8, "(none)", "number 255", kOneByteEmpty},
        {165, 2, 2, 0, 1, "(none)", "number 255", kOneByteEmpty},
        {165, 2, 2, 2, 2, "number 430", "number 174", kOneByte},
        {165, 2, 2, 3, 8, "(none)", "number 255", kOneByteEmpty},
        {165, 3, 3, 0, 2, "(none)", "number 255", kOneByteEmpty},
        {165, 3, 3, 3, 3, "number 440", "number 184", kOneByte},
        {165, 3, 3, 4, 8, "(none)", "number 255", kOneByteEmpty},
        {175, 0, 0, 0, 0, "number 2", "numbers 1 2", kListOfOne},
        {194, 4, 62, 0, 0, "(none)", "empty", kRowNotHeld},
        {194, 63, 63, 0, 0, "text \"-\"", "empty", kDigitsWithDash},
        {195, 0, 1, 0, 0, "text \"\"", "numbers 0", kEmptyTextAsEmptyList},
    };
    return known;
}

// Prints the whole block the entry stands for, not the one cell that led to it; a single row
// appears as "rows 63-63".
std::string KnownDifference::Text() const
{
    std::ostringstream s;
    s << "item " << item << " rows " << firstRow << "-" << lastRow << " columns " << firstColumn << "-"
      << lastColumn << ": " << demoValue << " travels as " << wireValue << " (" << reason << ")";
    return s.str();
}

// The difference must have the demonstration's cell as expected and the chain's as actual; with
// the two reads swapped, the values would not match their entries.
const KnownDifference* ExplainDifference(const CellDifference& difference)
{
    // Position alone does not excuse a cell. Item 14 row 0 read as "numbers 1 20" is explained,
    // but "numbers 1 21" there gives null, so a changed value at a known place still shows up as
    // unexpected.
    for (const KnownDifference& known : KnownDifferences())
        if (known.Covers(difference.item, difference.row, difference.column))
            return difference.expected == known.demoValue && difference.actual == known.wireValue ? &known
                                                                                                  : nullptr;
    // No entry covers the cell, which the caller sees as the same null as a covered cell with
    // other values.
    return nullptr;
}
