// The demonstration data set against the figures it is known by: the shape of the
// master table, the cell counts and value kinds of every entry, the rules that tie
// items together, and the order of the reported data types.
#include "DemoDataTypes.h"
#include "DemoItemTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace DemoData;

namespace {

// Gives the rows of the first entry that FindItem meets, or null for an unknown item; CellOf and
// RowNumbers both test for that null.
const Cell* RowsOf(uint32_t item)
{
    const ItemEntry* entry = FindItem(ItemTable(), item);
    return entry ? entry->rows : nullptr;
}

// The cell of `item` at (row, column); fails the test when absent.
const Cell& CellOf(uint32_t item, int32_t row, int32_t column = 0)
{
    // Static, so that the reference returned after a failed search stays valid and the test can go
    // on to report more.
    static const Cell none = End();
    const Cell* rows = RowsOf(item);
    // Cells are searched by their row and column, not by index, because rows may be sparse. Null
    // rows skip the loop and end in the failure below.
    for (int i = 0; rows && !rows[i].IsEnd(); ++i)
        if (rows[i].row == row && rows[i].column == column)
            return rows[i];
    ADD_FAILURE() << "item " << item << " has no cell " << row << "/" << column;
    return none;
}

// Reads column 0. A wrong kind is reported but does not stop the test, and a null text becomes "",
// since a std::string must not be built from a null pointer.
std::string TextOf(uint32_t item, int32_t row)
{
    const Cell& cell = CellOf(item, row);
    EXPECT_EQ(ValueKind::Text, cell.kind) << "item " << item << " row " << row;
    return cell.text ? cell.text : "";
}

// Reads column 0 as well, so cells in other columns, as in items 27 and 165, have to be read
// through CellOf.
int32_t NumberOf(uint32_t item, int32_t row)
{
    const Cell& cell = CellOf(item, row);
    EXPECT_EQ(ValueKind::Number, cell.kind) << "item " << item << " row " << row;
    return cell.number;
}

// Lists the row of each cell in stored order, without removing repeats: an item with several
// columns names a row once per column, so item 165 would give 0, 0, 0, 0, 1, 1, 2, 3.
std::vector<int32_t> RowNumbers(uint32_t item)
{
    std::vector<int32_t> rows;
    const Cell* cells = RowsOf(item);
    for (int i = 0; cells && !cells[i].IsEnd(); ++i)
        rows.push_back(cells[i].row);
    return rows;
}

// One bit per kind lets the kinds of a whole entry be joined with "|" and compared in one step.
unsigned Bit(ValueKind kind) { return 1u << static_cast<unsigned>(kind); }

const unsigned NUM = Bit(ValueKind::Number);
const unsigned TXT = Bit(ValueKind::Text);
const unsigned EMP = Bit(ValueKind::Empty);
const unsigned NL = Bit(ValueKind::NumberList);
const unsigned TL = Bit(ValueKind::TextList);

// The end marker is not counted in cells, and a list counts as one cell whatever its length: item
// 92 with rows 0 to 60 has 61 cells, item 108 has 8. A row of kShapes has to change together with
// the data it describes.
struct EntryShape {
    int position;
    uint32_t item;
    int cells;
    unsigned kinds;  // the value kinds that occur in the entry
};

// Position, item, number of cells and value kinds of every entry of the table.
const EntryShape kShapes[] = {
    {0, 1, 5, TXT},
    {1, 2, 4, NL},
    {2, 3, 4, NL},
    {3, 4, 4, NL},
    {4, 5, 4, NL},
    {5, 194, 5, NUM | TXT},
    {6, 191, 4, NUM},
    {7, 7, 7, TXT},
    {8, 8, 7, TXT},
    {9, 6, 4, TXT},
    {10, 9, 4, TXT},
    {11, 10, 4, TXT},
    {12, 12, 4, NUM},
    {13, 11, 1, NUM},
    {14, 167, 1, NUM},
    {15, 16, 4, NUM},
    {16, 17, 4, NUM},
    {17, 18, 4, NUM},
    {18, 19, 4, NUM},
    {19, 23, 4, NUM},
    {20, 21, 4, NUM},
    {21, 20, 4, NUM},
    {22, 22, 4, NUM},
    {23, 14, 4, NUM},
    {24, 15, 4, NUM},
    {25, 26, 4, NUM},
    {26, 24, 4, NUM},
    {27, 25, 4, NUM},
    {28, 27, 40, NUM},
    {29, 28, 3, NUM},
    {30, 29, 3, TXT},
    {31, 13, 64, TXT},
    {32, 45, 4, TXT},
    {33, 46, 4, TXT},
    {34, 47, 7, TXT},
    {35, 48, 3, TXT},
    {36, 49, 4, TXT},
    {37, 50, 7, TXT},
    {38, 43, 4, NUM},
    {39, 44, 4, NUM},
    {40, 172, 1, NUM},
    {41, 55, 1, NUM},
    {42, 54, 4, NL},
    {43, 56, 10, NL},
    {44, 57, 10, TXT},
    {45, 58, 10, NL},
    {46, 59, 10, TXT},
    {47, 177, 1, NUM},
    {48, 30, 1, NUM},
    {49, 190, 1, NUM},
    {50, 196, 1, NUM},
    {51, 197, 1, NUM},
    {52, 65, 4, TXT},
    {53, 173, 4, TXT},
    {54, 64, 4, NL},
    {55, 109, 8, TXT},
    {56, 110, 8, NL},
    {57, 111, 30, TXT},
    {58, 112, 30, TXT},
    {59, 188, 10, NUM},
    {60, 113, 10, TXT},
    {61, 114, 10, TXT},
    {62, 115, 21, TXT},
    {63, 116, 80, NUM | EMP},
    {64, 117, 80, NL},
    {65, 118, 80, TXT},
    {66, 119, 80, TXT},
    {67, 170, 80, NUM | EMP},
    {68, 171, 80, NUM | EMP},
    {69, 69, 1, NUM},
    {70, 79, 1, TXT},
    {71, 81, 1, TXT},
    {72, 80, 1, TXT},
    {73, 70, 2, TXT},
    {74, 174, 1, TXT},
    {75, 72, 1, NUM},
    {76, 73, 1, TXT},
    {77, 75, 1, NUM},
    {78, 71, 1, NUM},
    {79, 184, 1, NUM},
    {80, 74, 1, NUM},
    {81, 76, 1, NUM},
    {82, 77, 1, NUM},
    {83, 78, 1, NUM},
    {84, 120, 1, NUM},
    {85, 191, 4, NUM},
    {86, 193, 1, NUM},
    {87, 85, 1, TXT},
    {88, 86, 1, TXT},
    {89, 87, 1, TXT},
    {90, 88, 1, TXT},
    {91, 82, 1, NUM},
    {92, 83, 1, NUM},
    {93, 185, 9, NUM},
    {94, 84, 1, TXT},
    {95, 186, 1, TXT},
    {96, 189, 1, NUM},
    {97, 92, 61, TXT},
    {98, 93, 1, NUM},
    {99, 94, 2, TXT},
    {100, 95, 1, NUM},
    {101, 96, 1, TXT},
    {102, 97, 4, NUM},
    {103, 98, 5, TXT},
    {104, 99, 5, TXT},
    {105, 100, 1, NUM},
    {106, 101, 1, TXT},
    {107, 102, 1, NUM},
    {108, 103, 1, TXT},
    {109, 104, 1, NUM},
    {110, 105, 1, TXT},
    {111, 89, 1, NUM},
    {112, 90, 4, TXT},
    {113, 91, 4, TXT},
    {114, 175, 1, NUM},
    {115, 192, 1, NUM},
    {116, 51, 1, TXT},
    {117, 52, 1, TXT},
    {118, 53, 4, TXT},
    {119, 108, 8, TL},
    {120, 106, 20, TXT},
    {121, 107, 20, TXT},
    {122, 67, 4, NUM},
    {123, 66, 4, NL},
    {124, 68, 4, NL},
    {125, 195, 2, TXT},
    {126, 33, 2, NUM},
    {127, 35, 2, NUM},
    {128, 31, 2, TXT},
    {129, 32, 2, NUM},
    {130, 41, 2, NUM},
    {131, 34, 2, TXT},
    {132, 168, 2, NUM},
    {133, 37, 2, NUM},
    {134, 169, 2, NUM},
    {135, 36, 2, TXT},
    {136, 42, 2, NUM},
    {137, 38, 2, TXT},
    {138, 39, 2, NUM},
    {139, 40, 1, NUM},
    {140, 60, 4, NUM},
    {141, 61, 4, NUM},
    {142, 62, 4, NL},
    {143, 63, 4, NL},
    {144, 183, 4, NUM},
    {145, 121, 4, NUM},
    {146, 122, 1, NUM},
    {147, 123, 1, NUM},
    {148, 124, 1, NUM},
    {149, 125, 1, NUM},
    {150, 126, 1, NUM},
    {151, 127, 1, NUM},
    {152, 128, 1, NUM},
    {153, 129, 1, NUM},
    {154, 130, 1, NUM},
    {155, 131, 1, NUM},
    {156, 132, 1, NUM},
    {157, 133, 1, NUM},
    {158, 134, 1, NUM},
    {159, 135, 1, NUM},
    {160, 136, 1, NUM},
    {161, 137, 1, NUM},
    {162, 138, 1, NUM},
    {163, 139, 1, NUM},
    {164, 140, 1, NUM},
    {165, 141, 1, NUM},
    {166, 142, 1, NUM},
    {167, 143, 1, NUM},
    {168, 144, 1, NUM},
    {169, 145, 1, NUM},
    {170, 146, 1, NUM},
    {171, 148, 1, NUM},
    {172, 149, 1, NUM},
    {173, 150, 1, NUM},
    {174, 151, 1, NUM},
    {175, 152, 1, NUM},
    {176, 153, 1, NUM},
    {177, 154, 1, NUM},
    {178, 155, 1, NUM},
    {179, 156, 1, NUM},
    {180, 157, 1, NUM},
    {181, 158, 1, NUM},
    {182, 159, 1, NUM},
    {183, 160, 1, NUM},
    {184, 161, 3, NUM},
    {185, 162, 2, NUM},
    {186, 163, 19, NUM},
    {187, 164, 2, NUM},
    {188, 165, 8, NUM},
    {189, 166, 3, NUM},
    {190, 198, 1, NUM},
};

} // namespace

