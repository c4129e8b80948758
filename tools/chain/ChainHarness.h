// The serial chain for end-to-end tests and the benchmark: the telephone-system
// simulator (pbxsim) on a pseudo-terminal mapped as a COM port, the communication
// server (Brenlo.exe) configured for that port and a free socket port, and the
// means to disturb them mid-run. Managers connect to 127.0.0.1:SocketPort().
//
// The server runs as a side-by-side instance (its own mutex and settings key), so the
// user's normal server and settings are left alone; but one Brenlo.exe per program
// folder runs at a time (it holds its language database), so a test program using
// this harness must hold the ctest resource lock brenlo_instance (add_chain_test in
// ChainTesting.cmake does that).
#pragma once
#include "PbxSimulator.h"
#include "ServerProcess.h"
#include "ServerSettingsKey.h"
#include <stdint.h>
#include <string>

// Where the server learns the simulator's COM port.
enum class PortChoice { SettingAndCommandLine, SettingOnly, CommandLineOnly };

struct ChainOptions {
  std::string handler = "pbx";   // the simulator's upper layer: pbx, echo or sink
  std::string dataSet;           // pbx store (Unix path); default: demo-data-set.txt in the bin folder
  // The telephone system's log-in password, handed to the simulator through its
  // environment; empty: the programming password that the data set holds.
  std::string password;
  std::string simulatorOptions;  // more pbxsim options: "--k 3", "--t1 500", "--events" ...
  unsigned baud = 57600;
  unsigned short socketPort = 0; // slot 0's port; 0: a free one is chosen
  // The server's side-by-side instance name (BRENLO_INSTANCE); empty: the normal
  // server with the normal settings key (its values are put back at Stop).
  std::string instance = "chain";
  // The setting ComPort ("COMn"; empty with CommandLineOnly) and the argument "-n".
  PortChoice port = PortChoice::SettingAndCommandLine;
  DWORD serverReadyTimeoutMs = 30000;
};

class ChainHarness {
public:
  ChainHarness() = default;
  ~ChainHarness() { Stop(); }
  ChainHarness(const ChainHarness&) = delete;
  ChainHarness& operator=(const ChainHarness&) = delete;

  // Starts the simulator, writes the server's settings, starts the server and waits
  // until its query slot answers. On failure everything started is stopped again.
  bool Start(const ChainOptions& options, std::string& error);
  // Stops the server (asked first, then by force), then the simulator, and puts the
  // server's settings back.
  void Stop();

  unsigned short SocketPort() const { return socketPort_; }
  unsigned short QueryPort() const { return (unsigned short)(socketPort_ + 14); }
  // The registry key (below HKEY_CURRENT_USER) the server of this chain reads.
  const std::string& SettingsKey() const { return settings_.KeyName(); }
  int ComPort() const { return simulator_.ComPort(); }
  PbxSimulator& Simulator() { return simulator_; }

  // The server mid-run: ended as by a crash, asked to end, started again with the
  // same settings (waits until it answers).
  void KillServer() { server_.Kill(); }
  bool StopServer() { return server_.Stop(); }
  bool RestartServer(std::string& error);
  bool ServerRunning() const { return server_.Running(); }

  // The line: cut both ways for a while; seeded octet faults (chance per octet).
  bool CutLine(unsigned milliseconds);
  bool SetFaults(double corrupt, double drop, uint64_t seed);
  bool FaultsOff();

  // The folder of the programs (Unix path) and a file in it as Wine sees it.
  static std::string BinFolder();
  static std::string WindowsBinFile(const std::string& name);

private:
  bool StartServer(std::string& error);
  bool ChooseSocketPort(std::string& error);
  bool Ok(const std::string& answer) const { return answer.compare(0, 2, "OK") == 0; }

  ChainOptions options_;
  PbxSimulator simulator_;
  ServerSettingsKey settings_;
  ServerProcess server_;
  unsigned short socketPort_ = 0;
  unsigned short reservedPort_ = 0;  // this harness's block of ports, once reserved
};
