// The layers above the data link, as the telephone system runs them. The link
// layer hands every information field it accepts (in order, once) to one handler;
// a handler answers through the sender it is given. Handlers for the manager's data
// messages or a loopback ISDN call plug in here.
#pragma once
#include "Framing.h"
#include <string>

namespace pbxsim {

class ILinkSender {
public:
  virtual ~ILinkSender() = default;
  // Queues one information field (at most 256 octets); false when refused.
  virtual bool SendData(const Bytes& info) = 0;
};

class IUpperLayer {
public:
  virtual ~IUpperLayer() = default;
  virtual const char* Name() const = 0;
  virtual void OnLinkUp(ILinkSender&) {}
  virtual void OnLinkDown() {}
  virtual void OnData(const Bytes& info, ILinkSender& sender) = 0;
};

// Sends every received information field straight back.
class EchoHandler : public IUpperLayer {
public:
  const char* Name() const override { return "echo"; }
  void OnData(const Bytes& info, ILinkSender& sender) override { sender.SendData(info); }
};

// Takes everything and answers nothing.
class SinkHandler : public IUpperLayer {
public:
  const char* Name() const override { return "sink"; }
  void OnData(const Bytes&, ILinkSender&) override {}
};

}  // namespace pbxsim