TEST(DemoItemTable, HoldsEveryEntryWithItsCellCountAndValueKinds)
{
    // Both size checks are fatal because the loop indexes the table by the positions 0 to 190 and
    // the last check reads entry 191.
    ASSERT_EQ(191, ItemTableSize());
    ASSERT_EQ(191u, sizeof(kShapes) / sizeof(kShapes[0]));
    const ItemEntry* table = ItemTable();
    for (const EntryShape& shape : kShapes) {
        const ItemEntry& entry = table[shape.position];
        // Adds the position to each failure in the loop, as the bare numbers would not tell which
        // entry is meant.
        SCOPED_TRACE("position " + std::to_string(shape.position));
        EXPECT_EQ(shape.item, entry.item);
        EXPECT_EQ(shape.cells, CountCells(entry.rows));
        // Collects the kinds that really occur. Item 194 holds numbers and, in row 63, the text
        // "-", so its mask must be NUM | TXT; a missing kind fails just as an extra one does.
        unsigned kinds = 0;
        for (int i = 0; !entry.rows[i].IsEnd(); ++i)
            kinds |= Bit(entry.rows[i].kind);
        EXPECT_EQ(shape.kinds, kinds);
        EXPECT_EQ(0, entry.repeatCount);
    }
    // The end marker must follow the last entry directly, since the loops over the table in these
    // tests stop at it and not at a count.
    EXPECT_TRUE(table[191].IsEnd());
}

