// Messages of modal loops (dialog boxes, message boxes, menus, scroll bars) for the
// windows that ask for them: one WH_MSGFILTER hook per thread, which hands each
// message to the registered window whose handle it carries and then passes it on to
// the next hook (the framework's filter among them).
#pragma once
#include "tolbak/BaseArray.h"

// A window (a class derived from CWnd and this) that sees its modal-loop messages.
class TOLBAK_API CMessageFilterWndHook
{
public:
    virtual ~CMessageFilterWndHook();
    // The result is not used.
    virtual LRESULT OnMessageFilterHook(int code, WPARAM wParam, LPARAM lParam) = 0;
};

class TOLBAK_API CMessageFilterMainHook
{
public:
    struct CThreadHook
    {
        CThreadHook() : m_pThread(NULL), m_hThreadHook(NULL), m_nThreadID(0) {}
        CWinThread* m_pThread;
        HHOOK m_hThreadHook;
        DWORD m_nThreadID;
    };

    CMessageFilterMainHook(const CMessageFilterMainHook& other);
    CMessageFilterMainHook& operator=(const CMessageFilterMainHook& other);
    // Removes the thread hooks still installed: their procedure lives in this library.
    virtual ~CMessageFilterMainHook();

    // Hooks the calling thread once; 1 when hooked (also already), 0 on failure.
    LRESULT MessageFilterHook();
    // 1 when the thread has no hook or the system removed it, 0 when that failed.
    LRESULT MessageFilterUnhook();
    // Registers a window (duplicates allowed); unregistering removes every entry.
    LRESULT MessageFilterHook(CMessageFilterWndHook* window);
    LRESULT MessageFilterUnhook(CMessageFilterWndHook* window);
    bool IsThreadHooked();

    static LRESULT AppGetMessageFilterMainHook(CMessageFilterMainHook** out);
    static CMessageFilterMainHook theMFMH;

protected:
    CMessageFilterMainHook();
    static LRESULT CALLBACK MessageFilterMessageProc(int code, WPARAM wParam, LPARAM lParam);
    int FindThread(DWORD threadId);
    CMessageFilterWndHook* FindWindowHook(HWND window);

    CBaseArray<CThreadHook, CThreadHook&> m_arThreadHooks;
    CBaseArray<CMessageFilterWndHook*, CMessageFilterWndHook*> m_arWndHooks;
    // Registrations come from every user-interface thread while others filter.
    CRITICAL_SECTION m_lock;
};
