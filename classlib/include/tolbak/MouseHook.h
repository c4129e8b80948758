// One WH_MOUSE hook, not limited to a thread, that tells registered listeners of
// mouse moves and left-button presses and releases (screen coordinates).
#pragma once
#include "tolbak/export.h"

class TOLBAK_API CMouseHookInterface
{
public:
    virtual ~CMouseHookInterface();
    virtual void OnHookLButtonDown(UINT extraInfo, CPoint point);
    virtual void OnHookMouseMove(UINT extraInfo, CPoint point);
    virtual void OnHookLButtonUp(UINT extraInfo, CPoint point);
};

class TOLBAK_API CMouseHook
{
public:
    CMouseHook();
    // Removes the system hook when it is still installed.
    virtual ~CMouseHook();

    // Installs the hook (a second call replaces the first system hook instead of
    // leaving it behind); the instance argument is not consulted.
    bool MouseHook(HINSTANCE instance);
    bool MouseUnhook();
    // Listeners in registration order; false while no hook is installed.
    bool MouseHook(CMouseHookInterface* listener);
    bool MouseUnhook(CMouseHookInterface* listener);
    bool IsMouseHooked() const { return m_hHook != NULL; }

    void MouseHookOnMouseMove(MOUSEHOOKSTRUCT* info);
    void MouseHookOnLButtonDown(MOUSEHOOKSTRUCT* info);
    void MouseHookOnLButtonUp(MOUSEHOOKSTRUCT* info);

    // The object whose listeners the hook procedure serves; null while none is hooked
    // (and always in other processes that the system loads the library into).
    static CMouseHook* pthemousehook;

protected:
    static LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam);

    HHOOK m_hHook;
    CArray<CMouseHookInterface*, CMouseHookInterface*> m_arListeners;

private:
    CMouseHook(const CMouseHook&);
    CMouseHook& operator=(const CMouseHook&);
};

// An interface for painting hooks; nothing in the library calls it.
class TOLBAK_API CPaintHook
{
public:
    virtual ~CPaintHook();
    // Before and after a window paints itself, and the paint message procedure.
    virtual void OnPaintHookBefore(CWnd* window, CDC* dc) = 0;
    virtual void OnPaintHookAfter(CWnd* window, CDC* dc) = 0;
    virtual LRESULT PaintHookMsgProc(int code, WPARAM wParam, LPARAM lParam) = 0;
};
