// CAppSocket: one manager's connection. Received frames go to the channel manager
// as thread messages; frames to the manager are queued and written as the socket
// takes them, so a manager that stops reading never blocks the channel manager.
#pragma once
#include <afx.h>
#include <deque>
#include <vector>
#include "FrameReceiver.h"

class CSlotListenSocket;

class CAppSocket : public CAsyncSocket, public CFrameReceiver {
public:
    enum { MaxPendingBytes = 64 * 1024 };

    CAppSocket(CSlotListenSocket* slot, int slotIndex, UINT connectionId);

    // Queues the frame (consumed) and writes what the socket takes now. -1 when the
    // connection is gone or too far behind (its frames are then dropped).
    int SendFrame(CByteArray* frame);
    void Disconnect();

    int GetSlotIndex() const { return m_slotIndex; }
    UINT GetConnectionId() const { return m_connectionId; }

protected:
    void OnReceive(int nErrorCode) override;
    void OnSend(int nErrorCode) override;
    void OnClose(int nErrorCode) override;
    void OnFrame(int total) override;

private:
    void WritePending();

    CSlotListenSocket* m_slot;
    int m_slotIndex;
    UINT m_connectionId;
    std::vector<unsigned char> m_pending;
    bool m_closed;
};
