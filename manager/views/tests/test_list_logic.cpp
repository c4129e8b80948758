// The list's logic that needs no window: cell ranges, colours, the item map and its
// sort, geometry of value bars and the tip, clipboard texts, check matrices and the
// mouse machine against a fake clock.
#include <gtest/gtest.h>
#include "ListCheckMatrix.h"
#include "ListClipboardText.h"
#include "ListColours.h"
#include "ListGeometry.h"
#include "ListItemMap.h"
#include "ListItemRanges.h"
#include "ListMouseMachine.h"
#include <string>

namespace {

// --- Cell ranges -----------------------------------------------------------------

TEST(ListRanges, CellsAndPartsOfOneBlock)
{
    CItemRangeArray ranges;
    ranges.AddRange(2, 4, 1, 3, 2, 5);
    struct Case {
        int item, column, part;
        bool cell, cellPart;
    } cases[] = {
        {2, 1, 2, true, true},  {2, 1, 1, true, false},  // first column: from part 2 on
        {3, 2, 0, true, true},  {3, 2, 99, true, true},  // columns between count whole
        {4, 3, 5, true, true},  {4, 3, 6, true, false},  // last column: up to part 5
        {1, 2, 3, false, false}, {5, 2, 3, false, false}, {3, 0, 3, false, false}, {3, 4, 3, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.cell, ranges.Contains(c.item, c.column)) << c.item << "," << c.column;
        EXPECT_EQ(c.cellPart, ranges.ContainsPart(c.item, c.column, c.part))
            << c.item << "," << c.column << "," << c.part;
    }
}

TEST(ListRanges, OpenPartsWholeItemsAndRefusedRanges)
{
    CItemRangeArray ranges;
    ranges.AddRange(0, 0, 2, 2, 3, CListItemRange::kUnbounded);
    EXPECT_TRUE(ranges.ContainsPart(0, 2, 1000));
    EXPECT_FALSE(ranges.ContainsPart(0, 2, 2));

    ranges.AddRange(5, 5, 3, 2, 0, 0);  // last column below first: not added
    EXPECT_EQ(1, ranges.GetSize());

    ranges.Add(CItemRange(7, 8));  // no column ranges: whole items
    EXPECT_TRUE(ranges.Contains(8, 40));
    EXPECT_TRUE(ranges.ContainsPart(7, 0, 0));

    // Parts 0 .. -1, as a selection from outside sets them: marked, but in no part range.
    CItemRangeArray marked;
    marked.AddRange(1, 1, 0, 0, 0, -1);
    EXPECT_TRUE(marked.Contains(1, 0));
    EXPECT_FALSE(marked.ContainsPart(1, 0, 0));

    CItemRangeArray copy;
    copy.Copy(ranges);
    ranges.RemoveAll();
    EXPECT_TRUE(copy.Contains(0, 2));
    EXPECT_FALSE(ranges.Contains(0, 2));
}

// --- Colours -----------------------------------------------------------------------

TEST(ListColours, BlendsOfHighlightAndWindow)
{
    const CListColours colours = CListColours::FromSystem(RGB(0, 0, 128), RGB(255, 255, 255));
    EXPECT_EQ(RGB(236, 236, 245), colours.tint);
    EXPECT_EQ(RGB(239, 239, 239), colours.grey);
    EXPECT_EQ(RGB(182, 182, 209), colours.marked);
}

// --- Item map ----------------------------------------------------------------------

TEST(ListItemMap, FollowsTheRowCount)
{
    struct Case {
        ListItemMap::CMap before;
        int count;
        ListItemMap::CMap after;
    } cases[] = {
        {{}, 3, {0, 1, 2}},
        {{2, 0, 1}, 5, {2, 0, 1, 3, 4}},   // growing keeps the sorted order
        {{4, 3, 2, 1, 0}, 3, {0, 1, 2}},   // shrinking drops it: no row that no longer exists
        {{1, 0}, 2, {1, 0}},
        {{1, 0}, -1, {}},                  // rows not known yet: none
    };
    for (Case& c : cases) {
        ListItemMap::Follow(c.before, c.count);
        EXPECT_EQ(c.after, c.before) << c.count;
    }
}

TEST(ListItemMap, ItemsToRows)
{
    const ListItemMap::CMap map = {3, 1, 2};
    EXPECT_EQ(1, ListItemMap::ItemToRow(map, 1, false, 3));
    EXPECT_EQ(-1, ListItemMap::ItemToRow(map, 3, false, 3));
    EXPECT_EQ(3, ListItemMap::ItemToRow(map, 3, true, 3));  // the append item: next free row
    EXPECT_EQ(-1, ListItemMap::ItemToRow(map, -1, true, 3));

    const ListItemMap::CMap rowMap = {10, 20};
    EXPECT_EQ(20, ListItemMap::ItemToMappedRow({1, 0, 5}, rowMap, 0));
    EXPECT_EQ(-1, ListItemMap::ItemToMappedRow({1, 0, 5}, rowMap, 2));
    EXPECT_EQ(-1, ListItemMap::ItemToMappedRow({1, 0, 5}, rowMap, 3));
}

TEST(ListItemMap, SortsByTextStableBothWays)
{
    // Positions 0..5 show rows 10..15 with these texts; equal texts keep their order.
    const std::vector<CString> texts = {"b", "a", "B", "a", "c", "b"};
    ListItemMap::CMap map = {10, 11, 12, 13, 14, 15};
    ListItemMap::Sort(map, texts, nullptr, false);
    EXPECT_EQ((ListItemMap::CMap{12, 11, 13, 10, 15, 14}), map);  // byte order: "B" < "a"

    map = {10, 11, 12, 13, 14, 15};
    ListItemMap::Sort(map, texts, nullptr, true);
    EXPECT_EQ((ListItemMap::CMap{14, 10, 15, 11, 13, 12}), map);
}

TEST(ListItemMap, TheListsOwnComparisonComesFirst)
{
    const std::vector<CString> texts = {"x", "y", "z"};
    ListItemMap::CMap map = {0, 1, 2};
    // The list ranks position 2 first, then by text.
    auto compare = [](int a, int b) { return (a == 2) == (b == 2) ? 0 : (a == 2 ? -1 : 1); };
    ListItemMap::Sort(map, texts, compare, false);
    EXPECT_EQ((ListItemMap::CMap{2, 0, 1}), map);
}

// --- Geometry ----------------------------------------------------------------------

TEST(ListGeometry, FourValuesInFortyPixels)
{
    const RECT cell = {100, 20, 140, 37};
    for (int value = 0; value < 4; ++value) {
        const RECT slot = ListGeometry::ValueSlot(cell, value, 4);
        EXPECT_EQ(100 + 10 * value, slot.left);
        EXPECT_EQ(110 + 10 * value, slot.right);
        EXPECT_EQ(21, slot.top);
        EXPECT_EQ(36, slot.bottom);
        const RECT bar = ListGeometry::Bar(slot, 0.1, 0.9);
        EXPECT_EQ(slot.left + 1, bar.left);
        EXPECT_EQ(slot.left + 9, bar.right);
        EXPECT_EQ(22, bar.top);
        EXPECT_EQ(35, bar.bottom);
    }
}

TEST(ListGeometry, TipBalloonOverACell)
{
    const RECT cell = {200, 40, 300, 57};
    const SIZE text = {150, 13};
    const RECT balloon = ListGeometry::TipBalloon(cell, text);
    EXPECT_EQ(240, balloon.left);
    EXPECT_EQ(47, balloon.top);
    EXPECT_EQ(406, balloon.right);
    EXPECT_EQ(76, balloon.bottom);
    const RECT empty = {5, 5, 5, 5};
    EXPECT_EQ(0, ListGeometry::TipStem(empty).x);
}

// --- Clipboard texts -----------------------------------------------------------------

TEST(ListClipboardText, BuildsRowsAndLines)
{
    using R = ListClipboardText::CRowTexts;
    EXPECT_STREQ("a\tb\tc\r\nd\te\tf", ListClipboardText::Build({R{"a", "b", "c"}, R{"d", "e", "f"}}));
    EXPECT_STREQ("a\r\nd", ListClipboardText::Build({R{"a"}, R{}, R{"d"}}));  // a row without texts: no line
    EXPECT_STREQ("", ListClipboardText::Build({}));
}

TEST(ListClipboardText, ParsesFieldsAndLines)
{
    struct Case {
        const char* text;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"x\t\tz", {{"x", "z"}}},                       // the empty field drops, z moves up
        {"a\tb\r\nc\r\n", {{"a", "b"}, {"c"}}},         // a final CR LF adds no row
        {"a\r\n\r\nb", {{"a"}, {"b"}}},                 // an empty line adds nothing
        {"a\r", {{"a"}}},                               // a final lone CR: nothing read past it
        {"a\rb", {{"a"}, {"b"}}},                       // a lone CR ends a line, eating nothing
        {"", {}},
        {"\t\t", {}},
    };
    for (const Case& c : cases) {
        const auto rows = ListClipboardText::Parse(c.text);
        ASSERT_EQ(c.rows.size(), rows.size()) << c.text;
        for (size_t r = 0; r < rows.size(); ++r) {
            ASSERT_EQ(c.rows[r].size(), rows[r].size()) << c.text;
            for (size_t f = 0; f < rows[r].size(); ++f)
                EXPECT_EQ(c.rows[r][f], std::string(rows[r][f])) << c.text;
        }
    }
}

