#include "SerialPort.h"
#include "TurnaroundProbe.h"
#include <stdio.h>
#include <string.h>

SerialPort::SerialPort()
    : line_(nullptr), timers_(nullptr), port_(INVALID_HANDLE_VALUE), thread_(nullptr),
      writeRequest_(nullptr), readRequest_(nullptr), commDone_(nullptr), readDone_(nullptr),
      writeDone_(nullptr), eventMask_(0), writeLength_(0), running_(false),
      commPending_(false), readPending_(false), writePending_(false), readingEnabled_(false),
      cursorBusy_(false), commEventsWork_(true), dsrOverride_(kDsrFromPort), writesFromL2_(false) {
  events_ = Events{nullptr, nullptr, nullptr, nullptr};
  InitializeCriticalSection(&writeLock_);
}

SerialPort::~SerialPort() { DeleteCriticalSection(&writeLock_); }

bool SerialPort::Open(int portNumber, DWORD baud, BYTE dtrControl, BYTE rtsControl,
                      BYTE dsrSensitivity, const Events& events) {
  events_ = events;
  // The device namespace form reaches every port number, COM10 and above included.
  char name[32];
  snprintf(name, sizeof name, "\\\\.\\COM%d", portNumber);
  port_ = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                      FILE_FLAG_OVERLAPPED, nullptr);
  if (port_ == INVALID_HANDLE_VALUE) return false;
  writeRequest_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  readRequest_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  cursorBusy_ = false;
  readingEnabled_ = false;
  commEventsWork_ = true;
  DWORD id = 0;
  thread_ = CreateThread(nullptr, 0, ThreadMain, this, 0, &id);
  if (!thread_ || !writeRequest_ || !readRequest_) {
    CloseThreadAndPort();
    return false;
  }
  Sleep(200);
  bool ok = SetupComm(port_, 16384, 16384) != 0;
  DCB dcb;
  memset(&dcb, 0, sizeof dcb);
  dcb.DCBlength = sizeof dcb;
  ok = ok && GetCommState(port_, &dcb);
  if (ok) {
    dcb.BaudRate = baud;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = dtrControl;
    dcb.fRtsControl = rtsControl;
    dcb.fDsrSensitivity = dsrSensitivity ? TRUE : FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
    dcb.EofChar = 0;
    ok = SetCommState(port_, &dcb) != 0;
  }
  // A read ends as soon as octets are there, with all of them (ReadsWhatArrives),
  // so a frame's last octet is handed on as soon as it arrives and an idle line
  // costs nothing: an interval timeout would hold every frame's end back by at
  // least its length, and a total timeout would wake the thread for nothing.
  ok = ok && SetReadsWhatArrives(true);
  ok = ok && PurgeComm(port_, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
  ok = ok && SetCommMask(port_, EV_CTS | EV_DSR);
  if (!ok) {
    CloseThreadAndPort();
    return false;
  }
  return true;
}

