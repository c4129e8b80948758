// Test rig for the driver on a real COM port: the telephone-system simulator
// (a native program that maps a pseudo-terminal as a free COM port of this Wine
// prefix, driven through PbxSimulator), the driver on that port, and a pump of the
// driver's messages on the calling thread.
#pragma once
#include <winsock2.h>
#include <windows.h>
#include "PbxSimulator.h"
#include "sl_drv.h"
#include <functional>
#include <map>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The simulator is started and driven through the shared control library.
using Simulator = PbxSimulator;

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
