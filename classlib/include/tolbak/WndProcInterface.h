// Taking part in a window's message processing from objects that are not the window:
// hook objects derive from C000WndProcInterface; a window class that mixes in
// C000WndInterface runs its hooks before, instead of and after its own processing.
#pragma once
#include "tolbak/BaseArray.h"

class TOLBAK_API C000WndProcInterface
{
public:
    typedef bool (C000WndProcInterface::*PFN_HOOK)(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // One hook: a member (usually one of the three phase operations, so the call
    // reaches the object's override) and the object it is called on.
    struct TOLBAK_API CHook
    {
        CHook() : m_pfnHook(NULL), m_pHookObject(NULL) {}
        CHook(PFN_HOOK pfnHook, C000WndProcInterface* object) : m_pfnHook(pfnHook), m_pHookObject(object) {}
        bool operator==(const CHook& other) const
        {
            return m_pfnHook == other.m_pfnHook && m_pHookObject == other.m_pHookObject;
        }
        bool Call(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const
        {
            return (m_pHookObject->*m_pfnHook)(message, wParam, lParam, result);
        }

        PFN_HOOK m_pfnHook;
        C000WndProcInterface* m_pHookObject;
    };

    C000WndProcInterface() {}
    C000WndProcInterface(const C000WndProcInterface&) {}
    C000WndProcInterface& operator=(const C000WndProcInterface&) { return *this; }

    virtual bool _000OnPosCreate();
    virtual ~C000WndProcInterface();
    // True (message consumed) for the creation notice when _000OnPosCreate says so.
    virtual bool _000BeforeWndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual bool _000WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual bool _000AfterWndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
};

// The mix-in of the library's window classes: hook lists of three phases.
class TOLBAK_API C000WndInterface
{
public:
    typedef C000WndProcInterface::CHook CHook;
    enum E000Flag { E000_CREATED = 1 };
    // Posted to the window once its WM_CREATE has been processed.
    static const UINT MESSAGE_WNDPOSCREATE = 0x800C;

    C000WndInterface();
    C000WndInterface(const C000WndInterface& other);
    C000WndInterface& operator=(const C000WndInterface& other);
    virtual ~C000WndInterface();

    // Each adds the record unless an equal one is listed; unhooking removes every equal one.
    void _000HookBeforeWndProc(CHook& hook);
    void _000HookWndProc(CHook& hook);
    void _000HookAfterWndProc(CHook& hook);
    void _000UnhookBeforeWndProc(CHook& hook);
    void _000UnhookWndProc(CHook& hook);
    void _000UnhookAfterWndProc(CHook& hook);
    bool _000IsWindowCreated() const { return (m_e000Flags & E000_CREATED) != 0; }

protected:
    virtual bool _000BeforeWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual bool _000BodyWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual bool _000AfterWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The window's processing with the three hook phases around it.
    virtual LRESULT _000WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window class's own processing.
    virtual LRESULT _000DefaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual bool _000OnPosCreate();
    CWnd* _000GetWnd();

    int m_e000Flags;
    CBaseArray<CHook, CHook&> m_arBeforeHooks;
    CBaseArray<CHook, CHook&> m_arWndProcHooks;
    CBaseArray<CHook, CHook&> m_arAfterHooks;

private:
    // One per message being processed (messages nest): the destructor marks them
    // all, so that no phase runs on an object that a message destroyed (a frame
    // deletes itself when a close inside WM_SYSCOMMAND destroys its window).
    struct CProcessing
    {
        bool destroyed;
        CProcessing* outer;
    };

    static void AddUnique(CBaseArray<CHook, CHook&>& list, CHook& hook);
    static void RemoveEvery(CBaseArray<CHook, CHook&>& list, CHook& hook);
    // True when a hook stopped the message, or when the object is gone.
    bool Walk(CBaseArray<CHook, CHook&>& list, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    CProcessing* m_pProcessing;
};

TOLBAK_API C000WndInterface::E000Flag& operator|=(C000WndInterface::E000Flag& flags, C000WndInterface::E000Flag flag);
