// The list tables walked into a recording list: settings, columns, editors, bindings
// and rows by firmware family and demonstration mode.
#include <gtest/gtest.h>
#include "FormControlRecords.h"
#include "RecordingTableSinks.h"

using namespace _PbxViewInfo;

TEST(ListTables, MsnConfigurationsGainTwoColumnsInTheNewestFamily)
{
    for (int versionIndex : {-1, 0, 1}) {
        CRecordingList list;
        ASSERT_TRUE(BuildColumns(EViewBasicMsnConfigurations, versionIndex, false, list)) << versionIndex;
        EXPECT_EQ(list.m_columns.size(), 2u) << versionIndex;
        EXPECT_EQ(list.EditorControls(), std::vector<UINT>{1081}) << versionIndex;
        EXPECT_TRUE(list.m_clear);
    }
    CRecordingList list;
    ASSERT_TRUE(BuildColumns(EViewBasicMsnConfigurations, 2, true, list));
    EXPECT_EQ(list.m_columns.size(), 4u);
    EXPECT_EQ(list.EditorControls(), (std::vector<UINT>{1081, 1090, 1089}));
    EXPECT_EQ(list.m_bindings, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 2}}));
    EXPECT_TRUE(list.m_columns[2].m_rawNumber);
    EXPECT_EQ(list.m_columns[0].m_imageList, ImageListValues);
    EXPECT_EQ(list.m_editors[0].m_paramCode, 12);
    EXPECT_EQ(list.m_editors[0].m_paramValue, 54);
    EXPECT_STREQ(list.m_editors[1].WindowClass(), "CStdFlatComboBox");
    EXPECT_STREQ(list.m_editors[0].WindowClass(), "CStdListViewEdit");
}

TEST(ListTables, SingleTimersHaveOneRowAndOneEditorPerTimer)
{
    CRecordingList list;
    ASSERT_TRUE(BuildColumns(EViewTimersSingle, 2, false, list));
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
        EXPECT_EQ(list.m_editors[row].m_mode, ExchangeRowItem);
    }
}

// The service codes' standard column shows item 176 of type 40 from a system; the
// demonstration system lacks that item, so there the column shows type 72 of the row.
TEST(ListTables, ServiceCodesShowTheStandardCodesByDemonstrationMode)
{
    for (int versionIndex = -1; versionIndex <= 2; ++versionIndex) {
        CRecordingList system, demonstration;
        ASSERT_TRUE(BuildColumns(EViewServiceCodes, versionIndex, false, system));
        ASSERT_TRUE(BuildColumns(EViewServiceCodes, versionIndex, true, demonstration));
        ASSERT_EQ(system.m_columns.size(), 3u);
        ASSERT_EQ(demonstration.m_columns.size(), 3u);
        EXPECT_EQ(system.m_columns[1].m_item, 176u);
        EXPECT_EQ(system.m_columns[1].m_type, 40);
        EXPECT_EQ(demonstration.m_columns[1].m_item, 0u);
        EXPECT_EQ(demonstration.m_columns[1].m_type, 72);
        EXPECT_EQ(system.m_columns[1].m_fixed, NotClearable | NotResettable | NotCopyable | NotEditable);
        EXPECT_EQ(system.EditorControls(), demonstration.EditorControls());
    }
}

// Both ISDN screens share one table: a row per line item, each edited by a combo box of its own type.
TEST(ListTables, BothIsdnScreensHaveOneRowPerLineItem)
{
    for (EView view : {EViewIsdnList, EViewIsdn}) {
        CRecordingList list;
        ASSERT_TRUE(BuildColumns(view, 0, false, list));
        EXPECT_TRUE(list.m_rowMode);
        EXPECT_FALSE(list.m_clipboard);
        ASSERT_EQ(list.m_rows.size(), 2u);
        EXPECT_EQ(list.m_rows[0].m_item, 177u);
        EXPECT_EQ(list.m_rows[0].m_captionId, 151);
        EXPECT_EQ(list.m_rows[1].m_item, 30u);
        EXPECT_EQ(list.m_rows[1].m_captionId, 152);
        ASSERT_EQ(list.m_editors.size(), 2u);
        EXPECT_EQ(list.m_editors[0].m_type, 45);
        EXPECT_EQ(list.m_editors[1].m_type, 71);
        EXPECT_EQ(list.m_bindings, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}}));
    }
    EXPECT_EQ(FindListTable(EViewIsdn, 2, false)->m_columns, FindListTable(EViewIsdnList, 2, false)->m_columns);
}

