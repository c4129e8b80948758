// Periodic work on dedicated user-interface threads of the highest priority.
// A client derives from CTimerCallback and asks a timer thread for a timer; the thread
// creates a hidden timer window that it owns, starts a system timer on it and calls
// the client's OnTimerCallback from its own message loop. Late ticks (over a second)
// are dropped; callbacks, windows and the whole thread can be paused.
#pragma once
#include "tolbak/WndProcInterface.h"

namespace _tolbak {

class CTimerWnd;
class CTimerThread;

// Thread message of the timer threads: wParam 0 and a heap CTimerRequest creates a
// timer window; wParam 1 and a CTimerWnd* of the thread deletes that window.
const UINT MESSAGE_TIMERWND = WM_USER + 100;

struct CTimerRequest
{
    class CTimerCallback* callback;
    UINT elapse;     // milliseconds
    UINT timerId;
};

class TOLBAK_API CTimerCallback : public C000WndProcInterface
{
public:
    CTimerCallback();
    CTimerCallback(const CTimerCallback& other);
    CTimerCallback& operator=(const CTimerCallback& other);
    // Pauses and leaves its timer window, so that no tick reaches a destroyed client.
    virtual ~CTimerCallback();

    // As a before-hook of a window: pauses the timer when the window is destroyed.
    bool _000BeforeWndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // The client's tick, on the timer thread.
    virtual void OnTimerCallback(UINT timerId) = 0;

    bool Enable(bool enable);
    bool IsEnabled() const { return m_bEnabled; }
    bool SetTimerWindow(CTimerWnd* window);
    // Null until the window exists, and again once it is gone.
    CTimerWnd* GetTimerWindow() const { return m_pTimerWnd; }
    bool InstallTimerCallbackHook();

    CTimerWnd* m_pTimerWnd;
    bool m_bEnabled;
};

class TOLBAK_API CTimerWnd : public CWnd
{
public:
    CTimerWnd();
    virtual ~CTimerWnd();

    BOOL Create(CTimerCallback* callback);
    // Returns the previous value.
    bool EnableTimer(bool enable);
    bool IsEnabled() const { return m_bEnabled; }
    // Destroys the window and deletes the object.
    BOOL DestroyWindow() override;
    void PostNcDestroy() override;

    // Whether a tick generated at messageTime is too late to deliver at now.
    static bool IsTickLate(DWORD now, DWORD messageTime);
    // Forgets the callback (and the callback forgets this window).
    void DetachCallback();

    CTimerCallback* m_pCallback;
    CEvent m_event;
    bool m_bEnabled;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    friend class CTimerThread;
    CTimerThread* m_pOwner;   // the thread whose list names this window
};

// What the high thread and the plus-thread share: the list of timer windows they own.
class TOLBAK_API CTimerThread : public CWinThread
{
    DECLARE_DYNAMIC(CTimerThread)
public:
    virtual ~CTimerThread();

    // Callable from any thread; always true.
    bool PostCreateTimer(UINT elapse, UINT timerId, CTimerCallback* callback);
    bool CreateTimer(CTimerCallback* callback, UINT elapse, UINT timerId);
    virtual BOOL DeleteTimerWnd(CTimerWnd* window);
    void DeleteTimersWindows();
    void EnableTimers(bool enable) { m_bTimersEnabled = enable; }
    bool AreTimersEnabled() const { return m_bTimersEnabled; }
    int GetTimerWndCount();

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL ProcessMessageFilter(int code, LPMSG lpMsg) override;

protected:
    CTimerThread();
    afx_msg void OnMainMessage(WPARAM wParam, LPARAM lParam);
    void DestroyOnThisThread(CTimerWnd* window);
    bool IsListed(const CTimerWnd* window) const;
    DECLARE_MESSAGE_MAP()

    CCriticalSection m_csUnused;
    CCriticalSection m_csTimerWnds;
    CArray<CTimerWnd*, CTimerWnd*> m_arTimerWnds;
    int m_nUnused;
    bool m_bTimersEnabled;

private:
    friend class CTimerWnd;
    void ForgetTimerWnd(CTimerWnd* window);
};

class TOLBAK_API CHighThread : public CTimerThread
{
    DECLARE_DYNCREATE(CHighThread)
protected:
    CHighThread();
};

// The plus-thread detaches a window's callback before destroying it on its own thread,
// and leaves the window untouched when asked from another thread.
class TOLBAK_API CPlusThread : public CTimerThread
{
    DECLARE_DYNCREATE(CPlusThread)
public:
    BOOL DeleteTimerWnd(CTimerWnd* window) override;

protected:
    CPlusThread();
};

class TOLBAK_API CHighThreadContainer
{
public:
    CHighThreadContainer() : m_pHighThread(NULL) {}
    virtual ~CHighThreadContainer();

    // Virtual so that a program can start a timer thread of its own kind.
    virtual bool StartHighThread();
    CHighThread& GetHighThread() { return *m_pHighThread; }
    // The high thread of the current application object.
    static CHighThread& AppGetHighThread();

    CHighThread* m_pHighThread;
};

class TOLBAK_API CPlusThreadContainer
{
public:
    CPlusThreadContainer() : m_pPlusThread(NULL), m_pPlusThreadClass(NULL) {}
    virtual ~CPlusThreadContainer();

    // Accepted only for CPlusThread and classes derived from it.
    bool SetPlusThreadClass(CRuntimeClass* threadClass);
    bool StartPlusThread();
    CPlusThread* GetPlusThread() { return m_pPlusThread; }
    static CPlusThread* AppGetPlusThread();

    CPlusThread* m_pPlusThread;
    CRuntimeClass* m_pPlusThreadClass;
};

class TOLBAK_API CTimer
{
public:
    enum { ID_HOVER = 0x3FFD };
    virtual ~CTimer();
};

} // namespace _tolbak
