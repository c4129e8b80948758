// The backup file dialogs: the system's open and save dialogs with a preview of the
// selected backup file (company, author, product, comments and the sections it
// holds) below the file list.
#pragma once
#include <afx.h>

class CDatabaseBackup;
class CLdbh;

// The companion of one backup file dialog, attached to it as the hook's data: it
// turns each change of the selection into the preview of that file.
class CDatabaseBackupDlg {
public:
    CDatabaseBackupDlg(CLdbh& texts, CDatabaseBackup* backup);
    virtual ~CDatabaseBackupDlg() {}

    // The extension's label, when the file dialog opens.
    void OnInitExtension(HWND extension);
    // A notification of the file dialog whose extension (the template's child
    // dialog) is `extension`.
    virtual void OnNotify(HWND extension, const OFNOTIFYA& notify);
    // The preview of the file at path, shown in the extension and kept here.
    void UpdatePreview(HWND extension, const CString& path);

    CStringArray m_info;  // the information texts of the file last previewed
    CDatabaseBackup* m_pBackup;
    CString m_strPath;
    const CString m_strExtension;

private:
    CLdbh& m_texts;
};

// The file dialog of a restore (open) or of the save dialog's Browse (save), with the
// preview extension (template 199 or 197) and the program's hook.
class CBackupFileDialog : public CFileDialog {
public:
    CBackupFileDialog(bool open, CLdbh& texts, CDatabaseBackup* backup, const CString& fileName, CWnd* parent);

    CDatabaseBackupDlg m_companion;

    // The wider template for systems of the NT family from major version 5.
    static UINT GetPreviewTemplateId();

private:
    CString m_strFilterText;
};

// The hook of the backup file dialogs (public for the framework's chaining).
UINT_PTR CALLBACK BackupFileDialogHook(HWND extension, UINT message, WPARAM wParam, LPARAM lParam);
