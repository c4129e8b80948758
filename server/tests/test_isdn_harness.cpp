/*
 * Runs the simulator as a child process and speaks to it in text lines over one loopback socket.
 * Start listens first and passes the port on the command line, so that the simulator connects
 * back; its READY line then yields the ISDN port. Answers and EVENT lines arrive mixed on that
 * socket: ReadLine cuts them out of a shared buffer, Command sets events aside while it looks for
 * its answer, and WaitEvent uses up those stored events before it reads more. Stop undoes whatever
 * Start got done, also after a failed start.
 */
#include "test_isdn_harness.h"
#include <stdlib.h>
#include <string.h>
#include <vector>

namespace {
// Turns /opt/pbxsim into Z:\opt\pbxsim, which is usable only where drive Z: stands for the Unix
// root.
std::string WindowsPath(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// Held as a static in Start, so Winsock is started once per process, at the first Start, however
// many simulators follow.
struct WinsockUp {
    WinsockUp()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
};
}  // namespace

CIsdnSimulator::~CIsdnSimulator() { Stop(); }

bool CIsdnSimulator::Start(const std::string& options, std::string& error)
{
    static WinsockUp winsock;
    m_listen = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    // The port in the address is still zero, which lets the system choose a free one; getsockname
    // then writes the chosen port back for the command line.
    if (bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_listen, 1) != 0
        || getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error = "cannot listen on loopback";
        return false;
    }
    std::string command = WindowsPath(PBXSIM_PATH) + " --com none --isdn-port 0 --events --lifetime 300 --connect 127.0.0.1:"
                          + std::to_string(ntohs(address.sin_port)) + " " + options;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // CreateProcessA takes a writable, zero-terminated buffer, hence the copy.
    std::vector<char> line(command.begin(), command.end());
    line.push_back(0);
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process)) {
        error = "cannot start " + command;
        // Without handles, Stop does not wait for a process that never started.
        m_process = PROCESS_INFORMATION{};
        return false;
    }
    fd_set set;
    FD_ZERO(&set);
    FD_SET(m_listen, &set);
    timeval wait{20, 0};
    // Bounds the wait to 20 seconds, since accept alone would block for good if the simulator
    // ended early. Winsock ignores the first argument of select.
    if (select(0, &set, nullptr, nullptr, &wait) != 1) {
        error = "the simulator did not connect";
        return false;
    }
    m_control = accept(m_listen, nullptr, nullptr);
    std::string ready;
    if (!ReadLine(ready, 10000) || ready.compare(0, 6, "READY ") != 0) {
        error = "the simulator said: " + ready;
        return false;
    }
    const char* isdn = strstr(ready.c_str(), "isdn=");
    // The number begins 5 characters on, behind "isdn=", and atoi stops at the first character
    // that is no digit. A missing entry gives 0, which counts as failure.
    m_isdnPort = isdn ? atoi(isdn + 5) : 0;
    if (!m_isdnPort)
        error = "no ISDN port in: " + ready;
    return m_isdnPort > 0;
}

bool CIsdnSimulator::ReadLine(std::string& line, DWORD timeoutMs)
{
    DWORD end = GetTickCount() + timeoutMs;
    for (;;) {
        // One recv may bring several lines or part of one. The rest stays buffered for the next
        // call, and a complete line is returned without touching the socket, even with no time
        // left.
        size_t newline = m_buffered.find('\n');
        if (newline != std::string::npos) {
            line = m_buffered.substr(0, newline);
            m_buffered.erase(0, newline + 1);
            return true;
        }
        // The unsigned difference stays right when the tick count wraps to zero; as a signed
        // number it turns negative once the end has passed.
        long left = long(end - GetTickCount());
        if (left <= 0 || m_control == INVALID_SOCKET)
            return false;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(m_control, &set);
        timeval wait{left / 1000, (left % 1000) * 1000};
        if (select(0, &set, nullptr, nullptr, &wait) != 1)
            return false;
        char buffer[2048];
        int n = recv(m_control, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        m_buffered.append(buffer, size_t(n));
    }
}

std::string CIsdnSimulator::Command(const std::string& command, DWORD timeoutMs)
{
    if (m_control == INVALID_SOCKET)
        return "";
    std::string text = command + "\n";
    send(m_control, text.data(), int(text.size()), 0);
    std::string line;
    // The time-out applies to each line anew, so events arriving in between prolong the wait for
    // the answer.
    while (ReadLine(line, timeoutMs)) {
        if (line.compare(0, 6, "EVENT ") != 0)
            return line;
        m_events.push_back(line.substr(6));
    }
    return "";
}

bool CIsdnSimulator::WaitEvent(const std::string& prefix, DWORD timeoutMs)
{
    DWORD end = GetTickCount() + timeoutMs;
    for (;;) {
        while (!m_events.empty()) {
            std::string event = m_events.front();
            // Events that do not match are dropped for good, so a test has to wait for events in
            // the order in which they arrive.
            m_events.pop_front();
            if (event.compare(0, prefix.size(), prefix) == 0)
                return true;
        }
        long left = long(end - GetTickCount());
        std::string line;
        if (left <= 0 || !ReadLine(line, DWORD(left)))
            return false;
        if (line.compare(0, 6, "EVENT ") == 0)
            m_events.push_back(line.substr(6));
    }
}

void CIsdnSimulator::Stop()
{
    if (m_control != INVALID_SOCKET) {
        // Asks the simulator to end by itself before the socket goes; only if it still runs 5
        // seconds later is it terminated.
        Command("quit", 3000);
        closesocket(m_control);
        m_control = INVALID_SOCKET;
    }
    if (m_listen != INVALID_SOCKET)
        closesocket(m_listen);
    m_listen = INVALID_SOCKET;
    if (m_process.hProcess) {
        if (WaitForSingleObject(m_process.hProcess, 5000) != WAIT_OBJECT_0)
            TerminateProcess(m_process.hProcess, 1);
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
        // With sockets and handles reset, a second Stop does nothing, as when the destructor runs
        // after a test has already called it.
        m_process = PROCESS_INFORMATION{};
    }
}
