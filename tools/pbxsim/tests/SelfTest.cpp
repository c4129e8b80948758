// The simulator's own checks, native and quick: its framing against the line's
// worked examples, its data link against a scripted peer, (given the exported
// demonstration data set) the control commands of the telephone-system handler, and
// (given the program) its control channel while the line is busy and its end when
// nothing comes.
//   pbxsim_selftest [demo-data-set.txt [pbxsim]]
#include "Framing.h"
#include "LinkLayer.h"
#include "Simulator.h"
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace pbxsim;

namespace {
int failures = 0;

void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++failures;
    fprintf(stderr, "FAILED: %s\n", what.c_str());
  }
}

void FramingExamples() {
  Check(EncodeFrame(Bytes{0x03, 0x3F}) == Bytes{0x7E, 0x7D, 0x23, 0x3F, 0xA4, 0x13, 0x7E},
        "SABM at address 03 encodes as 7E 7D 23 3F A4 13 7E");
  Check(EncodeFrame(Bytes{}) == Bytes{0x7E, 0xFF, 0xFF, 0x7E}, "empty frame encodes as 7E FF FF 7E");
  Bytes plain = EncodeFrame(Bytes{0x20, 0x11, 0x13, 0x7F});
  Check(plain.size() == 8, "0x20, 0x11, 0x13 and 0x7F are not escaped");

  std::vector<Bytes> got;
  FrameDecoder d([&](const Bytes& f) { got.push_back(f); });
  for (uint8_t b : EncodeFrame(Bytes{0x01, 0x7E, 0x7D, 0x03, 0x42})) d.Feed(b);
  Check(got.size() == 1 && got[0] == (Bytes{0x01, 0x7E, 0x7D, 0x03, 0x42}), "escaped octets decode back");
  for (uint8_t b : Bytes{0x7E, 0x01, 0x02, 0x7D, 0x7E}) d.Feed(b);
  Check(d.Counters().aborts == 1 && got.size() == 1, "7D 7E aborts a frame");
  for (uint8_t b : Bytes{0x7E, 0x01, 0x3F, 0x00, 0x00, 0x7E}) d.Feed(b);
  Check(d.Counters().badFcs == 1, "a bad FCS is counted");
}

// A peer that records the frames the link layer sends.
struct Wire {
  std::vector<Bytes> frames;
  int64_t now = 0;
  int64_t Send(const Bytes& f) {
    frames.push_back(f);
    return now + 1000;
  }
};

struct Collect : IUpperLayer {
  std::vector<Bytes> data;
  bool up = false;
  const char* Name() const override { return "collect"; }
  void OnLinkUp(ILinkSender&) override { up = true; }
  void OnLinkDown() override { up = false; }
  void OnData(const Bytes& info, ILinkSender&) override { data.push_back(info); }
};

