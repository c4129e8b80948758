// CWinThread: a thread with a message loop, its start-up handshake and its
// per-thread framework state.
#include "afx/threads.h"
#include "afx/window.h"
#include "afx/exceptions.h"
#include "afx/gdi.h"
#if __has_include("afx/menus.h")
#include "afx/menus.h"
#endif
#include "window_internal.h"
#include <process.h>
#include <vector>

// ---------------------------------------------------------------------------
// Thread state

namespace {

// The function-local static allocates the TLS index once, on first use, and each thread then gets
// the same index. The slot holds a different pointer per thread.
DWORD ThreadStateSlot()
{
    static DWORD slot = ::TlsAlloc();
    return slot;
}

// Keeping the list inside a function means it is constructed by the first registration, so
// AfxRegisterThreadTerm also works from another file's static initialiser, whatever the order of
// initialisation.
std::vector<AFX_THREAD_TERM_PROC>& ThreadTermProcs()
{
    static std::vector<AFX_THREAD_TERM_PROC> procs;
    return procs;
}

}  // namespace

// A fresh record means no CWinThread and no hooks. AfxInitThread reads the NULL hook handles as
// "not installed yet", and AfxPumpMessage reads the NULL thread pointer as "pump without a thread
// object".
_AFX_THREAD_STATE::_AFX_THREAD_STATE()
    : m_pCurrentWinThread(NULL), m_pWndInit(NULL), m_hHookOldCbtFilter(NULL), m_hHookOldMsgFilter(NULL), m_hHookOldGetMessage(NULL),
      m_hLockoutNotifyWindow(NULL), m_hTrackingMenu(NULL), m_pRoutingFrame(NULL), m_nTempMapLock(0),
      m_pSockState(NULL)
{
    ZeroMemory(&m_lastSentMsg, sizeof m_lastSentMsg);
    ZeroMemory(&m_msgCur, sizeof m_msgCur);
    m_szTempClassName[0] = '\0';
}

_AFX_THREAD_STATE::~_AFX_THREAD_STATE() {}

// Returns the calling thread's record, creating it on the first call, so callers use the result
// without a NULL test. The pointer belongs to this thread's slot and stays good until
// AfxFreeThreadState runs on the same thread.
_AFX_THREAD_STATE* AfxGetThreadState()
{
    // TlsGetValue clears the last error; callers may still be about to read it.
    DWORD lastError = ::GetLastError();
    DWORD slot = ThreadStateSlot();
    _AFX_THREAD_STATE* state = static_cast<_AFX_THREAD_STATE*>(::TlsGetValue(slot));
    if (state == NULL) {
        state = new _AFX_THREAD_STATE;
        ::TlsSetValue(slot, state);
    }
    ::SetLastError(lastError);
    return state;
}

// Acts on the calling thread only. The hook handles live in this record, so AfxTermThread has to
// unhook first, or the handles are lost. A later AfxGetThreadState starts again with an empty
// record.
void AfxFreeThreadState()
{
    DWORD slot = ThreadStateSlot();
    delete static_cast<_AFX_THREAD_STATE*>(::TlsGetValue(slot));
    ::TlsSetValue(slot, NULL);
}

void AfxRegisterThreadTerm(AFX_THREAD_TERM_PROC pfn) { ThreadTermProcs().push_back(pfn); }

// Undoes AfxInitThread and runs the registered clean-up on the thread that is ending. It leaves
// m_pCurrentWinThread alone, because AfxThreadEntry and AfxEndThread still need the thread object
// afterwards.
void AfxTermThread()
{
    // The procedures run first, in order of registration, while the temporary maps, the hooks and
    // AfxGetThread still work for them.
    for (AFX_THREAD_TERM_PROC pfn : ThreadTermProcs())
        pfn();
    AfxDeleteTempMaps();
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    if (state->m_hHookOldMsgFilter != NULL) {
        ::UnhookWindowsHookEx(state->m_hHookOldMsgFilter);
        // Clearing each handle makes a second call skip the unhooking and lets AfxInitThread
        // install the hook again.
        state->m_hHookOldMsgFilter = NULL;
    }
    if (state->m_hHookOldGetMessage != NULL) {
        ::UnhookWindowsHookEx(state->m_hHookOldGetMessage);
        state->m_hHookOldGetMessage = NULL;
    }
    if (state->m_hHookOldCbtFilter != NULL) {
        ::UnhookWindowsHookEx(state->m_hHookOldCbtFilter);
        state->m_hHookOldCbtFilter = NULL;
    }
}

