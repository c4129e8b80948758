// Edits of cached cells, undo and redo, and the export of the net changes.
#include "Udbh.h"
#include "LinkMessages.h"

// ---------------------------------------------------------------------------
// Writes
// ---------------------------------------------------------------------------

bool CUdbh::SetValue(CTI_CFG_ID item, int row, int column, const VARIANT& value, bool notify, bool force, bool record,
                     bool amend)
{
    // Column -1 stands for column 0; it is replaced first so that the log, the observer and the
    // hint name the same cell.
    if (column == -1)
        column = 0;
    COleVariant current;
    {
        // One lock spans reading, writing and logging, so the logged old value is the one this
        // call replaced. It is released before the observer and the hint are called.
        CLock lock(m_lock);
        CPbxCfgInfo* entry = m_values.Lookup(item);
        if (!entry)
            return false;
        const CPbxDataTypeSet* types = m_format ? m_format->GetDataTypeSet() : nullptr;
        const CTI_CFG_DATA_TYPE rowType = entry->GetRowDataType();
        const CPbxDataType* rowTypeObject = types ? types->Find(rowType) : nullptr;
        CString scratch;
        // The text is thrown away: formatting only tests whether the row type accepts this row.
        // Without a format there is no type object and the test is skipped.
        if (rowTypeObject && !rowTypeObject->Format(types, scratch, row, false))
            return false;
        const bool exists = entry->GetValue(row, column, current);
        // A cell without a value may be created only below the type's row count: with a count of
        // 8, row 7 passes and row 8 is refused. Unknown types give -1, which refuses row 0 and up.
        if (!exists) {
            const int rowCount = types ? types->GetCount(rowType) : -1;
            if (row >= rowCount)
                return false;
        }
        if (force || !(current == COleVariant(value))) {
            if (!entry->SetValue(row, column, value))
                return false;
        }
        // Logged after the write, so a refused value leaves no undo step.
        if (record)
            m_log.Add(*entry, row, column, current, value);
        // Amending replaces the new value of the cell's latest logged edit and adds no step: if an
        // edit from 5 to 7 is amended to 8, one undo gives 5 back.
        if (amend)
            m_log.Amend(*entry, row, column, value);
    }
    if ((record || amend) && m_editObserver)
        m_editObserver->OnRecordedEdit(item, row, column, current, value);
    if (notify) {
        CStdViewUpdateHint* hint = NewHint(CStdViewUpdateHint::hintValueChanged);
        hint->AddItem(item, row, column);
        PostHint(hint);
    }
    return true;
}

bool CUdbh::SetListValue(CTI_CFG_ID item, int row, int column, const CStdVariant& cell, bool notify)
{
    COleVariant value;
    if (!cell.GetValue(&value))
        return false;
    return SetValue(item, row, column, value, notify, true, true, false);
}

bool CUdbh::SetString(CTI_CFG_ID item, int row, int column, const char* text, bool notify)
{
    return SetValue(item, row, column, COleVariant(text ? text : ""), notify, true, true, false);
}

bool CUdbh::SetLong(CTI_CFG_ID item, int row, int column, long number, bool notify)
{
    return SetValue(item, row, column, COleVariant(number), notify, true, true, false);
}

// ---------------------------------------------------------------------------
// Undo and export
// ---------------------------------------------------------------------------

bool CUdbh::Undo(COperationItem& operation)
{
    // The old value goes straight into the entry, not through SetValue, so the undo is not logged
    // as an edit. The caller learns from operation which cell changed.
    CLock lock(m_lock);
    if (!m_log.Undo(operation))
        return false;
    CPbxCfgInfo* entry = m_values.Lookup(operation.m_item);
    return entry && entry->SetValue(operation.m_row, operation.m_column, operation.m_oldValue);
}

bool CUdbh::Redo(COperationItem& operation)
{
    CLock lock(m_lock);
    if (!m_log.Redo(operation))
        return false;
    CPbxCfgInfo* entry = m_values.Lookup(operation.m_item);
    return entry && entry->SetValue(operation.m_row, operation.m_column, operation.m_newValue);
}

bool CUdbh::CanUndo()
{
    CLock lock(m_lock);
    return m_log.CanUndo();
}

bool CUdbh::CanRedo()
{
    CLock lock(m_lock);
    return m_log.CanRedo();
}

void CUdbh::ClearHistory()
{
    CLock lock(m_lock);
    m_log.Clear();
}

bool CUdbh::IsModified()
{
    CLock lock(m_lock);
    return m_log.IsModified();
}

namespace {

// Groups the net changes into the elements of one export: a cell of an item
// outside the write groups alone, the cells of a write group that share a row and
// column together, in the group's order.
CMsgUsrIPbxIExport* BuildExportFrom(CMsgUsrIPbxIExportItemRowArray* rows)
{
    // Takes over rows and deletes it at the end; the message is a new heap object.
    CMsgUsrIPbxIExport* message = new CMsgUsrIPbxIExport;
    const CPbxConfigurationItemInfo catalogue;
    while (rows->GetSize() > 0) {
        CMsgUsrIPbxIExportItemRowArray work;
        // A copy, because the array element may be removed in the group loop while its row and
        // column are still needed.
        const CMsgUsrIPbxIExportItemRow first(*rows->ElementAt(0));
        const CPbxConfigurationItemArray* group = catalogue.FindGroup(first.m_item);
        if (!group || group->GetSize() == 0) {
            work.m_grouped = 0;
            work.Add(*rows->ElementAt(0));
            rows->RemoveAt(0);
        } else {
            work.m_grouped = 1;
            // Group members without a change are skipped. For a group A, B, C with changes to C
            // and A in row 3, the element holds A, then C; a change to B in row 4 waits for a
            // later pass.
            for (int g = 0; g < group->GetSize(); ++g) {
                const int index = rows->Find(group->GetData()[g].m_item, first.m_row, first.m_column);
                if (index < 0)
                    continue;
                work.Add(*rows->ElementAt(index));
                rows->RemoveAt(index);
            }
        }
        message->Add(work);
    }
    delete rows;
    return message;
}

} // namespace

CMsgUsrIPbxIExport* CUdbh::BuildExportMessage()
{
    CLock lock(m_lock);
    return BuildExportFrom(m_log.GetNetChanges());
}

void CUdbh::Export()
{
    CMsgUsrIPbxIExport* message = nullptr;
    {
        CLock lock(m_lock);
        // The link drops a second export while one is under way, so none is built.
        if (!m_log.IsModified() || m_exporting)
            return;
        // Set under the same lock as the test, so two callers cannot both start, and before the
        // post, so that a quick OnWriteDone is not overwritten.
        m_exporting = true;
        message = BuildExportFrom(m_log.BeginExport());
    }
    if (!PostToLink(WM_LINK_WRITE_ITEMS, message)) {
        // No link took the export: nothing is under way, so reads must not wait for it.
        CLock lock(m_lock);
        m_exporting = false;
    }
}

bool CUdbh::IsExporting()
{
    CLock lock(m_lock);
    return m_exporting;
}
