/*
 * Speaks the link's frame format over a blocking loopback socket. SendFrame writes a 6-byte header
 * and the payload in one send; ReadFrame reads the header, takes the length from it and reads that
 * many bytes more. Both reads go through ReadExactly, which calls WaitReadable before each recv,
 * so a silent server ends in false and not in a hang.
 */
#include "ManagerClient.h"
#include <ws2tcpip.h>
#include "TestPorts.h"

CManagerClient::CManagerClient() : m_socket(INVALID_SOCKET)
{
    WSADATA data;
    // Winsock counts startups per process, so each client pairs its own WSAStartup with the
    // WSACleanup in its destructor.
    WSAStartup(MAKEWORD(2, 2), &data);
}

CManagerClient::~CManagerClient()
{
    Close();
    WSACleanup();
}

bool CManagerClient::Connect(unsigned short port)
{
    Close();
    m_socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

void CManagerClient::Close()
{
    if (m_socket != INVALID_SOCKET)
        closesocket(m_socket);
    m_socket = INVALID_SOCKET;
}

bool CManagerClient::SendFrame(unsigned kind, const Bytes& payload)
{
    // The length goes low byte first: 300 bytes are 0x012C, sent as 2C 01. Of kind only the low
    // byte is sent.
    Bytes frame = {0xA3, 0xFF, (unsigned char)(payload.size() & 0xFF), (unsigned char)(payload.size() >> 8),
                   (unsigned char)kind, 0};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return send(m_socket, reinterpret_cast<const char*>(frame.data()), int(frame.size()), 0) == int(frame.size());
}

namespace {
bool WaitReadable(SOCKET s, int timeoutMs)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    timeval wait = {timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    return select(0, &readable, NULL, NULL, &wait) == 1;
}
}  // namespace

bool CManagerClient::ReadExactly(unsigned char* out, int n, int timeoutMs)
{
    int got = 0;
    while (got < n) {
        // The timeout starts anew for each piece, so a frame that trickles in may take longer than
        // timeoutMs in total.
        if (!WaitReadable(m_socket, timeoutMs))
            return false;
        int r = recv(m_socket, reinterpret_cast<char*>(out + got), n - got, 0);
        if (r <= 0)
            return false;
        got += r;
    }
    return true;
}

bool CManagerClient::ReadFrame(Bytes& payload, unsigned& kind, int timeoutMs)
{
    unsigned char header[6];
    if (!ReadExactly(header, 6, timeoutMs) || header[0] != 0xA3 || header[1] != 0xFF)
        return false;
    int length = header[2] | (header[3] << 8);
    kind = header[4] | (header[5] << 8);
    payload.resize(length);
    return length == 0 || ReadExactly(payload.data(), length, timeoutMs);
}

bool CManagerClient::WaitClosedByServer(int timeoutMs)
{
    if (!WaitReadable(m_socket, timeoutMs))
        return false;
    char byte;
    // End of stream makes the socket readable too: recv then gives 0, or a negative value after a
    // reset. If data came instead, recv gives 1, the result is false and that byte is consumed.
    return recv(m_socket, &byte, 1, 0) <= 0;
}

unsigned short TestBasePort()
{
    // Below the ephemeral ports (32768 on) and the link tests' scripted peers (20000 on),
    // above the server's own default and the chain's range; reserved, not just picked.
    static const unsigned short base = ReserveTestPortBlock(5100, 20000);
    return base;
}