TEST(DemoItemTable, Holds190DistinctIdsAndLacksExactlyTheKnownGaps)
{
    // The set drops repeats: 191 entries give 190 ids because item 191 stands at two positions.
    // The same number follows from the range, 198 ids less the 8 gaps.
    std::set<uint32_t> ids;
    for (const ItemEntry* entry = ItemTable(); !entry->IsEnd(); ++entry)
        ids.insert(entry->item);
    EXPECT_EQ(190u, ids.size());

    const std::set<uint32_t> gaps = {147, 176, 178, 179, 180, 181, 182, 187};
    // The two sides are booleans: an id must be found exactly when it is not a gap. A new item
    // that fills a gap therefore needs its id taken out of the set above.
    for (uint32_t item = 1; item <= 198; ++item)
        EXPECT_EQ(gaps.count(item) == 0, FindItem(ItemTable(), item) != nullptr) << item;
    // Ids outside the range must give null: 0, the first ones past 198, both sides of the one-byte
    // limit and the largest 32-bit value.
    for (uint32_t item : {0u, 199u, 200u, 255u, 256u, 0xFFFFFFFFu})
        EXPECT_EQ(nullptr, FindItem(ItemTable(), item)) << item;
}

// A search starts at the entry it is given, so the second entry of item 191 is reached only from a
// position after 6. Both entries point to the same rows, which means either one serves the same
// cells. Starting behind the second entry, or on the end marker itself, must give null.
TEST(DemoItemTable, ServesItem191FromItsFirstEntryAndStopsAtTheEnd)
{
    const ItemEntry* table = ItemTable();
    EXPECT_EQ(&table[6], FindItem(table, 191));
    EXPECT_EQ(&table[85], FindItem(&table[7], 191));
    EXPECT_EQ(table[6].rows, table[85].rows);
    EXPECT_EQ(nullptr, FindItem(&table[86], 191));
    EXPECT_EQ(nullptr, FindItem(&table[191], 1));
}

