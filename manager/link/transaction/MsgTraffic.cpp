/*
 * Carries link traffic in both directions and keeps the two threads involved apart. The
 * transport's callbacks wrap each payload in a heap record and post it, with the number of its
 * connection, to the handler thread. There the owner's message map unwraps it, checks the number
 * and calls back in here to have the bytes taken apart, and the results go to the owner's answer
 * handlers. Outgoing data gets a four-byte header and goes to the CComm object, which is created
 * on first use. Owner and handler thread must both be set first: without either, incoming traffic
 * is freed unhandled.
 */
#include "MsgTraffic.h"
#include "Comm.h"
#include "DataCodes.h"
#include "IncMsgProcessor.h"
#include "LinkFrame.h"
#include "MsgTransHdl.h"

CMsgTraffic::CMsgTraffic() : m_pComm(NULL), m_pOwner(NULL), m_nHandlerThreadId(0), m_nClosedConnection(0) {}

BYTE* CLinkIncoming::Take(LPARAM lParam, int* pLength) {
    // The length is cleared before the null check, so the caller gets a defined length of 0
    // together with a NULL payload.
    CLinkIncoming* incoming = reinterpret_cast<CLinkIncoming*>(lParam);
    *pLength = 0;
    if (incoming == NULL)
        return NULL;
    BYTE* payload = incoming->payload;
    *pLength = incoming->length;
    // Deleting the record leaves the payload alone, because the struct has no destructor; from
    // here on the caller must free it with delete[].
    delete incoming;
    return payload;
}

CMsgTraffic::~CMsgTraffic() { delete m_pComm; }

CComm* CMsgTraffic::GetOrCreateComm() {
    if (m_pComm == NULL)
        m_pComm = new CComm;
    return m_pComm;
}

int CMsgTraffic::Connect(bool bProbe, bool bOpenChannel) {
    // With a probe the query goes to the configured port plus PROBE_PORT_OFFSET, and a result of 1
    // leaves bOpenChannel unused: the owner continues when the answer arrives. If the probe cannot
    // be sent, the ordinary connection is tried at once. Without a probe nothing is connected
    // here, so a connection must already be held.
    CComm* comm = GetOrCreateComm();
    if (bProbe) {
        CString server = comm->GetSettings().GetServer();
        int port = comm->GetSettings().GetPort();
        if (comm->ConnectOrStartServer(server, port + LinkControl::PROBE_PORT_OFFSET, this) && comm->SendPortQuery(0))
            return 1;
        if (!comm->Connect(this))
            return -1;
    }
    if (bOpenChannel)
        comm->SendOpenChannel();
    return 0;
}

void CMsgTraffic::BuildDataMessage(int nCode, const BYTE* pData, int nLength, BYTE* pOut) {
    // High byte first: a length of 300 is written as 0x01, 0x2C. Code and length must each fit 16
    // bits, and pOut must have room for nLength + HeaderSize bytes.
    pOut[0] = BYTE((nCode >> 8) & 0xFF);
    pOut[1] = BYTE(nCode & 0xFF);
    pOut[2] = BYTE((nLength >> 8) & 0xFF);
    pOut[3] = BYTE(nLength & 0xFF);
    if (nLength > 0 && pData != NULL)
        memcpy(pOut + HeaderSize, pData, nLength);
}

void CMsgTraffic::SendData(int nCode, BYTE* pData, int nLength) {
    if (nLength < 0)
        nLength = 0;
    BYTE* message = new BYTE[nLength + HeaderSize];
    BuildDataMessage(nCode, pData, nLength, message);
    // The block is freed whether or not there is a connection to send on, so the caller must not
    // touch it after the call.
    delete[] pData;
    if (m_pComm != NULL)
        m_pComm->Send(message, nLength + HeaderSize, CComm::Data);
    delete[] message;
}

// With no CComm there is nothing to close and this counts as success, while the send methods below
// report false in the same case. The object is kept after closing and serves the next connection.
bool CMsgTraffic::Disconnect() { return m_pComm == NULL || m_pComm->Close(); }

bool CMsgTraffic::SendCloseChannel() { return m_pComm != NULL && m_pComm->SendCloseChannel(); }

bool CMsgTraffic::SendCallWait() { return m_pComm != NULL && m_pComm->SendCallWait(""); }

bool CMsgTraffic::SendCallRelease() { return m_pComm != NULL && m_pComm->SendCallRelease(); }

void CMsgTraffic::Forward(UINT message, BYTE* pPayload, int nLength) {
    // The number is taken now and travels in wParam, because by the time the link thread handles
    // the message it may already hold another connection.
    LONG connection = CIncMsgProcessor::GetCallingConnectionSerial();
    CLinkIncoming* incoming = NULL;
    if (message != WM_LINK_INCOMING_CLOSED)
        incoming = new CLinkIncoming{pPayload, nLength};
    // After a successful post the record and payload belong to the link thread. Without a handler
    // thread, or when the post fails, nobody will receive them, so both are freed here, each on
    // its own.
    if (m_nHandlerThreadId == 0 ||
        !::PostThreadMessage(m_nHandlerThreadId, message, (WPARAM)connection, reinterpret_cast<LPARAM>(incoming))) {
        delete incoming;
        delete[] pPayload;
    }
}

