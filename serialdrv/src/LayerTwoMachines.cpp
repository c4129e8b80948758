// The two layer-2 machines: link management (locked / unlocked) and LAPD.
#include "LayerTwo.h"

namespace {
// The test is a range check, so it relies on every timer event having a value from T_T1 up to
// T_DEB. A timer event numbered outside that range would skip the AcceptExpiry test in PreProcess.
bool IsTimerEvent(uint8_t e) { return e >= T_T1 && e <= T_DEB; }
}  // namespace

// Takes one message through both machines: PreProcess filters and decodes it, RunLinkManagement
// acts on it, and the loop then works off the primitives the handlers left in the internal queue.
// An element passed in belongs to this call chain, which releases it, queues it or hands it to the
// DV thread.
void LayerTwo::Handle(const L2Message& message) {
  L2Message m = message;
  if (m.line > 1) {
    pools_.Release(m.element);
    return;
  }
  // The instance, LAPD variables and line used below are all those of the line selected here, so
  // this has to come before any of them is touched.
  cur_ = m.line;
  I().currentEvent = m.event;
  L().RefillReserves();
  if (cur_ == 1) {
    log_.StateEvent("2VP", I().lmState, m.event);
    log_.StateEvent("2VL", V().state, m.event);
  }
  // These flags describe the current message only. SendFrmr reads frameAtHand_ to decide whether
  // it is answering a frame, and LinkUnlocked reads timerEventUsed_ to decide whether an expired
  // timer keeps running.
  frameAtHand_ = false;
  timerEvent_ = false;
  timerEventUsed_ = false;
  if (!PreProcess(m)) return;
  RunLinkManagement(m.event, m.p1, m.p2, m.element);
  L2Instance& inst = I();
  // LAPD reports through this queue instead of calling link management directly. A SABM in the
  // released state, for example, queues IO_EST_IND, and this loop lets LinkUnlocked stop T_ZZ and
  // tell the DV thread. The entry is copied and removed before it runs, because its handler may
  // queue more or empty the queue. The ring has ten slots, so the read index goes from 9 back to
  // 0.
  while (inst.queueCount > 0) {
    L2Instance::QueuedEvent q = inst.queue[inst.queueRead];
    inst.queueRead = (uint8_t)((inst.queueRead + 1) % 10);
    --inst.queueCount;
    frameAtHand_ = false;
    timerEvent_ = false;
    RunLinkManagement(q.primitive, q.p1, q.p2, nullptr);
  }
  EmptyInternalQueue();
  // An unlock request sets the claim to 2. It is given back once the line is locked again, after
  // the queue has been worked off, so that a lock completed by a queued release counts too.
  if (inst.lmState == kLocked && L().Claim() == 2) L().SetClaim(0);
}

