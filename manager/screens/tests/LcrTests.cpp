// The LCR rule store: intervals shared in the pool, rules per destination, capacity
// refusals, destinations of a table, and the dial strings every LCR screen composes.
#include <gtest/gtest.h>
#include "DialString.h"
#include "FakeScreenCells.h"
#include "LcrRuleStore.h"

namespace {

// Exercises the LCR logic from the dial strings and the rule store up to the table commands, on
// in-memory cells. The fixture fills the pools and one table; a test then adds intervals through a
// store, which turns them into slots, rules and dial strings in the cells. The destination list,
// the carrier upkeep and the table commands work on that same store and those same cells, so what
// one of them changes can be read back through another. Refusals show in the returned text id, the
// recorded notices or an unchanged write counter.
typedef CLcrRuleStore S;

// Ten rules, ten interval slots, table 0 with the destinations 0, 1 and 2, carrier 0
// with a number and carrier 1 without.
class LcrStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        cells.counts = {{S::TypeRules, 10}, {S::TypeSlots, 10}, {S::TypeWeekdays, 7}, {S::TypeCarriers, 10},
                        {S::TypeDestinations, 30}};
        // Free rules and slots are present but empty cells. Without these entries the fake would
        // answer false for them, which is a different case from an empty list or text.
        for (int rule = 0; rule < 10; ++rule)
            cells.PutNumbers(S::ItemRuleIntervals, rule, {});
        for (int slot = 0; slot < 10; ++slot)
            cells.PutText(S::ItemIntervalSlot, slot, "");
        cells.PutNumbers(S::ItemTableDestinations, 0, {0, 1, 2});
        const char* codes[] = {"040", "030", "0511"};
        for (int d = 0; d < 3; ++d) {
            cells.PutText(S::ItemDestinationCode, d, codes[d]);
            cells.PutText(S::ItemDestinationName, d, "Name");
            cells.PutLong(S::ItemDestinationKind, d, DialString::KindNational);
        }
        cells.PutText(S::ItemCarrierNumber, 0, "01031");
        cells.PutText(S::ItemCarrierNumber, 1, "");
    }
    // Stores built here share the fixture's cells and notices, so a new one sees what an earlier
    // one stored. Version index 0 composes carrier number plus code; index 1 follows the numbering
    // structure.
    CLcrRuleStore Store(int versionIndex = 0) { return CLcrRuleStore(cells, &notices, 0, versionIndex); }
    // Fills rules from 0 upwards for destination 20, which table 0 does not list. They use up
    // capacity without adding anything to the table's own destinations.
    void UseRules(int count)
    {
        for (int rule = 0; rule < count; ++rule) {
            cells.PutNumbers(S::ItemRuleIntervals, rule, {9});
            cells.PutLong(S::ItemRuleDestination, rule, 20);
            cells.PutLong(S::ItemRuleCarrier, rule, 3);
            cells.PutLong(S::ItemRuleDay, rule, 6);
        }
    }
    CFakeScreenCells cells;
    CRecordedNotices notices;
};

TEST_F(LcrStore, TwoTouchingDragsMakeOneSlotThatEveryRuleListsAlone)
{
    CLcrRuleStore store = Store();
    // The last quarter belongs to the interval: hour 8, quarters 0 to 3, is 08:00 to 08:59. The
    // next drag starts at 09:00, so the two touch without overlapping and join as "08000959".
    EXPECT_EQ(0u, store.AddInterval(1, CTimeInterval::FromQuarters(8, 0, 8, 3), 0));
    EXPECT_EQ(0u, store.AddInterval(1, CTimeInterval::FromQuarters(9, 0, 9, 3), 0));
    int slot = store.FindInterval("08000959");
    ASSERT_GE(slot, 0);
    for (long destination : {0L, 1L, 2L}) {
        std::vector<int> rules = store.GetDestinationRules(destination);
        // One rule per destination after two drags shows that the second drag widened the existing
        // rule instead of adding another.
        ASSERT_EQ(1u, rules.size()) << destination;
        EXPECT_EQ(std::vector<long>{slot}, cells.Numbers(S::ItemRuleIntervals, rules[0]));
        EXPECT_EQ(1, store.GetRuleDay(rules[0]));
        EXPECT_EQ(0, store.GetRuleCarrier(rules[0]));
        EXPECT_EQ(store.GetDestinationCode(destination), cells.Text(S::ItemRuleCode, rules[0]));
        EXPECT_EQ("01031" + store.GetDestinationCode(destination), cells.Text(S::ItemRuleDialString, rules[0]));
    }
    EXPECT_EQ(3, store.CountUsedRules());
    // The day is a list of quarters indexed by hour * 4 + quarter. The interval covers 32 to 39,
    // and 40, which is 10:00, has no carrier and reads -1.
    std::vector<int> day = store.GetDayCarriers(1);
    EXPECT_EQ(0, day[8 * 4]);
    EXPECT_EQ(0, day[9 * 4 + 3]);
    EXPECT_EQ(-1, day[10 * 4]);
    EXPECT_TRUE(notices.shown.empty());
}

