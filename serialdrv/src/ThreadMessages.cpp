/*
 * Turns primitives and elements into posted thread messages: the target selects a thread id, a
 * pack helper fills the two message parameters, and Post delivers them. The message number, base_
 * or base_ + 1, tells the receiver which form it got. Nothing is posted while a target's thread id
 * is still 0.
 */
#include "ThreadMessages.h"

ThreadMessagePoster::ThreadMessagePoster() : base_(0), app_(0), dv_(0), l2_(0), stopping_(false) {}

DWORD ThreadMessagePoster::ThreadOf(Target t) const {
  switch (t) {
    case Target::Application: return app_;
    case Target::DvThread: return dv_;
    default: return l2_;
  }
}

void ThreadMessagePoster::Post(DWORD thread, UINT message, WPARAM w, LPARAM l) {
  if (thread == 0) return;
  while (!PostThreadMessageA(thread, message, w, l)) {
    // Looked at only after a refusal, so even while stopping each message gets one try.
    if (stopping_) return;
    Sleep(100);
  }
}

void ThreadMessagePoster::PostShort(Target target, uint8_t layer, uint8_t channel, uint8_t primitive,
                                    uint8_t p1, uint8_t p2, uint8_t p3) {
  WPARAM w;
  LPARAM l;
  SlDrvPackShort(SlDrvShortMessage{layer, channel, primitive, p1, p2, p3}, &w, &l);
  Post(ThreadOf(target), base_, w, l);
}

void ThreadMessagePoster::PostElement(Target target, uint8_t layer, Element element) {
  WPARAM w;
  LPARAM l;
  SlDrvPackElement(layer, element, &w, &l);
  Post(ThreadOf(target), base_ + 1, w, l);
}
