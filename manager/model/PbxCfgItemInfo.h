// The address of one configuration cell (item, row, column; -1 for any row or
// column) with a flag byte, and lists of such addresses.
#pragma once
#include "PbxTypes.h"
#include <tolbak/BaseArray.h>

class CUdbhOperationItem;

class CPbxCfgItemInfo {
public:
    CPbxCfgItemInfo() : m_item(0), m_row(-1), m_column(-1), m_flag(0xFF) {}
    CPbxCfgItemInfo(CTI_CFG_ID item, int row, int column) : m_item(item), m_row(row), m_column(column), m_flag(0xFF) {}
    explicit CPbxCfgItemInfo(const CUdbhOperationItem& operation);
    virtual ~CPbxCfgItemInfo() {}
    CPbxCfgItemInfo(const CPbxCfgItemInfo&) = default;
    CPbxCfgItemInfo& operator=(const CPbxCfgItemInfo&) = default;

    CTI_CFG_ID m_item;
    int m_row;
    int m_column;
    BYTE m_flag;
};

class CPbxCfgItemInfoArray : public CBaseArray<CPbxCfgItemInfo, CPbxCfgItemInfo&> {
public:
    // First element of the item whose row and column match; -1 on either side
    // matches anything.
    int Find(CTI_CFG_ID item, int row, int column) const;
    bool Contains(CTI_CFG_ID item, int row, int column) const { return Find(item, row, column) >= 0; }
    int FindId(CTI_CFG_ID item) const;
    bool ContainsId(CTI_CFG_ID item) const { return FindId(item) >= 0; }
    CPbxCfgItemInfo Add(CTI_CFG_ID item, int row, int column);
    using CBaseArray<CPbxCfgItemInfo, CPbxCfgItemInfo&>::Add;
    // Empties ids, then adds the item of every element in order.
    void GetIds(CStdArrayInterface<CTI_CFG_ID, CTI_CFG_ID>& ids) const;
};
