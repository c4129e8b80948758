// The list core over a cache the test fills: columns and their expansion, cell texts,
// check cells, row counts and sorting, on a real owner-data list control.
#include <gtest/gtest.h>
#include "ListTestSupport.h"
#include "StdSelection.h"

namespace {

// Tests the list control from cache to screen and back. A test stores values, describes its
// columns, opens the list in a host window and then reads headers, texts, check states and
// selection. Two numberings run through it: an item is a position on the screen, a row is a
// position in the cache, and sorting makes them differ. ToggleCellCheck works the other way,
// writing to the cache and recording hints for the cells it changed.
const CTI_CFG_ID kNames = 20;
const CTI_CFG_ID kMatrix = 30;
const CTI_CFG_ID kChecks = 31;
const CTI_CFG_ID kFirstBound = 41;
const CTI_CFG_ID kSecondBound = 42;

class ListCore : public ::testing::Test {
protected:
    ListCore() : m_list(m_cache), m_host(nullptr) {}
    // The host is deleted while the list still exists. It stays null in a test that never calls
    // Open, and deleting null does nothing.
    ~ListCore() override { delete m_host; }

    CStdListCtrlInterface::CColumn Column(CTI_CFG_ID item, int drawKind = DrawKindText, int width = 80)
    {
        CStdListCtrlInterface::CColumn column;
        column.m_item = item;
        column.m_drawKind = drawKind;
        column.m_width = width;
        // Makes the caption count as literal text, so the header shows "item 20" for item 20.
        column.m_captionIsText = true;
        column.m_caption.Format("item %u", static_cast<unsigned>(item));
        return column;
    }
    // Call this once the cache, columns, functions and append captions are set up, since
    // activating the list turns m_columnsToAdd into real columns.
    void Open()
    {
        m_host = new CListTestHost(m_list);
        ASSERT_TRUE(m_list.Activate());
        m_list.OnItemsChanged(CPbxCfgItemInfoArray());
    }
    std::string Text(int item, int column)
    {
        // Starts empty, so a cell that GetItemText leaves untouched reads as "".
        CString text;
        m_list.GetItemText(text, item, column);
        return std::string(text);
    }
    std::vector<std::string> Headers()
    {
        // Read from the header control rather than from m_columnsToAdd, so a matrix appears as the
        // several columns it expands to. Without a header the result is empty.
        std::vector<std::string> out;
        CHeaderCtrl* header = m_list.GetHeaderCtrl();
        for (int i = 0; header && i < header->GetItemCount(); ++i) {
            char text[64] = "";
            HDITEMA hd = {};
            hd.mask = HDI_TEXT;
            hd.pszText = text;
            hd.cchTextMax = 63;
            header->GetItem(i, &hd);
            out.push_back(text);
        }
        return out;
    }

