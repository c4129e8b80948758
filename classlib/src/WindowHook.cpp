/*
 * Lets several hook objects intercept the messages of one window. A shared map holds the newest
 * hook for each window, and m_pNext links it to the older ones. The first hook replaces the window
 * procedure with CWindowHookMap::WindowProc, which passes messages to the newest hook; they then
 * move down the chain to the original procedure unless a hook stops them. Removing the last hook
 * puts the original procedure back. The lock covers changes to the map and the links, but is not
 * held while hooks run.
 */
#include "tolbak/WindowHook.h"

namespace _tolbak {

static CWindowHookMap theWindowHookMap;

CWindowHookMap& AppGetWindowHookMap()
{
    return theWindowHookMap;
}

// ---------------------------------------------------------------------------
// CWindowHook

CWindowHook::CWindowHook() : m_hWnd(NULL), m_pOldWndProc(NULL), m_pNext(NULL) {}

// A copy starts unhooked, because the map and the chain refer to hooks by address. Assignment
// likewise leaves the target's own hooking as it is.
CWindowHook::CWindowHook(const CWindowHook&) : m_hWnd(NULL), m_pOldWndProc(NULL), m_pNext(NULL) {}

CWindowHook& CWindowHook::operator=(const CWindowHook&)
{
    return *this;
}

CWindowHook::~CWindowHook()
{
    // Unlinks the hook so that the chain keeps no pointer to a destroyed object.
    if (m_hWnd)
        HookWindow((HWND)NULL);
}

BOOL CWindowHook::IsWindowHooked()
{
    return m_hWnd != NULL;
}

BOOL CWindowHook::HookWindow(HWND window)
{
    // A hook serves one window at a time, so it leaves the old one first. Remove reads all three
    // fields, so they are cleared only afterwards.
    if (m_hWnd)
    {
        theWindowHookMap.Remove(this);
        m_pOldWndProc = NULL;
        m_pNext = NULL;
        m_hWnd = NULL;
    }
    if (window)
    {
        m_hWnd = window;
        theWindowHookMap.Add(window, this);
    }
    return TRUE;
}

BOOL CWindowHook::HookWindow(CWnd* window)
{
    return HookWindow(window ? window->GetSafeHwnd() : (HWND)NULL);
}

bool CWindowHook::_WindowHookBeforeWindowProc(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

bool CWindowHook::_WindowHookWindowProc(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

bool CWindowHook::_WindowHookAfterWindowProc(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

LRESULT CWindowHook::Default()
{
    const MSG& current = AfxGetThreadState()->m_lastSentMsg;
    return WindowProc(current.message, current.wParam, current.lParam);
}

// A true return from either of the first two handlers ends the processing with their result, and
// older hooks and the window do not see the message. Otherwise the rest of the chain runs first,
// and the last handler can then change its result.
LRESULT CWindowHook::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (_WindowHookBeforeWindowProc(message, wParam, lParam, result))
        return result;
    if (_WindowHookWindowProc(message, wParam, lParam, result))
        return result;
    if (m_pNext)
        result = m_pNext->WindowProc(message, wParam, lParam);
    else
        result = CallWindowProcA(m_pOldWndProc, m_hWnd, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        return result;
    _WindowHookAfterWindowProc(message, wParam, lParam, result);
    return result;
}

// ---------------------------------------------------------------------------
// CWindowHookMap

CWindowHookMap::CWindowHookMap() : CMapPtrToPtr(10)
{
    InitializeCriticalSection(&m_lock);
}

CWindowHookMap::~CWindowHookMap()
{
    DeleteCriticalSection(&m_lock);
}

void CWindowHookMap::Add(HWND window, CWindowHook* hook)
{
    EnterCriticalSection(&m_lock);
    void* newest = NULL;
    // The qualifier is needed because this class's own Lookup hides the base version.
    CMapPtrToPtr::Lookup(window, newest);
    CWindowHook* previous = (CWindowHook*)newest;
    hook->m_pNext = previous;
    SetAt(window, hook);
    // Every hook in a chain carries the original procedure, since any of them may become the last.
    // Hook A, then B: B links to A. If A is removed, B has no next hook and calls the original
    // through its own copy.
    if (previous)
        hook->m_pOldWndProc = previous->m_pOldWndProc;
    else
    {
        hook->m_pOldWndProc = (WNDPROC)GetWindowLongPtrA(window, GWLP_WNDPROC);
        // Done after SetAt, so that a message arriving through the new procedure finds its hook in
        // the map.
        SetWindowLongPtrA(window, GWLP_WNDPROC, (LONG_PTR)&CWindowHookMap::WindowProc);
    }
    LeaveCriticalSection(&m_lock);
}

void CWindowHookMap::Remove(CWindowHook* hook)
{
    EnterCriticalSection(&m_lock);
    void* newest = NULL;
    if (CMapPtrToPtr::Lookup(hook->m_hWnd, newest))
    {
        if (newest == hook)
        {
            // The next older hook becomes the newest; the window procedure is restored only when
            // none is left.
            if (hook->m_pNext)
                SetAt(hook->m_hWnd, hook->m_pNext);
            else
            {
                RemoveKey(hook->m_hWnd);
                SetWindowLongPtrA(hook->m_hWnd, GWLP_WNDPROC, (LONG_PTR)hook->m_pOldWndProc);
            }
        }
        else
        {
            // Hooks are only linked by HookWindow, but a hook that is not in the
            // chain must not unlink another.
            for (CWindowHook* walk = (CWindowHook*)newest; walk; walk = walk->m_pNext)
                if (walk->m_pNext == hook)
                {
                    walk->m_pNext = hook->m_pNext;
                    break;
                }
        }
    }
    LeaveCriticalSection(&m_lock);
}

void CWindowHookMap::RemoveAll(HWND window)
{
    // Each pass unlinks the newest hook, so Lookup returns the next older one until the chain is
    // empty.
    while (CWindowHook* hook = Lookup(window))
        hook->HookWindow((HWND)NULL);
}

CWindowHook* CWindowHookMap::Lookup(HWND window)
{
    EnterCriticalSection(&m_lock);
    void* newest = NULL;
    CMapPtrToPtr::Lookup(window, newest);
    LeaveCriticalSection(&m_lock);
    return (CWindowHook*)newest;
}

LRESULT CALLBACK CWindowHookMap::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Default() and framework code called from a hook see this message as the current one.
    MSG& current = AfxGetThreadState()->m_lastSentMsg;
    // Handling a message can send another one on the same thread, so the outer message is saved
    // here and put back at the end.
    const MSG saved = current;
    current.hwnd = window;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;

    LRESULT result;
    CWindowHook* newest = theWindowHookMap.Lookup(window);
    if (!newest)
        result = DefWindowProcA(window, message, wParam, lParam);
    else if (message == WM_NCDESTROY)
    {
        // Read before RemoveAll, which sets this field to NULL. The hooks are detached first
        // because the window handle ends with this message, which then goes straight to the
        // original procedure.
        const WNDPROC own = newest->m_pOldWndProc;
        theWindowHookMap.RemoveAll(window);
        result = CallWindowProcA(own, window, message, wParam, lParam);
    }
    else
        result = newest->WindowProc(message, wParam, lParam);

    current = saved;
    return result;
}

} // namespace _tolbak
