// Subclassing of any window by handle: each CWindowHook replaces the window's
// procedure by the library's, several hooks of one window form a chain (the newest
// sees a message first and passes it to the one installed before it, the oldest to
// the window's own procedure), and each hook may act before, instead of and after
// the rest of the chain. The process-wide map finds the newest hook of a window.
#pragma once
#include "tolbak/export.h"

namespace _tolbak {

class TOLBAK_API CWindowHook
{
public:
    CWindowHook();
    // A copy shares no chain with the original: it starts unhooked, so that its
    // destruction cannot unlink a chain it is not part of.
    CWindowHook(const CWindowHook& other);
    CWindowHook& operator=(const CWindowHook& other);
    virtual ~CWindowHook();

    virtual BOOL IsWindowHooked();
    // A window hooks this object to it (as the window's newest hook); null unhooks it.
    virtual BOOL HookWindow(HWND window);
    virtual BOOL HookWindow(CWnd* window);

protected:
    // True stops the message with the result as set.
    virtual bool _WindowHookBeforeWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual bool _WindowHookWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Sees (and may change) the result; never called for WM_NCDESTROY.
    virtual bool _WindowHookAfterWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Runs the rest of the chain for the message the thread is processing now.
    LRESULT Default();

public:
    HWND m_hWnd;
    WNDPROC m_pOldWndProc;   // the window's own procedure
    CWindowHook* m_pNext;    // the hook installed before this one, or null

private:
    friend class CWindowHookMap;
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
};

// Window handle to newest hook. User-interface threads of the whole process share
// it, so every change and look-up takes its lock; hooks are called outside it.
class TOLBAK_API CWindowHookMap : public CMapPtrToPtr
{
public:
    CWindowHookMap();
    virtual ~CWindowHookMap();

    void Add(HWND window, CWindowHook* hook);
    void Remove(CWindowHook* hook);
    void RemoveAll(HWND window);
    CWindowHook* Lookup(HWND window);

    // The procedure installed on every hooked window.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    CRITICAL_SECTION m_lock;
};

TOLBAK_API CWindowHookMap& AppGetWindowHookMap();

} // namespace _tolbak
