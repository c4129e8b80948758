#include "ConnectionDialog.h"
#include "ConnectionDialogIds.h"
#include "Ldbh.h"

CConnectionDialog::CConnectionDialog(UINT nIDTemplate, IConnectionDialogHost& host, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_host(host) {}

void CConnectionDialog::SetCaptionText(UINT textId) { SetWindowText(Ldbh().GetText(textId)); }

void CConnectionDialog::RelabelControls(const UINT* controlIds, int count) {
    for (int i = 0; i < count; ++i)
        Ldbh().SetControlText(GetDlgItem(controlIds[i]));
}

void CConnectionDialog::ShowInformation(UINT textId) { Ldbh().ShowMessage(textId, MB_ICONINFORMATION, 0); }

void CConnectionDialog::SetApplicationIcons() {
    HINSTANCE resources = AfxGetResourceHandle();
    HICON large = ::LoadIconA(resources, MAKEINTRESOURCEA(IDI_TAVREL_APPLICATION));
    if (large == NULL)
        return;
    HICON small = static_cast<HICON>(::LoadImageA(resources, MAKEINTRESOURCEA(IDI_TAVREL_APPLICATION), IMAGE_ICON,
                                                  ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                                  LR_SHARED));
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small != NULL ? small : large));
}
