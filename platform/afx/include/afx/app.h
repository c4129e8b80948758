// The application object (CWinApp), its start-up (AfxWinInit, AfxWinMain), the
// profile functions, command-line parsing, module state and extension libraries.
#pragma once
#include "afx/threads.h"
#include "afx/window.h"
#include "afx/strings.h"

class CWinApp;
class CDynLinkLibrary;
class CDocManager;
class CDocTemplate;
class CDocument;

// ---------------------------------------------------------------------------
// Module state: one for the process. Resources are searched in the resource
// module, then the extension libraries, then the application's language library.

class AFX_API CDynLinkLibraryList {
public:
    CDynLinkLibraryList() : m_pHead(NULL) {}
    CDynLinkLibrary* GetHead() const { return m_pHead; }
    BOOL IsEmpty() const { return m_pHead == NULL; }
    CDynLinkLibrary* m_pHead;
};

struct AFX_API AFX_MODULE_STATE {
    AFX_MODULE_STATE();
    CWinApp* m_pCurrentWinApp;
    HINSTANCE m_hCurrentInstanceHandle;
    HINSTANCE m_hCurrentResourceHandle;
    LPCTSTR m_lpszCurrentAppName;
    BOOL m_bDLL;     // FALSE: the state of a program
    BOOL m_bSystem;  // TRUE: the framework's own module
    CDynLinkLibraryList m_libraryList;  // extension libraries, newest first
    HINSTANCE m_appLangDLL;             // the application's language resource library
    CRITICAL_SECTION m_lock;            // guards m_libraryList
};

AFX_API AFX_MODULE_STATE* AfxGetModuleState();
AFX_API AFX_MODULE_STATE* AfxGetAppModuleState();
AFX_API CWinApp* AfxGetApp();
AFX_API HINSTANCE AfxGetInstanceHandle();
AFX_API HINSTANCE AfxGetResourceHandle();
AFX_API void AfxSetResourceHandle(HINSTANCE hInstResource);
AFX_API LPCTSTR AfxGetAppName();
// The module that holds resource lpszName of type lpszType (see AFX_MODULE_STATE).
AFX_API HINSTANCE PASCAL AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
    CRuntimeClass* pFirstSharedClass;
    void* pFirstSharedFactory;
};

// Called from an extension library's DllMain on attach; the load fails on FALSE.
AFX_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
AFX_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// An extension library's place in the resource search, made at attach.
class AFX_API CDynLinkLibrary : public CCmdTarget {
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource);
    virtual ~CDynLinkLibrary();

    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;
    CDynLinkLibrary* m_pNextDLL;

private:
    void Link();
};

// ---------------------------------------------------------------------------
// Command line

class AFX_API CCommandLineInfo : public CObject {
public:
    CCommandLineInfo();
    virtual ~CCommandLineInfo();

    // Called for each argument; bFlag when it started with '-' or '/' (removed).
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash;
    BOOL m_bRunEmbedded;
    BOOL m_bRunAutomated;
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 } m_nShellCommand;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(const char* pszParam);
    void ParseParamNotFlag(const char* pszParam);
    void ParseLast(BOOL bLast);
};

// ---------------------------------------------------------------------------
// CWinApp

class AFX_API CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = NULL);
    virtual ~CWinApp();

    HINSTANCE m_hInstance;
    HINSTANCE m_hPrevInstance;
    LPTSTR m_lpCmdLine;
    int m_nCmdShow;
    LPCTSTR m_pszAppName;      // the title of message boxes, and the profile name once a registry key is set
    LPCTSTR m_pszRegistryKey;  // set by SetRegistryKey; then the profile lives in the registry
    LPCTSTR m_pszExeName;
    LPCTSTR m_pszHelpFilePath;
    LPCTSTR m_pszProfileName;
    BOOL m_bHelpMode;
    UINT m_nNumPreviewPages;
    CDocManager* m_pDocManager;  // the document templates (see docview.h); NULL until the first is added

    // ---- documents
    // The application owns the template from here on.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    int GetOpenDocumentCount();

    // ---- resources
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    HCURSOR LoadOEMCursor(UINT nIDCursor) const;
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;

    // ---- profile: HKCU\Software\<key>\<profile name>\<section> once SetRegistryKey
    // was called, else the private profile file m_pszProfileName.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = NULL);
    // A NULL entry removes the section, a NULL value removes the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // *ppData is allocated with new[]; the caller deletes it.
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    BOOL Enable3dControls() { return TRUE; }
    BOOL Enable3dControlsStatic() { return TRUE; }

    // ---- command line
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // ---- overridables
    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();  // ends at once when InitInstance made no main window
    virtual BOOL OnIdle(LONG lCount);
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    virtual BOOL SaveAllModified();
    virtual CWnd* GetMainWnd() override;
    void HideApplication();
    void CloseAllDocuments(BOOL bEndSession);
    // Fills the names from the module's file name (AfxWinInit calls it).
    void SetCurrentHandles();

    afx_msg void OnAppExit();
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnFilePrintSetup();
    afx_msg void OnHelp();

protected:
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bOwnAppName;
    BOOL m_bOwnProfileName;
};

AFX_API BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
AFX_API void AfxWinTerm();
// The program's start: AfxWinInit, the application's InitApplication and
// InitInstance, then Run; returns the exit code.
AFX_API int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);

// A message box with the application's name as its title, owned by the calling
// thread's main window if it has one; works on any thread.
AFX_API int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
AFX_API int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
// Replaces "%1" in the string nIDS (or lpszFormat) by lpsz1.
AFX_API void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
AFX_API void AfxFormatStrings(CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString);
