// CCommLayer3: the thread that holds the link to the telephone system for the
// channel manager. It opens and closes the transport of the active connection type,
// checks the system's protocol version, sends one frame at a time and sorts the
// received frames into channel data and channel primitives.
#pragma once
#include <afx.h>
#include "ServerThread.h"
#include <deque>
#include "Layer3Messages.h"

class CCommLayer3 : public CServerThread {
    DECLARE_DYNCREATE(CCommLayer3)
public:
    enum EState { Idle = 0, Opening, Version, Up, Closing, Reopening };
    enum { TransportSerial = 0, TransportIsdn = 1, TransportCount = 2 };

    // Makes a transport thread for layer 3 (thread id given); NULL when it cannot.
    typedef CWinThread* (*TransportFactory)(int type, DWORD layer3Thread);

    CCommLayer3();
    ~CCommLayer3() override;

    // Set before the thread runs.
    void SetChannelManagerThread(DWORD thread) { m_cmipcThread = thread; }
    void SetTransportFactory(TransportFactory factory) { m_factory = factory; }

    BOOL InitInstance() override;
    int ExitInstance() override;

    EState GetState() const { return m_state; }

    // How long the version answer is awaited before CTI_VERSION is sent again, and
    // how many times it is sent before the link counts as failed (tests shorten it).
    static void SetVersionRetry(UINT intervalMs, int attempts);

protected:
    afx_msg void OnLinkMessage(WPARAM number, LPARAM lParam);
    afx_msg void OnSerialStatus(WPARAM status, LPARAM);
    afx_msg void OnCapiStatus(WPARAM status, LPARAM);
    afx_msg void OnSetOwnNumber(WPARAM, LPARAM);
    afx_msg void OnTimer(WPARAM timer, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    struct QueuedRequest { UINT number; CByteArray* message; };

    BOOL PostToTransport(UINT message, WPARAM wParam, LPARAM lParam);
    void PostToChannelManager(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void OpenTransport();
    void CloseTransport(UINT cause, EState next);
    void SendVersion();
    void OnVersionTimer();
    void StopVersionTimer();
    void SendStart();
    void SendRequest(UINT number, CByteArray* request);
    void SendNextQueued();
    void FreeQueue();
    void TransportDone();
    void OnTransportStatus(int type, WPARAM status);
    void OnFrameReceived(CByteArray* frame);
    void OnLost();
    void OnRequest(UINT number, CByteArray* request);
    void OnLinkEvent(UINT message);
    void OnLinkMessageInState(WPARAM number, LPARAM lParam);
    void OnClosed();
    BOOL TakeTransportFree() { return WaitForSingleObject(m_transportFree, 0) == WAIT_OBJECT_0; }

    EState m_state;
    int m_typeInUse;
    BOOL m_versionAccepted;
    UINT_PTR m_versionTimer;
    int m_versionSent;
    HANDLE m_transportFree;
    DWORD m_cmipcThread;
    CWinThread* m_transports[TransportCount];
    TransportFactory m_factory;
    CByteArray m_sendBuffer;
    std::deque<QueuedRequest> m_queue;
};
