// CKovSocket: the manager's end of the TCP connection to the communication server.
// It collects arriving bytes in a CByteBuffer and cuts them into frames, which it
// hands to its frame sink. It lives on the socket thread, which alone uses it.
#pragma once
#include <afx.h>
#include "ByteBuffer.h"
#include "CommEvent.h"

class CKovSocket : public CSocket {
public:
    explicit CKovSocket(COMM_EVENT* pSink);
    virtual ~CKovSocket();

    // Appends received bytes and takes every whole frame off the buffer.
    void Feed(const void* pBytes, int nLength);
    // Takes at most one frame off the front of the buffer; true when it did.
    bool ParseFrame();

    const CByteBuffer& GetBuffer() const { return m_buffer; }

    void OnReceive(int nErrorCode) override;
    void OnClose(int nErrorCode) override;
    int Send(const void* lpBuf, int nBufLen, int nFlags = 0) override;

private:
    COMM_EVENT* m_pSink;
    CByteBuffer m_buffer;
    bool m_bParsing;
    // The close of a connection is reported once: Wine may signal it again after a
    // write on the closed connection, and a second report would be taken for the
    // loss of a later connection.
    bool m_bCloseReported;
};
