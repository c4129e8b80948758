/*
 * Runs the core as a child on two pipes and matches its output to the steps sent. Start launches
 * the child and a reader thread, which splits the output into m_lines under m_lock and signals
 * m_arrived. Send writes a step, and Await takes lines through NextLine until an end line, with
 * m_consumed marking where the next answer begins. Lines already taken stay in m_lines, so Output
 * can return the whole run. Start comes first because it creates the lock that the others use.
 */
#include "CoreProcess.h"

#include <ChainHarness.h>

#include <cstring>

namespace {

// This process's environment plus NAME=VALUE, as a block for CreateProcess.
std::string EnvironmentWith(const std::string& name, const std::string& value)
{
    std::string block;
    LPCH strings = ::GetEnvironmentStringsA();
    for (LPCH p = strings; p && *p; p += std::strlen(p) + 1) {
        // Windows ignores case in variable names, so an inherited entry is dropped whatever its
        // case. Comparing the "=" too keeps longer names that merely begin with this one.
        if (_strnicmp(p, (name + "=").c_str(), name.size() + 1) != 0)
            block.append(p).push_back('\0');
    }
    if (strings)
        ::FreeEnvironmentStringsA(strings);
    block.append(name + "=" + value).push_back('\0');
    // A second null after the last entry marks the end of an environment block.
    block.push_back('\0');
    return block;
}

} // namespace

CoreProcess::~CoreProcess()
{
    // Finish waits for the reader thread before the lock it uses is deleted. After an earlier
    // Finish this call returns at once.
    Finish(5000);
    if (m_lockReady)
        ::DeleteCriticalSection(&m_lock);
}

