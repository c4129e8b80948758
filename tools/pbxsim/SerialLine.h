// The telephone system's end of the serial line: the master side of a
// pseudo-terminal pair, optionally mapped as a COM port of a Wine prefix, with
// both directions paced at the line rate (10 bits an octet) and passed through the
// fault injector. No octet passes before its time on the line. The last octet of a
// frame passes exactly then; the octets before it may wait up to kBurstUs (4 ms) and pass
// together, as a USB serial interface passes them, so that neither end wakes for
// every octet (the receiver cannot act on a frame before its last octet anyway).
#pragma once
#include "FaultInjector.h"
#include "Framing.h"
#include <cstdio>
#include <deque>
#include <string>

namespace pbxsim {

class SerialLine {
public:
  SerialLine(unsigned baud, FaultInjector& faults);
  ~SerialLine();

  // Creates the pty pair; false with a message on failure.
  bool Open(std::string& error);
  // Maps dosdevices/comN of the prefix to the pty; n = 0 picks a free number from 10 on.
  bool MapComPort(const std::string& winePrefix, int n, std::string& error);
  int ComNumber() const { return comNumber_; }
  const std::string& SlavePath() const { return slavePath_; }
  int MasterFd() const { return master_; }

  // Queues encoded octets; returns the time the last one leaves the line.
  int64_t Transmit(const Bytes& octets, int64_t nowUs);
  // Moves due octets in both directions; received ones go to deliver(octet).
  template <class Deliver> void Pump(int64_t nowUs, Deliver deliver);
  void ReadAvailable(int64_t nowUs);
  int64_t NextDeadline() const;  // -1 when nothing is due
  bool WantsWrite(int64_t nowUs) const { return !txQueue_.empty() && txQueue_.front().due <= nowUs; }
  // The driver's side holds as much as it takes (nobody reads the port): due octets
  // wait for the pseudo-terminal to take more (poll for writing) instead of making
  // every deadline one that has passed, which would spin the event loop.
  bool TxBlocked() const { return txBlocked_; }

  uint64_t OctetsSent() const { return sent_; }
  uint64_t OctetsReceived() const { return received_; }
  int64_t OctetUs() const { return octetUs_; }
  // Times of the line's events for the turnaround breakdown (--timing); null: none.
  void SetTimingLog(FILE* log) { timing_ = log; }
  FILE* TimingLog() const { return timing_; }

private:
  static constexpr int64_t kBurstUs = 4000;
  struct Timed { uint8_t octet; int64_t due; bool frameEnd; };
  static int64_t Deadline(const std::deque<Timed>& queue);
  void WriteDue(int64_t nowUs);

  unsigned baud_;
  int64_t octetUs_;
  FaultInjector& faults_;
  int master_ = -1, slave_ = -1;
  std::string slavePath_, linkPath_;
  int comNumber_ = 0;
  std::deque<Timed> txQueue_, rxQueue_;
  int64_t txFree_ = 0, rxFree_ = 0;  // when the line is free for the next octet
  uint64_t sent_ = 0, received_ = 0;
  FILE* timing_ = nullptr;
  bool txBlocked_ = false;
  uint8_t lastReceived_ = 0x7E;  // a flag after anything else closes a frame
};

template <class Deliver> void SerialLine::Pump(int64_t nowUs, Deliver deliver) {
  WriteDue(nowUs);
  while (!rxQueue_.empty() && rxQueue_.front().due <= nowUs) {
    uint8_t octet = rxQueue_.front().octet;
    rxQueue_.pop_front();
    int64_t extra = 0;
    if (faults_.Apply(Direction::FromDriver, nowUs, octet, extra)) deliver(octet);
  }
}

}  // namespace pbxsim
