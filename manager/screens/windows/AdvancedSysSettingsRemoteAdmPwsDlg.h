// The password dialog of the remote administration page: the password of one external
// number (item 91 at the number's row), typed twice, with the number it belongs to
// shown above, or "All MSN" when every MSN is accepted.
#pragma once
#include "PasswordEntryDialog.h"

class CAdvancedSysSettingsRemoteAdmPwsDlg : public CPasswordEntryDialog {
    DECLARE_DYNAMIC(CAdvancedSysSettingsRemoteAdmPwsDlg)
public:
    enum { IDD = 1655 };
    enum : UINT { IDC_NUMBER_LABEL = 1656, IDC_NUMBER = 1652 };
    // item: the external number's item (90); the password goes to item 91, same cell.
    CAdvancedSysSettingsRemoteAdmPwsDlg(CTavrelDoc* document, CTI_CFG_ID item, int row, int column, CWnd* parent,
                                        BYTE allMsn);

protected:
    CTI_CFG_ID GetTargetItem() const override;
    BOOL OnInitDialog() override;

private:
    BYTE m_allMsn;
};
