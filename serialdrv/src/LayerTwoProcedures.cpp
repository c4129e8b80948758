// Layer 2 procedures: building, sending, acknowledging and retransmitting frames,
// the counters, the internal event queue and the timers.
#include "LayerTwo.h"
#include <stdio.h>

LayerTwo::LayerTwo(ByteLine& line0, ByteLine& line1, MessagePools& pools, IMessagePoster& poster,
                   DriverLog& log, ITimerService& timers)
    : line0_(line0), line1_(line1), pools_(pools), poster_(poster), log_(log), timers_(timers),
      cur_(1), frameAtHand_(false), timerEvent_(false), timerEventUsed_(false) {}

void LayerTwo::Init() {
  for (int i = 0; i < 2; ++i) {
    inst_[i] = L2Instance();
    Line(i).Init(i == 1);
  }
  cur_ = 1;
  // Receive elements from the start: a SABM that arrives before any other event
  // would otherwise find nothing to be collected in.
  line1_.RefillReserves();
}

uint8_t LayerTwo::Address(bool command) const {
  const L2Instance& inst = inst_[cur_];
  uint8_t cr = command ? inst.crCommand : inst.crResponse;
  // The C/R bit goes to bit 1 and bit 0 is always set. With C/R 1 for commands, a command has
  // address 3 and a response 1; for the master role it is the other way round.
  return (uint8_t)((cr << 1) | 1);
}

void LayerTwo::StartTimer(uint8_t event, unsigned ms) {
  if (cur_ == 1) timers_.Start(event, ms);
}

void LayerTwo::StopTimer(uint8_t event) {
  if (cur_ == 1) timers_.Stop(event);
}

void LayerTwo::Count(L2Instance::Counter c, const char* trace) {
  ++I().counters[c];
  if (trace) log_.MessageWithValue(16, trace, I().counters[c]);
}

void LayerTwo::PostToDv(uint8_t primitive, uint8_t p1, uint8_t p2) {
  log_.Primitive("2V", "DVV", primitive);
  poster_.PostShort(Target::DvThread, SLDRV_LAYER_TO_DV, (uint8_t)cur_, primitive, p1, p2);
}

void LayerTwo::QueueInternal(uint8_t primitive, uint8_t p1, uint8_t p2) {
  L2Instance& inst = I();
  // A release that LAPD reports always carries p1 = 2. The value 1 is kept for a lost line, for
  // which link management sets n200 to 0.
  if (primitive == IO_REL_IND) p1 = 2;
  if (inst.queueCount >= 10) {
    log_.Message(16, "V Internal Queue Full");
    return;
  }
  // The free slot follows the last waiting event and wraps around: with read index 8 and three
  // events waiting, the new one goes to slot 1. When all ten are taken, the new event is dropped
  // and only traced.
  unsigned slot = (inst.queueRead + inst.queueCount) % 10;
  inst.queue[slot] = L2Instance::QueuedEvent{primitive, p1, p2};
  ++inst.queueCount;
  log_.Primitive("2V", "2V", primitive);
}

void LayerTwo::EmptyInternalQueue() {
  I().queueRead = 0;
  I().queueCount = 0;
}

void LayerTwo::StartOnLine(Element e, bool freeAfterTransmit, const char* tag) {
  const uint8_t octets[4] = {e[5], e[6], V().vs, V().va};
  log_.FrameHeader(16, tag, octets);
  L().TransmitStart(e, freeAfterTransmit);
}

// The length counts from the address octet: 2 for address and control, 5 for a FRMR with its three
// information octets. The caller owns the element returned and has to check for null.
Element LayerTwo::BuildSmallFrame(FrameKind kind, bool command, uint8_t control, unsigned length) {
  Element e = pools_.TakeSmall();
  if (!e) return nullptr;  // not sent: the peer's timers recover
  e[0] = (uint8_t)kind;
  e[1] = (uint8_t)cur_;
  e[2] = 0;
  SetElementLength(e, length);
  e[5] = Address(command);
  e[6] = control;
  return e;
}

// Starts a frame now, or lets it wait in its slot, where only the newest one waits.
// When the line is free but one is already waiting, that one goes first.
void LayerTwo::SendOrWait(Element e, Element& waiting, const char* tag, const char* waitedTag,
                          bool fillNr) {
  if (!L().CanTransmit()) {
    // The older waiting frame is given up for the new one, which holds the later state.
    pools_.Release(waiting);
    waiting = e;
    return;
  }
  Element out = e;
  if (waiting) {
    out = waiting;
    waiting = e;
    tag = waitedTag;
  }
  // N(R) is filled in at the start of transmission, not when the frame is built, so a frame that
  // had to wait acknowledges all that has arrived since. Control 0x11 with vr 3 becomes 0x71.
  if (fillNr) out[6] = (uint8_t)((out[6] & 0x1F) | (V().vr << 5));
  StartOnLine(out, true, tag);
}