// --- Check matrix ----------------------------------------------------------------------

ListCheckMatrix::CClick Click(int row, long value, bool exclusive, bool sweep, int max,
                              std::map<int, ListCheckMatrix::CValues> rows)
{
    ListCheckMatrix::CClick click;
    click.row = row;
    click.value = value;
    click.exclusive = exclusive;
    click.sweepClickedRow = sweep;
    click.maxCount = max;
    click.clickedList = rows[row];
    click.otherRows = rows;
    return click;
}

TEST(ListCheckMatrix, TogglesAndMovesValues)
{
    typedef ListCheckMatrix::CValues V;
    // Plain: on, then off (every copy).
    auto on = ListCheckMatrix::Toggle(Click(0, 7, false, false, -1, {{0, {1}}}));
    EXPECT_EQ((V{1, 7}), on.writes.at(0));
    auto off = ListCheckMatrix::Toggle(Click(0, 7, false, false, -1, {{0, {7, 1, 7}}}));
    EXPECT_EQ((V{1}), off.writes.at(0));

    // Exclusive: the value moves from row 2 to row 0 in one click; clicked again it clears.
    auto moved = ListCheckMatrix::Toggle(Click(0, 5, true, false, -1, {{0, {}}, {1, {3}}, {2, {5, 6}}}));
    EXPECT_FALSE(moved.refused);
    EXPECT_EQ(2u, moved.writes.size());
    EXPECT_EQ((V{6}), moved.writes.at(2));
    EXPECT_EQ((V{5}), moved.writes.at(0));
    auto cleared = ListCheckMatrix::Toggle(Click(0, 5, true, false, -1, {{0, {5}}, {2, {6}}}));
    EXPECT_EQ((V{}), cleared.writes.at(0));

    // With the clicked row in the sweep a click never clears: one row holds it.
    auto kept = ListCheckMatrix::Toggle(Click(0, 5, true, true, -1, {{0, {5}}, {1, {5}}}));
    EXPECT_EQ((V{5}), kept.writes.at(0));
    EXPECT_EQ((V{}), kept.writes.at(1));
}

