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

const int kFunctionMinVersion = 47;

struct CControlRow {
    UINT m_controlId;
    EControlKind m_kind;
    CTI_CFG_ID m_item;           // 0: binds no item
    int m_functions[6];          // function codes, ending with 0
    const char* m_windowClass;   // null: the dialog's own control
    CTI_CFG_DATA_TYPE m_type;    // PBX_NO_TYPE: the item's own
    int m_row;
    long m_value;                // radio buttons: the value the button stands for
    CTI_CFG_ID m_secondItem;
    int m_noticeText;            // function 46: text shown when the value is saved
    int m_style;
    UINT m_dependents[2];        // made editable by a ticked function-15 control; 0 ends
    int m_minVersion;            // function 47: the version index from which it is shown

    bool HasFunction(int code) const;
};

struct CControlTable {
    EView m_view;
    int m_controlCount;
    const CControlRow* m_controls;
    bool m_checkPending;         // the numbering-plan check runs before the form is written
};

class IFormTableSink {
public:
    virtual ~IFormTableSink() {}
    virtual void AddControl(const CControlRow& control) = 0;
    virtual void SetCheckPending() = 0;
};

extern const CControlTable g_controlsSystemGeneral;
extern const CControlTable g_controlsHardwareSettings;

const CControlTable* FindControlTable(EView view);
// Hands the form the controls of view that the family at versionIndex shows (a control
// with a lowest version is left out below it) and sets the table's flags. A view
// without a table adds nothing; the answer is true either way.
bool BuildControls(EView view, int versionIndex, IFormTableSink& form);

} // namespace _PbxViewInfo
