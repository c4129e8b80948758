// The save dialog of a backup: the file name (typed, or chosen with Browse) and the
// sections to back up. The folder of the last backup is offered again.
#pragma once
#include "StdDialog.h"

class CDatabaseBackup;
class CLdbh;

class CDatabaseBackupSaveDlg : public CStdDialog {
public:
    CDatabaseBackupSaveDlg(CLdbh& texts, CDatabaseBackup* backup, CWnd* parent = nullptr);

    CDatabaseBackup* m_pBackup;
    // The texts of the file last previewed in Browse: the information dialog's defaults.
    CStringArray m_info;
    CString m_strFileName;
    // Set on OK: 1 system, 2 station, 3 both.
    int m_nBackupType;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnBrowse();
    afx_msg void OnTypeChanged();
    DECLARE_MESSAGE_MAP()

    // Runs the save file dialog; true with a path chosen and the texts of the file
    // last previewed. Tests replace it.
    virtual bool ChooseFile(CString& path, CStringArray& info);
    // The question whether to replace an existing file; the button pressed.
    virtual int Ask(const CString& text, UINT type);

private:
    bool CheckFileName(const CString& name);

    CLdbh& m_texts;
};