void LayerTwo::SendS(uint8_t type, bool command, uint8_t pf) {
  if (command) {
    // A command asks for an answer: T1 watches for it.
    StopTimer(T_T3);
    StartTimer(T_T1, kT1Ms);
  }
  // If no element is free the poll is not sent, but T1 is already running and its expiry leads to
  // another try.
  Element e = BuildSmallFrame(FrameKind::S, command, (uint8_t)(type | ((pf & 1) << 4)), 2);
  if (e) SendOrWait(e, V().waitingS, "\1S\3V ", "\1S\3V Q ", true);
}

// Unlike SendS this starts no timer, so a caller that expects an answer to a SABM or DISC has to
// start T1 itself.
void LayerTwo::SendU(uint8_t type, bool command, uint8_t pf) {
  Element e = BuildSmallFrame(FrameKind::U, command, (uint8_t)(type | ((pf & 1) << 4)), 2);
  if (e) SendOrWait(e, V().waitingU, "\1U\3V ", "\1U\3V Q ", false);
}

void LayerTwo::SendFrmr(FrmrKind kind) {
  static const uint8_t kCause[4] = {0x01, 0x08, 0, 0x04};
  if (kind == kFrmrUndefinedControl) Count(L2Instance::U_CMD, "V Undef Cmd: ");
  else if (kind == kFrmrInvalidNr) Count(L2Instance::NR_CNT, "V NR Counter: ");
  else Count(L2Instance::FR_I_SZ, "V I Frame Size: ");
  // The control octet and C/R bit of the rejected frame are saved, so that a repeat after T1, when
  // no frame is at hand, still names the same frame.
  if (frameAtHand_) {
    I().frmrControl = rxControl_;
    I().frmrCr = V().rxCr;
  }
  uint8_t f = frameAtHand_ ? V().rxPf : 1;  // a timer repeat answers no poll: F = 1
  Element e = BuildSmallFrame(FrameKind::U, false, (uint8_t)(kFRMR | (f << 4)), 5);
  if (!e) return;
  e[7] = I().frmrControl;
  // Holds vs in bits 1 to 3, the C/R bit of the rejected frame in bit 4 and vr in bits 5 to 7.
  // With vs 3, C/R 1 and vr 5 the octet is 0xB6.
  e[8] = (uint8_t)((V().vs << 1) | (I().frmrCr << 4) | (V().vr << 5));
  e[9] = kCause[kind];
  SendOrWait(e, V().waitingU, "\1U\3V ", "\1U\3V Q ", false);
}

void LayerTwo::Establish(uint32_t cause) {
  V().rc = 0;
  V().rnrAnswers = 0;
  V().acknowledged = 0;
  SendU(kSABM, true, 1);
  StopTimer(T_T3);
  StopTimer(T_ZZ);
  StartTimer(T_T1, kT1Ms);
  ClearFlags();
  V().cause = cause;
}

void LayerTwo::QueueData(Element e) {
  e[0] = (uint8_t)FrameKind::I;
  e[6] = 0;
  e[5] = Address(true);
  if (ElementLength(e) > hdlc::kMaxLineFrame) {
    // The line carries at most 256 information octets: such a frame could never go
    // out and would stall every frame queued behind it.
    log_.Message(16, "V I Frame Too Long");
    pools_.Release(e);
    return;
  }
  V().iQueue.push_back(e);
  V().iFramesWaiting = true;
}

void LayerTwo::SendNextIFrame() {
  LapdVars& v = V();
  // The first outstanding entries of the queue are sent but not acknowledged, so the index
  // outstanding is the next frame to send. With three frames queued and one outstanding, iQueue[1]
  // goes out.
  if (v.iQueue.size() <= v.outstanding) return;
  if (v.outstanding >= v.k || v.peerBusy || !L().CanTransmit()) return;
  if (v.iQueue.size() - v.outstanding == 1) v.iFramesWaiting = false;
  Element e = v.iQueue[v.outstanding];
  // The numbers are written for each transmission, so a repeated frame carries the current vr.
  // With vs 2 and vr 3 the octet is 0x64.
  e[6] = (uint8_t)((v.vs << 1) | (v.vr << 5));
  ++v.outstanding;
  v.vs = (uint8_t)((v.vs + 1) & 7);
  StopTimer(T_T3);
  StartTimer(T_T1, kT1Ms);
  StartOnLine(e, false, "\1I\3V ");
}

