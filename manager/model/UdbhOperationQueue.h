// The undo and redo log of the cache: one operation per recorded edit. It tells
// whether the cache differs from what the telephone system holds and compacts the
// edits into the net changes of an export.
#pragma once
#include "PbxTypes.h"
#include "ImportExportRows.h"

class CUdbhCfgInfo;

class CUdbhOperationItem {
public:
    CUdbhOperationItem()
        : m_item(0), m_rowDataType(PBX_NO_TYPE), m_row(0), m_columnDataType(PBX_NO_TYPE), m_column(0),
          m_valueDataType(PBX_NO_TYPE) {}
    CUdbhOperationItem(const CUdbhOperationItem&) = default;
    CUdbhOperationItem& operator=(const CUdbhOperationItem&) = default;

    bool SameCell(const CUdbhOperationItem& other) const
    {
        return m_item == other.m_item && m_row == other.m_row && m_column == other.m_column;
    }

    CTI_CFG_ID m_item;
    CTI_CFG_DATA_TYPE m_rowDataType;
    int m_row;
    CTI_CFG_DATA_TYPE m_columnDataType;
    int m_column;
    CTI_CFG_DATA_TYPE m_valueDataType;
    COleVariant m_oldValue;
    COleVariant m_newValue;
};

class CUdbhOperationQueue {
public:
    CUdbhOperationQueue();
    virtual ~CUdbhOperationQueue() {}
    CUdbhOperationQueue(const CUdbhOperationQueue&) = delete;
    CUdbhOperationQueue& operator=(const CUdbhOperationQueue&) = delete;

    // Appends an edit at the new current index; the redo tail is dropped. Undone
    // operations that the system already holds (or is being sent) leave the log
    // then, so the values that undo them are kept aside for the next export.
    void Add(const CUdbhCfgInfo& entry, int row, int column, const VARIANT& oldValue, const VARIANT& newValue);
    // Replaces the new value of the latest operation of the cell.
    void Amend(const CUdbhCfgInfo& entry, int row, int column, const VARIANT& newValue);
    int FindLatest(CTI_CFG_ID item, int row, int column) const;
    bool Undo(CUdbhOperationItem& out);
    bool Redo(CUdbhOperationItem& out);
    bool CanUndo() const { return m_current >= 0; }
    bool CanRedo() const { return m_current + 1 < m_operations.GetSize(); }
    bool IsModified() const { return m_current != m_saved || m_reverts.GetSize() > 0; }
    void Clear();
    // The system holds what the cache holds.
    void SetSaved();
    // The compacted changes (the caller owns the array).
    CMsgUsrIPbxIExportItemRowArray* GetNetChanges() const;

    // An export takes the net changes and remembers which operations it carries;
    // when its write ends only those count as saved, so edits made meanwhile are
    // still modified and will be sent by the next export.
    CMsgUsrIPbxIExportItemRowArray* BeginExport();
    void EndExport();
    bool IsExportPending() const { return m_exported != kNoExport; }
    // The write ended without every change sent: nothing counts as saved.
    void AbandonExport() { m_exported = kNoExport; }

    int GetCount() const { return static_cast<int>(m_operations.GetSize()); }
    int GetCurrentIndex() const { return m_current; }
    int GetSavedIndex() const { return m_saved; }
    const CUdbhOperationItem& GetAt(int index) const { return m_operations.GetData()[index]; }

private:
    static constexpr int kNoExport = -2;

    // The earliest operation of every cell in [from, to], with old and new values
    // exchanged (the values that undo them), earliest first.
    void CollectUndoRows(int from, int to, CMsgUsrIPbxIExportItemRowArray& rows) const;
    static void AddRow(CMsgUsrIPbxIExportItemRowArray& rows, const CUdbhOperationItem& operation, const VARIANT& value);

    CArray<CUdbhOperationItem, CUdbhOperationItem&> m_operations;
    int m_saved;
    int m_current;
    int m_exported;
    // Changes that undo operations no longer in the log (see Add).
    CMsgUsrIPbxIExportItemRowArray m_reverts;
};
