// The telephone-system simulator seen from a Windows test: starts the native pbxsim
// program (it maps a pseudo-terminal as a free COM port of this Wine prefix), talks
// to it over a loopback control connection (one command a line, one answer a line)
// and stops it again, bounded at every step.
#pragma once
#include <winsock2.h>
#include <windows.h>
#include <deque>
#include <string>
#include <utility>
#include <vector>

class PbxSimulator {
public:
  PbxSimulator() = default;
  ~PbxSimulator();
  PbxSimulator(const PbxSimulator&) = delete;
  PbxSimulator& operator=(const PbxSimulator&) = delete;

  // Path of the native program (the build's <build>/host/pbxsim unless changed).
  static std::string DefaultProgram();
  void SetProgram(const std::string& unixPath) { program_ = unixPath; }
  // A variable given to the simulator only (e.g. its log-in password), never on its
  // command line.
  void SetEnvironment(const std::string& name, const std::string& value);

  // Starts pbxsim with extra options (as on its command line); false with a reason
  // when it did not come up. The simulator ends with its control connection, and by
  // itself after 600 s in which nothing came from the test or the line (one left
  // behind), unless the options say otherwise (--idle-limit S); a test may run as long
  // as it keeps using it.
  bool Start(const std::string& options, std::string& error);
  // Sends one command and returns its answer line. Empty when the simulator does not
  // answer within the time (the error output says so). EVENT lines that come in
  // between are kept for WaitEvent. The simulator answers in order: an answer that
  // comes after its command's time is taken as that command's and passed over, never
  // as the answer to a later command.
  std::string Command(const std::string& command, DWORD timeoutMs = 10000);
  // Waits for an EVENT line (with --events or "events on") that begins with the text
  // after "EVENT "; takes it and the ones before it. True when it came in time.
  bool WaitEvent(const std::string& prefix, DWORD timeoutMs = 10000);
  // One number of the "stats" answer; -1 when absent.
  long long Stat(const std::string& name);
  // One field of the "stats" answer as text; empty when absent.
  std::string StatText(const std::string& name);
  int ComPort() const { return com_; }
  const std::string& ReadyLine() const { return ready_; }
  // A number of the READY line ("com", "isdn"); 0 when absent.
  int ReadyNumber(const std::string& name) const;
  bool Running() const;
  // Asks it to quit, waits a bounded time, then ends it by force.
  void Stop();

private:
  bool ReadLine(std::string& line, DWORD timeoutMs);
  // Takes a line that is not an EVENT: false when it was the late answer of a command
  // that had run out of time.
  bool IsAnswerToLastCommand(const std::string& line);
  bool StartProcess(const std::string& commandLine, std::string& error);
  void CloseSockets();

  std::string program_ = DefaultProgram();
  std::vector<std::pair<std::string, std::string>> environment_;
  SOCKET listen_ = INVALID_SOCKET, control_ = INVALID_SOCKET;
  PROCESS_INFORMATION process_{};
  std::string buffered_, ready_;
  std::deque<std::string> events_;
  int com_ = 0;
  int lateAnswers_ = 0;  // commands whose answers did not come within their time
};

// A Unix path as Wine sees it on drive Z:.
std::string WindowsPathOf(const std::string& unixPath);
// One command-line argument in quotes, so that a path with spaces stays one argument.
std::string QuotedArgument(const std::string& text);
