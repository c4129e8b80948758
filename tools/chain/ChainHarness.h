// The serial chain for end-to-end tests and the benchmark: the telephone-system
// simulator (pbxsim) on a pseudo-terminal mapped as a COM port, the communication
// server (Brenlo.exe) configured for that port and a free socket port, and the
// means to disturb them mid-run. Managers connect to 127.0.0.1:SocketPort().
//
// Chains run side by side, in one test program and in many: each server is a
// side-by-side instance of its own (its own mutex and settings key, removed again at
// Stop), started from a program folder of its own (ServerFolder: its own language
// database and trace switch), on a block of ports reserved for it, and the simulator
// maps the first free COM number. The user's normal server and settings are left alone.
#pragma once
#include "PbxSimulator.h"
#include "ServerProcess.h"
#include "ServerFolder.h"
#include "ServerSettingsKey.h"
#include <stdint.h>
#include <optional>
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
  // The server's side-by-side instance name (BRENLO_INSTANCE). Unset: one of the
  // harness's own ("chain-<process>-<n>"), whose keys are removed at Stop; a name:
  // that instance, whose settings are put back at Stop; empty: the normal server with
  // the normal settings key (its values put back at Stop). A named or the normal
  // instance is one per Wine prefix at a time: its mutex and key are the prefix's.
  std::optional<std::string> instance;
  // The server's trace on: an empty trace.txt in its folder before it starts
  // (ServerFile("trace.txt"); read it before Stop, which removes the folder).
  bool serverTrace = false;
  // The setting ComPort ("COMn"; empty with CommandLineOnly) and the argument "-n".
  PortChoice port = PortChoice::SettingAndCommandLine;
  DWORD serverReadyTimeoutMs = 30000;
};

class ChainHarness {
public:
  ChainHarness();
  ~ChainHarness() { Stop(); }
  ChainHarness(const ChainHarness&) = delete;
  ChainHarness& operator=(const ChainHarness&) = delete;

  // Starts the simulator, writes the server's settings, starts the server and waits
  // until its query slot answers. On failure everything started is stopped again.
  bool Start(const ChainOptions& options, std::string& error);
  // Stops the server (asked first, then by force), then the simulator, puts the
  // server's settings back (removes the keys of an instance of its own) and removes
  // the server's folder.
  void Stop();

  unsigned short SocketPort() const { return socketPort_; }
  unsigned short QueryPort() const { return (unsigned short)(socketPort_ + 14); }
  // The registry key (below HKEY_CURRENT_USER) the server of this chain reads.
  const std::string& SettingsKey() const { return settings_.KeyName(); }
  // The server's instance name while the chain runs (empty: the normal server).
  const std::string& Instance() const { return instance_; }
  // A file in the server's own program folder (Windows path), while the chain runs.
  std::string ServerFile(const std::string& name) const { return folder_.File(name); }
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

  // What the harnesses of a process that ended without Stop (killed) left: their
  // instances' keys and their servers' folders.
  static void RemoveLeftoversOf(DWORD processId);

  // The folder of the programs (Unix path) and a file in it as Wine sees it.
  static std::string BinFolder();
  static std::string WindowsBinFile(const std::string& name);

private:
  bool StartServer(std::string& error);
  bool ChooseSocketPort(std::string& error);
  bool PrepareServer(std::string& error);
  bool Ok(const std::string& answer) const { return answer.compare(0, 2, "OK") == 0; }

  ChainOptions options_;
  PbxSimulator simulator_;
  ServerSettingsKey settings_;
  ServerFolder folder_;
  ServerProcess server_;
  const std::string ownName_;    // this harness's: its instance's, its folder's
  std::string instance_;
  bool ownInstance_ = false;
  unsigned short socketPort_ = 0;
  unsigned short reservedPort_ = 0;  // this harness's block of ports, once reserved
};