// Returns false when the message has been dealt with here and the state machines must not see it.
// For received frames it fills the rx fields of the LAPD variables, which the LAPD states read
// instead of the element.
bool LayerTwo::PreProcess(L2Message& m) {
  L2Instance& inst = I();
  LapdVars& v = V();
  switch (m.event) {
    case SL_ULK_REQ:
      // The line can be opened only from the locked state, when it is present and its claim is
      // free or already 2. Role and mode are stored now because LinkLocked takes the role from the
      // instance.
      if (inst.lmState == kLocked && L().Present() && (L().Claim() == 0 || L().Claim() == 2)) {
        L().SetClaim(2);
        inst.role = m.p1;
        inst.mode = m.p2;
        return true;
      }
      PostToDv(IO_ULK_REJ, 2, 16);
      return false;
    case RCV_I:
      // This runs before the frame is judged, so when the pools are low this very frame already
      // meets ownBusy in ReceiveIFrame and is dropped there.
      OwnReceiverBusyCheck();
      // fall through
    case RCV_S:
    case RCV_U: {
      Element e = m.element;
      if (!e) return false;
      uint8_t address = e[5], control = e[6];
      // Only address octets 0x00 to 0x03 pass; the upper six bits must be zero. An address of 0x05
      // gives 1 after the shift, and the frame is dropped without an answer.
      if ((address >> 2) != 0) {
        pools_.Release(e);
        return false;
      }
      rxControl_ = control;
      // Bit 4 of the control octet is the P/F bit. A control octet of 0x3F gives P/F 1, and the
      // mask 0xEF below leaves type 0x2F, so a U frame has the same type with or without the bit.
      v.rxPf = (uint8_t)((control >> 4) & 1);
      v.rxCr = (uint8_t)((address >> 1) & 1);
      // The C/R bit has no fixed meaning: SetRoleParameters stores which value marks a command
      // from the peer, depending on the role of this side.
      v.rxCommand = v.rxCr == inst.crReceivedCommand;
      frameAtHand_ = true;
      if (m.event == RCV_U) {
        v.rxType = (uint8_t)(control & 0xEF);
        const char* name;
        if (v.rxCommand) {
          name = v.rxType == kSABM ? "V U-SABM" : v.rxType == kDISC ? "V U-DISC"
                 : v.rxType == kSABME ? "V U-SABME" : "V U-Unknow Command";
        } else {
          name = v.rxType == kDM ? "V U-DM" : v.rxType == kUA ? "V U-UA"
                 : v.rxType == kFRMR ? "V U-FRMR" : "V U-Unknow Response";
        }
        log_.Message(4096, name);
      } else {
        v.rxNr = (uint8_t)(control >> 5);
        v.rxNs = (uint8_t)((control >> 1) & 7);
        v.rxType = (uint8_t)(control & 0x0F);
      }
      const uint8_t octets[4] = {0, control, v.rxNr, v.rxNs};
      log_.FrameHeader(32, m.event == RCV_U ? "\1U\3V " : m.event == RCV_S ? "\1S\3V " : "\1I\3V ", octets);
      // A SABM is a command whatever its C/R bit; on a locked line the role that
      // gives the bit its meaning is not even known yet.
      if (m.event == RCV_U && inst.lmState == kLocked && (v.rxType == kSABM || v.rxType == kSABME)) {
        // The peer asks for the link while nobody has opened it.
        pools_.Release(e);
        // Only the DV thread is told. No UA goes out and LAPD does not see the SABM, so the link
        // comes up only after an unlock and a further exchange.
        PostToDv(IO_EST_REQ);
        return false;
      }
      return true;
    }
    default:
      break;
  }
  if (IsTimerEvent(m.event)) {
    // Our own T_RNR (the busy check) carries no timer tag.
    bool selfPosted = m.event == T_RNR && m.p1 == 0;
    // An expiry the timer service does not accept for this tag ends here, so no state acts on it.
    if (!selfPosted && !timers_.AcceptExpiry(m.event, m.p1)) {
      pools_.Release(m.element);
      return false;
    }
    timerEvent_ = true;
    if (m.event == T_DEB) {
      // A noted DSR change takes effect only when this timer expires. The loss is posted to the
      // layer 2 thread itself as IO_REL_IND with p1 = 1; when that message comes back, link
      // management sets n200 to 0.
      bool on = L().DsrNoted();
      L().SetDsrState(on);
      if (on) PostToDv(IO_EST_REQ);
      else poster_.PostShort(Target::L2Thread, SLDRV_LAYER_TO_L2, (uint8_t)cur_, IO_REL_IND, 1, 1);
    }
  }
  return true;
}

// The state is read once per event. After an unlock request the same event is finished by
// LinkLocked, and the queued events that follow already go to LinkUnlocked.
void LayerTwo::RunLinkManagement(uint8_t event, uint8_t p1, uint8_t p2, Element e) {
  if (I().lmState == kLocked) LinkLocked(event, p1, p2, e);
  else LinkUnlocked(event, p1, p2, e);
}

