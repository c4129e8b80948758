// CBrenloMsgInterface: what the transport delivers to the link's message layer.
// The payloads of the first two are heap blocks (new BYTE[]) that the
// implementation takes over and frees.
#pragma once
#include <windows.h>

class CBrenloMsgInterface {
public:
    virtual void OnControlMessage(BYTE* pPayload, int nLength) = 0;
    virtual void OnDataMessage(BYTE* pPayload, int nLength) = 0;
    virtual void OnClose() = 0;
    virtual ~CBrenloMsgInterface() = default;
};
