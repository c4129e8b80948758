/*
 * Lets the user set the password of one external number or, with m_allMsn set, of all MSNs. The
 * base dialog takes the typed texts and writes them on OK; this class redirects the write through
 * GetTargetItem and fills in the labels and the number.
 */
#include "AdvancedSysSettingsRemoteAdmPwsDlg.h"
#include "PasswordRules.h"
#include "TavrelDoc.h"
#include "UdbhScreenCells.h"

namespace {
enum : UINT {
    TextCaption = 1651, TextAllMsn = 1873, TextExternalNumber = 1656,
    LabelNewPassword = 1012, LabelConfirmation = 1654,
};
}

IMPLEMENT_DYNAMIC(CAdvancedSysSettingsRemoteAdmPwsDlg, CPasswordEntryDialog)

CAdvancedSysSettingsRemoteAdmPwsDlg::CAdvancedSysSettingsRemoteAdmPwsDlg(CTavrelDoc* document, CTI_CFG_ID item, int row,
                                                                         int column, CWnd* parent, BYTE allMsn)
    : CPasswordEntryDialog(IDD, document, item, row, column, parent), m_allMsn(allMsn)
{
}

CTI_CFG_ID CAdvancedSysSettingsRemoteAdmPwsDlg::GetTargetItem() const
{
    return PasswordRules::ItemRemotePassword;
}

BOOL CAdvancedSysSettingsRemoteAdmPwsDlg::OnInitDialog()
{
    CPasswordEntryDialog::OnInitDialog();
    SetWindowText(GetText(TextCaption));
    SetItemText(this, IDC_NUMBER_LABEL, m_allMsn ? TextAllMsn : TextExternalNumber);
    // The label's control id is also its text id, so one constant serves for both arguments.
    SetItemText(this, LabelNewPassword, LabelNewPassword);
    SetItemText(this, LabelConfirmation, LabelConfirmation);
    CString number;
    CTavrelDoc* document = GetTavrelDoc();
    // With all MSNs, or without the document's data, number stays empty and the field is cleared.
    if (!m_allMsn && document != nullptr && document->GetUdbh() != nullptr && document->GetPbxFormat() != nullptr) {
        CUdbhScreenCells cells(*document->GetUdbh(), *document->GetPbxFormat());
        cells.GetText(m_item, m_row, m_column, number);
    }
    SetDlgItemText(IDC_NUMBER, number);
    return TRUE;
}
