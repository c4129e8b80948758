// The application base for programs that want the library's services in one
// object: the list of the program's frame windows (several top-level frames side by
// side, the program ending with the last visible one), a hidden message window, the
// high-priority timer thread and an optional plus-thread, the set of things to save,
// the mouse hook, and the language-change broadcast APPM_LANGUAGE.
#pragma once
#include "tolbak/BaseArray.h"
#include "tolbak/Flags.h"
#include "tolbak/HighThread.h"
#include "tolbak/MessageWindow.h"
#include "tolbak/MouseHook.h"

class CMDIFrameWnd;

// The message maps of the application and of the frame bases are built from this
// value; the exported variable CTolbakApp::APPM_LANGUAGE starts with it.
const UINT TOLBAK_APPM_LANGUAGE = 0x8075;   // WM_APP + 117

// The program's frame windows in the order they were added (not owned).
class TOLBAK_API CTolbakWndArray
{
public:
    CTolbakWndArray() {}
    CTolbakWndArray(const CTolbakWndArray& other) : m_arWnds(other.m_arWnds) {}
    CTolbakWndArray& operator=(const CTolbakWndArray& other)
    {
        m_arWnds = other.m_arWnds;
        return *this;
    }
    virtual ~CTolbakWndArray();

    CBaseArray<CWnd*, CWnd*>& GetWndArray() { return m_arWnds; }
    void GetWndArray(CBaseArray<CWnd*, CWnd*>& copy) { copy = m_arWnds; }
    // The first listed MDI frame, or null.
    CMDIFrameWnd* GetMDIFrame();

    CBaseArray<CWnd*, CWnd*> m_arWnds;
};

// The set of things to save; its enumerators belong to the program.
class TOLBAK_API CSavings
{
public:
    enum ESaveWhat
    {
    };

    CSavings() {}
    CSavings(const CSavings& other) : m_saveWhat(other.m_saveWhat) {}
    CSavings& operator=(const CSavings& other)
    {
        m_saveWhat = other.m_saveWhat;
        return *this;
    }
    virtual ~CSavings();

    CFlagsDB<ESaveWhat>& SavingsSaveWhat() { return m_saveWhat; }
    // The savings of the current application object, which must be a CTolbakApp.
    static CSavings& AppGetSavings();

    CFlagsDB<ESaveWhat> m_saveWhat;
};

// Abstract: a program derives its application class from it and implements
// OnMessageWindowMessage.
class TOLBAK_API CTolbakApp : public CWinApp,
                              public CMouseHook,
                              public CMessageWindowListener,
                              public CTolbakWndArray,
                              public CSavings,
                              public _tolbak::CHighThreadContainer,
                              public _tolbak::CPlusThreadContainer
{
    DECLARE_DYNAMIC(CTolbakApp)
public:
    CTolbakApp();
    virtual ~CTolbakApp();

    // The framework's start, the command line, the message window, the program's
    // folder and the high thread; a high thread that does not start is reported.
    BOOL InitInstance() override;
    // Ends the high thread and the plus-thread before the framework's exit.
    int ExitInstance() override;

    virtual bool MessageWindowListener(MSG* msg);
    virtual LRESULT GetPaintMsgProc(int code, WPARAM wParam, LPARAM lParam);
    // To every listed frame that is a window, then to all its descendants.
    virtual void SendMessageToWindows(UINT message, WPARAM wParam, LPARAM lParam);

    void AddFrame(CWnd* frame);
    // Hands the main-window role to the first remaining frame when the main window goes.
    void RemoveFrame(CWnd* frame);
    int GetVisibleFrameCount();
    int GetVisibleFrameCountExcept(CWnd* frame);

    // Writes a raw resource to a file; false when the resource is missing or the
    // file could not be written.
    bool CreateFileFromRawResource(UINT id, LPCSTR type, LPCSTR fileName);
    void GetModuleFolder(CString& folder);

    static UINT APPM_LANGUAGE;
    static UINT WPARAM_LANGUAGE_UPDATE;

    CString m_strMessageWindowClass;
    CCommandLineInfo m_cmdInfo;
    CString m_strModuleFolder;   // ends with a backslash

protected:
    // The thread message APPM_LANGUAGE: announced to every frame and its children.
    virtual void OnAppLanguage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnAppLanguageMessage(WPARAM wParam, LPARAM lParam) { OnAppLanguage(wParam, lParam); }
    DECLARE_MESSAGE_MAP()

private:
    static bool StopThread(CWinThread* thread);
};
