// The telephone-system simulator's ISDN side, seen from a Windows test: starts the
// native pbxsim with its ISDN listener on a free loopback port, talks to it over a
// loopback control connection (one command a line, one answer a line) and keeps
// the EVENT lines it reports unasked, so a test can wait for one.
#pragma once
#include <winsock2.h>
#include <windows.h>
#include <deque>
#include <string>

class CIsdnSimulator {
public:
    CIsdnSimulator() = default;
    ~CIsdnSimulator();
    CIsdnSimulator(const CIsdnSimulator&) = delete;
    CIsdnSimulator& operator=(const CIsdnSimulator&) = delete;

    // Starts pbxsim (no COM port, events on) with extra options; false with a reason.
    bool Start(const std::string& options, std::string& error);
    // The port of its ISDN listener (from its READY line).
    int IsdnPort() const { return m_isdnPort; }
    // Sends one command and returns its answer line (empty on time-out).
    std::string Command(const std::string& command, DWORD timeoutMs = 10000);
    // Waits for an EVENT line that begins with the text (after "EVENT "); true when it came.
    bool WaitEvent(const std::string& prefix, DWORD timeoutMs = 10000);
    void Stop();

private:
    bool ReadLine(std::string& line, DWORD timeoutMs);

    SOCKET m_listen = INVALID_SOCKET, m_control = INVALID_SOCKET;
    PROCESS_INFORMATION m_process{};
    std::string m_buffered;
    std::deque<std::string> m_events;
    int m_isdnPort = 0;
};
