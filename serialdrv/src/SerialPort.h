// The serial port of line 1 and its port thread: overlapped reads, one
// overlapped write per encoded frame, and the DSR line.
#pragma once
#include "ByteLine.h"
#include "DriverServices.h"
#include <windows.h>
#include <atomic>

class SerialPort : public IPortControl {
public:
  struct Events {
    HANDLE started, dvReady, stopRequest, stopped;
  };
  enum { kWriteBuffer = 1024, kReadBuffer = 256, kDsrFromPort = 0xFF, kStopWaitMs = 3000 };

  SerialPort();
  ~SerialPort();
  void Attach(ByteLine* line, ITimerService* timers) { line_ = line; timers_ = timers; }

  bool Open(int portNumber, DWORD baud, BYTE dtrControl, BYTE rtsControl, BYTE dsrSensitivity,
            const Events& events);
  // Stops the port thread; false when it did not end in time (left running).
  bool Stop();
  bool IsOpen() const { return port_ != INVALID_HANDLE_VALUE; }

  // IPortControl (called on the L2 thread). A frame is written from the L2 thread
  // itself once the port thread runs: a hand-off to the port thread would cost the
  // frame a thread switch on its way to the line (the acknowledgement that the
  // peer's next frame waits for, above all). The port thread still finishes a
  // write that did not complete at once.
  void StartTransmit(const uint8_t* octets, unsigned length) override;
  bool TransmitCursorBusy() const override { return cursorBusy_; }
  void StopReading() override { readingEnabled_ = false; }
  void StartReading(bool clearCursor) override;

  // A line without modem lines: the DSR state comes from here (0 off, 1 on) until
  // kDsrFromPort gives it back to the port's modem status.
  void SetDsrOverride(uint8_t state);

  bool ReadingEnabled() const { return readingEnabled_; }
  bool ReadPending() const { return readPending_; }
  bool WritePending() const { return writePending_; }

private:
  static DWORD WINAPI ThreadMain(LPVOID self);
  void Run();
  void StartCommEventWait();
  void HandleModemStatus();
  void NoteDsr(bool on);
  // The read timeouts: reads that wait for the first octet and end with all there
  // (on), or none (off). False when the port takes neither.
  bool SetReadsWhatArrives(bool on);
  // A read ended without an octet: reads that should wait did not.
  void NoteEmptyRead();
  // Octets to ask the port for: a buffer's worth when reads end with what has
  // arrived, else all that have arrived, or one to wait for.
  DWORD ReadSize();
  void ReadOn();
  void HandleOctets(const uint8_t* octets, DWORD count);
  void Write();
  void WriteCompleted();  // the write-done event came
  void Transmitted();
  void CloseThreadAndPort();

  ByteLine* line_;
  ITimerService* timers_;
  HANDLE port_;
  HANDLE thread_;
  Events events_;
  HANDLE writeRequest_, readRequest_;
  HANDLE commDone_, readDone_, writeDone_;
  OVERLAPPED commOv_, readOv_, writeOv_;
  DWORD eventMask_;
  uint8_t readBuffer_[kReadBuffer];
  uint8_t writeBuffer_[kWriteBuffer];
  std::atomic<unsigned> writeLength_;
  std::atomic<bool> running_, commPending_, readPending_, writePending_, readingEnabled_, cursorBusy_;
  bool commEventsWork_;
  bool readStalled_ = false;  // a read failed at once: try again after a short wait
  bool readsWhatArrives_ = false;  // the read timeouts of SetReadsWhatArrives(true) hold
  std::atomic<uint8_t> dsrOverride_;
  // The write state (pending flag, write-done event, OVERLAPPED) is shared by the
  // L2 thread, which starts writes, and the port thread, which finishes pending ones.
  CRITICAL_SECTION writeLock_;
  std::atomic<bool> writesFromL2_;
};
