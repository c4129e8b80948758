// A set of selected configuration cells (configuration id, row, column), in the order
// they were selected, duplicates allowed. Forms and lists exchange it in the
// selection-changed hint.
#pragma once
#include "PbxTypes.h"
#include <tolbak/BaseArray.h>

class CStdSelectionItem {
public:
    CStdSelectionItem() { ResetCellPos(); m_id = 0; }
    CStdSelectionItem(CTI_CFG_ID id, int row, int column) : m_row(row), m_column(column), m_id(id) {}

    void ResetCellPos()
    {
        m_row = -1;
        m_column = -1;
    }
    bool Is(CTI_CFG_ID id, int row, int column) const { return m_id == id && m_row == row && m_column == column; }

    int m_row;
    int m_column;
    CTI_CFG_ID m_id;
};

class CStdSelection : public CBaseArray<CStdSelectionItem, CStdSelectionItem&> {
public:
    using CBaseArray<CStdSelectionItem, CStdSelectionItem&>::Add;
    int Add(CTI_CFG_ID id, int row, int column);
    // Drops every cell of another configuration id; the rest keep their order.
    void KeepOnly(CTI_CFG_ID id);
    // Index of the first cell with that id, row and column; -1 when none.
    int Find(CTI_CFG_ID id, int row, int column) const;
    bool Contains(CTI_CFG_ID id, int row, int column) const { return Find(id, row, column) >= 0; }
};
