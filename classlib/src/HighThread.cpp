/*
 * Delivers timer ticks on a separate thread with its own message loop. CreateTimer posts a
 * request, OnMainMessage makes a hidden CTimerWnd for it on the timer thread, and WM_TIMER then
 * reaches the callback's OnTimerCallback there. A window has to be destroyed by the thread that
 * created it, so deletion from elsewhere is posted too. Callback and window point at each other,
 * and the one that ends first clears the other's pointer. Changes to the window list are made
 * under m_csTimerWnds.
 */
#include "tolbak/HighThread.h"
#include <objbase.h>

namespace _tolbak {

// ---------------------------------------------------------------------------
// CTimerCallback

CTimerCallback::CTimerCallback() : m_pTimerWnd(NULL), m_bEnabled(true) {}

CTimerCallback::CTimerCallback(const CTimerCallback& other)
    : C000WndProcInterface(other), m_pTimerWnd(other.m_pTimerWnd), m_bEnabled(other.m_bEnabled)
{
}

CTimerCallback& CTimerCallback::operator=(const CTimerCallback& other)
{
    m_pTimerWnd = other.m_pTimerWnd;
    m_bEnabled = other.m_bEnabled;
    return *this;
}

CTimerCallback::~CTimerCallback()
{
    // The window can outlive the callback, so it is switched off and made to forget this object;
    // later ticks then return early in OnTimer.
    if (CTimerWnd* window = m_pTimerWnd)
    {
        window->EnableTimer(false);
        window->DetachCallback();
    }
}

bool CTimerCallback::_000BeforeWndProc(UINT message, WPARAM, LPARAM, LRESULT&)
{
    // Ticks stop when the hooked window is destroyed, although the callback object may live on.
    if (message == WM_DESTROY && m_pTimerWnd)
        m_pTimerWnd->EnableTimer(false);
    return false;
}

bool CTimerCallback::Enable(bool enable)
{
    // The flag is stored even without a window, since a window made later starts out enabled.
    m_bEnabled = enable;
    if (m_pTimerWnd)
        m_pTimerWnd->EnableTimer(enable);
    return true;
}

bool CTimerCallback::SetTimerWindow(CTimerWnd* window)
{
    m_pTimerWnd = window;
    return true;
}

bool CTimerCallback::InstallTimerCallbackHook()
{
    // The cross-cast succeeds when the complete object also derives from C000WndInterface;
    // otherwise nothing is hooked and the result is false.
    C000WndInterface* window = dynamic_cast<C000WndInterface*>(this);
    if (!window)
        return false;
    C000WndProcInterface::CHook hook(&C000WndProcInterface::_000BeforeWndProc, this);
    window->_000HookBeforeWndProc(hook);
    return true;
}

// ---------------------------------------------------------------------------
// CTimerWnd

BEGIN_MESSAGE_MAP(CTimerWnd, CWnd)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CTimerWnd::CTimerWnd() : m_pCallback(NULL), m_event(FALSE, TRUE), m_bEnabled(true), m_pOwner(NULL) {}

CTimerWnd::~CTimerWnd()
{
    DetachCallback();
    // However the window ended (a request, thread exit or WM_CLOSE), its thread's
    // list must no longer name it.
    if (m_pOwner)
        m_pOwner->ForgetTimerWnd(this);
}

void CTimerWnd::DetachCallback()
{
    // SetTimerWindow may have given the callback another window meanwhile, so its pointer is
    // cleared only if it still names this one.
    if (m_pCallback && m_pCallback->m_pTimerWnd == this)
        m_pCallback->m_pTimerWnd = NULL;
    m_pCallback = NULL;
}

BOOL CTimerWnd::Create(CTimerCallback* callback)
{
    m_pCallback = callback;
    // With no parent and no visible style this is a hidden top-level window that exists to receive
    // WM_TIMER.
    return CreateEx(0, AfxRegisterWndClass(0), "Timer Window", 0, 0, 0, 0, 0, NULL, NULL);
}

bool CTimerWnd::EnableTimer(bool enable)
{
    const bool previous = m_bEnabled;
    m_bEnabled = enable;
    return previous;
}

BOOL CTimerWnd::DestroyWindow()
{
    // On success the object is gone: PostNcDestroy deleted it.
    return CWnd::DestroyWindow();
}

void CTimerWnd::PostNcDestroy()
{
    // The object deletes itself once its handle is gone, so a CTimerWnd must be created with new.
    delete this;
}

// The unsigned subtraction survives a wrap of the tick count: messageTime 0xFFFFFF00 and now 0x200
// give 0x300, or 768 ms, which is not late.
bool CTimerWnd::IsTickLate(DWORD now, DWORD messageTime)
{
    return (LONG)(now - messageTime) > 1000;
}

void CTimerWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (IsTickLate(GetTickCount(), (DWORD)GetMessageTime()))
        return;
    if (!m_bEnabled || !m_pCallback || !m_pCallback->IsEnabled())
        return;
    // Exceptions from a callback end here, so a failing tick neither reaches the message loop nor
    // stops later ticks.
    try
    {
        m_pCallback->OnTimerCallback((UINT)nIDEvent);
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
}

void CTimerWnd::OnDestroy()
{
    DetachCallback();
    CWnd::OnDestroy();
}

void CTimerWnd::OnClose()
{
    DestroyWindow();
}

// ---------------------------------------------------------------------------
// CTimerThread

IMPLEMENT_DYNAMIC(CTimerThread, CWinThread)

BEGIN_MESSAGE_MAP(CTimerThread, CWinThread)
    ON_THREAD_MESSAGE(MESSAGE_TIMERWND, OnMainMessage)
END_MESSAGE_MAP()

CTimerThread::CTimerThread() : m_nUnused(0), m_bTimersEnabled(true) {}

CTimerThread::~CTimerThread() {}

BOOL CTimerThread::InitInstance()
{
    // MFC ends a thread when its main window is destroyed; with none set, closing a timer window
    // leaves the thread running.
    m_pMainWnd = NULL;
    ::SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    // Callbacks run on this thread, so COM has to be initialised here for them to use it.
    CoInitialize(NULL);
    GdiSetBatchLimit(1);   // drawing done in a tick shows at once
    return TRUE;
}

int CTimerThread::ExitInstance()
{
    // ExitInstance still runs on the timer thread, the one allowed to destroy these windows.
    DeleteTimersWindows();
    return CWinThread::ExitInstance();
}

// The timer does not exist yet when this returns, and callback must stay alive until the request
// is handled. After a successful post the request belongs to the timer thread, and OnMainMessage
// deletes it.
bool CTimerThread::PostCreateTimer(UINT elapse, UINT timerId, CTimerCallback* callback)
{
    CTimerRequest* request = new CTimerRequest;
    request->callback = callback;
    request->elapse = elapse;
    request->timerId = timerId;
    if (!PostThreadMessage(MESSAGE_TIMERWND, 0, (LPARAM)request))
        delete request;
    return true;
}

bool CTimerThread::CreateTimer(CTimerCallback* callback, UINT elapse, UINT timerId)
{
    return PostCreateTimer(elapse, timerId, callback);
}

bool CTimerThread::IsListed(const CTimerWnd* window) const
{
    for (int i = 0; i < m_arTimerWnds.GetSize(); ++i)
        if (m_arTimerWnds[i] == window)
            return true;
    return false;
}

// Runs from the CTimerWnd destructor, also while OnMainMessage or DeleteTimersWindows holds the
// lock on the same thread, so the lock must allow nested locking.
void CTimerThread::ForgetTimerWnd(CTimerWnd* window)
{
    m_csTimerWnds.Lock();
    for (int i = 0; i < m_arTimerWnds.GetSize(); ++i)
        if (m_arTimerWnds[i] == window)
        {
            m_arTimerWnds.RemoveAt(i);
            break;
        }
    m_csTimerWnds.Unlock();
}

// If DestroyWindow fails, for example because there is no handle, PostNcDestroy has not run and
// the object is deleted directly.
void CTimerThread::DestroyOnThisThread(CTimerWnd* window)
{
    // The window's destruction takes it off the list.
    if (!window->DestroyWindow())
        delete window;
}

BOOL CTimerThread::DeleteTimerWnd(CTimerWnd* window)
{
    // Ticks stop at once, even when the destruction itself is posted and happens later.
    window->EnableTimer(false);
    if (GetCurrentThreadId() != m_nThreadID)
        PostThreadMessage(MESSAGE_TIMERWND, 1, (LPARAM)window);
    else
        DestroyOnThisThread(window);
    return TRUE;
}

void CTimerThread::DeleteTimersWindows()
{
    m_csTimerWnds.Lock();
    while (m_arTimerWnds.GetSize() > 0)
    {
        // Index 0 is read afresh each time, because destroying a window removes its entry; that
        // removal is what ends the loop.
        CTimerWnd* window = m_arTimerWnds[0];
        window->DetachCallback();
        DestroyOnThisThread(window);
    }
    m_csTimerWnds.Unlock();
}

int CTimerThread::GetTimerWndCount()
{
    m_csTimerWnds.Lock();
    const int count = m_arTimerWnds.GetSize();
    m_csTimerWnds.Unlock();
    return count;
}

// wParam chooses the action: zero creates a timer from the CTimerRequest in lParam, any other
// value deletes the window in lParam.
void CTimerThread::OnMainMessage(WPARAM wParam, LPARAM lParam)
{
    m_csTimerWnds.Lock();
    if (wParam)
    {
        // A window that already ended (closed meanwhile) is no longer listed.
        CTimerWnd* window = (CTimerWnd*)lParam;
        if (IsListed(window))
            DeleteTimerWnd(window);
    }
    else
    {
        CTimerRequest* request = (CTimerRequest*)lParam;
        CTimerWnd* window = new CTimerWnd;
        request->callback->SetTimerWindow(window);
        // A failed creation deletes the window object (and with it the callback's pointer).
        if (window->Create(request->callback))
        {
            // A listed window needs its owner set, as its destructor removes the list entry
            // through this pointer.
            window->m_pOwner = this;
            window->SetTimer(request->timerId, request->elapse, NULL);
            m_arTimerWnds.Add(window);
        }
        delete request;
    }
    m_csTimerWnds.Unlock();
}

BOOL CTimerThread::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_TIMER)
    {
        // TRUE means the message is not dispatched, so ticks are swallowed while timers are off,
        // and so are those for windows outside the list.
        if (!m_bTimersEnabled)
            return TRUE;
        bool ours = false;
        for (int i = 0; i < m_arTimerWnds.GetSize() && !ours; ++i)
            ours = m_arTimerWnds[i]->GetSafeHwnd() == pMsg->hwnd;
        if (!ours)
            return TRUE;
    }
    return CWinThread::PreTranslateMessage(pMsg);
}