bool CoreProcess::Start(const std::string& options, const std::string& password, std::string& error)
{
    ::InitializeCriticalSection(&m_lock);
    m_lockReady = true;
    // An auto-reset event stays signalled until a wait takes it, so a line that arrives just
    // before NextLine starts waiting still wakes it.
    m_arrived = ::CreateEvent(NULL, FALSE, FALSE, NULL);
    // Both pipes are created inheritable, then the two ends kept here are made private. Otherwise
    // the child would hold a write end of its own input and would not see it close.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), NULL, TRUE};
    // These copies are closed after the launch: while this process held childOutput, ReadFile
    // would not report the end of output when the core exits.
    HANDLE childInput = NULL, childOutput = NULL;
    if (!::CreatePipe(&childInput, &m_input, &inherit, 0) || !::CreatePipe(&m_output, &childOutput, &inherit, 0)) {
        error = "no pipes";
        return false;
    }
    ::SetHandleInformation(m_input, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(m_output, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    startup.hStdError = childOutput;
    const std::string program = ChainHarness::BinFolder() + "/tavrelcore.exe";
    std::string commandLine = "\"" + WindowsPathOf(program) + "\" " + options + " --steps-from-stdin";
    std::string environment = EnvironmentWith("TAVREL_PASSWORD", password);
    const BOOL started = ::CreateProcessA(NULL, &commandLine[0], NULL, NULL, TRUE, CREATE_NO_WINDOW, &environment[0],
                                          NULL, &startup, &m_process);
    // What is left of the password in this process is overwritten at once.
    ::SecureZeroMemory(&environment[0], environment.size());
    ::CloseHandle(childInput);
    ::CloseHandle(childOutput);
    if (!started) {
        error = "cannot start " + program;
        return false;
    }
    m_reader = ::CreateThread(NULL, 0, ReadOutput, this, 0, NULL);
    return m_reader != NULL;
}

DWORD WINAPI CoreProcess::ReadOutput(LPVOID parameter)
{
    CoreProcess* self = static_cast<CoreProcess*>(parameter);
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(self->m_output, buffer, sizeof buffer, &read, NULL) && read > 0) {
        ::EnterCriticalSection(&self->m_lock);
        // A read may stop in the middle of a line, so the remainder waits in m_pending until its
        // newline arrives.
        self->m_pending.append(buffer, read);
        size_t end;
        while ((end = self->m_pending.find('\n')) != std::string::npos) {
            std::string line = self->m_pending.substr(0, end);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            self->m_lines.push_back(line);
            self->m_pending.erase(0, end + 1);
        }
        ::LeaveCriticalSection(&self->m_lock);
        ::SetEvent(self->m_arrived);
    }
    ::EnterCriticalSection(&self->m_lock);
    // Set after the last lines are stored, so NextLine can stop waiting for a core that has gone
    // instead of using up its time-out.
    self->m_ended = true;
    ::LeaveCriticalSection(&self->m_lock);
    ::SetEvent(self->m_arrived);
    return 0;
}

bool CoreProcess::NextLine(std::string& line, DWORD deadline)
{
    for (;;) {
        ::EnterCriticalSection(&m_lock);
        const bool have = m_consumed < m_lines.size();
        if (have)
            line = m_lines[m_consumed++];
        // Read under the same lock as the line count: no line left and m_ended set means that none
        // will follow.
        const bool ended = m_ended;
        ::LeaveCriticalSection(&m_lock);
        if (have)
            return true;
        const DWORD now = ::GetTickCount();
        // The signed difference copes with a wrapped tick count: deadline 5 and now 4294967291
        // leave 10 ms. A signal without an unread line just leads to another pass with the time
        // that remains.
        if (ended || static_cast<LONG>(deadline - now) <= 0)
            return false;
        ::WaitForSingleObject(m_arrived, deadline - now);
    }
}

bool CoreProcess::Step(const std::string& step, std::vector<std::string>& lines, DWORD timeoutMs)
{
    lines.clear();
    if (!Send(step)) {
        lines.push_back("(the core does not take " + step + ")");
        return false;
    }
    return Await(lines, timeoutMs);
}

bool CoreProcess::Send(const std::string& step)
{
    const std::string text = step + "\n";
    DWORD written = 0;
    return m_input && ::WriteFile(m_input, text.data(), static_cast<DWORD>(text.size()), &written, NULL);
}

bool CoreProcess::Await(std::vector<std::string>& lines, DWORD timeoutMs)
{
    // Lines carry no mark of their step, so an answer that comes after a time-out is read by the
    // next Await.
    lines.clear();
    const DWORD deadline = ::GetTickCount() + timeoutMs;
    std::string line;
    while (NextLine(line, deadline)) {
        if (line == "end ok")
            return true;
        if (line == "end failed")
            return false;
        lines.push_back(line);
    }
    lines.push_back("(no answer from the core)");
    return false;
}

int CoreProcess::Finish(DWORD timeoutMs)
{
    // Also the result of a second call, since m_process is cleared below.
    if (!m_process.hProcess)
        return -1;
    if (m_input) {
        DWORD written = 0;
        ::WriteFile(m_input, "quit\n", 5, &written, NULL);
        ::CloseHandle(m_input);
        m_input = NULL;
    }
    // A core that ignores both "quit" and the closed input is ended by force, and 3 is then its
    // exit code.
    if (::WaitForSingleObject(m_process.hProcess, timeoutMs) != WAIT_OBJECT_0)
        ::TerminateProcess(m_process.hProcess, 3);
    ::WaitForSingleObject(m_process.hProcess, 5000);
    DWORD code = static_cast<DWORD>(-1);
    ::GetExitCodeProcess(m_process.hProcess, &code);
    // The reader is waited for before m_output is closed, because it reads from that handle and
    // may still be storing the last lines.
    if (m_reader) {
        ::WaitForSingleObject(m_reader, 5000);
        ::CloseHandle(m_reader);
        m_reader = NULL;
    }
    ::CloseHandle(m_process.hProcess);
    ::CloseHandle(m_process.hThread);
    m_process = PROCESS_INFORMATION{};
    if (m_output) {
        ::CloseHandle(m_output);
        m_output = NULL;
    }
    if (m_arrived) {
        ::CloseHandle(m_arrived);
        m_arrived = NULL;
    }
    return static_cast<int>(code);
}

std::vector<std::string> CoreProcess::Output()
{
    ::EnterCriticalSection(&m_lock);
    std::vector<std::string> lines = m_lines;
    ::LeaveCriticalSection(&m_lock);
    return lines;
}

std::vector<std::string> RunCore(const std::string& options, const std::vector<std::string>& steps,
                                 const std::string& password)
{
    CoreProcess core;
    std::string error;
    if (!core.Start(options, password, error))
        return {"error " + error};
    std::vector<std::string> lines;
    // A failed step ends the run, as later steps build on earlier ones; the lines written up to
    // then are still returned.
    for (const std::string& step : steps)
        if (!core.Step(step, lines))
            break;
    core.Finish();
    return core.Output();
}