// Drops the temporary wrapper objects of each handle kind. A pointer to such a wrapper must not be
// kept across this call, which OnIdle makes whenever the queue runs dry and m_nTempMapLock is
// zero.
void AfxDeleteTempMaps()
{
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CImageList::DeleteTempMap();
#if __has_include("afx/menus.h")
    CMenu::DeleteTempMap();
#endif
}

// Runs for messages that a system modal loop has retrieved. TRUE tells that loop the message is
// dealt with and must not be processed further.
LRESULT CALLBACK AfxMsgFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    CWinThread* pThread = AfxGetThread();
    // A negative code has to be passed straight on under the hook rules, so the thread is asked
    // only from zero up.
    if (code >= 0 && pThread != NULL && pThread->ProcessMessageFilter(code, reinterpret_cast<LPMSG>(lParam)))
        return TRUE;
    return ::CallNextHookEx(AfxGetThreadState()->m_hHookOldMsgFilter, code, wParam, lParam);
}

// The system's move and size loop takes every message of the thread and drops those
// that are not for a window; it calls no message filter, but WH_GETMESSAGE sees them
// taken. Inside that loop only, a thread message goes to the thread's map, and the
// loop gets a WM_NULL in its place.
LRESULT CALLBACK AfxGetMessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    MSG* pMsg = reinterpret_cast<MSG*>(lParam);
    // A peek with PM_NOREMOVE would show the same message again later and run its handler twice,
    // so only a removal counts. WM_QUIT is left untouched because the loop itself must see it to
    // end.
    if (code == HC_ACTION && wParam == PM_REMOVE && pMsg->hwnd == NULL && pMsg->message != WM_QUIT &&
        pMsg->message != WM_NULL) {
        // The flags tell whether this thread is inside a move or size loop. Outside one, the
        // message is left for PreTranslateMessage or the message filter, which would otherwise
        // handle it a second time.
        GUITHREADINFO info;
        info.cbSize = sizeof info;
        CWinThread* pThread = AfxGetThread();
        if (pThread != NULL && ::GetGUIThreadInfo(::GetCurrentThreadId(), &info) &&
            (info.flags & GUI_INMOVESIZE) && pThread->DispatchThreadMessageEx(pMsg))
            pMsg->message = WM_NULL;
    }
    return ::CallNextHookEx(AfxGetThreadState()->m_hHookOldGetMessage, code, wParam, lParam);
}

void AfxInitThread()
{
    // Any PeekMessage call gives the thread its message queue.
    MSG msg;
    ::PeekMessageA(&msg, NULL, WM_USER, WM_USER, PM_NOREMOVE);
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    // Despite the field's name, this is the handle of the hook installed here, the one
    // AfxTermThread removes. The NULL tests let AfxInitThread run more than once on a thread
    // without stacking hooks.
    if (state->m_hHookOldMsgFilter == NULL)
        state->m_hHookOldMsgFilter =
            ::SetWindowsHookExA(WH_MSGFILTER, AfxMsgFilterHook, NULL, ::GetCurrentThreadId());
    if (state->m_hHookOldGetMessage == NULL)
        state->m_hHookOldGetMessage =
            ::SetWindowsHookExA(WH_GETMESSAGE, AfxGetMessageHook, NULL, ::GetCurrentThreadId());
}

CWinThread* AfxGetThread() { return AfxGetThreadState()->m_pCurrentWinThread; }

CWnd* AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != NULL ? pThread->GetMainWnd() : NULL;
}

void AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

