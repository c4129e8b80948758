// CWinApp: the application object, the program's start-up and message boxes.
#include "afx/app.h"
#include "afx/exceptions.h"
#include "afx/docview.h"
#include "window_internal.h"
#include <string.h>
#include <stdlib.h>

// Starts the program, drives its application object and shuts it down. The object must be
// constructed before AfxWinMain runs, because its constructor enters it in the module and thread
// state through which the start-up code looks it up. AfxWinMain goes through AfxWinInit, which
// passes on the WinMain arguments and lets SetCurrentHandles derive the program's names, then
// InitApplication and InitInstance, then Run or ExitInstance, and last AfxWinTerm. The derived
// names are heap copies kept in the object, and message boxes, help and the profile settings use
// them later.
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

// File > Exit of every program: the main window is asked to close.
BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_hInstance(NULL), m_hPrevInstance(NULL), m_lpCmdLine(NULL), m_nCmdShow(SW_SHOWNORMAL),
      m_pszAppName(lpszAppName != NULL ? _strdup(lpszAppName) : NULL), m_pszRegistryKey(NULL), m_pszExeName(NULL),
      m_pszHelpFilePath(NULL), m_pszProfileName(NULL), m_bHelpMode(FALSE), m_nNumPreviewPages(0), m_pDocManager(NULL),
      m_bOwnAppName(lpszAppName != NULL), m_bOwnProfileName(FALSE)
{
    // The application object is the main thread's CWinThread.
    AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
    // Registering here, in the constructor, is what lets AfxWinInit reach the object before any of
    // its virtual methods has run.
    pModuleState->m_pCurrentWinApp = this;
    AfxGetThreadState()->m_pCurrentWinThread = this;
    m_hThread = ::GetCurrentThread();
    m_nThreadID = ::GetCurrentThreadId();
    // The object is not to be deleted when its thread ends, since its lifetime belongs to whoever
    // defined it.
    m_bAutoDelete = FALSE;
}

CWinApp::~CWinApp()
{
    delete m_pDocManager;
    // The two flags tell heap copies from pointers an application has put in itself, for example a
    // literal. Only copies may go to free.
    if (m_bOwnAppName)
        free(const_cast<LPTSTR>(m_pszAppName));
    if (m_bOwnProfileName)
        free(const_cast<LPTSTR>(m_pszProfileName));
    free(const_cast<LPTSTR>(m_pszRegistryKey));
    free(const_cast<LPTSTR>(m_pszExeName));
    free(const_cast<LPTSTR>(m_pszHelpFilePath));
    AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
    // The module state is cleared only if it still points here, so destroying a second application
    // object does not unregister the current one. The name goes too, because its memory was
    // released above.
    if (pModuleState->m_pCurrentWinApp == this) {
        pModuleState->m_pCurrentWinApp = NULL;
        pModuleState->m_lpszCurrentAppName = NULL;
    }
    m_hThread = NULL;  // a pseudo handle: nothing to close
}

// Fills in the names that are still NULL and leaves the others alone, so values set beforehand
// win. For C:\Apps\Demo.exe the program name is Demo, the help file C:\Apps\Demo.HLP and the
// profile Demo.INI. The program name must come first, as the title and the profile name fall back
// on it.
void CWinApp::SetCurrentHandles()
{
    char szPath[MAX_PATH];
    DWORD nLen = ::GetModuleFileNameA(m_hInstance, szPath, MAX_PATH);
    // A path that is too long fills the buffer and returns MAX_PATH, possibly without a
    // terminator. The index is therefore held at MAX_PATH - 1. On failure nLen is 0 and the path
    // becomes empty.
    szPath[nLen < MAX_PATH ? nLen : MAX_PATH - 1] = '\0';

    // The file name without folder and extension names the program.
    char szTitle[MAX_PATH];
    const char* pszName = strrchr(szPath, '\\');
    lstrcpynA(szTitle, pszName != NULL ? pszName + 1 : szPath, MAX_PATH);
    char* pszExt = strrchr(szTitle, '.');
    if (pszExt != NULL)
        *pszExt = '\0';
    if (m_pszExeName == NULL)
        m_pszExeName = _strdup(szTitle);

    if (m_pszAppName == NULL) {
        CString strTitle;
        // The title comes from the string resource, and the file name stands in if that is missing
        // or empty.
        if (!strTitle.LoadString(AFX_IDS_APP_TITLE) || strTitle.IsEmpty())
            strTitle = m_pszExeName;
        m_pszAppName = _strdup(strTitle);
        m_bOwnAppName = TRUE;
    }
    AfxGetModuleState()->m_lpszCurrentAppName = m_pszAppName;

    if (m_pszHelpFilePath == NULL) {
        CString strHelp(szPath);
        int nDot = strHelp.ReverseFind('.');
        // A dot counts as the start of an extension only after the last backslash. In C:\v1.2\demo
        // the dot is part of the folder name, so nothing is cut off.
        if (nDot > strHelp.ReverseFind('\\'))
            strHelp = strHelp.Left(nDot);
        strHelp += ".HLP";
        m_pszHelpFilePath = _strdup(strHelp);
    }
    if (m_pszProfileName == NULL) {
        CString strProfile(m_pszExeName);
        strProfile += ".INI";
        m_pszProfileName = _strdup(strProfile);
        m_bOwnProfileName = TRUE;
    }
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    // The search uses the group type because LoadCursorA takes the name of a cursor group, from
    // which the system picks the fitting image. LoadIcon does the same with RT_GROUP_ICON.
    return ::LoadCursorA(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
}
HCURSOR CWinApp::LoadCursor(UINT nIDResource) const { return LoadCursor(MAKEINTRESOURCEA(nIDResource)); }
// A NULL instance selects the system's predefined cursors instead of a module's resources.
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursorA(NULL, lpszCursorName); }
HCURSOR CWinApp::LoadOEMCursor(UINT nIDCursor) const { return ::LoadCursorA(NULL, MAKEINTRESOURCEA(nIDCursor)); }
HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIconA(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}
HICON CWinApp::LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCEA(nIDResource)); }
HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIconA(NULL, lpszIconName); }

