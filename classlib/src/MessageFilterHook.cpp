/*
 * Lets windows see messages that pass through the modal loops of dialogs, menus and scroll bars. A
 * thread installs a WH_MSGFILTER hook for itself with MessageFilterHook(), and window objects
 * register in one list shared by the whole process. The hook procedure finds the registered window
 * whose handle matches the message's target, calls it and passes the message on. One critical
 * section guards both lists, since several threads may register and receive messages at once.
 */
#include "tolbak/MessageFilterHook.h"
#include "tolbak/LibraryStartup.h"

CMessageFilterWndHook::~CMessageFilterWndHook() {}

CMessageFilterMainHook CMessageFilterMainHook::theMFMH;

namespace {
// Holds the critical section for a scope, so early returns in the methods below release it too.
class CLock
{
public:
    explicit CLock(CRITICAL_SECTION& lock) : m_lock(lock) { EnterCriticalSection(&m_lock); }
    ~CLock() { LeaveCriticalSection(&m_lock); }

private:
    CRITICAL_SECTION& m_lock;
};
} // namespace

CMessageFilterMainHook::CMessageFilterMainHook()
{
    InitializeCriticalSection(&m_lock);
}

// A critical section must not be copied, so the copy gets one of its own.
CMessageFilterMainHook::CMessageFilterMainHook(const CMessageFilterMainHook& other)
    : m_arThreadHooks(other.m_arThreadHooks), m_arWndHooks(other.m_arWndHooks)
{
    InitializeCriticalSection(&m_lock);
}

CMessageFilterMainHook& CMessageFilterMainHook::operator=(const CMessageFilterMainHook& other)
{
    if (this != &other)
    {
        m_arThreadHooks = other.m_arThreadHooks;
        m_arWndHooks = other.m_arWndHooks;
    }
    return *this;
}

CMessageFilterMainHook::~CMessageFilterMainHook()
{
    // Only the process-wide object owns system hooks; a copy leaves them alone.
    if (this == &theMFMH)
        for (int i = 0; i < m_arThreadHooks.GetSize(); ++i)
            UnhookWindowsHookEx(m_arThreadHooks[i].m_hThreadHook);
    DeleteCriticalSection(&m_lock);
}

int CMessageFilterMainHook::FindThread(DWORD threadId)
{
    for (int i = 0; i < m_arThreadHooks.GetSize(); ++i)
        if (m_arThreadHooks[i].m_nThreadID == threadId)
            return i;
    return -1;
}

bool CMessageFilterMainHook::IsThreadHooked()
{
    CLock lock(m_lock);
    return FindThread(GetCurrentThreadId()) >= 0;
}

LRESULT CMessageFilterMainHook::MessageFilterHook()
{
    CLock lock(m_lock);
    const DWORD threadId = GetCurrentThreadId();
    // A thread has one hook at most: a second call succeeds without adding another, and a single
    // unhook then undoes both.
    if (FindThread(threadId) >= 0)
        return 1;
    HHOOK hook = SetWindowsHookExA(WH_MSGFILTER, &MessageFilterMessageProc, TolbakGetInstanceHandle(), threadId);
    if (!hook)
        return 0;
    CThreadHook record;
    record.m_pThread = AfxGetThread();
    record.m_hThreadHook = hook;
    record.m_nThreadID = threadId;
    m_arThreadHooks.Add(record);
    return 1;
}

LRESULT CMessageFilterMainHook::MessageFilterUnhook()
{
    CLock lock(m_lock);
    const int index = FindThread(GetCurrentThreadId());
    if (index < 0)
        return 1;
    // The removal may fail, yet the record goes either way, so the thread counts as unhooked
    // afterwards.
    const BOOL removed = UnhookWindowsHookEx(m_arThreadHooks[index].m_hThreadHook);
    m_arThreadHooks.RemoveAt(index);
    return removed ? 1 : 0;
}

LRESULT CMessageFilterMainHook::MessageFilterHook(CMessageFilterWndHook* window)
{
    CLock lock(m_lock);
    m_arWndHooks.Add(window);
    return 1;
}

LRESULT CMessageFilterMainHook::MessageFilterUnhook(CMessageFilterWndHook* window)
{
    CLock lock(m_lock);
    // Walking down keeps the indexes still to be visited valid after RemoveAt. A window may have
    // been added twice, so the loop does not stop at the first match.
    for (int i = m_arWndHooks.GetSize() - 1; i >= 0; --i)
        if (m_arWndHooks[i] == window)
            m_arWndHooks.RemoveAt(i);
    return 1;
}

LRESULT CMessageFilterMainHook::AppGetMessageFilterMainHook(CMessageFilterMainHook** out)
{
    *out = &theMFMH;
    return 1;
}

CMessageFilterWndHook* CMessageFilterMainHook::FindWindowHook(HWND window)
{
    for (int i = 0; i < m_arWndHooks.GetSize(); ++i)
    {
        // The handle comes from the object's CWnd part, reached by a cross cast; a registered
        // object that is no CWnd is passed over.
        CWnd* wnd = dynamic_cast<CWnd*>(m_arWndHooks[i]);
        if (wnd && wnd->m_hWnd == window)
            return m_arWndHooks[i];
    }
    return NULL;
}

LRESULT CALLBACK CMessageFilterMainHook::MessageFilterMessageProc(int code, WPARAM wParam, LPARAM lParam)
{
    // Negative codes belong to the chain alone. Every message goes on to the next
    // hook afterwards: the framework's filter hands thread messages to the thread's
    // map there, which would be lost inside modal loops otherwise.
    CMessageFilterMainHook& main = theMFMH;
    const MSG* msg = (const MSG*)lParam;
    if (code >= 0 && msg && msg->hwnd)
    {
        CMessageFilterWndHook* window;
        {
            // The lock covers only the lookup. The handler runs without it, so a slow one does not
            // hold up other threads that need the lists. The window object must therefore stay
            // alive until its handler returns.
            CLock lock(main.m_lock);
            window = main.FindWindowHook(msg->hwnd);
        }
        if (window)
            window->OnMessageFilterHook(code, wParam, lParam);
    }
    HHOOK next = NULL;
    {
        CLock lock(main.m_lock);
        const int index = main.FindThread(GetCurrentThreadId());
        if (index >= 0)
            next = main.m_arThreadHooks[index].m_hThreadHook;
    }
    // The handler's own result is not used; the answer of the next hook decides.
    return CallNextHookEx(next, code, wParam, lParam);
}
