/*
 * Cuts a byte stream into frames with two states. SeekHeader drops bytes until the buffer starts
 * with a plausible header, saves it in m_header and goes on to CollectFrame, which waits for the
 * whole frame, passes it to OnFrame and switches back. The two call each other until no complete
 * frame is left, and m_busy keeps a nested Feed from starting a second pass over the same buffer.
 */
#include "FrameReceiver.h"

namespace {
const unsigned char kMagic[2] = {CLinkFrameHeader::MagicByte0, CLinkFrameHeader::MagicByte1};
}

CFrameReceiver::CFrameReceiver() : m_buffer(InitialCapacity), m_seekingHeader(true), m_busy(false)
{
    memset(m_header, 0, sizeof m_header);
}

void CFrameReceiver::Feed(const void* bytes, int n)
{
    if (m_seekingHeader)
        SeekHeader(bytes, n);
    else
        CollectFrame(bytes, n);
}

void CFrameReceiver::SeekHeader(const void* bytes, int n)
{
    if (n > 0)
        m_buffer.Append(bytes, n);
    if (m_busy)
        return;
    m_busy = true;
    while (m_buffer.GetSize() >= CLinkFrameHeader::Size) {
        const unsigned char* data = m_buffer.GetData();
        // A length no frame has is no header: collecting it would hold up to 64 KB
        // and every frame after it.
        if (data[0] == kMagic[0] && data[1] == kMagic[1]
            && CLinkFrameHeader::Read(data).length <= LINK_MAX_DATA_PAYLOAD) {
            memcpy(m_header, data, CLinkFrameHeader::Size);
            m_seekingHeader = false;
            // CollectFrame returns early while m_busy is set, so the flag is released first. The
            // bytes are already buffered, hence the call without data.
            m_busy = false;
            CollectFrame(nullptr, 0);
            return;
        }
        // The search starts at offset 1: from 0 it would find a header just rejected for its
        // length again and loop forever.
        int start = m_buffer.FindSequence(kMagic, 2, 1);
        if (start < 0) {
            m_buffer.Clear();
            break;
        }
        m_buffer.Assign(data + start, m_buffer.GetSize() - start);
    }
    m_busy = false;
}

void CFrameReceiver::CollectFrame(const void* bytes, int n)
{
    if (n > 0)
        m_buffer.Append(bytes, n);
    if (m_busy)
        return;
    m_busy = true;
    int total = CLinkFrameHeader::Read(m_header).length + CLinkFrameHeader::Size;
    if (m_buffer.GetSize() < total) {
        m_busy = false;
        return;
    }
    OnFrame(total);
    // Measured after OnFrame, so bytes that a nested Feed appended during the call are kept and
    // parsed next.
    int rest = m_buffer.GetSize() - total;
    if (rest > 0)
        m_buffer.Assign(m_buffer.GetData() + total, rest);
    else
        m_buffer.Clear();
    m_seekingHeader = true;
    m_busy = false;
    if (rest > 0)
        SeekHeader(nullptr, 0);
}

CByteArray* CFrameReceiver::CheckFrame(const unsigned char* frame, int total, BYTE slot, bool& isControl)
{
    if (total <= CLinkFrameHeader::Size)
        return nullptr;
    CLinkFrameHeader header = CLinkFrameHeader::Read(frame);
    if (header.length == 0 || header.length + CLinkFrameHeader::Size != total)
        return nullptr;
    // Any kind whose low byte is not 0 counts as data; the high byte is ignored.
    isControl = (header.kind & 0xFF) == 0;
    CByteArray* message = new CByteArray;
    // A payload of 3 bytes gives a message of 4: the slot, then the payload without its header.
    message->SetSize(1 + header.length);
    BYTE* out = message->GetData();
    out[0] = slot;
    memcpy(out + 1, frame + CLinkFrameHeader::Size, header.length);
    return message;
}
