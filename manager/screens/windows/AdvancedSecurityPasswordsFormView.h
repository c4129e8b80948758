// The passwords page: the programming and night-activation passwords are changed through
// the change-password dialog (never shown), an extension's password is reset to the
// default extension password setting.
#pragma once
#include "StdEntryFormView.h"
#include "StdFormInterfaceCallback.h"
#include "StdFormInterfaceCallbackData.h"

class CAdvancedSecurityPasswordsFormView : public CStdEntryFormView, public CStdFormInterfaceCallback {
    DECLARE_DYNCREATE(CAdvancedSecurityPasswordsFormView)
public:
    enum { IDD = 315 };
    enum : UINT {
        IDC_PROGRAMMING_PASSWORD = 1625, IDC_NIGHT_PASSWORD = 1624, IDC_RESET = 1627, IDC_EXTENSION = 1618,
    };
    CAdvancedSecurityPasswordsFormView();

    bool BuildControls(CStdFormInterfaceCallbackData* cookie, CStdFormInterface* form) override;
    void GetImportRows(CStdFormInterfaceCallbackData* cookie, CStdFormInterface* form,
                       CMsgUsrIPbxIImportRowArray& rows) override;

protected:
    bool LoadComboBox(Control& record) override;
    bool OnButtonCommand(Control& record, WPARAM wParam, LPARAM lParam) override;

private:
    void ChangePassword(CTI_CFG_ID item);
    void ResetExtensionPassword(Control& combo);
    CStdFormInterfaceCallbackData m_cookie;
};
