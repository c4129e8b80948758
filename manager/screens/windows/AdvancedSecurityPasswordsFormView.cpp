/*
 * Describes its controls as records for the base form and handles their clicks and the loading of
 * the extension list. The view registers itself as its own callback, through which the records and
 * the items to import are asked for. The two password buttons only open a modal dialog for their
 * item, while the reset button takes the extension selected in the combo box and resets its
 * password through PasswordRules. The reset needs a filled combo box, as the selected position is
 * what identifies the extension.
 */
#include "AdvancedSecurityPasswordsFormView.h"
#include "AdvancedSecurityPasswordChangeDialog.h"
#include "PasswordRules.h"
#include "PbxDataTypeSet.h"
#include "PbxFormat.h"
#include "ScreenControlRecords.h"
#include "StdButton.h"
#include "StdDDX.h"
#include "StdFlatComboBox.h"
#include "TavrelDoc.h"
#include "UdbhScreenCells.h"
#include "ViewClassDirectory.h"

namespace {
enum : CTI_CFG_ID { ItemProgrammingPassword = 51, ItemNightPassword = 52 };
constexpr CTI_CFG_DATA_TYPE kExtensionType = 144;
enum : UINT { IconPassword = 262, IconReset = 1861, StyleIconButton = 7, StyleIconCombo = 1 };
CViewClassRegistration registration(RUNTIME_CLASS(CAdvancedSecurityPasswordsFormView));

typedef CStdFormInterfaceControl Control;

// Fills one button record and hands it to the form. The type is set only when one is given: the
// reset button passes 144, the two password buttons leave it at PBX_NO_TYPE.
void AddButton(CStdFormInterface* form, UINT controlId, CTI_CFG_ID item, UINT icon, int mode,
               CTI_CFG_DATA_TYPE type = PBX_NO_TYPE)
{
    Control record;
    record.SetKind(Control::EKindButton);
    record.m_controlId = controlId;
    record.m_item = item;
    record.m_windowClass = RUNTIME_CLASS(CStdButton);
    record.m_imageKind = StyleIconButton;
    record.m_imageId = icon;
    record.m_exchangeMode = mode;
    if (type != PBX_NO_TYPE)
        record.SetDataType(type);
    record.AddFunction(Control::EFunctionDataState);
    form->AddControl(record);
}
}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedSecurityPasswordsFormView, CStdEntryFormView)

CAdvancedSecurityPasswordsFormView::CAdvancedSecurityPasswordsFormView() : CStdEntryFormView(IDD)
{
    SetCallback(this, &m_cookie);
}

bool CAdvancedSecurityPasswordsFormView::BuildControls(CStdFormInterfaceCallbackData*, CStdFormInterface* form)
{
    AddLabelRecord(form, 1620);
    AddButton(form, IDC_PROGRAMMING_PASSWORD, ItemProgrammingPassword, IconPassword, 1);
    AddLabelRecord(form, 1622);
    AddButton(form, IDC_NIGHT_PASSWORD, ItemNightPassword, IconPassword, 1);
    AddLabelRecord(form, 1623);
    AddLabelRecord(form, 1626);
    // The reset button carries the same item and data type as the combo box below, because
    // ResetExtensionPassword receives the button's record and reads the type from it.
    AddButton(form, IDC_RESET, PasswordRules::ItemExtensionPassword, IconReset, 0, kExtensionType);
    Control combo;
    combo.SetKind(Control::EKindComboBox);
    combo.m_controlId = IDC_EXTENSION;
    combo.m_item = PasswordRules::ItemExtensionPassword;
    combo.m_windowClass = RUNTIME_CLASS(CStdFlatComboBoxEx);
    combo.SetDataType(kExtensionType);
    combo.m_imageKind = StyleIconCombo;
    combo.m_exchangeMode = 1;
    combo.AddFunction(Control::EFunctionValue);
    form->AddControl(combo);
    return true;
}

void CAdvancedSecurityPasswordsFormView::GetImportRows(CStdFormInterfaceCallbackData*, CStdFormInterface*,
                                                       CMsgUsrIPbxIImportRowArray& rows)
{
    for (CTI_CFG_ID item : {CTI_CFG_ID(ItemProgrammingPassword), CTI_CFG_ID(ItemNightPassword),
                            CTI_CFG_ID(PasswordRules::ItemExtensionPassword)})
        rows.AddId(item);
}

// The list of extensions, its first entry selected; no password is loaded into it.
bool CAdvancedSecurityPasswordsFormView::LoadComboBox(Control& record)
{
    if (record.m_controlId != IDC_EXTENSION)
        return CStdEntryFormView::LoadComboBox(record);
    CWnd* combo = GetDlgItem(IDC_EXTENSION);
    CTavrelDoc* document = GetTavrelDoc();
    if (combo == nullptr || document == nullptr || document->GetStdDDX() == nullptr)
        return false;
    document->GetStdDDX()->FillComboBoxOfType(combo, record.m_imageKind, &record, kExtensionType);
    // On an empty list this selects nothing, and CB_GETCURSEL later gives -1, on which
    // ResetExtensionPassword returns without doing anything.
    combo->SendMessage(CB_SETCURSEL, 0, 0);
    return false;
}

bool CAdvancedSecurityPasswordsFormView::OnButtonCommand(Control& record, WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return CStdEntryFormView::OnButtonCommand(record, wParam, lParam);
    switch (record.m_controlId) {
    case IDC_PROGRAMMING_PASSWORD:
        ChangePassword(ItemProgrammingPassword);
        return true;
    case IDC_NIGHT_PASSWORD:
        ChangePassword(ItemNightPassword);
        return true;
    case IDC_RESET:
        ResetExtensionPassword(record);
        return true;
    default:
        return CStdEntryFormView::OnButtonCommand(record, wParam, lParam);
    }
}

void CAdvancedSecurityPasswordsFormView::ChangePassword(CTI_CFG_ID item)
{
    // Row and column are 0 for both passwords. The dialog's result is not used: the view does
    // nothing more after it closes.
    CAdvancedSecurityPasswordChangeDialog dialog(GetTavrelDoc(), item, 0, 0);
    dialog.DoModal();
}

// The selected entry's extension: the value of a restricted type at that index, else
// the index itself. There is no question before the reset.
void CAdvancedSecurityPasswordsFormView::ResetExtensionPassword(Control& record)
{
    CWnd* combo = GetDlgItem(IDC_EXTENSION);
    CTavrelDoc* document = GetTavrelDoc();
    if (combo == nullptr || document == nullptr || document->GetUdbh() == nullptr || document->GetPbxFormat() == nullptr)
        return;
    const int index = static_cast<int>(combo->SendMessage(CB_GETCURSEL));
    if (index < 0)
        return;
    // Position and extension can differ. With position 2 selected, a type of another kind, or no
    // type found, gives extension 2; a Restrict type gives whatever IndexToValue returns for 2.
    long extension = index;
    CPbxDataTypeSet* types = document->GetPbxFormat()->GetDataTypeSet();
    if (CPbxDataType* type = types != nullptr ? types->Find(record.GetDataType(document->GetUdbh())) : nullptr)
        if (type->GetKind() == EDataTypeKind::Restrict)
            extension = type->IndexToValue(types, index);
    CUdbhScreenCells cells(*document->GetUdbh(), *document->GetPbxFormat());
    PasswordRules::ResetExtensionPassword(cells, extension);
}
