/*
 * Runs the simulator as a child process and talks to it in text lines over a loopback socket.
 * Start listens, launches the program with the port to connect to and waits for its READY line;
 * after that Command sends a line and reads until the answer, and Stop asks the program to quit.
 * ReadLine does all the receiving, and events that arrive during a command are queued for
 * WaitEvent. Answers do not say which command they belong to, so lateAnswers_ counts the ones
 * still owed.
 */
#include "PbxSimulator.h"
#include "ScopedEnvironment.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const DWORD kConnectTimeoutMs = 20000;
const DWORD kReadyTimeoutMs = 10000;
const DWORD kQuitTimeoutMs = 5000;

struct WinsockUp {
  WinsockUp() {
    WSADATA d;
    WSAStartup(MAKEWORD(2, 2), &d);
  }
};

}  // namespace

std::string WindowsPathOf(const std::string& unixPath) {
  // Wine shows the Unix root as drive Z:, so /opt/sim becomes Z:\opt\sim.
  std::string p = "Z:" + unixPath;
  for (char& c : p) {
    if (c == '/') c = '\\';
  }
  return p;
}

std::string QuotedArgument(const std::string& text) {
  // Paths here carry no quotes of their own; a backslash before the closing quote is
  // the only one that needs doubling.
  std::string quoted = "\"" + text;
  if (!text.empty() && text.back() == '\\') quoted += '\\';
  return quoted + "\"";
}

std::string PbxSimulator::DefaultProgram() { return PBXSIM_PATH; }

PbxSimulator::~PbxSimulator() { Stop(); }

// Counts from the next start on, as the list is applied only around the launch. Setting a name
// again replaces its value.
void PbxSimulator::SetEnvironment(const std::string& name, const std::string& value) {
  for (auto& v : environment_) {
    if (v.first == name) {
      v.second = value;
      return;
    }
  }
  environment_.push_back({name, value});
}

bool PbxSimulator::StartProcess(const std::string& commandLine, std::string& error) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  // CreateProcessA wants a writable, zero-terminated buffer.
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back(0);
  // Must live until CreateProcessA has returned: the child is given no environment block and so
  // inherits this process's variables.
  ScopedEnvironment scoped(environment_);
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_)) {
    error = "cannot start " + program_ + " (error " + std::to_string(GetLastError()) + ")";
    // Leaves no handle behind for Running or Stop to use.
    process_ = PROCESS_INFORMATION{};
    return false;
  }
  return true;
}

bool PbxSimulator::Start(const std::string& options, std::string& error) {
  // Winsock is started once, on the first call, ahead of any socket call.
  static WinsockUp winsock;
  Stop();
  // Cleared after Stop, not before, because its quit command can still queue events or raise
  // lateAnswers_.
  buffered_.clear();
  ready_.clear();
  events_.clear();
  lateAnswers_ = 0;
  com_ = 0;
  listen_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname then puts the chosen one into addr for
  // the command line.
  addr.sin_port = 0;
  int len = sizeof addr;
  if (listen_ == INVALID_SOCKET || bind(listen_, (sockaddr*)&addr, sizeof addr) != 0 || listen(listen_, 1) != 0 ||
      getsockname(listen_, (sockaddr*)&addr, &len) != 0) {
    error = "cannot listen on loopback";
    CloseSockets();
    return false;
  }
  // Stays empty without a WINEPREFIX, and the option is then left out.
  char prefix[1024] = "";
  GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix);
  std::string command = QuotedArgument(WindowsPathOf(program_)) + " --connect 127.0.0.1:" +
                        std::to_string(ntohs(addr.sin_port)) + " --idle-limit 600";
  if (prefix[0]) command += " --wineprefix " + QuotedArgument(prefix);
  command += " " + options;
  if (!StartProcess(command, error)) {
    CloseSockets();
    return false;
  }
  fd_set set;
  FD_ZERO(&set);
  FD_SET(listen_, &set);
  timeval tv{(long)(kConnectTimeoutMs / 1000), 0};
  // accept alone would block for good if the program never connected.
  if (select(0, &set, nullptr, nullptr, &tv) != 1) {
    error = "the simulator did not connect";
    Stop();
    return false;
  }
  control_ = accept(listen_, nullptr, nullptr);
  if (!ReadLine(ready_, kReadyTimeoutMs) || ready_.compare(0, 6, "READY ") != 0) {
    error = "the simulator said: " + ready_;
    Stop();
    return false;
  }
  com_ = ReadyNumber("com");
  return true;
}

int PbxSimulator::ReadyNumber(const std::string& name) const {
  // The leading space and the equals sign make the whole name match: "com" finds 7 in "READY
  // com=7" but nothing in " telecom=7". A missing name gives 0.
  std::string key = " " + name + "=";
  size_t at = ready_.find(key);
  return at == std::string::npos ? 0 : atoi(ready_.c_str() + at + key.size());
}

