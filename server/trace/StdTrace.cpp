/*
 * Writes the posted texts from one thread's message loop. A text that finds no pass pending starts
 * one by posting its own block back as a flush message. Texts handled before that flush gather in
 * m_waiting, and the flush then writes them in batches. Ownership of a block travels with its
 * message or array entry until the block is written or dropped.
 */
#include "StdTrace.h"
#include "ProgramFolder.h"
#include "TraceInternal.h"

IMPLEMENT_DYNCREATE(CStdTrace, CWinThread)

BEGIN_MESSAGE_MAP(CStdTrace, CWinThread)
    ON_THREAD_MESSAGE(WM_TRACE_TEXT, OnTraceText)
    ON_THREAD_MESSAGE(WM_TRACE_FLUSH, OnTraceFlush)
    ON_THREAD_MESSAGE(WM_TRACE_SYNC, OnTraceSync)
END_MESSAGE_MAP()

CStdTrace::CStdTrace()
    : m_file(nullptr), m_passPending(false), m_lock(CreateEvent(NULL, FALSE, TRUE, NULL))
{
}

CStdTrace::~CStdTrace()
{
    for (char* block : m_waiting)
        delete[] block;
    if (m_file)
        fclose(m_file);
    CloseHandle(m_lock);
}

CString CStdTrace::BuildTracePath(const CString& folder)
{
    CString base = folder;
    if (base.IsEmpty())
        base = ProgramFolder();
    if (base.IsEmpty())
        base = ".";
    if (!base.IsEmpty() && base[base.GetLength() - 1] != '\\' && base[base.GetLength() - 1] != '/')
        base += '\\';
    return base + "trace.txt";
}

// The file's existence at the first text switches tracing on (and empties the file)
// or off for the whole run; the file is never created.
void CStdTrace::DecideMode()
{
    CString path = BuildTracePath(GetTraceFolderInternal());
    FILE* probe = fopen(path, "rb");
    if (!probe) {
        SetTraceModeInternal(TraceOff);
        return;
    }
    // Windows does not delete the file while this handle is open, so the probe is closed first.
    fclose(probe);
    DeleteFileA(path);
    m_file = fopen(path, "wb");
    SetTraceModeInternal(m_file ? TraceOn : TraceOff);
}

void CStdTrace::OnTraceText(WPARAM blockParam, LPARAM length)
{
    char* block = reinterpret_cast<char*>(blockParam);
    if (GetTraceMode() == TraceUndecided)
        DecideMode();
    if (GetTraceMode() != TraceOn) {
        delete[] block;
        return;
    }
    // With texts A, B and C queued together, A goes back behind C as the flush while B and C wait;
    // the pass writes A, then B and C, with two flushes.
    if (!m_passPending) {
        m_passPending = true;
        if (!PostThreadMessage(WM_TRACE_FLUSH, blockParam, length)) {
            // No flush will come, so a flag left set would keep later texts waiting.
            m_passPending = false;
            WriteBlock(block);
        }
        return;
    }
    WaitForSingleObject(m_lock, INFINITE);
    m_waiting.push_back(block);
    SetEvent(m_lock);
}

void CStdTrace::WriteBlock(char* block)
{
    if (m_file) {
        fputs(block, m_file);
    }
    delete[] block;
}

BOOL CStdTrace::SwapWaiting()
{
    // m_writing is empty at this point, so the swap leaves m_waiting empty and the slow file
    // writes run outside the lock.
    WaitForSingleObject(m_lock, INFINITE);
    m_waiting.swap(m_writing);
    SetEvent(m_lock);
    return !m_writing.empty();
}

void CStdTrace::OnTraceFlush(WPARAM blockParam, LPARAM)
{
    WriteBlock(reinterpret_cast<char*>(blockParam));
    if (m_file)
        fflush(m_file);
    while (SwapWaiting()) {
        for (char* block : m_writing)
            WriteBlock(block);
        m_writing.clear();
        if (m_file)
            fflush(m_file);
    }
    m_passPending = false;
}

// A pending pass's flush message stands behind this one in the queue: go behind it.
void CStdTrace::OnTraceSync(WPARAM event, LPARAM)
{
    if (m_passPending && PostThreadMessage(WM_TRACE_SYNC, event, 0))
        return;
    SetEvent(reinterpret_cast<HANDLE>(event));
}
