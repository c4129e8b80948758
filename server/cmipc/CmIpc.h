// CCmIpc: the channel manager thread. It owns the nine listening slots and every
// manager connection, answers port queries itself and passes the managers' channel
// requests and data on towards the telephone system.
#pragma once
#include <afx.h>
#include "SlotListenSocket.h"
#include "SlotMessages.h"

class CCmIpc : public CWinThread {
    DECLARE_DYNCREATE(CCmIpc)
public:
    enum EState { Idle = 0, Connecting, LinkUp, Closing, WaitConnecting, WaitUp, DialConnecting, DialUp };

    CCmIpc();
    ~CCmIpc() override;

    // Where the slots listen; set before the thread starts (default: the settings).
    void SetSlotPorts(UINT basePort, bool allowRemote);

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Sends a control payload to a slot: to the connection that asked when known,
    // else to every connection of the slot.
    void SendControl(const BYTE* payload, int n, int slot, UINT connectionId = 0);

    EState GetState() const { return m_state; }
    // Waits until the slots have been created (or the timeout passed).
    BOOL WaitReady(DWORD timeoutMs) { return WaitForSingleObject(m_ready, timeoutMs) == WAIT_OBJECT_0; }
    // Number of slots that listen.
    int CountListeningSlots() const { return m_listening; }

protected:
    afx_msg void OnLinkMessage(WPARAM number, LPARAM message);
    afx_msg void OnAppClosed(WPARAM slot, LPARAM);
    DECLARE_MESSAGE_MAP()
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    bool OnPortQuery(const CByteArray& message);
    void ShutdownSlots();

    EState m_state;
    UINT m_basePort;
    bool m_allowRemote;
    bool m_portsSet;
    int m_listening;
    CSlotListenSocket* m_slots[SLOT_COUNT];
    HANDLE m_quitEvent;
    HANDLE m_ready;
};
