// What the byte level and layer 2 need of the outside: the layer-2 timers and the
// port thread's transmit and receive switches. The driver gives window timers and
// the serial port; tests give fakes and drive the machines directly.
#pragma once
#include <stdint.h>

class ITimerService {
public:
  virtual ~ITimerService() {}
  // Starts the timer of an event (T_T1 ... T_DEB); a running one is restarted.
  virtual void Start(uint8_t event, unsigned periodMs) = 0;
  virtual void Stop(uint8_t event) = 0;
  // The identifier of a running timer (its event number), 0 when stopped.
  virtual unsigned Identifier(uint8_t event) const = 0;
  // Called by layer 2 when an expiry event arrives: true when it belongs to the
  // timer's current run (not stopped or restarted since); the timer is then stopped.
  virtual bool AcceptExpiry(uint8_t event, uint8_t tag) = 0;
};

class IPortControl {
public:
  virtual ~IPortControl() {}
  // Hands the encoded octets to the port thread (transmit cursor busy, write woken).
  virtual void StartTransmit(const uint8_t* octets, unsigned length) = 0;
  virtual bool TransmitCursorBusy() const = 0;
  virtual void StopReading() = 0;
  // Enables reading again; clearCursor also drops any transmit in progress.
  virtual void StartReading(bool clearCursor) = 0;
};

// Timer periods.
enum : unsigned {
  kT1Ms = 1000, kT3MasterMs = 10000, kT3SlaveMs = 11000, kRnrMs = 800, kXprMs = 400,
  kZzMs = 30000, kDebMs = 600
};
