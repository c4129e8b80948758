/*
 * Keeps a dialog registered with the application from its opening to its destruction, and turns
 * the language message into a call of the derived class's Retranslate.
 */
#include "ServerDialog.h"
#include "BrenloApp.h"

BEGIN_MESSAGE_MAP(CServerDialog, CDialog)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_LANGUAGE_CHANGED, OnLanguageChanged)
END_MESSAGE_MAP()

CServerDialog::CServerDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

BOOL CServerDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CBrenloApp* app = GetBrenloApp())
        app->RegisterDialog(this);
    return TRUE;
}

void CServerDialog::Unregister()
{
    // Can run twice for one dialog: a derived class may call it while closing, and OnDestroy calls
    // it again.
    if (CBrenloApp* app = GetBrenloApp())
        app->UnregisterDialog(this);
}

void CServerDialog::OnDestroy()
{
    Unregister();
    CDialog::OnDestroy();
}

LRESULT CServerDialog::OnLanguageChanged(WPARAM code, LPARAM)
{
    if (code == LANGUAGE_CHANGED_CODE)
        Retranslate();
    return 0;
}

void CServerDialog::TranslateControls(const UINT* ids, int count, UINT captionId)
{
    CBrenloApp* app = GetBrenloApp();
    if (!app)
        return;
    // Ids without a control in the template are skipped, so a list may name more controls than the
    // dialog has.
    for (int i = 0; i < count; ++i)
        if (CWnd* control = GetDlgItem(int(ids[i])))
            control->SetWindowText(app->GetText(ids[i]));
    SetWindowText(app->GetText(captionId));
}
