// Layer 2 of the driver: a LAPD-like protocol (modulo 8, one SAPI, k = 1) run by two
// machines per line, the link-management machine (locked / unlocked for the DV
// thread) and the LAPD machine (released ... awaiting release). Everything here runs
// on the L2 thread, one message at a time; Handle() is the whole entry point.
#pragma once
#include "ByteLine.h"
#include <deque>

struct L2Message {
  uint8_t event = 0;
  uint8_t line = 1;
  uint8_t p1 = 0, p2 = 0;
  Element element = nullptr;
};

enum class FrameKind : uint8_t { U = 0, S = 1, I = 2 };

enum LapdState : uint32_t {
  kReleased = 0, kAwaitingEstablishment = 1, kEstablished = 2, kTimerRecovery = 3,
  kFrameRejected = 4, kAwaitingRelease = 5
};
enum LinkManagementState : uint32_t { kLocked = 0, kUnlocked = 4 };

// S and U frame types (control octet without P/F and N(R)).
enum : uint8_t {
  kRR = 0x01, kRNR = 0x05, kREJ = 0x09,
  kSABM = 0x2F, kSABME = 0x6F, kDISC = 0x43, kUA = 0x63, kDM = 0x0F, kFRMR = 0x87
};

// FRMR kinds and their cause bits.
enum FrmrKind { kFrmrUndefinedControl = 0, kFrmrInvalidNr = 1, kFrmrInfoTooLong = 3 };

struct LapdVars {
  uint32_t state = kReleased;
  uint32_t cause = 0;  // 0 asked by DV, 1 re-establishment, 2 release asked while establishing
  uint8_t k = 1, n200 = 3;
  bool rejectException = false, peerBusy = false;
  uint8_t rxType = 0, rxNs = 0, rxNr = 0, rxPf = 0, rxCr = 0;
  bool rxCommand = false;
  uint8_t vs = 0, va = 0, vr = 0;
  uint8_t rc = 0;
  uint8_t rnrAnswers = 0;
  uint8_t acknowledged = 0;
  Element waitingS = nullptr, waitingU = nullptr;
  bool iFramesWaiting = false;
  std::deque<Element> iQueue;  // frames sent and unacknowledged first, then unsent ones
  uint8_t outstanding = 0;
};

struct L2Instance {
  enum Counter {
    TMR_XPR, PF_SET, PF_NSET, SAB, REPEAT, RCV_ERRO, FRMR, U_CMD, FR_SIZE, FR_I_SZ, NR_CNT,
    kCounterCount
  };
  struct QueuedEvent { uint8_t primitive, p1, p2; };

  uint8_t currentEvent = 0;
  uint32_t lmState = kLocked;
  uint8_t mode = 0;
  uint8_t modulus = 8, role = 0, crCommand = 0, crResponse = 0, crReceivedCommand = 0, n2 = 255;
  unsigned t3Period = kT3SlaveMs;
  bool ownBusy = false;
  QueuedEvent queue[10];
  uint8_t queueRead = 0, queueCount = 0;
  uint8_t counters[kCounterCount] = {};
  LapdVars lapd;
  // The last FRMR sent: control and C/R of the frame it rejected.
  uint8_t frmrControl = 0, frmrCr = 0;
};

class LayerTwo {
public:
  LayerTwo(ByteLine& line0, ByteLine& line1, MessagePools& pools, IMessagePoster& poster,
           DriverLog& log, ITimerService& timers);

  // Start of the L2 thread: both instances and lines initialised (line 1 present).
  void Init();
  void Handle(const L2Message& message);

  L2Instance& Instance(int line) { return inst_[line]; }
  ByteLine& Line(int line) { return line == 0 ? line0_ : line1_; }
  void SetPort(IPortControl* port) { portControl_ = port; }
  void SetRetries(uint8_t n200) { inst_[1].lapd.n200 = n200 < 3 ? 3 : n200; }

  // --- procedures (public so tests can set a scene) ---
  bool NrValid(uint8_t nr) const;
  void WriteFinalReport();

private:
  // pre-processing and machines
  bool PreProcess(L2Message& m);
  void RunLinkManagement(uint8_t event, uint8_t p1, uint8_t p2, Element e);
  void LinkLocked(uint8_t event, uint8_t p1, uint8_t p2, Element e);
  void LinkUnlocked(uint8_t event, uint8_t p1, uint8_t p2, Element e);
  void CommonHandling(uint8_t event, Element e);
  void RunLapd(uint8_t event, Element e);
  void Lapd0(uint8_t event, Element e);
  void Lapd1(uint8_t event, Element e);
  void Lapd2(uint8_t event, Element e);
  void Lapd3(uint8_t event, Element e);
  void Lapd4(uint8_t event, Element e);
  void Lapd5(uint8_t event, Element e);
  void SabmInEstablished();
  void EstablishAsked();
  void ReleaseAsked(bool stopT3);
  void ToReleased(uint8_t reason, uint8_t answer, bool stopT3);
  void ToFrameRejected(FrmrKind kind, bool stopT3);
  void UFrameWhileEstablished(uint8_t discReason, uint8_t dmReason, bool stopT3);
  void CountUnaskedUa();
  void PeerRejectedAFrame();

  // frame procedures
  Element BuildSmallFrame(FrameKind kind, bool command, uint8_t control, unsigned length);
  void SendOrWait(Element e, Element& waiting, const char* tag, const char* waitedTag, bool fillNr);
  void SendS(uint8_t type, bool command, uint8_t pf);
  void SendU(uint8_t type, bool command, uint8_t pf);
  void SendFrmr(FrmrKind kind);
  void StartOnLine(Element e, bool freeAfterTransmit, const char* tag);
  void Establish(uint32_t cause);
  void QueueData(Element e);
  void SendNextIFrame();
  void TransmitDone();
  void TransmitWatchdog();
  void Acknowledge(uint8_t nr);
  void Retransmit(uint8_t nr);
  void FlushIQueue();
  void ReceiveIFrame(Element e);
  void CommonSPart(Element e);
  void OwnReceiverBusyCheck();
  void OnRnrTimer();
  void ResetLapd();
  void SetRoleParameters(uint8_t role);
  void RestartReception();
  void StopAllTimers();
  void EmptyInternalQueue();
  void QueueInternal(uint8_t primitive, uint8_t p1 = 0, uint8_t p2 = 0);
  void PostToDv(uint8_t primitive, uint8_t p1 = 0, uint8_t p2 = 0);
  void ClearFlags() { V().rejectException = false; V().peerBusy = false; }
  void ResetSequence() { V().vs = V().va = V().vr = 0; }
  void Count(L2Instance::Counter c, const char* trace = nullptr);
  void StartTimer(uint8_t event, unsigned ms);
  void StopTimer(uint8_t event);
  uint8_t Address(bool command) const;

  L2Instance& I() { return inst_[cur_]; }
  LapdVars& V() { return inst_[cur_].lapd; }
  ByteLine& L() { return Line(cur_); }
  bool HaveFrame() const { return frameAtHand_; }

  ByteLine& line0_;
  ByteLine& line1_;
  MessagePools& pools_;
  IMessagePoster& poster_;
  DriverLog& log_;
  ITimerService& timers_;
  L2Instance inst_[2];
  int cur_;
  bool frameAtHand_;     // the event is a received frame
  bool timerEvent_;      // the event is a timer expiry
  bool timerEventUsed_;  // some state row acted on it
  uint8_t rxControl_ = 0;
  IPortControl* portControl_ = nullptr;
};
