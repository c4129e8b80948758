// The telephone-system simulator: one serial line, its framing and data link, an
// upper-layer handler, and a control channel of text commands (one a line).
#pragma once
#include "FaultInjector.h"
#include "Framing.h"
#include "LinkLayer.h"
#include "SerialLine.h"
#include "UpperLayer.h"
#include "config/TelephoneSystemLayer.h"
#include "isdn/IsdnSide.h"
#include <memory>
#include <string>

namespace pbxsim {

struct Options {
  unsigned baud = 57600;
  int com = 0;                  // 0: first free from 10; -1: no COM mapping
  std::string winePrefix;       // default: $WINEPREFIX
  uint64_t seed = 1;
  double corrupt = 0, drop = 0, delayRate = 0;
  int64_t delayMs = 0;
  std::string faultDirections = "both";  // both | to-driver | from-driver
  std::string handler = "echo";
  std::string dataSet;          // the pbx handler's store, as the demonstration system exports it
  // Environment variable with the log-in password of the pbx handler; unset or empty:
  // the programming password that the data set holds. Never on the command line.
  std::string passwordEnv = "PBXSIM_PASSWORD";
  std::string connect;          // host:port of a control connection to open
  bool exitOnEof = true;
  // Ends after this many seconds in which nothing came (no command, no octet from the
  // line, nothing on the ISDN side): a simulator its test left behind. 0: never.
  int idleLimitS = 0;
  std::string timing;           // file for the times of the line's frames; empty: none
  bool establish = false;       // send SABM at start (the telephone system opens first)
  bool events = false;          // report link-up / link-down / data lines unasked
  LinkSettings link;
  int isdnPort = -1;            // ISDN side on 127.0.0.1 (0: any free port); -1: none
  std::string isdnNumber;       // the system's own ISDN number; empty: any
};

// Parses the command line; false with a message on a bad option.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
std::string Usage();

class Simulator {
public:
  explicit Simulator(const Options& options);
  int Run();  // returns the exit status

  // Runs one control command and returns its answer line (without line feed).
  std::string Command(const std::string& line, int64_t nowUs, bool& quit);

private:
  void Say(const std::string& line);
  std::string Stats() const;
  // Chooses the upper layer; false with a message when it cannot be made.
  bool SetHandler(const std::string& name, std::string& error);
  bool MakeTelephoneSystem(std::string& error);
  std::string StoreCommand(std::istringstream& in) const;
  std::string SetCommand(std::istringstream& in);
  void OnLineFrame(const Bytes& frame);

  Options options_;
  FaultInjector faults_;
  SerialLine line_;
  std::unique_ptr<LinkLayer> link_;
  std::unique_ptr<FrameDecoder> decoder_;
  std::unique_ptr<IUpperLayer> upper_;
  // The telephone system keeps its store while other handlers are chosen in between.
  std::shared_ptr<TelephoneSystemLayer> pbx_;
  std::string handlerName_;
  int controlIn_ = 0, controlOut_ = 1;
  int64_t now_ = 0;
  uint64_t dataSent_ = 0;
  bool establishOnNextI_ = false;
  IsdnSide isdn_{[this] { return upper_.get(); }, [this](const std::string& s) { Say(s); }, options_.events};
};

int64_t MonotonicUs();

}  // namespace pbxsim