void LayerTwo::LinkLocked(uint8_t event, uint8_t p1, uint8_t p2, Element e) {
  L2Instance& inst = I();
  switch (event) {
    case SL_ULK_REQ:
      // This sets the window and n200 again, which matters after a lost line has set n200 to 0.
      // ResetLapd carries both values over when it clears the other LAPD variables.
      SetRoleParameters(inst.role);
      ResetLapd();
      inst.ownBusy = false;
      L().Reset();
      RestartReception();
      PostToDv(IO_ULK_CNF);
      // T_ZZ limits how long the unlocked line may stay without a link. An establish or release
      // request, or a link report from LAPD, stops it; if it expires, LinkUnlocked reports
      // IO_REL_IND.
      StartTimer(T_ZZ, kZzMs);
      inst.lmState = kUnlocked;
      return;
    // SABM and SABME never get here, as PreProcess consumes them on a locked line. The other U
    // frames still reach LAPD, so that a release in progress can finish.
    case RCV_U:
      RunLapd(event, e);
      return;
    case IO_REL_CNF:
    case IO_REL_IND:
      if (event == IO_REL_IND && p1 == 1) V().n200 = 0;  // line gone: no retries until unlocked
      PostToDv(event, 0, 0);
      // The release is passed on in any case, but the lock is confirmed only if LAPD has really
      // reached the released state. This works for queued reports because they run after the LAPD
      // handler has set its new state.
      if (V().state == kReleased) {
        inst.ownBusy = false;
        L().Reset();
        WriteFinalReport();
        RestartReception();
        PostToDv(IO_LCK_CNF);
      }
      return;
    // A locked line makes no further attempts when T1 expires: LAPD is reset at once without being
    // asked, and the lock is confirmed.
    case T_T1:
      ResetLapd();
      WriteFinalReport();
      RestartReception();
      PostToDv(IO_LCK_CNF);
      StopAllTimers();
      return;
    default:
      CommonHandling(event, e);
  }
}

// Events move both ways here. Requests, frames and timers go down to LAPD, and the primitives LAPD
// has queued come back as events and go on to the DV thread.
void LayerTwo::LinkUnlocked(uint8_t event, uint8_t p1, uint8_t p2, Element e) {
  L2Instance& inst = I();
  switch (event) {
    case SL_DAT_OUT:
    case RCV_S:
    case RCV_I:
    case RCV_U:
      RunLapd(event, e);
      return;
    case SL_EST_REQ:
    case SL_REL_REQ:
      StopTimer(T_ZZ);
      RunLapd(event, e);
      return;
    case SL_LCK_REQ:
      StopTimer(T_ZZ);
      EmptyInternalQueue();
      FlushIQueue();
      WriteFinalReport();
      RestartReception();
      PostToDv(IO_LCK_CNF);
      StopAllTimers();
      inst.lmState = kLocked;
      return;
    case IO_EST_CNF:
    case IO_EST_IND:
    case IO_REL_CNF:
      StopTimer(T_ZZ);
      PostToDv(event, 0, 0);
      return;
    case IO_REL_IND:
      StopTimer(T_ZZ);
      // With n200 at 0 the test rc < n200 fails at once, so the next T1 expiry in a waiting state
      // gives up instead of sending again. The next unlock sets n200 back to 3.
      if (p1 == 1) V().n200 = 0;
      PostToDv(event, p1, p2);
      return;
    case T_T1:
    case T_T3:
      // The timer is restarted before LAPD runs and stopped again if the current state had no use
      // for the expiry. A state that handles it sets timerEventUsed_ and then starts or stops the
      // timers itself, so that flag must be set in each T1 or T3 branch.
      StartTimer(event, event == T_T1 ? kT1Ms : inst.t3Period);
      RunLapd(event, e);
      if (!timerEventUsed_) StopTimer(event);
      return;
    // No link came up in time. The DV thread gets IO_REL_IND with p1 1 and p2 4, while the line
    // itself stays unlocked.
    case T_ZZ:
      StopTimer(T_ZZ);
      EmptyInternalQueue();
      FlushIQueue();
      WriteFinalReport();
      RestartReception();
      PostToDv(IO_REL_IND, 1, 4);
      return;
    default:
      CommonHandling(event, e);
  }
}

