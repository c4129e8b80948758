/*
 * Runs timers on a window and turns each expiry into a message for the L2 thread. Start gives the
 * run a tag, Expired records that tag in fired_ and posts it, and AcceptExpiry compares the two
 * when the message is handled. Start and Stop clear fired_, which is how an expiry still in the
 * queue loses its effect. The arrays behind this are shared by all these calls and change only
 * under lock_ once constructed.
 */
#include "WindowTimers.h"
#include <string>

namespace {
// The timer callback gets no object pointer, so it reaches the instance through this.
WindowTimers* g_timers = nullptr;
bool IsTimer(UINT_PTR id) { return id >= T_T1 && id <= T_DEB; }
}  // namespace

WindowTimers::WindowTimers(IMessagePoster& poster, DriverLog& log)
    : poster_(poster), log_(log), window_(nullptr), nextTag_(0) {
  InitializeCriticalSection(&lock_);
  for (int i = 0; i < 64; ++i) {
    running_[i] = false;
    tag_[i] = fired_[i] = 0;
  }
  g_timers = this;
}

WindowTimers::~WindowTimers() {
  g_timers = nullptr;
  DeleteCriticalSection(&lock_);
}

const char* WindowTimers::Name(uint8_t event) {
  switch (event) {
    case T_T1: return "T1";
    case T_T3: return "T3";
    case T_RNR: return "RNR";
    case T_XPR: return "XPR";
    case T_ZZ: return "ZZ";
    default: return "DEB";
  }
}

void WindowTimers::Start(uint8_t event, unsigned periodMs) {
  if (!IsTimer(event)) return;
  EnterCriticalSection(&lock_);
  if (running_[event]) {
    KillTimer(window_, event);
    log_.NamedValue(8192, "Forced_KTimer ", event);
  }
  // Tag 0 is kept to mean "no expiry" in fired_, so 255 is followed by 1.
  if (++nextTag_ == 0) nextTag_ = 1;
  tag_[event] = nextTag_;
  fired_[event] = 0;
  // When no timer could be set, the event counts as not running and Identifier returns 0.
  running_[event] = SetTimer(window_, event, periodMs, TimerProc) != 0;
  LeaveCriticalSection(&lock_);
  log_.NamedValue(8192, (std::string("STimer_") + Name(event)).c_str(), event);
}

void WindowTimers::Stop(uint8_t event) {
  if (!IsTimer(event)) return;
  EnterCriticalSection(&lock_);
  bool wasRunning = running_[event];
  if (wasRunning) KillTimer(window_, event);
  running_[event] = false;
  fired_[event] = 0;
  LeaveCriticalSection(&lock_);
  if (wasRunning) log_.NamedValue(8192, (std::string("KTimer_") + Name(event)).c_str(), event);
}

unsigned WindowTimers::Identifier(uint8_t event) const {
  if (!IsTimer(event)) return 0;
  EnterCriticalSection(&lock_);
  unsigned id = running_[event] ? event : 0;
  LeaveCriticalSection(&lock_);
  return id;
}

bool WindowTimers::AcceptExpiry(uint8_t event, uint8_t tag) {
  if (!IsTimer(event)) return false;
  EnterCriticalSection(&lock_);
  bool ok = fired_[event] != 0 && fired_[event] == tag;
  fired_[event] = 0;
  LeaveCriticalSection(&lock_);
  return ok;
}

void CALLBACK WindowTimers::TimerProc(HWND window, UINT, UINT_PTR id, DWORD) {
  if (g_timers && window == g_timers->window_) g_timers->Expired(id);
  else KillTimer(window, id);
}

void WindowTimers::Expired(UINT_PTR id) {
  if (!IsTimer(id)) {
    log_.Message(16, "V Callback Unknow Timer");
    KillTimer(window_, id);
    return;
  }
  uint8_t event = (uint8_t)id;
  EnterCriticalSection(&lock_);
  // A window timer repeats until it is killed.
  KillTimer(window_, id);
  bool wasRunning = running_[event];
  running_[event] = false;
  uint8_t tag = tag_[event];
  if (wasRunning) fired_[event] = tag;
  LeaveCriticalSection(&lock_);
  // KillTimer does not remove a WM_TIMER already queued, so a call can still come after Stop; it
  // ends here.
  if (!wasRunning) return;
  log_.NamedValue(8192, (std::string("CBACK_") + Name(event) + "_L2V").c_str(), event);
  // Posted after the lock is released, because a refused post may sleep and retry.
  poster_.PostShort(Target::L2Thread, SLDRV_LAYER_TO_L2, 1, event, tag);
}