// Pumps one message and returns FALSE on WM_QUIT. With a CWinThread, its virtual PumpMessage
// decides, so overrides take effect; the code below serves threads that have none.
BOOL AfxPumpMessage()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
        return pThread->PumpMessage();
    MSG& msg = AfxGetThreadState()->m_msgCur;
    if (!::GetMessageA(&msg, NULL, 0, 0))
        return FALSE;
    // WM_KICKIDLE only wakes the loop and is not dispatched. The NULL window means there is no
    // main window at which the walk should stop.
    if (msg.message != WM_KICKIDLE && !CWnd::WalkPreTranslateTree(NULL, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Start-up of a framework thread

namespace {

// This record sits on the stack of CWinThread::CreateThread. The new thread may read it only until
// it sets hEvent, because the creator can return soon after that.
struct ThreadStartup {
    CWinThread* pThread;
    HANDLE hEvent;   // set by the new thread once its queue and hooks exist
    HANDLE hEvent2;  // set by the creator once it has suspended the thread if asked to
};

// Body of each thread that CWinThread::CreateThread starts. It reports that it is ready, waits for
// its release, runs either the procedure or the InitInstance and Run pair, and then cleans up on
// its own thread.
unsigned __stdcall AfxThreadEntry(void* pParam)
{
    ThreadStartup* startup = static_cast<ThreadStartup*>(pParam);
    CWinThread* pThread = startup->pThread;
    // Copied out now because the record may be gone by the time this thread waits on the handle.
    // This thread also closes it, as the creator may have returned long before.
    HANDLE hEvent2 = startup->hEvent2;

    // Set before the hooks go in, since both hook procedures find their thread object through it.
    AfxGetThreadState()->m_pCurrentWinThread = pThread;
    AfxInitThread();
    ::SetEvent(startup->hEvent);  // from here on the creator's startup record is gone
    ::WaitForSingleObject(hEvent2, INFINITE);
    ::CloseHandle(hEvent2);

    UINT nResult;
    // A thread procedure marks a worker thread: it gets no InitInstance, message loop or
    // ExitInstance. Otherwise Run calls ExitInstance itself when the loop ends, so it is called
    // here only when InitInstance fails.
    if (pThread->m_pfnThreadProc != NULL)
        nResult = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
    else if (!pThread->InitInstance())
        nResult = pThread->ExitInstance();
    else
        nResult = pThread->Run();

    // Must come before Delete, so that the termination procedures can still reach the thread
    // object through AfxGetThread.
    AfxTermThread();
    pThread->Delete();
    // An auto-deleted object has already cleared this in its destructor. An object with
    // m_bAutoDelete FALSE lives on, and the thread lets go of it here.
    AfxGetThreadState()->m_pCurrentWinThread = NULL;
    return nResult;
}

}  // namespace

// Ends the calling thread from anywhere inside it, with the same clean-up as AfxThreadEntry.
// _endthreadex does not return and does not unwind the stack, so destructors of locals in the
// calling functions do not run. With bDelete FALSE the thread object stays with whoever holds it.
void AfxEndThread(UINT nExitCode, BOOL bDelete)
{
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    CWinThread* pThread = state->m_pCurrentWinThread;
    AfxTermThread();
    if (pThread != NULL) {
        if (bDelete)
            pThread->Delete();
        state->m_pCurrentWinThread = NULL;
    }
    _endthreadex(nExitCode);
}

// Starts a worker thread. Unless the caller asks for CREATE_SUSPENDED or the procedure clears
// m_bAutoDelete, the object may already be deleted when this returns, since a short procedure can
// finish first.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    CWinThread* pThread = new CWinThread(pfnThreadProc, pParam);
    // The thread is held suspended whatever the caller asked for. It therefore cannot finish and
    // delete pThread before the priority is set, and its procedure starts at the right priority.
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        pThread->Delete();
        return NULL;
    }
    pThread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}

// Starts a thread with a message loop. The class is created dynamically, and with no thread
// procedure set by its constructor, AfxThreadEntry goes on to InitInstance and Run.
CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    CWinThread* pThread = static_cast<CWinThread*>(pThreadClass->CreateObject());
    if (pThread == NULL)
        AfxThrowMemoryException();
    pThread->m_pThreadParams = NULL;
    // Held suspended until the priority is set, for the same reason as in the worker version.
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        pThread->Delete();
        return NULL;
    }
    pThread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}

// ---------------------------------------------------------------------------
// CWinThread

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread() { CommonConstruct(); }

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
{
    CommonConstruct();
    m_pfnThreadProc = pfnThreadProc;
    m_pThreadParams = pParam;
}

// Common ground of both constructors. The zeroed m_msgCur also matters to ExitInstance: a thread
// whose InitInstance returns FALSE before any message was retrieved exits with code 0.
void CWinThread::CommonConstruct()
{
    m_pMainWnd = NULL;
    m_pActiveWnd = NULL;
    // The object owns itself by default. Code that wants to wait on m_hThread or read the object
    // after the thread ends must set this to FALSE before the thread can finish.
    m_bAutoDelete = TRUE;
    m_hThread = NULL;
    m_nThreadID = 0;
    m_pfnThreadProc = NULL;
    m_pThreadParams = NULL;
    ZeroMemory(&m_msgCur, sizeof m_msgCur);
}

