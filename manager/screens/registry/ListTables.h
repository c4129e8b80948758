// The list screens' tables: settings, columns, in-cell editors and, for lists of one
// row per item, the rows. Constant records, one table per view (and family or
// demonstration mode where they differ), walked into the list being built through
// IListTableSink.
#pragma once
#include "ConstantTables.h"
#include "ControlTables.h"
#include "ImageMap.h"
#include "PbxViewIds.h"

namespace _PbxViewInfo {

const int kNoEditor = -1;
const int kEditorPerRow = -2;   // row r of a one-row-per-item list is edited by editor r

enum EDrawKind { DrawText = 0, DrawValueList = 1, DrawColumnPerValue = 2, DrawCheckMatrix = 3 };

// What the list columns of a column drawn per value stand for.
enum EValueSource { ValuesOfBaseType = 1, ValuesOfColumnType = 2, ValuesOfBoundItem = 3 };

// The column flags a table turns off (a column is clearable, factory-resettable,
// copyable and editable unless it says otherwise).
enum EColumnFixed { NotClearable = 1, NotResettable = 2, NotCopyable = 4, NotEditable = 8 };

// The display format of a column's values (kind 0: none).
struct CColumnFormat {
    int m_kind;
    const char* m_text;
    long m_extra;
};

// One column. A row names the settings in the order below and leaves out the rare ones
// after the editor where it needs none of them.
struct CColumnRow {
    CTI_CFG_ID m_item;          // 0: the column shows the row number as a value of its type
    CTI_CFG_DATA_TYPE m_type;   // PBX_NO_TYPE: the cell's own
    int m_captionId;
    int m_width;
    EImageList m_imageList;
    int m_editor;               // editor index, kNoEditor or kEditorPerRow
    // Rare settings.
    int m_fixed;                // EColumnFixed flags
    bool m_rawNumber;           // the cell shows the cached number in decimal
    EDrawKind m_drawKind;
    int m_valueSource;          // EValueSource of a column drawn per value
    CTI_CFG_ID m_boundItems[2]; // further items; 0 ends
    CColumnFormat m_format;
    bool m_checkBox;            // column function 0: the cell shows a check box
    bool m_rowWindow;           // the column shows the value rows from first to last only
    int m_firstRow, m_lastRow;
};

enum EEditorKind { EditorEdit = 1, EditorComboBox = 2 };

// One in-cell editor: a control record of the list's form part.
struct CEditorRow {
    UINT m_controlId;
    EEditorKind m_kind;
    CTI_CFG_ID m_item;          // 0: edits the cells of the column's bound items
    int m_functions[4];         // function codes, ending with 0
    CTI_CFG_DATA_TYPE m_type;   // PBX_NO_TYPE: the item's own
    EExchangeMode m_mode;
    // Rare settings.
    int m_paramCode, m_paramValue;  // one function parameter; code 0: none
    int m_style;
    CTI_CFG_ID m_boundItems[2];

    bool HasFunction(int code) const;
    // The window class of the editor: the list's own edit or a flat combo box.
    const char* WindowClass() const;
};

struct CListRow {
    CTI_CFG_ID m_item;
    int m_captionId;
};

// Where a table applies in demonstration mode.
enum EDemonstration { DemonstrationAny, DemonstrationOnly, DemonstrationNever };

struct CListTable {
    EView m_view;
    int m_lowestFamily, m_highestFamily;  // version indexes the table serves
    EDemonstration m_demonstration;
    bool m_rowMode, m_clearAllowed, m_clipboardAllowed;
    CTI_CFG_DATA_TYPE m_rowType;          // whose values are the rows; PBX_NO_TYPE: none set
    EImageList m_headerImages;            // image list of value columns' headers; ImageListNoList: none set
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
    virtual void SetRowDataType(CTI_CFG_DATA_TYPE type) = 0;
    virtual void SetHeaderImageList(EImageList list) = 0;
    virtual void AddColumn(const CColumnRow& column) = 0;
    virtual void AddEditor(const CEditorRow& editor) = 0;
    virtual void AddColumnBinding(int column, int editor) = 0;
    virtual void AddRow(const CListRow& row) = 0;
};

// The tables, one per file or group of views.
extern const CListTable g_listMsnConfigurationsOlder;
extern const CListTable g_listMsnConfigurations;
extern const CListTable g_listBasicMsnDayIncoming;
extern const CListTable g_listBasicMsnNightIncoming;
extern const CListTable g_listPhonebook;
extern const CListTable g_listBasicExtensions;
extern const CListTable g_listCallChargeAccounts;
extern const CListTable g_listExtensionsGeneral;
extern const CListTable g_listExtensionsFlexibleNumber;
extern const CListTable g_listCategoryDay;
extern const CListTable g_listCategoryNight;
extern const CListTable g_listPickupGroup;
extern const CListTable g_listCallGroup;
extern const CListTable g_listHuntingGroup;
extern const CListTable g_listIsdnList;
extern const CListTable g_listIsdn;
extern const CListTable g_listTrunkGroup;
extern const CListTable g_listTrunkFlexibleNumber;
extern const CListTable g_listServiceCodes;
extern const CListTable g_listServiceCodesDemonstration;
extern const CListTable g_listHardwareSettings;
extern const CListTable g_listEmergencyNumbers;
extern const CListTable g_listEntranceInterfacePosition;
extern const CListTable g_listEntranceRingAssignment;
extern const CListTable g_listEntranceOpenPermission;
extern const CListTable g_listMsnDayIncoming;
extern const CListTable g_listMsnNightIncoming;
extern const CListTable g_listMsnDayOutgoing;
extern const CListTable g_listMsnNightOutgoing;
extern const CListTable g_listS0LineAssociation;
extern const CListTable g_listTimersGeneral;
extern const CListTable g_listTimersSingle;
extern const CListTable g_listTimersPulseDialing;
extern const CListTable g_listTimersMultifrequencyDialing;
extern const CListTable g_listTimersSl;
extern const CListTable g_listTimersSubscriber;
extern const CListTable g_listTimersRingToneAndCadence;
extern const CListTable g_listTimersRingParameters;

// Every list table; ends with null.
extern const CListTable* const g_listTables[];

// The table of view for the family at versionIndex and the demonstration mode; null
// when it has none.
const CListTable* FindListTable(EView view, int versionIndex, bool demonstration);
// Hands the list its settings, columns, editors, bindings and rows; false, with nothing
// handed, when the view has no table for that family and mode.
bool BuildColumns(EView view, int versionIndex, bool demonstration, IListTableSink& list);

} // namespace _PbxViewInfo
