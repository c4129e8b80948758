// Layer-2 timers as window timers on the application's window: the identifier of
// each is its event number, and an expiry posts that event to the L2 thread. Each
// run of a timer carries a tag, so an expiry that was already on its way when the
// timer was stopped or restarted is recognised and dropped.
#pragma once
#include "DriverLog.h"
#include "DriverServices.h"
#include "ThreadMessages.h"
#include <windows.h>

class WindowTimers : public ITimerService {
public:
  WindowTimers(IMessagePoster& poster, DriverLog& log);
  ~WindowTimers();
  void SetWindow(HWND window) { window_ = window; }

  void Start(uint8_t event, unsigned periodMs) override;
  void Stop(uint8_t event) override;
  unsigned Identifier(uint8_t event) const override;
  bool AcceptExpiry(uint8_t event, uint8_t tag) override;

private:
  static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
  void Expired(UINT_PTR id);
  static const char* Name(uint8_t event);

  IMessagePoster& poster_;
  DriverLog& log_;
  HWND window_;
  mutable CRITICAL_SECTION lock_;
  bool running_[64];
  uint8_t tag_[64];
  uint8_t fired_[64];
  uint8_t nextTag_;
};
