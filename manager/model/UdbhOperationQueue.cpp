/*
 * Keeps the edits of cached cells as one list with position markers, and works out from it what
 * has to be written to the system. Undo and Redo only move m_current; the operations stay until a
 * new edit cuts off the undone ones. m_saved marks the last operation the system holds, and
 * m_exported the last one in an export under way. The net changes are the difference between
 * m_saved and m_current, plus m_reverts, which keeps values to be given back after their
 * operations were cut off. BeginExport must come before EndExport, which moves m_saved forward.
 */
#include "UdbhOperationQueue.h"
#include "UdbhCfgInfo.h"

// An index of -1 means before the first operation, so a new log has nothing to undo or write.
CUdbhOperationQueue::CUdbhOperationQueue() : m_saved(-1), m_current(-1), m_exported(kNoExport) {}

void CUdbhOperationQueue::AddRow(CMsgUsrIPbxIExportItemRowArray& rows, const CUdbhOperationItem& operation,
                                 const VARIANT& value)
{
    CMsgUsrIPbxIExportItemRow row(operation.m_item, static_cast<DWORD>(operation.m_row),
                                  static_cast<DWORD>(operation.m_column), operation.m_valueDataType, value);
    rows.Add(row);
}

void CUdbhOperationQueue::CollectUndoRows(int from, int to, CMsgUsrIPbxIExportItemRowArray& rows) const
{
    const CUdbhOperationItem* operations = m_operations.GetData();
    if (from < 0)
        from = 0;
    if (to >= m_operations.GetSize())
        to = static_cast<int>(m_operations.GetSize()) - 1;
    // The earliest operation on a cell within the range holds the value to go back to: with 5 to 7
    // and then 7 to 9, the row gets 5. An empty log makes to -1 and the loop does not run.
    for (int i = from; i <= to; ++i) {
        bool earlier = false;
        for (int k = from; k < i && !earlier; ++k)
            earlier = operations[k].SameCell(operations[i]);
        if (!earlier)
            AddRow(rows, operations[i], operations[i].m_oldValue);
    }
}

void CUdbhOperationQueue::Add(const CUdbhCfgInfo& entry, int row, int column, const VARIANT& oldValue,
                              const VARIANT& newValue)
{
    const int count = static_cast<int>(m_operations.GetSize());
    if (m_current + 1 < count) {
        // The furthest operation the system holds or is being sent. Example: five operations saved
        // (m_saved 4), three undone (m_current 1). A new edit cuts off 2 to 4, but the system
        // still has their values, so the old ones are kept in m_reverts.
        int held = m_saved;
        if (m_exported != kNoExport && m_exported > held)
            held = m_exported;
        if (held > m_current) {
            CMsgUsrIPbxIExportItemRowArray undo;
            CollectUndoRows(m_current + 1, held, undo);
            for (int i = 0; i < undo.GetSize(); ++i) {
                const CMsgUsrIPbxIExportItemRow& cell = undo.GetData()[i];
                const int known = m_reverts.Find(cell.m_item, cell.m_row, cell.m_column);
                // A cell has one revert at most; the newer value replaces the known one.
                if (known >= 0)
                    m_reverts.ElementAt(known)->m_value = cell.m_value;
                else
                    m_reverts.Add(*const_cast<CMsgUsrIPbxIExportItemRow*>(&cell));
            }
        }
        // Both markers are drawn back before the cut, or they would point at the operations added
        // later in the same places.
        if (m_saved > m_current)
            m_saved = m_current;
        if (m_exported != kNoExport && m_exported > m_current)
            m_exported = m_current;
        m_operations.RemoveAt(m_current + 1, count - (m_current + 1));
    }
    CUdbhOperationItem operation;
    operation.m_item = entry.GetId();
    operation.m_rowDataType = entry.GetRowDataType();
    operation.m_row = row;
    operation.m_columnDataType = entry.GetColumnDataType();
    operation.m_column = column;
    operation.m_valueDataType = entry.GetValueDataType();
    operation.m_oldValue = COleVariant(oldValue);
    operation.m_newValue = COleVariant(newValue);
    m_operations.Add(operation);
    m_current = static_cast<int>(m_operations.GetSize()) - 1;
}

