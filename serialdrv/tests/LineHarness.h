// Test rig for the driver on a real COM port: starts the telephone-system
// simulator (a native program that maps a pseudo-terminal as a free COM port of
// this Wine prefix and talks to us over a loopback control connection), runs the
// driver on that port, and pumps the driver's messages on the calling thread.
#pragma once
#include <winsock2.h>
#include <windows.h>
#include "sl_drv.h"
#include <functional>
#include <map>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

class Simulator {
public:
  Simulator() = default;
  ~Simulator();
  // Starts pbxsim with extra options; false with a reason when it did not come up.
  bool Start(const std::string& options, std::string& error);
  // Sends one command; returns its answer line (events are skipped).
  std::string Command(const std::string& command);
  // One number of the "stats" answer.
  long long Stat(const std::string& name);
  int ComPort() const { return com_; }
  void Stop();

private:
  bool ReadLine(std::string& line, DWORD timeoutMs);
  SOCKET listen_ = INVALID_SOCKET, control_ = INVALID_SOCKET;
  PROCESS_INFORMATION process_{};
  std::string buffered_;
  int com_ = 0;
};

struct DriverEvent {
  uint8_t primitive, channel, p1, p2;
  Bytes data;  // DV_DAT_IN: the information field
};

class DriverSession {
public:
  static const UINT kBase = 0x428;
  DriverSession();
  ~DriverSession();
  bool Start(int com, const std::string& logFile = "");
  void Stop();

  // Pumps messages until the predicate holds or the time is up.
  bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs);
  bool WaitForPrimitive(uint8_t primitive, DWORD timeoutMs);
  // Opens channel 0 as master and waits for DV_OPE_CNF.
  bool Open(uint8_t channel = 0, DWORD timeoutMs = 10000);
  bool Send(const Bytes& data);
  size_t Count(uint8_t primitive) const;
  std::vector<Bytes> Received() const;

  std::vector<DriverEvent> events;
  HWND window() const { return window_; }

private:
  void OnDriverMessage(const MSG& msg);
  HWND window_ = nullptr;
  bool started_ = false;
};

// Message payloads with a sequence number, so order, loss and duplicates show.
Bytes SequencedMessage(uint32_t seq, size_t size);
uint32_t SequenceOf(const Bytes& message);
bool SequencedMessageIntact(const Bytes& message);
