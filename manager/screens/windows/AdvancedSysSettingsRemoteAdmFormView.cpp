/*
 * Describes an enable box, four rows of label, edit and password button, an MSN combo box and a
 * second box as control records for the base form. The rows come from kNumbers, whose index is
 * also the data row in items 90 and 91, and a clicked password button is matched against the same
 * table to find its row. What can be edited follows from the dependents given to the two boxes.
 * ChangePassword reads that outcome back from the edit's enabled state, so the dependents and the
 * dialog's flag belong together.
 */
#include "AdvancedSysSettingsRemoteAdmFormView.h"
#include "AdvancedSysSettingsRemoteAdmPwsDlg.h"
#include "StdButton.h"
#include "StdEdit.h"
#include "StdFlatComboBox.h"
#include "StdLdbh.h"
#include "TavrelApp.h"
#include "ViewClassDirectory.h"

namespace {
typedef CStdFormInterfaceControl Control;
typedef CAdvancedSysSettingsRemoteAdmFormView View;

enum : CTI_CFG_ID {
    ItemSystemMsns = 1, ItemRemoteEnabled = 89, ItemExternalNumbers = 90, ItemRemotePasswords = 91,
    ItemRemoteMsn = 175, ItemAllMsn = 192,
};
enum : UINT {
    LabelExternalNumbers = 1238, LabelRemoteMsn = 1028, LabelNumber1 = 62950, LabelNumber2 = 1606,
    LabelNumber3 = 1607, LabelNumber4 = 1608, TextPassword = 1651,
};
constexpr CTI_CFG_DATA_TYPE kMsnType = 208;
enum : int { IconPassword = 262, StyleIconButton = 7, StyleValueIcons = 1 };
// "Enable all MSN" exists from the newest firmware family on.
constexpr int kAllMsnFamily = 2;
constexpr WPARAM kLanguageShown = 12;
CViewClassRegistration registration(RUNTIME_CLASS(CAdvancedSysSettingsRemoteAdmFormView));

// One external number: its label, its edit (item 90) and its password button (item 91).
struct NumberRow {
    UINT label;
    UINT edit;
    UINT button;
};
// The order matters: entry 0 is data row 0, and so on. A row cannot be computed from a control
// number, since the password buttons run 1613, 1616, 1614, 1615.
const NumberRow kNumbers[] = {
    {LabelNumber1, View::IDC_NUMBER_1, View::IDC_PASSWORD_1},
    {LabelNumber2, View::IDC_NUMBER_2, View::IDC_PASSWORD_2},
    {LabelNumber3, View::IDC_NUMBER_3, View::IDC_PASSWORD_3},
    {LabelNumber4, View::IDC_NUMBER_4, View::IDC_PASSWORD_4},
};

// Hands back the record it was given, so that the call can stand inside AddControl.
Control& Static(Control& record, UINT controlId)
{
    record.SetKind(Control::EKindStatic);
    record.m_controlId = controlId;
    record.AddFunction(Control::EFunctionDataState);
    return record;
}

// The box gets the function that drives its dependents, but the caller must add the dependents and
// call AddControl itself.
Control& CheckBox(Control& record, UINT controlId, CTI_CFG_ID item)
{
    record.SetKind(Control::EKindCheckBox);
    record.m_controlId = controlId;
    record.m_item = item;
    record.m_exchangeMode = 0;
    record.AddFunction(Control::EFunctionDataState);
    record.AddFunction(Control::EFunctionValue);
    record.AddFunction(Control::EFunctionEnableDependents);
    return record;
}
}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedSysSettingsRemoteAdmFormView, CStdEntryFormView)

CAdvancedSysSettingsRemoteAdmFormView::CAdvancedSysSettingsRemoteAdmFormView() : CStdEntryFormView(IDD) {}