TEST_F(LcrStore, TenRulesEightUsedRefuseThreeDestinationsWithoutWriting)
{
    // Eight used rules leave two, but an interval needs one rule for each of the three
    // destinations. The room must be checked before the first write, or two destinations would get
    // the interval and the third would not.
    UseRules(8);
    CLcrRuleStore store = Store();
    int writes = cells.writes;
    EXPECT_EQ(S::TextRulesFull, store.AddInterval(2, CTimeInterval::FromQuarters(8, 0, 8, 3), 0));
    EXPECT_EQ(writes, cells.writes);
    EXPECT_EQ(std::vector<UINT>{S::TextRulesFull}, notices.shown);
}

TEST_F(LcrStore, RefusalsBeforeAnyRuleIsMade)
{
    CLcrRuleStore store = Store();
    ASSERT_EQ(0u, store.AddInterval(3, CTimeInterval::FromQuarters(8, 0, 9, 3), 0));
    int writes = cells.writes;
    struct Case { int weekday, firstHour, lastHour, carrier; UINT want; };
    // The first case shares hour 9 with the interval stored above on the same weekday. The other
    // two use a free weekday, so the carrier alone decides them.
    const Case cases[] = {
        {3, 9, 10, 0, S::TextOverlap},                 // covers a used quarter
        {4, 8, 8, 1, S::TextCarrierWithoutNumber},     // carrier without number
        {4, 8, 8, -1, 0},                              // no carrier selected: silently nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, store.AddInterval(c.weekday, CTimeInterval::FromQuarters(c.firstHour, 0, c.lastHour, 3),
                                            c.carrier));
    // A return of 0 does not tell whether anything was stored; the unchanged counter does.
    EXPECT_EQ(writes, cells.writes);
    cells.PutNumbers(S::ItemTableDestinations, 0, {});
    EXPECT_EQ(0u, store.AddInterval(4, CTimeInterval::FromQuarters(8, 0, 8, 3), 0));
    EXPECT_EQ(writes, cells.writes);  // a table without destinations ignores the drag
    // The table has no destinations by now, yet the wrong order of times is still reported, so the
    // form checks its times before it looks at the table.
    EXPECT_EQ(S::TextDoesNotStartBeforeEnd, store.AddIntervalFromForm(4, 10, 0, 9, 59, 0));
}

TEST_F(LcrStore, FormEntryCoversTheTypedQuarters)
{
    CLcrRuleStore store = Store();
    // Minute 59 lies in the last quarter of the hour, so the typed times become the slot text
    // "10001059", end minute included.
    EXPECT_EQ(0u, store.AddIntervalFromForm(0, 10, 0, 10, 59, 0));
    EXPECT_GE(store.FindInterval("10001059"), 0);
    EXPECT_EQ(0u, store.AddIntervalFromForm(-1, 10, 0, 10, 59, 0));  // no weekday stored
}

TEST_F(LcrStore, DeletingTheOnlyIntervalFreesTheRules)
{
    CLcrRuleStore store = Store();
    ASSERT_EQ(0u, store.AddInterval(1, CTimeInterval::FromQuarters(8, 0, 8, 3), 0));
    std::vector<int> rules = store.GetDestinationRules(0);
    ASSERT_EQ(1u, rules.size());
    // A picked run is found by its exact slot text. "08000900" names an end that no slot holds, so
    // nothing is deleted and the rules stay for the next call.
    EXPECT_FALSE(store.DeletePickedInterval(1, "08000900"));  // a run that matches no slot
    EXPECT_TRUE(store.DeletePickedInterval(1, "08000859"));
    EXPECT_TRUE(cells.Numbers(S::ItemRuleIntervals, rules[0]).empty());
    EXPECT_EQ(CString(), cells.Text(S::ItemRuleCode, rules[0]));
    EXPECT_EQ(0, store.CountUsedRules());
    EXPECT_EQ(0, store.FindFreeInterval());  // its slot may be reused
}

