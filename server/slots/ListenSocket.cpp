/*
 * Opens one slot's listening port in three steps: create the socket, with retries, then listen,
 * then turn off send coalescing with TCP_NODELAY.
 */
#include "ListenSocket.h"
#include "Trace.h"

CListenSocket::CListenSocket(DWORD channelManagerThread, int slotIndex)
    : m_channelManagerThread(channelManagerThread), m_slotIndex(slotIndex), m_port(0), m_allowRemote(false)
{
}

UINT CListenSocket::CreateAndListen(UINT port, bool allowRemote, int tries)
{
    m_port = port;
    m_allowRemote = allowRemote;
    const char* address = allowRemote ? NULL : "127.0.0.1";
    // With 5 tries a port that stays taken costs 5 attempts and 4 sleeps, so the calling thread is
    // blocked for at least 4 seconds before it gets 0.
    for (int attempt = 0;; ++attempt) {
        if (Create(port, SOCK_STREAM, FD_ACCEPT | FD_CLOSE, address))
            break;
        Trace("Could not create a socket using the port %d!", port);
        if (attempt + 1 >= tries)
            return 0;
        Sleep(1000);
    }
    if (!Listen(5)) {
        Trace("Could not listen to the created socket using the port %d!", port);
        Close();
        return 0;
    }
    BOOL noDelay = TRUE;
    if (!SetSockOpt(TCP_NODELAY, &noDelay, sizeof noDelay, IPPROTO_TCP))
        return 0;
    return port;
}
