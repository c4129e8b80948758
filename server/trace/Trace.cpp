#include "Trace.h"
#include "StdTrace.h"
#include "TraceInternal.h"
#include <cstdarg>
#include <cstdio>

namespace {
volatile LONG g_mode = TraceUndecided;
CWinThread* volatile g_thread = nullptr;
CString g_folder;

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

CWinThread* EnsureTraceThread()
{
    if (g_thread)
        return g_thread;
    CRITICAL_SECTION* lock = CreationLock();
    EnterCriticalSection(lock);
    if (!g_thread)
        g_thread = AfxBeginThread(RUNTIME_CLASS(CStdTrace));
    LeaveCriticalSection(lock);
    return g_thread;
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
    CWinThread* thread = EnsureTraceThread();
    if (!thread || !::PostThreadMessage(thread->m_nThreadID, WM_TRACE_TEXT,
                                        reinterpret_cast<WPARAM>(block), length)) {
        delete[] block;
        return 0;
    }
    return 1;
}

BOOL TraceWaitWritten(DWORD timeoutMs)
{
    CWinThread* thread = g_thread;
    if (!thread)
        return TRUE;
    HANDLE done = CreateEvent(NULL, TRUE, FALSE, NULL);
    BOOL ok = ::PostThreadMessage(thread->m_nThreadID, WM_TRACE_SYNC,
                                  reinterpret_cast<WPARAM>(done), 0)
              && WaitForSingleObject(done, timeoutMs) == WAIT_OBJECT_0;
    CloseHandle(done);
    return ok;
}
