// The change-password dialog of the passwords page: the programming (item 51) or
// night-activation (item 52) password, typed twice.
#pragma once
#include "PasswordEntryDialog.h"

class CAdvancedSecurityPasswordChangeDialog : public CPasswordEntryDialog {
    DECLARE_DYNAMIC(CAdvancedSecurityPasswordChangeDialog)
public:
    enum { IDD = 1647 };
    CAdvancedSecurityPasswordChangeDialog(CTavrelDoc* document, CTI_CFG_ID item, int row, int column, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
};