void CUdbhOperationQueue::Amend(const CUdbhCfgInfo& entry, int row, int column, const VARIANT& newValue)
{
    // The search starts at m_current, so an undone edit is never amended. Without a match nothing
    // happens.
    const int index = FindLatest(entry.GetId(), row, column);
    if (index >= 0)
        m_operations.ElementAt(index).m_newValue = COleVariant(newValue);
}

int CUdbhOperationQueue::FindLatest(CTI_CFG_ID item, int row, int column) const
{
    int from = m_current;
    if (from >= m_operations.GetSize())
        from = static_cast<int>(m_operations.GetSize()) - 1;
    for (int i = from; i >= 0; --i) {
        const CUdbhOperationItem& operation = m_operations.GetData()[i];
        if (operation.m_item == item && operation.m_row == row && operation.m_column == column)
            return i;
    }
    return -1;
}

bool CUdbhOperationQueue::Undo(CUdbhOperationItem& out)
{
    if (m_current < 0)
        return false;
    // The operation is copied out and stays in the list for Redo. m_saved does not move, so it can
    // end up above m_current.
    out = m_operations.GetData()[m_current];
    --m_current;
    return true;
}

bool CUdbhOperationQueue::Redo(CUdbhOperationItem& out)
{
    if (m_current + 1 >= m_operations.GetSize())
        return false;
    ++m_current;
    out = m_operations.GetData()[m_current];
    return true;
}

void CUdbhOperationQueue::Clear()
{
    m_operations.RemoveAll();
    m_reverts.RemoveAll(true);
    m_current = -1;
    m_saved = -1;
    // An EndExport that comes after this finds no export and leaves m_saved alone.
    m_exported = kNoExport;
}

void CUdbhOperationQueue::SetSaved() { m_saved = m_current; }

CMsgUsrIPbxIExportItemRowArray* CUdbhOperationQueue::GetNetChanges() const
{
    CMsgUsrIPbxIExportItemRowArray* rows = new CMsgUsrIPbxIExportItemRowArray;
    const int count = static_cast<int>(m_operations.GetSize());
    const CUdbhOperationItem* operations = m_operations.GetData();
    // Edits beyond the saved point give each cell's newest value: with m_saved 0, m_current 3 and
    // operations 1 and 3 on one cell, rows come from 3 and 2. If saved operations were undone, the
    // old values are sent instead.
    if (m_current > m_saved) {
        for (int i = m_current; i > m_saved && i >= 0; --i) {
            if (i < count && FindLatest(operations[i].m_item, operations[i].m_row, operations[i].m_column) == i)
                AddRow(*rows, operations[i], operations[i].m_newValue);
        }
    } else if (m_current < m_saved) {
        // Only operations that exist are read, even if the saved index lies beyond
        // the end of the log.
        CollectUndoRows(m_current + 1, m_saved, *rows);
    }
    for (int i = 0; i < m_reverts.GetSize(); ++i) {
        const CMsgUsrIPbxIExportItemRow& revert = m_reverts.GetData()[i];
        // A row already collected for the cell is newer than its revert and wins.
        if (rows->Find(revert.m_item, revert.m_row, revert.m_column) < 0)
            rows->Add(*const_cast<CMsgUsrIPbxIExportItemRow*>(&revert));
    }
    return rows;
}

CMsgUsrIPbxIExportItemRowArray* CUdbhOperationQueue::BeginExport()
{
    CMsgUsrIPbxIExportItemRowArray* rows = GetNetChanges();
    // Marks how far the export reaches, so edits made while it is under way stay unsaved. The
    // reverts can go because GetNetChanges has just put them into rows.
    m_exported = m_current;
    m_reverts.RemoveAll(true);
    return rows;
}

void CUdbhOperationQueue::EndExport()
{
    if (m_exported == kNoExport)
        return;
    // Saved moves to the exported point, not to m_current: with an export up to 3 and edits 4 and
    // 5 made since, those two are still to be written. The index is held within the list.
    m_saved = m_exported < m_operations.GetSize() ? m_exported : static_cast<int>(m_operations.GetSize()) - 1;
    m_exported = kNoExport;
}
