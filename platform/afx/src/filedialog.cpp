// CFileDialog: the system's open and save dialogs. The framework's own hook comes
// first: it attaches the object to the dialog window, then passes every message on
// to the caller's hook, which sees what it would see alone (WM_INITDIALOG with the
// OPENFILENAME, the CDN_ notifications).
#include "afx/filedialog.h"
#include "afx/app.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {
thread_local CFileDialog* t_pDialogOpening = NULL;
thread_local LPOFNHOOKPROC t_pfnCallerHook = NULL;
}  // namespace

UINT_PTR CALLBACK AfxFileDialogHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG && t_pDialogOpening != NULL) {
        // hWnd is the caller's template (or the system's blank one) inside the dialog.
        CFileDialog* pDlg = t_pDialogOpening;
        t_pDialogOpening = NULL;
        HWND hWndDialog = ::GetParent(hWnd);
        if (hWndDialog != NULL)
            pDlg->SubclassWindow(hWndDialog);
    }
    LPOFNHOOKPROC pfnCaller = t_pfnCallerHook;
    return pfnCaller != NULL ? pfnCaller(hWnd, message, wParam, lParam) : 0;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CDialog((UINT)0, pParentWnd), m_bOpenFileDialog(bOpenFileDialog), m_nEndResult(0)
{
    ZeroMemory(&m_ofn, sizeof m_ofn);
    m_szFileName[0] = '\0';
    m_szFileTitle[0] = '\0';
    // The structure's size on this system: a smaller one is refused (64-bit systems).
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = _countof(m_szFileName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = _countof(m_szFileTitle);
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLEHOOK;
    m_ofn.hInstance = AfxGetResourceHandle();
    if (lpszDefExt != NULL) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName != NULL)
        lstrcpynA(m_szFileName, lpszFileName, _countof(m_szFileName));
    if (lpszFilter != NULL) {
        // "name|pattern|name|pattern|" becomes the system's list of NUL-ended strings.
        m_strFilter = lpszFilter;
        int nLen = m_strFilter.GetLength();
        LPSTR pch = m_strFilter.GetBuffer(nLen + 1);
        for (int i = 0; i < nLen; i++) {
            if (pch[i] == '|')
                pch[i] = '\0';
        }
        m_strFilter.ReleaseBuffer(nLen);
        m_ofn.lpstrFilter = m_strFilter;
    }
}

int CFileDialog::DoModal()
{
    // Whatever a caller wrote into lStructSize, the system takes only its own size.
    m_ofn.lStructSize = sizeof(m_ofn);
    HWND hWndTop;
    m_ofn.hwndOwner = CWnd::GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), &hWndTop);
    LPOFNHOOKPROC pfnCaller = (m_ofn.Flags & OFN_ENABLEHOOK) && m_ofn.lpfnHook != AfxFileDialogHook ? m_ofn.lpfnHook : NULL;
    m_ofn.lpfnHook = AfxFileDialogHook;
    m_ofn.Flags |= OFN_ENABLEHOOK | OFN_EXPLORER;
    m_nEndResult = 0;

    CFileDialog* pOuterDialog = t_pDialogOpening;
    LPOFNHOOKPROC pfnOuterHook = t_pfnCallerHook;
    t_pDialogOpening = this;
    t_pfnCallerHook = pfnCaller;
    BOOL bResult = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    t_pDialogOpening = pOuterDialog;
    t_pfnCallerHook = pfnOuterHook;
    m_ofn.lpfnHook = pfnCaller;
    if (m_hWnd != NULL)
        UnsubclassWindow();
    if (m_nEndResult != 0)
        return m_nEndResult;
    return bResult ? IDOK : IDCANCEL;
}

void CFileDialog::EndModalLoop(int nResult)
{
    // The system's loop ends through its Cancel button; DoModal then gives nResult.
    m_nEndResult = nResult;
    if (m_hWnd != NULL)
        ::PostMessageA(m_hWnd, WM_COMMAND, IDCANCEL, 0);
}

void CFileDialog::OnOK() { Default(); }
void CFileDialog::OnCancel() { Default(); }

CString CFileDialog::GetFileName() const
{
    CString strPath(m_szFileName);
    int nSlash = strPath.ReverseFind('\\');
    return nSlash >= 0 ? strPath.Mid(nSlash + 1) : strPath;
}

CString CFileDialog::GetFileExt() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind('.');
    return nDot >= 0 ? strName.Mid(nDot + 1) : CString();
}
