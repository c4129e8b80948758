// A receiver of the server connection's messages that only frees them: for a
// connection whose answers nobody reads (tests, a start-up probe).
#pragma once
#include "BrenloMsgInterface.h"

class CNullMsgInterface : public CBrenloMsgInterface {
public:
    void OnControlMessage(BYTE* p, int) override { delete[] p; }
    void OnDataMessage(BYTE* p, int) override { delete[] p; }
    void OnClose() override {}
};
