// Threads with message loops (CWinThread, AfxBeginThread) and the per-thread
// state of the framework.
#pragma once
#include "afx/cmdtarget.h"

class CWnd;
class CException;
class CFrameWnd;
struct _AFX_SOCK_THREAD_STATE;

typedef UINT(__cdecl* AFX_THREADPROC)(LPVOID);

// What the framework keeps for each thread. Reachable through AfxGetThreadState();
// the fields that are not documented here are the framework's own.
class AFX_API _AFX_THREAD_STATE {
public:
    _AFX_THREAD_STATE();
    ~_AFX_THREAD_STATE();

    CWinThread* m_pCurrentWinThread;  // the CWinThread running on this thread, or NULL
    MSG m_lastSentMsg;                // the message being processed by a framework window
    CWnd* m_pWndInit;                 // the window whose creation is being hooked
    HHOOK m_hHookOldCbtFilter;        // creation hook
    HHOOK m_hHookOldMsgFilter;        // WH_MSGFILTER hook feeding ProcessMessageFilter
    HHOOK m_hHookOldGetMessage;       // WH_GETMESSAGE hook: thread messages of move/size loops
    HWND m_hLockoutNotifyWindow;      // no control notifications while data is exchanged
    HWND m_hTrackingMenu;
    CFrameWnd* m_pRoutingFrame;
    char m_szTempClassName[96];       // AfxRegisterWndClass's answer
    int m_nTempMapLock;
    _AFX_SOCK_THREAD_STATE* m_pSockState;  // sockets of this thread (see sockets.h)
    MSG m_msgCur;                     // message loop of threads without a CWinThread
};

AFX_API _AFX_THREAD_STATE* AfxGetThreadState();

class AFX_API CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    virtual ~CWinThread();

    // Starts the thread. Its message queue exists when this returns, so messages
    // may be posted to it at once, also while it is suspended.
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);

    CWnd* m_pMainWnd;    // closing it ends the thread's loop
    CWnd* m_pActiveWnd;
    BOOL m_bAutoDelete;  // the object deletes itself when the thread ends
    HANDLE m_hThread;
    DWORD m_nThreadID;
    MSG m_msgCur;        // the message being processed; WM_QUIT after Run ends
    AFX_THREADPROC m_pfnThreadProc;
    LPVOID m_pThreadParams;

    operator HANDLE() const { return m_hThread; }
    int GetThreadPriority();
    BOOL SetThreadPriority(int nPriority);
    DWORD SuspendThread();
    DWORD ResumeThread();  // returns the previous suspend count
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Overridables
    virtual BOOL InitInstance();      // FALSE ends the thread (ExitInstance still runs)
    virtual int Run();                // the message loop; returns ExitInstance()
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();       // FALSE on WM_QUIT
    virtual BOOL OnIdle(LONG lCount); // TRUE for more idle time
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);
    virtual BOOL ProcessMessageFilter(int code, LPMSG lpMsg);
    virtual CWnd* GetMainWnd();
    virtual void Delete();            // deletes the object when m_bAutoDelete

    // Calls the ON_THREAD_MESSAGE handler for pMsg; FALSE when there is none.
    BOOL DispatchThreadMessageEx(MSG* pMsg);
    void DispatchThreadMessage(MSG* pMsg) { DispatchThreadMessageEx(pMsg); }

protected:
    void CommonConstruct();
};

AFX_API CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                                   int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                                   DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
AFX_API CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                                   UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                                   LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
// Ends the calling thread at once (its stack is not unwound).
AFX_API void AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);
AFX_API CWinThread* AfxGetThread();
AFX_API CWnd* AfxGetMainWnd();
AFX_API void AfxPostQuitMessage(int nExitCode);

// Retrieves and dispatches one message the way the current thread's loop does
// (through its PreTranslateMessage); FALSE on WM_QUIT.
AFX_API BOOL AfxPumpMessage();
// Sets up the framework's per-thread hooks and the message queue of the calling thread.
AFX_API void AfxInitThread();
// Frees the calling thread's temporary handle objects (windows, DCs, GDI objects, menus).
AFX_API void AfxDeleteTempMaps();
