/*
 * Keeps lists of configuration cell addresses and looks them up by item alone or by item, row and
 * column, where -1 on either side matches anything.
 */
#include "PbxCfgItemInfo.h"
#include "UdbhOperationQueue.h"

CPbxCfgItemInfo::CPbxCfgItemInfo(const CUdbhOperationItem& operation)
    : m_item(operation.m_item), m_row(operation.m_row), m_column(operation.m_column), m_flag(0xFF)
{
}

namespace {
bool CoordinateMatches(int a, int b) { return a == b || a == -1 || b == -1; }
}

int CPbxCfgItemInfoArray::Find(CTI_CFG_ID item, int row, int column) const
{
    for (int i = 0; i < GetSize(); ++i) {
        const CPbxCfgItemInfo& cell = GetData()[i];
        // The first match wins, so a stored (item, -1, -1) hides a later exact entry for row 7.
        if (cell.m_item == item && CoordinateMatches(cell.m_column, column) && CoordinateMatches(cell.m_row, row))
            return i;
    }
    return -1;
}

int CPbxCfgItemInfoArray::FindId(CTI_CFG_ID item) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (GetData()[i].m_item == item)
            return i;
    return -1;
}

CPbxCfgItemInfo CPbxCfgItemInfoArray::Add(CTI_CFG_ID item, int row, int column)
{
    CPbxCfgItemInfo cell(item, row, column);
    Add(cell);
    // The caller gets a copy; changing it does not alter the list.
    return cell;
}

void CPbxCfgItemInfoArray::GetIds(CStdArrayInterface<CTI_CFG_ID, CTI_CFG_ID>& ids) const
{
    ids.RemoveAll();
    for (int i = 0; i < GetSize(); ++i)
        ids.Add(GetData()[i].m_item);
}
