#include "LinkStdDialog.h"

CLinkStdDialog::CLinkStdDialog(UINT nIDTemplate, IConnectionDialogHost& host, CWnd* pParent)
    : CConnectionDialog(nIDTemplate, host, pParent) {}

BOOL CLinkStdDialog::OnInitDialog() {
    BOOL result = CConnectionDialog::OnInitDialog();
    if (!m_languageTexts.empty())
        RelabelControls(m_languageTexts.data(), int(m_languageTexts.size()));
    return result;
}
