// A scripted manager for the tests: a blocking loopback TCP client that writes
// link frames and reads them back, every read bounded by a timeout.
#pragma once
#include <afx.h>  // brings winsock2.h in the right order
#include <vector>

class CManagerClient {
public:
    typedef std::vector<unsigned char> Bytes;

    CManagerClient();
    ~CManagerClient();
    bool Connect(unsigned short port);
    void Close();
    bool SendFrame(unsigned kind, const Bytes& payload);
    // The payload of the next frame; false on timeout, error or end of stream.
    bool ReadFrame(Bytes& payload, unsigned& kind, int timeoutMs = 5000);
    // True when the server closed the connection (end of stream) within the timeout.
    bool WaitClosedByServer(int timeoutMs = 5000);

private:
    bool ReadExactly(unsigned char* out, int n, int timeoutMs);
    SOCKET m_socket;
};

// The base of this test process's block of 20 loopback ports (the nine slots at
// base + 2i, one more at base + 18), reserved for the process (TestPorts.h), so
// that tests side by side, in this build or another, never share a port.
unsigned short TestBasePort();
