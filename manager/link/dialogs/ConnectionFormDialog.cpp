#include "ConnectionFormDialog.h"

CConnectionFormDialog::CConnectionFormDialog(UINT nIDTemplate, IConnectionDialogHost& host, CWnd* pParent)
    : CConnectionDialog(nIDTemplate, host, pParent) {}

BOOL CConnectionFormDialog::OnInitDialog() {
    BOOL result = CConnectionDialog::OnInitDialog();
    if (!m_languageTexts.empty())
        RelabelControls(m_languageTexts.data(), int(m_languageTexts.size()));
    return result;
}