TEST_F(LcrStore, AnEqualIntervalBehindAFreedSlotIsShared)
{
    // Slots 0 to 3 are still empty. A search that stopped at the first free slot would store the
    // same interval a second time instead of finding slot 4.
    cells.PutText(S::ItemIntervalSlot, 4, "08000859");
    cells.PutNumbers(S::ItemRuleIntervals, 9, {4});
    // Destination 25 is not in table 0, so this slot is shared between rules that do not belong to
    // the same table.
    cells.PutLong(S::ItemRuleDestination, 9, 25);
    cells.PutLong(S::ItemRuleCarrier, 9, 0);
    cells.PutLong(S::ItemRuleDay, 9, 0);
    CLcrRuleStore store = Store();
    EXPECT_EQ(4, store.FindInterval("08000859"));
    EXPECT_EQ(0u, store.AddInterval(2, CTimeInterval::FromQuarters(8, 0, 8, 3), 0));
    for (int rule : store.GetDestinationRules(1))
        EXPECT_EQ(std::vector<long>{4}, cells.Numbers(S::ItemRuleIntervals, rule));
}

TEST_F(LcrStore, AFullPoolRefuses)
{
    CLcrRuleStore store = Store();
    // The count drops after the store was built, so this passes only if the store asks for the
    // count when it adds the interval.
    cells.counts[S::TypeSlots] = 1;
    cells.PutText(S::ItemIntervalSlot, 0, "01000159");
    // A rule must list slot 0 for it to count as used. Rules 0 to 8 stay free, so the refusal
    // comes from the slot pool and not from the rules.
    cells.PutNumbers(S::ItemRuleIntervals, 9, {0});
    EXPECT_EQ(S::TextPoolFull, store.AddInterval(1, CTimeInterval::FromQuarters(8, 0, 8, 3), 0));
}

TEST_F(LcrStore, DestinationRefusedForCapacityKeepsItsStoredCells)
{
    cells.maxCounts[S::TypeTableDestinations] = 3;
    cells.PutText(S::ItemDestinationCode, 3, "0228");  // what the editor just stored
    cells.PutText(S::ItemDestinationName, 3, "Bonn");
    CLcrRuleStore store = Store();
    // Table 0 already lists three destinations and may hold no more. The refusal takes back what
    // the editor stored: code and name read empty again and the list keeps its three entries.
    EXPECT_EQ(S::TextDestinationsFull, store.AddDestination(3, "", ""));
    EXPECT_EQ(CString(), cells.Text(S::ItemDestinationCode, 3));
    EXPECT_EQ(CString(), cells.Text(S::ItemDestinationName, 3));
    EXPECT_EQ((std::vector<long>{0, 1, 2}), cells.Numbers(S::ItemTableDestinations, 0));
    cells.maxCounts[S::TypeTableDestinations] = 10;
    // The refusal emptied these cells, so they are filled again before the same call is tried with
    // more room.
    cells.PutText(S::ItemDestinationCode, 3, "0228");
    cells.PutText(S::ItemDestinationName, 3, "Bonn");
    EXPECT_EQ(0u, store.AddDestination(3, "", ""));
    EXPECT_EQ((std::vector<long>{0, 1, 2, 3}), cells.Numbers(S::ItemTableDestinations, 0));
}