// TX_XPR is the end of a transmission, T_XPR the expiry of the timer that watches over it. Other
// events end here without effect except that their element goes back to the pools; queued events
// bring a null element.
void LayerTwo::CommonHandling(uint8_t event, Element e) {
  if (event == TX_XPR) TransmitDone();
  else if (event == T_RNR) OnRnrTimer();
  else if (event == T_XPR) TransmitWatchdog();
  pools_.Release(e);
}

// Each state function owns the element it is given and must release it, queue it or pass it on.
// For U frames it gets null and works from the rx fields alone. A state change applies from the
// next event on.
void LayerTwo::RunLapd(uint8_t event, Element e) {
  if (event == RCV_U) {
    // A U frame is fully parsed; its element is not needed any more.
    pools_.Release(e);
    e = nullptr;
  }
  switch (V().state) {
    case kReleased: Lapd0(event, e); break;
    case kAwaitingEstablishment: Lapd1(event, e); break;
    case kEstablished: Lapd2(event, e); break;
    case kTimerRecovery: Lapd3(event, e); break;
    case kFrameRejected: Lapd4(event, e); break;
    // This takes kAwaitingRelease, the one state that has no case of its own.
    default: Lapd5(event, e); break;
  }
}

namespace {
// Short names for the received-frame tests of the tables.
struct Rx {
  uint8_t event, type, pf;
  bool command;
  // The event has to be tested as well as the type. The rx fields keep the values of the last
  // frame, so a T1 expiry that follows a SABM still finds the SABM type there.
  bool U(uint8_t t) const { return event == RCV_U && type == t; }
  bool UCmd(uint8_t t) const { return U(t) && command; }
  bool URsp(uint8_t t) const { return U(t) && !command; }
};
}  // namespace

// The initialisers follow the order of the fields in Rx, and the macro expects a variable named
// event in the function that uses it.
#define RX Rx rx{event, V().rxType, V().rxPf, V().rxCommand}

// Rows that several LAPD states share.
void LayerTwo::EstablishAsked() {
  FlushIQueue();
  Establish(0);
  V().state = kAwaitingEstablishment;
}

void LayerTwo::ReleaseAsked(bool stopT3) {
  FlushIQueue();
  // The count starts at zero for the DISC repeats in Lapd5. With n200 at 3 the DISC goes out four
  // times in all, and the fourth T1 expiry ends the attempt.
  V().rc = 0;
  SendU(kDISC, true, 1);
  if (stopT3) StopTimer(T_T3);
  ClearFlags();
  StartTimer(T_T1, kT1Ms);
  V().state = kAwaitingRelease;
}

void LayerTwo::ToReleased(uint8_t reason, uint8_t answer, bool stopT3) {
  // The report is queued, not posted, so link management sees it only after the state below has
  // been set. LinkLocked depends on that when it checks for kReleased.
  QueueInternal(IO_REL_IND, 2, reason);
  FlushIQueue();
  SendU(answer, false, V().rxPf);
  StopTimer(T_T1);
  if (stopT3) StopTimer(T_T3);
  ClearFlags();
  V().state = kReleased;
}

void LayerTwo::ToFrameRejected(FrmrKind kind, bool stopT3) {
  // The FRMR is built first, while the rejected frame's control octet is still at hand. T1 then
  // repeats it from Lapd4 until the peer resets the link or rc reaches n200.
  SendFrmr(kind);
  if (stopT3) StopTimer(T_T3);
  StartTimer(T_T1, kT1Ms);
  V().rc = 0;
  V().state = kFrameRejected;
}

