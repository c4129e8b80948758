// The list side of the column tables: each table row becomes a column description, an
// in-cell editor record of the list's form part, a binding or a row of the list.
#pragma once
#include "ListTables.h"

class CStdFormListInterface;

class CFormListColumns : public _PbxViewInfo::IListTableSink {
public:
    explicit CFormListColumns(CStdFormListInterface& list) : m_list(list) {}

    void SetRowMode(bool oneRowPerItem) override;
    void EnableClear(bool enable) override;
    void EnableClipboard(bool enable) override;
    void SetRowDataType(CTI_CFG_DATA_TYPE type) override;
    void SetHeaderImageList(EImageList list) override;
    void AddColumn(const _PbxViewInfo::CColumnRow& column) override;
    void AddEditor(const _PbxViewInfo::CEditorRow& editor) override;
    void AddColumnBinding(int column, int editor) override;
    void AddRow(const _PbxViewInfo::CListRow& row) override;

private:
    CStdFormListInterface& m_list;
};
