/*
 * Starts and stops the driver and runs its two message threads. Start opens the port, rebuilds the
 * pools and creates the L2 and DV threads; each initialises its own machine, announces itself to
 * the application and then loops on its message queue. Work passes between the threads as posted
 * messages, which ReadDriverMessage unpacks for l2.Handle or dv.Handle. Events order the start-up,
 * with the DV thread waiting for L2, and Stop ends the threads before it stops the port.
 */
#include "Driver.h"
#include "TurnaroundProbe.h"

namespace {

// Each driver thread holds a reference on the DLL, so unloading it cannot pull the
// code from under a running thread; the threads are stopped by dev_stop_threads.
HMODULE ReferenceThisModule() {
  HMODULE self = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, (LPCWSTR)(void*)&ReferenceThisModule,
                     &self);
  return self;
}

// Dropping the reference and ending the thread must be one call: after a separate FreeLibrary the
// code to return to could already be unmapped. On success it does not return.
void EndThread(HMODULE self) {
  if (self) FreeLibraryAndExitThread(self, 0);
}

// The words of one driver message, short (base) or element (base + 1); false for
// any other message.
bool ReadDriverMessage(const MSG& msg, UINT base, DvMessage& out) {
  if (msg.message == base) {
    SlDrvShortMessage s = SlDrvUnpackShort(msg.wParam, msg.lParam);
    out.layer = s.layer;
    out.channel = s.channel;
    out.primitive = s.primitive;
    out.p1 = s.p1;
    out.p2 = s.p2;
    return true;
  }
  if (msg.message == base + 1) {
    // For example, address 0x12345678 for layer 5 arrives as wParam 0x5678FF05 and lParam 0x1234.
    // Octet 1 of wParam is just 0xFF, so primitive and channel are read from the element, which
    // must still be live; p1 and p2 stay 0.
    out.element = SlDrvUnpackElement(msg.wParam, msg.lParam);
    out.layer = (uint8_t)msg.wParam;
    out.primitive = out.element[0];
    out.channel = out.element[1];
    return true;
  }
  return false;
}

}  // namespace

Driver& TheDriver() {
  static Driver driver;
  return driver;
}

Driver::Driver()
    : log(TheLog()), timers(poster, log), line0(0, pools, poster, log), line1(1, pools, poster, log),
      l2(line0, line1, pools, poster, log, timers), dv(pools, poster, log), iQueued(0),
      iOutstanding(0), lmState(0), lapdState(0), dvState(0), timerWindow_(nullptr), dvThread_(nullptr),
      l2Thread_(nullptr), dvThreadId_(0), l2ThreadId_(0), portStarted_(nullptr), dvReady_(nullptr),
      l2Ready_(nullptr), stopRequest_(nullptr), portStopped_(nullptr) {
  line1.SetServices(&port, &timers);
  l2.SetPort(&port);
  port.Attach(&line1, &timers);
}

void Driver::CloseEvents() {
  for (HANDLE* h : {&portStarted_, &dvReady_, &l2Ready_, &stopRequest_, &portStopped_}) {
    if (*h) CloseHandle(*h);
    *h = nullptr;
  }
}

bool Driver::Start(HWND timerWindow, DWORD appThread, UINT baseMessage, int comPort, DWORD baud,
                   BYTE dtr, BYTE rts, BYTE dsrSensitivity, DWORD disposition, const char* logName) {
  bool logWasOpen = log.IsOpen();
  log.Open(logName, disposition);
  if (port.IsOpen() || Running()) {
    // A second start must not redirect or silence the driver that is running.
    log.WriteLine("\nERROR: Serial port already opened.\n", false);
    if (!logWasOpen) log.Close();
    return false;
  }
  poster.Configure(baseMessage, appThread);
  timerWindow_ = timerWindow;
  timers.SetWindow(timerWindow);
  // The events are manual-reset, so one that is set stays set for every waiter; stopRequest_ is
  // both handed to the port and waited on by the DV thread.
  portStarted_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  dvReady_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  l2Ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  stopRequest_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  portStopped_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  SerialPort::Events events{portStarted_, dvReady_, stopRequest_, portStopped_};
  if (!portStarted_ || !dvReady_ || !l2Ready_ || !stopRequest_ || !portStopped_ ||
      !port.Open(comPort, baud, dtr, rts, dsrSensitivity, events)) {
    log.WriteLine("\nERROR: Can not open the serial port\n", false);
    CloseEvents();
    log.Close();
    return false;
  }
  // The pools are rebuilt before the L2 thread exists, since that thread is the one that calls
  // StartReading.
  pools.Rebuild();
  turnaround::Begin();
  poster.SetStopping(false);
  DWORD l2Id = 0, dvId = 0;
  // Both threads are created suspended so that the poster knows both thread ids before either
  // thread can post to the other.
  l2Thread_ = CreateThread(nullptr, 0, L2ThreadMain, this, CREATE_SUSPENDED, &l2Id);
  dvThread_ = CreateThread(nullptr, 0, DvThreadMain, this, CREATE_SUSPENDED, &dvId);
  l2ThreadId_ = l2Id;
  dvThreadId_ = dvId;
  poster.SetDriverThreads(dvId, l2Id);
  SetThreadPriority(l2Thread_, THREAD_PRIORITY_BELOW_NORMAL);
  SetThreadPriority(dvThread_, THREAD_PRIORITY_BELOW_NORMAL);
  ResumeThread(l2Thread_);
  ResumeThread(dvThread_);
  return true;
}

