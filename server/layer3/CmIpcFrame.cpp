/*
 * Packs slot requests into link frames and interprets received ones. A frame starts with three
 * words, low byte first: primitive, channel and data length. BuildData and BuildPrimitive check a
 * request, whose first byte is the channel, then leave the packing to Build.
 */
#include "CmIpcFrame.h"
#include "LinkValues.h"

BOOL CCmIpcFrame::Build(CByteArray& out, unsigned primitive, unsigned channel, const BYTE* data, int n)
{
    // Refused before out is touched, so the caller's array keeps its contents.
    if (n < 0 || n > MaxData)
        return FALSE;
    out.SetSize(HeaderSize + n);
    BYTE* p = out.GetData();
    p[0] = BYTE(primitive); p[1] = BYTE(primitive >> 8);
    p[2] = BYTE(channel);   p[3] = BYTE(channel >> 8);
    p[4] = BYTE(n);         p[5] = BYTE(n >> 8);
    if (n)
        memcpy(p + HeaderSize, data, n);
    return TRUE;
}

BOOL CCmIpcFrame::BuildData(CByteArray& out, const CByteArray& request)
{
    int n = int(request.GetSize()) - 1;
    // A request holding just the channel byte gives n = 0 and is refused.
    if (n <= 0 || n > MaxData)
        return FALSE;
    return Build(out, PrimData, request[0], request.GetData() + 1, n);
}

BOOL CCmIpcFrame::BuildPrimitive(CByteArray& out, const CByteArray& request)
{
    // Codes 20 to 25 map to primitives 0 to 5: 22 becomes primitive 2, without data.
    if (request.GetSize() < 3 || request[1] != 0 || request[2] < 20 || request[2] > 25)
        return FALSE;
    unsigned code = request[2];
    if (code == 20 || code == 21) {
        if (request.GetSize() < 7)  // the two words of the open are needed
            return FALSE;
        return Build(out, code - 20, request[0], request.GetData() + 3, 4);
    }
    return Build(out, code - 20, request[0], nullptr, 0);
}

// TRUE also covers overlong frames, which leave the channel state alone; only the two acks change
// it.
BOOL CCmIpcFrame::Classify(CCmIpcBytes frame)
{
    if (Length(frame) > MaxData)
        return TRUE;
    switch (Primitive(frame)) {
    case PrimOpenChannelAck:
        SetChannelState(int(Channel(frame)), CHANNEL_OPEN);
        return TRUE;
    case PrimCloseChannelAck:
        SetChannelState(int(Channel(frame)), CHANNEL_CLOSED);
        return TRUE;
    case PrimOpenChannel: case PrimOpenChannelNack: case PrimCloseChannel: case PrimCloseChannelNack:
    case PrimOpenChannelInd:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CCmIpcFrame::IsVersionFrame(CCmIpcBytes frame)
{
    return Primitive(frame) == PrimVersion && Channel(frame) == LinkChannel && Length(frame) <= 4;
}

BOOL CCmIpcFrame::IsVersionAccepted(CCmIpcBytes frame)
{
    // Both words must be present in the received bytes; a short frame is refused.
    if (frame.size < HeaderSize + 4 || Length(frame) < 4)
        return FALSE;
    // One matching word is enough: 1 and 3 pass, 2 and 3 do not.
    return Word(frame.data + 6) == 1 || Word(frame.data + 8) == 1;
}
