// One TCP connection from the stand-in to the simulator's ISDN listener on
// 127.0.0.1: a call it places, a call it takes, or a listener waiting for one.
// Blocks go out whole; received blocks are collected without blocking.
#pragma once
#include <winsock2.h>
#include "IsdnBlock.h"
#include <deque>

class CLineConnection {
public:
    CLineConnection() = default;
    ~CLineConnection();
    CLineConnection(const CLineConnection&) = delete;
    CLineConnection& operator=(const CLineConnection&) = delete;

    // Connects to the simulator's port on the loopback address; false when nobody listens.
    bool Connect(unsigned short port);
    bool IsOpen() const { return m_socket != INVALID_SOCKET; }
    // Sends one encoded block; a failed send closes the connection.
    bool Send(const std::vector<uint8_t>& block);
    // Reads what has arrived; false when the peer closed the connection or broke the stream.
    bool Receive();
    // The next whole block received, if any.
    bool NextBlock(isdnline::Block& block) { return m_reader.Next(block); }
    void Close();
    SOCKET Socket() const { return m_socket; }

private:
    SOCKET m_socket = INVALID_SOCKET;
    isdnline::BlockReader m_reader;
};

// The simulator's ISDN port: the environment variable CAPI_STANDIN_PORT, else 3190.
unsigned short SimulatorIsdnPort();
