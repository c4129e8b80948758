#include "SerialLine.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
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

bool SerialLine::MapComPort(const std::string& winePrefix, int n, std::string& error) {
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
  for (uint8_t b : octets) {
    int64_t extra = 0;
    uint8_t octet = b;
    bool keep = faults_.Apply(Direction::ToDriver, t, octet, extra);
    t += extra + octetUs_;  // a lost octet still takes its time on the line
    if (keep) txQueue_.push_back(Timed{octet, t});
  }
  txFree_ = t;
  return t;
}

void SerialLine::WriteDue(int64_t nowUs) {
  uint8_t buf[512];
  size_t n = 0;
  while (n < sizeof buf && n < txQueue_.size() && txQueue_[n].due <= nowUs) {
    buf[n] = txQueue_[n].octet;
    ++n;
  }
  if (n == 0) return;
  ssize_t w = write(master_, buf, n);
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
      rxQueue_.push_back(Timed{buf[i], t});
    }
    received_ += (uint64_t)r;
  }
}

int64_t SerialLine::NextDeadline() const {
  int64_t d = -1;
  if (!txQueue_.empty()) d = txQueue_.front().due;
  if (!rxQueue_.empty() && (d < 0 || rxQueue_.front().due < d)) d = rxQueue_.front().due;
  return d;
}

}  // namespace pbxsim
