// The communication server program (Brenlo.exe) as a child process of a test: start
// with a command line, wait until its query slot answers, ask it to end or end it by
// force, every wait bounded.
#pragma once
#include <winsock2.h>  // before windows.h, for the files that also use sockets
#include <windows.h>
#include <string>
#include <utility>
#include <vector>

class ServerProcess {
public:
  ServerProcess();
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Starts the program with its own folder as the current one, with the environment
  // variables given (name, value) added to its environment.
  bool Start(const std::string& windowsPath, const std::string& arguments,
             const std::vector<std::pair<std::string, std::string>>& environment, std::string& error);
  // Waits until the port query on queryPort is answered; false with a reason when the
  // program ended or the time ran out.
  bool WaitReady(unsigned short queryPort, DWORD timeoutMs, std::string& error);
  bool Running() const;
  // Asks the program to end (its main thread's message loop ends, then its own
  // bounded exit runs); ends it by force when it is still there after timeoutMs.
  // True when it ended by itself.
  bool Stop(DWORD timeoutMs = 20000);
  // Ends it at once, as a crash would.
  void Kill();

private:
  void Forget();
  PROCESS_INFORMATION process_{};
  // The server is bound to this process's life: when the test ends in any way (a
  // crash, ctest's time-out), the job's handle closes and the server with it, so no
  // stray server is left running. One job per run of the server.
  HANDLE job_ = nullptr;
};