TEST(ListCheckMatrix, OverTheMaximumNothingChangesInAnyRow)
{
    // Row 0 is full (2 of 2); taking 5 from row 1 must not happen when row 0 refuses it.
    auto refused = ListCheckMatrix::Toggle(Click(0, 5, true, false, 2, {{0, {1, 2}}, {1, {5}}}));
    EXPECT_TRUE(refused.refused);
    EXPECT_TRUE(refused.writes.empty());
    auto taken = ListCheckMatrix::Toggle(Click(0, 5, true, false, 3, {{0, {1, 2}}, {1, {5}}}));
    EXPECT_FALSE(taken.refused);
    EXPECT_EQ(2u, taken.writes.size());
}

// --- Mouse machine ------------------------------------------------------------------

class FakeMouse : public CListMouseMachine::IActions {
public:
    DWORD Now() override { return now; }
    CListMouseMachine::EPressKind GetPressKind() override { return press; }
    void EndEdit() override { log += "end "; }
    int OnCellClick(const POINT*) override
    {
        log += "click ";
        return clickAnswer;
    }
    bool IsEditorClosed() override { return true; }
    void SetWholeRows(bool on) override { log += on ? "rows " : "cells "; }
    void ReleaseMouse() override { log += "release "; }
    void OnSelectionChanged() override { log += "changed "; }
    void StartDrag() override { log += "drag "; }
    void DragStep() override { log += "step "; }
    void EndDrag() override { log += "done "; }
    void ApplyMode(int mode) override { log += "mode" + std::to_string(mode) + " "; }

    DWORD now = 1000;
    CListMouseMachine::EPressKind press = CListMouseMachine::PressPlain;
    int clickAnswer = 0;
    std::string log;
};

