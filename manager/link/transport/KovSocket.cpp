/*
 * Turns the received byte stream into frames. OnReceive feeds what arrived to the buffer, and Feed
 * takes frames off it until ParseFrame returns false, so a frame split over several receives stays
 * in the buffer until its last byte is there. Control and data frames reach the sink within that
 * same call.
 */
#include "KovSocket.h"
#include "LinkFrame.h"

CKovSocket::CKovSocket(COMM_EVENT* pSink) : m_pSink(pSink), m_buffer(1024), m_bParsing(false), m_bCloseReported(false) {}

CKovSocket::~CKovSocket() {}

void CKovSocket::Feed(const void* pBytes, int nLength) {
    if (nLength > 0)
        m_buffer.Append(pBytes, nLength);
    // A notification during frame handling leaves its bytes for the running loop.
    if (m_bParsing)
        return;
    m_bParsing = true;
    while (ParseFrame()) {
    }
    m_bParsing = false;
}

bool CKovSocket::ParseFrame() {
    if (m_buffer.GetSize() < CLinkFrameHeader::Size)
        return false;
    const BYTE* data = m_buffer.GetData();
    if (data[0] != CLinkFrameHeader::MagicByte0 || data[1] != CLinkFrameHeader::MagicByte1) {
        static const BYTE magic[2] = {CLinkFrameHeader::MagicByte0, CLinkFrameHeader::MagicByte1};
        int at = m_buffer.FindSequence(magic, 2, 0);
        if (at < 0)
            m_buffer.Clear();
        else
            m_buffer.DropFront(at);
        return false;
    }
    CLinkFrameHeader header = CLinkFrameHeader::Read(data);
    // header.length counts the payload alone, so a 50-byte payload needs Size + 50 bytes in the
    // buffer before anything is taken.
    int total = CLinkFrameHeader::Size + header.length;
    if (m_buffer.GetSize() < total)
        return false;
    // The payload is handed over in a copy: the sink may cause more bytes to be
    // appended (and the buffer to move) while it runs.
    CByteArray payload;
    payload.SetSize(header.length);
    if (header.length > 0)
        memcpy(payload.GetData(), data + CLinkFrameHeader::Size, header.length);
    // Dropped before the sink runs, so a nested Feed cannot lead to this frame being parsed twice.
    // The data pointer must not be used from here on.
    m_buffer.DropFront(total);
    if (m_pSink != NULL) {
        // A frame of any other kind is taken off the buffer and ignored.
        if (header.kind == Control)
            m_pSink->OnControlFrame(payload.GetData(), (int)payload.GetSize());
        else if (header.kind == Data)
            m_pSink->OnDataFrame(payload.GetData(), (int)payload.GetSize());
    }
    return true;
}

void CKovSocket::OnReceive(int) {
    BYTE bytes[512];
    // The CAsyncSocket version returns at once when nothing is there; the one in CSocket would
    // pump messages until data came.
    int n = CAsyncSocket::Receive(bytes, sizeof bytes);
    Feed(bytes, n > 0 ? n : 0);
}

void CKovSocket::OnClose(int) {
    if (m_bCloseReported)
        return;
    m_bCloseReported = true;
    if (m_pSink != NULL)
        m_pSink->OnConnectionClosed(0);
}

int CKovSocket::Send(const void* lpBuf, int nBufLen, int nFlags) { return CSocket::Send(lpBuf, nBufLen, nFlags); }
