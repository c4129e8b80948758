/*
 * Passes each window message through three phases: the hooks before, the hooks of the body and,
 * once default processing has run, the hooks after. A true from either of the first two ends the
 * message there. Each running call keeps a record on its stack, chained through m_pProcessing, and
 * the destructor marks the whole chain. After handing control away, a call must look at its record
 * before it touches a member again.
 */
#include "tolbak/WndProcInterface.h"

bool C000WndProcInterface::_000OnPosCreate()
{
    return false;
}

C000WndProcInterface::~C000WndProcInterface() {}

bool C000WndProcInterface::_000BeforeWndProc(UINT message, WPARAM, LPARAM, LRESULT&)
{
    return message == C000WndInterface::MESSAGE_WNDPOSCREATE && _000OnPosCreate();
}

bool C000WndProcInterface::_000WndProc(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

bool C000WndProcInterface::_000AfterWndProc(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

C000WndInterface::C000WndInterface() : m_e000Flags(0), m_pProcessing(NULL) {}

// The copy takes the flags and hooks but starts with no record, since those belong to calls
// running on the other object.
C000WndInterface::C000WndInterface(const C000WndInterface& other)
    : m_e000Flags(other.m_e000Flags), m_arBeforeHooks(other.m_arBeforeHooks),
      m_arWndProcHooks(other.m_arWndProcHooks), m_arAfterHooks(other.m_arAfterHooks), m_pProcessing(NULL)
{
}

C000WndInterface& C000WndInterface::operator=(const C000WndInterface& other)
{
    m_e000Flags = other.m_e000Flags;
    m_arBeforeHooks = other.m_arBeforeHooks;
    m_arWndProcHooks = other.m_arWndProcHooks;
    m_arAfterHooks = other.m_arAfterHooks;
    return *this;
}

C000WndInterface::~C000WndInterface()
{
    // Nested messages leave several records, and each of those calls still has to return, so all
    // are marked.
    for (CProcessing* processing = m_pProcessing; processing; processing = processing->outer)
        processing->destroyed = true;
}

void C000WndInterface::AddUnique(CBaseArray<CHook, CHook&>& list, CHook& hook)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (*list.ElementAt(i) == hook)
            return;
    list.Add(hook);
}

void C000WndInterface::RemoveEvery(CBaseArray<CHook, CHook&>& list, CHook& hook)
{
    // Counting down keeps the indices still to be visited valid after a removal.
    for (int i = list.GetSize() - 1; i >= 0; --i)
        if (*list.ElementAt(i) == hook)
            list.RemoveAt(i);
}

void C000WndInterface::_000HookBeforeWndProc(CHook& hook) { AddUnique(m_arBeforeHooks, hook); }
void C000WndInterface::_000HookWndProc(CHook& hook) { AddUnique(m_arWndProcHooks, hook); }
void C000WndInterface::_000HookAfterWndProc(CHook& hook) { AddUnique(m_arAfterHooks, hook); }
void C000WndInterface::_000UnhookBeforeWndProc(CHook& hook) { RemoveEvery(m_arBeforeHooks, hook); }
void C000WndInterface::_000UnhookWndProc(CHook& hook) { RemoveEvery(m_arWndProcHooks, hook); }
void C000WndInterface::_000UnhookAfterWndProc(CHook& hook) { RemoveEvery(m_arAfterHooks, hook); }

bool C000WndInterface::Walk(CBaseArray<CHook, CHook&>& list, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Fetched before the first hook, as the member is gone once a hook has destroyed the object.
    CProcessing* processing = m_pProcessing;
    // Hooks may add or remove hooks: the size is read again before each call.
    for (int i = 0; i < list.GetSize(); ++i)
    {
        // A copy, so that the hook may take itself off the list while it runs.
        const CHook hook = *list.ElementAt(i);
        if (hook.Call(message, wParam, lParam, result))
            return true;
        // Leaves before the loop condition reads the list, which died with the object.
        if (processing && processing->destroyed)
            return true;
    }
    return false;
}

bool C000WndInterface::_000BeforeWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (Walk(m_arBeforeHooks, message, wParam, lParam, result))
        return true;
    return message == MESSAGE_WNDPOSCREATE && _000OnPosCreate();
}

bool C000WndInterface::_000BodyWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    return Walk(m_arWndProcHooks, message, wParam, lParam, result);
}

bool C000WndInterface::_000AfterWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (Walk(m_arAfterHooks, message, wParam, lParam, result))
        return true;
    if (message == WM_CREATE)
    {
        m_e000Flags |= E000_CREATED;
        // Posted, not sent, so that the handler runs from the message loop and not inside
        // WM_CREATE.
        if (CWnd* window = _000GetWnd())
            ::PostMessage(window->GetSafeHwnd(), MESSAGE_WNDPOSCREATE, 0, 0);
    }
    return false;
}

LRESULT C000WndInterface::_000WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CProcessing processing = {false, m_pProcessing};
    m_pProcessing = &processing;
    LRESULT result = 0;
    bool stopped = _000BeforeWindowProc(message, wParam, lParam, result);
    // The second test catches a handler that destroys the object and yet returns false, as
    // _000OnPosCreate can.
    if (!stopped && !processing.destroyed)
        stopped = _000BodyWindowProc(message, wParam, lParam, result);
    if (!stopped && !processing.destroyed)
    {
        // Replaces anything the earlier hooks left in result; the after hooks get the new value by
        // reference and can still change it.
        result = _000DefaultWindowProc(message, wParam, lParam);
        // The after phase never sees WM_NCDESTROY.
        if (message != WM_NCDESTROY && !processing.destroyed)
            _000AfterWindowProc(message, wParam, lParam, result);
    }
    // A destroyed object has no chain to restore; result is a local and can still be returned.
    if (!processing.destroyed)
        m_pProcessing = processing.outer;
    return result;
}

bool C000WndInterface::_000OnPosCreate()
{
    return false;
}

CWnd* C000WndInterface::_000GetWnd()
{
    return dynamic_cast<CWnd*>(this);
}

C000WndInterface::E000Flag& operator|=(C000WndInterface::E000Flag& flags, C000WndInterface::E000Flag flag)
{
    flags = (C000WndInterface::E000Flag)(flags | flag);
    return flags;
}
