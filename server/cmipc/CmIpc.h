// CCmIpc: the channel manager thread. It owns the nine listening slots and every
// manager connection, answers port queries itself and passes the managers' channel
// requests and data on towards the telephone system.
#pragma once
#include <afx.h>
#include "ServerThread.h"
#include "SlotListenSocket.h"
#include "SlotMessages.h"
#include <deque>

class CCommLayer3;

class CCmIpc : public CServerThread {
    DECLARE_DYNCREATE(CCmIpc)
public:
    enum EState { Idle = 0, Connecting, LinkUp, Closing, WaitConnecting, WaitUp, DialConnecting, DialUp };

    CCmIpc();
    ~CCmIpc() override;

    // Where the slots listen; set before the thread starts (default: the settings).
    void SetSlotPorts(UINT basePort, bool allowRemote);
    // The transports layer 3 makes (default: none; the program sets the real ones).
    typedef CWinThread* (*TransportFactory)(int type, DWORD layer3Thread);
    void SetTransportFactory(TransportFactory factory) { m_transportFactory = factory; }

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Sends a control payload to a slot: to the connection that asked when known,
    // else to every connection of the slot.
    void SendControl(const BYTE* payload, int n, int slot, UINT connectionId = 0);

    EState GetState() const { return m_state; }
    // The tray state of a channel-manager state: 0 no link, 1 link up, 2 coming up.
    static int TrayStateOf(EState state);
    // The window that shows the link state: every change of the tray state is
    // posted to it as message (wParam the tray state), so that the icon is only
    // ever touched on its own thread. NULL: nobody is told.
    static void SetTrayWindow(HWND window, UINT message);
    // Waits until the slots have been created (or the timeout passed).
    BOOL WaitReady(DWORD timeoutMs) { return WaitForSingleObject(m_ready, timeoutMs) == WAIT_OBJECT_0; }
    // Number of slots that listen.
    int CountListeningSlots() const { return m_listening; }

protected:
    afx_msg void OnLinkMessage(WPARAM number, LPARAM message);
    afx_msg void OnAppClosed(WPARAM slot, LPARAM);
    afx_msg void OnSettingsChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    bool OnPortQuery(const CByteArray& message);
    void ShutdownSlots();
    void Dispatch(UINT number, CByteArray* message);
    void PostToLayer3(UINT number, CByteArray* message = nullptr);
    void Answer(const CByteArray& request, std::initializer_list<BYTE> payload);
    void AnswerAll(int slot, std::initializer_list<BYTE> payload);
    void ForwardSystemData(CByteArray* frame);
    void ForwardSystemPrimitive(CByteArray* frame);
    void CloseAllChannels();
    void ApplySettings();
    void StoreOwnNumber(const CByteArray& request);
    void StoreDialNumbers(const CByteArray& request);
    bool IsSameDialNumbers(const CByteArray& request) const;
    int CountSlotsWithConnections() const;
    bool AnswerQueue();
    void DropQueuedRequests(int slot);
    void SetState(EState state);
    void RefuseOpensInFlight();
    bool IsLinkUnused() const;
    void SendToLayer3(CByteArray* request);
    void RefuseCall(const CByteArray& request, BYTE reason);
    void CloseLink();
    bool StartCallLink(CByteArray* request, UINT layer3Message);
    void OnCallLinkUp();
    // The state handlers: TRUE when they kept (queued or passed on) the message.
    bool OnIdle(UINT number, CByteArray* message);
    bool OnConnecting(UINT number, CByteArray* message);
    bool OnLinked(UINT number, CByteArray* message);
    bool OnCallControlLinked(CByteArray* request);
    bool OnChannelControlLinked(CByteArray* request);
    bool OnClosing(UINT number, CByteArray* message);
    bool OnCallConnecting(UINT number, CByteArray* message);
    void SetTray(int trayState);
    static CString NumberField(const CByteArray& request, int field);

    EState m_state;
    UINT m_basePort;
    bool m_allowRemote;
    bool m_portsSet;
    int m_listening;
    CSlotListenSocket* m_slots[SLOT_COUNT];
    HANDLE m_ready;
    std::deque<CByteArray*> m_pending;
    int m_waitCounter;
    bool m_callUp;  // the link carries channels (ISDN waiting: a call is up)
    bool m_openInFlight[SLOT_COUNT];  // an open went to the system, not answered yet
    CCommLayer3* m_layer3;
    TransportFactory m_transportFactory;
};
