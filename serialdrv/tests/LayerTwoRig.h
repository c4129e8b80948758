// Layer 2 of line 1 with the stand-ins of DriverFakes.h around it, for tests that
// drive it directly: events handed to it, what it posted to its own thread handled
// there, the port's write finished.
#pragma once
#include "DriverFakes.h"
#include "LayerTwo.h"

struct LayerTwoRig {
  LayerTwoRig() {
    l2.Init();
    line1.SetServices(&port, &timers);
    l2.SetPort(&port);
  }

  void Event(uint8_t event, uint8_t p1 = 0, uint8_t p2 = 0) {
    L2Message m;
    m.event = event;
    m.p1 = p1;
    m.p2 = p2;
    l2.Handle(m);
    RunSelfPosted();
  }
  // The port finished writing the frame on the line.
  void Written() {
    port.busy = false;
    line1.TransmitDone();
    RunSelfPosted();
  }
  // Hands layer 2 what was posted to its thread so far.
  void RunSelfPosted() {
    for (auto& m : poster.Take(Target::L2Thread)) {
      L2Message x;
      x.event = m.primitive;
      x.line = m.channel;
      x.p1 = m.p1;
      x.p2 = m.p2;
      x.element = m.element;
      l2.Handle(x);
    }
  }

  MessagePools pools;
  RecordingPoster poster;
  DriverLog log;
  FakeTimers timers;
  FakePort port;
  ByteLine line0{0, pools, poster, log}, line1{1, pools, poster, log};
  LayerTwo l2{line0, line1, pools, poster, log, timers};
};