// U frames in the established and timer-recovery states; they differ only in the
// reasons given for a DISC and a DM, and in whether T3 runs to be stopped.
void LayerTwo::UFrameWhileEstablished(uint8_t discReason, uint8_t dmReason, bool stopT3) {
  LapdVars& v = V();
  // All commands are sorted out before the first response, so the plain type tests further down
  // can only meet responses.
  if (v.rxCommand && v.rxType == kSABM) SabmInEstablished();
  else if (v.rxCommand && v.rxType == kSABME) ToReleased(11, kDM, stopT3);
  else if (v.rxCommand && v.rxType == kDISC) ToReleased(discReason, kUA, stopT3);
  else if (v.rxCommand) ToFrameRejected(kFrmrUndefinedControl, stopT3);
  else if (v.rxType == kDM) ToReleased(dmReason, kUA, stopT3);
  else if (v.rxType == kUA) CountUnaskedUa();
  else if (v.rxType == kFRMR) PeerRejectedAFrame();
  else ToFrameRejected(kFrmrUndefinedControl, stopT3);
}

void LayerTwo::CountUnaskedUa() {
  if (V().rxPf) Count(L2Instance::PF_SET, "V PF Set: ");
  else Count(L2Instance::PF_NSET, "V PF Not Set: ");
}

void LayerTwo::PeerRejectedAFrame() {
  Count(L2Instance::FRMR);
  Establish(1);
  V().state = kAwaitingEstablishment;
}

void LayerTwo::Lapd0(uint8_t event, Element e) {
  RX;
  LapdVars& v = V();
  if (event == SL_EST_REQ) {
    Establish(0);
    v.state = kAwaitingEstablishment;
  } else if (event == SL_REL_REQ) {
    QueueInternal(IO_REL_CNF);
  } else if (event == RCV_S || event == RCV_I) {
    if (rx.command && rx.pf) SendU(kDM, false, 1);
    else Count(L2Instance::U_CMD);
    pools_.Release(e);
  } else if (rx.UCmd(kSABM)) {
    QueueInternal(IO_EST_IND);
    ResetSequence();
    SendU(kUA, false, rx.pf);
    StartTimer(T_T3, I().t3Period);
    v.state = kEstablished;
  } else if (rx.UCmd(kSABME) || rx.UCmd(kDISC)) {
    SendU(kDM, false, rx.pf);
  } else if (rx.URsp(kDM)) {
    // A DM with F = 0 is taken as the peer's wish for a link and answered with a SABM; one with F
    // = 1 changes nothing.
    if (!rx.pf) {
      Establish(0);
      v.state = kAwaitingEstablishment;
    }
  } else if (rx.URsp(kUA)) {
    CountUnaskedUa();
  } else if (event == RCV_U) {
    Count(L2Instance::U_CMD);
  } else {
    pools_.Release(e);
  }
}

