#include "ByteLine.h"
#include "TurnaroundProbe.h"
#include <string.h>
#include <utility>

ByteLine::ByteLine(uint8_t index, MessagePools& pools, IMessagePoster& poster, DriverLog& log)
    : index_(index), pools_(pools), poster_(poster), log_(log), port_(nullptr), timers_(nullptr) {
  delivery_ = nullptr;
  for (auto& p : parked_) p = nullptr;
  for (auto& p : large_) p = nullptr;
  for (auto& p : small_) p = nullptr;
  Init(false);
}

void ByteLine::Init(bool present) {
  decoder_.Rearm(nullptr);
  delivery_ = nullptr;
  for (auto& p : parked_) p = nullptr;
  for (auto& p : large_) p = nullptr;
  for (auto& p : small_) p = nullptr;
  lineIdle_ = true;
  freeAfterTransmit_ = true;
  pending_ = nullptr;
  encodedLength_ = 0;
  present_ = present;
  claim_ = 0;
  dsrState_ = dsrNoted_ = false;
  memset(counters_, 0, sizeof counters_);
}

void ByteLine::RearmWith(Element e) { decoder_.Rearm(e ? e + SLDRV_ELEMENT_HEADER : nullptr); }

Element ByteLine::TakeFilling() {
  Element next = large_[1];
  large_[1] = large_[2];
  large_[2] = nullptr;
  large_[0] = next;
  return next;
}

uint8_t ByteLine::PrimitiveOf(const uint8_t* e) const {
  uint8_t control = e[6];
  if ((control & 3) == 1) return RCV_S;
  if ((control & 1) == 0) return RCV_I;
  return RCV_U;
}

bool ByteLine::ReceiveOctets(const uint8_t* octets, unsigned count) {
  bool parked = false;
  PoolLock lock(pools_);
  while (count > 0) {
    if (!large_[0]) {
      ++counters_[RAB];
      log_.Message(64, "V NRD");
      return parked;
    }
    unsigned used = decoder_.Decode(octets, count);
    octets += used;
    count -= used;
    uint16_t status = decoder_.status;
    if (status & hdlc::kOverrun) {
      // Counted once; collection restarted and the frame is judged at its flag.
      decoder_.status &= (uint16_t)~hdlc::kOverrun;
      status &= (uint16_t)~hdlc::kOverrun;
      ++counters_[RFO];
      log_.Message(64, "V RDO");
    }
    bool complete = (status & hdlc::kComplete) != 0;
    // A frame needs its address and control octets besides the FCS: a shorter one is
    // counted like a short frame even when its FCS checks, and delivered to nobody.
    bool tooShort = complete && decoder_.count < 4;
    if (status & hdlc::kFcsError) {
      ++counters_[CRC];
      log_.Message(64, "V CRC");
    } else if ((status & hdlc::kShortFrame) || tooShort) {
      ++counters_[CRC];
      log_.Message(64, "V RAB");
    }
    Element filling = large_[0];
    if (complete && !tooShort && filling[SLDRV_ELEMENT_HEADER] != 0) {
      unsigned length = decoder_.frameLength;
      SetElementLength(filling, length);
      if (delivery_) {
        RearmWith(filling);
        log_.Message(4096, "V NO TMP POOLS");
        continue;
      }
      if (length + SLDRV_ELEMENT_HEADER <= MessagePools::kSmallSize && small_[0]) {
        Element s = small_[0];
        small_[0] = small_[1];
        small_[1] = small_[2];
        small_[2] = nullptr;
        memcpy(s, filling, SLDRV_ELEMENT_HEADER + length);
        delivery_ = s;
      } else if (large_[1]) {
        delivery_ = filling;
        TakeFilling();
      } else {
        log_.Message(4096, "V NO L POOLS");
        RearmWith(filling);
        continue;
      }
      RearmWith(large_[0]);
      for (auto& slot : parked_) {
        if (!slot) {
          slot = delivery_;
          delivery_ = nullptr;
          break;
        }
      }
      parked = true;
      continue;
    }
    // A closing flag ended the decode (bad frame, address 0): collect the next frame.
    if (status & (hdlc::kComplete | hdlc::kFcsError | hdlc::kShortFrame)) RearmWith(filling);
  }
  return parked;
}

