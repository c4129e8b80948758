// The manager's core (tavrelcore.exe) as a child process driven step by step: each
// step is one line on its standard input, answered by its report lines and "end ok"
// or "end failed". The password reaches it through its environment only.
#pragma once
#include <winsock2.h>
#include <windows.h>

#include <string>
#include <vector>

class CoreProcess {
public:
    CoreProcess() = default;
    ~CoreProcess();
    CoreProcess(const CoreProcess&) = delete;
    CoreProcess& operator=(const CoreProcess&) = delete;

    // Starts tavrelcore with `options` (e.g. "--server 127.0.0.1:3100") in
    // steps-from-stdin mode; `password` is given as TAVREL_PASSWORD.
    bool Start(const std::string& options, const std::string& password, std::string& error);
    // Runs one step; `lines` gets its report lines. False when it failed or the core
    // did not answer within `timeoutMs`.
    bool Step(const std::string& step, std::vector<std::string>& lines, DWORD timeoutMs = 120000);
    // The two halves of Step, for a step during which the chain is disturbed.
    bool Send(const std::string& step);
    bool Await(std::vector<std::string>& lines, DWORD timeoutMs = 120000);
    // Ends the core (quit) and waits for it; its exit code, or -1.
    int Finish(DWORD timeoutMs = 30000);
    // Every line the core wrote so far.
    std::vector<std::string> Output();

private:
    static DWORD WINAPI ReadOutput(LPVOID self);
    bool NextLine(std::string& line, DWORD deadline);

    PROCESS_INFORMATION m_process{};
    HANDLE m_input = NULL, m_output = NULL, m_reader = NULL;
    HANDLE m_arrived = NULL;
    CRITICAL_SECTION m_lock;
    bool m_lockReady = false;
    std::string m_pending;               // output not yet split into lines
    std::vector<std::string> m_lines;    // every complete line
    size_t m_consumed = 0;               // lines handed out by Step
    bool m_ended = false;
};

// Runs tavrelcore once with `options` and the steps in order (one line each); the
// whole output. Used for the demonstration system's reference read.
std::vector<std::string> RunCore(const std::string& options, const std::vector<std::string>& steps,
                                 const std::string& password = std::string());
