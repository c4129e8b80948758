// CServerThread: the base of the server's worker threads (channel manager, layer 3,
// transports). One thread stops another by posting WM_QUIT with an event in lParam
// and waiting, bounded, for that event: the stopped thread signals it only once its
// own work (sockets, driver, children) is shut down, so nothing it owns is still in
// use when the waiter goes on.
#pragma once
#include <afx.h>

class CServerThread : public CWinThread {
    DECLARE_DYNAMIC(CServerThread)
public:
    // Posts WM_QUIT with a fresh event to `thread` and waits up to `timeoutMs` for it;
    // false when the thread could not be asked or did not finish in time.
    static bool QuitAndWait(DWORD threadId, DWORD timeoutMs);

protected:
    // Signals the event that came with this thread's WM_QUIT, if any; called last in
    // ExitInstance. The framework keeps the WM_QUIT that ended the loop in m_msgCur.
    void SignalQuitDone();
};
