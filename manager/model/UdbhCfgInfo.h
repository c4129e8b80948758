// One cached configuration item of the cache thread: its three data types, its
// attribute byte, the number of views that asked for it, two flag sets, and the
// cells received so far, kept in descending order of column, then row. And the map
// of such entries keyed by item, which owns them.
#pragma once
#include "PbxTypes.h"
#include "ImportExportRows.h"
#include <tolbak/BaseArray.h>
#include <tolbak/Flags.h>

enum EUdbhUpdateProperty { UpdatePropertyNone = 0 };

class CUdbhCfgInfo {
public:
    enum EMode { ModeOnDemand = 0 };  // the item is read cell by cell on demand

    class CDataRow {
    public:
        CDataRow() : m_row(0), m_column(0), m_spare(0) {}
        CDataRow(const CDataRow&) = default;
        CDataRow& operator=(const CDataRow&) = default;

        int m_row;
        int m_column;
        DWORD m_spare;  // marks cells received since a whole read was asked for
        COleVariant m_value;
    };

    CUdbhCfgInfo();
    CUdbhCfgInfo(CTI_CFG_ID item, int references);
    CUdbhCfgInfo(const CUdbhCfgInfo&) = delete;
    CUdbhCfgInfo& operator=(const CUdbhCfgInfo&) = delete;

    CTI_CFG_DATA_TYPE GetRowDataType() const { return m_rowDataType; }
    CTI_CFG_DATA_TYPE GetColumnDataType() const { return m_columnDataType; }
    CTI_CFG_DATA_TYPE GetValueDataType() const { return m_valueDataType; }
    void SetValueDataType(CTI_CFG_DATA_TYPE type) { m_valueDataType = type; }
    CTI_CFG_ID GetId() const { return m_item; }
    BYTE GetAttributes() const { return m_attributes; }
    int GetReferences() const { return m_references; }
    void AddReference() { ++m_references; }
    // One reference less; answers the count left.
    int ReleaseReference() { return m_references > 0 ? --m_references : 0; }
    CFlags<EUdbhUpdateProperty>* GetUpdateProperties() { return &m_updateProperties; }
    CFlags<EMode>* GetModes() { return &m_modes; }
    const CFlags<EMode>* GetModes() const { return &m_modes; }
    bool IsOnDemand() const { return m_modes.Has(ModeOnDemand); }

    int GetCellCount() const { return m_cells.GetSize(); }
    const CDataRow& GetCell(int index) const { return m_cells.GetData()[index]; }
    // Highest row among the cells, -1 without cells.
    int GetMaxRow() const;
    // Index of the cell, -1 when absent (binary search over the descending order).
    int FindCell(int row, int column) const;
    bool GetValue(int row, int column, VARIANT& value) const;
    bool GetValue(int row, int column, CTI_CFG_DATA_TYPE& valueType, VARIANT& value) const;
    bool GetValue(int row, int column, CTI_CFG_DATA_TYPE& rowType, CTI_CFG_DATA_TYPE& columnType,
                  CTI_CFG_DATA_TYPE& valueType, VARIANT& value) const;
    // A missing cell is created only when the entry holds a cell (0, 0).
    bool SetValue(int row, int column, const VARIANT& value);
    // Copies the received header and stores every received row.
    bool Apply(const CMsgPbxIUsrIImportRowArray& item, bool create);
    // Appends the column of every cell of the row whose value equals value.
    bool FindColumns(int row, const VARIANT& value, CDWordArray& columns) const;

    // A new login or a whole re-read: forget what the system reported before.
    void ClearCells();
    void ForgetTypes();
    // Marks the entry as being read whole again: cells that the answer does not
    // report are dropped when the read ends.
    void BeginRefresh();
    bool IsRefreshing() const { return m_refreshing; }
    // Ends a refresh; drops the cells not received when anything was received.
    void EndRefresh();

private:
    // Position of the first cell that compares below (row, column).
    int InsertPosition(int row, int column) const;
    int StoreCell(int row, int column, const VARIANT& value);

    CTI_CFG_DATA_TYPE m_rowDataType;
    CTI_CFG_DATA_TYPE m_columnDataType;
    CTI_CFG_DATA_TYPE m_valueDataType;
    CTI_CFG_ID m_item;
    int m_references;
    CBaseArray<CDataRow, CDataRow&> m_cells;
    CFlags<EUdbhUpdateProperty> m_updateProperties;
    CFlags<EMode> m_modes;
    BYTE m_attributes;
    bool m_refreshing;
};

// The cached items keyed by item; the map owns its entries.
class CUdbhCfgInfoMap {
public:
    CUdbhCfgInfoMap();
    ~CUdbhCfgInfoMap();
    CUdbhCfgInfoMap(const CUdbhCfgInfoMap&) = delete;
    CUdbhCfgInfoMap& operator=(const CUdbhCfgInfoMap&) = delete;

    CUdbhCfgInfo* Lookup(CTI_CFG_ID item) const;
    // One reference more, or a new entry with one reference and a copy of modes.
    bool AddReference(CTI_CFG_ID item, const CFlags<CUdbhCfgInfo::EMode>& modes);
    // Puts a new entry into the map (replacing and destroying an older one).
    CUdbhCfgInfo* Create(CTI_CFG_ID item, int references);
    // Destroys the entry and removes it.
    void Remove(CTI_CFG_ID item);
    // Applies every received item to its entry; with create, items not held get an
    // entry with one reference, else they are skipped.
    void Store(const CMsgPbxIUsrIImport& import, bool create);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_map.GetCount()); }
    POSITION GetStartPosition() const { return m_map.GetStartPosition(); }
    void GetNextAssoc(POSITION& position, CTI_CFG_ID& item, CUdbhCfgInfo*& entry) const
    {
        m_map.GetNextAssoc(position, item, entry);
    }

private:
    CMap<CTI_CFG_ID, CTI_CFG_ID, CUdbhCfgInfo*, CUdbhCfgInfo*> m_map;
};