TEST(ListMouseMachine, TableOfModesAndEvents)
{
    struct Case {
        int mode, event;
        CListMouseMachine::EPressKind press;
        int clickAnswer;
        const char* log;
        int modeAfter;
    } cases[] = {
        {0, 0, CListMouseMachine::PressPlain, 0, "", 0},
        {0, 2, CListMouseMachine::PressPlain, 0, "end mode3 ", 3},
        {0, 2, CListMouseMachine::PressWholeRows, 0, "end rows mode3 ", 3},
        {0, 2, CListMouseMachine::PressDragsAtOnce, 0, "end drag cells mode4 ", 4},
        {0, 3, CListMouseMachine::PressPlain, 0, "end ", 0},
        {2, 0, CListMouseMachine::PressPlain, 0, "", 2},
        {2, 1, CListMouseMachine::PressPlain, 0, "", 2},
        {2, 2, CListMouseMachine::PressPlain, 0, "end mode3 ", 3},
        {2, 3, CListMouseMachine::PressPlain, 2, "click ", 2},
        {2, 5, CListMouseMachine::PressPlain, 0, "end ", 2},
        {3, 0, CListMouseMachine::PressPlain, 0, "", 3},
        {3, 1, CListMouseMachine::PressPlain, 0, "drag cells mode4 ", 4},
        {3, 3, CListMouseMachine::PressPlain, 0, "click mode0 end release rows changed ", 0},
        {3, 3, CListMouseMachine::PressPlain, 2, "click mode2 ", 2},
        {3, 5, CListMouseMachine::PressPlain, 0, "end release rows mode0 changed ", 0},
        {4, 1, CListMouseMachine::PressPlain, 0, "", 4},
        {4, 3, CListMouseMachine::PressPlain, 0, "done release mode0 ", 0},
        {4, 4, CListMouseMachine::PressPlain, 0, "done release mode0 ", 0},
        {4, 2, CListMouseMachine::PressPlain, 0, "release mode0 ", 0},
        {7, 2, CListMouseMachine::PressPlain, 0, "release mode0 end mode3 ", 3},
    };
    for (const Case& c : cases) {
        FakeMouse fake;
        CListMouseMachine machine(fake);
        machine.SetMode(c.mode);
        fake.log.clear();
        fake.press = c.press;
        fake.clickAnswer = c.clickAnswer;
        machine.OnMouseEvent(c.event, nullptr);
        EXPECT_EQ(c.log, fake.log) << "mode " << c.mode << " event " << c.event;
        EXPECT_EQ(c.modeAfter, machine.GetMode()) << "mode " << c.mode << " event " << c.event;
    }
}

TEST(ListMouseMachine, ClickBeforeTheTimerDragAfterAndStepsAtMostFiveTimesASecond)
{
    FakeMouse fake;
    CListMouseMachine machine(fake);
    // A press released at 150 ms, before the drag timer's tick: a click.
    machine.OnMouseEvent(CListMouseMachine::EventButtonDown, nullptr);
    fake.now += 150;
    machine.OnMouseEvent(CListMouseMachine::EventButtonUp, nullptr);
    EXPECT_EQ(0, machine.GetMode());
    EXPECT_EQ(std::string::npos, fake.log.find("drag"));

    // A press held until the tick at 200 ms: a drag, even without a move.
    fake.log.clear();
    machine.OnMouseEvent(CListMouseMachine::EventButtonDown, nullptr);
    fake.now += 200;
    machine.OnMouseEvent(CListMouseMachine::EventTick, nullptr);
    EXPECT_EQ(4, machine.GetMode());

    // Moves every 50 ms for a second: a step only when more than 200 ms have passed.
    fake.log.clear();
    for (int i = 0; i < 20; ++i) {
        fake.now += 50;
        machine.OnMouseEvent(CListMouseMachine::EventMove, nullptr);
    }
    size_t steps = 0;
    for (size_t at = fake.log.find("step"); at != std::string::npos; at = fake.log.find("step", at + 1))
        ++steps;
    EXPECT_EQ(4u, steps);

    // A move held back by the interval, then the release: the block ends where the
    // button is let go.
    fake.now += 250;
    machine.OnMouseEvent(CListMouseMachine::EventMove, nullptr);
    fake.now += 50;
    machine.OnMouseEvent(CListMouseMachine::EventMove, nullptr);
    fake.log.clear();
    machine.OnMouseEvent(CListMouseMachine::EventButtonUp, nullptr);
    EXPECT_EQ(0u, fake.log.find("step done "));
}

TEST(ListMouseMachine, ClickTestsAtMostEveryHundredMilliseconds)
{
    FakeMouse fake;
    CListMouseMachine machine(fake);
    fake.now += 100;
    EXPECT_TRUE(machine.TakeClickTest());
    fake.now += 99;
    EXPECT_FALSE(machine.TakeClickTest());
    fake.now += 1;
    EXPECT_TRUE(machine.TakeClickTest());
}

}  // namespace