TEST_F(LcrStore, DialStringsFollowTheNumberingStructure)
{
    cells.PutText(S::ItemNationalPrefix, 0, "0");
    cells.PutText(S::ItemInternationalPrefix, 0, "00");
    cells.PutText(S::ItemDestinationCode, 0, "0049");
    cells.PutLong(S::ItemDestinationKind, 0, DialString::KindInternational);
    struct Case { long structure; const char* want; };
    // The code "0049" is reduced to "49" and its prefix "00" is placed anew. Structure 0 puts the
    // prefix before the carrier (00, 01031, 49), structure 1 between carrier and code (01031, 00,
    // 49), and structure 2 puts the carrier last (00, 49, 01031).
    const Case cases[] = {{0, "000103149"}, {1, "010310049"}, {2, "004901031"}};
    for (const Case& c : cases) {
        cells.PutLong(S::ItemStructure, 0, c.structure);
        EXPECT_EQ(CString(c.want), Store(1).ComposeDialString(0, 0)) << c.structure;
    }
    EXPECT_EQ(CString("010310049"), Store(0).ComposeDialString(0, 0));  // oldest family: carrier + code
    EXPECT_TRUE(notices.shown.empty());

    // An empty national prefix makes the store fall back to carrier plus stored code, with a
    // notice, even though this destination is international.
    cells.PutText(S::ItemNationalPrefix, 0, "");
    cells.PutLong(S::ItemStructure, 0, 0);
    EXPECT_EQ(CString("010310049"), Store(1).ComposeDialString(0, 0));
    EXPECT_EQ(std::vector<UINT>{S::TextNationalPrefixEmpty}, notices.shown);
}

}  // namespace

TEST(DialString, BuildByStructureAndKind)
{
    const char* want[3][3] = {{"CD", "NCD", "ICD"}, {"CD", "CND", "CID"}, {"DC", "NDC", "IDC"}};
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(CString(want[s][k]), DialString::Build(s, k, "C", "D", "N", "I")) << s << k;
    // A structure or kind outside 0 to 2 falls back to carrier plus code without a prefix.
    EXPECT_EQ(CString("CD"), DialString::Build(3, 1, "C", "D", "N", "I"));
    EXPECT_EQ(CString("CD"), DialString::Build(0, -1, "C", "D", "N", "I"));
}

TEST(DialString, InternationalPrefixIsStrippedFirst)
{
    // The order matters here: taking off the national "0" first would leave "049", where "00" no
    // longer matches.
    EXPECT_EQ(CString("49"), DialString::StripPrefixes("0049", "0", "00"));
    // Both prefixes can go in one call: "00" leaves "049", then "0" leaves "49".
    EXPECT_EQ(CString("49"), DialString::StripPrefixes("00049", "0", "00"));
    EXPECT_EQ(CString("511"), DialString::StripPrefixes("0511", "0", "00"));
}

TEST(DialString, DestinationCodesFollowTheirKind)
{
    struct Case { const char* code; int kind; int maxLength; const char* want; bool changed; bool truncated; };
    // A code is stripped and then given the prefix of its kind, and the result is cut to the
    // maximum length. "0123456789" with kind 2 becomes "00123456789", 11 digits, and is cut to
    // "0012345678". The unknown kind 7 leaves the code alone.
    const Case cases[] = {
        {"0049", 2, 10, "0049", false, false},
        {"0511", 2, 10, "00511", true, false},
        {"0049", 1, 10, "049", true, false},
        {"511", 1, 10, "0511", true, false},
        {"0511", 1, 10, "0511", false, false},
        {"0049", 0, 10, "49", true, false},
        {"511", 0, 10, "511", false, false},
        {"0123456789", 2, 10, "0012345678", true, true},
        {"0511", 7, 10, "0511", false, false},
    };
    for (const Case& c : cases) {
        CString code = c.code;
        bool truncated = false;
        EXPECT_EQ(c.changed, DialString::NormaliseDestinationCode(code, c.kind, "0", "00", c.maxLength, truncated))
            << c.code << " kind " << c.kind;
        EXPECT_EQ(CString(c.want), code) << c.code << " kind " << c.kind;
        EXPECT_EQ(c.truncated, truncated) << c.code;
    }
}

#include "LcrTables.h"