// The enable box makes every other control but the MSN combo box editable; "all MSN"
// takes the numbers and their labels away again (opposite dependent mode), so a
// number's password can still be set for every MSN.
bool CAdvancedSysSettingsRemoteAdmFormView::BuildControls()
{
    Control record;
    CheckBox(record, IDC_ENABLE, ItemRemoteEnabled);
    // All sixteen other controls of the page are listed, the MSN combo box and its label among
    // them.
    for (UINT dependent : {UINT(LabelExternalNumbers), UINT(LabelNumber1), UINT(IDC_NUMBER_1), UINT(LabelNumber2),
                           UINT(IDC_NUMBER_2), UINT(LabelNumber3), UINT(IDC_NUMBER_3), UINT(LabelNumber4),
                           UINT(IDC_NUMBER_4), UINT(IDC_REMOTE_MSN), UINT(LabelRemoteMsn), UINT(IDC_PASSWORD_1),
                           UINT(IDC_PASSWORD_2), UINT(IDC_PASSWORD_3), UINT(IDC_PASSWORD_4), UINT(IDC_ALL_MSN)})
        record.AddDependent(dependent);
    AddControl(record);
    AddControl(Static(record, LabelExternalNumbers));
    for (int row = 0; row < 4; ++row) {
        AddControl(Static(record, kNumbers[row].label));
        record.SetKind(Control::EKindEdit);
        record.m_controlId = kNumbers[row].edit;
        record.m_item = ItemExternalNumbers;
        record.m_row = row;
        record.m_exchangeMode = 0;
        record.m_windowClass = RUNTIME_CLASS(CStdEdit);
        record.AddFunction(Control::EFunctionEditValue);
        record.AddFunction(Control::EFunctionDigits);
        AddControl(record);
        record.SetKind(Control::EKindButton);
        record.m_controlId = kNumbers[row].button;
        record.m_item = ItemRemotePasswords;
        record.m_row = row;
        record.m_exchangeMode = 0;
        record.m_windowClass = RUNTIME_CLASS(CStdButton);
        record.m_imageKind = StyleIconButton;
        record.m_imageId = IconPassword;
        record.AddFunction(Control::EFunctionDataState);
        AddControl(record);
    }
    record.SetKind(Control::EKindComboBox);
    record.m_controlId = IDC_REMOTE_MSN;
    record.m_item = ItemRemoteMsn;
    // The combo box has item 175 as its own item and item 1 as its display item; GetImportRows
    // therefore requests both.
    record.m_displayItem = ItemSystemMsns;
    record.m_exchangeMode = 0;
    record.m_windowClass = RUNTIME_CLASS(CStdFlatComboBoxEx);
    record.SetDataType(kMsnType);
    record.m_imageKind = StyleValueIcons;
    record.AddFunction(Control::EFunctionValue);
    AddControl(record);
    AddControl(Static(record, LabelRemoteMsn));
    CheckBox(record, IDC_ALL_MSN, ItemAllMsn);
    record.AddFunction(Control::EFunctionMinVersion);
    record.m_minVersion = kAllMsnFamily;
    // False turns the effect round: ticking this box disables the four labels and edits, for
    // example edit 1610, while password button 1613 is not listed and stays as the enable box left
    // it.
    record.SetDependentMode(false);
    for (const NumberRow& number : kNumbers) {
        record.AddDependent(number.label);
        record.AddDependent(number.edit);
    }
    AddControl(record);
    return true;
}

void CAdvancedSysSettingsRemoteAdmFormView::GetImportRows(CMsgUsrIPbxIImportRowArray& rows)
{
    for (CTI_CFG_ID item : {ItemRemoteEnabled, ItemExternalNumbers, ItemRemotePasswords, ItemSystemMsns, ItemRemoteMsn})
        rows.AddId(item);
    // The same bound as the box's minimum version in BuildControls: with index 1 the item is not
    // requested, with 2 it is.
    if (GetVersionIndex() >= kAllMsnFamily)
        rows.AddId(ItemAllMsn);
}

void CAdvancedSysSettingsRemoteAdmFormView::OnInitialUpdate()
{
    CStdEntryFormView::OnInitialUpdate();
    SetLabelTexts();
}

void CAdvancedSysSettingsRemoteAdmFormView::OnFormMessage(WPARAM code, LPARAM lParam)
{
    // The message goes on to the base for every code, 12 included.
    if (code == kLanguageShown)
        SetLabelTexts();
    CStdEntryFormView::OnFormMessage(code, lParam);
}

// The labels by their own ids; the four password buttons share the dialog's caption.
void CAdvancedSysSettingsRemoteAdmFormView::SetLabelTexts()
{
    // Without a text source the controls keep the words they already have.
    CStdLdbh* texts = AppLdbh();
    if (texts == nullptr)
        return;
    for (UINT id : {UINT(IDC_ENABLE), UINT(LabelExternalNumbers), UINT(LabelRemoteMsn), UINT(IDC_ALL_MSN)})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            texts->SetControlText(control);
    for (const NumberRow& number : kNumbers)
        if (CWnd* button = GetDlgItem(static_cast<int>(number.button)))
            button->SetWindowText(texts->GetText(TextPassword));
}

bool CAdvancedSysSettingsRemoteAdmFormView::OnButtonCommand(Control& record, WPARAM wParam, LPARAM lParam)
{
    // A click is compared with the four password buttons, and the index that matches is the row
    // passed on. Other notifications and other controls are left to the base.
    if (HIWORD(wParam) == BN_CLICKED)
        for (int row = 0; row < 4; ++row)
            if (record.m_controlId == kNumbers[row].button) {
                ChangePassword(row);
                return true;
            }
    return CStdEntryFormView::OnButtonCommand(record, wParam, lParam);
}

// A number taken away by "all MSN" (its edit disabled) gives the dialog the all-MSN label.
void CAdvancedSysSettingsRemoteAdmFormView::ChangePassword(int row)
{
    CWnd* number = GetDlgItem(static_cast<int>(kNumbers[row].edit));
    // The password buttons hang on the enable box too, so at a click that box is normally ticked
    // and a disabled edit points to the all-MSN box. A disabled edit gives flag 1; an enabled one,
    // or none found, gives 0.
    const BYTE allMsn = number != nullptr && !number->IsWindowEnabled() ? 1 : 0;
    CAdvancedSysSettingsRemoteAdmPwsDlg dialog(GetTavrelDoc(), ItemExternalNumbers, row, 0, nullptr, allMsn);
    dialog.DoModal();
}
