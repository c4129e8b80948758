/*
 * Passes an event handle along with WM_QUIT, so that a thread asking another to stop learns when
 * it has finished.
 */
#include "ServerThread.h"

IMPLEMENT_DYNAMIC(CServerThread, CWinThread)

bool CServerThread::QuitAndWait(DWORD threadId, DWORD timeoutMs)
{
    HANDLE done = CreateEvent(NULL, TRUE, FALSE, NULL);
    if (!done)
        return false;
    bool finished = ::PostThreadMessage(threadId, WM_QUIT, 0, reinterpret_cast<LPARAM>(done))
                    && WaitForSingleObject(done, timeoutMs) == WAIT_OBJECT_0;
    CloseHandle(done);
    return finished;
}

void CServerThread::SignalQuitDone()
{
    // PostQuitMessage leaves lParam zero, so a quit of that kind signals nothing.
    if (m_msgCur.message == WM_QUIT && m_msgCur.lParam)
        SetEvent(reinterpret_cast<HANDLE>(m_msgCur.lParam));
}