TEST(LcrTables, TabsFreeRowsAndNames)
{
    CFakeScreenCells cells;
    cells.counts[LcrTables::TypeTables] = 4;
    cells.PutText(109, 0, "North");
    // An empty name in an existing cell marks a row that a new table may take, which is why
    // FindFreeRow answers 1.
    cells.PutText(109, 1, "");
    cells.PutText(109, 2, "South");
    // row 3 holds no cell: never a tab, never the free row
    std::vector<LcrTables::Table> tables = LcrTables::GetTables(cells);
    ASSERT_EQ(2u, tables.size());
    EXPECT_EQ(0, tables[0].row);
    EXPECT_EQ(2, tables[1].row);
    EXPECT_EQ(1, LcrTables::FindFreeRow(cells));
    EXPECT_EQ(0u, LcrTables::CheckRoomForTable(cells));
    EXPECT_EQ(LcrTables::TextEmptyName, LcrTables::CheckName(cells, ""));
    EXPECT_EQ(LcrTables::TextNameTaken, LcrTables::CheckName(cells, "South"));
    // Names are compared with their case, so "south" may stand beside "South".
    EXPECT_EQ(0u, LcrTables::CheckName(cells, "south"));
    // With rows 1 and 3 named, all four rows are in use. The search for a free row then gives -1
    // and the room check gives the text for the maximum.
    cells.PutText(109, 1, "East");
    cells.PutText(109, 3, "West");
    EXPECT_EQ(LcrTables::TextMaximumReached, LcrTables::CheckRoomForTable(cells));
    EXPECT_EQ(-1, LcrTables::FindFreeRow(cells));
}

#include "LcrCarrierRules.h"
#include "LcrDestinationRules.h"
#include "LcrTableCommands.h"