// Waits for the UA to our SABM. The cause decides what it leads to: 0 is a wanted establishment, 1
// a re-establishment of a running link, and 2 a release asked for in the meantime.
void LayerTwo::Lapd1(uint8_t event, Element e) {
  RX;
  LapdVars& v = V();
  if (event == SL_DAT_OUT) {
    // New data is accepted only during a re-establishment, when the DV thread may still take the
    // link as up. It waits in the queue until the UA arrives.
    if (v.cause == 1) QueueData(e);
    else pools_.Release(e);
  } else if (event == SL_EST_REQ) {
    if (v.cause == 1) {
      FlushIQueue();
      v.cause = 0;
    }
  } else if (event == SL_REL_REQ) {
    // The release is only noted. The SABM is still unanswered, so the DISC goes out when the UA
    // arrives.
    v.cause = 2;
  } else if (rx.UCmd(kSABM)) {
    // Both sides have sent a SABM. The peer's is answered, but the state changes only with the UA
    // to our own.
    SendU(kUA, false, rx.pf);
  } else if (rx.UCmd(kSABME) || rx.UCmd(kDISC)) {
    SendU(kDM, false, rx.pf);
    QueueInternal(IO_REL_CNF);
    v.state = kReleased;
  } else if (rx.URsp(kUA) && rx.pf) {
    if (v.cause == 0) {
      ResetSequence();
      QueueInternal(IO_EST_CNF);
      StopTimer(T_T1);
      StartTimer(T_T3, I().t3Period);
      v.state = kEstablished;
    } else if (v.cause == 1) {
      StopTimer(T_T1);
      StartTimer(T_T3, I().t3Period);
      // The comparison has to be made before ResetSequence. With vs 5 and va 5 nothing was lost,
      // and the queue goes on over the new link unnoticed. With vs 5 and va 4 one frame has an
      // unknown fate, so the queue is dropped and the DV thread is told by IO_EST_IND.
      bool nothingOutstanding = v.vs == v.va;
      ResetSequence();
      v.state = kEstablished;
      if (nothingOutstanding) {
        v.outstanding = 0;
        SendNextIFrame();
      } else {
        FlushIQueue();
        QueueInternal(IO_EST_IND);
      }
    } else {
      FlushIQueue();
      v.rc = 0;
      SendU(kDISC, true, 1);
      StartTimer(T_T1, kT1Ms);
      v.state = kAwaitingRelease;
    }
  } else if (rx.URsp(kUA)) {
    Count(L2Instance::PF_NSET, "V PF Not Set: ");
  } else if (rx.URsp(kDM)) {
    if (rx.pf) {
      // The peer refuses the link. If a release was wanted this fulfils it and is confirmed;
      // otherwise the DV thread gets an indication with reason 9.
      if (v.cause == 2) {
        QueueInternal(IO_REL_CNF);
        FlushIQueue();
      } else {
        QueueInternal(IO_REL_IND, 2, 9);
        if (v.cause == 1) FlushIQueue();
      }
      StopTimer(T_T1);
      v.state = kReleased;
    }
  } else if (event == RCV_U) {
    Count(L2Instance::U_CMD);
  } else if (event == T_T1) {
    timerEventUsed_ = true;
    StopTimer(T_T1);
    // With n200 at 3 the SABM is repeated three times after the first one, and the fourth expiry
    // gives up with reason 10.
    if (v.rc < v.n200) {
      ++v.rc;
      SendU(kSABM, true, 1);
      StartTimer(T_T1, kT1Ms);
    } else {
      if (v.cause == 2) {
        FlushIQueue();
        QueueInternal(IO_REL_CNF);
      } else {
        if (v.cause == 1) FlushIQueue();
        QueueInternal(IO_REL_IND, 2, 10);
      }
      Count(L2Instance::REPEAT, "V Repeat Counter: ");
      v.state = kReleased;
    }
  } else {
    pools_.Release(e);
  }
}

// The peer has reset a running link. If frames were unacknowledged, they are dropped and the DV
// thread is told; if not, the queue stays and the DV thread hears nothing. The state is set
// because this also runs from timer recovery.
void LayerTwo::SabmInEstablished() {
  LapdVars& v = V();
  if (v.vs != v.va) {
    QueueInternal(IO_EST_IND);
    FlushIQueue();
  }
  Count(L2Instance::SAB);
  ResetSequence();
  SendU(kUA, false, v.rxPf);
  StopTimer(T_T1);
  StartTimer(T_T3, I().t3Period);
  ClearFlags();
  v.state = kEstablished;
}

