/*
 * Reports mouse moves and left-button presses and releases to registered listeners through a
 * system-wide WH_MOUSE hook. MouseHook(HINSTANCE) has to succeed first, as listeners are refused
 * until then. The static hook procedure receives no object pointer, so it reaches the listeners
 * through pthemousehook, which names the object hooked last in this process.
 */
#include "tolbak/MouseHook.h"
#include "tolbak/LibraryStartup.h"

CMouseHookInterface::~CMouseHookInterface() {}
void CMouseHookInterface::OnHookLButtonDown(UINT, CPoint) {}
void CMouseHookInterface::OnHookMouseMove(UINT, CPoint) {}
void CMouseHookInterface::OnHookLButtonUp(UINT, CPoint) {}

CPaintHook::~CPaintHook() {}

CMouseHook* CMouseHook::pthemousehook = NULL;

CMouseHook::CMouseHook() : m_hHook(NULL) {}

CMouseHook::~CMouseHook()
{
    if (m_hHook)
        MouseUnhook();
}

bool CMouseHook::MouseHook(HINSTANCE)
{
    // Without this a second call would overwrite the old handle, and that hook could no longer be
    // removed.
    if (m_hHook)
        MouseUnhook();
    // The procedure lives in this library, so the hook names this library's module.
    HHOOK hook = SetWindowsHookExA(WH_MOUSE, &MouseProc, TolbakGetInstanceHandle(), 0);
    if (!hook)
        return false;
    m_hHook = hook;
    pthemousehook = this;
    return true;
}

bool CMouseHook::MouseUnhook()
{
    const BOOL removed = UnhookWindowsHookEx(m_hHook);
    m_hHook = NULL;
    // Another object may have hooked since and taken the pointer over; it must stay in place then.
    if (pthemousehook == this)
        pthemousehook = NULL;
    return removed != FALSE;
}

bool CMouseHook::MouseHook(CMouseHookInterface* listener)
{
    if (!m_hHook)
        return false;
    // Registering twice keeps one entry, so each event arrives once and one removal is enough.
    for (int i = 0; i < m_arListeners.GetSize(); ++i)
        if (m_arListeners[i] == listener)
            return true;
    m_arListeners.Add(listener);
    return true;
}

bool CMouseHook::MouseUnhook(CMouseHookInterface* listener)
{
    // Once the hook is gone this changes nothing, while the list itself outlives the hook. A
    // listener about to be destroyed must therefore be taken out while the hook is still
    // installed.
    if (!m_hHook)
        return false;
    for (int i = 0; i < m_arListeners.GetSize(); ++i)
        if (m_arListeners[i] == listener)
        {
            m_arListeners.RemoveAt(i);
            return true;
        }
    return false;
}

void CMouseHook::MouseHookOnMouseMove(MOUSEHOOKSTRUCT* info)
{
    for (int i = 0; i < m_arListeners.GetSize(); ++i)
        m_arListeners[i]->OnHookMouseMove((UINT)info->dwExtraInfo, CPoint(info->pt));
}

void CMouseHook::MouseHookOnLButtonDown(MOUSEHOOKSTRUCT* info)
{
    for (int i = 0; i < m_arListeners.GetSize(); ++i)
        m_arListeners[i]->OnHookLButtonDown((UINT)info->dwExtraInfo, CPoint(info->pt));
}

void CMouseHook::MouseHookOnLButtonUp(MOUSEHOOKSTRUCT* info)
{
    for (int i = 0; i < m_arListeners.GetSize(); ++i)
        m_arListeners[i]->OnHookLButtonUp((UINT)info->dwExtraInfo, CPoint(info->pt));
}

LRESULT CALLBACK CMouseHook::MouseProc(int code, WPARAM wParam, LPARAM lParam)
{
    // The hook is global: in a process that only loaded the library for it, no
    // object is installed and the message only passes on.
    CMouseHook* owner = pthemousehook;
    if (!owner)
        return CallNextHookEx(NULL, code, wParam, lParam);
    MOUSEHOOKSTRUCT* info = (MOUSEHOOKSTRUCT*)lParam;
    // A negative code must go on to the next hook without being handled.
    if (code >= 0 && info)
    {
        if (wParam == WM_MOUSEMOVE)
            owner->MouseHookOnMouseMove(info);
        else if (wParam == WM_LBUTTONDOWN)
            owner->MouseHookOnLButtonDown(info);
        else if (wParam == WM_LBUTTONUP)
            owner->MouseHookOnLButtonUp(info);
    }
    // Events are passed on whatever the listeners did, so they can watch the mouse but not swallow
    // its messages.
    return CallNextHookEx(owner->m_hHook, code, wParam, lParam);
}
