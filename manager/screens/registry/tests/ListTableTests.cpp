// The list tables walked into a recording list: columns, editors, bindings and rows by
// firmware family, and their items against what the view reads and the demonstration data.
#include <gtest/gtest.h>
#include "DemoItemTable.h"
#include "ImportExportRows.h"
#include "ItemTables.h"
#include "ListTables.h"
#include <set>

using namespace _PbxViewInfo;

namespace {

class CRecordingList : public IListTableSink {
public:
    void SetRowMode(bool oneRowPerItem) override { m_rowMode = oneRowPerItem; }
    void EnableClear(bool enable) override { m_clear = enable; }
    void EnableClipboard(bool enable) override { m_clipboard = enable; }
    void AddColumn(const CColumnRow& column) override { m_columns.push_back(column); }
    void AddEditor(const CEditorRow& editor) override { m_editors.push_back(editor); }
    void AddColumnBinding(int column, int editor) override { m_bindings.push_back({column, editor}); }
    void AddRow(const CListRow& row) override { m_rows.push_back(row); }

    std::vector<UINT> EditorControls() const
    {
        std::vector<UINT> ids;
        for (const CEditorRow& editor : m_editors)
            ids.push_back(editor.m_controlId);
        return ids;
    }

    bool m_rowMode = false, m_clear = false, m_clipboard = true;
    std::vector<CColumnRow> m_columns;
    std::vector<CEditorRow> m_editors;
    std::vector<std::pair<int, int>> m_bindings;
    std::vector<CListRow> m_rows;
};

std::set<long> ItemsRead(EView view, int versionIndex)
{
    CMsgUsrIPbxIImportRowArray rows;
    AppendImportRows(g_listItemTable, view, versionIndex, rows);
    std::set<long> items;
    for (int i = 0; i < rows.GetSize(); ++i)
        items.insert(rows.GetData()[i].m_item);
    return items;
}

} // namespace

TEST(ListTables, MsnConfigurationsGainTwoColumnsInTheNewestFamily)
{
    for (int versionIndex : {-1, 0, 1}) {
        CRecordingList list;
        ASSERT_TRUE(BuildColumns(EViewBasicMsnConfigurations, versionIndex, list)) << versionIndex;
        EXPECT_EQ(list.m_columns.size(), 2u) << versionIndex;
        EXPECT_EQ(list.EditorControls(), std::vector<UINT>{1081}) << versionIndex;
        EXPECT_TRUE(list.m_clear);
    }
    CRecordingList list;
    ASSERT_TRUE(BuildColumns(EViewBasicMsnConfigurations, 2, list));
    ASSERT_EQ(list.m_columns.size(), 4u);
    EXPECT_EQ(list.EditorControls(), (std::vector<UINT>{1081, 1090, 1089}));
    EXPECT_EQ(list.m_bindings, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 2}}));
    EXPECT_TRUE(list.m_columns[2].m_rawNumber);
    EXPECT_EQ(list.m_columns[0].m_imageList, ImageListValues);
    EXPECT_EQ(list.m_editors[0].m_paramCode, 12);
    EXPECT_EQ(list.m_editors[0].m_paramValue, 54);
}

TEST(ListTables, SingleTimersHaveOneRowAndOneEditorPerTimer)
{
    CRecordingList list;
    ASSERT_TRUE(BuildColumns(EViewTimersSingle, 2, list));
    EXPECT_TRUE(list.m_rowMode);
    EXPECT_FALSE(list.m_clipboard);
    ASSERT_EQ(list.m_rows.size(), 26u);
    ASSERT_EQ(list.m_editors.size(), 26u);
    EXPECT_EQ(list.m_editors.front().m_controlId, 1030u);
    EXPECT_EQ(list.m_editors.back().m_controlId, 1068u);
    ASSERT_EQ(list.m_bindings.size(), 26u);
    for (int row = 0; row < 26; ++row) {
        EXPECT_EQ(list.m_bindings[row], std::make_pair(1, row));
        EXPECT_EQ(list.m_editors[row].m_item, list.m_rows[row].m_item) << row;
        EXPECT_EQ(list.m_editors[row].m_mode, 3);
    }
}

TEST(ListTables, ViewsWithoutATableAddNothing)
{
    CRecordingList list;
    EXPECT_FALSE(BuildColumns(EViewTimers, 2, list));
    EXPECT_FALSE(BuildColumns(EViewBasicMsnConfigurations, 3, list));
    EXPECT_TRUE(list.m_columns.empty());
}

// Every item a table names is read by its view at that family and is in the
// demonstration data set; every binding and row names an existing editor.
TEST(ListTables, EveryItemNamedIsReadAndInTheDemonstrationData)
{
    for (EView view : {EViewBasicMsnConfigurations, EViewTimersSingle}) {
        for (int versionIndex = -1; versionIndex <= 2; ++versionIndex) {
            CRecordingList list;
            if (!BuildColumns(view, versionIndex, list))
                continue;
            const std::set<long> read = ItemsRead(view, versionIndex);
            std::vector<long> named;
            for (const CColumnRow& column : list.m_columns)
                if (column.m_item)
                    named.push_back(column.m_item);
            for (const CEditorRow& editor : list.m_editors)
                named.push_back(editor.m_item);
            for (const CListRow& row : list.m_rows)
                named.push_back(row.m_item);
            for (long item : named) {
                EXPECT_TRUE(read.count(item)) << view << " " << versionIndex << " " << item;
                EXPECT_NE(DemoData::FindItem(DemoData::ItemTable(), item), nullptr) << item;
            }
            for (const auto& binding : list.m_bindings)
                EXPECT_LT(binding.second, static_cast<int>(list.m_editors.size())) << view;
        }
    }
}
