// Timestamps of the hand-offs a frame takes through the driver's threads, for the
// read benchmark's per-frame turnaround breakdown (tools/e2e/turnaround.py). Off
// unless the environment variable SLDRV_TIMING names a file when the threads
// start; the marks are kept in memory and written there when the threads stop, one
// "microseconds point value" line each. A mark never waits and never allocates.
#pragma once
#include <stdint.h>

namespace turnaround {

enum Point : uint8_t {
  kReadDone,       // the port thread has octets from the port (value: how many)
  kFramePosted,    // the port thread posts a received frame to L2 (its control octet)
  kL2Event,        // the L2 thread takes an event (its primitive)
  kTransmitStart,  // L2 hands a frame to the port thread (its control octet)
  kWriteIssued,    // the port thread writes it (encoded length)
  kWriteDone,      // the write has completed
  kDvEvent,        // the DV thread takes a message (its primitive)
  kAppSend,        // the application hands data to the driver (its length)
  kPortWake,       // the port thread's wait returns (which object)
};

void Begin();  // at start: switches the marks on when SLDRV_TIMING is set
void Mark(Point point, unsigned value);
void End();    // at stop: writes the marks and switches them off

}  // namespace turnaround