    CListTestTexts m_texts;
    // Declared before m_list, which is constructed from it.
    CListTestCache m_cache;
    CListTestControl m_list;
    CListTestHost* m_host;
};

TEST_F(ListCore, ACheckMatrixOverFiveOfNineValuesHasFiveColumnsInIndexOrder)
{
    m_cache.Store(kMatrix, CListTestCache::kFiveOfNine, {IntList({0}), IntList({4, 8})});
    m_cache.StoreTexts(kNames, {"a", "b"});
    m_list.m_columnsToAdd = {Column(kNames), Column(kMatrix, DrawKindCheckMatrix, 24)};
    Open();
    EXPECT_EQ((std::vector<std::string>{"item 20", "0", "2", "4", "6", "8"}), Headers());
    EXPECT_EQ(6, m_list.GetColumnCount());
    EXPECT_EQ(3, m_list.GetItemCount() + 1);  // two rows
    // Row 1 holds 4 and 8: the third and fifth matrix columns are checked.
    const int expected[] = {1, 1, 2, 1, 2};
    // State 2 is checked, 1 is unchecked and 0 means that the cell has no check box, as in the
    // text column below. Matrix column k stands at display column 1 + k, behind the names.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(expected[k], m_list.GetCellCheckState(1, 1 + k)) << k;
    EXPECT_EQ(0, m_list.GetCellCheckState(1, 0));
    // One names column and five matrix columns take indexes 0 to 5, so 6 is the first index past
    // the end.
    EXPECT_EQ(nullptr, m_list.GetDisplayColumn(6));
    CString beyond;
    EXPECT_FALSE(m_list.GetItemText(beyond, 0, 6));
}

TEST_F(ListCore, CellTextsOfValueListsBoundItemsAndTheAppendItem)
{
    m_cache.StoreTexts(kNames, {"alpha", "beta"});
    m_cache.Store(kFirstBound, CListTestCache::kNumberBase, {IntList({}), IntList({})});
    m_cache.Store(kSecondBound, CListTestCache::kNumberBase, {IntList({}), IntList({1})});
    // The column has no item of its own (0); its text depends on which of the bound items lists
    // the value.
    auto bound = Column(0);
    bound.m_boundItems.Add(kFirstBound);
    bound.m_boundItems.Add(kSecondBound);
    m_list.m_columnsToAdd = {Column(kNames), bound};
    m_list.GetFunctions().Add(CStdListCtrlInterface::FunctionAppendItem);
    m_list.SetAppendCaptions(500, 501);
    // The text shown for a value that no bound item lists.
    m_texts.m_texts[62793] = "Off";
    m_texts.m_texts[500] = "<new>";
    Open();
    ASSERT_EQ(3, m_list.GetItemCount());  // two rows and the append item
    EXPECT_EQ("alpha", Text(0, 0));
    EXPECT_EQ("beta", Text(1, 0));
    // Row 0's value (cell column 0) is in no bound item: "Off".
    EXPECT_EQ("Off", Text(0, 1));
    EXPECT_EQ("<new>", Text(2, 0));
    // The append item shows its caption in the first column only.
    EXPECT_EQ("", Text(2, 1));
    EXPECT_EQ(2, m_list.ItemToRow(2));  // the append item stands for the next free row

    // A cell under an open editor shows nothing until it closes.
    m_list.GetEditRanges().AddRange(1, 1, 0, 0, -1, -1);
    // A non-empty start value tells "left untouched" apart from "set to empty": GetItemText does
    // not write to the string while the cell is in the edit ranges.
    CString text("kept");
    m_list.GetItemText(text, 1, 0);
    EXPECT_EQ(CString("kept"), text);
    m_list.GetEditRanges().RemoveAll();
    EXPECT_EQ("beta", Text(1, 0));
}

// The value texts of a value-list column are those its screens give.
class CValueTextList : public CListTestControl {
public:
    using CListTestControl::CListTestControl;
    bool GetValueText(CString& text, int row, int column, int index) override
    {
        // The text is built from the value, not from its index: in the list 1, 2, 5 the last entry
        // has index 2 but gives "t5".
        text.Format("t%d", GetListValue(row, column, index));
        return true;
    }
};

TEST(ListCoreTexts, AValueListJoinsItsValueTextsWithCommas)
{
    CListTestTexts texts;
    CListTestCache cache;
    cache.StoreTexts(kNames, {"x", "y"});
    CValueTextList list(cache);
    CStdListCtrlInterface::CColumn values;
    values.m_item = kNames;
    values.m_drawKind = DrawKindValueList;
    values.m_width = 80;
    values.m_lastRow = -1;   // no window: every value counts
    list.m_columnsToAdd = {values};
    // Declared after the list, so it is destroyed before it.
    CListTestHost host(list);
    ASSERT_TRUE(list.Activate());
    list.OnItemsChanged(CPbxCfgItemInfoArray());
    // The lists are put straight into the display column, bypassing the cache. Row 1 gets an empty
    // list, which must still succeed and give an empty text.
    list.GetDisplayColumn(0)->m_valueLists = {{1, 2, 5}, {}};
    CString text;
    EXPECT_TRUE(list.GetItemText(text, 0, 0));
    EXPECT_EQ(CString("t1,t2,t5"), text);
    EXPECT_TRUE(list.GetItemText(text, 1, 0));
    EXPECT_EQ(CString(""), text);
    // The last row is an inclusive index: 0 to 1 leaves two of the three values.
    list.GetDisplayColumn(0)->m_lastRow = 1;   // at most two values shown
    EXPECT_EQ(2, list.GetValueCount(0, 0));
}

TEST_F(ListCore, ACheckBoxColumnTogglesAndHintsTheCell)
{
    m_cache.Store(kChecks, CListTestCache::kNumberBase, {COleVariant(0L), COleVariant(7L)});
    auto checks = Column(kChecks);
    checks.m_functions.Add(CStdListCtrlInterface::CColumn::FunctionCheckBox);
    m_list.m_columnsToAdd = {checks};
    Open();
    EXPECT_EQ(1, m_list.GetCellCheckState(0, 0));
    EXPECT_EQ(2, m_list.GetCellCheckState(1, 0));  // any non-zero value is checked
    // Row 1 goes from 7 to unchecked and row 0 from 0 to checked. Each click records its own hint,
    // so the first one belongs to row 1.
    m_list.ToggleCellCheck(1, 0);
    m_list.ToggleCellCheck(0, 0);
    EXPECT_EQ(2, m_list.GetCellCheckState(0, 0));
    EXPECT_EQ(1, m_list.GetCellCheckState(1, 0));
    ASSERT_EQ(2u, m_list.m_hints.size());
    EXPECT_TRUE(m_list.m_hints[0].m_items.Contains(kChecks, 1, 0));
}

TEST_F(ListCore, AnExclusiveMatrixMovesAValueAndRefusesOverItsMaximumWithoutWriting)
{
    // Exclusive (attribute 1); type 150 allows three values a row.
    m_cache.Store(kMatrix, CListTestCache::kFiveOfNine, {IntList({0, 2, 4}), IntList({8}), IntList({})}, 0x01);
    m_list.m_columnsToAdd = {Column(kMatrix, DrawKindCheckMatrix, 24)};
    Open();
    // Row 2 takes 8 (the fifth column) from row 1 in one click, and both cells are hinted.
    m_list.ToggleCellCheck(2, 4);
    EXPECT_EQ((std::vector<long>{8}), m_cache.Ints(kMatrix, 2));
    EXPECT_EQ((std::vector<long>{}), m_cache.Ints(kMatrix, 1));
    // Both rows change in one click and must arrive in one hint, or a view could show the value in
    // two rows or in none.
    ASSERT_EQ(1u, m_list.m_hints.size());
    // The hint names column 0 although the fifth column was clicked, because the whole list of a
    // row is stored there.
    EXPECT_TRUE(m_list.m_hints[0].m_items.Contains(kMatrix, 1, 0));
    EXPECT_TRUE(m_list.m_hints[0].m_items.Contains(kMatrix, 2, 0));

    // Row 0 is full: taking 8 from row 2 would leave it in no row. Nothing changes.
    m_list.ToggleCellCheck(0, 4);
    EXPECT_EQ((std::vector<long>{0, 2, 4}), m_cache.Ints(kMatrix, 0));
    EXPECT_EQ((std::vector<long>{8}), m_cache.Ints(kMatrix, 2));
    // The refusal is reported once. The hint count below stays at 1, as nothing was written.
    EXPECT_EQ((std::vector<UINT>{CStdListCtrlInterface::kTextMaximum}), m_list.m_messages);
    EXPECT_EQ(1u, m_list.m_hints.size());
}

TEST_F(ListCore, RowCountsFollowTheCacheAndAnUnknownCountShowsNoRows)
{
    m_cache.StoreTexts(kNames, {"a", "b", "c"});
    m_list.m_columnsToAdd = {Column(kNames)};
    m_list.GetFunctions().Add(CStdListCtrlInterface::FunctionAppendItem);
    Open();
    // Three rows and the append item.
    EXPECT_EQ(4, m_list.GetItemCount());
    EXPECT_TRUE(m_list.IsItemSelected(0));  // the first rows select item 0
    // A count of -1 means not known yet. It shows the same as 0 rows, so the append item remains
    // in both cases.
    m_list.SetRowCount(-1);
    EXPECT_EQ(1, m_list.GetItemCount());   // only the append item
    m_list.SetRowCount(0);
    EXPECT_EQ(1, m_list.GetItemCount());
}

TEST_F(ListCore, SortingKeepsTheSelectedRowsAndEqualRowsInOrder)
{
    m_cache.StoreTexts(kNames, {"pear", "apple", "fig", "apple", "kiwi"});
    m_list.m_columnsToAdd = {Column(kNames)};
    Open();
    CBaseArray<int, int> rows;
    rows.Add(2);  // "fig"
    rows.Add(3);  // the second "apple"
    // Selected before sorting, by row number, so the check below can tell whether the selection
    // moved along with its rows.
    m_list.SelectItems(rows);
    m_list.Sort(0, false);
    std::vector<std::string> shown;
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        shown.push_back(Text(i, 0));
        order.push_back(m_list.ItemToRow(i));
    }
    EXPECT_EQ((std::vector<std::string>{"apple", "apple", "fig", "kiwi", "pear"}), shown);
    // Row 1 and row 3 are the two apples, then come fig (2), kiwi (4) and pear (0).
    EXPECT_EQ((std::vector<int>{1, 3, 2, 4, 0}), order);  // equal texts keep their order
    CBaseArray<int, int> selected;
    m_list.GetSelectedRows(selected);
    ASSERT_EQ(2, selected.GetSize());
    // The rows come back in screen order: row 3 is now item 1 and row 2 is item 2.
    EXPECT_EQ(3, selected[0]);
    EXPECT_EQ(2, selected[1]);