void LayerTwo::Lapd2(uint8_t event, Element e) {
  RX;
  LapdVars& v = V();
  auto rrAcknowledge = [&] {
    // An N(R) that still equals va while frames are outstanding acknowledges nothing new, so T1
    // has to keep running. With va 2 and vs 3, N(R) 2 leaves T1 alone, while 3 frees the frame and
    // changes over to T3. Sending comes last because SendNextIFrame stops T3 and starts T1 again.
    if (v.rxNr != v.vs && v.rxNr == v.va) {
      SendNextIFrame();
    } else {
      Acknowledge(v.rxNr);
      StopTimer(T_T1);
      StartTimer(T_T3, I().t3Period);
      SendNextIFrame();
    }
  };
  if (event == SL_DAT_OUT) {
    QueueData(e);
    SendNextIFrame();
  } else if (event == SL_EST_REQ) {
    EstablishAsked();
  } else if (event == SL_REL_REQ) {
    ReleaseAsked(true);
  } else if (event == RCV_S) {
    // This answers a poll and releases the element, so only the rx fields may be used from here
    // on.
    CommonSPart(e);
    if (!NrValid(v.rxNr)) {
      ToFrameRejected(kFrmrInvalidNr, false);
    } else if (rx.type == kRR) {
      v.rnrAnswers = 0;
      v.peerBusy = false;
      rrAcknowledge();
    } else if (rx.type == kRNR) {
      v.rnrAnswers = 0;
      v.peerBusy = true;
      // A busy peer is not expected to acknowledge soon, so T1 gives way to T3. When T3 expires,
      // the peer is polled for its state.
      StopTimer(T_T1);
      StartTimer(T_T3, I().t3Period);
      Acknowledge(v.rxNr);
    } else if (rx.type == kREJ) {
      v.rnrAnswers = 0;
      v.peerBusy = false;
      Acknowledge(v.rxNr);
      StopTimer(T_T1);
      StartTimer(T_T3, I().t3Period);
      // Acknowledge has already removed the frames the peer did get. If N(R) is still behind vs,
      // the send position moves back so that SendNextIFrame repeats from there.
      if (v.rxNr != v.vs) Retransmit(v.rxNr);
      SendNextIFrame();
    } else {
      Count(L2Instance::U_CMD);
      Establish(1);
      v.state = kAwaitingEstablishment;
    }
  } else if (event == RCV_I) {
    bool valid = NrValid(v.rxNr);
    ReceiveIFrame(e);
    if (valid) rrAcknowledge();
    else ToFrameRejected(kFrmrInvalidNr, true);
  } else if (event == RCV_U) {
    UFrameWhileEstablished(12, 13, true);
  } else if (event == T_T1 || event == T_T3) {
    timerEventUsed_ = true;
    // LinkUnlocked has just restarted the expired timer. T3 must not run during recovery, and the
    // poll sent below starts T1 afresh.
    StopTimer(T_T3);
    SendS(I().ownBusy ? kRNR : kRR, true, 1);
    // This poll counts as the first attempt, so with n200 at 3 Lapd3 sends two more before it
    // re-establishes the link.
    v.rc = 1;
    v.state = kTimerRecovery;
  } else {
    pools_.Release(e);
  }
}

// Waits for the peer's answer to a poll. Until then data is queued but not sent, since it is open
// which frames the peer has received.
void LayerTwo::Lapd3(uint8_t event, Element e) {
  RX;
  LapdVars& v = V();
  if (event == SL_DAT_OUT) {
    QueueData(e);
  } else if (event == SL_EST_REQ) {
    EstablishAsked();
  } else if (event == SL_REL_REQ) {
    ReleaseAsked(false);
  } else if (event == RCV_S) {
    CommonSPart(e);
    bool known = rx.type == kRR || rx.type == kRNR || rx.type == kREJ;
    if (!NrValid(v.rxNr)) {
      ToFrameRejected(kFrmrInvalidNr, false);
    } else if (known && !rx.command && rx.pf) {
      Acknowledge(v.rxNr);
      bool busy = rx.type == kRNR;
      v.peerBusy = busy;
      v.rnrAnswers = busy ? v.rnrAnswers + 1 : 0;
      // Each RNR answer returns to the established state, where T3 leads to the next poll, so a
      // long busy time would go on without end. After n2 such answers in a row, 255 as set for the
      // role, the link is set up again. An answer other than RNR clears the count.
      if (busy && v.rnrAnswers >= I().n2) {
        Establish(1);
        v.state = kAwaitingEstablishment;
        return;
      }
      StopTimer(T_T1);
      StartTimer(T_T3, I().t3Period);
      Retransmit(v.rxNr);
      v.state = kEstablished;
      if (!busy) SendNextIFrame();
    } else if (known) {
      Acknowledge(v.rxNr);
      v.peerBusy = rx.type == kRNR;
    } else {
      Acknowledge(v.rxNr);
      ToFrameRejected(kFrmrUndefinedControl, false);
    }
  } else if (event == RCV_I) {
    bool valid = NrValid(v.rxNr);
    ReceiveIFrame(e);
    if (valid) Acknowledge(v.rxNr);
    else ToFrameRejected(kFrmrInvalidNr, false);
  } else if (event == RCV_U) {
    UFrameWhileEstablished(13, 0, false);
  } else if (event == T_T1) {
    timerEventUsed_ = true;
    if (v.rc < v.n200) {
      ++v.rc;
      SendS(I().ownBusy ? kRNR : kRR, true, 1);
      StartTimer(T_T1, kT1Ms);
    } else {
      Count(L2Instance::REPEAT, "V Repeat Counter: ");
      Establish(1);
      v.state = kAwaitingEstablishment;
    }
  } else {
    pools_.Release(e);
  }
}

