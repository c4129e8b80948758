#include "BrenloCfgDialog.h"
#include "Comm.h"
#include "ConnectionDialogIds.h"
#include "Ldbh.h"

BEGIN_MESSAGE_MAP(CBrenloCfgDialog, CConnectionDialog)
    ON_EN_CHANGE(IDC_BRENLO_CFG_SERVER, OnEditChange)
    ON_EN_CHANGE(IDC_BRENLO_CFG_PORT, OnEditChange)
END_MESSAGE_MAP()

CBrenloCfgDialog::CBrenloCfgDialog(IConnectionDialogHost& host, CWnd* pParent)
    : CConnectionDialog(IDD_BRENLO_CFG, host, pParent) {}

bool CBrenloCfgDialog::ParsePort(const CString& text, int* pPort) {
    if (text.IsEmpty())
        return false;
    int value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        if (value > MaxPort)  // also keeps a long row of digits from overflowing
            return false;
    }
    if (value < MinPort)
        return false;
    if (pPort != NULL)
        *pPort = value;
    return true;
}

BOOL CBrenloCfgDialog::OnInitDialog() {
    CConnectionDialog::OnInitDialog();
    SetCaptionText(IDS_SERVER_CONFIG_CAPTION);
    static const UINT labels[] = {IDC_BRENLO_CFG_GROUP, IDC_BRENLO_CFG_ADDRESS_LABEL, IDC_BRENLO_CFG_PORT_LABEL};
    RelabelControls(labels, sizeof labels / sizeof labels[0]);
    // The template's English "Cancel" would stay in every language.
    Ldbh().SetTextById(GetDlgItem(IDCANCEL), IDS_PASSWORD_CANCEL);

    // The settings answer "localhost" and 3100 where the profile holds nothing.
    CComm::CSettings settings;
    SetDlgItemText(IDC_BRENLO_CFG_SERVER, settings.GetServer());
    CString port;
    port.Format("%d", settings.GetPort());
    SetDlgItemText(IDC_BRENLO_CFG_PORT, port);
    UpdateOkState();
    return TRUE;
}

CString CBrenloCfgDialog::EditText(int nID) const {
    CString text;
    GetDlgItemText(nID, text);
    return text;
}

void CBrenloCfgDialog::UpdateOkState() {
    CWnd* ok = GetDlgItem(IDOK);
    if (ok != NULL)
        ok->EnableWindow(!EditText(IDC_BRENLO_CFG_SERVER).IsEmpty() && !EditText(IDC_BRENLO_CFG_PORT).IsEmpty());
}

void CBrenloCfgDialog::OnEditChange() { UpdateOkState(); }

void CBrenloCfgDialog::OnOK() {
    CString server = EditText(IDC_BRENLO_CFG_SERVER);
    if (server.IsEmpty())  // OK is disabled then; the Enter key must not get past that
        return;
    int port = 0;
    if (!ParsePort(EditText(IDC_BRENLO_CFG_PORT), &port)) {
        ShowInformation(IDS_SERVER_CONFIG_PORT_RANGE);
        return;
    }
    // The channel is asked for on the connection the link holds now; the link logs
    // in on it only when a log-in was asked for, never with a remembered password.
    Host().OpenChannelOnCurrentConnection();
    CComm::CSettings settings;
    settings.SetPort(port);
    settings.SetServer(server);
    EndDialog(IDOK);
}
