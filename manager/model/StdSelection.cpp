/*
 * Adds, filters and finds selected cells by linear scans over the array.
 */
#include "StdSelection.h"

int CStdSelection::Add(CTI_CFG_ID id, int row, int column)
{
    CStdSelectionItem item(id, row, column);
    return Add(item);
}

void CStdSelection::KeepOnly(CTI_CFG_ID id)
{
    int kept = 0;
    for (int i = 0; i < GetSize(); ++i) {
        if (ElementAt(i)->m_id != id)
            continue;
        // Closes the gaps: with ids 7, 3, 7 and id 7 kept, cell 2 is copied to cell 1 and the last
        // is dropped.
        if (kept != i)
            *ElementAt(kept) = *ElementAt(i);
        ++kept;
    }
    RemoveAt(kept, GetSize() - kept);
}

int CStdSelection::Find(CTI_CFG_ID id, int row, int column) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (ElementAt(i)->Is(id, row, column))
            return i;
    return -1;
}
