// Loopback port blocks for test processes that run side by side: in one build, and in
// other builds on the same machine, since every Wine prefix shares the host's ports.
// A port picked from the process id alone is not enough: another test process (of
// another prefix, where ids repeat) or anything else on the machine may hold it, and a
// server that cannot listen retries each port for seconds, so a clash shows as a
// start-up stall far from its cause.
//
// A block is `step` ports from its base. The block's last port (base + step - 1) is its
// lock: the reserving process keeps it listening until it ends, so two processes that
// use this header never take one block, even when they try it at the same moment. Every
// other port of the block is checked free before the block is taken, so a block that
// something else uses (a running server, a client's ephemeral port, a closing
// connection) is passed over.
#pragma once
#include <winsock2.h>
#include <windows.h>

namespace testports {

inline SOCKET BindLoopback(unsigned port)
{
    SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return s;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

inline bool IsFree(unsigned port)
{
    SOCKET s = BindLoopback(port);
    if (s == INVALID_SOCKET)
        return false;
    ::closesocket(s);
    return true;
}

// Takes the block at `base`: its lock, then a check of every other port.
inline bool TryReserve(unsigned base, unsigned step)
{
    SOCKET lock = BindLoopback(base + step - 1);
    if (lock == INVALID_SOCKET || ::listen(lock, 1) != 0) {
        if (lock != INVALID_SOCKET)
            ::closesocket(lock);
        return false;
    }
    for (unsigned port = base; port < base + step - 1; ++port) {
        if (!IsFree(port)) {
            ::closesocket(lock);
            return false;
        }
    }
    return true;  // the lock stays open until the process ends
}

}  // namespace testports

// Reserves a free block of `step` ports with a base in [first, last) and returns the
// base; 0 when every block is taken. Start from the process id, so that processes
// side by side usually try different blocks first. Call once per process and keep the
// result: each call reserves another block.
inline unsigned short ReserveTestPortBlock(unsigned short first, unsigned short last, unsigned short step = 20)
{
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0)  // counted; left open for the lock
        return 0;
    const unsigned blocks = (unsigned(last) - first) / step;
    const unsigned start = ::GetCurrentProcessId() / 4 % blocks;  // Wine's ids step by 4
    for (unsigned i = 0; i < blocks; ++i) {
        unsigned base = first + ((start + i) % blocks) * step;
        if (testports::TryReserve(base, step))
            return static_cast<unsigned short>(base);
    }
    return 0;
}