void LayerTwo::TransmitDone() {
  StopTimer(T_XPR);
  // The counter therefore shows the watchdog expiries since the last completed transmission, not a
  // total.
  I().counters[L2Instance::TMR_XPR] = 0;
  Element pending = L().Pending();
  if (pending && L().FreeAfterTransmit()) pools_.Release(pending);
  L().ForgetPending();
  LapdVars& v = V();
  if (v.waitingS) {
    Element e = v.waitingS;
    v.waitingS = nullptr;
    e[6] = (uint8_t)((e[6] & 0x1F) | (v.vr << 5));
    StartOnLine(e, true, "\1S\3V Q ");
  } else if (v.waitingU) {
    Element e = v.waitingU;
    v.waitingU = nullptr;
    StartOnLine(e, true, "\1U\3V Q ");
  } else if (v.iFramesWaiting && v.state == kEstablished) {
    SendNextIFrame();
  }
}

void LayerTwo::TransmitWatchdog() {
  Element pending = L().Pending();
  if (!pending) return;
  log_.Message(16, "V XPR Timer ");
  Count(L2Instance::TMR_XPR);
  if (pending[0] != (uint8_t)FrameKind::I) pools_.Release(pending);
  L().ForgetPending();
}

bool LayerTwo::NrValid(uint8_t nr) const {
  const LapdVars& v = inst_[cur_].lapd;
  // Accepts N(R) from va up to vs, counted modulo 8. With k 1, va 7 and vs 0, the values 7 and 0
  // pass, while 1 fails because (0 - 1) & 7 is 7.
  return ((v.vs - nr) & 7) <= v.k && ((nr - v.va) & 7) <= v.k;
}

void LayerTwo::Acknowledge(uint8_t nr) {
  LapdVars& v = V();
  while (v.va != nr && !v.iQueue.empty()) {
    Element e = v.iQueue.front();
    v.iQueue.pop_front();
    // The line may still hold this frame as pending. It has to forget it before the release, or a
    // later TransmitDone would work with an element that is already back in the pools.
    if (e == L().Pending()) L().ForgetPending();
    pools_.Release(e);
    ++v.acknowledged;
    if (v.outstanding) --v.outstanding;
    v.va = (uint8_t)((v.va + 1) & 7);
  }
  // The DV thread gets one confirmation when the queue has run empty, not one per frame. Three
  // frames acknowledged one after another lead to a single IO_DAT_CNF with p1 = 3.
  if (v.iQueue.empty() && v.acknowledged != 0) {
    PostToDv(IO_DAT_CNF, v.acknowledged);
    v.acknowledged = 0;
  }
}

void LayerTwo::Retransmit(uint8_t nr) {
  LapdVars& v = V();
  // Moves the send position back to nr without sending. With vs 3, nr 2 and one frame outstanding,
  // back is 1, outstanding becomes 0 and vs 2, so the next SendNextIFrame repeats the first frame
  // in the queue.
  uint8_t back = (uint8_t)((v.vs - nr) & 7);
  v.outstanding = back > v.outstanding ? 0 : (uint8_t)(v.outstanding - back);
  v.iFramesWaiting = true;
  v.vs = nr;
}

void LayerTwo::FlushIQueue() {
  LapdVars& v = V();
  for (Element e : v.iQueue) {
    if (e == L().Pending()) L().ForgetPending();
    pools_.Release(e);
  }
  v.iQueue.clear();
  v.iFramesWaiting = false;
  v.outstanding = 0;
}

void LayerTwo::ReceiveIFrame(Element e) {
  LapdVars& v = V();
  // While busy the frame is dropped and vr stays, so the peer has to send it again. A poll still
  // gets its answer, an RNR with F = 1.
  if (I().ownBusy) {
    log_.Message(16, "V Frame Overflow");
    pools_.Release(e);
    if (v.rxPf) SendS(kRNR, false, 1);
    return;
  }
  if (v.rxNs == v.vr) {
    // The step comes before SendS because the RR takes its N(R) from vr, and only the new value
    // acknowledges this frame.
    v.vr = (uint8_t)((v.vr + 1) & 7);
    // The acknowledgement first: the peer's next frame waits for it, the DV
    // thread's hand-off does not have to.
    SendS(kRR, false, v.rxPf);
    e[0] = IO_DAT_IN;
    log_.Primitive("2V", "DVV", IO_DAT_IN);
    // The element belongs to the DV thread from here on and must not be touched or released any
    // more.
    poster_.PostElement(Target::DvThread, SLDRV_LAYER_TO_DV, e);
    v.rejectException = false;
  } else {
    log_.Message(16, "V RX Frame Error (ns != vr)");
    pools_.Release(e);
    // One gap gets one REJ. Further frames out of order are dropped, and only a poll among them is
    // answered, until a frame in order clears the exception.
    if (!v.rejectException) {
      SendS(kREJ, false, v.rxPf);
      v.rejectException = true;
    } else if (v.rxPf) {
      SendS(kRR, false, 1);
    }
  }
}

