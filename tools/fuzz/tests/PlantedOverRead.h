// A copy of the server's frame check with a fault planted on purpose: it trusts
// the length the header announces when that is longer than the bytes received, and
// copies that many. The mutation tests must catch the read past the input's end
// (under Wine by the guard-page heap, natively by the address sanitizer); nothing
// else uses this copy.
#pragma once
#include "LinkFrame.h"
#include <cstring>
#include <vector>

inline bool PlantedCheckFrame(const uint8_t* frame, int total, std::vector<uint8_t>& message)
{
    if (total < CLinkFrameHeader::Size)
        return false;
    CLinkFrameHeader header = CLinkFrameHeader::Read(frame);
    if (header.length == 0 || header.length + CLinkFrameHeader::Size < total)  // planted: should be !=
        return false;
    message.resize(header.length);
    memcpy(message.data(), frame + CLinkFrameHeader::Size, header.length);
    return true;
}