namespace {

// The document's write as the table commands see it: demonstration mode, and whether
// the check and the screens let the write go.
class CRecordedWrite : public ILcrSystemWrite {
public:
    bool demonstration = false;
    bool accepted = true;
    int writes = 0;
    bool IsDemonstration() override { return demonstration; }
    bool UpdateSystem() override
    {
        // Counted before the answer is given, so a refused attempt counts as well.
        ++writes;
        return accepted;
    }
};

TEST_F(LcrStore, NewTablesGoThroughTheUpdateWriteOrStayLocalOnTheDemonstrationSystem)
{
    cells.counts[LcrTables::TypeTables] = 3;
    cells.PutText(109, 0, "North");
    cells.PutText(109, 1, "");
    cells.PutText(109, 2, "");
    struct Case { bool demonstration, accepted; LcrTableCommands::EWrite want; int writes; };
    const Case cases[] = {
        {false, true, LcrTableCommands::EWrite::Written, 1},
        {false, false, LcrTableCommands::EWrite::Refused, 1},  // the check or a screen vetoed it
        {true, true, LcrTableCommands::EWrite::KeptLocal, 0},  // no write is ever answered there
    };
    for (const Case& c : cases) {
        // The case before left "South" in this row. Emptying it gives every case the same free row
        // and keeps the name from being taken.
        cells.PutText(109, 1, "");
        CRecordedWrite system;
        system.demonstration = c.demonstration;
        system.accepted = c.accepted;
        LcrTableCommands::Result result = LcrTableCommands::CreateTable(cells, &notices, "South", system);
        EXPECT_EQ(1, result.row);
        EXPECT_EQ(c.want, result.write);
        EXPECT_EQ(c.writes, system.writes);
        EXPECT_EQ(CString("South"), cells.Text(109, 1));  // a refused write keeps the edit for the next update
    }
    CRecordedWrite system;
    // The name is checked before anything is stored: row 2 stays empty and no write is tried.
    LcrTableCommands::Result taken = LcrTableCommands::CreateTable(cells, &notices, "North", system);
    EXPECT_EQ(LcrTables::TextNameTaken, taken.refusal);
    EXPECT_EQ(0, system.writes);
    EXPECT_EQ(CString(), cells.Text(109, 2));
    EXPECT_EQ(std::vector<UINT>{LcrTables::TextNameTaken}, notices.shown);
}

TEST_F(LcrStore, DeletingATableClearsItsRulesAndDestinationsThenWrites)
{
    cells.PutText(109, 0, "North");
    CLcrRuleStore store = Store();
    ASSERT_EQ(0u, store.AddInterval(1, CTimeInterval::FromQuarters(8, 0, 8, 3), 0));
    ASSERT_EQ(3, store.CountUsedRules());
    CRecordedWrite system;
    LcrTableCommands::Result result = LcrTableCommands::DeleteTable(cells, store, system);
    EXPECT_EQ(LcrTableCommands::EWrite::Written, result.write);
    EXPECT_EQ(0, store.CountUsedRules());
    // The whole table goes, not just its name: its rules, its list of destinations, the
    // destinations' own cells and the name in row 0 are all emptied.
    EXPECT_TRUE(cells.Numbers(S::ItemTableDestinations, 0).empty());
    EXPECT_EQ(CString(), cells.Text(S::ItemDestinationCode, 1));
    EXPECT_EQ(CString(), cells.Text(109, 0));
}

TEST_F(LcrStore, DestinationRowsAppendCaptionAndDeletion)
{
    CLcrRuleStore store = Store();
    CLcrDestinationRules list(cells, store, &notices);
    EXPECT_EQ(3, list.CountRows());
    EXPECT_EQ(UINT(CLcrDestinationRules::TextNewDestination), list.AppendCaption());
    // Destinations 0 to 2 fill all three rows now, so the append row shows the text for the
    // maximum instead of the one for a new destination.
    cells.counts[S::TypeDestinations] = 3;
    EXPECT_EQ(UINT(CLcrDestinationRules::TextMaximumReached), list.AppendCaption());
    cells.counts[S::TypeDestinations] = 30;

    ASSERT_EQ(0u, store.AddInterval(1, CTimeInterval::FromQuarters(8, 0, 8, 3), 0));
    list.DeleteDestinations({1});
    EXPECT_EQ((std::vector<long>{0, 2}), cells.Numbers(S::ItemTableDestinations, 0));
    EXPECT_TRUE(store.GetDestinationRules(1).empty());
    EXPECT_EQ(1u, store.GetDestinationRules(0).size());
    EXPECT_EQ(CString(), cells.Text(S::ItemDestinationName, 1));
    // The count stops at the first gap: destination 2 is still in the table, but row 1 is free,
    // which leaves 1.
    EXPECT_EQ(1, list.CountRows());  // the freed row is where the next one is typed
}

TEST_F(LcrStore, ANewDestinationGetsTheTablesRulesOrLeavesWhenTheyRunOut)
{
    CLcrRuleStore store = Store();
    ASSERT_EQ(0u, store.AddInterval(1, CTimeInterval::FromQuarters(8, 0, 8, 3), 0));
    ASSERT_EQ(0u, store.AddInterval(2, CTimeInterval::FromQuarters(9, 0, 9, 3), 0));
    CLcrDestinationRules list(cells, store, &notices);
    cells.PutText(S::ItemDestinationCode, 3, "0228");
    cells.PutText(S::ItemDestinationName, 3, "Bonn");
    // The new destination is put straight into the list, past AddDestination, so SynchroniseRules
    // has to notice by itself that it has no rules.
    cells.PutNumbers(S::ItemTableDestinations, 0, {0, 1, 2, 3});
    list.SynchroniseRules();
    std::vector<int> rules = store.GetDestinationRules(3);
    // The table has one interval on each of two weekdays, so each destination needs two rules.
    // Three destinations used 6, and this one brings the total to 8 of 10.
    ASSERT_EQ(2u, rules.size());
    EXPECT_EQ(1, store.GetRuleDay(rules[0]));
    // The new rule lists the same slot as the rule of destination 0, so the interval is shared and
    // not copied.
    EXPECT_EQ(cells.Numbers(S::ItemRuleIntervals, store.GetDestinationRules(0)[0]),
              cells.Numbers(S::ItemRuleIntervals, rules[0]));
    EXPECT_EQ(CString("010310228"), cells.Text(S::ItemRuleDialString, rules[0]));
    EXPECT_TRUE(notices.shown.empty());

    // 8 of 10 rules used: the next destination takes the last 2, the one after finds
    // none and leaves the table.
    cells.PutText(S::ItemDestinationCode, 4, "0221");
    cells.PutText(S::ItemDestinationName, 4, "Cologne");
    cells.PutText(S::ItemDestinationCode, 5, "0231");
    cells.PutText(S::ItemDestinationName, 5, "Dortmund");
    cells.PutNumbers(S::ItemTableDestinations, 0, {0, 1, 2, 3, 4, 5});
    list.SynchroniseRules();
    EXPECT_EQ(2u, store.GetDestinationRules(4).size());
    EXPECT_TRUE(store.GetDestinationRules(5).empty());
    // A destination that gets no rules leaves completely: it is dropped from the list and its code
    // cell is emptied, while destination 4 keeps the rules it got.
    EXPECT_EQ((std::vector<long>{0, 1, 2, 3, 4}), cells.Numbers(S::ItemTableDestinations, 0));
    EXPECT_EQ(CString(), cells.Text(S::ItemDestinationCode, 5));
    EXPECT_EQ(std::vector<UINT>{CLcrDestinationRules::TextRulesFull}, notices.shown);
}

TEST_F(LcrStore, AChangedCodeReachesItsRulesBeforeTheWrite)
{
    CLcrRuleStore store = Store();
    ASSERT_EQ(0u, store.AddInterval(1, CTimeInterval::FromQuarters(8, 0, 8, 3), 0));
    CLcrDestinationRules list(cells, store, &notices);
    // Rules keep their own copies of the code and the dial string. Changing only the destination's
    // cell leaves both out of date until CheckBeforeWrite renews them.
    cells.PutText(S::ItemDestinationCode, 0, "089");
    EXPECT_TRUE(list.CheckBeforeWrite(0));
    int rule = store.GetDestinationRules(0)[0];
    EXPECT_EQ(CString("089"), cells.Text(S::ItemRuleCode, rule));
    EXPECT_EQ(CString("01031089"), cells.Text(S::ItemRuleDialString, rule));
}

TEST_F(LcrStore, WritesAreRefusedForHalfFilledOrMissingDestinations)
{
    CLcrRuleStore store = Store();
    CLcrDestinationRules list(cells, store, &notices);
    cells.PutText(S::ItemDestinationName, 3, "Bonn");  // typed into the append row, no code
    cells.PutNumbers(S::ItemTableDestinations, 0, {0, 1, 2, 3});
    // Taken after the cells are prepared. Both refusals below must leave it unchanged, so the
    // check may not repair or clear anything on its way to a refusal.
    int writes = cells.writes;
    EXPECT_FALSE(list.CheckBeforeWrite(0));
    // The half-filled row is emptied again so that the second refusal comes from the table without
    // destinations.
    cells.PutText(S::ItemDestinationName, 3, "");
    cells.PutNumbers(S::ItemTableDestinations, 0, {});
    cells.PutText(S::ItemDestinationName, 0, "");
    cells.PutText(S::ItemDestinationCode, 0, "");
    EXPECT_FALSE(list.CheckBeforeWrite(0));
    EXPECT_EQ(writes, cells.writes);
    EXPECT_EQ((std::vector<UINT>{CLcrDestinationRules::TextFieldsRequired, CLcrDestinationRules::TextNoDestination}),
              notices.shown);
}

TEST_F(LcrStore, CarriersWithoutNumberLoseTheirRulesAndDialStringsFollowNumbers)
{
    CLcrRuleStore store = Store();
    ASSERT_EQ(0u, store.AddInterval(1, CTimeInterval::FromQuarters(8, 0, 8, 3), 0));
    // Carrier 1 needs a number at this point, or the store would refuse the interval. The number
    // is taken away again below, once the rules exist.
    cells.PutText(S::ItemCarrierNumber, 1, "01097");
    ASSERT_EQ(0u, store.AddInterval(2, CTimeInterval::FromQuarters(8, 0, 8, 3), 1));
    cells.PutText(S::ItemCarrierNumber, 0, "01088");
    cells.PutText(S::ItemCarrierNumber, 1, "");
    // Carrier 0 keeps its three rules and their dial strings take the new number; the three rules
    // of carrier 1 are freed, so 6 used rules become 3.
    LcrCarrierRules::MaintainBeforeWrite(cells, store);
    for (int rule : store.GetCarrierRules(0))
        EXPECT_EQ("01088" + store.GetDestinationCode(store.GetRuleDestination(rule)),
                  cells.Text(S::ItemRuleDialString, rule));
    EXPECT_TRUE(store.GetCarrierRules(1).empty());
    EXPECT_EQ(3, store.CountUsedRules());
    EXPECT_EQ(RGB(255, 0, 0), LcrCarrierRules::CarrierColour(0));
    EXPECT_EQ(RGB(155, 155, 0), LcrCarrierRules::CarrierColour(9));
    // Carriers 0 to 9 have a colour; an index past them gives 0 instead of reading beyond the
    // colours.
    EXPECT_EQ(COLORREF(0), LcrCarrierRules::CarrierColour(10));
}

}  // namespace
