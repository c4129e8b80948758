/*
 * Runs the ISDN line as a set of non-blocking loopback connections, each with its own state. The
 * owner's poll loop calls AddPollFds(), waits, then calls Service(), which accepts, flushes and
 * reads; complete blocks go through OnBlock(), which moves the state on. While a call is up, its
 * data blocks reach the upper-layer handler, which answers through the same Connection. Closing
 * marks a connection, and Service() removes it at the end of its round.
 */
#include "IsdnSide.h"
#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace pbxsim {

namespace {
void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }
}  // namespace

// One connection from the stand-in; while its call is up it is the sender the
// handler answers through.
struct IsdnSide::Connection : ILinkSender {
  int fd = -1;
  State state = State::New;
  isdnline::BlockReader reader;
  Bytes out;
  uint64_t* blocksOut = nullptr;

  // Refuses data unless the call is up, and also when encoding yields no block. True means the
  // block was queued, and it is counted then, not when it has left the socket.
  bool SendData(const Bytes& info) override {
    if (state != State::Up) return false;
    Bytes block = isdnline::Encode(isdnline::Data, info.data(), info.size());
    if (block.empty()) return false;
    ++*blocksOut;
    return Queue(block);
  }
  bool Queue(const Bytes& block) {
    out.insert(out.end(), block.begin(), block.end());
    Flush();
    return true;
  }
  // Sends as much as the socket takes and keeps the rest in order: if 100 of 300 octets go, the
  // other 200 stay at the front of out.
  void Flush() {
    while (!out.empty() && fd >= 0) {
      ssize_t n = send(fd, out.data(), out.size(), MSG_NOSIGNAL);
      if (n > 0) {
        out.erase(out.begin(), out.begin() + n);
      } else {
        if (n < 0 && (errno == EINTR)) continue;
        return;  // EAGAIN: the poll waits for room; an error shows on the next read
      }
    }
  }
};

// The events flag is held by reference, so a later change by the owner takes effect at once; the
// flag must outlive this object.
IsdnSide::IsdnSide(UpperSource upper, Reporter say, const bool& events)
    : upper_(std::move(upper)), say_(std::move(say)), events_(events) {}

IsdnSide::~IsdnSide() {
  for (auto& c : connections_) {
    if (c->fd >= 0) close(c->fd);
  }
  if (listenFd_ >= 0) close(listenFd_);
}

bool IsdnSide::Listen(int port, std::string& error) {
  listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
  if (listenFd_ < 0) {
    error = "isdn: cannot make a socket";
    return false;
  }
  int yes = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons((uint16_t)port);
  socklen_t len = sizeof addr;
  // getsockname() reads back the port the kernel chose when port 0 was asked for. On failure
  // listenFd_ returns to -1, which Active(), Service() and Command() take as not started.
  if (bind(listenFd_, (sockaddr*)&addr, sizeof addr) != 0 || listen(listenFd_, 8) != 0 ||
      getsockname(listenFd_, (sockaddr*)&addr, &len) != 0) {
    error = "isdn: cannot listen on 127.0.0.1:" + std::to_string(port);
    close(listenFd_);
    listenFd_ = -1;
    return false;
  }
  SetNonBlocking(listenFd_);
  port_ = ntohs(addr.sin_port);
  return true;
}

void IsdnSide::AddPollFds(std::vector<pollfd>& fds) const {
  if (listenFd_ >= 0) fds.push_back({listenFd_, POLLIN, 0});
  for (auto& c : connections_) {
    // POLLOUT is asked for only while octets wait; otherwise an idle socket with room would make
    // every poll return at once.
    if (c->fd >= 0) fds.push_back({c->fd, (short)(POLLIN | (c->out.empty() ? 0 : POLLOUT)), 0});
  }
}

void IsdnSide::Service() {
  if (listenFd_ < 0) return;
  Accept();
  // Handlers may add nothing here, but a call may close while we go: index loop.
  for (size_t i = 0; i < connections_.size(); ++i) {
    Connection& c = *connections_[i];
    c.Flush();
    Read(c);
  }
  // Removal waits until here because Close() runs while callers still hold a reference to the
  // connection. After an erase the next entry has moved into slot i, so i stays.
  for (size_t i = 0; i < connections_.size();) {
    if (connections_[i]->state == State::Closed) connections_.erase(connections_.begin() + i);
    else ++i;
  }
}

void IsdnSide::Accept() {
  for (;;) {
    int fd = accept(listenFd_, nullptr, nullptr);
    if (fd < 0) return;
    SetNonBlocking(fd);
    int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    std::unique_ptr<Connection> c(new Connection);
    c->fd = fd;
    c->blocksOut = &blocksOut_;
    connections_.push_back(std::move(c));
  }
}

