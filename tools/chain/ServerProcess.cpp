#include "ServerProcess.h"
#include "PortQuery.h"
#include "ScopedEnvironment.h"

namespace {
const DWORD kProbeTimeoutMs = 1000;
const DWORD kProbePauseMs = 100;
const DWORD kKillWaitMs = 5000;
}  // namespace

ServerProcess::ServerProcess() = default;

ServerProcess::~ServerProcess() { Stop(); }

namespace {
// A job that ends its processes when its last handle closes.
HANDLE NewBindingJob() {
  HANDLE job = CreateJobObjectA(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (job && !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    CloseHandle(job);
    job = nullptr;
  }
  return job;
}
}  // namespace

bool ServerProcess::Start(const std::string& windowsPath, const std::string& arguments,
                          const std::vector<std::pair<std::string, std::string>>& environment, std::string& error) {
  Stop();
  std::string folder = windowsPath.substr(0, windowsPath.find_last_of("\\/"));
  std::string command = "\"" + windowsPath + "\"" + (arguments.empty() ? "" : " " + arguments);
  std::vector<char> line(command.begin(), command.end());
  line.push_back(0);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  ScopedEnvironment scoped(environment);
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, folder.c_str(), &si,
                      &process_)) {
    error = "cannot start " + windowsPath + " (error " + std::to_string(GetLastError()) + ")";
    process_ = PROCESS_INFORMATION{};
    return false;
  }
  // Without the job (not offered) the server still runs; it is only not bound.
  job_ = NewBindingJob();
  if (job_) AssignProcessToJobObject(job_, process_.hProcess);
  ResumeThread(process_.hThread);
  return true;
}

bool ServerProcess::WaitReady(unsigned short queryPort, DWORD timeoutMs, std::string& error) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < timeoutMs) {
    if (!Running()) {
      DWORD code = 0;
      if (process_.hProcess) GetExitCodeProcess(process_.hProcess, &code);
      error = "the server ended before it answered (exit code " + std::to_string(code) +
              "; another instance running, or its language database or settings missing?)";
      return false;
    }
    if (AskPortQuery(queryPort, kProbeTimeoutMs) >= 0) return true;
    // Nothing to wait on but the process itself: its end cuts the pause short.
    WaitForSingleObject(process_.hProcess, kProbePauseMs);
  }
  error = "the server's query slot " + std::to_string(queryPort) + " did not answer within " +
          std::to_string(timeoutMs) + " ms";
  return false;
}

bool ServerProcess::Running() const {
  return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool ServerProcess::Stop(DWORD timeoutMs) {
  if (!process_.hProcess) return true;
  bool endedByItself = true;
  if (Running()) {
    PostThreadMessageA(process_.dwThreadId, WM_QUIT, 0, 0);
    if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
      endedByItself = false;
      TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, kKillWaitMs);
    }
  }
  Forget();
  return endedByItself;
}

void ServerProcess::Kill() {
  if (!process_.hProcess) return;
  TerminateProcess(process_.hProcess, 1);
  WaitForSingleObject(process_.hProcess, kKillWaitMs);
  Forget();
}

// The job goes with the process: a job keeps the processes it held, and with them the
// program files they ran from, which then cannot be removed.
void ServerProcess::Forget() {
  if (process_.hProcess) CloseHandle(process_.hProcess);
  if (process_.hThread) CloseHandle(process_.hThread);
  process_ = PROCESS_INFORMATION{};
  if (job_) CloseHandle(job_);
  job_ = nullptr;
}
