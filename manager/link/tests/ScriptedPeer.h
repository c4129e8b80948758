// A scripted stand-in for the communication server on loopback: it listens on a
// base port and on base + 14 (the probe slot), and plays the server's side of an
// exchange byte for byte from the test's own thread.
#pragma once
#include <winsock2.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

class CScriptedPeer {
public:
    CScriptedPeer();
    ~CScriptedPeer();

    int GetPort() const { return m_port; }
    // Stops listening on the probe slot (connections to it are refused).
    void CloseProbeSlot();
    void CloseMainSlot();

    // Accepts the next connection on the probe slot or the main slot.
    bool AcceptProbe(DWORD ms = 10000);
    bool AcceptMain(DWORD ms = 10000);

    // Reads one whole frame (header and payload) from the current connection.
    bool ReadFrame(Bytes& frame, DWORD ms = 10000);
    // Reads a frame and compares it with the expected bytes.
    ::testing::AssertionResult ExpectFrame(const Bytes& expected, DWORD ms = 10000);
    void SendRaw(const Bytes& bytes);
    void SendControl(const Bytes& payload);
    void SendData(int code, const Bytes& data);
    // Closes the current connection from the server side.
    void Drop();
    // True when the manager closed the current connection (EOF) within ms.
    bool WaitForClose(DWORD ms = 10000);
    // True when nothing arrives within ms.
    bool ExpectSilence(DWORD ms);

    static Bytes Frame(int kind, const Bytes& payload);
    static Bytes DataPayload(int code, const Bytes& data);

private:
    bool Accept(SOCKET listener, DWORD ms);
    bool ReadExact(unsigned char* out, int n, DWORD ms);

    SOCKET m_main;
    SOCKET m_probe;
    SOCKET m_connection;
    int m_port;
};
