// A transport for layer 3 that hands every message it gets on to a test thread, a
// sent frame as a copy of the send buffer; the test thread then answers layer 3 as
// the transport would, step by step.
#pragma once
#include <afx.h>
#include "ServerThread.h"

class CForwardingTransport : public CServerThread {
    DECLARE_DYNCREATE(CForwardingTransport)
public:
    // The thread that receives the forwarded messages; set before layer 3 starts.
    static void SetTestThread(DWORD thread);
    // A transport factory for layer 3: both connection types forward.
    static CWinThread* Create(int type, DWORD layer3Thread);

    BOOL InitInstance() override { return TRUE; }
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
};
