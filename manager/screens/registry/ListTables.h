// The list screens' tables: settings, columns, in-cell editors and, for lists of one
// row per item, the rows. Constant records, one table per view (and family where they
// differ), walked into the list being built through IListTableSink.
#pragma once
#include "ConstantTables.h"
#include "ImageMap.h"
#include "PbxViewIds.h"

namespace _PbxViewInfo {

const int kNoEditor = -1;
const int kEditorPerRow = -2;   // row r of a one-row-per-item list is edited by editor r

struct CColumnRow {
    CTI_CFG_ID m_item;          // 0: the column shows the row number as a value of its type
    CTI_CFG_DATA_TYPE m_type;   // PBX_NO_TYPE: the cell's own
    int m_captionId;
    int m_width;
    EImageList m_imageList;
    bool m_rawNumber;
    int m_editor;               // editor index, kNoEditor or kEditorPerRow
};

enum EEditorKind { EditorEdit = 1, EditorComboBox = 2 };

struct CEditorRow {
    UINT m_controlId;
    EEditorKind m_kind;
    CTI_CFG_ID m_item;
    int m_functions[4];         // function codes, ending with 0
    int m_paramCode, m_paramValue;  // one function parameter; code 0: none
    int m_mode;                 // exchange mode: 1 selected cells, 3 one row per item
};

struct CListRow {
    CTI_CFG_ID m_item;
    int m_captionId;
};

struct CListTable {
    EView m_view;
    int m_lowestFamily, m_highestFamily;  // version indexes the table serves
    bool m_rowMode, m_clearAllowed, m_clipboardAllowed;
    int m_columnCount;
    const CColumnRow* m_columns;
    int m_editorCount;
    const CEditorRow* m_editors;
    int m_rowCount;
    const CListRow* m_rows;
};

// The list being built: what the walker hands it, in order.
class IListTableSink {
public:
    virtual ~IListTableSink() {}
    virtual void SetRowMode(bool oneRowPerItem) = 0;
    virtual void EnableClear(bool enable) = 0;
    virtual void EnableClipboard(bool enable) = 0;
    virtual void AddColumn(const CColumnRow& column) = 0;
    virtual void AddEditor(const CEditorRow& editor) = 0;
    virtual void AddColumnBinding(int column, int editor) = 0;
    virtual void AddRow(const CListRow& row) = 0;
};

extern const CListTable g_listMsnConfigurationsOlder;
extern const CListTable g_listMsnConfigurations;
extern const CListTable g_listTimersSingle;

// The table of view for the family at versionIndex; null when it has none.
const CListTable* FindListTable(EView view, int versionIndex);
// Hands the list its settings, columns, editors, bindings and rows; false, with nothing
// handed, when the view has no table for that family.
bool BuildColumns(EView view, int versionIndex, IListTableSink& list);

} // namespace _PbxViewInfo
