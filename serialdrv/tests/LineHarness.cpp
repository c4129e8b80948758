/*
 * Runs the driver from a test's own thread and turns the messages it posts there into a list of
 * events. Start hands over the calling thread's id, so WaitFor must run on that same thread; it
 * collects the events and dispatches window messages as well. Count, Received and the waits read
 * that one list, which a stop or new start does not clear.
 */
#include "LineHarness.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

DriverSession::DriverSession() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "SlDrvTestTimerWindow";
  RegisterClassA(&wc);
  window_ = CreateWindowA("SlDrvTestTimerWindow", "", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
}

DriverSession::~DriverSession() {
  Stop();
  if (window_) DestroyWindow(window_);
}

bool DriverSession::Start(int com, const std::string& logFile) {
  // TRUNCATE_EXISTING opens only a file that already exists, so this path gives no log, and a
  // caller who wants one creates the file first.
  std::string log = logFile.empty() ? "C:/nonexistent-folder/DV_DLL.LOG" : logFile;
  started_ = dev_start_threads_Ex(window_, GetCurrentThreadId(), kBase, com, 57600, 1, 1, 0,
                                  TRUNCATE_EXISTING, log.c_str()) != 0;
  return started_;
}

void DriverSession::Stop() {
  if (started_) dev_stop_threads();
  started_ = false;
  // Elements still queued for us go back to the pool.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, kBase + 1, kBase + 1, PM_REMOVE)) {}
}

void DriverSession::OnDriverMessage(const MSG& msg) {
  DriverEvent e{};
  if (msg.message == kBase) {
    SlDrvShortMessage s = SlDrvUnpackShort(msg.wParam, msg.lParam);
    e.primitive = s.primitive;
    e.channel = s.channel;
    e.p1 = s.p1;
    e.p2 = s.p2;
  } else {
    uint8_t* element = SlDrvUnpackElement(msg.wParam, msg.lParam);
    e.primitive = element[0];
    e.channel = element[1];
    unsigned length = SlDrvElementLength(element);
    if (length >= 2) e.data.assign(element + SLDRV_ELEMENT_DATA, element + SLDRV_ELEMENT_HEADER + length);
    // The data was copied out above, since the element must not be read once it is released.
    dev_rel_pool_ele(element);
  }
  events.push_back(e);
}

bool DriverSession::WaitFor(const std::function<bool()>& done, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // Messages posted to a thread carry no window; the same number sent to a window is not the
      // driver's.
      if (!msg.hwnd && (msg.message == kBase || msg.message == kBase + 1)) OnDriverMessage(msg);
      else DispatchMessageA(&msg);  // the driver's timers
    }
    if (done()) return true;
    DWORD elapsed = GetTickCount() - start;
    if (elapsed >= timeoutMs) return false;
    // The predicate is tested again only after a message or at the timeout, even when it reads
    // simulator counters.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
  }
}

bool DriverSession::WaitForPrimitive(uint8_t primitive, DWORD timeoutMs) {
  return WaitFor([&] { return Count(primitive) > 0; }, timeoutMs);
}

bool DriverSession::Open(uint8_t channel, DWORD timeoutMs) {
  if (!WaitForPrimitive(DV_LNK_IND, 5000)) return false;
  dev_send_data_msg2(channel, AP_OPE_REQ, 0x80, 0);
  // DV_CLO_IND ends the wait early, so a refused open need not use up the timeout.
  return WaitFor([&] { return Count(DV_OPE_CNF) > 0 || Count(DV_CLO_IND) > 0; }, timeoutMs) &&
         Count(DV_OPE_CNF) > 0;
}

bool DriverSession::Send(const Bytes& data) {
  WORD free = 0;
  return dev_send_pool_msg(0, AP_DAT_OUT, data.data(), (WORD)data.size(), &free) != 0;
}

size_t DriverSession::Count(uint8_t primitive) const {
  size_t n = 0;
  for (auto& e : events) n += e.primitive == primitive;
  return n;
}

std::vector<Bytes> DriverSession::Received() const {
  std::vector<Bytes> out;
  for (auto& e : events) {
    if (e.primitive == DV_DAT_IN) out.push_back(e.data);
  }
  return out;
}

Bytes SequencedMessage(uint32_t seq, size_t size) {
  // The simulator's own "sendseq" messages use the same layout.
  Bytes m(size < 4 ? 4 : size);
  m[0] = (uint8_t)(seq >> 24);
  m[1] = (uint8_t)(seq >> 16);
  m[2] = (uint8_t)(seq >> 8);
  m[3] = (uint8_t)seq;
  // Keeps the low byte: seq 40 gives 40 * 7 + 4 = 284 at j = 4, stored as 28.
  for (size_t j = 4; j < m.size(); ++j) m[j] = (uint8_t)(seq * 7 + j);
  return m;
}

uint32_t SequenceOf(const Bytes& m) {
  return m.size() < 4 ? 0xFFFFFFFFu : ((uint32_t)m[0] << 24) | ((uint32_t)m[1] << 16) | ((uint32_t)m[2] << 8) | m[3];
}

// The filler does not depend on the size, so a message cut to 4 or more octets still passes;
// compare the length separately.
bool SequencedMessageIntact(const Bytes& m) {
  return m.size() >= 4 && m == SequencedMessage(SequenceOf(m), m.size());
}