TEST(DemoItemTable, RepeatsNoItem)
{
    // These are positions in the table, not item ids. Positions 6 and 85 are both listed, so both
    // entries of item 191 must carry the flag 0; positions outside the set must carry 1.
    const std::set<int> once = {6, 50, 51, 54, 74, 75, 85, 86, 111, 115, 123, 124, 190};
    for (int position = 0; position < ItemTableSize(); ++position)
        EXPECT_EQ(once.count(position) ? 0 : 1, ItemTable()[position].repeatFlag) << position;
}

// Compares rows in stored order, so moving a cell fails as well as losing one. In item 53 the
// first cell is row 1, and in items 7 and 8 row 498 comes straight after row 4, which is why a row
// must not be used as an index.
TEST(DemoItemTable, KeepsTheRowsThatItemsSkip)
{
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3, 63}), RowNumbers(1));
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3, 4, 498, 499}), RowNumbers(7));
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3, 4, 498, 499}), RowNumbers(8));
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 4}), RowNumbers(53));
    // One item mixes kinds: a text in row 63 and a number in row 3, each confirmed by the helper
    // that reads it.
    EXPECT_EQ("-", TextOf(194, 63));
    EXPECT_EQ(3, NumberOf(194, 3));
}

TEST(DemoItemTable, HoldsTheCellsOfMultiColumnItems)
{
    // Each triple is row, column, value. The value follows the column, 410 + 10 * column, and the
    // rows differ in which columns they have: row 0 has all four, row 1 the first two, rows 2 and
    // 3 one each.
    const int32_t ring[][3] = {{0, 0, 410}, {0, 1, 420}, {0, 2, 430}, {0, 3, 440},
                               {1, 0, 410}, {1, 1, 420}, {2, 2, 430}, {3, 3, 440}};
    const Cell* cells = RowsOf(165);
    // Read by index rather than through CellOf, so that the stored order is checked too. Together
    // with the end marker at index 8 this allows exactly eight cells.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ring[i][0], cells[i].row);
        EXPECT_EQ(ring[i][1], cells[i].column);
        EXPECT_EQ(ring[i][2], cells[i].number);
    }
    EXPECT_TRUE(cells[8].IsEnd());

    EXPECT_EQ(40, CountCells(RowsOf(27)));
    // Row 1 holds 21 in column 19 and 18 in column 21, so a mix-up of column and value would show
    // here.
    EXPECT_EQ(21, CellOf(27, 1, 19).number);
    EXPECT_EQ(18, CellOf(27, 1, 21).number);
    EXPECT_EQ(22, CellOf(27, 3, 18).number);
    EXPECT_EQ(255, CellOf(26, 1, 1).number);
}

