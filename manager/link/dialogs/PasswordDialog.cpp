#include "PasswordDialog.h"
#include "ConnectionDialogIds.h"
#include "Ldbh.h"
#include "MsgTransHdl.h"

namespace {
// Overwrites a text's characters before it is let go, so that no copy of a password
// stays behind in freed memory.
void WipeText(CString& text) {
    int n = text.GetLength();
    if (n > 0) {
        ::SecureZeroMemory(text.GetBuffer(n), n);
        text.ReleaseBuffer(0);
    }
    text.Empty();
}
}  // namespace

BEGIN_MESSAGE_MAP(CPasswordDialog, CConnectionFormDialog)
    ON_BN_CLICKED(IDC_PASSWORD_OK, OnConfirm)
    ON_BN_CLICKED(IDC_PASSWORD_CANCEL, OnCancelButton)
    ON_BN_CLICKED(IDC_PASSWORD_DEMO_MODE, OnDemoModeClicked)
END_MESSAGE_MAP()

CPasswordDialog::CPasswordDialog(IConnectionDialogHost& host, CWnd* pParent)
    : CConnectionFormDialog(IDD_PASSWORD, host, pParent), m_nRequiredLength(5) {
    static const UINT labels[] = {IDC_PASSWORD_PRODUCT, IDC_PASSWORD_LABEL, IDC_PASSWORD_DEMO_MODE, IDC_PASSWORD_OK,
                                  IDC_PASSWORD_CANCEL};
    for (UINT id : labels)
        BindLanguageText(id);
}

CPasswordDialog::~CPasswordDialog() {}

void CPasswordDialog::DoDataExchange(CDataExchange* pDX) {
    CConnectionFormDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PASSWORD_EDIT, m_password);
}

BOOL CPasswordDialog::OnInitDialog() {
    SetCaptionText(IDS_PASSWORD_CAPTION);
    CString startPassword = Host().GetStartPassword();
    SetDlgItemText(IDC_PASSWORD_EDIT, startPassword);
    WipeText(startPassword);

    CConnectionFormDialog::OnInitDialog();
    SetApplicationIcons();
    UpdatePasswordState();

    // The command line asked to connect at once: confirm as if OK had been pressed,
    // once; the flag is cleared, so the next log-in asks again.
    if (Host().TakeAutoLogin())
        PostMessage(WM_COMMAND, MAKEWPARAM(IDC_PASSWORD_OK, BN_CLICKED), 0);
    return TRUE;
}

bool CPasswordDialog::IsDemoModeTicked() const { return IsDlgButtonChecked(IDC_PASSWORD_DEMO_MODE) == BST_CHECKED; }

void CPasswordDialog::UpdatePasswordState() {
    if (m_password.GetSafeHwnd() != NULL)
        m_password.EnableWindow(!IsDemoModeTicked());
}

void CPasswordDialog::OnDemoModeClicked() { UpdatePasswordState(); }

void CPasswordDialog::OnOK() {
    bool demo = IsDemoModeTicked();
    Host().SetDemoMode(demo);
    CString password;
    m_password.GetWindowText(password);
    // Five digits: the telephone system takes nothing else, and any other character
    // would reach it as 0.
    if (!demo && (password.GetLength() != m_nRequiredLength || !CMsgTransHdl::IsPasswordOfDigits(password))) {
        WipeText(password);
        ShowInformation(IDS_PASSWORD_INCORRECT);
        GotoDlgCtrl(&m_password);
        return;
    }
    Host().LogIn(password, demo);
    WipeText(password);
    EndDialog(IDOK);
}
