// libFuzzer target: SL_DRV's HDLC decoder on any line octets, with the frame store
// exactly as large as the decoder may fill (the address sanitizer sees one octet
// more). Checks what the byte level relies on: the stored count stays within the
// store, and a complete frame's length is its count less the FCS.
#include "HdlcFraming.h"
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t>* store = new std::vector<uint8_t>(hdlc::kMaxStored);
    hdlc::Decoder decoder;
    decoder.Rearm(store->data());
    while (size > 0) {
        unsigned used = decoder.Decode(data, unsigned(size));
        if (used == 0 || used > size)
            abort();
        if (decoder.count > hdlc::kMaxStored)
            abort();
        if ((decoder.status & hdlc::kComplete) && decoder.count >= 2 && decoder.frameLength + 2u != decoder.count)
            abort();
        data += used;
        size -= used;
        if (decoder.status & (hdlc::kComplete | hdlc::kFcsError | hdlc::kShortFrame))
            decoder.Rearm(store->data());  // the byte level takes the frame and rearms
    }
    delete store;
    return 0;
}
