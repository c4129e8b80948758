/*
 * Accepts managers on one slot's port, sends them frames and owns their CAppSocket objects.
 * OnAccept adds a connection to m_connections; it leaves through OnConnectionClosed when the
 * manager closes, or through DisconnectAll when the server does. Both delete the object, but only
 * the first notifies the channel manager, and only once the last connection is gone. The send
 * methods take over the frame whatever their result.
 */
#include "SlotListenSocket.h"
#include "SlotMessages.h"
#include "Trace.h"
#include <algorithm>

// Slots 2, 5 and 7 take several managers; the other six take one at a time.
const BYTE g_slotTakesSeveral[SLOT_COUNT] = {0, 0, 1, 0, 0, 1, 0, 1, 0};

namespace {
UINT NextConnectionId()
{
    static LONG counter = 0;
    // InterlockedIncrement returns the new value, so ids start at 1 and 0 stays free for messages
    // without a connection.
    return UINT(InterlockedIncrement(&counter));
}
}  // namespace

CSlotListenSocket::CSlotListenSocket(DWORD channelManagerThread, int slotIndex)
    : CListenSocket(channelManagerThread, slotIndex)
{
}

CSlotListenSocket::~CSlotListenSocket() { Shutdown(); }

bool CSlotListenSocket::TakesSeveral() const
{
    return m_slotIndex >= 0 && m_slotIndex < SLOT_COUNT && g_slotTakesSeveral[m_slotIndex];
}

// A one-manager slot that is taken turns the newcomer away: accept and close at
// once, so the listener stays open and the first manager is not disturbed.
void CSlotListenSocket::RefusePending()
{
    CAsyncSocket refused;
    if (Accept(refused))
        refused.Close();
    Trace("Could not accept the socket using the port %d!", m_port);
}

void CSlotListenSocket::OnAccept(int)
{
    if (!TakesSeveral() && !m_connections.empty()) {
        RefusePending();
        return;
    }
    CAppSocket* connection = new CAppSocket(this, m_slotIndex, NextConnectionId());
    if (!Accept(*connection)) {
        Trace("Could not accept the socket using the port %d!", m_port);
        delete connection;
        return;
    }
    // An accepted socket inherits the listener's notifications: ask for its own.
    connection->AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE);
    BOOL keepAlive = TRUE;
    if (!connection->SetSockOpt(SO_KEEPALIVE, &keepAlive, sizeof keepAlive))
        Trace("SetSockOpt error: %X", GetLastError());
    m_connections.push_back(connection);
    Trace("Connection accepted using port %d!", m_port);
}

int CSlotListenSocket::SendToAll(CByteArray* frame)
{
    int result = -1;
    for (CAppSocket* connection : m_connections) {
        // SendFrame deletes the frame it gets, so each connection needs its own copy; the original
        // is deleted after the loop.
        CByteArray* copy = new CByteArray;
        copy->Copy(*frame);
        // One manager that fails does not keep the frame from the others.
        result = connection->SendFrame(copy);
    }
    delete frame;
    return result;
}

int CSlotListenSocket::SendToConnection(UINT connectionId, CByteArray* frame)
{
    for (CAppSocket* connection : m_connections)
        if (connection->GetConnectionId() == connectionId)
            return connection->SendFrame(frame);
    delete frame;
    return -1;
}

void CSlotListenSocket::OnConnectionClosed(CAppSocket* connection)
{
    Trace("One application on port %d has closed the connection!\n", m_port);
    auto found = std::find(m_connections.begin(), m_connections.end(), connection);
    if (found == m_connections.end())
        return;
    m_connections.erase(found);
    // This runs inside the connection's own OnClose, which must not touch its members once the
    // call returns.
    delete connection;
    if (m_connections.empty())
        ::PostThreadMessage(m_channelManagerThread, WM_CMIPC_APP_CLOSED, m_slotIndex, 0);
}

void CSlotListenSocket::DisconnectAll()
{
    if (!m_connections.empty())
        Trace("Applications disconnected from gateway on port %d!\n", m_port);
    for (CAppSocket* connection : m_connections) {
        // Closing a socket from this side does not call its OnClose, so the vector stays unchanged
        // during the loop and no WM_CMIPC_APP_CLOSED is posted.
        connection->Disconnect();
        delete connection;
    }
    m_connections.clear();
}

void CSlotListenSocket::Shutdown()
{
    DisconnectAll();
    if (m_hSocket != INVALID_SOCKET)
        Close();
}