// Lists edited elsewhere (the extensions' form pane) and check-matrix columns bind no editor.
TEST(ListTables, ListsWithoutEditorsBindNone)
{
    for (EView view : {EViewExtensionsGeneral, EViewPickupGroup, EViewMsnDayOutgoing, EViewEntranceRingAssignment}) {
        CRecordingList list;
        ASSERT_TRUE(BuildColumns(view, 1, false, list)) << view;
        EXPECT_TRUE(list.m_editors.empty()) << view;
        EXPECT_TRUE(list.m_bindings.empty()) << view;
    }
    CRecordingList general;
    BuildColumns(EViewExtensionsGeneral, 1, false, general);
    EXPECT_EQ(general.m_columns.size(), 12u);
}

// The row data type and the header image list are set only by the lists that name them.
TEST(ListTables, RowTypesAndHeaderImagesFollowTheirViews)
{
    struct Case {
        EView view;
        CTI_CFG_DATA_TYPE rowType;
        EImageList headers;
    } cases[] = {
        {EViewBasicMsnDayIncoming, 207, ImageListValues}, {EViewS0LineAssociation, 207, ImageListValues},
        {EViewBasicExtensions, 144, ImageListNoList}, {EViewTimersGeneralSplit, 144, ImageListNoList},
        {EViewHardwareSettings, 144, ImageListNoList}, {EViewPickupGroup, PBX_NO_TYPE, ImageListValues},
        {EViewTrunkGroup, PBX_NO_TYPE, ImageListValues}, {EViewTimersSingle, PBX_NO_TYPE, ImageListNoList},
        {EViewEmergencyNumbers, PBX_NO_TYPE, ImageListNoList},
    };
    for (const Case& c : cases) {
        CRecordingList list;
        ASSERT_TRUE(BuildColumns(c.view, 2, false, list)) << c.view;
        EXPECT_EQ(list.m_rowType, c.rowType) << c.view;
        EXPECT_EQ(list.m_headerImages, c.headers) << c.view;
    }
}

// The basic incoming lists' "Type" columns are drawn over the items the lists read for
// them; without those bound items the column would get no list column at all.
TEST(ListTables, BasicIncomingTypeColumnsNameTheirBoundItems)
{
    struct Case {
        EView view;
        CTI_CFG_ID first, second;
    } cases[] = {{EViewBasicMsnDayIncoming, 2, 4}, {EViewBasicMsnNightIncoming, 3, 5}};
    for (const Case& c : cases) {
        CRecordingList list;
        ASSERT_TRUE(BuildColumns(c.view, 0, false, list));
        ASSERT_EQ(list.m_columns.size(), 2u);
        const CColumnRow& type = list.m_columns[1];
        EXPECT_EQ(type.m_drawKind, DrawColumnPerValue);
        EXPECT_EQ(type.m_valueSource, ValuesOfBoundItem);
        EXPECT_EQ(type.m_boundItems[0], c.first);
        EXPECT_EQ(type.m_boundItems[1], c.second);
        ASSERT_EQ(list.m_editors.size(), 1u);
        EXPECT_EQ(list.m_editors[0].m_boundItems[0], c.first);
        EXPECT_EQ(list.m_editors[0].m_boundItems[1], c.second);
    }
}

TEST(ListTables, ViewsWithoutATableAddNothing)
{
    CRecordingList list;
    EXPECT_FALSE(BuildColumns(EViewTimers, 2, false, list));
    EXPECT_FALSE(BuildColumns(EViewEmpty, 2, false, list));
    EXPECT_FALSE(BuildColumns(EViewLcr, 2, true, list));
    EXPECT_FALSE(BuildColumns(EViewBasicMsnConfigurations, 3, false, list));
    EXPECT_TRUE(list.m_columns.empty());
    EXPECT_TRUE(list.m_clipboard);
}

// Every list editor's window class is one the form can create: an editor without a
// window leaves its cell marked edited with nothing to type into.
TEST(ListTables, EveryEditorsWindowClassIsKnown)
{
    for (const CListTable* const* table = g_listTables; *table; ++table)
        for (int i = 0; i < (*table)->m_editorCount; ++i)
            EXPECT_TRUE(CFormControlRecords::FindControlClass((*table)->m_editors[i].WindowClass()) != nullptr)
                << "view " << (*table)->m_view << " editor " << (*table)->m_editors[i].m_controlId << " "
                << (*table)->m_editors[i].WindowClass();
}