void LinkExamples() {
  Wire wire;
  Collect upper;
  LinkSettings s;
  LinkLayer link(s, [&](const Bytes& f) { return wire.Send(f); });
  link.SetUpperLayer(&upper);
  // The driver (master) sends SABM as a command with C/R 0: address 01.
  link.OnFrame(Bytes{0x01, 0x3F}, 0);
  Check(link.Up() && upper.up, "SABM establishes");
  Check(wire.frames.back() == (Bytes{0x01, 0x73}), "UA F=1 as a response with C/R 0");
  // I frame N(S)=0 N(R)=0 with data.
  link.OnFrame(Bytes{0x01, 0x00, 'h', 'i'}, 10);
  Check(upper.data.size() == 1 && upper.data[0] == (Bytes{'h', 'i'}), "I frame delivered");
  Check(wire.frames.back() == (Bytes{0x01, 0x21}), "acknowledged by RR N(R)=1");
  // The same frame again (our RR was lost): not delivered twice, answered by REJ.
  link.OnFrame(Bytes{0x01, 0x00, 'h', 'i'}, 20);
  Check(upper.data.size() == 1, "a repeated frame is not delivered again");
  Check(wire.frames.back() == (Bytes{0x01, 0x29}), "REJ N(R)=1");
  // Our data: I frame as a command with C/R 1, N(S)=0 N(R)=1.
  Check(link.SendData(Bytes{'x'}), "send accepted");
  Check(wire.frames.back() == (Bytes{0x03, 0x20, 'x'}), "I frame N(S)=0 N(R)=1");
  // k = 1: a second one waits until the first is acknowledged.
  link.SendData(Bytes{'y'});
  Check(wire.frames.back()[2] == 'x', "second frame waits");
  link.OnFrame(Bytes{0x03, 0x21}, 30);  // RR response N(R)=1
  Check(wire.frames.back() == (Bytes{0x03, 0x22, 'y'}), "sent after the acknowledgement");
  // T1 expires: poll with RR command P=1 (C/R 1), then the peer's RR F=1 N(R)=1
  // makes it send the frame again.
  wire.now = 5000000;
  link.OnTime(5000000);
  Check(wire.frames.back() == (Bytes{0x03, 0x31}), "RR poll after T1");
  link.OnFrame(Bytes{0x03, 0x31}, 5000100);
  Check(wire.frames.back() == (Bytes{0x03, 0x22, 'y'}), "retransmitted after the poll's answer");
  Check(link.Counters().txIRetransmitted == 1, "retransmission counted");
  // DISC: UA and released.
  link.OnFrame(Bytes{0x01, 0x53}, 6000000);
  Check(!link.Up() && wire.frames.back() == (Bytes{0x01, 0x73}), "DISC answered by UA F=1");
}
// The log-in password: the variable's value when set, else the data set's own.
void PasswordExamples(const std::string& dataSetPath) {
  DataSet set;
  std::string error;
  Check(LoadDataSet(dataSetPath, set, error), "the data set loads: " + error);
  const std::string own = ProgrammingPassword(set);
  Check(own.size() == 5, "the data set holds a five-digit programming password");
  struct Case {
    const char* what;
    std::string given, tried;
    uint16_t answer;
  } cases[] = {
      {"nothing given: the data set's password is accepted", "", own, DC_LOGIN_ACCEPTED},
      {"nothing given: another password is refused", "", "13579", DC_LOGIN_REFUSED},
      {"a given password replaces the data set's", "24680", "24680", DC_LOGIN_ACCEPTED},
      {"a given password refuses the data set's", "24680", own, DC_LOGIN_REFUSED},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TelephoneSystemLayer> pbx = MakeTelephoneSystem(dataSetPath, c.given, error);
    ManagerSession session;
    DataMessage login;
    login.code = DC_LOGIN;
    login.data = ConfigServer::PasswordDigits(c.tried);
    std::vector<DataMessage> answers = pbx->Server().Handle(login, session);
    Check(answers.size() == 1 && answers[0].code == c.answer, c.what);
  }
}

// The control commands a test uses to look into the telephone system.
void ControlExamples(const std::string& dataSetPath) {
  Options o;
  std::string program = "pbxsim", option = "--data-set", file = dataSetPath, error;
  char* argv[] = {&program[0], &option[0], &file[0], nullptr};
  Check(ParseOptions(3, argv, o, error), "--data-set parses");
  Simulator sim(o);
  bool quit = false;
  Check(sim.Command("item 52", 0, quit).compare(0, 3, "ERR") == 0, "item before the pbx handler is an error");
  Check(sim.Command("handler pbx", 0, quit) == "OK", "handler pbx");
  Check(sim.Command("stats", 0, quit).find(" handler=pbx pbx_requests=0 ") != std::string::npos,
        "stats name the handler and count its requests");
  Check(sim.Command("item 7", 0, quit).compare(0, 10, "OK item 7 ") == 0, "item 7 described");
  Check(sim.Command("item 99999", 0, quit).compare(0, 4, "ERR ") == 0, "an unknown item is an error");
  Check(sim.Command("handler nonsense", 0, quit).compare(0, 4, "ERR ") == 0, "an unknown handler is refused");

  const std::string path = "pbxsim-selftest-store.txt";
  Check(sim.Command("store " + path, 0, quit).compare(0, 9, "OK store ") == 0, "store written");
  std::ifstream written(path);
  std::ostringstream text;
  text << written.rdbuf();
  DataSet set;
  LoadDataSet(dataSetPath, set, error);
  Check(text.str() == StoreText(set) + StationsText(FactoryStations()),
        "the store file is the data set's store and the factory's stations, unchanged");
  Check(sim.Command("set 7 0 0 text \"Ines\"", 0, quit) == "OK set" &&
            sim.Command("item 7", 0, quit).find("| 0 0 text \"Ines\"") != std::string::npos,
        "set changes an item's cell");
  Check(sim.Command("set 202 1 0 text \"Ines\"", 0, quit) == "OK set", "set changes a station's cell");
  Check(sim.Command("set 202 99 0 text \"x\"", 0, quit).compare(0, 4, "ERR ") == 0 &&
            sim.Command("set 7 0 0 nonsense", 0, quit).compare(0, 4, "ERR ") == 0,
        "set refuses a cell the system does not hold and a value it cannot read");
  Check(sim.Command("stats", 0, quit).find(" pbx_written=0") != std::string::npos, "set counts no write");
  Check(text.str().find("item 7 cells ") != std::string::npos && text.str().find("\ncell 7 0 0 ") != std::string::npos,
        "the store file is in the cell notation");
  remove(path.c_str());
  Check(sim.Command("store /nonexistent-folder/x", 0, quit).compare(0, 4, "ERR ") == 0,
        "an unwritable store file is reported");
}

