// The type dialog of a restore: which of the sections a file holds are written back.
#pragma once
#include "StdDialog.h"

class CLdbh;

class CDatabaseBackupTypeDlg : public CStdDialog {
public:
    CDatabaseBackupTypeDlg(CLdbh& texts, int fileType, CWnd* parent = nullptr);

    // The file's type when opened; on OK the sections chosen (1 system, 2 station, 3 both).
    int m_nBackupType;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTypeChanged();
    DECLARE_MESSAGE_MAP()

private:
    CLdbh& m_texts;
};
