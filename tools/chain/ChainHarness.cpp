#include "ChainHarness.h"
#include "PortQuery.h"
#include "TestPorts.h"
#include <stdio.h>

namespace {
const char kPasswordVariable[] = "PBXSIM_PASSWORD";
// The server's settings dialog takes slot ports from 1025 to 5000; the chain stays
// above the server's default slots and the server tests' range (below 3100).
const unsigned kFirstPort = 3200, kLastPort = 4980, kPortStep = 20;

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
}  // namespace

std::string ChainHarness::BinFolder() { return CHAIN_BIN_DIR; }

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
  settings_.UseKey(options.instance.empty() ? ServerSettingsKey::kKeyName
                                            : ServerSettingsKey::InstanceKeyName(options.instance));
  if (!ChooseSocketPort(error) || !settings_.Set("ConnectionType", "0") ||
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

bool ChainHarness::StartServer(std::string& error) {
  // The command line names the port and rate too, as an installation's shortcut would.
  std::string arguments = "/b" + std::to_string(options_.baud);
  if (options_.port != PortChoice::SettingOnly) arguments = "-" + std::to_string(simulator_.ComPort()) + " " + arguments;
  std::vector<std::pair<std::string, std::string>> environment;
  if (!options_.instance.empty()) environment.push_back({"BRENLO_INSTANCE", options_.instance});
  if (!server_.Start(WindowsBinFile("Brenlo.exe"), arguments, environment, error) ||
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
