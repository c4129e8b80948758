// The entry forms' control tables: which dialog control binds which configuration item
// and how. Constant records, one table per view, walked into the form through
// IFormTableSink (the form interface appends each as its control record).
#pragma once
#include "ConstantTables.h"
#include "PbxViewIds.h"
#include "PbxTypes.h"
#include <afx.h>

namespace _PbxViewInfo {

enum EControlKind {
    ControlEdit = 1, ControlComboBox = 2, ControlCheckBox = 3, ControlRadioButton = 4, ControlStatic = 5,
    ControlButton = 6, ControlEditListBox = 8, ControlList = 9, ControlDateTimePicker = 10,
};

// Which cells a control exchanges.
enum EExchangeMode {
    ExchangeFixedCell = 0,      // its item's cell at its row (column 0)
    ExchangeSelectedCells = 1,  // the cells selected in the list of its bind group
    ExchangeRowItem = 3,        // an in-cell editor of a list with one row per item
    ExchangePerValue = 4,       // an in-cell editor of a list column per value
};

const int kFunctionDataState = 14;
const int kFunctionEnableDependents = 15;
const int kFunctionSearch = 31;
const int kFunctionNotice = 46;
const int kFunctionMinVersion = 47;

const int kStyleValueIcons = 1;  // combo boxes that show value icons
const int kStyleIcon = 7;        // buttons that show a 16x16 icon

const int kMaxFunctions = 6;
const int kMaxDependents = 10;

// One control. A row names the settings in the order below and leaves out the rare
// ones after the value where it needs none of them.
struct CControlRow {
    UINT m_controlId;
    EControlKind m_kind;
    CTI_CFG_ID m_item;           // 0: binds no item
    int m_functions[kMaxFunctions];  // function codes in the order they are added, ending with 0
    const char* m_windowClass;   // null: the dialog's own control
    CTI_CFG_DATA_TYPE m_type;    // PBX_NO_TYPE: the item's own
    int m_style;
    EExchangeMode m_mode;
    int m_row;
    long m_value;                // radio buttons: the value the button stands for
    // Rare settings.
    CTI_CFG_ID m_secondItem;     // also read when a combo box is filled
    UINT m_dependents[kMaxDependents];  // made editable by a ticked function-15 control; 0 ends
    int m_noticeText;            // function 46: text shown when the value is saved
    int m_minVersion;            // function 47: shown from this version index on
    int m_lowestFamily;          // the control exists only from this version index on; 0: always
    int m_icon;                  // style 7: the button's icon
    UINT m_searchEdit;           // function 31: the edit whose text is searched for
    CTI_CFG_ID m_searchItems[2]; // function 31: the items whose texts are searched; 0 ends
    int m_link;                  // edit list boxes and list controls: -1

    bool HasFunction(int code) const;
    bool IsDependent(UINT controlId) const;
    // Whether the form shows the control at versionIndex (function 47 hides it below its minimum).
    bool IsShownAt(int versionIndex) const;
};

struct CControlTable {
    EView m_view;
    int m_controlCount;
    const CControlRow* m_controls;
    bool m_checkPending;         // the numbering-plan check runs before the form is written
    bool m_noUndo;               // undo and redo are not offered while the form is active
};

class IFormTableSink {
public:
    virtual ~IFormTableSink() {}
    virtual void AddControl(const CControlRow& control) = 0;
    virtual void SetCheckPending() = 0;
    virtual void DisableUndo() = 0;
};

// The tables, one per file or group of views.
extern const CControlTable g_controlsPhonebook;
extern const CControlTable g_controlsCallChargeAccounts;
extern const CControlTable g_controlsExtensionsGeneral;
extern const CControlTable g_controlsPermissionLists;
extern const CControlTable g_controlsProhibitionLists;
extern const CControlTable g_controlsPickupGroup;
extern const CControlTable g_controlsHuntingGroup;
extern const CControlTable g_controlsIsdn;
extern const CControlTable g_controlsSystemGeneral;
extern const CControlTable g_controlsRegionalSettings;
extern const CControlTable g_controlsServiceCodes;
extern const CControlTable g_controlsDateAndTime;
extern const CControlTable g_controlsHardwareSettings;
extern const CControlTable g_controlsEmergencyNumbers;
extern const CControlTable g_controlsSoftwareUpdate;
extern const CControlTable g_controlsSensorsAndRelays;

// Every control table, one per view; ends with null.
extern const CControlTable* const g_controlTables[];

const CControlTable* FindControlTable(EView view);
// Hands the form the controls of view that exist at versionIndex (a control with a
// lowest family is left out below it) and sets the table's flags. A view without a
// table adds nothing; the answer is true either way.
bool BuildControls(EView view, int versionIndex, IFormTableSink& form);

} // namespace _PbxViewInfo
