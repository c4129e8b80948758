/*
 * Joins the serial line, the data link, an upper layer and a text control channel in one event
 * loop. Octets from the driver pass the line's pacing and faults, the frame decoder and
 * OnLineFrame to the link, which hands data to the chosen handler through a reporting wrapper;
 * answers return through SendData, EncodeFrame and SerialLine::Transmit. Control input is split
 * into lines, and Command turns each into a change or a query and one line of answer. The parts
 * share now_, which must be fresh before the link is called, because outgoing frames are paced
 * from it.
 */
#include "Simulator.h"
#include "TrafficRecorder.h"
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace pbxsim {

// The raw monotonic clock is the one Wine's performance counter reads, so the
// simulator's times and the driver's (SLDRV_TIMING) line up.
int64_t MonotonicUs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC_RAW, &ts);
  return (int64_t)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

namespace {

// Passes the answers on and records them.
class RecordingSender : public ILinkSender {
public:
  explicit RecordingSender(ILinkSender& inner) : inner_(inner) {}
  bool SendData(const Bytes& info) override {
    // Recorded before the link decides, so data that it refuses is in the record too.
    TrafficRecorder::Instance().Record("info-to-driver", info);
    return inner_.SendData(info);
  }

private:
  ILinkSender& inner_;
};

// Announces link changes on the control channel, then passes everything on.
class ReportingHandler : public IUpperLayer {
public:
  ReportingHandler(std::shared_ptr<IUpperLayer> inner, std::function<void(const std::string&)> say,
                   const bool& events)
      : inner_(std::move(inner)), say_(std::move(say)), events_(events) {}
  const char* Name() const override { return inner_->Name(); }
  void OnLinkUp(ILinkSender& s) override {
    // The event is written before the handler runs, so it precedes whatever the handler causes.
    if (events_) say_("EVENT link-up");
    inner_->OnLinkUp(s);
  }
  void OnLinkDown() override {
    if (events_) say_("EVENT link-down");
    inner_->OnLinkDown();
  }
  void OnData(const Bytes& info, ILinkSender& s) override {
    if (events_) say_("EVENT data " + std::to_string(info.size()));
    TrafficRecorder::Instance().Record("info-from-driver", info);
    if (!TrafficRecorder::Instance().Active()) {
      inner_->OnData(info, s);
      return;
    }
    // Lives only for this one call, so a handler must not keep the reference to its sender beyond
    // OnData.
    RecordingSender recording(s);
    inner_->OnData(info, recording);
  }

private:
  std::shared_ptr<IUpperLayer> inner_;
  std::function<void(const std::string&)> say_;
  // Refers to the simulator's own option, so "events on|off" acts on the wrapper in use without
  // building a new one.
  const bool& events_;
};

bool ParseHex(const std::string& hex, Bytes& out) {
  // Two digits make one octet: "0a1F" becomes 0x0A 0x1F. An odd number of digits is refused at
  // once; a bad pair is found on the way, when out may already hold the octets before it.
  if (hex.size() % 2) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    char* end = nullptr;
    std::string pair = hex.substr(i, 2);
    long v = strtol(pair.c_str(), &end, 16);
    if (*end) return false;
    out.push_back((uint8_t)v);
  }
  return true;
}

