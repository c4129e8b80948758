#include "Trace.h"
#include "StdTrace.h"
#include "TraceInternal.h"
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
volatile LONG g_mode = TraceUndecided;
// The trace thread, by id: the thread object deletes itself when the thread ends.
volatile DWORD g_threadId = 0;
HANDLE g_threadHandle = NULL;
CString g_folder;

// How long the program's end waits for the trace thread to write what was posted,
// and then to end.
const DWORD kEndWaitMs = 2000;

CRITICAL_SECTION* CreationLock()
{
    static CRITICAL_SECTION lock;
    static LONG once = 0;
    static volatile LONG ready = 0;
    if (InterlockedCompareExchange(&once, 1, 0) == 0) {
        InitializeCriticalSection(&lock);
        InterlockedExchange(&ready, 1);
    }
    while (!ready)
        Sleep(0);
    return &lock;
}

// At the program's end (exit, before the process ends its other threads): the trace
// thread writes what was posted and ends. A thread ended by the process's end wherever
// it stands may hold a lock (the heap's, the runtime's) that the process's own end then
// waits for without limit: a program that had traced at all then did not end.
void EndTraceThread()
{
    const DWORD threadId = g_threadId;
    if (!threadId)
        return;
    TraceWaitWritten(kEndWaitMs);
    SetTraceModeInternal(TraceOff);  // later texts are dropped at once
    if (::PostThreadMessage(threadId, WM_QUIT, 0, 0))
        WaitForSingleObject(g_threadHandle, kEndWaitMs);
    g_threadId = 0;
    CloseHandle(g_threadHandle);
    g_threadHandle = NULL;
}

DWORD EnsureTraceThread()
{
    if (g_threadId)
        return g_threadId;
    CRITICAL_SECTION* lock = CreationLock();
    EnterCriticalSection(lock);
    if (!g_threadId) {
        // The thread ends only on the quit that EndTraceThread posts, so its object and
        // handle are there to be copied.
        if (CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(CStdTrace))) {
            if (DuplicateHandle(GetCurrentProcess(), thread->m_hThread, GetCurrentProcess(), &g_threadHandle, 0, FALSE,
                                DUPLICATE_SAME_ACCESS))
                atexit(EndTraceThread);
            g_threadId = thread->m_nThreadID;
        }
    }
    LeaveCriticalSection(lock);
    return g_threadId;
}
}  // namespace

void SetTraceModeInternal(ETraceMode mode) { InterlockedExchange(&g_mode, mode); }
CString GetTraceFolderInternal() { return g_folder; }

ETraceMode GetTraceMode() { return static_cast<ETraceMode>(g_mode); }

void SetTraceFolder(const char* folder) { g_folder = folder ? folder : ""; }

int Trace(const char* format, ...)
{
    if (g_mode == TraceOff)
        return 0;
    char* block = new char[TRACE_BLOCK_SIZE];
    va_list args;
    va_start(args, format);
    int length = _vsnprintf(block, TRACE_BLOCK_SIZE, format, args);
    va_end(args);
    block[TRACE_TEXT_MAX] = '\0';
    if (length < 0 || length > TRACE_TEXT_MAX)
        length = -1;
    const DWORD threadId = EnsureTraceThread();
    if (!threadId || !::PostThreadMessage(threadId, WM_TRACE_TEXT, reinterpret_cast<WPARAM>(block), length)) {
        delete[] block;
        return 0;
    }
    return 1;
}

BOOL TraceWaitWritten(DWORD timeoutMs)
{
    const DWORD threadId = g_threadId;
    if (!threadId)
        return TRUE;
    HANDLE done = CreateEvent(NULL, TRUE, FALSE, NULL);
    BOOL ok = ::PostThreadMessage(threadId, WM_TRACE_SYNC, reinterpret_cast<WPARAM>(done), 0)
              && WaitForSingleObject(done, timeoutMs) == WAIT_OBJECT_0;
    CloseHandle(done);
    return ok;
}