// The program itself on a pseudo-terminal, with its control channel on pipes: the test
// plays the driver on the terminal's other end.
class RunningSimulator {
public:
  RunningSimulator(const std::string& program, const std::vector<std::string>& options) {
    int toSim[2], fromSim[2];
    if (pipe(toSim) != 0 || pipe(fromSim) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toSim[0], 0);
      dup2(fromSim[1], 1);
      close(toSim[1]);
      close(fromSim[0]);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& o : options) argv.push_back(const_cast<char*>(o.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    close(toSim[0]);
    close(fromSim[1]);
    commands_ = toSim[1];
    answers_ = fromSim[0];
    const std::string ready = Answer(10000);
    const size_t at = ready.find(" pty=");
    if (ready.compare(0, 6, "READY ") != 0 || at == std::string::npos) return;
    line_ = open(ready.substr(at + 5, ready.find(' ', at + 5) - at - 5).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t;
    if (line_ >= 0 && tcgetattr(line_, &t) == 0) {
      cfmakeraw(&t);
      tcsetattr(line_, TCSANOW, &t);
    }
  }
  ~RunningSimulator() {
    if (commands_ >= 0) close(commands_);  // the end of its control input ends it
    if (pid_ > 0 && waitpid(pid_, nullptr, 0) < 0) kill(pid_, SIGKILL);
    if (line_ >= 0) close(line_);
    if (answers_ >= 0) close(answers_);
  }
  bool Up() const { return line_ >= 0; }
  // The driver's octets into the line, as many as the terminal takes; false when the
  // line is gone (the simulator ended).
  bool Write(const Bytes& octets) {
    for (size_t done = 0; done < octets.size();) {
      ssize_t n = write(line_, octets.data() + done, octets.size() - done);
      if (n > 0) done += static_cast<size_t>(n);
      else if (n < 0 && errno != EAGAIN) return false;
      else poll(nullptr, 0, 5);
    }
    return true;
  }
  // One command and its answer line; empty when none came within the time.
  std::string Command(const std::string& command, int timeoutMs = 5000) {
    const std::string line = command + "\n";
    if (write(commands_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return "";
    return Answer(timeoutMs);
  }
  // True when the program ended by itself within the time.
  bool EndsWithin(int timeoutMs) {
    for (int waited = 0; pid_ > 0; waited += 20) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
      else if (waited >= timeoutMs) return false;
      else poll(nullptr, 0, 20);
    }
    return true;
  }
  long long Stat(const std::string& stats, const std::string& name) {
    const size_t at = stats.find(" " + name + "=");
    return at == std::string::npos ? -1 : atoll(stats.c_str() + at + name.size() + 2);
  }

private:
  std::string Answer(int timeoutMs) {
    for (;;) {
      const size_t nl = buffered_.find('\n');
      if (nl != std::string::npos) {
        std::string line = buffered_.substr(0, nl);
        buffered_.erase(0, nl + 1);
        return line;
      }
      pollfd p{answers_, POLLIN, 0};
      char buf[1024];
      ssize_t n = poll(&p, 1, timeoutMs) == 1 ? read(answers_, buf, sizeof buf) : 0;
      if (n <= 0) return "";
      buffered_.append(buf, static_cast<size_t>(n));
    }
  }
  pid_t pid_ = -1;
  int commands_ = -1, answers_ = -1, line_ = -1;
  std::string buffered_;
};

// A command is answered while the line is busy, not once it has gone quiet: at 2,400
// baud the line takes seconds for what each case puts on it, and the answer must show
// that it was given while the octets were still passing.
void BusyLineExamples(const std::string& program) {
  struct Case {
    const char* what;
    std::function<void(RunningSimulator&)> busy;
    std::function<bool(RunningSimulator&, const std::string& stats)> stillPassing;
  } cases[] = {
      {"while the simulator's answers go out",
       [](RunningSimulator& sim) {
         sim.Write(EncodeFrame(Bytes{0x01, 0x3F}));  // the driver's SABM
         for (int i = 0; i < 100 && sim.Command("stats").find("link=up") == std::string::npos; ++i)
           poll(nullptr, 0, 20);
         Check(sim.Command("sendseq 7 256") == "OK", "seven answers of 256 octets queued");
       },
       [](RunningSimulator& sim, const std::string& stats) {
         return sim.Stat(stats, "tx_i") == 7 && sim.Stat(stats, "octets_sent") < 7 * 256;
       }},
      {"while the driver's octets come in",
       [](RunningSimulator& sim) {
         Bytes flood;
         for (int i = 0; i < 500; ++i) flood.insert(flood.end(), {0x7E, 0x01, 0x02, 0x03});
         sim.Write(flood);
         // Read at once; they pass at the line rate.
         for (int i = 0; i < 100 && sim.Stat(sim.Command("stats"), "octets_received") < 2000; ++i)
           poll(nullptr, 0, 20);
       },
       [](RunningSimulator& sim, const std::string& stats) {
         return sim.Stat(stats, "octets_received") == 2000 && sim.Stat(stats, "rx_short") < 400;
       }},
  };
  for (const Case& c : cases) {
    RunningSimulator sim(program, {"--com", "none", "--handler", "sink", "--baud", "2400", "--k", "7", "--t1", "60000",
                                   "--idle-limit", "60"});
    Check(sim.Up(), std::string("the simulator runs on a terminal ") + c.what);
    if (!sim.Up()) continue;
    c.busy(sim);
    const std::string stats = sim.Command("stats");
    Check(stats.compare(0, 6, "STATS ") == 0, std::string("stats answered ") + c.what);
    Check(c.stillPassing(sim, stats), std::string("answered ") + c.what + ", not after them: " + stats);
    Check(sim.Command("quit") == "OK quit", std::string("quit answered ") + c.what);
  }
}

// A simulator its test left behind ends once nothing has come for its idle limit,
// counted from the last input, not from its start: a test that runs longer than the
// limit (a walk through every screen under emulation) keeps its simulator while it
// sends commands or the driver sends octets.
void IdleLimitExamples(const std::string& program) {
  const int limitS = 2, stepMs = 250, steps = 18;  // in use for more than twice the limit
  struct Case {
    const char* what;
    std::function<void(RunningSimulator&)> input;
  } cases[] = {
      {"commands", [](RunningSimulator& sim) { sim.Command("stats"); }},
      {"octets from the driver", [](RunningSimulator& sim) { sim.Write(Bytes{0x7E}); }},
  };
  for (const Case& c : cases) {
    RunningSimulator sim(program, {"--com", "none", "--handler", "sink", "--idle-limit", std::to_string(limitS)});
    Check(sim.Up(), std::string("the simulator runs on a terminal, kept in use by ") + c.what);
    if (!sim.Up()) continue;
    for (int i = 0; i < steps; ++i) {
      c.input(sim);
      poll(nullptr, 0, stepMs);
    }
    Check(sim.Command("stats").compare(0, 6, "STATS ") == 0,
          std::string("still there past its idle limit while in use by ") + c.what);
    Check(sim.EndsWithin(limitS * 1000 + 10000), std::string("ended once nothing came after ") + c.what);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A simulator that ended too early fails its checks; its closed pipes must not end
  // the self-test before it says so.
  signal(SIGPIPE, SIG_IGN);
  FramingExamples();
  LinkExamples();
  if (argc > 1) {
    PasswordExamples(argv[1]);
    ControlExamples(argv[1]);
  }
  if (argc > 2) {
    BusyLineExamples(argv[2]);
    IdleLimitExamples(argv[2]);
  }
  if (failures) return 1;
  puts("pbxsim self-test passed");
  return 0;
}
