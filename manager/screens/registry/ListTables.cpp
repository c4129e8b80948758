#include "ListTables.h"

namespace _PbxViewInfo {

namespace {

const CListTable* const kListTables[] = {
    &g_listMsnConfigurationsOlder,
    &g_listMsnConfigurations,
    &g_listTimersSingle,
};

} // namespace

const CListTable* FindListTable(EView view, int versionIndex)
{
    for (const CListTable* table : kListTables)
        if (table->m_view == view && versionIndex >= table->m_lowestFamily && versionIndex <= table->m_highestFamily)
            return table;
    return nullptr;
}

bool BuildColumns(EView view, int versionIndex, IListTableSink& list)
{
    const CListTable* table = FindListTable(view, versionIndex);
    if (!table)
        return false;
    list.SetRowMode(table->m_rowMode);
    list.EnableClear(table->m_clearAllowed);
    list.EnableClipboard(table->m_clipboardAllowed);
    for (int i = 0; i < table->m_columnCount; ++i)
        list.AddColumn(table->m_columns[i]);
    for (int i = 0; i < table->m_editorCount; ++i)
        list.AddEditor(table->m_editors[i]);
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
