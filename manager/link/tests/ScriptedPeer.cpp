#include <gtest/gtest.h>
#include "ScriptedPeer.h"
#include <sstream>
#include <iomanip>

namespace {
SOCKET Listen(int port) {
    SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons((u_short)port);
    if (::bind(s, (sockaddr*)&a, sizeof a) != 0 || ::listen(s, 4) != 0) {
        ::closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

std::string Hex(const Bytes& b) {
    std::ostringstream o;
    for (unsigned char c : b)
        o << std::hex << std::setw(2) << std::setfill('0') << (int)c << ' ';
    return o.str();
}
}  // namespace

CScriptedPeer::CScriptedPeer() : m_main(INVALID_SOCKET), m_probe(INVALID_SOCKET), m_connection(INVALID_SOCKET), m_port(0) {
    WSADATA wsa;
    ::WSAStartup(MAKEWORD(2, 2), &wsa);
    // Ports from the process id, so that test processes running side by side differ;
    // on a clash the next pair is tried.
    int base = 20000 + (int)(::GetCurrentProcessId() % 1500) * 16;
    for (int attempt = 0; attempt < 50 && m_port == 0; ++attempt, base += 16 * 97) {
        if (base > 60000)
            base -= 40000;
        SOCKET main = Listen(base);
        SOCKET probe = main != INVALID_SOCKET ? Listen(base + 14) : INVALID_SOCKET;
        if (main != INVALID_SOCKET && probe != INVALID_SOCKET) {
            m_main = main;
            m_probe = probe;
            m_port = base;
        } else {
            if (main != INVALID_SOCKET)
                ::closesocket(main);
        }
    }
}

CScriptedPeer::~CScriptedPeer() {
    Drop();
    CloseProbeSlot();
    CloseMainSlot();
}

void CScriptedPeer::CloseProbeSlot() {
    if (m_probe != INVALID_SOCKET)
        ::closesocket(m_probe);
    m_probe = INVALID_SOCKET;
}

void CScriptedPeer::CloseMainSlot() {
    if (m_main != INVALID_SOCKET)
        ::closesocket(m_main);
    m_main = INVALID_SOCKET;
}

bool CScriptedPeer::Accept(SOCKET listener, DWORD ms) {
    if (listener == INVALID_SOCKET)
        return false;
    fd_set set;
    FD_ZERO(&set);
    FD_SET(listener, &set);
    timeval tv = {(long)(ms / 1000), (long)((ms % 1000) * 1000)};
    if (::select(0, &set, NULL, NULL, &tv) != 1)
        return false;
    Drop();
    m_connection = ::accept(listener, NULL, NULL);
    return m_connection != INVALID_SOCKET;
}

bool CScriptedPeer::AcceptProbe(DWORD ms) { return Accept(m_probe, ms); }
bool CScriptedPeer::AcceptMain(DWORD ms) { return Accept(m_main, ms); }

bool CScriptedPeer::ReadExact(unsigned char* out, int n, DWORD ms) {
    DWORD start = ::GetTickCount();
    int got = 0;
    while (got < n) {
        DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= ms)
            return false;
        DWORD left = ms - elapsed;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(m_connection, &set);
        timeval tv = {(long)(left / 1000), (long)((left % 1000) * 1000)};
        if (::select(0, &set, NULL, NULL, &tv) != 1)
            return false;
        int r = ::recv(m_connection, (char*)out + got, n - got, 0);
        if (r <= 0)
            return false;
        got += r;
    }
    return true;
}

bool CScriptedPeer::ReadFrame(Bytes& frame, DWORD ms) {
    frame.assign(6, 0);
    if (m_connection == INVALID_SOCKET || !ReadExact(frame.data(), 6, ms))
        return false;
    int length = frame[2] | (frame[3] << 8);
    frame.resize(6 + length);
    return length == 0 || ReadExact(frame.data() + 6, length, ms);
}

::testing::AssertionResult CScriptedPeer::ExpectFrame(const Bytes& expected, DWORD ms) {
    Bytes frame;
    if (!ReadFrame(frame, ms))
        return ::testing::AssertionFailure() << "no frame; expected " << Hex(expected);
    if (frame != expected)
        return ::testing::AssertionFailure() << "got " << Hex(frame) << "expected " << Hex(expected);
    return ::testing::AssertionSuccess();
}

void CScriptedPeer::SendRaw(const Bytes& bytes) {
    if (m_connection != INVALID_SOCKET && !bytes.empty())
        ::send(m_connection, (const char*)bytes.data(), (int)bytes.size(), 0);
}

Bytes CScriptedPeer::Frame(int kind, const Bytes& payload) {
    Bytes frame = {0xA3, 0xFF, (unsigned char)payload.size(), (unsigned char)(payload.size() >> 8), (unsigned char)kind, 0};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

Bytes CScriptedPeer::DataPayload(int code, const Bytes& data) {
    Bytes payload = {(unsigned char)(code >> 8), (unsigned char)code, (unsigned char)(data.size() >> 8),
                     (unsigned char)data.size()};
    payload.insert(payload.end(), data.begin(), data.end());
    return payload;
}

void CScriptedPeer::SendControl(const Bytes& payload) { SendRaw(Frame(0, payload)); }

void CScriptedPeer::SendData(int code, const Bytes& data) { SendRaw(Frame(1, DataPayload(code, data))); }

void CScriptedPeer::Drop() {
    if (m_connection != INVALID_SOCKET) {
        ::shutdown(m_connection, SD_BOTH);
        ::closesocket(m_connection);
    }
    m_connection = INVALID_SOCKET;
}

bool CScriptedPeer::WaitForClose(DWORD ms) {
    if (m_connection == INVALID_SOCKET)
        return true;
    unsigned char byte;
    DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < ms) {
        fd_set set;
        FD_ZERO(&set);
        FD_SET(m_connection, &set);
        timeval tv = {0, 100000};
        if (::select(0, &set, NULL, NULL, &tv) == 1) {
            int r = ::recv(m_connection, (char*)&byte, 1, 0);
            if (r <= 0)
                return true;
        }
    }
    return false;
}

bool CScriptedPeer::ExpectSilence(DWORD ms) {
    if (m_connection == INVALID_SOCKET)
        return true;
    fd_set set;
    FD_ZERO(&set);
    FD_SET(m_connection, &set);
    timeval tv = {(long)(ms / 1000), (long)((ms % 1000) * 1000)};
    return ::select(0, &set, NULL, NULL, &tv) == 0;
}
