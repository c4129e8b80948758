// CFrameReceiver: the receive path of one manager connection. TCP delivers a byte
// stream; this collects it, skips bytes that cannot start a frame, cuts out every
// complete frame and hands it to OnFrame while it still lies at the buffer's front.
#pragma once
#include <afx.h>
#include "ByteBuffer.h"
#include "LinkFrame.h"

class CFrameReceiver {
public:
    enum { InitialCapacity = 1024 };

    CFrameReceiver();
    virtual ~CFrameReceiver() = default;

    // Feeds received bytes (n may be 0): every frame they complete reaches OnFrame,
    // in order, before this returns.
    void Feed(const void* bytes, int n);

    // The frame check: turns the total frame bytes at the buffer's front into the
    // channel manager's message [slot, payload...]. NULL when the frame is dropped
    // (empty payload or a length that does not match). isControl tells the kind.
    static CByteArray* CheckFrame(const unsigned char* frame, int total, BYTE slot, bool& isControl);

protected:
    // One complete frame of total bytes at the front of the receive buffer.
    virtual void OnFrame(int total) = 0;
    const CByteBuffer& GetReceiveBuffer() const { return m_buffer; }

private:
    void SeekHeader(const void* bytes, int n);
    void CollectFrame(const void* bytes, int n);

    CByteBuffer m_buffer;
    bool m_seekingHeader;
    bool m_busy;  // a nested notification only appends; the running pass sees the bytes
    unsigned char m_header[CLinkFrameHeader::Size];
};
