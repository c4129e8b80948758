#include "LineConnection.h"
#include <stdlib.h>

namespace {
const unsigned short kDefaultPort = 3190;
const DWORD kSendWaitMs = 2000;
}  // namespace

unsigned short SimulatorIsdnPort()
{
    char text[16] = "";
    // The result is the text's length, 0 for a missing variable, or the needed size when text is
    // too small, so only a value that fits is parsed. A value of 70000 gives the default port.
    DWORD n = GetEnvironmentVariableA("CAPI_STANDIN_PORT", text, sizeof text);
    int port = (n > 0 && n < sizeof text) ? atoi(text) : 0;
    return (port > 0 && port < 65536) ? (unsigned short)port : kDefaultPort;
}

CLineConnection::~CLineConnection() { Close(); }

bool CLineConnection::Connect(unsigned short port)
{
    Close();
    // Half a block left from an earlier connection would spoil the framing of the new stream.
    m_reader = isdnline::BlockReader();
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        closesocket(s);
        return false;
    }
    BOOL noDelay = TRUE;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
    u_long nonBlocking = 1;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    m_socket = s;
    return true;
}

bool CLineConnection::Send(const std::vector<uint8_t>& block)
{
    if (m_socket == INVALID_SOCKET || block.empty())
        return false;
    size_t sent = 0;
    DWORD start = GetTickCount();
    while (sent < block.size()) {
        int n = send(m_socket, reinterpret_cast<const char*>(block.data() + sent), int(block.size() - sent), 0);
        if (n > 0) {
            sent += size_t(n);
            continue;
        }
        // A full send buffer on loopback clears quickly; a peer that reads nothing
        // for this long is treated as gone.
        if (WSAGetLastError() != WSAEWOULDBLOCK || GetTickCount() - start > kSendWaitMs) {
            // Part of the block may be out already, and the peer could not find where the next one
            // starts, so the connection cannot be kept.
            Close();
            return false;
        }
        fd_set writable;
        FD_ZERO(&writable);
        FD_SET(m_socket, &writable);
        timeval wait{0, 10000};
        select(0, nullptr, &writable, nullptr, &wait);
    }
    return true;
}

bool CLineConnection::Receive()
{
    if (m_socket == INVALID_SOCKET)
        return false;
    for (;;) {
        char buffer[4096];
        int n = recv(m_socket, buffer, sizeof buffer, 0);
        if (n > 0) {
            m_reader.Append(reinterpret_cast<const uint8_t*>(buffer), size_t(n));
            if (n < int(sizeof buffer))
                break;
            continue;
        }
        if (n < 0 && WSAGetLastError() == WSAEWOULDBLOCK)
            break;
        // Blocks that arrived before the close stay in the reader and can still be taken.
        return false;  // closed by the peer, or broken
    }
    return !m_reader.Broken();
}

void CLineConnection::Close()
{
    if (m_socket != INVALID_SOCKET)
        closesocket(m_socket);
    m_socket = INVALID_SOCKET;
}
