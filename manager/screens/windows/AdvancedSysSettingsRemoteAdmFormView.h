// The remote administration page: whether the telephone system may be administered
// from outside, the four external numbers allowed to (each with its own password, set
// through the password dialog and never shown), the MSN used for it and, on the newest
// firmware family, whether every MSN is accepted.
#pragma once
#include "StdEntryFormView.h"

class CAdvancedSysSettingsRemoteAdmFormView : public CStdEntryFormView {
    DECLARE_DYNCREATE(CAdvancedSysSettingsRemoteAdmFormView)
public:
    enum { IDD = 30139 };
    enum : UINT {
        IDC_ENABLE = 1605, IDC_ALL_MSN = 1867, IDC_REMOTE_MSN = 1027,
        IDC_NUMBER_1 = 1610, IDC_NUMBER_2 = 1013, IDC_NUMBER_3 = 1611, IDC_NUMBER_4 = 1612,
        IDC_PASSWORD_1 = 1613, IDC_PASSWORD_2 = 1616, IDC_PASSWORD_3 = 1614, IDC_PASSWORD_4 = 1615,
    };
    CAdvancedSysSettingsRemoteAdmFormView();

    bool BuildControls() override;
    void GetImportRows(CMsgUsrIPbxIImportRowArray& rows) override;

protected:
    void OnInitialUpdate() override;
    bool OnButtonCommand(Control& record, WPARAM wParam, LPARAM lParam) override;
    void OnFormMessage(WPARAM code, LPARAM lParam) override;

private:
    void SetLabelTexts();
    // The password dialog of the external number in row 0 to 3.
    void ChangePassword(int row);
};
