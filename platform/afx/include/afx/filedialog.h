// CFileDialog: the system's open and save dialogs (explorer style), with the
// caller's template and hook in m_ofn. The filter is given as "name|pattern|...|".
// The framework object is attached to the dialog window while it is open, so that
// EndModalLoop on it (as on any last active pop-up) ends the dialog with that result.
#pragma once
#include "afx/dialogs.h"
#include <commdlg.h>

class AFX_API CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = NULL,
                CWnd* pParentWnd = NULL);

    OPENFILENAMEA m_ofn;  // lStructSize is this system's size of the structure

    // IDOK with a file chosen, IDCANCEL, or the result given to EndModalLoop.
    virtual int DoModal() override;
    virtual void EndModalLoop(int nResult) override;
    // OK and Cancel belong to the system's dialog, which ends itself.
    virtual void OnOK() override;
    virtual void OnCancel() override;
    CString GetPathName() const { return CString(m_szFileName); }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const { return CString(m_szFileTitle); }
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

protected:
    BOOL m_bOpenFileDialog;
    CString m_strFilter;
    CString m_strDefExt;
    char m_szFileName[MAX_PATH];
    char m_szFileTitle[MAX_PATH];
    int m_nEndResult;  // set by EndModalLoop, 0 otherwise

    friend UINT_PTR CALLBACK AfxFileDialogHook(HWND, UINT, WPARAM, LPARAM);
};
