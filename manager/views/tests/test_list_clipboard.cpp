// Copy, paste and reset of a list's selection against the cache: the clipboard text of
// a block, cells that cannot be read, undo steps, outside text and check matrices.
#include <gtest/gtest.h>
#include "ListTestSupport.h"
#include "ListViewClipboard.h"
#include "StdFormInterfaceControl.h"
#include "StdFormInterfaceControlArray.h"

namespace {

// Runs CListViewClipboard against a hosted list of four rows, with three text columns and one
// number column. A test marks a block, lets Copy or BindOutsideText fill a CListRowDataSet, and
// then calls Paste, which writes into the cells selected at that moment. The results are read back
// from the cache, the update hint and the undo steps. Resets take the same route from selection to
// cells, but end in a request that the test inspects without carrying it out.
const CTI_CFG_ID kFirst = 21, kSecond = 22, kThird = 23, kNumbers = 24, kMatrix = 30;

class ListClipboard : public ::testing::Test {
protected:
    ListClipboard() : m_list(m_cache)
    {
        // Read across the three items, row 0 is a b c and row 1 is d e f. Each letter occurs once,
        // so a misplaced paste shows where its text came from.
        m_cache.StoreTexts(kFirst, {"a", "d", "g", "j"});
        m_cache.StoreTexts(kSecond, {"b", "e", "h", "k"});
        m_cache.StoreTexts(kThird, {"c", "f", "i", "l"});
        m_cache.Store(kNumbers, CListTestCache::kNumberBase,
                      {COleVariant(1L), COleVariant(2L), COleVariant(3L), COleVariant(4L)});
        for (CTI_CFG_ID item : {kFirst, kSecond, kThird, kNumbers}) {
            CStdListCtrlInterface::CColumn column;
            column.m_item = item;
            column.m_width = 60;
            column.m_bindings.push_back(item == kNumbers ? 1 : 0);
            m_list.m_columnsToAdd.push_back(column);
        }
        m_host = new CListTestHost(m_list);
        m_list.Activate();
        m_list.OnItemsChanged(CPbxCfgItemInfoArray());
    }
    // The destructor body runs before the members are destroyed, so the host goes while the list
    // it refers to still exists.
    ~ListClipboard() override { delete m_host; }

    void SelectBlock(int firstItem, int lastItem, int firstColumn, int lastColumn)
    {
        CItemRangeArray ranges;
        // Parts from 0 to kUnbounded make the first and last columns of the block count whole.
        ranges.AddRange(firstItem, lastItem, firstColumn, lastColumn, 0, CListItemRange::kUnbounded);
        m_list.SetSelection(ranges);
    }
    int UndoSteps()
    {
        // Counting really undoes the operations, so call this after the checks on pasted values.
        int steps = 0;
        CUdbh::COperationItem operation;
        while (m_cache.m_udbh.Undo(operation))
            ++steps;
        return steps;
    }

