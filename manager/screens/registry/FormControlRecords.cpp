/*
 * Turns rows of the control tables into records that a form accepts. AddControl builds a fresh
 * record for each row, lets Fill copy the row's fields into it and then hands it to the form held
 * by reference. Fill resolves the window class by name through FindControlClass, which the list
 * editors use as well. The two view settings take another path, a cast from the form to its view
 * side.
 */
#include "FormControlRecords.h"

#include "StdButton.h"
#include "StdDateTimePicker.h"
#include "StdEdit.h"
#include "StdEditListBox.h"
#include "StdFlatComboBox.h"
#include "StdFormInterface.h"
#include "StdFormInterfaceControl.h"
#include "StdListCtrl.h"
#include "StdListViewEdit.h"
#include "StdViewInterface.h"
#include <string.h>

using namespace _PbxViewInfo;

namespace {

typedef CStdFormInterfaceControl Control;

struct CControlClass {
    const char* m_name;
    CRuntimeClass* m_class;
};

} // namespace

CRuntimeClass* CFormControlRecords::FindControlClass(const char* name)
{
    static const CControlClass kClasses[] = {
        {"CStdEdit", RUNTIME_CLASS(CStdEdit)},
        {"CStdButton", RUNTIME_CLASS(CStdButton)},
        {"CStdFlatComboBox", RUNTIME_CLASS(CStdFlatComboBox)},
        {"CStdFlatComboBoxEx", RUNTIME_CLASS(CStdFlatComboBoxEx)},
        {"CStdEditListBox", RUNTIME_CLASS(CStdEditListBox)},
        {"CStdListCtrl", RUNTIME_CLASS(CStdListCtrl)},
        {"CStdDateTimePicker", RUNTIME_CLASS(CStdDateTimePicker)},
        // A list's text and number cells: without it their editor has no window and a
        // click on such a cell marks it edited while no key reaches it.
        {"CStdListViewEdit", RUNTIME_CLASS(CStdListViewEdit)},
    };
    // The comparison is exact and case-sensitive, so a null, misspelled or unlisted name gives
    // null; a new control class must be entered above before a table can name it.
    if (!name)
        return nullptr;
    for (const CControlClass& entry : kClasses)
        if (strcmp(entry.m_name, name) == 0)
            return entry.m_class;
    return nullptr;
}

void CFormControlRecords::Fill(const CControlRow& control, Control& record)
{
    record.m_controlId = control.m_controlId;
    record.SetKind(static_cast<Control::EKind>(control.m_kind));
    record.m_item = control.m_item;
    // The first zero ends the list, so a code placed after a gap is ignored; a full array needs no
    // closing zero. Dependents below follow the same rule.
    for (int i = 0; i < kMaxFunctions && control.m_functions[i]; ++i)
        record.AddFunction(static_cast<Control::EFunction>(control.m_functions[i]));
    record.m_windowClass = FindControlClass(control.m_windowClass);
    record.SetDataType(control.m_type);
    record.m_imageKind = control.m_style;
    record.m_exchangeMode = control.m_mode;
    record.m_row = control.m_row;
    record.m_ownValue = static_cast<int>(control.m_value);
    record.m_displayItem = control.m_secondItem;
    for (int i = 0; i < kMaxDependents && control.m_dependents[i]; ++i)
        record.AddDependent(control.m_dependents[i]);
    record.m_noticeId = static_cast<UINT>(control.m_noticeText);
    record.m_minVersion = control.m_minVersion;
    record.m_imageId = static_cast<UINT>(control.m_icon);
    // Search settings count only for rows carrying the search function. Here a zero item is
    // skipped, not taken as the end.
    if (control.HasFunction(kFunctionSearch)) {
        record.SetSearchEdit(control.m_searchEdit);
        for (CTI_CFG_ID item : control.m_searchItems)
            if (item)
                record.AddSearchItem(item);
    }
    record.m_group = control.m_link;
}

void CFormControlRecords::SetCheckPending()
{
    // The form need not also be a view; when the cast gives null, the request is silently dropped.
    if (CStdViewInterface* view = dynamic_cast<CStdViewInterface*>(&m_form))
        view->SetCheckPending(true);
}

void CFormControlRecords::DisableUndo()
{
    if (CStdViewInterface* view = dynamic_cast<CStdViewInterface*>(&m_form))
        view->AllowUndo(false);
}

void CFormControlRecords::AddControl(const CControlRow& control)
{
    Control record;
    Fill(control, record);
    m_form.AddControl(record, true);
}
