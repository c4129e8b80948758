// How the driver's parts hand primitives and elements to each other: every
// message goes to one of three threads. The machines only see this interface, so
// tests can drive them directly and look at what they post.
#pragma once
#include "MessagePools.h"
#include "sl_drv.h"
#include <atomic>

enum class Target { Application, DvThread, L2Thread };

class IMessagePoster {
public:
  virtual ~IMessagePoster() {}
  virtual void PostShort(Target target, uint8_t layer, uint8_t channel, uint8_t primitive,
                         uint8_t p1 = 0, uint8_t p2 = 0, uint8_t p3 = 0) = 0;
  virtual void PostElement(Target target, uint8_t layer, Element element) = 0;
};

// Posts as thread messages: base for short messages, base + 1 for elements; a
// refused posting is retried every 100 ms until the platform takes it or the driver
// is being stopped.
class ThreadMessagePoster : public IMessagePoster {
public:
  ThreadMessagePoster();
  void Configure(UINT baseMessage, DWORD appThread) { base_ = baseMessage; app_ = appThread; }
  void SetDriverThreads(DWORD dvThread, DWORD l2Thread) { dv_ = dvThread; l2_ = l2Thread; }
  void SetStopping(bool stopping) { stopping_ = stopping; }
  UINT BaseMessage() const { return base_; }

  void PostShort(Target target, uint8_t layer, uint8_t channel, uint8_t primitive, uint8_t p1 = 0,
                 uint8_t p2 = 0, uint8_t p3 = 0) override;
  void PostElement(Target target, uint8_t layer, Element element) override;

private:
  DWORD ThreadOf(Target t) const;
  void Post(DWORD thread, UINT message, WPARAM w, LPARAM l);
  UINT base_;
  std::atomic<DWORD> app_, dv_, l2_;
  std::atomic<bool> stopping_;
};
