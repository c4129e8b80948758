/*
 * Routes each message of the DV thread to one of two lines and steps that line's link through
 * closed, opening, open, closing and lost. Handle checks the sender's layer, turns the channel
 * octet into a line and passes what is acceptable to RunLink. The slot table records which
 * application channel is entered, the link holds the channel together with its state, and FreeLink
 * clears both. Data elements are not copied here: their header octets are rewritten and the same
 * element is posted on. The cause and reason of the last close indication are shared by both
 * lines.
 */
#include "ChannelMachine.h"

ChannelMachine::ChannelMachine(MessagePools& pools, IMessagePoster& poster, DriverLog& log)
    : pools_(pools), poster_(poster), log_(log) {
  Init();
}

void ChannelMachine::Init() {
  for (auto& s : slots_) s = Slot();
  for (auto& l : links_) l = Link();
  lastCloseCause_ = lastCloseReason_ = 0;
}

// Channels 0 and 1 both use slot 3, so only one of them can be open at a time: with 0 entered, an
// open for 1 finds the slot taken and gets DV_OPE_REJ.
int ChannelMachine::SlotOf(uint8_t channel) {
  switch (channel) {
    case 0: case 1: return 3;
    case 2: return 0;
    case 3: return 1;
    default: return -1;
  }
}

void ChannelMachine::ToApp(uint8_t channel, uint8_t primitive, uint8_t p1, uint8_t p2) {
  log_.Primitive("DVV", "AP", primitive);
  poster_.PostShort(Target::Application, SLDRV_LAYER_APPLICATION, channel, primitive, p1, p2);
}

void ChannelMachine::ToL2(int line, uint8_t primitive, uint8_t p1, uint8_t p2) {
  log_.Primitive("DVV", "2V", primitive);
  poster_.PostShort(Target::L2Thread, SLDRV_LAYER_TO_L2, (uint8_t)line, primitive, p1, p2);
}

void ChannelMachine::CloseIndication(int line, uint8_t cause, uint8_t reason) {
  lastCloseCause_ = cause;
  lastCloseReason_ = reason;
  ToApp(links_[line].channel, DV_CLO_IND, cause, reason);
}

void ChannelMachine::RemoveFromTable(uint8_t channel) {
  for (auto& s : slots_) {
    if (s.channel == channel) s = Slot();
  }
}

// The link's channel is the key to its slot, so the slot is cleared before the link is reset.
// Callers that answer the application do so first, because link.channel is 0xFF afterwards.
void ChannelMachine::FreeLink(int line) {
  Link& link = links_[line];
  if (link.channel != kFree) RemoveFromTable(link.channel);
  link = Link();
}

// The test has a side effect: a stored cause of 1 makes the close immediate whatever p1 says and
// is then set to 0, so it counts for one close. Otherwise p1 == 1 in the request decides.
bool ChannelMachine::ClosesAtOnce(const DvMessage& m) {
  if (lastCloseCause_ == 1) {
    lastCloseCause_ = 0;
    return true;
  }
  return m.p1 == 1;
}

void ChannelMachine::Handle(const DvMessage& m) {
  log_.StateEvent("DVV", links_[1].state, m.primitive);
  int line;
  if (m.layer == SLDRV_LAYER_FROM_APP) {
    int slot = SlotOf(m.channel);
    if (m.primitive == AP_OPE_REQ) {
      bool entered = false;
      for (auto& s : slots_) entered = entered || s.channel == m.channel;
      // An open is refused when the channel is already entered, has no slot, or shares a slot in
      // use; the existing entry stays as it is.
      if (entered || slot < 0 || slots_[slot].channel != kFree) {
        ToApp(m.channel, DV_OPE_REJ, 3, 0);
        pools_.Release(m.element);
        return;
      }
      slots_[slot].channel = m.channel;
      slots_[slot].line = slot == 2 ? 0 : slot == 3 ? 1 : kFree;
    }
    if (slot != 2 && slot != 3) {
      log_.Message(8, "V - Invalid Channel.");
      ToApp(m.channel, DV_ERR_IND, 3, 1);
      pools_.Release(m.element);
      return;
    }
    line = slot == 2 ? 0 : 1;
  } else if (m.layer == SLDRV_LAYER_TO_DV) {
    // From layer 2 the channel octet is a line number, so 0 and 1 pass and anything higher is
    // dropped after its element is released.
    line = m.channel & 1;
    if (m.channel > 1) {
      pools_.Release(m.element);
      return;
    }
  } else {
    ToApp(0, DV_ERR_IND, 3, 2);
    pools_.Release(m.element);
    return;
  }

  Link& link = links_[line];
  if (m.primitive == AP_OPE_REQ) {
    if (link.channel == kFree) {
      RunLink(line, m);
    } else {
      RemoveFromTable(m.channel);
      ToApp(m.channel, DV_OPE_REJ, 3, 0);
    }
  } else if (m.primitive == IO_EST_REQ || link.channel != kFree) {
    // Apart from opens, only IO_EST_REQ gets through to a link without a channel, so the
    // IO_LCK_CNF that follows an immediate close ends here.
    RunLink(line, m);
  } else {
    pools_.Release(m.element);
  }
}

