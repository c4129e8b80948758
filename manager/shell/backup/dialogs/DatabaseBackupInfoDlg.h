// The information dialog of a backup: company, author, product and comments, stored
// in the file's header and shown again when the file is chosen for a restore.
#pragma once
#include "StdDialog.h"

class CLdbh;

class CDatabaseBackupInfoDlg : public CStdDialog {
public:
    CDatabaseBackupInfoDlg(CLdbh& texts, CWnd* parent = nullptr);

    // Filled by the caller as the defaults; on OK company, author, product, then one
    // text per non-empty comment line.
    CStringArray m_info;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CLdbh& m_texts;
};
