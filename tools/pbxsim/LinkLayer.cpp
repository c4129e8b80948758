/*
 * Keeps one data link going over a line that may lose or damage frames. Decoded frames come in
 * through OnFrame, the passing of time through OnTime and outgoing data through SendData; what has
 * to be sent goes through transmit_, and the time it returns is where T1 starts. The one timer
 * serves establishment, acknowledgement, polling and release, and state_ decides what its expiry
 * means. Data stays in queue_ until the peer acknowledges it, with va_ as the number of the
 * queue's head.
 */
#include "LinkLayer.h"

namespace pbxsim {

namespace {
enum : uint8_t {
  // Compared with the P/F bit 0x10 masked out; supervisory types carry N(R) in the top three bits,
  // so only their low four bits count.
  kRR = 0x01, kRNR = 0x05, kREJ = 0x09,
  kSABM = 0x2F, kSABME = 0x6F, kDISC = 0x43, kUA = 0x63, kDM = 0x0F, kFRMR = 0x87
};
}  // namespace

const char* LinkLayer::StateName(State s) {
  switch (s) {
    case Released: return "released";
    case AwaitingEstablishment: return "establishing";
    case Established: return "established";
    case TimerRecovery: return "recovery";
    default: return "releasing";
  }
}

LinkLayer::LinkLayer(LinkSettings settings, std::function<int64_t(const Bytes&)> transmit)
    : settings_(settings), transmit_(std::move(transmit)) {}

// The driver, as master, sends commands with C/R 0 and responses with C/R 1; the
// telephone system does the opposite. Address = SAPI 0, C/R in bit 1, EA in bit 0.
uint8_t LinkLayer::Address(bool command) const {
  bool cr = settings_.driverIsMaster ? command : !command;
  return (uint8_t)((cr ? 2 : 0) | 1);
}

bool LinkLayer::IsCommand(uint8_t address) const {
  bool cr = (address >> 1) & 1;
  return settings_.driverIsMaster ? !cr : cr;
}

void LinkLayer::SendU(uint8_t type, bool command, bool pf) {
  lastTxEnd_ = transmit_(Bytes{Address(command), (uint8_t)(type | (pf ? 0x10 : 0))});
}

void LinkLayer::SendS(uint8_t type, bool command, bool pf) {
  lastTxEnd_ = transmit_(Bytes{Address(command), (uint8_t)(type | (pf ? 0x10 : 0) | (vr_ << 5))});
  if (command) StartT1(lastTxEnd_);
}

void LinkLayer::StartT1(int64_t lastOctetUs) {
  // Counts from the moment the last octet leaves the line, so frames still waiting for a slow line
  // do not use up the peer's time to answer.
  t1Deadline_ = (lastOctetUs > now_ ? lastOctetUs : now_) + settings_.t1Us;
}

bool LinkLayer::NrValid(uint8_t nr) const {
  // Distances from va_ modulo 8 survive the wrap: with va_ 6 and vs_ 1, N(R) 7 gives 1 <= 3 and is
  // valid, N(R) 2 gives 4 and is not.
  return ((nr - va_) & 7) <= ((vs_ - va_) & 7);
}

void LinkLayer::Acknowledge(uint8_t nr) {
  bool any = false;
  while (va_ != nr && !queue_.empty()) {
    queue_.pop_front();
    if (sentEver_ > 0) --sentEver_;
    va_ = (uint8_t)((va_ + 1) & 7);
    any = true;
  }
  // In timer recovery T1 keeps running even when nothing is outstanding, because the poll still
  // needs its answer.
  if (va_ == vs_) {
    if (state_ == Established && !peerBusy_) StopT1();
  } else if (any) {
    StartT1(lastTxEnd_);
  }
}

void LinkLayer::SendPendingI() {
  while (state_ == Established && !peerBusy_) {
    // The number of outstanding frames is also the index of the next one to send. After a REJ has
    // set vs_ back to va_ it is 0, so the head goes again, and an index below sentEver_ counts as
    // a retransmission.
    unsigned outstanding = (unsigned)((vs_ - va_) & 7);
    if (outstanding >= settings_.k || outstanding >= queue_.size()) return;
    const Bytes& info = queue_[outstanding];
    if (outstanding < sentEver_) ++counters_.txIRetransmitted;
    else sentEver_ = outstanding + 1;
    Bytes frame;
    frame.reserve(info.size() + 2);
    frame.push_back(Address(true));
    frame.push_back((uint8_t)((vs_ << 1) | (vr_ << 5)));
    for (uint8_t b : info) frame.push_back(b);
    lastTxEnd_ = transmit_(frame);
    ++counters_.txI;
    vs_ = (uint8_t)((vs_ + 1) & 7);
    StartT1(lastTxEnd_);
  }
}

bool LinkLayer::SendData(const Bytes& info) {
  // 256 octets plus address, control and FCS make the 260 of FrameDecoder::kMaxFrame. During timer
  // recovery the data is accepted but waits in queue_.
  if (!Up() || info.size() > 256) return false;
  queue_.push_back(info);
  SendPendingI();
  return true;
}

void LinkLayer::EnterEstablished() {
  // Taken before the state changes: a SABM on a link that is up restarts the numbering without a
  // second OnLinkUp.
  bool wasUp = Up();
  state_ = Established;
  vs_ = va_ = vr_ = 0;
  rc_ = 0;
  peerBusy_ = rejSent_ = false;
  sentEver_ = 0;  // whatever was not acknowledged goes again, numbered afresh
  StopT1();
  if (!wasUp) {
    ++counters_.establishments;
    if (upper_) upper_->OnLinkUp(*this);
  }
  SendPendingI();
}

void LinkLayer::EnterReleased() {
  bool wasUp = Up();
  state_ = Released;
  StopT1();
  queue_.clear();
  sentEver_ = 0;
  if (wasUp) {
    ++counters_.releases;
    if (upper_) upper_->OnLinkDown();
  }
}

void LinkLayer::Establish(int64_t nowUs) {
  now_ = nowUs;
  rc_ = 0;
  state_ = AwaitingEstablishment;
  SendU(kSABM, true, true);
  StartT1(lastTxEnd_);
}

void LinkLayer::Release(int64_t nowUs) {
  now_ = nowUs;
  rc_ = 0;
  bool wasUp = Up();
  state_ = AwaitingRelease;
  SendU(kDISC, true, true);
  StartT1(lastTxEnd_);
  if (wasUp && upper_) upper_->OnLinkDown();
}

void LinkLayer::OnIFrame(const Bytes& frame, uint8_t control, bool pf, uint8_t nr) {
  if (!Up()) {
    if (pf) SendU(kDM, false, true);
    return;
  }
  ++counters_.rxI;
  if (NrValid(nr)) Acknowledge(nr);
  else ++counters_.invalidNr;
  uint8_t ns = (uint8_t)((control >> 1) & 7);
  if (ns == vr_) {
    vr_ = (uint8_t)((vr_ + 1) & 7);
    rejSent_ = false;
    SendS(kRR, false, pf);
    ++counters_.dataDelivered;
    if (upper_) upper_->OnData(Bytes(frame.begin() + 2, frame.end()), *this);
  } else {
    ++counters_.rxIOutOfSequence;
    // One REJ per gap: until the missing frame arrives, further ones are dropped and only a poll
    // gets an answer.
    if (!rejSent_) {
      SendS(kREJ, false, pf);
      rejSent_ = true;
      ++counters_.rejSent;
    } else if (pf) {
      SendS(kRR, false, true);
    }
  }
  SendPendingI();
}

void LinkLayer::OnFrame(const Bytes& frame, int64_t nowUs) {
  now_ = nowUs;
  ++counters_.rxFrames;
  if (frame.size() < 2 || (frame[0] >> 2) != 0 || !(frame[0] & 1)) {
    ++counters_.framesIgnored;
    return;
  }
  bool command = IsCommand(frame[0]);
  uint8_t control = frame[1];
  bool pf = (control & 0x10) != 0;
  uint8_t nr = (uint8_t)(control >> 5);
  if ((control & 1) == 0) {
    OnIFrame(frame, control, pf, nr);
    return;
  }
  if ((control & 3) == 1) {
    uint8_t type = control & 0x0F;
    if (!Up()) {
      if (command && pf) SendU(kDM, false, true);
      return;
    }
    if (!NrValid(nr)) {
      ++counters_.invalidNr;
      return;
    }
    Acknowledge(nr);
    peerBusy_ = type == kRNR;
    if (type == kRNR) ++counters_.rxRnr;
    if (command && pf) SendS(kRR, false, true);
    if (state_ == TimerRecovery && !command && pf) {
      // The answer to our poll: go on from what the peer has.
      vs_ = nr;
      rc_ = 0;
      state_ = Established;
      StopT1();
    } else if (type == kREJ) {
      ++counters_.rxRej;
      vs_ = nr;
    }
    SendPendingI();
    // Frames outstanding, or a busy peer holding ours back: T1 polls for news.
    if ((va_ != vs_ || (peerBusy_ && queue_.size() > 0)) && t1Deadline_ < 0) StartT1(lastTxEnd_);
    return;
  }
  uint8_t type = control & 0xEF;
  if (command && type == kSABM) {
    SendU(kUA, false, pf);
    EnterEstablished();
  } else if (command && type == kDISC) {
    SendU(Up() || state_ == AwaitingRelease ? kUA : kDM, false, pf);
    EnterReleased();
  } else if (command && type == kSABME) {
    SendU(kDM, false, pf);
  } else if (!command && type == kUA) {
    if (state_ == AwaitingEstablishment) EnterEstablished();
    else if (state_ == AwaitingRelease) EnterReleased();
  } else if (!command && type == kDM) {
    if (state_ != AwaitingEstablishment || pf) EnterReleased();
  } else if (!command && type == kFRMR) {
    Establish(nowUs);
  } else {
    ++counters_.framesIgnored;
  }
}

void LinkLayer::OnTime(int64_t nowUs) {
  now_ = nowUs;
  if (t1Deadline_ < 0 || nowUs < t1Deadline_) return;
  t1Deadline_ = -1;
  ++counters_.t1Expiries;
  switch (state_) {
    case AwaitingEstablishment:
      // With n200 at 10 the first SABM is repeated ten times, and the eleventh expiry gives up.
      if (rc_++ < settings_.n200) {
        SendU(kSABM, true, true);
        StartT1(lastTxEnd_);
      } else {
        EnterReleased();
      }
      break;
    case Established:
      rc_ = 0;
      state_ = TimerRecovery;
      // fall through
    case TimerRecovery:
      if (rc_++ < settings_.n200) {
        ++counters_.polls;
        // SendS starts T1 itself for a command, so no StartT1 follows here.
        SendS(kRR, true, true);
      } else {
        Establish(nowUs);
      }
      break;
    case AwaitingRelease:
      if (rc_++ < settings_.n200) {
        SendU(kDISC, true, true);
        StartT1(lastTxEnd_);
      } else {
        EnterReleased();
      }
      break;
    default:
      break;
  }
}

}  // namespace pbxsim
