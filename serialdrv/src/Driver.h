// The driver's process-wide state: pools, lines, layer 2, the channel machine,
// the port, the timers and the three threads, with the start and stop sequences.
#pragma once
#include "ByteLine.h"
#include "ChannelMachine.h"
#include "DriverLog.h"
#include "LayerTwo.h"
#include "MessagePools.h"
#include "SerialPort.h"
#include "ThreadMessages.h"
#include "WindowTimers.h"
#include <atomic>

class Driver {
public:
  // How long the stop waits for each of the DV and L2 threads to end.
  enum { kThreadStopMs = 3000 };

  Driver();

  bool Start(HWND timerWindow, DWORD appThread, UINT baseMessage, int comPort, DWORD baud,
             BYTE dtr, BYTE rts, BYTE dsrSensitivity, DWORD disposition, const char* logName);
  // Every wait bounded: at most about 12 s in all, however the threads hang.
  void Stop();
  bool Running() const { return l2ThreadId_ != 0; }

  MessagePools pools;
  ThreadMessagePoster poster;
  DriverLog& log;
  WindowTimers timers;
  SerialPort port;
  ByteLine line0, line1;
  LayerTwo l2;
  ChannelMachine dv;

  DWORD DvThreadId() const { return dvThreadId_; }
  // Published by the L2 thread after every message, read by the exports.
  std::atomic<uint16_t> iQueued, iOutstanding;
  std::atomic<uint8_t> lmState, lapdState, dvState;

private:
  static DWORD WINAPI L2ThreadMain(LPVOID);
  static DWORD WINAPI DvThreadMain(LPVOID);
  void RunL2Thread();
  void RunDvThread();
  void CloseEvents();

  HWND timerWindow_;
  HANDLE dvThread_, l2Thread_;
  std::atomic<DWORD> dvThreadId_, l2ThreadId_;
  HANDLE portStarted_, dvReady_, l2Ready_, stopRequest_, portStopped_;
};

Driver& TheDriver();