bool PbxSimulator::ReadLine(std::string& line, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    // Buffered text is searched before the clock is read, so a line already received is returned
    // even with no time left. What follows the newline stays for the next call.
    size_t nl = buffered_.find('\n');
    if (nl != std::string::npos) {
      line = buffered_.substr(0, nl);
      buffered_.erase(0, nl + 1);
      return true;
    }
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= timeoutMs || control_ == INVALID_SOCKET) return false;
    const long left = (long)(timeoutMs - elapsed);
    fd_set set;
    FD_ZERO(&set);
    FD_SET(control_, &set);
    // 2500 ms become 2 s and 500000 microseconds.
    timeval tv{left / 1000, (left % 1000) * 1000};
    const int ready = select(0, &set, nullptr, nullptr, &tv);
    if (ready == 0) continue;  // a wait that ended early waits on until the time is up
    if (ready < 0) {
      if (WSAGetLastError() == WSAEINTR) continue;
      fprintf(stderr, "pbxsim control: select failed (error %d)\n", WSAGetLastError());
      return false;
    }
    char buf[2048];
    int n = recv(control_, buf, sizeof buf, 0);
    if (n <= 0) {
      fprintf(stderr, "pbxsim control: the connection %s\n",
              n == 0 ? "was closed by the simulator" : ("failed (error " + std::to_string(WSAGetLastError()) + ")").c_str());
      return false;
    }
    buffered_.append(buf, (size_t)n);
  }
}

// Relies on answers coming in the order of the commands. After one command that timed out, the
// next non-event line is dropped and the one after it counts as the answer.
bool PbxSimulator::IsAnswerToLastCommand(const std::string& line) {
  if (lateAnswers_ == 0) return true;
  --lateAnswers_;
  fprintf(stderr, "pbxsim control: a late answer to an earlier command passed over: %.60s\n", line.c_str());
  return false;
}

std::string PbxSimulator::Command(const std::string& command, DWORD timeoutMs) {
  if (control_ == INVALID_SOCKET) return "";
  std::string c = command + "\n";
  if (send(control_, c.data(), (int)c.size(), 0) != (int)c.size()) return "";
  const DWORD start = GetTickCount();
  std::string line;
  // One deadline covers the whole wait, so a stream of events cannot prolong it.
  for (DWORD elapsed = 0; elapsed < timeoutMs && ReadLine(line, timeoutMs - elapsed);
       elapsed = GetTickCount() - start) {
    if (line.compare(0, 6, "EVENT ") == 0) events_.push_back(line.substr(6));
    else if (IsAnswerToLastCommand(line)) return line;
  }
  // The command's first word only: a value it sets is nobody else's to read.
  ++lateAnswers_;
  // Wine gives a native program no process handle to ask whether it still runs.
  fprintf(stderr, "pbxsim control: no answer to \"%s\" within %lu ms%s\n", command.substr(0, command.find(' ')).c_str(),
          (unsigned long)(GetTickCount() - start),
          !process_.hProcess ? "" : Running() ? " (the simulator runs)" : " (the simulator has ended)");
  return "";
}

// Takes events in order and discards those before the match, so waiting for a later event loses
// the earlier ones. Queued events are looked at before the time, so a timeout of 0 just checks the
// queue.
bool PbxSimulator::WaitEvent(const std::string& prefix, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    while (!events_.empty()) {
      bool match = events_.front().compare(0, prefix.size(), prefix) == 0;
      events_.pop_front();
      if (match) return true;
    }
    DWORD elapsed = GetTickCount() - start;
    std::string line;
    if (elapsed >= timeoutMs || !ReadLine(line, timeoutMs - elapsed)) return false;
    if (line.compare(0, 6, "EVENT ") == 0) events_.push_back(line.substr(6));
    else IsAnswerToLastCommand(line);
  }
}

std::string PbxSimulator::StatText(const std::string& name) {
  std::string stats = Command("stats");
  std::string key = " " + name + "=";
  size_t at = stats.find(key);
  if (at == std::string::npos) return "";
  size_t start = at + key.size();
  // For the last entry no space follows; the count is then huge and substr stops at the end of the
  // line.
  return stats.substr(start, stats.find(' ', start) - start);
}

long long PbxSimulator::Stat(const std::string& name) {
  std::string text = StatText(name);
  // -1 means that the name was absent or no answer came; text that is not a number gives 0.
  return text.empty() ? -1 : atoll(text.c_str());
}

bool PbxSimulator::Running() const {
  // A wait of zero that times out means the process has not ended yet.
  return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

void PbxSimulator::CloseSockets() {
  if (control_ != INVALID_SOCKET) closesocket(control_);
  control_ = INVALID_SOCKET;
  if (listen_ != INVALID_SOCKET) closesocket(listen_);
  listen_ = INVALID_SOCKET;
}

// Each step checks its handle first, so this may run twice or before any Start.
void PbxSimulator::Stop() {
  if (control_ != INVALID_SOCKET) Command("quit", kQuitTimeoutMs);
  CloseSockets();  // the end of its control input ends it too
  if (process_.hProcess) {
    if (WaitForSingleObject(process_.hProcess, kQuitTimeoutMs) != WAIT_OBJECT_0) {
      TerminateProcess(process_.hProcess, 1);
      // TerminateProcess only starts the ending, hence a second wait before the handles are
      // closed.
      WaitForSingleObject(process_.hProcess, kQuitTimeoutMs);
    }
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = PROCESS_INFORMATION{};
  }
  com_ = 0;
}
