// The control windows of a form: created or subclassed by run-time class, and their
// enabled and visible state.
#include "StdFormInterface.h"
#include "Ldbh.h"
#include "LongDatePicker.h"
#include "BindArray.h"
#include "PbxViewInfo.h"
#include "StdEditInterface.h"
#include "StdEditListBox.h"
#include "TavrelApp.h"
#include "Udbh.h"
#include <afx/datetimectrl.h>
#include <xt.h>

namespace {

typedef CStdFormInterfaceControl Control;

const UINT kLongDateFormatText = 63119;  // IDS_LONG_DATE_FORMAT

bool IsOfClass(CRuntimeClass* windowClass, CRuntimeClass* base)
{
    return windowClass != nullptr && windowClass->IsDerivedFrom(base);
}

// Creates the window of a control that the template lacks; false for a class the form
// cannot create.
bool CreateMissingWindow(CWnd* object, CRuntimeClass* windowClass, CWnd* form, UINT controlId)
{
    const CRect empty(0, 0, 0, 0);
    BOOL created = FALSE;
    // The bound edits, flat combo boxes and pickers, and whatever derives from them.
    if (IsOfClass(windowClass, RUNTIME_CLASS(CEdit)))
        created = object->Create("EDIT", nullptr, WS_CHILD | WS_BORDER, empty, form, controlId);
    else if (IsOfClass(windowClass, RUNTIME_CLASS(CComboBoxEx)))
        // An image combo box is the common control of its own class, not a plain combo box.
        created = object->Create(WC_COMBOBOXEXA, nullptr, WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, empty, form,
                                 controlId);
    else if (IsOfClass(windowClass, RUNTIME_CLASS(CComboBox)))
        created = object->Create("COMBOBOX", nullptr, WS_CHILD | WS_BORDER | WS_VSCROLL | CBS_DROPDOWNLIST, empty, form,
                                 controlId);
    else if (IsOfClass(windowClass, RUNTIME_CLASS(CDateTimeCtrl)))
        created = object->Create(DATETIMEPICK_CLASS, nullptr, WS_CHILD, empty, form, controlId);
    if (!created)
        return false;
    object->SendMessage(WM_SETFONT, form->SendMessage(WM_GETFONT), TRUE);
    return true;
}

const char* PickerFormat(const Control& record, CString& longDate)
{
    if (record.HasAnyFunction({Control::EFunctionDateDDMM, Control::EFunctionDateOfDDMMHHMM}))
        return "dd/MM";
    if (record.HasFunction(Control::EFunctionDateDDMMYY))
        return "dd/MM/yyyy";
    if (record.HasFunction(Control::EFunctionDateDD))
        return "dd";
    if (record.HasAnyFunction({Control::EFunctionTimeHHMM, Control::EFunctionTimeOfDDMMYYHHMM,
                               Control::EFunctionTimeOfDDMMHHMM}))
        return "HH:mm";
    if (record.HasFunction(Control::EFunctionLongDate)) {
        CLdbh* language = CStdFormInterface::GetLdbh();
        if (language == nullptr || language->GetString(longDate, kLongDateFormatText) <= 0)
            longDate.LoadString(kLongDateFormatText);
        return longDate;
    }
    return nullptr;
}

} // namespace

