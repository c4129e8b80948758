/*
 * Finds the table of a list screen and replays it into the list being built. BuildColumns asks
 * FindListTable for the first registered table that fits the view, version index and demonstration
 * mode, then passes settings, columns, editors, bindings and rows to the sink in that order.
 * Nothing is kept between calls.
 */
#include "ListTables.h"

namespace _PbxViewInfo {

// The search takes the first match, so tables of one view must differ in family range or
// demonstration mode to be reached. The closing null ends the search.
const CListTable* const g_listTables[] = {
    &g_listMsnConfigurationsOlder,
    &g_listMsnConfigurations,
    &g_listBasicMsnDayIncoming,
    &g_listBasicMsnNightIncoming,
    &g_listPhonebook,
    &g_listBasicExtensions,
    &g_listCallChargeAccounts,
    &g_listExtensionsGeneral,
    &g_listExtensionsFlexibleNumber,
    &g_listCategoryDay,
    &g_listCategoryNight,
    &g_listPickupGroup,
    &g_listCallGroup,
    &g_listHuntingGroup,
    &g_listIsdnList,
    &g_listIsdn,
    &g_listTrunkGroup,
    &g_listTrunkFlexibleNumber,
    &g_listServiceCodes,
    &g_listServiceCodesDemonstration,
    &g_listHardwareSettings,
    &g_listEmergencyNumbers,
    &g_listEntranceInterfacePosition,
    &g_listEntranceRingAssignment,
    &g_listEntranceOpenPermission,
    &g_listMsnDayIncoming,
    &g_listMsnNightIncoming,
    &g_listMsnDayOutgoing,
    &g_listMsnNightOutgoing,
    &g_listS0LineAssociation,
    &g_listTimersGeneral,
    &g_listTimersSingle,
    &g_listTimersPulseDialing,
    &g_listTimersMultifrequencyDialing,
    &g_listTimersSl,
    &g_listTimersSubscriber,
    &g_listTimersRingToneAndCadence,
    &g_listTimersRingParameters,
    nullptr,
};

namespace {

bool AppliesTo(const CListTable& table, EView view, int versionIndex, bool demonstration)
{
    // Both ends of the range count: a table from -1 to 1 serves the unknown family -1 as well as 0
    // and 1.
    if (table.m_view != view || versionIndex < table.m_lowestFamily || versionIndex > table.m_highestFamily)
        return false;
    switch (table.m_demonstration) {
    case DemonstrationOnly: return demonstration;
    case DemonstrationNever: return !demonstration;
    default: return true;
    }
}

} // namespace

bool CEditorRow::HasFunction(int code) const
{
    // A zero ends the codes early; the count stops the loop when all four places are used.
    for (int i = 0; i < 4 && m_functions[i]; ++i)
        if (m_functions[i] == code)
            return true;
    return false;
}

const char* CEditorRow::WindowClass() const
{
    return m_kind == EditorEdit ? "CStdListViewEdit" : "CStdFlatComboBox";
}

const CListTable* FindListTable(EView view, int versionIndex, bool demonstration)
{
    for (const CListTable* const* table = g_listTables; *table; ++table)
        if (AppliesTo(**table, view, versionIndex, demonstration))
            return *table;
    return nullptr;
}

bool BuildColumns(EView view, int versionIndex, bool demonstration, IListTableSink& list)
{
    const CListTable* table = FindListTable(view, versionIndex, demonstration);
    if (!table)
        return false;
    list.SetRowMode(table->m_rowMode);
    list.EnableClear(table->m_clearAllowed);
    list.EnableClipboard(table->m_clipboardAllowed);
    if (table->m_rowType != PBX_NO_TYPE)
        list.SetRowDataType(table->m_rowType);
    if (table->m_headerImages != ImageListNoList)
        list.SetHeaderImageList(table->m_headerImages);
    for (int i = 0; i < table->m_columnCount; ++i)
        list.AddColumn(table->m_columns[i]);
    for (int i = 0; i < table->m_editorCount; ++i)
        list.AddEditor(table->m_editors[i]);
    // Bindings refer to columns and editors by index, so they come after both. A kEditorPerRow
    // column pairs row r with editor r, so both arrays must keep the same order: the 26 single
    // timers bind column 1 to editors 0 to 25.
    for (int i = 0; i < table->m_columnCount; ++i) {
        const int editor = table->m_columns[i].m_editor;
        if (editor >= 0)
            list.AddColumnBinding(i, editor);
        else if (editor == kEditorPerRow)
            for (int row = 0; row < table->m_rowCount; ++row)
                list.AddColumnBinding(i, row);
    }
    for (int i = 0; i < table->m_rowCount; ++i)
        list.AddRow(table->m_rows[i]);
    return true;
}

} // namespace _PbxViewInfo