TEST(DemoItemTable, FollowsTheRulesOfRowRanges)
{
    // The text is the row plus 10: row 0 gives "10" and row 63 gives "73".
    for (int32_t row = 0; row < 64; ++row)
        EXPECT_EQ(std::to_string(row + 10), TextOf(13, row));
    // The row is the last digit: row 9 gives "779" in item 57 and "789" in item 59.
    for (int32_t row = 0; row < 10; ++row) {
        EXPECT_EQ("77" + std::to_string(row), TextOf(57, row));
        EXPECT_EQ("78" + std::to_string(row), TextOf(59, row));
    }
    // The value grows by 10 with each id, starting at 10 for item 122. Item 147 does not exist,
    // yet the count runs on across it: item 146 has 250 and item 148 has 270, not 260.
    for (uint32_t item = 122; item <= 160; ++item) {
        if (item != 147) {
            EXPECT_EQ(static_cast<int32_t>(item - 121) * 10, NumberOf(item, 0)) << item;
        }
    }
    // Row 9 holds 399 and the next row goes down to 390, so rounding the first to an even ten
    // would fail here.
    EXPECT_EQ(399, NumberOf(163, 9));
    EXPECT_EQ(390, NumberOf(163, 10));
}

TEST(DemoItemTable, DialStringsJoinCarrierAndPrefixCodes)
{
    // Items 170 and 171 hold row numbers, not codes: 170 points into the codes of item 111 and 171
    // into those of item 113. Item 119 must be the carrier code followed by the prefix, and item
    // 118 the prefix alone. Carrier row 4, "0190075", with prefix row 2, "0511", would need
    // "01900750511". A change to a code therefore has to be carried into both text items.
    for (int32_t route = 0; route < 40; ++route) {
        const int32_t prefix = NumberOf(170, route);
        const int32_t carrier = NumberOf(171, route);
        EXPECT_EQ(TextOf(113, carrier) + TextOf(111, prefix), TextOf(119, route)) << route;
        EXPECT_EQ(TextOf(111, prefix), TextOf(118, route)) << route;
    }
    // The unused routes still have their cells, each empty in the manner of its item: the kind
    // Empty in the three number items, a list with count 0 in item 117, and "" in the two text
    // items.
    for (int32_t route = 40; route < 80; ++route) {
        for (uint32_t item : {116u, 170u, 171u})
            EXPECT_EQ(ValueKind::Empty, CellOf(item, route).kind) << item << " " << route;
        EXPECT_EQ(ValueKind::NumberList, CellOf(117, route).kind);
        EXPECT_EQ(0, CellOf(117, route).count);
        EXPECT_EQ("", TextOf(118, route));
        EXPECT_EQ("", TextOf(119, route));
    }
}