void IsdnSide::Read(Connection& c) {
  if (c.fd < 0) return;
  bool open = true;
  for (;;) {
    uint8_t buf[4096];
    ssize_t n = recv(c.fd, buf, sizeof buf, 0);
    if (n > 0) {
      c.reader.Append(buf, (size_t)n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n < 0 && errno == EINTR) continue;
    open = false;
    break;
  }
  // Blocks already received are handled before the end of the stream is acted on, so data followed
  // at once by a close still reaches the handler. A block that closes the connection stops the
  // loop.
  isdnline::Block block;
  while (c.state != State::Closed && c.reader.Next(block)) OnBlock(c, block);
  if (c.state != State::Closed && (!open || c.reader.Broken())) Close(c, false, 0);
}

// A block that does not fit the connection's state is ignored, except HangUp, which closes it in
// any state.
void IsdnSide::OnBlock(Connection& c, const isdnline::Block& block) {
  switch (block.type) {
  case isdnline::Listen:
    if (c.state == State::New) {
      c.state = State::Listener;
      Event("EVENT isdn-listener");
    }
    break;
  case isdnline::Call:
    if (c.state == State::New) OnCallFromStandIn(c, block);
    break;
  case isdnline::Answer:
    if (c.state == State::Calling) CallUp(c);
    break;
  case isdnline::Reject:
    if (c.state == State::Calling) {
      ++rejected_;
      Event("EVENT isdn-rejected " + std::to_string(isdnline::CauseOf(block)));
      Close(c, false, 0);
    }
    break;
  case isdnline::Data:
    if (c.state == State::Up) {
      ++blocksIn_;
      if (IUpperLayer* upper = upper_()) upper->OnData(block.payload, c);
    }
    break;
  case isdnline::HangUp:
    Close(c, false, 0);
    break;
  default:
    break;
  }
}

// The stand-in dials the telephone system.
void IsdnSide::OnCallFromStandIn(Connection& c, const isdnline::Block& block) {
  std::string called, calling;
  isdnline::DecodeCall(block, called, calling);
  ++callsIn_;
  Event("EVENT isdn-call-in " + (called.empty() ? "-" : called) + " " + (calling.empty() ? "-" : calling));
  // Zero means the call is taken. The number is checked before the line: with own number 20 and a
  // call up, a call to 30 is refused as unallocated, not as busy.
  uint8_t cause = 0;
  if (!ownNumber_.empty() && called != ownNumber_) cause = isdnline::CauseUnallocatedNumber;
  else if (AnyCallUp()) cause = isdnline::CauseUserBusy;
  if (cause) {
    ++rejected_;
    c.Queue(isdnline::EncodeCause(isdnline::Reject, cause));
    Close(c, false, 0);
    return;
  }
  // The answer is queued before CallUp(), since the handler may send data from OnLinkUp() and that
  // must follow the answer.
  c.Queue(isdnline::Encode(isdnline::Answer));
  CallUp(c);
}

void IsdnSide::CallUp(Connection& c) {
  // Set before the handler is told, because SendData() refuses in any other state.
  c.state = State::Up;
  Event("EVENT isdn-up");
  if (IUpperLayer* upper = upper_()) upper->OnLinkUp(c);
}

// A HangUp block is sent only when this side ends the call, and before the descriptor is closed.
// The handler hears OnLinkDown() only if the call had been up, and by then SendData() already
// refuses.
void IsdnSide::Close(Connection& c, bool hangUp, uint8_t cause) {
  bool wasUp = c.state == State::Up;
  if (hangUp && c.fd >= 0) c.Queue(isdnline::EncodeCause(isdnline::HangUp, cause));
  c.state = State::Closed;
  if (c.fd >= 0) close(c.fd);
  c.fd = -1;
  if (wasUp) {
    Event("EVENT isdn-down");
    if (IUpperLayer* upper = upper_()) upper->OnLinkDown();
  }
}

bool IsdnSide::AnyCallUp() const {
  for (auto& c : connections_) {
    if (c->state == State::Up) return true;
  }
  return false;
}

void IsdnSide::Event(const std::string& text) {
  if (events_) say_(text);
}

std::string IsdnSide::Stats() const {
  size_t listeners = 0;
  // A listener whose connection now carries a call has left this state and is not counted.
  for (auto& c : connections_) listeners += c->state == State::Listener;
  std::ostringstream o;
  o << "STATS isdn_port=" << port_ << " isdn_listeners=" << listeners << " isdn_up=" << (AnyCallUp() ? 1 : 0)
    << " isdn_calls_in=" << callsIn_ << " isdn_calls_out=" << callsOut_ << " isdn_rejected=" << rejected_
    << " isdn_blocks_in=" << blocksIn_ << " isdn_blocks_out=" << blocksOut_;
  return o.str();
}

std::string IsdnSide::Command(const std::string& verb, std::istream& args) {
  if (listenFd_ < 0) return "ERR isdn side not started (--isdn-port)";
  if (verb == "isdn-stats") return Stats();
  if (verb == "isdn-call") {
    // Places a call to the stand-in's waiting application: called and calling numbers.
    std::string called, calling;
    if (!(args >> called)) return "ERR isdn-call needs CALLED [CALLING]";
    args >> calling;
    for (auto& c : connections_) {
      // The first waiting listener takes the call, and its connection then becomes the call's own.
      // Called "-" is sent as an empty number.
      if (c->state != State::Listener) continue;
      c->state = State::Calling;
      ++callsOut_;
      c->Queue(isdnline::EncodeCall(called == "-" ? "" : called, calling));
      return "OK";
    }
    return "ERR no listener";
  }
  if (verb == "isdn-hangup") {
    int cause = isdnline::CauseNormalClearing;
    // With no argument left the extraction fails and cause keeps normal clearing.
    args >> cause;
    bool any = false;
    for (auto& c : connections_) {
      if (c->state == State::Up || c->state == State::Calling) {
        // Close() leaves the entry in connections_, so this loop may go on over the vector.
        Close(*c, true, (uint8_t)cause);
        any = true;
      }
    }
    return any ? "OK" : "ERR no call";
  }
  if (verb == "isdn-number") {
    std::string number;
    args >> number;
    // Both "-" and a missing argument empty the number, so calls to every number are taken again.
    ownNumber_ = number == "-" ? "" : number;
    return "OK";
  }
  return "ERR unknown command " + verb;
}

}  // namespace pbxsim