int ConnectControl(const std::string& target) {
  // Splits at the last colon. The host must be a numeric IPv4 address, since inet_pton resolves no
  // names; -1 stands for every kind of failure.
  size_t colon = target.rfind(':');
  if (colon == std::string::npos) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons((uint16_t)atoi(target.c_str() + colon + 1));
  if (inet_pton(AF_INET, target.substr(0, colon).c_str(), &addr.sin_addr) != 1) return -1;
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  if (connect(fd, (sockaddr*)&addr, sizeof addr) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string Usage() {
  return "usage: pbxsim [options]\n"
         "  --com N|auto|none     COM number to map in the Wine prefix (auto: first free from 10)\n"
         "  --wineprefix DIR      Wine prefix (default $WINEPREFIX)\n"
         "  --baud B              line rate, 10 bits an octet (57600)\n"
         "  --seed S              seed of the faults (1)\n"
         "  --corrupt P --drop P  chance per octet of corrupting or dropping it\n"
         "  --delay P MS          chance per octet of holding it back MS milliseconds\n"
         "  --fault-dir both|to-driver|from-driver\n"
         "  --handler echo|sink|pbx   upper layer (echo); pbx: the telephone system\n"
         "  --data-set FILE       the pbx handler's configuration store\n"
         "  --password-env NAME   variable with the pbx log-in password (PBXSIM_PASSWORD;\n"
         "                        unset: the programming password of the data set)\n"
         "  --driver-role master|slave   role the driver opens with (master = 0x80)\n"
         "  --k N --n200 N --t1 MS       data link parameters (1, 10, 1000)\n"
         "  --establish           send SABM at start\n"
         "  --events              report link-up, link-down and data unasked\n"
         "  --connect HOST:PORT   control connection instead of stdin/stdout\n"
         "  --stay                keep running when the control input ends\n"
         "  --idle-limit S        end after S seconds in which nothing came (commands, line, ISDN)\n"
         "  --timing FILE         write the times of the line's frames to FILE (turnaround breakdown)\n"
         "  --isdn-port N         ISDN side for the CAPI stand-in on 127.0.0.1:N (0: any free)\n"
         "  --isdn-number N       the system's own ISDN number (calls to others are refused)\n"
         "  isdn commands: isdn-call CALLED [CALLING] | isdn-hangup [CAUSE] | isdn-number N|- | isdn-stats\n"
         "commands: seed S | corrupt P | drop P | delay P MS | faults off | cut MS |\n"
         "  send HEX | sendseq COUNT SIZE | establish [on-next-i] | release | version hold|answer |\n"
         "  handler NAME |\n"
         "  events on|off | stats | item ID | store FILE | set ITEM ROW COLUMN VALUE | quit\n";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the following argument as the value and moves i past it, whatever it looks like. At
    // the end of the list it sets the error and returns null, which makes the caller give up.
    auto next = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        error = a + " needs " + what;
        return nullptr;
      }
      return argv[++i];
    };
    const char* v = nullptr;
    if (a == "--com") {
      if (!(v = next("a number"))) return false;
      // 0 asks MapComPort to pick a free number, and a negative value makes Run skip the mapping.
      o.com = !strcmp(v, "auto") ? 0 : !strcmp(v, "none") ? -1 : atoi(v);
    } else if (a == "--wineprefix") {
      if (!(v = next("a folder"))) return false;
      o.winePrefix = v;
    } else if (a == "--baud") {
      if (!(v = next("a rate"))) return false;
      o.baud = (unsigned)atoi(v);
    } else if (a == "--seed") {
      if (!(v = next("a number"))) return false;
      o.seed = strtoull(v, nullptr, 10);
    } else if (a == "--corrupt") {
      if (!(v = next("a chance"))) return false;
      o.corrupt = atof(v);
    } else if (a == "--drop") {
      if (!(v = next("a chance"))) return false;
      o.drop = atof(v);
    } else if (a == "--delay") {
      // The one option with two values: "--delay 0.1 20" gives a chance of 0.1 and 20
      // milliseconds.
      if (!(v = next("a chance"))) return false;
      o.delayRate = atof(v);
      if (!(v = next("milliseconds"))) return false;
      o.delayMs = atoll(v);
    } else if (a == "--fault-dir") {
      if (!(v = next("a direction"))) return false;
      o.faultDirections = v;
    } else if (a == "--handler") {
      if (!(v = next("a name"))) return false;
      o.handler = v;
    } else if (a == "--data-set") {
      if (!(v = next("a file"))) return false;
      o.dataSet = v;
    } else if (a == "--password-env") {
      if (!(v = next("a variable name"))) return false;
      o.passwordEnv = v;
    } else if (a == "--driver-role") {
      if (!(v = next("master or slave"))) return false;
      o.link.driverIsMaster = strcmp(v, "slave") != 0;
    } else if (a == "--k") {
      if (!(v = next("a window"))) return false;
      o.link.k = (unsigned)atoi(v);
    } else if (a == "--n200") {
      if (!(v = next("a count"))) return false;
      o.link.n200 = (unsigned)atoi(v);
    } else if (a == "--t1") {
      if (!(v = next("milliseconds"))) return false;
      // The link counts in microseconds: 1000 on the command line becomes 1000000.
      o.link.t1Us = atoll(v) * 1000;
    } else if (a == "--isdn-port") {
      if (!(v = next("a port"))) return false;
      o.isdnPort = atoi(v);
    } else if (a == "--isdn-number") {
      if (!(v = next("a number"))) return false;
      o.isdnNumber = v;
    } else if (a == "--connect") {
      if (!(v = next("host:port"))) return false;
      o.connect = v;
    } else if (a == "--timing") {
      if (!(v = next("a file"))) return false;
      o.timing = v;
    } else if (a == "--idle-limit") {
      if (!(v = next("seconds"))) return false;
      o.idleLimitS = atoi(v);
    } else if (a == "--establish") {
      o.establish = true;
    } else if (a == "--events") {
      o.events = true;
    } else if (a == "--stay") {
      o.exitOnEof = false;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  // The octet time is a division by the baud rate, so 0 cannot be let through. The window ends at
  // 7 because frames are numbered modulo 8: eight outstanding would look like none.
  if (o.baud == 0 || o.link.k < 1 || o.link.k > 7) {
    error = "bad --baud or --k";
    return false;
  }
  return true;
}

Simulator::Simulator(const Options& options)
    : options_(options), faults_(options.seed), line_(options.baud, faults_) {
  faults_.SetCorrupt(options.corrupt);
  faults_.SetDrop(options.drop);
  faults_.SetDelay(options.delayRate, options.delayMs * 1000);
  // Each flag is cleared only by the name of the opposite direction, so "both" leaves the two set.
  faults_.SetDirections(options.faultDirections != "from-driver", options.faultDirections != "to-driver");
  // The link's way out to the line. The returned time, when the last octet is due to leave,
  // becomes the start of T1, so it must come from Transmit and not from the clock.
  link_.reset(new LinkLayer(options.link, [this](const Bytes& frame) {
    const Bytes encoded = EncodeFrame(frame);
    TrafficRecorder::Instance().Record("line-to-driver", encoded);
    int64_t lastDue = line_.Transmit(encoded, now_);
    if (FILE* timing = line_.TimingLog())
      fprintf(timing, "%lld send %u %zu %lld\n", (long long)MonotonicUs(), frame.size() > 1 ? frame[1] : 0u,
              encoded.size(), (long long)lastDue);
    return lastDue;
  }));
  // Receives only frames whose FCS was good; the counters for the others stay in the decoder.
  decoder_.reset(new FrameDecoder([this](const Bytes& frame) {
    if (FILE* timing = line_.TimingLog())
      fprintf(timing, "%lld recv %u %zu\n", (long long)MonotonicUs(), frame.size() > 1 ? frame[1] : 0u, frame.size());
    OnLineFrame(frame);
  }));
  std::string error;
  // Falling back to echo leaves the link with a working upper layer even when the chosen handler
  // cannot be made.
  if (!SetHandler(options.handler, error)) SetHandler("echo", error);  // Run() reports the first error
}

// With "establish on-next-i" the next I frame of the driver is not taken: the
// system re-establishes the link instead, as a system does that sends its SABM
// after the driver's, while that frame is still unacknowledged.
void Simulator::OnLineFrame(const Bytes& frame) {
  bool iFrame = frame.size() >= 2 && (frame[1] & 1) == 0;
  if (establishOnNextI_ && iFrame && link_->Up()) {
    establishOnNextI_ = false;
    link_->Establish(now_);
    return;
  }
  link_->OnFrame(frame, now_);
}

bool Simulator::MakeTelephoneSystem(std::string& error) {
  // Made once and kept, so changing to another handler and back finds the same store with the
  // changes made to it.
  if (pbx_) return true;
  if (options_.dataSet.empty()) {
    error = "the pbx handler needs --data-set FILE";
    return false;
  }
  const char* password = options_.passwordEnv.empty() ? nullptr : getenv(options_.passwordEnv.c_str());
  std::unique_ptr<TelephoneSystemLayer> made =
      pbxsim::MakeTelephoneSystem(options_.dataSet, password ? password : "", error);
  if (!made) return false;
  // Owned jointly from here on: the wrapper made in SetHandler holds a share as well, and
  // replacing that wrapper leaves the telephone system alive through pbx_.
  pbx_.reset(made.release());
  return true;
}

bool Simulator::SetHandler(const std::string& name, std::string& error) {
  // The new handler is complete before anything is replaced, so a bad name or a data set that
  // cannot be used leaves the present one in service.
  std::shared_ptr<IUpperLayer> inner;
  if (name == "sink") inner = std::make_shared<SinkHandler>();
  else if (name == "echo") inner = std::make_shared<EchoHandler>();
  else if (name == "pbx") {
    if (!MakeTelephoneSystem(error)) return false;
    inner = pbx_;
  } else {
    error = "unknown handler " + name;
    return false;
  }
  handlerName_ = name;
  upper_.reset(new ReportingHandler(inner, [this](const std::string& s) { Say(s); }, options_.events));
  // The link keeps a plain pointer, and the wrapper it pointed to went with the reset above, so
  // the new one must be set before any frame is handled. A handler chosen while the link is up
  // gets no OnLinkUp for it.
  link_->SetUpperLayer(upper_.get());
  return true;
}

// "item ID" answers one item of the store; "store FILE" writes the whole store, the
// station records last.
std::string Simulator::StoreCommand(std::istringstream& in) const {
  if (!pbx_) return "ERR no telephone system (handler pbx not chosen)";
  std::string verb, argument;
  // Command has already read the verb from this stream, so reading starts over; seekg also clears
  // the end-of-input mark that a bare "item" leaves behind.
  in.seekg(0);
  in >> verb >> argument;
  if (argument.empty()) return "ERR " + verb + " needs an argument";
  if (verb == "item") {
    std::string line = pbx_->Server().DescribeItem(atoi(argument.c_str()));
    // DescribeItem reports a failure in its text, which is passed on without an OK in front.
    return line.compare(0, 4, "ERR ") == 0 ? line : "OK " + line;
  }
  std::ofstream file(argument, std::ios::binary | std::ios::trunc);
  file << StoreText(pbx_->Server().Store()) << StationsText(pbx_->Server().Stations());
  // Closed before the check, because a full disk may show only when the buffered text is flushed.
  file.close();
  if (!file) return "ERR cannot write " + argument;
  return "OK store " + std::to_string(pbx_->Server().Store().items.size());
}

// "set ITEM ROW COLUMN VALUE" changes one cell of the store (an item's or a
// station's), in the data set's notation, as a change made at the system itself.
std::string Simulator::SetCommand(std::istringstream& in) {
  if (!pbx_) return "ERR no telephone system (handler pbx not chosen)";
  std::string rest;
  // Takes the whole rest of the line, blanks included, and leaves the splitting into item, cell
  // and value to ParseCellText.
  std::getline(in >> std::ws, rest);
  int item = 0;
  Cell cell;
  if (!ParseCellText(rest, item, cell)) return "ERR set ITEM ROW COLUMN VALUE";
  if (!pbx_->Server().SetCell(item, cell)) return "ERR no such cell";
  return "OK set";
}

void Simulator::Say(const std::string& line) {
  std::string s = line + "\n";
  size_t off = 0;
  while (off < s.size()) {
    // A write may take only part of the line, so the loop goes on from off. An interrupted write
    // is repeated; after other failures the rest of the line is dropped and the simulator carries
    // on.
    ssize_t w = write(controlOut_, s.data() + off, s.size() - off);
    if (w <= 0) {
      if (errno == EINTR) continue;
      return;
    }
    off += (size_t)w;
  }
}

std::string Simulator::Stats() const {
  const LinkCounters& l = link_->Counters();
  const FramingCounters& f = decoder_->Counters();
  const FaultCounters& x = faults_.Counters();
  std::ostringstream o;
  o << "STATS link=" << (link_->Up() ? "up" : "down") << " state=" << LinkLayer::StateName(link_->GetState())
    << " rx_frames=" << f.goodFrames << " rx_bad_fcs=" << f.badFcs << " rx_short=" << f.shortFrames
    << " rx_aborts=" << f.aborts << " rx_overruns=" << f.overruns << " rx_i=" << l.rxI
    << " rx_i_out_of_sequence=" << l.rxIOutOfSequence << " rx_data=" << l.dataDelivered
    << " tx_i=" << l.txI << " tx_i_retransmitted=" << l.txIRetransmitted << " rej_sent=" << l.rejSent
    << " rx_rej=" << l.rxRej << " rx_rnr=" << l.rxRnr << " polls=" << l.polls << " t1_expiries=" << l.t1Expiries
    << " invalid_nr=" << l.invalidNr << " establishments=" << l.establishments << " releases=" << l.releases
    << " queued=" << link_->Queued() << " corrupted=" << x.corrupted << " dropped=" << x.dropped
    << " delayed=" << x.delayed << " lost_in_cut=" << x.lostInCut << " octets_sent=" << line_.OctetsSent()
    << " octets_received=" << line_.OctetsReceived() << " data_sent=" << dataSent_
    << " handler=" << handlerName_;
  // Shown once the telephone system has been made, even if another handler is in use now.
  if (pbx_) {
    o << " pbx_requests=" << pbx_->Requests() << " pbx_answers=" << pbx_->Answers()
      << " pbx_ignored=" << pbx_->FramesIgnored() << " pbx_channels=" << pbx_->OpenChannels()
      << " pbx_versions_withheld=" << pbx_->VersionsWithheld()
      << " pbx_written=" << pbx_->Server().Written().size();
  }
  return o.str();
}

std::string Simulator::Command(const std::string& text, int64_t nowUs, bool& quit) {
  std::istringstream in(text);
  std::string verb;
  in >> verb;
  // Commands such as send and establish transmit at once, and the transmit callback paces their
  // frames from now_.
  now_ = nowUs;
  // An empty answer tells Run to print nothing, so a blank line has no effect.
  if (verb.empty()) return "";
  if (verb == "quit") {
    quit = true;
    return "OK quit";
  }
  if (verb == "stats") return Stats();
  if (verb == "seed") {
    uint64_t s;
    // A value that cannot be read leaves the present setting as it was; the other fault commands
    // check theirs in the same way.
    if (!(in >> s)) return "ERR seed needs a number";
    faults_.Seed(s);
    return "OK";
  }
  if (verb == "corrupt" || verb == "drop") {
    double p;
    if (!(in >> p)) return "ERR " + verb + " needs a chance";
    if (verb == "corrupt") faults_.SetCorrupt(p);
    else faults_.SetDrop(p);
    return "OK";
  }
  if (verb == "delay") {
    double p;
    int64_t ms;
    if (!(in >> p >> ms)) return "ERR delay needs a chance and milliseconds";
    faults_.SetDelay(p, ms * 1000);
    return "OK";
  }
  if (verb == "faults") {
    faults_.Off();
    return "OK";
  }
  if (verb == "cut") {
    int64_t ms;
    if (!(in >> ms)) return "ERR cut needs milliseconds";
    // The cut is an end time, not a length: "cut 500" lasts until 500000 microseconds after this
    // command.
    faults_.CutUntil(nowUs + ms * 1000);
    return "OK";
  }
  if (verb == "send") {
    std::string hex;
    Bytes info;
    if (!(in >> hex) || !ParseHex(hex, info)) return "ERR send needs hex octets";
    if (!link_->SendData(info)) return "ERR link down or too long";
    ++dataSent_;
    return "OK";
  }
  if (verb == "sendseq") {
    // COUNT messages of SIZE octets: a 32-bit big-endian sequence number, then a
    // pattern derived from it, so the receiver can check order and content.
    unsigned count, size;
    // Four octets are needed for the sequence number, and 256 is the most that SendData takes.
    if (!(in >> count >> size) || size < 4 || size > 256) return "ERR sendseq needs COUNT SIZE (4..256)";
    for (unsigned i = 0; i < count; ++i) {
      // Numbering goes on from earlier send and sendseq commands. Number 2 with size 6 gives 00 00
      // 00 02 12 13, as 2 * 7 + 4 is 18 and the next octet is one more.
      uint32_t seq = (uint32_t)dataSent_;
      Bytes info(size);
      info[0] = (uint8_t)(seq >> 24);
      info[1] = (uint8_t)(seq >> 16);
      info[2] = (uint8_t)(seq >> 8);
      info[3] = (uint8_t)seq;
      for (unsigned j = 4; j < size; ++j) info[j] = (uint8_t)(seq * 7 + j);
      // The size was checked above, so a refusal means the link is not up. Accepted messages
      // beyond the window wait in the link's queue, and OK says only that they were taken.
      if (!link_->SendData(info)) return "ERR link down";
      ++dataSent_;
    }
    return "OK";
  }
  if (verb == "establish") {
    std::string when;
    in >> when;
    // Only arms the request; the SABM goes out later, from OnLineFrame.
    if (when == "on-next-i") establishOnNextI_ = true;
    else if (!when.empty()) return "ERR establish [on-next-i]";
    else link_->Establish(nowUs);
    return "OK";
  }
  if (verb == "version") {
    std::string how;
    in >> how;
    if (!pbx_) return "ERR no telephone system (handler pbx not chosen)";
    if (how != "hold" && how != "answer") return "ERR version hold|answer";
    pbx_->HoldVersionAnswer(how == "hold");
    return "OK";
  }
  if (verb == "release") {
    link_->Release(nowUs);
    return "OK";
  }
  if (verb == "handler") {
    std::string name, error;
    in >> name;
    if (!SetHandler(name, error)) return "ERR " + error;
    return "OK";
  }
  // StoreCommand rewinds the stream to see the verb again, while SetCommand reads on from behind
  // it.
  if (verb == "item" || verb == "store") return StoreCommand(in);
  if (verb == "set") return SetCommand(in);
  if (verb.compare(0, 5, "isdn-") == 0) return isdn_.Command(verb, in);
  if (verb == "events") {
    std::string v;
    in >> v;
    // Only "off" turns the events off; other words, or none, turn them on.
    options_.events = v != "off";
    return "OK";
  }
  return "ERR unknown command " + verb;
}

int Simulator::Run() {
  std::string error;
  if (!options_.connect.empty()) {
    // Connected before the rest of the set-up, so that its failures can be reported with Say. One
    // socket then serves both directions.
    controlIn_ = controlOut_ = ConnectControl(options_.connect);
    if (controlIn_ < 0) {
      fprintf(stderr, "pbxsim: cannot connect to %s\n", options_.connect.c_str());
      return 2;
    }
  }
  // The names differ when the constructor fell back to echo. Trying again yields the error text,
  // which the constructor had nowhere to send.
  if (handlerName_ != options_.handler && !SetHandler(options_.handler, error)) {
    Say("ERR " + error);
    return 2;
  }
  // Closes the file on every way out of Run; the line only borrows the pointer.
  std::unique_ptr<FILE, int (*)(FILE*)> timing(nullptr, fclose);
  if (!options_.timing.empty()) {
    timing.reset(fopen(options_.timing.c_str(), "w"));
    if (!timing) {
      Say("ERR cannot write " + options_.timing);
      return 2;
    }
    line_.SetTimingLog(timing.get());
  }
  // Has to come before MapComPort, which links the COM name to the path of the pty opened here.
  if (!line_.Open(error)) {
    Say("ERR " + error);
    return 2;
  }
  if (options_.com >= 0) {
    std::string prefix = options_.winePrefix;
    // An option given on the command line wins over WINEPREFIX, and that over .wine in the home
    // folder.
    if (prefix.empty() && getenv("WINEPREFIX")) prefix = getenv("WINEPREFIX");
    if (prefix.empty()) prefix = std::string(getenv("HOME") ? getenv("HOME") : "") + "/.wine";
    if (!line_.MapComPort(prefix, options_.com, error)) {
      Say("ERR " + error);
      return 2;
    }
  }
  if (options_.isdnPort >= 0) {
    if (!isdn_.Listen(options_.isdnPort, error)) {
      Say("ERR " + error);
      return 2;
    }
    isdn_.SetOwnNumber(options_.isdnNumber);
  }
  // Said only when the pty, the COM mapping and the ISDN port are in place, so whoever waits for
  // this line can open them right away. With port 0 it is also where the port number is reported.
  Say("READY com=" + std::to_string(line_.ComNumber()) + " pty=" + line_.SlavePath() +
      (isdn_.Active() ? " isdn=" + std::to_string(isdn_.Port()) : std::string()));
  // The line is paced octet by octet (174 us at 57,600 baud): wake at the due time,
  // not up to the default 50 us after it.
  prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
  // The simulator stands in for hardware, whose timing no other program disturbs:
  // ahead of the machine's other work when it may be (a failure changes nothing).
  // It never spins (it sleeps in ppoll until the next octet is due, and a full
  // pseudo-terminal is polled for writing), so the real-time class takes a core
  // only for the microseconds of each octet burst, and a loaded machine no longer
  // delays its wake-ups by a time slice of the builds around it.
  sched_param realTime{};
  realTime.sched_priority = 1;
  // The raised nice level is tried only when the real-time class is refused.
  if (sched_setscheduler(0, SCHED_FIFO, &realTime) != 0 && setpriority(PRIO_PROCESS, 0, -10) != 0) errno = 0;
  // Establish below paces its SABM and starts T1 from this time.
  now_ = MonotonicUs();
  // Counted from the last input, not from the start: a test that runs long (a walk
  // through every screen under emulation) keeps its line as long as it uses it.
  int64_t lastInput = now_;
  if (options_.establish) link_->Establish(now_);

  std::string pending;
  bool quit = false;
  while (!quit) {
    now_ = MonotonicUs();
    if (options_.idleLimitS > 0 && now_ - lastInput > (int64_t)options_.idleLimitS * 1000000) {
      fprintf(stderr, "pbxsim: nothing came for %d s: ending\n", options_.idleLimitS);
      break;
    }
    line_.ReadAvailable(now_);
    line_.Pump(now_, [this](uint8_t octet) { decoder_->Feed(octet); });
    // Comes after received octets have been delivered, so an acknowledgement that is already due
    // can stop T1 before its expiry is checked.
    link_->OnTime(now_);
    line_.Pump(now_, [this](uint8_t octet) { decoder_->Feed(octet); });

    int64_t next = -1;
    for (int64_t d : {line_.NextDeadline(), link_->NextDeadline()}) {
      if (d >= 0 && (next < 0 || d < next)) next = d;
    }
    // The clock is read again because the work above took time: a deadline 3000 us after now_
    // leaves 1000 us to wait if 2000 have passed. The cap of 200 ms brings the loop round to the
    // idle check even when nothing is due.
    int64_t waitUs = next < 0 ? 200000 : next - MonotonicUs();
    if (waitUs < 0) waitUs = 0;
    if (waitUs > 200000) waitUs = 200000;
    // While the pty is full, NextDeadline leaves out the sending side, so room for writing has to
    // be what wakes the loop.
    const short lineEvents = short(POLLIN | (line_.TxBlocked() ? POLLOUT : 0));
    // The line must stay at index 0 and the control input at 1, as they are looked up by position
    // below. A control descriptor of -1 is ignored by ppoll.
    std::vector<pollfd> fds = {{line_.MasterFd(), lineEvents, 0}, {controlIn_, POLLIN, 0}};
    isdn_.AddPollFds(fds);
    timespec ts{(time_t)(waitUs / 1000000), (long)(waitUs % 1000000) * 1000};
    int r = ppoll(fds.data(), fds.size(), &ts, nullptr);
    // After an interrupting signal the revents are still 0 from the set-up above, so the rest of
    // the turn finds nothing to read from the control input.
    if (r < 0 && errno != EINTR) break;
    if (r > 0) lastInput = MonotonicUs();
    isdn_.Service();  // before the commands, so a listener that connected is known to them
    if (fds[0].revents & POLLHUP) {
      // Nobody holds the port (cannot happen while we hold the slave ourselves).
    }
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buf[4096];
      ssize_t n = read(controlIn_, buf, sizeof buf);
      if (n <= 0) {
        // End of input and a read error are treated alike. With --stay the descriptor becomes -1,
        // so the closed input no longer wakes the loop and the line keeps running.
        if (options_.exitOnEof) break;
        controlIn_ = -1;
        continue;
      }
      pending.append(buf, (size_t)n);
      size_t nl;
      // A read may bring several commands or part of one: "stats\nse" runs stats and keeps "se"
      // until its line end arrives. An unfinished last line is never run.
      while ((nl = pending.find('\n')) != std::string::npos) {
        std::string cmd = pending.substr(0, nl);
        pending.erase(0, nl + 1);
        if (!cmd.empty() && cmd.back() == '\r') cmd.pop_back();
        // Each command gets a fresh time, since the ones before it in the same read may have taken
        // a while.
        std::string answer = Command(cmd, MonotonicUs(), quit);
        if (!answer.empty()) Say(answer);
      }
    }
  }
  return 0;
}

}  // namespace pbxsim
