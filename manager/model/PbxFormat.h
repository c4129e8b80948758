// The document's catalogue of the configuration: the built-in item table, the data
// types, the system parameters and the cache thread. Screens ask it for the texts
// and numbers of cells. Used by the user-interface thread only.
#pragma once
#include "PbxDataTypeSet.h"
#include "PbxConfigurationItem.h"
#include "PbxParams.h"

class CUdbh;

class CPbxFormat {
public:
    CPbxFormat();
    virtual ~CPbxFormat();
    CPbxFormat(const CPbxFormat&) = delete;
    CPbxFormat& operator=(const CPbxFormat&) = delete;

    // Stores the cache and creates the data-type set (with type 241).
    bool Init(CUdbh* udbh);
    // Keeps params (owned) in place of the record held before.
    bool SetParams(CPbxParams* params);

    CUdbh* GetUdbh() const { return m_udbh; }
    CPbxParams* GetParams() const { return m_params; }
    CPbxDataTypeSet* GetDataTypeSet() const { return m_types; }
    CPbxConfigurationItemInfo* GetItemInfo() const { return m_items; }

    // Entry index of a list whose choices are items: 0 "Off" (false), n the label
    // of the n-th item that the catalogue knows.
    bool GetListText(CString& text, const CBaseArray<CTI_CFG_ID, CTI_CFG_ID>& items, int index) const;
    // Whether the item's cells are editable in lists (true for unknown items).
    bool TestItemFlag(CTI_CFG_ID item, int, int) const;

    // Text of the cell (item, row, column), or with item 0 of the number row as a
    // value of type. "-" stands for a value that cannot be shown.
    bool FormatValue(CString& text, int reserved, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row, int column) const;
    // FormatValue, then the item's own display format.
    bool FormatItemValue(CString& text, int reserved, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row, int column) const;
    // The number a cell holds (or with item 0 the number row); false for texts,
    // lists and cells that are not cached.
    bool GetCellValue(long* value, int reserved, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row, int column) const;
    // Formats a typed value for the forms' value exchange.
    bool FormatTypedValue(CString& text, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, CTI_CFG_ID lookupItem,
                          CTI_CFG_DATA_TYPE lookupType, long value) const;

private:
    enum ECellRead { CellRead, CellNoRow, CellNotCached };
    // Reads the cell as FormatValue and GetCellValue share it; type is replaced by the
    // item's value type for a non-zero item.
    ECellRead ReadCell(CTI_CFG_ID item, CTI_CFG_DATA_TYPE& type, int row, int column, COleVariant& cell) const;

    CUdbh* m_udbh;
    CPbxParams* m_params;
    CPbxDataTypeSet* m_types;
    CPbxConfigurationItemInfo* m_items;
};
