// libFuzzer target: the byte buffer that both the manager and the server collect a
// connection's bytes in, cut into frames by the link header the way both readers
// do it (search the magic, wait for header and payload, take the frame off).
#include "ByteBuffer.h"
#include "LinkFrame.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const uint8_t magic[2] = {CLinkFrameHeader::MagicByte0, CLinkFrameHeader::MagicByte1};
    CByteBuffer buffer(16);
    // The bytes arrive in two reads, split where the first octet says.
    size_t first = size ? data[0] % (size + 1) : 0;
    for (int part = 0; part < 2; ++part) {
        const uint8_t* p = part == 0 ? data : data + first;
        size_t n = part == 0 ? first : size - first;
        buffer.Append(p, int(n));
        for (;;) {
            if (buffer.GetSize() < CLinkFrameHeader::Size)
                break;
            const uint8_t* b = buffer.GetData();
            if (b[0] != magic[0] || b[1] != magic[1]) {
                int at = buffer.FindSequence(magic, 2, 0);
                if (at < 0) {
                    buffer.Clear();
                    break;
                }
                buffer.DropFront(at);
                continue;
            }
            int total = CLinkFrameHeader::Size + CLinkFrameHeader::Read(b).length;
            if (buffer.GetSize() < total)
                break;
            volatile uint8_t sink = 0;
            for (int i = 0; i < total; ++i)
                sink ^= buffer.GetData()[i];
            buffer.DropFront(total);
        }
    }
    return 0;
}