// Each destination code has the prefix its kind (item 188) names: 0 none, 1 the
// national prefix (item 87), 2 the international one (item 88). The LCR screen
// corrects every code that does not, and tells the user so, at each opening.
TEST(DemoItemTable, DestinationCodesMatchTheirKinds)
{
    // Taken from the data rather than written here, so the check follows a change of the regional
    // settings. With the present data they are "0" and "00".
    const std::string national = TextOf(87, 0), international = TextOf(88, 0);
    const auto startsWith = [](const std::string& code, const std::string& prefix) {
        // A code shorter than the prefix compares as different instead of failing: "0" does not
        // start with "00".
        return code.compare(0, prefix.size(), prefix) == 0;
    };
    // Walks the rows of item 188, which has 10, while item 111 has 30; codes in rows without a
    // kind are not checked.
    for (int32_t row : RowNumbers(188)) {
        const std::string code = TextOf(111, row);
        // An empty code has no prefix to compare, so its kind is left unchecked.
        if (code.empty())
            continue;
        const bool withInternational = startsWith(code, international);
        // The international prefix is tested first because "00" also starts with "0". A code such
        // as "0049" would otherwise count as both; "0511" fails the first test and counts as
        // national.
        const bool withNational = !withInternational && startsWith(code, national);
        switch (NumberOf(188, row)) {
        case 0:
            EXPECT_FALSE(withNational || withInternational) << "destination " << row << ": " << code;
            break;
        case 1:
            EXPECT_TRUE(withNational) << "destination " << row << ": " << code;
            break;
        case 2:
            EXPECT_TRUE(withInternational) << "destination " << row << ": " << code;
            break;
        default:
            ADD_FAILURE() << "destination " << row << " has no kind of type 88";
        }
    }
}

// A cell of a digit-string type (based on 243) travels as packed 4-bit codes: digits,
// "*" and "#" only. A space or another character would reach a telephone system
// changed (a space as 0) and be cut by the digit edits of the screens.
bool IsDigitStringType(uint32_t type)
{
    // Follows the bases from one restricted type to the next until 243 or a type outside this
    // table is reached. The first entry with the id decides, and the chain must not lead back to
    // itself, or the recursion would not end.
    for (int i = 0; i < RestrictTypes().count; ++i)
        if (RestrictTypes().types[i].id == type)
            return RestrictTypes().types[i].base == 243 || IsDigitStringType(RestrictTypes().types[i].base);
    // Basic types are looked at one level deep. An id found in neither table counts as not a digit
    // string.
    for (int i = 0; i < BasicTypes().count; ++i)
        if (BasicTypes().types[i].id == type)
            return BasicTypes().types[i].base == 243;
    return false;
}

TEST(DemoItemTable, DigitStringCellsHoldDigitsStarAndHashOnly)
{
    // The one cell known otherwise: the dash in row 63 of the MSN list (item 1), which
    // the serial line carries as "13" (a known difference of the chain's read).
    const std::set<std::pair<uint32_t, int32_t>> known = {{1, 63}};
    // Counts the texts examined, the exempt one included, for the check at the end.
    int checked = 0;
    for (const ItemEntry* entry = ItemTable(); !entry->IsEnd(); ++entry) {
        if (!IsDigitStringType(entry->valueType))
            continue;
        for (const Cell* cell = entry->rows; !cell->IsEnd(); ++cell) {
            // Gathers the texts of a cell so that one check serves both kinds: a Text gives one, a
            // TextList gives count of them, and other kinds leave the vector empty.
            std::vector<std::string> texts;
            if (cell->kind == ValueKind::Text)
                texts.push_back(cell->text);
            for (int i = 0; cell->kind == ValueKind::TextList && i < cell->count; ++i)
                texts.push_back(cell->texts[i]);
            for (const std::string& text : texts) {
                ++checked;
                // The exemption is tied to item and row together, so another bad text in item 1
                // still fails. An empty text passes, as it has no character outside the set.
                if (known.count({entry->item, cell->row}) == 0)
                    EXPECT_EQ(std::string::npos, text.find_first_not_of("0123456789*#"))
                        << "item " << entry->item << " row " << cell->row << ": \"" << text << "\"";
            }
        }
    }
    // Without this the test would pass with nothing checked if no entry were recognised as a
    // digit-string type.
    EXPECT_GT(checked, 0);
}