    m_list.Sort(0, true);
    EXPECT_EQ("pear", Text(0, 0));
    // Merely reversing the ascending order would put row 3 before row 1. Descending gives pear,
    // kiwi, fig and then the apples as rows 1 and 3.
    EXPECT_EQ(1, m_list.ItemToRow(3));  // still the first "apple" before the second
    EXPECT_EQ(3, m_list.ItemToRow(4));
}

TEST_F(ListCore, CellSelectionToConfigurationCellsAndBack)
{
    m_cache.StoreTexts(kNames, {"a", "b", "c"});
    m_cache.Store(kChecks, CListTestCache::kNumberBase, {COleVariant(0L), COleVariant(1L), COleVariant(0L)});
    m_list.m_columnsToAdd = {Column(kNames), Column(kChecks)};
    Open();
    CStdSelection cells;
    cells.Add(kChecks, 2, 0);
    // Item 0 with column -1 acts as a wildcard for row 1, while the entry above names a single
    // cell.
    cells.Add(0, 1, -1);
    m_list.SelectCells(cells);
    EXPECT_FALSE(m_list.IsRowSelection());
    EXPECT_TRUE(m_list.IsCellMarked(2, 1));
    EXPECT_FALSE(m_list.IsCellMarked(2, 0));
    EXPECT_TRUE(m_list.IsCellMarked(1, 0));   // item 0: every column of the row
    EXPECT_TRUE(m_list.IsCellMarked(1, 1));
    // Marked cells are not a row selection, so no item is reported as selected.
    EXPECT_EQ(-1, m_list.GetSelectedItem());
    CStdSelection back;
    m_list.GetSelectedCells(back);
    EXPECT_TRUE(back.Contains(kChecks, 2, 0));
    // The wildcard does not come back as such: row 1 returns as one real cell for each of the two
    // columns.
    EXPECT_TRUE(back.Contains(kNames, 1, 0));
    EXPECT_TRUE(back.Contains(kChecks, 1, 0));
}

}  // namespace
