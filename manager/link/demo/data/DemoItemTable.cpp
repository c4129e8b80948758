/*
 * Joins the separate cell lists into one master table that gives each item its row, column and
 * value type, its cells and its repeat flag. The table and each cell list end with a marker entry,
 * and the loops here rely on those markers instead of on a length. Readers either walk the table
 * from ItemTable to the end entry, as the export does, or look up a single item with FindItem and
 * measure its cells with CountCells. All of it is constant data, so nothing has to be set up first
 * and the functions change no state.
 */
#include "DemoItemTable.h"
#include "DemoItemsConfigurations.h"
#include "DemoItemsDoorSensorsTimers.h"
#include "DemoItemsGroups.h"
#include "DemoItemsLeastCostRouting.h"
#include "DemoItemsServices.h"
#include "DemoItemsSettings.h"

namespace DemoData {
namespace {

// Stands for "no type" in a column of the table. Do not write 0 instead: 0 is the id of a basic
// type with the values 1 to 31, which items 11 and 102 use as their value type. Just four items
// have a column type: 24, 26 and 27 have 67, and 165 has 73.
constexpr uint32_t N = NoType;

// An entry whose repeat flag is `repeat` and whose repeat count is 0.
constexpr ItemEntry Item(uint32_t item, uint32_t rowType, uint32_t columnType,
                         uint32_t valueType, const Cell* rows, int32_t repeat)
{
    // The entry refers to the cell list by pointer and does not copy it, so the list must have
    // static storage and be closed by an end marker. The order of the arguments matters, since the
    // four leading numbers have the same type and the compiler would not notice a swap. For item
    // 26 they are 26, 55, 67 and 157: item, row type, column type and value type.
    return ItemEntry{item, rowType, columnType, valueType, rows, repeat, 0};
}

// Columns: position in the table; item, row type, column type, value type, rows,
// repeat flag.
constexpr ItemEntry kItemTable[] = {
    // Configurations, Day Incoming, Night Incoming
    /*   0 */ Item(1, 70, N, 170, kItem1, 1),
    /*   1 */ Item(2, 29, N, 204, kItem2, 1),
    /*   2 */ Item(3, 29, N, 204, kItem3, 1),
    /*   3 */ Item(4, 29, N, 188, kItem4, 1),
    /*   4 */ Item(5, 29, N, 204, kItem5, 1),
    /*   5 */ Item(194, 29, N, 90, kItem194, 1),
    /*   6 */ Item(191, 29, N, 91, kItem191, 0),
    // Phonebook
    /*   7 */ Item(7, 11, N, 180, kItem7, 1),
    /*   8 */ Item(8, 11, N, 160, kItem8, 1),
    // Extensions
    /*   9 */ Item(6, 144, N, 180, kItem6, 1),
    // Call Charge Accounts
    /*  10 */ Item(9, 144, N, 168, kItem9, 1),
    /*  11 */ Item(10, 144, N, 167, kItem10, 1),
    /*  12 */ Item(12, 144, N, 228, kItem12, 1),
    /*  13 */ Item(11, N, N, 0, kItem11, 1),
    /*  14 */ Item(167, N, N, 228, kItem167, 1),
    // Extension settings and key programming
    /*  15 */ Item(16, 144, N, 22, kItem16, 1),
    /*  16 */ Item(17, 144, N, 18, kItem17, 1),
    /*  17 */ Item(18, 144, N, 27, kItem18, 1),
    /*  18 */ Item(19, 144, N, 60, kItem19, 1),
    /*  19 */ Item(23, 144, N, 228, kItem23, 1),
    /*  20 */ Item(21, 144, N, 228, kItem21, 1),
    /*  21 */ Item(20, 144, N, 228, kItem20, 1),
    /*  22 */ Item(22, 144, N, 228, kItem22, 1),
    /*  23 */ Item(14, 144, N, 210, kItem14, 1),
    /*  24 */ Item(15, 144, N, 58, kItem15, 1),
    /*  25 */ Item(26, 55, 67, 157, kItem26, 1),
    /*  26 */ Item(24, 144, 67, 63, kItem24, 1),
    /*  27 */ Item(25, 144, N, 241, kItem25, 1),
    /*  28 */ Item(27, 144, 67, 241, kItem27, 1),
    /*  29 */ Item(28, 144, N, 241, kItem28, 1),
    /*  30 */ Item(29, 144, N, 170, kItem29, 1),
    // Flexible Number
    /*  31 */ Item(13, 75, N, 158, kItem13, 1),
    // Permission Lists, Prohibition Lists
    /*  32 */ Item(45, 6, N, 161, kItem45, 1),
    /*  33 */ Item(46, 5, N, 161, kItem46, 1),
    /*  34 */ Item(47, 4, N, 161, kItem47, 1),
    /*  35 */ Item(48, 51, N, 162, kItem48, 1),
    /*  36 */ Item(49, 50, N, 162, kItem49, 1),
    /*  37 */ Item(50, 49, N, 162, kItem50, 1),
    // Category Day, Category Night
    /*  38 */ Item(43, 144, N, 21, kItem43, 1),
    /*  39 */ Item(44, 144, N, 42, kItem44, 1),
    // Pickup Group, Call Group, Hunting Group
    /*  40 */ Item(172, N, N, 228, kItem172, 1),
    /*  41 */ Item(55, N, N, 58, kItem55, 1),
    /*  42 */ Item(54, 44, N, 186, kItem54, 1),
    /*  43 */ Item(56, 9, N, 153, kItem56, 1),
    /*  44 */ Item(57, 10, N, 191, kItem57, 1),
    /*  45 */ Item(58, 32, N, 171, kItem58, 1),
    /*  46 */ Item(59, 32, N, 192, kItem59, 1),
    // ISDN
    /*  47 */ Item(177, N, N, 45, kItem177, 1),
    /*  48 */ Item(30, N, N, 71, kItem30, 1),
    /*  49 */ Item(190, N, N, 228, kItem190, 1),
    /*  50 */ Item(196, N, N, 228, kItem196, 0),
    /*  51 */ Item(197, N, N, 92, kItem197, 0),
    // Trunk Group, Flexible Number
    /*  52 */ Item(65, 39, N, 193, kItem65, 1),
    /*  53 */ Item(173, 66, N, 193, kItem173, 1),
    /*  54 */ Item(64, 39, N, 197, kItem64, 0),
    // Least-cost routing
    /*  55 */ Item(109, 37, N, 178, kItem109, 1),
    /*  56 */ Item(110, 37, N, 196, kItem110, 1),
    /*  57 */ Item(111, 36, N, 176, kItem111, 1),
    /*  58 */ Item(112, 36, N, 177, kItem112, 1),
    /*  59 */ Item(188, 36, N, 88, kItem188, 1),
    /*  60 */ Item(113, 35, N, 174, kItem113, 1),
    /*  61 */ Item(114, 35, N, 175, kItem114, 1),
    /*  62 */ Item(115, 2, N, 148, kItem115, 1),
    /*  63 */ Item(116, 1, N, 3, kItem116, 1),
    /*  64 */ Item(117, 1, N, 149, kItem117, 1),
    /*  65 */ Item(118, 1, N, 147, kItem118, 1),
    /*  66 */ Item(119, 1, N, 146, kItem119, 1),
    /*  67 */ Item(170, 1, N, 36, kItem170, 1),
    /*  68 */ Item(171, 1, N, 35, kItem171, 1),
    // System settings, General
    /*  69 */ Item(69, N, N, 212, kItem69, 1),
    /*  70 */ Item(79, N, N, 155, kItem79, 1),
    /*  71 */ Item(81, N, N, 170, kItem81, 1),
    /*  72 */ Item(80, N, N, 195, kItem80, 1),
    /*  73 */ Item(70, 17, N, 79, kItem70, 1),
    /*  74 */ Item(174, N, N, 203, kItem174, 0),
    /*  75 */ Item(72, N, N, 41, kItem72, 0),
    /*  76 */ Item(73, N, N, 205, kItem73, 1),
    /*  77 */ Item(75, N, N, 23, kItem75, 1),
    /*  78 */ Item(71, N, N, 228, kItem71, 1),
    /*  79 */ Item(184, N, N, 228, kItem184, 1),
    /*  80 */ Item(74, N, N, 62, kItem74, 1),
    /*  81 */ Item(76, N, N, 206, kItem76, 1),
    /*  82 */ Item(77, N, N, 206, kItem77, 1),
    /*  83 */ Item(78, N, N, 206, kItem78, 1),
    /*  84 */ Item(120, N, N, 8, kItem120, 1),
    // Second entry of item 191: never reached by a search from the start.
    /*  85 */ Item(191, 29, N, 91, kItem191, 0),
    /*  86 */ Item(193, N, N, 228, kItem193, 0),
    // Regional Settings
    /*  87 */ Item(85, N, N, 173, kItem85, 1),
    /*  88 */ Item(86, N, N, 152, kItem86, 1),
    /*  89 */ Item(87, N, N, 181, kItem87, 1),
    /*  90 */ Item(88, N, N, 172, kItem88, 1),
    /*  91 */ Item(82, N, N, 19, kItem82, 1),
    /*  92 */ Item(83, N, N, 34, kItem83, 1),
    /*  93 */ Item(185, 19, N, 34, kItem185, 1),
    /*  94 */ Item(84, N, N, 156, kItem84, 1),
    /*  95 */ Item(186, N, N, 213, kItem186, 1),
    /*  96 */ Item(189, N, N, 89, kItem189, 1),
    // Service Codes, Date and Time
    /*  97 */ Item(92, 55, N, 163, kItem92, 1),
    /*  98 */ Item(93, N, N, 56, kItem93, 1),
    /*  99 */ Item(94, 33, N, 159, kItem94, 1),
    /* 100 */ Item(95, N, N, 224, kItem95, 1),
    /* 101 */ Item(96, N, N, 250, kItem96, 1),
    // Hardware Settings, Emergency Numbers
    /* 102 */ Item(97, 144, N, 28, kItem97, 1),
    /* 103 */ Item(98, 25, N, 165, kItem98, 1),
    /* 104 */ Item(99, 25, N, 166, kItem99, 1),
    // Software Update
    /* 105 */ Item(100, N, N, 228, kItem100, 1),
    /* 106 */ Item(101, N, N, 170, kItem101, 1),
    /* 107 */ Item(102, N, N, 0, kItem102, 1),
    /* 108 */ Item(103, N, N, 249, kItem103, 1),
    /* 109 */ Item(104, N, N, 57, kItem104, 1),
    /* 110 */ Item(105, N, N, 249, kItem105, 1),
    // Remote Administration
    /* 111 */ Item(89, N, N, 228, kItem89, 0),
    /* 112 */ Item(90, 46, N, 170, kItem90, 1),
    /* 113 */ Item(91, 46, N, 185, kItem91, 1),
    /* 114 */ Item(175, N, N, 208, kItem175, 1),
    /* 115 */ Item(192, N, N, 228, kItem192, 0),
    // Passwords
    /* 116 */ Item(51, N, N, 150, kItem51, 1),
    /* 117 */ Item(52, N, N, 182, kItem52, 1),
    /* 118 */ Item(53, 185, N, 144, kItem53, 1),
    // Night service: Schedule, Holidays
    /* 119 */ Item(108, 59, N, 183, kItem108, 1),
    /* 120 */ Item(106, 61, N, 190, kItem106, 1),
    /* 121 */ Item(107, 61, N, 247, kItem107, 1),
    // Entrance telephone
    /* 122 */ Item(67, 24, N, 145, kItem67, 1),
    /* 123 */ Item(66, 24, N, 164, kItem66, 0),
    /* 124 */ Item(68, 24, N, 164, kItem68, 0),
    // Sensors and Relays
    /* 125 */ Item(195, 47, N, 144, kItem195, 1),
    /* 126 */ Item(33, 47, N, 48, kItem33, 1),
    /* 127 */ Item(35, 52, N, 209, kItem35, 1),
    /* 128 */ Item(31, 47, N, 187, kItem31, 1),
    /* 129 */ Item(32, 47, N, 78, kItem32, 1),
    /* 130 */ Item(41, 52, N, 225, kItem41, 1),
    /* 131 */ Item(34, 52, N, 189, kItem34, 1),
    /* 132 */ Item(168, 52, N, 228, kItem168, 1),
    /* 133 */ Item(37, 52, N, 228, kItem37, 1),
    /* 134 */ Item(169, 52, N, 228, kItem169, 1),
    /* 135 */ Item(36, 52, N, 170, kItem36, 1),
    /* 136 */ Item(42, 52, N, 208, kItem42, 1),
    /* 137 */ Item(38, 52, N, 151, kItem38, 1),
    /* 138 */ Item(39, 52, N, 53, kItem39, 1),
    /* 139 */ Item(40, N, N, 77, kItem40, 1),
    // MSN assignment
    /* 140 */ Item(60, 29, N, 7, kItem60, 1),
    /* 141 */ Item(61, 29, N, 7, kItem61, 1),
    /* 142 */ Item(62, 29, N, 184, kItem62, 1),
    /* 143 */ Item(63, 29, N, 184, kItem63, 1),
    /* 144 */ Item(183, 29, N, 87, kItem183, 1),
    // Timers
    /* 145 */ Item(121, 144, N, 30, kItem121, 1),
    /* 146 */ Item(122, N, N, 226, kItem122, 1),
    /* 147 */ Item(123, N, N, 226, kItem123, 1),
    /* 148 */ Item(124, N, N, 226, kItem124, 1),
    /* 149 */ Item(125, N, N, 226, kItem125, 1),
    /* 150 */ Item(126, N, N, 226, kItem126, 1),
    /* 151 */ Item(127, N, N, 226, kItem127, 1),
    /* 152 */ Item(128, N, N, 226, kItem128, 1),
    /* 153 */ Item(129, N, N, 226, kItem129, 1),
    /* 154 */ Item(130, N, N, 226, kItem130, 1),
    /* 155 */ Item(131, N, N, 226, kItem131, 1),
    /* 156 */ Item(132, N, N, 226, kItem132, 1),
    /* 157 */ Item(133, N, N, 226, kItem133, 1),
    /* 158 */ Item(134, N, N, 226, kItem134, 1),
    /* 159 */ Item(135, N, N, 226, kItem135, 1),
    /* 160 */ Item(136, N, N, 226, kItem136, 1),
    /* 161 */ Item(137, N, N, 226, kItem137, 1),
    /* 162 */ Item(138, N, N, 226, kItem138, 1),
    /* 163 */ Item(139, N, N, 226, kItem139, 1),
    /* 164 */ Item(140, N, N, 226, kItem140, 1),
    /* 165 */ Item(141, N, N, 226, kItem141, 1),
    /* 166 */ Item(142, N, N, 226, kItem142, 1),
    /* 167 */ Item(143, N, N, 226, kItem143, 1),
    /* 168 */ Item(144, N, N, 226, kItem144, 1),
    /* 169 */ Item(145, N, N, 226, kItem145, 1),
    /* 170 */ Item(146, N, N, 226, kItem146, 1),
    /* 171 */ Item(148, N, N, 226, kItem148, 1),
    /* 172 */ Item(149, N, N, 226, kItem149, 1),
    /* 173 */ Item(150, N, N, 226, kItem150, 1),
    /* 174 */ Item(151, N, N, 226, kItem151, 1),
    /* 175 */ Item(152, N, N, 226, kItem152, 1),
    /* 176 */ Item(153, N, N, 226, kItem153, 1),
    /* 177 */ Item(154, N, N, 226, kItem154, 1),
    /* 178 */ Item(155, N, N, 226, kItem155, 1),
    /* 179 */ Item(156, N, N, 226, kItem156, 1),
    /* 180 */ Item(157, N, N, 226, kItem157, 1),
    /* 181 */ Item(158, N, N, 226, kItem158, 1),
    /* 182 */ Item(159, N, N, 226, kItem159, 1),
    /* 183 */ Item(160, N, N, 226, kItem160, 1),
    /* 184 */ Item(161, 12, N, 226, kItem161, 1),
    /* 185 */ Item(162, 13, N, 226, kItem162, 1),
    /* 186 */ Item(163, 14, N, 226, kItem163, 1),
    /* 187 */ Item(164, 15, N, 226, kItem164, 1),
    /* 188 */ Item(165, 16, 73, 241, kItem165, 1),
    /* 189 */ Item(166, 12, N, 226, kItem166, 1),
    // Hardware Settings
    /* 190 */ Item(198, N, N, 228, kItem198, 0),
    // End entry.
    ItemEntry{0, N, N, N, nullptr, 0, 0},
};

// The end entry is part of the array but not an item, hence the subtraction: 192 elements give a
// size of 191. The cast comes first so that the arithmetic is done in int, the type that
// ItemTableSize returns.
constexpr int kItemTableSize = static_cast<int>(sizeof(kItemTable) / sizeof(kItemTable[0])) - 1;
// Counts entries, not different items: item 191 is listed at positions 6 and 85, so the 191
// entries cover 190 item numbers. Whoever adds or removes an entry has to change this number, and
// also the position comments in the table, which are kept by hand. The export writes the positions
// too, so an insertion renumbers the entries after it there.
static_assert(kItemTableSize == 191, "the demonstration table holds 191 item entries");

} // namespace

// Returns the first entry of constant data that lives as long as the program; the caller must not
// free it. The index is a position, not an item number: position 5 holds item 194. Walk on until
// IsEnd is true, or stay below ItemTableSize; the element at index 191 is the end entry and has a
// null cell list.
const ItemEntry* ItemTable() { return kItemTable; }

// Leaves out the end entry, so the valid positions are 0 to 190.
int ItemTableSize() { return kItemTableSize; }

// Searches linearly from the given entry, that entry included, and returns the first match. The
// start need not be the beginning of the table: from ItemTable() item 191 is found at position 6,
// from ItemTable() + 7 at position 85, and from ItemTable() + 86 not at all. To look for a further
// entry of the same item, pass the address after the last match; passing the match itself returns
// it again. The start must lie in a table that is closed by an end entry.
const ItemEntry* FindItem(const ItemEntry* first, uint32_t item)
{
    // The end test comes before the comparison, so the end entry is never returned, not even for
    // item number 0, which it carries itself. A null start ends the loop at once.
    for (const ItemEntry* entry = first; entry && !entry->IsEnd(); ++entry)
        if (entry->item == item)
            return entry;
    // Reached for an unknown item such as 147, for a null start and for a table that holds just
    // the end entry. Callers have to test for null before they use the entry.
    return nullptr;
}

// Counts the cells in front of the end marker, which itself is not counted: a list of Number(0,
// 5), Number(1, 7) and End() gives 2. Cells are counted, not rows, so two cells in different
// columns of one row count as two. The length is not stored anywhere, so each call walks the whole
// list; keep the result when it is needed repeatedly.
int CountCells(const Cell* rows)
{
    int count = 0;
    // A null list counts as empty. The marker needs NoIndex in both row and column, so a cell with
    // NoIndex as its row but column 0 is still counted. A list without the marker would be read
    // past its end.
    while (rows && !rows[count].IsEnd())
        ++count;
    // Also the index of the end marker, when the list is not null.
    return count;
}

} // namespace DemoData