void Driver::Stop() {
  if (Running()) {
    // No message is handled once the threads have left their loops.
    poster.SetStopping(true);
    // A thread that has not made its message queue yet refuses the post: try again,
    // for a bounded time, so that the application's exit never hangs here.
    for (HANDLE thread : {dvThread_, l2Thread_}) {
      DWORD id = GetThreadId(thread);
      DWORD start = GetTickCount();
      // WM_QUIT makes GetMessageA return 0, which ends the thread's loop. The unsigned difference
      // stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it gives 32 ms.
      do {
        PostThreadMessageA(id, WM_QUIT, 0, 0);
      } while (WaitForSingleObject(thread, 50) == WAIT_TIMEOUT && GetTickCount() - start < kThreadStopMs);
    }
    // The timers are stopped after the waits because handling a message can start one, as
    // ByteLine::TransmitStart does with T_XPR on the L2 thread.
    for (uint8_t t : {T_T1, T_T3, T_RNR, T_XPR, T_DEB, T_ZZ}) timers.Stop(t);
    CloseHandle(dvThread_);
    CloseHandle(l2Thread_);
    dvThread_ = l2Thread_ = nullptr;
    dvThreadId_ = 0;
    l2ThreadId_ = 0;
    poster.SetDriverThreads(0, 0);
  }
  // A port thread that did not end still waits on the events: they stay.
  if (port.Stop()) CloseEvents();
  turnaround::End();
  log.Close();
}

DWORD WINAPI Driver::L2ThreadMain(LPVOID self) {
  HMODULE module = ReferenceThisModule();
  static_cast<Driver*>(self)->RunL2Thread();
  EndThread(module);
  return 0;
}

DWORD WINAPI Driver::DvThreadMain(LPVOID self) {
  HMODULE module = ReferenceThisModule();
  static_cast<Driver*>(self)->RunDvThread();
  EndThread(module);
  return 0;
}

void Driver::RunL2Thread() {
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's message queue exists from here
  l2.Init();
  line1.SetServices(&port, &timers);
  // Reading starts after l2.Init, so that layer 2 is set up before the first received frame is
  // posted to it.
  port.StartReading(false);
  poster.PostShort(Target::Application, SLDRV_LAYER_APPLICATION, 0, DV_L2_RDY, 0);
  // The event is set after DV_L2_RDY is posted, so a DV thread released by it posts DV_LNK_IND
  // second.
  SetEvent(l2Ready_);
  const UINT base = poster.BaseMessage();
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    DvMessage d;
    if (!ReadDriverMessage(msg, base, d)) continue;
    if (d.layer != SLDRV_LAYER_TO_L2) {
      pools.Release(d.element);
      continue;
    }
    turnaround::Mark(turnaround::kL2Event, d.primitive);
    L2Message m;
    m.event = d.primitive;
    m.line = d.channel;
    m.p1 = d.p1;
    m.p2 = d.p2;
    m.element = d.element;
    l2.Handle(m);
    L2Instance& inst = l2.Instance(1);
    iQueued = (uint16_t)inst.lapd.iQueue.size();
    iOutstanding = inst.lapd.outstanding;
    lmState = (uint8_t)inst.lmState;
    lapdState = (uint8_t)inst.lapd.state;
  }
}

void Driver::RunDvThread() {
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  dv.Init();
  Sleep(500);
  HANDLE wait[2] = {l2Ready_, stopRequest_};
  // Either event ends the wait, so a stop request also frees this thread when L2 never becomes
  // ready. Requests posted meanwhile stay in the queue created above until the loop reads them.
  WaitForMultipleObjects(2, wait, FALSE, INFINITE);
  poster.PostShort(Target::Application, SLDRV_LAYER_APPLICATION, 0, DV_LNK_IND, 0);
  SetEvent(dvReady_);
  const UINT base = poster.BaseMessage();
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    DvMessage m;
    if (!ReadDriverMessage(msg, base, m)) continue;
    turnaround::Mark(turnaround::kDvEvent, m.primitive);
    // No layer check is needed before this call: Handle itself answers an unexpected layer with
    // DV_ERR_IND and releases the element.
    dv.Handle(m);
    dvState = dv.LinkOf(1).state;
  }
}
