// CListenSocket: a listening socket of the server that belongs to one slot of the
// channel manager: the thread its notices go to, the slot's index and its port.
// CSlotListenSocket adds the slot's manager connections.
#pragma once
#include <afx.h>

class CListenSocket : public CAsyncSocket {
public:
    CListenSocket(DWORD channelManagerThread, int slotIndex);

    // Listens on the port, on the loopback address unless remote managers are
    // allowed; creating the socket is tried `tries` times, a second apart. The
    // port, or 0 when it could not be opened.
    UINT CreateAndListen(UINT port, bool allowRemote, int tries = 5);

    int GetSlotIndex() const { return m_slotIndex; }
    UINT GetPort() const { return m_port; }
    DWORD GetChannelManagerThread() const { return m_channelManagerThread; }

protected:
    DWORD m_channelManagerThread;
    int m_slotIndex;
    UINT m_port;
    bool m_allowRemote;
};
