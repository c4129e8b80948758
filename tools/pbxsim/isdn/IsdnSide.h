// The simulator's ISDN side: a TCP listener on 127.0.0.1 that plays the
// telephone system's ISDN line for the CAPI stand-in. The stand-in connects for
// each call it places (a Call block), and keeps a listener connection open while
// its application waits for calls (a Listen block), on which the simulator places
// a call when told to (`isdn-call`). The B3 data blocks of the call that is up go
// to the same upper-layer handler as the serial line's information fields.
#pragma once
#include "IsdnBlock.h"
#include "UpperLayer.h"
#include <functional>
#include <istream>
#include <memory>
#include <poll.h>
#include <string>
#include <vector>

namespace pbxsim {

class IsdnSide {
public:
  using UpperSource = std::function<IUpperLayer*()>;
  using Reporter = std::function<void(const std::string&)>;

  // upper: the handler in use; say: writes a control line; events: whether
  // unasked EVENT lines are wanted.
  IsdnSide(UpperSource upper, Reporter say, const bool& events);
  ~IsdnSide();

  // Listens on 127.0.0.1:port (0: any free port); false with a reason.
  bool Listen(int port, std::string& error);
  bool Active() const { return listenFd_ >= 0; }
  int Port() const { return port_; }
  // The telephone system's own number: calls to another number are refused as
  // unallocated. Empty: every number is taken.
  void SetOwnNumber(const std::string& number) { ownNumber_ = number; }

  // Adds the descriptors to wait on; Service() then does what has become possible.
  void AddPollFds(std::vector<pollfd>& fds) const;
  void Service();

  // Runs an isdn-... control command; returns its answer line.
  std::string Command(const std::string& verb, std::istream& args);
  std::string Stats() const;

private:
  struct Connection;
  enum class State { New, Listener, Calling, Up, Closed };

  void Accept();
  void Read(Connection& c);
  void OnBlock(Connection& c, const isdnline::Block& block);
  void OnCallFromStandIn(Connection& c, const isdnline::Block& block);
  void CallUp(Connection& c);
  void Close(Connection& c, bool hangUp, uint8_t cause);
  bool AnyCallUp() const;
  void Event(const std::string& text);

  UpperSource upper_;
  Reporter say_;
  const bool& events_;
  int listenFd_ = -1;
  int port_ = 0;
  std::string ownNumber_;
  std::vector<std::unique_ptr<Connection>> connections_;
  uint64_t callsIn_ = 0, callsOut_ = 0, rejected_ = 0, blocksIn_ = 0, blocksOut_ = 0;
};

}  // namespace pbxsim
