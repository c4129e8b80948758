/*
 * Walks an item table up to its end row, adding one view's items; lowest family 0 passes even
 * versionIndex -1.
 */
#include "ItemTables.h"
#include "ImportExportRows.h"

namespace _PbxViewInfo {

void AppendImportRows(const CViewItemRow* table, EView view, int versionIndex, CMsgUsrIPbxIImportRowArray& rows)
{
    for (const CViewItemRow* row = table; !row->IsEnd(); ++row)
        if (row->m_view == view && (row->m_lowestFamily == 0 || versionIndex >= row->m_lowestFamily))
            rows.AddId(row->m_item);
}

} // namespace _PbxViewInfo