    CListTestTexts m_texts;
    // Must stay declared before m_list, whose constructor takes the cache: members are initialised
    // in order of declaration.
    CListTestCache m_cache;
    CEditedList m_list;
    CListTestHost* m_host;
};

TEST_F(ListClipboard, ABlockOfTwoRowsByThreeTextCellsAndItsPasteElsewhere)
{
    SelectBlock(0, 1, 0, 2);
    CListViewClipboard clipboard(m_list, m_cache.m_udbh);
    CListRowDataSet rows;
    CString text;
    ASSERT_TRUE(clipboard.Copy(rows, text));
    EXPECT_STREQ("a\tb\tc\r\nd\te\tf", text);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(3u, rows[0].size());

    // The copied rows carry over to the new selection: "a" goes from row 0 to row 2 and "f" from
    // row 1 to row 3.
    SelectBlock(2, 3, 0, 2);
    CStdViewUpdateHint hint;
    // Paste returns the number of cells it left out, not the number written.
    EXPECT_EQ(0, clipboard.Paste(rows, false, hint));
    EXPECT_EQ("a", m_cache.Text(kFirst, 2));
    EXPECT_EQ("f", m_cache.Text(kThird, 3));
    EXPECT_EQ(6, hint.m_items.GetSize());
    // Two rows of three cells make six writes, each with its own undo step.
    EXPECT_EQ(6, UndoSteps());
}

TEST_F(ListClipboard, NumbersGiveNoTextButPasteBackAndRowsRepeat)
{
    SelectBlock(0, 0, 3, 3);
    CListViewClipboard clipboard(m_list, m_cache.m_udbh);
    CListRowDataSet rows;
    CString text;
    ASSERT_TRUE(clipboard.Copy(rows, text));
    EXPECT_STREQ("", text);
    SelectBlock(1, 3, 3, 3);
    CStdViewUpdateHint hint;
    // One copied row fills all three selected rows: the 1 of row 0 replaces 2, 3 and 4. It comes
    // from the row data, as the text is empty.
    clipboard.Paste(rows, false, hint);
    for (int row = 1; row <= 3; ++row) {
        COleVariant value;
        ASSERT_TRUE(m_cache.m_udbh.GetValue(kNumbers, row, 0, value));
        EXPECT_EQ(1, V_I4(&value)) << row;
    }
}

TEST_F(ListClipboard, ACellTheCacheCannotGiveIsNotCopiedSoItsPasteKeepsTheValue)
{
    // Item 25 has rows 0 and 1 only; the block covers rows 1 and 2.
    m_cache.StoreTexts(25, {"p", "q"});
    CStdListCtrlInterface::CColumn shortColumn;
    shortColumn.m_item = 25;
    shortColumn.m_width = 60;
    m_list.Deactivate();
    m_list.m_columnsToAdd.push_back(shortColumn);
    m_list.Activate();
    m_list.OnItemsChanged(CPbxCfgItemInfoArray());
    // Row 2 lies past the end of item 25, whose column is the fifth, index 4.
    SelectBlock(2, 2, 0, 4);
    CListViewClipboard clipboard(m_list, m_cache.m_udbh);
    CListRowDataSet rows;
    CString text;
    clipboard.Copy(rows, text);
    ASSERT_EQ(1u, rows.size());
    for (const CListColumnData& cell : rows[0])
        EXPECT_NE(25u, cell.m_item);
    SelectBlock(1, 1, 0, 4);
    CStdViewUpdateHint hint;
    clipboard.Paste(rows, false, hint);
    EXPECT_EQ("q", m_cache.Text(25, 1));
    // The "g" copied from row 2 replaces "d", which shows that the paste ran and passed over only
    // the cell without a value.
    EXPECT_EQ("g", m_cache.Text(kFirst, 1));
}

TEST_F(ListClipboard, OutsideTextGoesOnlyIntoCellsAnEditMayChange)
{
    // "x\t\tz" gives two fields; the block's text cells of row 1 take them in order.
    SelectBlock(1, 1, 0, 3);
    CListViewClipboard clipboard(m_list, m_cache.m_udbh);
    CListRowDataSet rows;
    // The fields are bound to the cells selected now, so the selection has to be set first.
    clipboard.BindOutsideText("x\t\tz", rows);
    ASSERT_EQ(1u, rows.size());
    ASSERT_EQ(2u, rows[0].size());
    EXPECT_EQ(kFirst, rows[0][0].m_item);
    EXPECT_EQ(kSecond, rows[0][1].m_item);

    // The edit refuses "z": one cell written, one left out, only the written one hinted.
    clipboard.m_checkPastedText = [](CStdFormInterfaceControl*, CString& text) { return text != "z"; };
    CStdViewUpdateHint hint;
    EXPECT_EQ(1, clipboard.Paste(rows, true, hint));
    EXPECT_EQ("x", m_cache.Text(kFirst, 1));
    // The refused cell keeps its stored text.
    EXPECT_EQ("e", m_cache.Text(kSecond, 1));
    ASSERT_EQ(1, hint.m_items.GetSize());
    EXPECT_EQ(kFirst, hint.m_items[0].m_item);

    // A cell no edit edits (no binding) takes no outside text: both are left out now.
    m_list.GetColumn(0)->m_bindings.clear();
    // A fresh hint, because the first one already holds the cell written above.
    CStdViewUpdateHint second;
    EXPECT_EQ(2, clipboard.Paste(rows, true, second));
    EXPECT_EQ(0, second.m_items.GetSize());
}

TEST_F(ListClipboard, AResetOfACheckMatrixAsksForTheItemsListAtColumnZero)
{
    m_cache.Store(kMatrix, CListTestCache::kFiveOfNine, {IntList({0}), IntList({2}), IntList({}), IntList({})});
    CStdListCtrlInterface::CColumn matrix;
    matrix.m_item = kMatrix;
    matrix.m_width = 24;
    matrix.m_drawKind = DrawKindCheckMatrix;
    m_list.Deactivate();
    m_list.m_columnsToAdd = {matrix};
    m_list.Activate();
    m_list.OnItemsChanged(CPbxCfgItemInfoArray());
    ASSERT_EQ(5, m_list.GetColumnCount());
    CListViewClipboard clipboard(m_list, m_cache.m_udbh);

    m_list.SelectSingleItem(1);
    m_list.SetWholeRowsForTest(true);
    CUdbhFactoryStandardRequest byRows;
    // Starts as true so that the check below proves BuildReset cleared it.
    bool blockUndo = true;
    clipboard.BuildReset(byRows, blockUndo);
    // The five matrix columns show one list value, so the whole of row 1 gives one request, not
    // five.
    ASSERT_EQ(1, byRows.GetSize());
    EXPECT_EQ(kMatrix, byRows[0].m_item);
    EXPECT_EQ(1, byRows[0].m_row);
    EXPECT_EQ(0, byRows[0].m_column);
    EXPECT_FALSE(blockUndo);

    SelectBlock(2, 3, 1, 3);
    CUdbhFactoryStandardRequest byCells;
    clipboard.BuildReset(byCells, blockUndo);
    // Six marked cells, rows 2 and 3 by columns 1 to 3, shrink to one request per row.
    ASSERT_EQ(2, byCells.GetSize());
    EXPECT_EQ(2, byCells[0].m_row);
    EXPECT_EQ(3, byCells[1].m_row);
    EXPECT_EQ(0, byCells[1].m_column);
}

}  // namespace
