// The DV thread's work: maps the application's channels to lines and runs one
// link machine per line, turning AP_ requests into SL_ requests for layer 2 and
// IO_ indications into DV_ indications for the application.
#pragma once
#include "DriverLog.h"
#include "MessagePools.h"
#include "ThreadMessages.h"

struct DvMessage {
  uint8_t layer = 0, channel = 0, primitive = 0, p1 = 0, p2 = 0;
  Element element = nullptr;
};

class ChannelMachine {
public:
  enum LinkState : uint8_t { kClosed = 0, kOpening = 1, kOpen = 2, kClosing = 3, kLost = 4 };
  enum { kFree = 0xFF, kSlots = 4 };
  struct Slot { uint8_t channel = kFree, line = kFree; };
  struct Link { uint8_t channel = kFree, state = kClosed, openParameter = kFree, role = 0; };

  ChannelMachine(MessagePools& pools, IMessagePoster& poster, DriverLog& log);
  void Init();
  void Handle(const DvMessage& message);

  const Link& LinkOf(int line) const { return links_[line]; }
  const Slot& SlotAt(int i) const { return slots_[i]; }
  // The slot a channel number uses, -1 when it has none.
  static int SlotOf(uint8_t channel);

private:
  void RunLink(int line, const DvMessage& m);
  void Opening(int line, const DvMessage& m);
  void CloseRequested(int line, const DvMessage& m);
  void FreeLink(int line);
  bool ClosesAtOnce(const DvMessage& m);
  void ToApp(uint8_t channel, uint8_t primitive, uint8_t p1 = 0, uint8_t p2 = 0);
  void ToL2(int line, uint8_t primitive, uint8_t p1 = 0, uint8_t p2 = 0);
  void CloseIndication(int line, uint8_t cause, uint8_t reason);
  void RemoveFromTable(uint8_t channel);

  MessagePools& pools_;
  IMessagePoster& poster_;
  DriverLog& log_;
  Slot slots_[kSlots];
  Link links_[2];
  uint8_t lastCloseCause_, lastCloseReason_;
};
