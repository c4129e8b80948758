// CSlotListenSocket: one of the nine listening slots and its manager connections.
// It lives on the channel manager's thread; every notice goes there as a thread
// message.
#pragma once
#include <afx.h>
#include <vector>
#include "AppSocket.h"
#include "ListenSocket.h"

class CSlotListenSocket : public CListenSocket {
public:
    CSlotListenSocket(DWORD channelManagerThread, int slotIndex);
    ~CSlotListenSocket() override;

    // Sends a copy of the frame (consumed) to every connection; -1 without one.
    int SendToAll(CByteArray* frame);
    // Sends the frame (consumed) to one connection of the slot; -1 when it is gone.
    int SendToConnection(UINT connectionId, CByteArray* frame);
    int CountConnections() const { return int(m_connections.size()); }
    void OnConnectionClosed(CAppSocket* connection);
    void DisconnectAll();
    void Shutdown();

protected:
    void OnAccept(int nErrorCode) override;

private:
    bool TakesSeveral() const;
    void RefusePending();

    std::vector<CAppSocket*> m_connections;
};
