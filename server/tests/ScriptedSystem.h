// A transport thread that plays the telephone system for layer 3: it opens at once,
// answers the version, acknowledges channel opens and closes and answers every data
// frame with the same bytes in reverse order. It serves both connection types; an
// ISDN link in waiting mode first only listens, until the test places a call, and
// the test may hold opens back to drive the states in between.
#pragma once
#include <afx.h>
#include "ServerThread.h"

class CScriptedSystem : public CServerThread {
    DECLARE_DYNCREATE(CScriptedSystem)
public:
    BOOL InitInstance() override { return TRUE; }
    int ExitInstance() override;
    // USB only (the default factory of the tests), or both connection types.
    static CWinThread* Create(int type, DWORD layer3Thread);
    static CWinThread* CreateWithIsdn(int type, DWORD layer3Thread);

    // Opens wait until ReleaseOpens (held) or are answered at once.
    static void HoldOpens(bool hold);
    static void ReleaseOpens();
    // The system calls the waiting ISDN link.
    static void PlaceCall();

protected:
    afx_msg void OnOpen(WPARAM, LPARAM);
    afx_msg void OnSend(WPARAM, LPARAM);
    afx_msg void OnClose(WPARAM, LPARAM);
    afx_msg void OnRelease(WPARAM, LPARAM);
    afx_msg void OnCall(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    static CWinThread* Start(int type, DWORD layer3Thread);
    void AnswerOpen();
    void Reply(unsigned primitive, unsigned channel, const BYTE* data, int n);
    DWORD m_layer3 = 0;
    int m_type = 0;
    bool m_openPending = false;
};
