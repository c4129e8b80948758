/*
 * Gives the shared password entry dialog its own template, caption and label texts; the base class
 * sets itself up first, and each label's control number doubles as its text number, so 1649 is
 * passed for both.
 */
#include "AdvancedSecurityPasswordChangeDialog.h"

namespace {
enum : UINT { TextCaption = 1647, LabelPassword = 1649, LabelConfirmation = 1648 };
}

IMPLEMENT_DYNAMIC(CAdvancedSecurityPasswordChangeDialog, CPasswordEntryDialog)

CAdvancedSecurityPasswordChangeDialog::CAdvancedSecurityPasswordChangeDialog(CTavrelDoc* document, CTI_CFG_ID item,
                                                                             int row, int column, CWnd* parent)
    : CPasswordEntryDialog(IDD, document, item, row, column, parent)
{
}

BOOL CAdvancedSecurityPasswordChangeDialog::OnInitDialog()
{
    CPasswordEntryDialog::OnInitDialog();
    SetWindowText(GetText(TextCaption));
    SetItemText(this, LabelPassword, LabelPassword);
    SetItemText(this, LabelConfirmation, LabelConfirmation);
    return TRUE;
}
