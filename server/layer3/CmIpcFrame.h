// CCmIpcFrame: the frame between layer 3 and the telephone system, carried
// unchanged by both transports: u16 primitive, u16 channel, u16 length (all
// little-endian), then length data bytes (at most 250).
#pragma once
#include <afx.h>

enum ECmIpcPrimitive {
    PrimOpenChannel = 0, PrimOpenChannelAck = 1, PrimOpenChannelNack = 2, PrimCloseChannel = 3,
    PrimCloseChannelAck = 4, PrimCloseChannelNack = 5, PrimData = 6, PrimVersion = 8,
    PrimOpenChannelInd = 9, PrimStart = 10
};

// The received bytes of one frame, wherever they lie (a CByteArray, or a block the
// mutation tests place right before an inaccessible page).
struct CCmIpcBytes {
    CCmIpcBytes(const CByteArray& a) : data(a.GetData()), size(int(a.GetSize())) {}
    CCmIpcBytes(const BYTE* d, int n) : data(d), size(n) {}
    const BYTE* data;
    int size;
};

struct CCmIpcFrame {
    enum { HeaderSize = 6, MaxData = 250, LinkChannel = 255 };

    static unsigned Word(const BYTE* p) { return unsigned(p[0] | (p[1] << 8)); }
    static unsigned Primitive(CCmIpcBytes f) { return f.size >= HeaderSize ? Word(f.data) : 0xFFFF; }
    static unsigned Channel(CCmIpcBytes f) { return f.size >= HeaderSize ? Word(f.data + 2) : 0xFFFF; }
    static unsigned Length(CCmIpcBytes f) { return f.size >= HeaderSize ? Word(f.data + 4) : 0; }

    // Writes header and data into out; FALSE (out untouched) when the data is too long.
    static BOOL Build(CByteArray& out, unsigned primitive, unsigned channel, const BYTE* data, int n);

    // [slot, data...] -> CTI_DATA frame; FALSE for no or too many data bytes.
    static BOOL BuildData(CByteArray& out, const CByteArray& request);
    // [slot, group, code, arguments] -> channel primitive; FALSE for anything but
    // group 0 codes 20 to 25 or when the words of an open are missing.
    static BOOL BuildPrimitive(CByteArray& out, const CByteArray& request);
    // TRUE when the received frame goes to the channel manager as a primitive; marks
    // channels opened or closed by the system's acknowledgements.
    static BOOL Classify(CCmIpcBytes frame);
    static BOOL IsVersionFrame(CCmIpcBytes frame);
    static BOOL IsVersionAccepted(CCmIpcBytes frame);
};
