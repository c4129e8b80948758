// CSlotListenSocket: one of the nine listening slots and its manager connections.
// It lives on the channel manager's thread; every notice goes there as a thread
// message.
#pragma once
#include <afx.h>
#include <vector>
#include "AppSocket.h"

class CSlotListenSocket : public CAsyncSocket {
public:
    CSlotListenSocket(DWORD channelManagerThread, int slotIndex);
    ~CSlotListenSocket() override;

    // Listens on the port, on the loopback address unless remote managers are
    // allowed. The port, or 0 when the slot could not open it.
    UINT CreateAndListen(UINT port, bool allowRemote, int tries = 5);

    // Sends a copy of the frame (consumed) to every connection; -1 without one.
    int SendToAll(CByteArray* frame);
    // Sends the frame (consumed) to one connection of the slot; -1 when it is gone.
    int SendToConnection(UINT connectionId, CByteArray* frame);
    int CountConnections() const { return int(m_connections.size()); }
    void OnConnectionClosed(CAppSocket* connection);
    void DisconnectAll();
    void Shutdown();

    int GetSlotIndex() const { return m_slotIndex; }
    UINT GetPort() const { return m_port; }
    DWORD GetChannelManagerThread() const { return m_channelManagerThread; }

protected:
    void OnAccept(int nErrorCode) override;

private:
    bool TakesSeveral() const;
    void RefusePending();

    DWORD m_channelManagerThread;
    int m_slotIndex;
    UINT m_port;
    bool m_allowRemote;
    std::vector<CAppSocket*> m_connections;
};