void ByteLine::PostParkedFrames() {
  Element toPost[kParkingSlots + 1];
  unsigned n = 0;
  {
    PoolLock lock(pools_);
    for (auto& slot : parked_) {
      if (slot) {
        toPost[n++] = slot;
        slot = nullptr;
      }
    }
    if (delivery_) {
      // All parking slots were full: this one goes as well now that they are empty.
      toPost[n++] = delivery_;
      delivery_ = nullptr;
    }
  }
  for (unsigned i = 0; i < n; ++i) {
    Element e = toPost[i];
    e[0] = PrimitiveOf(e);
    e[1] = index_;
    e[2] = 0;
    turnaround::Mark(turnaround::kFramePosted, e[SLDRV_ELEMENT_HEADER + 1]);
    poster_.PostElement(Target::L2Thread, SLDRV_LAYER_TO_L2, e);
  }
}

bool ByteLine::CanTransmit() {
  if (!lineIdle_) {
    log_.Message(2048, "V BLK FLG");
    return false;
  }
  if (pending_) {
    log_.Message(2048, "V BLK PTR");
    return false;
  }
  if (index_ == 1) {
    if (port_ && port_->TransmitCursorBusy()) {
      log_.Message(2048, "V BLK TRNQ ASC");
      return false;
    }
  } else if (encodedLength_ != 0) {
    log_.Message(2048, "V BLK TRNQ USB");
    return false;
  }
  return true;
}

void ByteLine::TransmitStart(Element element, bool freeAfterTransmit) {
  if (pending_ || encodedLength_ != 0) return;
  freeAfterTransmit_ = freeAfterTransmit;
  pending_ = element;
  unsigned length = ElementLength(element);
  log_.FrameDump(1024, element + SLDRV_ELEMENT_HEADER, length);
  unsigned encoded = hdlc::Encode(element + SLDRV_ELEMENT_HEADER, length, encoded_);
  if (encoded < 6 || encoded > hdlc::kMaxEncoded) {
    // Never put on the line; it must not block the frames after it.
    pending_ = nullptr;
    if (freeAfterTransmit) pools_.Release(element);
    freeAfterTransmit_ = true;
    return;
  }
  encodedLength_ = encoded;
  lineIdle_ = false;
  turnaround::Mark(turnaround::kTransmitStart, element[SLDRV_ELEMENT_HEADER + 1]);
  // The port first, the watchdog after: its transmit done is handled on this
  // thread, after this event, so it always finds the watchdog running.
  if (index_ == 1 && port_) port_->StartTransmit(encoded_, encoded);
  if (timers_) timers_->Start(T_XPR, kXprMs);
}

void ByteLine::TransmitDone() {
  // The encoded form has gone out; without clearing it every later frame is refused.
  encodedLength_ = 0;
  if (claim_ < 2) return;
  lineIdle_ = true;
  log_.LineMessage(4, "READY RS232");
  poster_.PostShort(Target::L2Thread, SLDRV_LAYER_TO_L2, index_, TX_XPR);
}

void ByteLine::RefillReserves() {
  // The pool lock is re-entrant: taking elements under it is fine.
  PoolLock lock(pools_);
  bool wasEmpty = large_[0] == nullptr;
  // Keep the reserves packed towards slot 0, the element being filled.
  for (int i = 0; i < kReserves; ++i) {
    for (int j = i + 1; j < kReserves && !large_[i]; ++j) std::swap(large_[i], large_[j]);
    for (int j = i + 1; j < kReserves && !small_[i]; ++j) std::swap(small_[i], small_[j]);
  }
  for (int i = 0; i < kReserves; ++i) {
    if (!large_[i]) large_[i] = pools_.TakeLarge();
    if (!small_[i]) small_[i] = pools_.TakeSmall();
  }
  if (wasEmpty && large_[0]) RearmWith(large_[0]);
}

void ByteLine::Reset() {
  encodedLength_ = 0;
  if (index_ == 1 && port_) port_->StopReading();
  RefillReserves();
  PoolLock lock(pools_);
  RearmWith(large_[0]);
  lineIdle_ = true;
  // A frame still in layer 2's I queue belongs to the queue, not to the line.
  if (pending_ && freeAfterTransmit_) pools_.Release(pending_);
  pending_ = nullptr;
  freeAfterTransmit_ = true;
  for (auto& slot : parked_) {
    pools_.Release(slot);
    slot = nullptr;
  }
  pools_.Release(delivery_);
  delivery_ = nullptr;
}