void LayerTwo::Lapd4(uint8_t event, Element e) {
  RX;
  LapdVars& v = V();
  if (event == SL_DAT_OUT) {
    QueueData(e);
    SendNextIFrame();
  } else if (event == SL_EST_REQ) {
    EstablishAsked();
  } else if (event == SL_REL_REQ) {
    ReleaseAsked(false);
  } else if (rx.UCmd(kSABM)) {
    ResetSequence();
    SendU(kUA, false, rx.pf);
    StopTimer(T_T1);
    v.state = kEstablished;
  } else if (rx.UCmd(kSABME)) {
    ToReleased(11, kDM, false);
  } else if (rx.UCmd(kDISC)) {
    ToReleased(12, kUA, false);
  } else if (event == RCV_U && rx.command && rx.pf) {
    // A poll must not stay without an answer, so any other command with P = 1 gets another FRMR,
    // now with that command's control octet.
    SendFrmr(kFrmrUndefinedControl);
  } else if (event == RCV_U) {
    // other U commands without a poll and every U response: nothing
  } else if (event == T_T1) {
    timerEventUsed_ = true;
    if (v.rc < v.n200) {
      ++v.rc;
      SendFrmr(kFrmrInfoTooLong);
      StartTimer(T_T1, kT1Ms);
    } else {
      Count(L2Instance::REPEAT, "V Repeat Counter: ");
      QueueInternal(IO_REL_IND, 2, 10);
      FlushIQueue();
      StopTimer(T_T1);
      ClearFlags();
      v.state = kReleased;
    }
  } else {
    pools_.Release(e);
  }
}

// Waits for the answer to our DISC. Each way out queues IO_REL_CNF, whether the peer agrees, asks
// for a link itself or never answers, so a release request is confirmed in the end.
void LayerTwo::Lapd5(uint8_t event, Element e) {
  RX;
  LapdVars& v = V();
  if (rx.UCmd(kSABM) || rx.UCmd(kSABME)) {
    SendU(kDM, false, rx.pf);
    QueueInternal(IO_REL_CNF);
    v.state = kReleased;
  } else if (rx.UCmd(kDISC)) {
    SendU(kUA, false, rx.pf);
    QueueInternal(IO_REL_CNF);
    v.state = kReleased;
  } else if (event == RCV_U && rx.command) {
    Count(L2Instance::U_CMD);
  } else if (rx.URsp(kUA) || rx.URsp(kDM)) {
    // The DISC carries P = 1, so only F = 1 shows that the response belongs to it.
    if (rx.pf) {
      QueueInternal(IO_REL_CNF);
      StopTimer(T_T1);
      v.state = kReleased;
    } else {
      Count(L2Instance::PF_NSET, "V PF Not Set: ");
    }
  } else if (event == RCV_U) {
    Count(L2Instance::U_CMD);
  } else if (event == T_T1) {
    timerEventUsed_ = true;
    StopTimer(T_T1);
    if (v.rc < v.n200) {
      ++v.rc;
      SendU(kDISC, true, 1);
      StartTimer(T_T1, kT1Ms);
    } else {
      QueueInternal(IO_REL_CNF);
      Count(L2Instance::REPEAT, "V Repeat Counter: ");
      v.state = kReleased;
    }
  } else {
    pools_.Release(e);
  }
}