// Defaults for programs that override neither. AfxWinMain treats a FALSE differently: from
// InitApplication it ends with -1, from InitInstance it still calls ExitInstance for the return
// code.
BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }
// When the message loop has ended on WM_QUIT, wParam of that last message is the code given to
// PostQuitMessage.
int CWinApp::ExitInstance() { return (int)m_msgCur.wParam; }

int CWinApp::Run()
{
    if (m_pMainWnd == NULL)
        AfxPostQuitMessage(0);  // nothing to run the loop for
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount) { return CWinThread::OnIdle(lCount); }

CWnd* CWinApp::GetMainWnd() { return CWinThread::GetMainWnd(); }

// Without a document manager there is nothing to save, so the answer is TRUE and closing may go
// on.
BOOL CWinApp::SaveAllModified() { return m_pDocManager == NULL || m_pDocManager->SaveAllModified(); }

void CWinApp::HideApplication()
{
    if (m_pMainWnd != NULL && m_pMainWnd->GetSafeHwnd() != NULL)
        m_pMainWnd->ShowWindow(SW_HIDE);
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager != NULL)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

void CWinApp::OnAppExit()
{
    // The message is sent, not posted, so the window has dealt with the close, or refused it, by
    // the time this returns.
    if (m_pMainWnd != NULL)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnHelp()
{
    if (m_pMainWnd != NULL)
        ::WinHelpA(m_pMainWnd->GetSafeHwnd(), m_pszHelpFilePath, HELP_FINDER, 0);
}

// Adds an icon only if the caller chose none, going by the buttons: MB_YESNO (4) becomes 0x24 with
// MB_ICONQUESTION (0x20). Abort/retry and retry/cancel boxes stay without one. The help id is not
// used here, but an override can use it.
int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    // Only a window of the calling thread owns the box (see CWnd::GetSafeOwner_).
    HWND hWndTop;
    HWND hWnd = CWnd::GetSafeOwner_(NULL, &hWndTop);
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        case MB_ABORTRETRYIGNORE:
        case MB_RETRYCANCEL:
            break;
        }
    }
    // With no owner to disable, task-modal style makes the box block the thread's top-level
    // windows instead.
    if (hWnd == NULL)
        nType |= MB_TASKMODAL;
    return ::MessageBoxA(hWnd, lpszPrompt, m_pszAppName, nType);
}

// ---------------------------------------------------------------------------
// Start-up

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
    pModuleState->m_hCurrentInstanceHandle = hInstance;
    // A resource handle set earlier is kept, so resources can come from another module than the
    // program itself.
    if (pModuleState->m_hCurrentResourceHandle == NULL)
        pModuleState->m_hCurrentResourceHandle = hInstance;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL) {
        pApp->m_hInstance = hInstance;
        pApp->m_hPrevInstance = hPrevInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
        pApp->SetCurrentHandles();
    }
    AfxInitThread();
    return TRUE;
}

void AfxWinTerm() { AfxTermThread(); }

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    // This value is returned when the start-up fails before InitInstance is reached.
    int nReturnCode = -1;
    CWinThread* pThread = AfxGetThread();
    CWinApp* pApp = AfxGetApp();
    if (AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) && pThread != NULL &&
        (pApp == NULL || pApp->InitApplication())) {
        // A FALSE from InitInstance means the loop must not start. A main window that was already
        // created is destroyed before ExitInstance supplies the code.
        if (!pThread->InitInstance()) {
            if (pThread->m_pMainWnd != NULL)
                pThread->m_pMainWnd->DestroyWindow();
            nReturnCode = pThread->ExitInstance();
        } else {
            nReturnCode = pThread->Run();
        }
    }
    AfxWinTerm();
    return nReturnCode;
}

// ---------------------------------------------------------------------------
// Message boxes

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    CWinApp* pApp = AfxGetApp();
    // Going through the virtual DoMessageBox lets an application replace every box shown this way.
    // Without an application object the box is shown directly and no icon is added.
    if (pApp != NULL)
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    HWND hWnd = CWnd::GetSafeOwner_(NULL, NULL);
    return ::MessageBoxA(hWnd, lpszText, AfxGetAppName(), nType | (hWnd == NULL ? MB_TASKMODAL : 0));
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strPrompt;
    strPrompt.LoadString(nIDPrompt);
    // (UINT)-1 means that no help id was given, and the prompt's own id then serves.
    if (nIDHelp == (UINT)-1)
        nIDHelp = nIDPrompt;
    return AfxMessageBox(strPrompt, nType, nIDHelp);
}

// With "3" and "7", "%1 of %2" gives "3 of 7". One digit is read, so "%10" is the first argument
// followed by 0. A placeholder whose argument is missing or NULL vanishes, and a % before anything
// but 1 to 9 is copied as it is.
void AfxFormatStrings(CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString)
{
    // "%1" to "%9" are replaced by the arguments; other text is copied.
    CString result;
    for (const char* p = lpszFormat; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
            int i = p[1] - '1';
            if (i < nString && rglpsz[i] != NULL)
                result += rglpsz[i];
            ++p;
        } else {
            result += *p;
        }
    }
    // Assigned last, so the format or an argument may point into the text of rString.
    rString = result;
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    CString strFormat;
    strFormat.LoadString(nIDS);
    // The address of the single parameter serves as an array of one element.
    AfxFormatStrings(rString, strFormat, &lpsz1, 1);
}
