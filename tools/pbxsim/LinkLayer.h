// The data link in the telephone system's role: LAPD-like, modulo 8, one SAPI,
// window k (1 by default), acknowledgement by RR, REJ on a sequence gap, timer
// recovery by RR polls. Time is passed in, so the layer can be driven directly.
#pragma once
#include "Framing.h"
#include "UpperLayer.h"
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace pbxsim {

struct LinkSettings {
  bool driverIsMaster = true;  // the driver opens with role 0x80 (commands with C/R 0)
  unsigned k = 1;
  unsigned n200 = 10;
  int64_t t1Us = 1000000;
};

struct LinkCounters {
  uint64_t rxFrames = 0, rxI = 0, rxIOutOfSequence = 0, txI = 0, txIRetransmitted = 0, rejSent = 0,
           rxRej = 0, rxRnr = 0, polls = 0, invalidNr = 0, establishments = 0, releases = 0,
           dataDelivered = 0, t1Expiries = 0, framesIgnored = 0;
};

class LinkLayer : public ILinkSender {
public:
  enum State { Released, AwaitingEstablishment, Established, TimerRecovery, AwaitingRelease };

  // transmit: puts one frame on the line and returns the time its last octet leaves.
  LinkLayer(LinkSettings settings, std::function<int64_t(const Bytes&)> transmit);

  void SetUpperLayer(IUpperLayer* upper) { upper_ = upper; }
  void OnFrame(const Bytes& frame, int64_t nowUs);
  void OnTime(int64_t nowUs);
  int64_t NextDeadline() const { return t1Deadline_; }  // -1 when no timer runs

  void Establish(int64_t nowUs);
  void Release(int64_t nowUs);
  bool SendData(const Bytes& info) override;

  State GetState() const { return state_; }
  bool Up() const { return state_ == Established || state_ == TimerRecovery; }
  const LinkCounters& Counters() const { return counters_; }
  size_t Queued() const { return queue_.size(); }
  static const char* StateName(State s);

private:
  uint8_t Address(bool command) const;
  bool IsCommand(uint8_t address) const;
  void SendU(uint8_t type, bool command, bool pf);
  void SendS(uint8_t type, bool command, bool pf);
  void SendPendingI();
  void Acknowledge(uint8_t nr);
  bool NrValid(uint8_t nr) const;
  void StartT1(int64_t lastOctetUs);
  void StopT1() { t1Deadline_ = -1; }
  void EnterEstablished();
  void EnterReleased();
  void OnIFrame(const Bytes& frame, uint8_t control, bool pf, uint8_t nr);

  LinkSettings settings_;
  std::function<int64_t(const Bytes&)> transmit_;
  IUpperLayer* upper_ = nullptr;
  State state_ = Released;
  uint8_t vs_ = 0, va_ = 0, vr_ = 0;
  unsigned rc_ = 0;
  bool peerBusy_ = false, rejSent_ = false;
  std::deque<Bytes> queue_;  // unacknowledged frames first (va..vs-1), then unsent ones
  unsigned sentEver_ = 0;    // how many queue entries from the head have been sent at least once
  int64_t now_ = 0;
  int64_t t1Deadline_ = -1;
  int64_t lastTxEnd_ = 0;
  LinkCounters counters_;
};

}  // namespace pbxsim
