#include "ChainHarness.h"
#include "PortQuery.h"
#include "TestPorts.h"
#include <stdio.h>
#include <atomic>
#include <vector>

namespace {
const char kPasswordVariable[] = "PBXSIM_PASSWORD";
// The server's settings dialog takes slot ports from 1025 to 5000; the chain stays
// above the server's default slots and the server tests' range (below 3100).
const unsigned kFirstPort = 3200, kLastPort = 4980, kPortStep = 20;

const char kServerValueFolder[] = "Application Directory";  // written by the server itself

// Unique among the harnesses of this Wine prefix: the process's id and a count. At
// most 32 letters, digits and '-', as an instance name must be.
std::string HarnessNamePrefix(DWORD processId) { return "chain-" + std::to_string(processId) + "-"; }

std::string NewHarnessName() {
  static std::atomic<unsigned> made{0};
  return HarnessNamePrefix(GetCurrentProcessId()) + std::to_string(++made);
}

std::string TempFolder() {
  char path[MAX_PATH] = "";
  DWORD length = GetTempPathA(MAX_PATH, path);
  if (length == 0 || length >= MAX_PATH) return ".\\";
  return path;
}

std::string SearchPath() {
  std::vector<char> path(GetEnvironmentVariableA("PATH", nullptr, 0) + 1, 0);
  GetEnvironmentVariableA("PATH", path.data(), (DWORD)path.size());
  return path.data();
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
}  // namespace

ChainHarness::ChainHarness() : ownName_(NewHarnessName()) {}

std::string ChainHarness::BinFolder() { return CHAIN_BIN_DIR; }

void ChainHarness::RemoveLeftoversOf(DWORD processId) {
  const std::string prefix = HarnessNamePrefix(processId);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((TempFolder() + prefix + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      ServerSettingsKey::RemoveInstanceKeys(found.cFileName);  // an own instance is named as its folder
      ServerFolder left;
      left.Adopt(TempFolder() + found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
}

std::string ChainHarness::WindowsBinFile(const std::string& name) { return WindowsPathOf(BinFolder() + "/" + name); }

bool ChainHarness::ChooseSocketPort(std::string& error) {
  if (options_.socketPort) {
    socketPort_ = options_.socketPort;
    return true;
  }
  // Reserved once per harness and kept across restarts: the lock stays with this
  // process, so no other test, in this build or another, starts a server on it.
  if (!reservedPort_) reservedPort_ = ReserveTestPortBlock(kFirstPort, kLastPort, kPortStep);
  socketPort_ = reservedPort_;
  if (!socketPort_) error = "no free range of slot ports";
  return socketPort_ != 0;
}

bool ChainHarness::Start(const ChainOptions& options, std::string& error) {
  Stop();
  options_ = options;
  std::string simulatorOptions = "--handler " + options.handler + " --baud " + std::to_string(options.baud);
  if (options.handler == "pbx")
    simulatorOptions +=
        " --data-set " + QuotedArgument(options.dataSet.empty() ? BinFolder() + "/demo-data-set.txt" : options.dataSet);
  simulatorOptions += " --password-env " + std::string(kPasswordVariable) + " " + options.simulatorOptions;
  simulator_.SetEnvironment(kPasswordVariable, options.password);
  if (!simulator_.Start(Trimmed(simulatorOptions), error)) {
    error = "simulator: " + error;
    return false;
  }
  if (simulator_.ComPort() <= 0) {
    error = "simulator: no COM port mapped (" + simulator_.ReadyLine() + ")";
    Stop();
    return false;
  }
  if (!PrepareServer(error) || !ChooseSocketPort(error) || !settings_.Set("ConnectionType", "0") ||
      !settings_.Set("SocketPort", std::to_string(socketPort_)) ||
      !settings_.Set("ComPort", options.port == PortChoice::CommandLineOnly
                                    ? std::string()
                                    : "COM" + std::to_string(simulator_.ComPort()))) {
    if (error.empty()) error = "cannot write the server's settings";
    Stop();
    return false;
  }
  if (!StartServer(error)) {
    Stop();
    return false;
  }
  return true;
}

// The server's instance, its settings key and its program folder.
bool ChainHarness::PrepareServer(std::string& error) {
  ownInstance_ = !options_.instance.has_value();
  instance_ = ownInstance_ ? ownName_ : *options_.instance;
  settings_.UseKey(instance_.empty() ? ServerSettingsKey::kKeyName : ServerSettingsKey::InstanceKeyName(instance_));
  if (!folder_.Make(WindowsPathOf(BinFolder()), TempFolder() + ownName_, error)) return false;
  if (options_.serverTrace) {
    HANDLE trace = CreateFileA(ServerFile("trace.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (trace == INVALID_HANDLE_VALUE) {
      error = "cannot switch the server's trace on";
      return false;
    }
    CloseHandle(trace);
  }
  // The server records its folder in its settings at every start.
  return settings_.Keep(kServerValueFolder);
}

bool ChainHarness::StartServer(std::string& error) {
  // The command line names the port and rate too, as an installation's shortcut would.
  std::string arguments = "/b" + std::to_string(options_.baud);
  if (options_.port != PortChoice::SettingOnly) arguments = "-" + std::to_string(simulator_.ComPort()) + " " + arguments;
  // The libraries it shares with the build's other programs, from the build's folder.
  std::vector<std::pair<std::string, std::string>> environment = {{"PATH", WindowsPathOf(BinFolder()) + ";" + SearchPath()}};
  if (!instance_.empty()) environment.push_back({"BRENLO_INSTANCE", instance_});
  if (!server_.Start(ServerFile("Brenlo.exe"), arguments, environment, error) ||
      !server_.WaitReady(QueryPort(), options_.serverReadyTimeoutMs, error)) {
    error = "server: " + error;
    server_.Kill();
    return false;
  }
  return true;
}

bool ChainHarness::RestartServer(std::string& error) {
  server_.Stop();
  return StartServer(error);
}

void ChainHarness::Stop() {
  server_.Stop();
  simulator_.Stop();
  settings_.Restore();
  if (ownInstance_) ServerSettingsKey::RemoveInstanceKeys(instance_);
  ownInstance_ = false;
  instance_.clear();
  folder_.Remove();
}

bool ChainHarness::CutLine(unsigned milliseconds) { return Ok(simulator_.Command("cut " + std::to_string(milliseconds))); }

bool ChainHarness::SetFaults(double corrupt, double drop, uint64_t seed) {
  char rates[64];
  snprintf(rates, sizeof rates, "%.6f", corrupt);
  std::string corruptText = rates;
  snprintf(rates, sizeof rates, "%.6f", drop);
  return Ok(simulator_.Command("seed " + std::to_string(seed))) && Ok(simulator_.Command("corrupt " + corruptText)) &&
         Ok(simulator_.Command("drop " + std::string(rates)));
}

bool ChainHarness::FaultsOff() { return Ok(simulator_.Command("faults off")); }