// Message boxes, menus and similar system loops bypass PreTranslateMessage, so the switch is
// tested here as well.
BOOL CTimerThread::ProcessMessageFilter(int code, LPMSG lpMsg)
{
    if (lpMsg && lpMsg->message == WM_TIMER && !m_bTimersEnabled)
        return TRUE;
    return CWinThread::ProcessMessageFilter(code, lpMsg);
}

// ---------------------------------------------------------------------------
// The two thread classes.

IMPLEMENT_DYNCREATE(CHighThread, CTimerThread)

CHighThread::CHighThread() {}

IMPLEMENT_DYNCREATE(CPlusThread, CTimerThread)

CPlusThread::CPlusThread() {}

// Differs from the base in not switching the window off first: called from another thread, it just
// posts, and ticks can go on until the message is handled.
BOOL CPlusThread::DeleteTimerWnd(CTimerWnd* window)
{
    if (GetCurrentThreadId() != m_nThreadID)
        PostThreadMessage(MESSAGE_TIMERWND, 1, (LPARAM)window);
    else
    {
        window->DetachCallback();
        DestroyOnThisThread(window);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Containers.

CHighThreadContainer::~CHighThreadContainer() {}

bool CHighThreadContainer::StartHighThread()
{
    m_pHighThread = (CHighThread*)AfxBeginThread(RUNTIME_CLASS(CHighThread), THREAD_PRIORITY_NORMAL, 0, 0);
    return m_pHighThread != NULL;
}

// The application object must also be a CHighThreadContainer, because a reference cannot express
// absence; AppGetPlusThread returns NULL in that case.
CHighThread& CHighThreadContainer::AppGetHighThread()
{
    CHighThreadContainer* container = dynamic_cast<CHighThreadContainer*>(AfxGetApp());
    return container->GetHighThread();
}

CPlusThreadContainer::~CPlusThreadContainer() {}

bool CPlusThreadContainer::SetPlusThreadClass(CRuntimeClass* threadClass)
{
    // StartPlusThread casts the new thread to CPlusThread, so other classes are refused and the
    // earlier setting stays.
    if (!threadClass || !threadClass->IsDerivedFrom(RUNTIME_CLASS(CPlusThread)))
        return false;
    m_pPlusThreadClass = threadClass;
    return true;
}

bool CPlusThreadContainer::StartPlusThread()
{
    if (!m_pPlusThreadClass)
        return false;
    m_pPlusThread = (CPlusThread*)AfxBeginThread(m_pPlusThreadClass, THREAD_PRIORITY_NORMAL, 0, 0);
    return m_pPlusThread != NULL;
}

CPlusThread* CPlusThreadContainer::AppGetPlusThread()
{
    CPlusThreadContainer* container = dynamic_cast<CPlusThreadContainer*>(AfxGetApp());
    return container ? container->GetPlusThread() : NULL;
}

CTimer::~CTimer() {}

} // namespace _tolbak