// Closing the handle does not stop a running thread; it only gives up this reference to it.
CWinThread::~CWinThread()
{
    if (m_hThread != NULL)
        ::CloseHandle(m_hThread);
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    // True only when the object dies on its own thread. Destroyed from another thread, it must
    // leave that thread's current pointer as it is.
    if (state->m_pCurrentWinThread == this)
        state->m_pCurrentWinThread = NULL;
}

// Returns only after the new thread has its queue and hooks. The steps are: create suspended,
// store handle and id, resume, wait for hEvent, suspend again if asked, then set hEvent2. In the
// suspended case hEvent2 is already signalled, so a single ResumeThread lets the thread run on.
BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    ThreadStartup startup;
    startup.pThread = this;
    // Both events are manual-reset and start unsignalled, so a signal set before the other side
    // begins to wait is not lost.
    startup.hEvent = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    startup.hEvent2 = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    if (startup.hEvent == NULL || startup.hEvent2 == NULL) {
        if (startup.hEvent != NULL)
            ::CloseHandle(startup.hEvent);
        if (startup.hEvent2 != NULL)
            ::CloseHandle(startup.hEvent2);
        return FALSE;
    }

    unsigned nThreadID = 0;
    // Created suspended so that m_hThread and m_nThreadID are filled in before any code of the new
    // thread can read them.
    m_hThread = reinterpret_cast<HANDLE>(
        _beginthreadex(lpSecurityAttrs, nStackSize, AfxThreadEntry, &startup, CREATE_SUSPENDED, &nThreadID));
    if (m_hThread == NULL) {
        ::CloseHandle(startup.hEvent);
        ::CloseHandle(startup.hEvent2);
        return FALSE;
    }
    m_nThreadID = nThreadID;

    // Let the thread make its queue, then hold it (suspended if asked) until released.
    ::ResumeThread(m_hThread);
    ::WaitForSingleObject(startup.hEvent, INFINITE);
    ::CloseHandle(startup.hEvent);
    // The thread is at this point no further than its wait on hEvent2, so it is stopped before
    // InitInstance or the thread procedure has begun.
    if (dwCreateFlags & CREATE_SUSPENDED)
        ::SuspendThread(m_hThread);
    ::SetEvent(startup.hEvent2);
    return TRUE;
}

int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
BOOL CWinThread::SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
DWORD CWinThread::SuspendThread() { return ::SuspendThread(m_hThread); }
DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }

// The message arrives with a NULL window and reaches the thread's message map through
// DispatchThreadMessageEx. Posting works as soon as CreateThread has returned, because the queue
// exists by then.
BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostThreadMessageA(m_nThreadID, message, wParam, lParam);
}

// FALSE means "do not run", so a class that wants its message loop must override this and return
// TRUE.
BOOL CWinThread::InitInstance() { return FALSE; }

