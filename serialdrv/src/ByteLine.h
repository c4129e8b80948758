// The byte level of one line: assembles received octets into frames in pool
// elements and parks them for the L2 thread, and runs the transmit side (one frame
// on the line at a time).
#pragma once
#include "DriverLog.h"
#include "DriverServices.h"
#include "HdlcFraming.h"
#include "MessagePools.h"
#include "ThreadMessages.h"
#include <atomic>

class ByteLine {
public:
  enum { kParkingSlots = 5, kReserves = 3, kEncodedBuffer = hdlc::kMaxEncoded };
  enum Counter { RFO, FFO, RAB, XDU, TXO, RDO, CRC, PAR, kCounterCount };

  ByteLine(uint8_t index, MessagePools& pools, IMessagePoster& poster, DriverLog& log);

  void SetServices(IPortControl* port, ITimerService* timers) { port_ = port; timers_ = timers; }
  // Start of the L2 thread: everything cleared, slots empty.
  void Init(bool present);

  // --- receive side (port thread) ---
  // Returns true when a frame was parked; the caller then posts the parked frames.
  bool ReceiveOctets(const uint8_t* octets, unsigned count);
  void PostParkedFrames();

  // --- L2 thread ---
  bool CanTransmit();
  // Puts a frame on the line; a frame that cannot be encoded is dropped (released
  // when free-after-transmit) and leaves the line free.
  void TransmitStart(Element element, bool freeAfterTransmit);
  void RefillReserves();
  void Reset();
  // Marks the line idle and forgets the pending frame (watchdog, flush).
  void ForgetPending() { pending_ = nullptr; lineIdle_ = true; }

  // --- transmit completion (port thread) ---
  void TransmitDone();

  uint8_t Index() const { return index_; }
  bool Present() const { return present_; }
  uint8_t Claim() const { return claim_; }
  void SetClaim(uint8_t c) { claim_ = c; }
  bool LineIdle() const { return lineIdle_; }
  void SetLineIdle(bool idle) { lineIdle_ = idle; }
  bool FreeAfterTransmit() const { return freeAfterTransmit_; }
  void SetFreeAfterTransmit(bool f) { freeAfterTransmit_ = f; }
  Element Pending() const { return pending_; }
  unsigned EncodedLength() const { return encodedLength_; }
  uint8_t CounterValue(Counter c) const { return counters_[c]; }
  void CountError(Counter c) { ++counters_[c]; }

  // DSR of the line: the state in effect and the one waiting for its debounce.
  bool DsrState() const { return dsrState_; }
  void SetDsrState(bool on) { dsrState_ = on; }
  bool DsrNoted() const { return dsrNoted_; }
  void NoteDsr(bool on) { dsrNoted_ = on; }

  // Tests look at the encoded buffer.
  const uint8_t* Encoded() const { return encoded_; }

private:
  void RearmWith(Element e);
  Element TakeFilling();  // moves the next large reserve up; null when none
  uint8_t PrimitiveOf(const uint8_t* e) const;

  uint8_t index_;
  MessagePools& pools_;
  IMessagePoster& poster_;
  DriverLog& log_;
  IPortControl* port_;
  ITimerService* timers_;

  hdlc::Decoder decoder_;
  Element delivery_;
  Element parked_[kParkingSlots];
  Element large_[kReserves];  // large_[0] is the element being filled
  Element small_[kReserves];

  std::atomic<bool> lineIdle_;
  bool freeAfterTransmit_;
  Element pending_;
  std::atomic<unsigned> encodedLength_;
  uint8_t encoded_[kEncodedBuffer + 8];

  bool present_;
  std::atomic<uint8_t> claim_;
  bool dsrState_, dsrNoted_;
  uint8_t counters_[kCounterCount];
};