bool CMsgTraffic::IsCurrentConnection(LONG nConnectionSerial) const {
    // Serial 0 matches no connection, even if the CComm object itself reports 0.
    return m_pComm != NULL && nConnectionSerial != 0 && nConnectionSerial == m_pComm->GetConnectionSerial();
}

bool CMsgTraffic::TakeCloseOf(LONG nConnectionSerial) {
    if (!IsCurrentConnection(nConnectionSerial) || nConnectionSerial == m_nClosedConnection)
        return false;
    // Noted before the caller handles the close, so a second report is refused: for connection 7
    // the first call stores 7 and returns true, the next returns false, and a later connection 8
    // passes again.
    m_nClosedConnection = nConnectionSerial;
    return true;
}

void CMsgTraffic::OnControlMessage(BYTE* pPayload, int nLength) { Forward(WM_LINK_INCOMING_CONTROL, pPayload, nLength); }

void CMsgTraffic::OnDataMessage(BYTE* pPayload, int nLength) { Forward(WM_LINK_INCOMING_DATA, pPayload, nLength); }

void CMsgTraffic::OnClose() { Forward(WM_LINK_INCOMING_CLOSED, NULL, 0); }

namespace {
// Low byte first, unlike the header of data messages: the bytes 0x34, 0x12 give 0x1234.
WORD ReadWordLE(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
}  // namespace

void CMsgTraffic::HandleControl(BYTE* pPayload, int nLength) {
    TakeControlMessage(pPayload, nLength);
    delete[] pPayload;
}

void CMsgTraffic::TakeControlMessage(const BYTE* pPayload, int nLength) {
    // A message shorter than the fields its handler reads is dropped.
    if (m_pOwner == NULL || pPayload == NULL || nLength < 2)
        return;
    BYTE group = pPayload[0], code = pPayload[1];
    // Byte 2 is optional for most answers; a two-byte message counts as having argument 0.
    BYTE argument = nLength > 2 ? pPayload[2] : 0;
    using namespace LinkControl;
    if (group == GroupChannel) {
        switch (code) {
        case CTI_OPEN_CHN_ACK:
            m_pOwner->OnOpenChannelAnswer(code, argument, 0, 0);
            break;
        case OPEN_CHANNEL_NACK: {
            // The server sends its two data words only with the version refusal.
            WORD first = nLength >= 5 ? ReadWordLE(pPayload + 3) : 0;
            // The words lie at offsets 3 to 4 and 5 to 6, hence the minimum lengths 5 and 7. A
            // word that is not there is passed on as 0.
            WORD second = nLength >= 7 ? ReadWordLE(pPayload + 5) : 0;
            if (nLength >= 3)
                m_pOwner->OnOpenChannelAnswer(code, argument, first, second);
            break;
        }
        case CLOSE_CHANNEL:
            m_pOwner->OnServerCloseChannel();
            break;
        case CLOSE_CHANNEL_ACK:
        case CLOSE_CHANNEL_NACK:
            m_pOwner->OnCloseChannelAnswer(code);
            break;
        case OPEN_CHANNEL_IND:
            m_pOwner->OnChannelIndication();
            break;
        }
    } else if (group == GroupCall) {
        switch (code) {
        case CALL_WAIT_ACK:
        case CALL_WAIT_NACK:
            m_pOwner->OnCallWaitAnswer(code, argument);
            break;
        case CALL_RELEASE_ACK:
        case CALL_RELEASE_NACK:
            m_pOwner->OnCallReleaseAnswer(code, argument);
            break;
        }
    } else if (group == GroupPort && code == PORT_QUERY_ANSWER && nLength >= 3) {
        // Three bytes are required here because a missing argument would read as 0, which the
        // owner takes as leave to connect.
        m_pOwner->OnPortQueryAnswer(code, argument);
    }
}

void CMsgTraffic::DispatchData(BYTE* pPayload, int nLength) {
    TakeDataMessage(pPayload, nLength);
    // The handlers called above get pointers into this block, so they must copy whatever they want
    // to keep.
    delete[] pPayload;
}

void CMsgTraffic::TakeDataMessage(const BYTE* pPayload, int nLength) {
    if (m_pOwner == NULL || pPayload == NULL || nLength < HeaderSize)
        return;
    int code = (pPayload[0] << 8) | pPayload[1];
    int length = (pPayload[2] << 8) | pPayload[3];
    if (length > LINK_MAX_DATA_BYTES) {
        // No message of the telephone system holds more: the answer is refused.
        m_pOwner->OnOverlongAnswer(code);
        return;
    }
    // A message shorter than its length field counts as one without data.
    if (length <= 0 || nLength - HeaderSize < length)
        length = 0;
    // Only the announced bytes are passed on: with 20 bytes received and a length field of 10, the
    // 6 bytes after the data are ignored. With 12 received and 10 announced, only 8 could be data,
    // so the handler gets NULL and 0.
    m_pOwner->HandleDataMessage(code, length > 0 ? pPayload + HeaderSize : NULL, length);
}

void CMsgTraffic::HandleClose() {
    if (m_pOwner != NULL)
        m_pOwner->OnConnectionClosed();
}
