// The demonstration rows and item table in their served form.
#include "DemoExpectedValues.h"
#include "DemoItemTable.h"
#include "ItemTableEntry.h"

#include <ImportExportRows.h>

#include <tolbak/StringDataSource.h>

#include <gtest/gtest.h>

using namespace _MsgTransHdlVirtualConfigurationItem;

namespace {

// The produced text contains the id, so a test can see which id was looked up. Id 0 reports
// failure and leaves the string as it was.
class CFakeTexts : public CStringDataSource {
public:
    int GetString(CString& text, UINT id) override
    {
        if (id == 0)
            return 0;
        text.Format("text %u", id);
        return 1;
    }
};

// Gives two real rows, since the third is the end marker. The last real row, at row 5 and column
// 2, is the one that a repeat copies.
CItemTableEntry EntryOfThreeRows(int repeatFlag, int repeatCount)
{
    const CCreateItemRow rows[] = {
        CCreateItemRow(0, 0, COleVariant(10L, VT_I4)),
        CCreateItemRow(5, 2, COleVariant("last")),
        CCreateItemRow(),
    };
    return CItemTableEntry(900, CCreateItemRowArray(900, 1, 255, 170, rows), repeatFlag, repeatCount);
}

} // namespace

TEST(DemoRows, EndMarkerStopsTheCopy)
{
    EXPECT_TRUE(CCreateItemRow().IsEnd());
    // A missing column index and an empty value do not make a row the end marker while its row
    // index is 0.
    EXPECT_FALSE(CCreateItemRow(0, CCreateItemRow::kNoIndex, COleVariant()).IsEnd());
    const CCreateItemRow rows[] = {CCreateItemRow(1, 0, COleVariant(1L, VT_I4)), CCreateItemRow(),
                                   CCreateItemRow(2, 0, COleVariant(2L, VT_I4))};
    // The row behind the marker is dropped, so of three array elements one is kept.
    EXPECT_EQ(1, CCreateItemRowArray(5, 255, 255, 0, rows).GetSize());
}

TEST(DemoRows, TextListRowsTakeTheirTextsFromTheLanguageSource)
{
    CCreateItemRow row(3, 0, COleVariant());
    row.m_textIds.Add(63000);
    row.m_textIds.Add(0);
    // The row's own value is empty; this flag makes it serve the texts named by its ids instead.
    row.m_textList = true;
    CFakeTexts texts;
    const ExpectedValue withSource{0, 3, 0, VT_ARRAY | VT_BSTR, 0, nullptr, {}, {"text 63000", ""}};
    EXPECT_TRUE(Matches(row.GetServedValue(&texts), withSource));
    // Without a source the array keeps one element for each id, so two ids give two empty texts
    // and not an empty array.
    const ExpectedValue withoutSource{0, 3, 0, VT_ARRAY | VT_BSTR, 0, nullptr, {}, {"", ""}};
    EXPECT_TRUE(Matches(row.GetServedValue(nullptr), withoutSource));
}

TEST(DemoRows, RepeatsTheLastRowOnlyWhenAskedForMoreThanOne)
{
    struct Case {
        int flag;
        int count;
        int rows;
    } cases[] = {{1, 0, 2}, {1, 1, 2}, {0, 4, 2}, {1, 3, 4}};
    for (const Case& c : cases) {
        CMsgPbxIUsrIImportRowArray rows;
        // The entry is a temporary and is gone after this statement, so the checks below also show
        // that the built rows stand on their own.
        EntryOfThreeRows(c.flag, c.count).BuildImport(rows, nullptr);
        ASSERT_EQ(c.rows, rows.GetSize()) << c.flag << " " << c.count;
        EXPECT_EQ(900u, rows.m_item);
        EXPECT_EQ(1u, rows.m_rowDataType);
        EXPECT_EQ(255u, rows.m_columnDataType);
        EXPECT_EQ(170u, rows.m_valueDataType);
        EXPECT_EQ(0xFF, rows.m_attribute);
        // Index 1 is the original at row 5, so the copies begin at index 2: index 2 gives row 6
        // and index 3 gives row 7. The column and the value stay the same.
        for (int i = 2; i < rows.GetSize(); ++i) {
            EXPECT_EQ(static_cast<DWORD>(5 + i - 1), rows[i].m_row);
            EXPECT_EQ(2u, rows[i].m_column);
            EXPECT_TRUE(Matches(rows[i].m_value, ExpectedValue{900, 5, 2, VT_BSTR, 0, "last", {}, {}}));
        }
    }
}

TEST(DemoRows, TheServedTableFollowsTheDataSet)
{
    const CItemTableEntry* table = GetItemTable();
    int position = 0;
    // Both tables are walked in step. Afterwards the position equals the number of entries, which
    // is where the served table must have its own end marker.
    for (const DemoData::ItemEntry* e = DemoData::ItemTable(); !e->IsEnd(); ++e, ++position) {
        const CItemTableEntry& entry = table[position];
        EXPECT_EQ(e->item, entry.m_item);
        EXPECT_EQ(e->item, entry.m_rows.m_item);
        EXPECT_EQ(e->rowType, entry.m_rows.m_rowType);
        EXPECT_EQ(e->valueType, entry.m_rows.m_valueType);
        EXPECT_EQ(DemoData::CountCells(e->rows), entry.m_rows.GetSize());
    }
    EXPECT_TRUE(table[position].IsEnd());
    EXPECT_EQ(&table[6], FindItemEntry(table, 191));
    EXPECT_EQ(nullptr, FindItemEntry(table, 0));
    EXPECT_EQ(nullptr, FindItemEntry(table, 147));
    // With the 191 entries that the export test counts, index 191 is the end marker, and a search
    // that starts there stops at once.
    EXPECT_EQ(nullptr, FindItemEntry(&table[191], 1));
}