// Empty is a value here and not a missing cell: TextOf and CellOf fail when the cell is absent,
// and the kind must still be Text or TextList.
TEST(DemoItemTable, HoldsEmptyTextsAndEmptyListsAsValues)
{
    EXPECT_EQ("", TextOf(73, 0));
    EXPECT_EQ("", TextOf(45, 3));
    for (int32_t row : {1, 3, 6}) {
        EXPECT_EQ(ValueKind::TextList, CellOf(108, row).kind);
        EXPECT_EQ(0, CellOf(108, row).count);
    }
    const Cell& evening = CellOf(108, 5);
    // Fatal, because the next line reads the third text of the list.
    ASSERT_EQ(3, evening.count);
    EXPECT_STREQ("22002359", evening.texts[2]);
    EXPECT_EQ(0, CellOf(54, 3).count);
}

TEST(DemoDataTypes, Reports150TypesInClassOrder)
{
    // The total is the sum of the four classes, 81 + 64 + 1 + 4 = 150, and it counts types that
    // stand twice both times.
    EXPECT_EQ(150, DataTypeCount());
    ASSERT_EQ(81, BasicTypes().count);
    ASSERT_EQ(64, RestrictTypes().count);
    ASSERT_EQ(1, HybridTypes().count);
    ASSERT_EQ(4, PrimitiveTypes().count);
    // The ids at the ends of the tables pin their order; the fatal counts above make the indexes
    // 63 and 3 valid.
    EXPECT_EQ(29, BasicTypes().types[0].id);
    EXPECT_EQ(228, PrimitiveTypes().types[3].id);
    EXPECT_EQ(204, RestrictTypes().types[0].id);
    EXPECT_EQ(170, RestrictTypes().types[63].id);
}

TEST(DemoDataTypes, ReportsTheTypesThatStandTwice)
{
    // Pointers are gathered in table order, so index 0 is the entry that stands first. For type 68
    // that order matters, as its two entries differ.
    std::vector<const BasicType*> type68, type12;
    for (int i = 0; i < BasicTypes().count; ++i) {
        const BasicType& type = BasicTypes().types[i];
        if (type.id == 68)
            type68.push_back(&type);
        if (type.id == 12)
            type12.push_back(&type);
    }
    ASSERT_EQ(2u, type68.size());
    EXPECT_EQ(nullptr, type68[0]->textIds);
    EXPECT_EQ(64, type68[0]->count);
    ASSERT_NE(nullptr, type68[1]->textIds);
    EXPECT_EQ(244, type68[1]->base);
    // Fatal, since the checks below read up to index 65.
    ASSERT_EQ(66, type68[1]->textIdCount);
    // The ids checked follow 63000 + index, so index 60 gives 63060 and index 65 gives 63065.
    // Index 61 is the exception with 63172, and index 62 is back in step with 63062.
    EXPECT_EQ(63000u, type68[1]->textIds[0]);
    EXPECT_EQ(63060u, type68[1]->textIds[60]);
    EXPECT_EQ(63172u, type68[1]->textIds[61]);
    EXPECT_EQ(63062u, type68[1]->textIds[62]);
    EXPECT_EQ(63065u, type68[1]->textIds[65]);

    ASSERT_EQ(2u, type12.size());
    // Compares raw bytes, pointers included: the two entries must point to the same arrays, and
    // arrays with merely equal contents would fail.
    EXPECT_EQ(0, std::memcmp(type12[0], type12[1], sizeof(BasicType)));

    std::vector<const RestrictType*> type206;
    for (int i = 0; i < RestrictTypes().count; ++i)
        if (RestrictTypes().types[i].id == 206)
            type206.push_back(&RestrictTypes().types[i]);
    ASSERT_EQ(2u, type206.size());
    EXPECT_EQ(0, std::memcmp(type206[0], type206[1], sizeof(RestrictType)));
    // Checked on the first entry alone, as the comparison above holds the second to the same
    // bytes.
    EXPECT_EQ(4, type206[0]->firstExcluded);
    EXPECT_EQ(60, type206[0]->excludedCount);
}
