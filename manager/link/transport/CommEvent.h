// COMM_EVENT: how the socket side reports frames and the closing of the connection.
// The payload pointer is valid only during the call; a receiver that keeps it copies it.
#pragma once
#include <windows.h>

class COMM_EVENT {
public:
    virtual void OnDataFrame(const BYTE* pPayload, int nLength) = 0;
    virtual void OnControlFrame(const BYTE* pPayload, int nLength) = 0;
    virtual void OnConnectionClosed(int nCode) = 0;
protected:
    ~COMM_EVENT() = default;
};
