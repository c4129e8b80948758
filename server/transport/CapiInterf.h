// CCAPIInterf: the transport to the telephone system over ISDN. It offers layer 3
// the serial transport's contract (open, send, close and the layer-3 reports)
// and either waits for the system's call (call mode 1) or dials it (call mode 0),
// carrying each layer-3 frame as one B3 data block. The CAPI work is done by its
// CCapiConnection, which it polls with a window timer on its own thread.
// Every close it is asked for ends in WM_L3_TRANSPORT_CLOSED.
#pragma once
#include <afx.h>
#include "ServerThread.h"
#include "CapiConnection.h"
#include "Timer.h"

class CCAPIInterf : public CServerThread, public CBase {
    DECLARE_DYNCREATE(CCAPIInterf)
public:
    enum EState { Idle = 0, Listening, Dialling, Connected, Disconnecting };
    enum {
        PollTimer = 1, DefaultPollPeriod = 2, FallbackPollPeriod = 4,
        // A clearing the driver never confirms still ends the close after this long.
        CloseGuardMs = 5000
    };

    CCAPIInterf();
    ~CCAPIInterf() override;

    // Set before the thread runs.
    void SetLayer3Thread(DWORD thread) { m_layer3Thread = thread; }
    static void SetDriverName(const char* name);  // default "CAPI2032.DLL"
    static void SetMainWindow(HWND window);       // the server's main window, for the driver
    // How long a clearing may stay unconfirmed before the close ends anyway.
    static void SetCloseGuard(DWORD milliseconds);

    BOOL InitInstance() override;
    int ExitInstance() override;
    void OnTimer(UINT timerId, unsigned reserved) override;

    EState GetState() const { return m_state; }

protected:
    afx_msg void OnStart(WPARAM, LPARAM);
    afx_msg void OnOpen(WPARAM, LPARAM);
    afx_msg void OnSend(WPARAM, LPARAM);
    afx_msg void OnClose(WPARAM, LPARAM);
    afx_msg void OnSetOwnNumber(WPARAM, LPARAM);
    afx_msg void OnUp(WPARAM, LPARAM);
    afx_msg void OnData(WPARAM, LPARAM);
    afx_msg void OnCleared(WPARAM, LPARAM);
    afx_msg void OnListening(WPARAM, LPARAM);
    afx_msg void OnListenEnded(WPARAM, LPARAM);
    afx_msg void OnDataConfirmed(WPARAM, LPARAM);
    afx_msg void OnGivenUp(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void Report(UINT message, LPARAM lParam = 0);
    BOOL StartPolling();
    void StopPolling();
    // Ends the registration and the polling; the transport is idle again.
    void Shutdown();
    BOOL OpenListening();
    BOOL OpenDialling();
    void BeginClose();
    void ReportSendDone();

    CCapiConnection* m_capi;
    CTimer* m_timer;
    UINT m_pollPeriod;
    DWORD m_layer3Thread;
    DWORD m_reportThread;
    EState m_state;
    bool m_sendOutstanding;  // a data block waits for its confirmation
    DWORD m_closeStarted;
    bool m_clearRequested;  // DISCONNECT_REQ for the call was put during this close
};

// The ISDN transport thread for layer 3, started and told its layer-3 thread.
CWinThread* CreateIsdnTransport(DWORD layer3Thread);