void ChannelMachine::Opening(int line, const DvMessage& m) {
  Link& link = links_[line];
  // 0xFF marks openParameter as free, so it cannot be accepted as a value. Only bit 7 of p1 is
  // kept as the role: 0x81 gives 0x80, and RunLink sends SL_EST_REQ once the unlock is confirmed;
  // 0x01 gives 0, and the link waits without asking.
  if (m.p2 != 0xFF && link.openParameter == kFree) {
    link.channel = m.channel;
    link.role = m.p1 & 0x80;
    link.openParameter = m.p2;
    ToL2(line, SL_ULK_REQ, link.role, 0);
    link.state = kOpening;
  } else {
    // A refused open leaves nothing behind, so the channel can be opened again.
    RemoveFromTable(m.channel);
    ToApp(m.channel, DV_ERR_IND, 0, 0);
  }
}

// A close while opening or open: at once (lock the line, confirm) or orderly
// (release the link and wait for layer 2).
void ChannelMachine::CloseRequested(int line, const DvMessage& m) {
  Link& link = links_[line];
  if (ClosesAtOnce(m)) {
    ToL2(line, SL_LCK_REQ);
    ToApp(link.channel, DV_CLO_CNF);
    FreeLink(line);
  } else {
    ToL2(line, SL_REL_REQ);
    link.state = kClosing;
  }
}

void ChannelMachine::RunLink(int line, const DvMessage& m) {
  Link& link = links_[line];
  uint8_t p = m.primitive;
  Element e = m.element;
  switch (link.state) {
    case kClosed:
      // No channel is mapped to the line yet, so the line number goes out in the channel octet.
      if (p == IO_EST_REQ) ToApp((uint8_t)line, DV_OPE_REQ, 0, 0);
      else if (p == IO_LCK_CNF || p == IO_DAT_CNF) {}
      else if (p == AP_DAT_OUT) { pools_.Release(e); ToApp(m.channel, DV_ERR_IND, 0, 0); }
      else if (p == AP_OPE_REQ) Opening(line, m);
      else if (p == AP_CLO_REQ) ToApp(link.channel, DV_CLO_CNF);
      else pools_.Release(e);
      break;
    case kOpening:
      if (p == IO_EST_CNF || p == IO_EST_IND) { ToApp(link.channel, DV_OPE_CNF); link.state = kOpen; }
      else if (p == IO_ULK_CNF) { if (link.role == 0x80) ToL2(line, SL_EST_REQ); }
      else if (p == IO_ULK_REJ) {
        ToApp(link.channel, DV_OPE_REJ, 3, 0);
        FreeLink(line);
      }
      else if (p == IO_REL_IND) { CloseIndication(line, m.p1, m.p2); link.state = kLost; }
      else if (p == IO_DAT_CNF) {}
      else if (p == AP_DAT_OUT) {
        // Data before the link is open ends the attempt. The IO_LCK_CNF that answers the lock then
        // frees the link in the closing state, without a DV_CLO_CNF.
        pools_.Release(e);
        ToApp(link.channel, DV_ERR_IND, 0, 0);
        ToL2(line, SL_LCK_REQ);
        link.state = kClosing;
      }
      else if (p == AP_CLO_REQ) CloseRequested(line, m);
      else pools_.Release(e);
      break;
    case kOpen:
      if (p == IO_EST_CNF) {}
      else if (p == IO_EST_IND) {
        // The peer re-established layer 2 and the frames outstanding were dropped
        // unconfirmed: to the application the link was lost, so that nothing waits
        // for them.
        CloseIndication(line, 2, 0);
        link.state = kLost;
      }
      else if (p == IO_REL_IND) { CloseIndication(line, m.p1, m.p2); link.state = kLost; }
      else if (p == IO_DAT_IN) {
        // The element must be rewritten before the post: afterwards it belongs to the receiver and
        // may not be touched here.
        e[0] = DV_DAT_IN;
        e[1] = link.channel;
        e[2] = 0;
        log_.Primitive("DVV", "AP", DV_DAT_IN);
        poster_.PostElement(Target::Application, SLDRV_LAYER_APPLICATION, e);
      }
      else if (p == IO_DAT_CNF) ToApp(link.channel, DV_DAT_CNF, m.p1);
      else if (p == AP_DAT_OUT) {
        e[0] = SL_DAT_OUT;
        e[1] = (uint8_t)line;
        // Octets 5 and 6 are the address and control places; the application's data starts at
        // octet 7 and is left alone.
        e[5] = e[6] = 0xFF;
        log_.Primitive("DVV", "2V", SL_DAT_OUT);
        poster_.PostElement(Target::L2Thread, SLDRV_LAYER_TO_L2, e);
      }
      else if (p == AP_CLO_REQ) CloseRequested(line, m);
      else pools_.Release(e);
      break;
    case kClosing:
      if (p == IO_LCK_CNF) FreeLink(line);
      else if (p == IO_REL_CNF || p == IO_REL_IND) {
        ToApp(link.channel, DV_CLO_CNF);
        ToL2(line, SL_LCK_REQ);
        FreeLink(line);
      }
      else if (p == IO_DAT_CNF) {}
      else if (p == AP_DAT_OUT) pools_.Release(e);
      else if (p == AP_CLO_REQ) {
        ToApp(link.channel, DV_ERR_IND, 3, 0);
        ToL2(line, SL_LCK_REQ);
        FreeLink(line);
      }
      else pools_.Release(e);
      break;
    default:  // lost
      if (p == IO_DAT_CNF) {}
      else if (p == AP_DAT_OUT) { pools_.Release(e); CloseIndication(line, lastCloseCause_, lastCloseReason_); }
      else if (p == AP_CLO_REQ) {
        ClosesAtOnce(m);  // a lost link always closes at once; the line-gone mark is used up
        ToApp(link.channel, DV_CLO_CNF);
        ToL2(line, SL_LCK_REQ);
        FreeLink(line);
      }
      else pools_.Release(e);
      break;
  }
}