void CStdFormInterface::CreateControlWindow(Control& record)
{
    CWnd* form = GetWnd();
    if (form == nullptr || form->GetSafeHwnd() == nullptr)
        return;
    if (record.m_windowClass != nullptr && record.m_window == nullptr) {
        HWND item = nullptr;
        form->GetDlgItem(static_cast<int>(record.m_controlId), &item);
        if (item != nullptr) {
            if (CWnd* permanent = CWnd::FromHandlePermanent(item)) {
                record.m_window = permanent;
            } else {
                CWnd* object = static_cast<CWnd*>(record.m_windowClass->CreateObject());
                if (object != nullptr && object->SubclassWindow(item))
                    record.m_window = object;
                else
                    delete object;
            }
        } else {
            CWnd* object = static_cast<CWnd*>(record.m_windowClass->CreateObject());
            if (object != nullptr && CreateMissingWindow(object, record.m_windowClass, form, record.m_controlId))
                record.m_window = object;
            else
                delete object;
        }
    }
    CWnd* item = form->GetDlgItem(static_cast<int>(record.m_controlId));
    if (record.IsKind(Control::EKindEditListBox))
        if (CStdEditListBox* box = dynamic_cast<CStdEditListBox*>(item))
            box->SetControlRecord(&record);
    // Every bound edit learns its id: an entry form's edit checks its keys against its
    // record, not an empty one.
    if (CStdEditInterface* edit = dynamic_cast<CStdEditInterface*>(item))
        edit->SetControlId(record.m_controlId);
    OnControlCreated(item, record);
    if (record.IsKind(Control::EKindListCtrl)) {
        const CFormList list = CFormList::OfControl(item);
        if (list.Exists()) {
            list.Attach(GetTavrelDoc());
            if (!list.IsActive()) {
                list.SetColumnImageLists();
                Bind(1);
                list.Activate();
            }
        }
    }
    if (record.IsKind(Control::EKindListCtrl)
        && record.HasAnyFunction({Control::EFunctionSourceList, Control::EFunctionMemberList})) {
        CWnd* window = record.HasFunction(Control::EFunctionSourceList) ? GetSourceListWindow(record.m_group)
                                                                        : GetMemberListWindow(record.m_group);
        const CFormList list = CFormList::OfControl(window);
        if (list.Exists()) {
            list.Attach(GetTavrelDoc());
            list.SetColumnImageLists();
            Bind(1);
        }
    }
    CString longDate;
    const char* format = PickerFormat(record, longDate);
    if (format == nullptr || item == nullptr)
        return;
    if (!longDate.IsEmpty()) {
        CLdbh* language = CStdFormInterface::GetLdbh();
        LongDatePicker::Attach(item->GetSafeHwnd(), format,
                               language != nullptr ? static_cast<LCID>(language->GetLanguageId()) : LOCALE_USER_DEFAULT);
    } else {
        item->SendMessage(DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(format));
    }
}

void CStdFormInterface::UpdateControlStates()
{
    for (INT_PTR i = 0; i < m_controls->GetSize(); ++i)
        UpdateControlState(m_controls->ElementAt(i));
}

void CStdFormInterface::UpdateControlState(Control& record)
{
    CWnd* control = GetControlWindow(record);
    if (control == nullptr)
        return;
    CWnd* form = GetWnd();
    const bool formEnabled = form->IsWindowEnabled() != FALSE;
    if (record.HasFunction(Control::EFunctionMinVersion)) {
        if (GetVersionIndex() < record.m_minVersion)
            record.AddState(Control::EStateHidden);
        else
            record.RemoveState(Control::EStateHidden);
    }
    const bool followsData = record.HasAnyFunction(
        {Control::EFunctionValue, Control::EFunctionEditValue, Control::EFunctionTypeFromItem,
         Control::EFunctionDataState, Control::EFunctionSourceList, Control::EFunctionMemberList,
         Control::EFunctionArrayElement, Control::EFunctionAddSelected, Control::EFunctionRemoveSelected,
         Control::EFunctionFollowData, Control::EFunctionRemoveAll});
    if (!followsData) {
        if (record.HasFunction(Control::EFunctionNoDblClk))
            control->EnableWindow(FALSE);
        else
            control->EnableWindow(formEnabled && record.m_editable);
        return;
    }
    if (record.HasState(Control::EStateHidden)) {
        control->ShowWindow(SW_HIDE);
        return;
    }
    control->ShowWindow(SW_SHOW);
    bool usable = true;
    if (CUdbh* cache = GetUdbh()) {
        CFlags<CUdbh::EUpdateProperty> properties;
        if (cache->GetUpdateProperties(record.m_item, properties))
            usable = properties.Has(static_cast<CUdbh::EUpdateProperty>(0));
    }
    const bool listAllows = GetCompanionFormList().AllowsEdit(record.m_item, record.GetDataType(GetUdbh()));
    control->EnableWindow(formEnabled && record.m_editable && usable && !record.HasState(Control::EStateDisabled)
                          && listAllows);
    // Painted with the next paint, not at once: every load of the form updates every
    // control's state, several times while a screen's items arrive.
    control->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CStdFormInterface::EnableDependents(Control& record, bool state)
{
    record.m_checked = state;
    m_controls->UpdateDependents(GetWnd(), state);
}