// Alternates between idle work and pumping. With an empty queue, the base OnIdle(0) updates the
// windows and returns TRUE, OnIdle(1) clears the temporary maps and returns FALSE, and PumpMessage
// then blocks until a message arrives.
int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        // PM_NOREMOVE only looks, leaving the message for PumpMessage. The queue is checked before
        // each idle step, so an arriving message cuts idle work short.
        while (bIdle && !::PeekMessageA(&m_msgCur, NULL, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            // Only a message that may have changed something restarts the idle count at 0. Without
            // this test, a blinking caret would set off a command update at each blink.
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&m_msgCur, NULL, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessageA(&m_msgCur, NULL, 0, 0))
        return FALSE;  // WM_QUIT stays in m_msgCur
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

// TRUE means the message is used up and PumpMessage must not dispatch it. Thread messages are
// tried first, then the window tree, then the main window.
BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    // Messages to the thread itself go to its message map.
    if (pMsg->hwnd == NULL && DispatchThreadMessageEx(pMsg))
        return TRUE;
    if (pMsg->hwnd == NULL)
        return FALSE;

    // Then each framework window from the target up to the main window.
    CWnd* pMainWnd = AfxGetMainWnd();
    if (CWnd::WalkPreTranslateTree(pMainWnd != NULL ? pMainWnd->GetSafeHwnd() : NULL, pMsg))
        return TRUE;

    // A modeless window outside the main window's tree: the main window has the last word.
    if (pMainWnd != NULL && pMainWnd->GetSafeHwnd() != NULL) {
        // Windows inside the main window's tree have been covered by the walk above, so this test
        // keeps the main window from seeing the same message twice.
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd != NULL && pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

// Searches the message maps from the most derived class towards the base and calls the first entry
// with a thread message signature. An entry with another signature is passed over and the search
// goes on in the base map.
BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL;
         pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL) {
        const AFX_MSGMAP_ENTRY* lpEntry = FindMessageEntry(pMap->lpEntries, pMsg->message, 0, 0);
        if (lpEntry == NULL)
            continue;
        if (lpEntry->nSig == AfxSig_vwl) {
            // The map stores handlers under one general member type, so the pointer must be cast
            // back to the signature named by nSig before the call.
            auto pfn = reinterpret_cast<void (CWinThread::*)(WPARAM, LPARAM)>(static_cast<AFX_PMSGT>(lpEntry->pfn));
            (this->*pfn)(pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        // The handler's LRESULT is dropped, since nobody waits for the answer to a posted message.
        if (lpEntry->nSig == AfxSig_lwl) {
            auto pfn = reinterpret_cast<LRESULT (CWinThread::*)(WPARAM, LPARAM)>(static_cast<AFX_PMSGT>(lpEntry->pfn));
            (this->*pfn)(pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
    }
    return FALSE;
}

// TRUE asks Run for another idle call. An override that adds its own work should keep both steps
// of the base: count 0 for the update, a later count for the temporary maps.
BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        // Let the main window and its bars bring their command states up to date.
        CWnd* pMainWnd = m_pMainWnd;
        // A hidden main window is skipped, as nobody can see the state of its commands.
        if (pMainWnd != NULL && pMainWnd->m_hWnd != NULL && pMainWnd->IsWindowVisible()) {
            AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0, TRUE, TRUE);
        }
        return TRUE;
    }
    // While the lock count is above zero, some code still relies on temporary wrappers, so they
    // survive this idle pass.
    if (AfxGetThreadState()->m_nTempMapLock == 0)
        AfxDeleteTempMaps();
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    // Mouse moves that do not move, caret blinks and paints do not restart idle work.
    static thread_local POINT ptLast = {-1, -1};
    // Kept per thread and updated by mouse moves only. For example, a first WM_MOUSEMOVE at (10,
    // 10) gives TRUE, a repeat at (10, 10) gives FALSE, and one at (11, 10) gives TRUE again.
    static thread_local UINT nLastMsg = 0;
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        if (pMsg->message == nLastMsg && pMsg->pt.x == ptLast.x && pMsg->pt.y == ptLast.y)
            return FALSE;
        ptLast = pMsg->pt;
        nLastMsg = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;  // 0x0118: caret blink timer
}

// After WM_QUIT ended the loop, m_msgCur still holds it, and its wParam is the code given to
// PostQuitMessage.
int CWinThread::ExitInstance() { return (int)m_msgCur.wParam; }

// Turns an exception that escaped a window procedure into that procedure's result. WM_CREATE and
// WM_PAINT are answered without a message box.
LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    if (pMsg->message == WM_CREATE)
        return -1;  // creation fails
    if (pMsg->message == WM_PAINT) {
        ::ValidateRect(pMsg->hwnd, NULL);  // no endless repaint
        return 0;
    }
    e->ReportError(MB_ICONEXCLAMATION | MB_OK);
    return 0;
}

// Called from AfxMsgFilterHook. Messages for a window return FALSE, so the modal loop dispatches
// them as usual.
BOOL CWinThread::ProcessMessageFilter(int code, LPMSG lpMsg)
{
    if (lpMsg == NULL || code < 0)
        return FALSE;
    // A system modal loop (message box, menu, dialog box, move or size) retrieved a
    // message for the thread itself: give it to the thread's map, or it is lost.
    if (lpMsg->hwnd == NULL)
        return DispatchThreadMessageEx(lpMsg);
    return FALSE;
}

// m_pActiveWnd takes precedence over m_pMainWnd, and the thread's active window is the last
// resort, so the result can be a window that was never set as the main one.
CWnd* CWinThread::GetMainWnd()
{
    if (m_pActiveWnd != NULL)
        return m_pActiveWnd;
    if (m_pMainWnd != NULL)
        return m_pMainWnd;
    return CWnd::GetActiveWindow();
}

// The object may be gone after this call, so callers must not touch it again; AfxThreadEntry keeps
// its result in a local for that reason.
void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}