void LayerTwo::CommonSPart(Element e) {
  LapdVars& v = V();
  if (v.rxCommand && v.rxPf) SendS(I().ownBusy ? kRNR : kRR, false, 1);
  else if (!v.rxCommand && v.rxPf && v.state == kEstablished) Count(L2Instance::PF_SET);
  pools_.Release(e);
}

void LayerTwo::OwnReceiverBusyCheck() {
  if (pools_.PoolsLow() && !I().ownBusy) {
    I().ownBusy = true;
    poster_.PostShort(Target::L2Thread, SLDRV_LAYER_TO_L2, (uint8_t)cur_, T_RNR);
  }
}

void LayerTwo::OnRnrTimer() {
  // The receiver stays busy until at least 19 large and 22 small elements are free, and looks
  // again after kRnrMs. Nothing is sent when the busy state ends; the next answer to a poll shows
  // it.
  if (pools_.FreeLarge() < 19 || pools_.FreeSmall() < 22) {
    I().ownBusy = true;
    StartTimer(T_RNR, kRnrMs);
  } else {
    I().ownBusy = false;
  }
}

void LayerTwo::ResetLapd() {
  LapdVars& v = V();
  StopTimer(T_T1);
  StopTimer(T_T3);
  StopTimer(T_ZZ);
  pools_.Release(v.waitingS);
  pools_.Release(v.waitingU);
  v.waitingS = v.waitingU = nullptr;
  FlushIQueue();
  uint8_t k = v.k, n200 = v.n200;
  v = LapdVars();
  v.k = k;
  v.n200 = n200;
}

void LayerTwo::SetRoleParameters(uint8_t role) {
  L2Instance& inst = I();
  inst.role = role;
  bool master = (role & 0x80) != 0;
  // Each side's command value is the other side's response value, so crReceivedCommand is always
  // the opposite of crCommand. Both sides must have different roles, or each would take the
  // other's commands for responses.
  inst.crCommand = master ? 0 : 1;
  inst.crResponse = master ? 1 : 0;
  inst.crReceivedCommand = master ? 1 : 0;
  inst.t3Period = master ? kT3MasterMs : kT3SlaveMs;
  inst.modulus = 8;
  inst.n2 = 255;
  inst.lapd.k = 1;
  inst.lapd.n200 = 3;
}

void LayerTwo::RestartReception() {
  if (cur_ == 1 && L().Present()) {
    IPortControl* port = portControl_;
    // The port control may be absent, in which case reception is not restarted.
    if (port) port->StartReading(true);
  }
}

void LayerTwo::StopAllTimers() {
  // DEB is left alone: it carries a DSR change that is still to take effect.
  StopTimer(T_T1);
  StopTimer(T_T3);
  StopTimer(T_RNR);
  StopTimer(T_XPR);
  StopTimer(T_ZZ);
}

void LayerTwo::WriteFinalReport() {
  if (!(log_.Mask(0) & 1)) return;
  // The labels are found by counter number, so they have to stay in the order of the Counter
  // enumeration. A new counter needs its label at the same place, and the same holds for the line
  // labels below.
  static const char* const kL2Labels[L2Instance::kCounterCount] = {
    "L2VF TMR XPR : ", "L2VF PF SET  : ", "L2VF PF NSET : ", "L2VF SAB     : ",
    "L2VF REPEAT  : ", "L2VF RCV ERRO: ", "L2VF FRMR    : ", "L2VF U CMD   : ",
    "L2VF FR SIZE : ", "L2VF FR I SZ : ", "L2VF NR CNT  : "};
  static const char* const kLineLabels[ByteLine::kCounterCount] = {
    "L2VF RFO     : ", "L2VF FFO     : ", "L2VF RAB     : ", "L2VF XDU     : ",
    "L2VF TXO     : ", "L2VF RDO     : ", "L2VF CRC     : ", "L2VF PAR     : "};
  char buf[64];
  log_.Message(1, " \r\n");
  log_.Message(1, "L2VF --- Final Report ---");
  for (int i = 0; i < L2Instance::kCounterCount; ++i) {
    snprintf(buf, sizeof buf, "%s%u", kL2Labels[i], I().counters[i]);
    log_.Message(1, buf);
  }
  for (int i = 0; i < ByteLine::kCounterCount; ++i) {
    snprintf(buf, sizeof buf, "%s%u", kLineLabels[i], L().CounterValue((ByteLine::Counter)i));
    log_.Message(1, buf);
  }
  log_.Message(1, "L2VF --------------------");
  log_.Message(1, " ");
}
