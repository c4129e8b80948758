#include "SerialLine.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace pbxsim {

SerialLine::SerialLine(unsigned baud, FaultInjector& faults)
    : baud_(baud), octetUs_(10 * 1000000LL / baud), faults_(faults) {}

SerialLine::~SerialLine() {
  if (!linkPath_.empty()) unlink(linkPath_.c_str());
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

bool SerialLine::Open(std::string& error) {
  char name[256];
  if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
    error = std::string("openpty: ") + strerror(errno);
    return false;
  }
  slavePath_ = name;
  // Make the pty the controlling terminal of a session of our own. Otherwise the
  // first session leader that opens it without O_NOCTTY (under Wine that can be the
  // wineserver) adopts it, and our exit would hang it up with a SIGHUP.
  if (setsid() >= 0 || getsid(0) == getpid()) ioctl(slave_, TIOCSCTTY, 0);
  // Raw octets both ways until the driver sets its own line settings.
  termios t;
  tcgetattr(slave_, &t);
  cfmakeraw(&t);
  cfsetispeed(&t, B57600);
  cfsetospeed(&t, B57600);
  tcsetattr(slave_, TCSANOW, &t);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  return true;
}

namespace {
// Simulators of one prefix choose their COM numbers one at a time: a mapping left by a
// run that died is taken over by removing it first, and two simulators that found the
// same one at once would each remove the other's new mapping.
class PrefixLock {
public:
  explicit PrefixLock(const std::string& winePrefix)
      : fd_(open((winePrefix + "/.pbxsim-com.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~PrefixLock() {
    if (fd_ >= 0) close(fd_);  // releases the lock
  }
  PrefixLock(const PrefixLock&) = delete;
  PrefixLock& operator=(const PrefixLock&) = delete;

private:
  int fd_;
};
}  // namespace

bool SerialLine::MapComPort(const std::string& winePrefix, int n, std::string& error) {
  PrefixLock lock(winePrefix);
  std::string dir = winePrefix + "/dosdevices";
  for (int candidate = n ? n : 10; candidate <= (n ? n : 250); ++candidate) {
    std::string link = dir + "/com" + std::to_string(candidate);
    if (symlink(slavePath_.c_str(), link.c_str()) == 0) {
      linkPath_ = link;
      comNumber_ = candidate;
      return true;
    }
    if (errno != EEXIST) {
      error = "symlink " + link + ": " + strerror(errno);
      return false;
    }
    // A mapping to a pty that no longer exists was left by a run that died: reuse it.
    struct stat st;
    if (stat(link.c_str(), &st) != 0) {
      unlink(link.c_str());
      --candidate;
      continue;
    }
    if (n) {
      error = link + " is in use";
      return false;
    }
  }
  error = "no free COM number";
  return false;
}

int64_t SerialLine::Transmit(const Bytes& octets, int64_t nowUs) {
  int64_t t = txFree_ > nowUs ? txFree_ : nowUs;
  for (size_t i = 0; i < octets.size(); ++i) {
    int64_t extra = 0;
    uint8_t octet = octets[i];
    bool keep = faults_.Apply(Direction::ToDriver, t, octet, extra);
    t += extra + octetUs_;  // a lost octet still takes its time on the line
    if (keep) txQueue_.push_back(Timed{octet, t, i + 1 == octets.size()});
  }
  txFree_ = t;
  return t;
}

void SerialLine::WriteDue(int64_t nowUs) {
  uint8_t buf[512];
  size_t n = 0;
  int64_t frameEndDue = -1;
  while (n < sizeof buf && n < txQueue_.size() && txQueue_[n].due <= nowUs) {
    buf[n] = txQueue_[n].octet;
    if (txQueue_[n].frameEnd) frameEndDue = txQueue_[n].due;
    ++n;
  }
  if (n == 0) return;
  ssize_t w = write(master_, buf, n);
  txBlocked_ = w < (ssize_t)n;
  if (timing_ && frameEndDue >= 0 && w == (ssize_t)n)
    fprintf(timing_, "%lld wrote-end %lld\n", (long long)nowUs, (long long)frameEndDue);
  if (w > 0) {
    txQueue_.erase(txQueue_.begin(), txQueue_.begin() + w);
    sent_ += (uint64_t)w;
  }
}

void SerialLine::ReadAvailable(int64_t nowUs) {
  uint8_t buf[1024];
  for (;;) {
    ssize_t r = read(master_, buf, sizeof buf);
    if (r <= 0) return;  // EAGAIN, or EIO while nobody has the port open
    for (ssize_t i = 0; i < r; ++i) {
      int64_t t = rxFree_ > nowUs ? rxFree_ : nowUs;
      t += octetUs_;
      rxFree_ = t;
      rxQueue_.push_back(Timed{buf[i], t, buf[i] == 0x7E && lastReceived_ != 0x7E});
      lastReceived_ = buf[i];
    }
    if (timing_) fprintf(timing_, "%lld read %lld\n", (long long)nowUs, (long long)r);
    received_ += (uint64_t)r;
  }
}

// The first octet is due; it may wait for the others of a burst, but not past its
// frame's last octet.
int64_t SerialLine::Deadline(const std::deque<Timed>& queue) {
  if (queue.empty()) return -1;
  const int64_t latest = queue.front().due + kBurstUs;
  for (const Timed& t : queue) {
    if (t.due >= latest) break;
    if (t.frameEnd) return t.due;
  }
  return latest;
}

int64_t SerialLine::NextDeadline() const {
  int64_t tx = txBlocked_ ? -1 : Deadline(txQueue_), rx = Deadline(rxQueue_);
  if (tx < 0) return rx;
  return rx < 0 || tx < rx ? tx : rx;
}

}  // namespace pbxsim
