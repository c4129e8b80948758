/*
 * Carries link frames between one manager's socket and the channel manager's thread. Bytes read in
 * OnReceive go through Feed, which calls OnFrame for each complete frame; OnFrame posts the
 * checked payload together with the connection's id. In the other direction SendFrame appends to
 * m_pending and WritePending drains it, resumed by OnSend. Once m_closed is set, SendFrame refuses
 * every frame.
 */
#include "AppSocket.h"
#include "ManagerMessage.h"
#include "SlotListenSocket.h"
#include "SlotMessages.h"
#include "Trace.h"

CAppSocket::CAppSocket(CSlotListenSocket* slot, int slotIndex, UINT connectionId)
    : m_slot(slot), m_slotIndex(slotIndex), m_connectionId(connectionId), m_closed(false)
{
}

void CAppSocket::OnReceive(int)
{
    unsigned char bytes[1024];
    int n = Receive(bytes, sizeof bytes);
    if (n > 0)
        Feed(bytes, n);
}

void CAppSocket::OnFrame(int total)
{
    bool isControl = false;
    CByteArray* checked = CheckFrame(GetReceiveBuffer().GetData(), total, BYTE(m_slotIndex), isControl);
    if (!checked)
        return;
    CManagerMessage* message = new CManagerMessage;
    message->Copy(*checked);
    delete checked;
    message->m_connectionId = m_connectionId;
    UINT number = isControl ? WM_CMIPC_APP_CONTROL : WM_CMIPC_APP_DATA;
    if (!::PostThreadMessage(m_slot->GetChannelManagerThread(), number, number,
                             reinterpret_cast<LPARAM>(static_cast<CByteArray*>(message))))
        delete message;
}

int CAppSocket::SendFrame(CByteArray* frame)
{
    int size = int(frame->GetSize());
    // The limit counts the queued bytes plus this frame: with 65000 queued, a frame of 536 bytes
    // just fits and one of 537 is refused. A frame is queued whole or not at all, so the stream is
    // never cut inside one.
    bool fits = !m_closed && m_pending.size() + size <= MaxPendingBytes;
    if (fits)
        m_pending.insert(m_pending.end(), frame->GetData(), frame->GetData() + size);
    delete frame;
    if (!fits)
        return -1;
    WritePending();
    return size;
}

void CAppSocket::WritePending()
{
    while (!m_pending.empty()) {
        int n = Send(m_pending.data(), int(m_pending.size()));
        if (n <= 0)
            return;  // would block: OnSend continues
        m_pending.erase(m_pending.begin(), m_pending.begin() + n);
    }
}

void CAppSocket::OnSend(int) { WritePending(); }

void CAppSocket::OnClose(int)
{
    m_closed = true;
    m_slot->OnConnectionClosed(this);  // deletes this
}

void CAppSocket::Disconnect()
{
    m_closed = true;
    Close();
}