void SerialPort::CloseThreadAndPort() {
  if (thread_) {
    SetEvent(events_.stopRequest);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  if (port_ != INVALID_HANDLE_VALUE) CloseHandle(port_);
  port_ = INVALID_HANDLE_VALUE;
  if (writeRequest_) CloseHandle(writeRequest_);
  if (readRequest_) CloseHandle(readRequest_);
  writeRequest_ = readRequest_ = nullptr;
}

bool SerialPort::Stop() {
  if (!thread_) return true;
  SetEvent(events_.stopRequest);
  // Bounded: a port thread stuck in the system must not hang the application's exit.
  // Such a thread keeps its events and buffers, which are then never freed.
  WaitForSingleObject(events_.stopped, kStopWaitMs);
  if (WaitForSingleObject(thread_, kStopWaitMs) != WAIT_OBJECT_0) {
    CloseHandle(thread_);
    thread_ = nullptr;
    return false;
  }
  CloseHandle(thread_);
  thread_ = nullptr;
  CloseHandle(writeRequest_);
  CloseHandle(readRequest_);
  writeRequest_ = readRequest_ = nullptr;
  return true;
}

void SerialPort::StartTransmit(const uint8_t* octets, unsigned length) {
  if (length > kWriteBuffer) return;
  memcpy(writeBuffer_, octets, length);
  writeLength_ = length;
  cursorBusy_ = true;
  if (writesFromL2_) Write();
  else if (writeRequest_) SetEvent(writeRequest_);
}

void SerialPort::StartReading(bool clearCursor) {
  if (clearCursor) cursorBusy_ = false;
  readingEnabled_ = true;
  if (readRequest_) SetEvent(readRequest_);
}

void SerialPort::SetDsrOverride(uint8_t state) {
  dsrOverride_ = state;
  if (state != kDsrFromPort) NoteDsr(state != 0);
}

void SerialPort::NoteDsr(bool on) {
  if (!line_) return;
  line_->NoteDsr(on);
  if (timers_) timers_->Start(T_DEB, kDebMs);
}

DWORD WINAPI SerialPort::ThreadMain(LPVOID self) {
  static_cast<SerialPort*>(self)->Run();
  return 0;
}

void SerialPort::StartCommEventWait() {
  if (commPending_ || !commEventsWork_) return;
  for (int guard = 0; guard < 8; ++guard) {
    ResetEvent(commDone_);
    eventMask_ = 0;
    if (WaitCommEvent(port_, &eventMask_, &commOv_)) {
      HandleModemStatus();
      continue;
    }
    if (GetLastError() == ERROR_IO_PENDING) commPending_ = true;
    else commEventsWork_ = false;  // a port without modem events (a pseudo-terminal)
    return;
  }
}

void SerialPort::HandleModemStatus() {
  DWORD status = 0;
  if (!GetCommModemStatus(port_, &status)) return;
  if (dsrOverride_ != kDsrFromPort) return;
  if (eventMask_ & EV_DSR) NoteDsr((status & MS_DSR_ON) != 0);
}

void SerialPort::HandleOctets(const uint8_t* octets, DWORD count) {
  if (count) turnaround::Mark(turnaround::kReadDone, count);
  // Octet by octet, so that each completed frame is posted before the next one is
  // collected (the byte level parks only a few).
  for (DWORD i = 0; i < count && readingEnabled_ && line_; ++i) {
    if (line_->ReceiveOctets(octets + i, 1)) line_->PostParkedFrames();
  }
}

// Reading what arrives: an interval timeout of MAXDWORD alone. Where a read in this
// form waits for the first octet and then ends with every octet there (Wine's
// serial layer), one read hands a whole burst on. Where it ends at once, empty, as
// the form is documented, it would spin on an idle line: the first empty read
// turns it off for good, and the port reads without timeouts, asking for what has
// arrived or for one octet to wait for (ReadSize), which ends a read as soon as
// its octets are there everywhere but takes a second read for the rest of a burst.
bool SerialPort::SetReadsWhatArrives(bool on) {
  COMMTIMEOUTS timeouts = {on ? MAXDWORD : 0, 0, 0, 1, 20};
  readsWhatArrives_ = on && SetCommTimeouts(port_, &timeouts);
  return readsWhatArrives_ || SetCommTimeouts(port_, &timeouts);
}

void SerialPort::NoteEmptyRead() {
  if (readsWhatArrives_) SetReadsWhatArrives(false);
}

DWORD SerialPort::ReadSize() {
  if (readsWhatArrives_) return kReadBuffer;
  COMSTAT status;
  DWORD errors = 0;
  if (!ClearCommError(port_, &errors, &status) || status.cbInQue == 0) return 1;
  return status.cbInQue < kReadBuffer ? status.cbInQue : kReadBuffer;
}

void SerialPort::ReadOn() {
  if (readPending_) return;
  readStalled_ = false;
  // ReadFile and WriteFile reset the event of their OVERLAPPED as they begin: no
  // ResetEvent of our own before them (under Wine each is a trip to the server).
  while (readingEnabled_) {
    DWORD n = 0;
    if (ReadFile(port_, readBuffer_, ReadSize(), &n, &readOv_)) {
      if (n == 0) NoteEmptyRead();
      HandleOctets(readBuffer_, n);
      continue;
    }
    if (GetLastError() == ERROR_IO_PENDING) readPending_ = true;
    else readStalled_ = true;  // tried again shortly by the port thread's loop
    return;
  }
}

// Once per frame: the thread that saw the write complete cleared the cursor under
// the write lock, so no other write of the same frame can start.
void SerialPort::Transmitted() {
  turnaround::Mark(turnaround::kWriteDone, 0);
  if (line_) line_->TransmitDone();
}

void SerialPort::Write() {
  EnterCriticalSection(&writeLock_);
  if (writePending_ || !cursorBusy_) {
    LeaveCriticalSection(&writeLock_);
    return;
  }
  DWORD n = 0;
  turnaround::Mark(turnaround::kWriteIssued, writeLength_);
  bool done = false;
  if (WriteFile(port_, writeBuffer_, writeLength_, &n, &writeOv_)) {
    ResetEvent(writeDone_);
    done = cursorBusy_.exchange(false);
  } else if (GetLastError() == ERROR_IO_PENDING) {
    writePending_ = true;
  }
  LeaveCriticalSection(&writeLock_);
  if (done) Transmitted();
}

void SerialPort::WriteCompleted() {
  EnterCriticalSection(&writeLock_);
  // The event of a write that completed at once (finished by its writer), or of one
  // still under way, finishes nothing here.
  bool finished = false;
  if (!writePending_) {
    ResetEvent(writeDone_);
  } else if (HasOverlappedIoCompleted(&writeOv_)) {
    writePending_ = false;
    ResetEvent(writeDone_);
    DWORD n = 0;
    finished = GetOverlappedResult(port_, &writeOv_, &n, FALSE) && cursorBusy_.exchange(false);
  }
  LeaveCriticalSection(&writeLock_);
  if (finished) Transmitted();
}

void SerialPort::Run() {
  commPending_ = readPending_ = writePending_ = false;
  SetEvent(events_.started);
  HANDLE startWait[2] = {events_.dvReady, events_.stopRequest};
  if (WaitForMultipleObjects(2, startWait, FALSE, INFINITE) != WAIT_OBJECT_0) {
    if (port_ != INVALID_HANDLE_VALUE) PurgeComm(port_, PURGE_TXABORT | PURGE_RXABORT);
    SetEvent(events_.stopped);
    return;
  }
  commDone_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  readDone_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  writeDone_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  memset(&commOv_, 0, sizeof commOv_);
  memset(&readOv_, 0, sizeof readOv_);
  memset(&writeOv_, 0, sizeof writeOv_);
  commOv_.hEvent = commDone_;
  readOv_.hEvent = readDone_;
  writeOv_.hEvent = writeDone_;
  running_ = commDone_ && readDone_ && writeDone_;
  if (running_) HandleModemStatus();
  writesFromL2_ = running_.load();
  // A frame asked for before this point is written by the port thread's loop.

  while (running_) {
    StartCommEventWait();
    HANDLE objects[6] = {commDone_, readDone_, writeDone_, writeRequest_, readRequest_,
                         events_.stopRequest};
    DWORD which = WaitForMultipleObjects(6, objects, FALSE, readStalled_ ? 20 : INFINITE);
    turnaround::Mark(turnaround::kPortWake, which);
    if (which == WAIT_TIMEOUT) {
      readStalled_ = false;
      ReadOn();
      continue;
    }
    DWORD n = 0;
    switch (which) {
      case WAIT_OBJECT_0:
        commPending_ = false;
        ResetEvent(commDone_);
        if (GetOverlappedResult(port_, &commOv_, &n, FALSE)) HandleModemStatus();
        break;
      case WAIT_OBJECT_0 + 1:
        readPending_ = false;
        ResetEvent(readDone_);
        if (GetOverlappedResult(port_, &readOv_, &n, FALSE)) {
          if (n == 0) NoteEmptyRead();
          HandleOctets(readBuffer_, n);
        }
        ReadOn();
        break;
      case WAIT_OBJECT_0 + 2:
        WriteCompleted();
        break;
      case WAIT_OBJECT_0 + 3:
        // A write still pending keeps its OVERLAPPED: its completion finishes it.
        Write();
        break;
      case WAIT_OBJECT_0 + 4:
        ReadOn();
        break;
      default:
        running_ = false;
        break;
    }
  }
  writesFromL2_ = false;
  EnterCriticalSection(&writeLock_);  // no write of the L2 thread in flight past here
  LeaveCriticalSection(&writeLock_);
  SetCommMask(port_, 0);
  PurgeComm(port_, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
  for (HANDLE* h : {&commDone_, &readDone_, &writeDone_}) {
    if (*h) CloseHandle(*h);
    *h = nullptr;
  }
  CloseHandle(port_);
  port_ = INVALID_HANDLE_VALUE;
  SetEvent(events_.stopped);
}
