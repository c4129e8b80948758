/*
 * Formats the driver's trace calls and appends them as time-stamped lines to one log file. A
 * tracing method first tests its bits in M0, M1 or M2, then builds a tag and text and hands them
 * to WriteLine, which adds the time and expands the control codes that the tags use as column
 * padding. Write then appends the bytes under the lock that also guards opening and closing, so
 * lines from different threads do not mix. While no file is open, every line is dropped.
 * DumpableLength decides how much of a frame a dump may show.
 */
#include "DriverLog.h"
#include "sl_drv.h"
#include <stdio.h>
#include <string.h>

namespace {

// Indexed by primitive number, 0 to 64, so position is meaning: SL_DAT_OUT is 13 and DV_DAT_REJ is
// 64. A null entry makes PrimitiveName print the number instead.
const char* const kPrimitiveNames[65] = {
  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
  nullptr, nullptr, nullptr, "SL_DAT_OUT", "SL_EST_REQ", "SL_LCK_REQ", "SL_REL_REQ", "SL_ULK_REQ",
  "IO_EST_REQ", nullptr, "IO_EST_CNF", "IO_EST_IND", "IO_LCK_CNF", "IO_ULK_CNF", "IO_ULK_REJ",
  "IO_REL_CNF", "IO_REL_IND", "IO_DAT_IN", "DV_L2_RDY", "IO_DAT_CNF", "AP_DAT_OUT", "AP_OPE_REQ",
  "AP_CLO_REQ", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "DV_DAT_CNF",
  "DV_DAT_IN", "DV_OPE_CNF", "DV_CLO_CNF", "DV_CLO_IND", "DV_ERR_IND", "DV_OPE_REJ", "DV_LNK_IND",
  "DV_OPE_IND", "DV_OPE_REQ", nullptr, "RCV_ERR", "RCV_S", "RCV_I", "RCV_U", "RCV_UI", "TX_XPR",
  "T_T1", "T_T3", "T_RNR", "T_XPR", "T_ZZ", "T_DEB", "T_XME", "DV_DAT_REJ"};

struct StateTable {
  const char* machine;
  const char* names[6];
};
// StateName indexes the six names with the numeric state, so their order must follow the state
// values; a null slot prints as "?".
const StateTable kStateTables[] = {
  {"DVV", {"I", "AW", "A", "IW", "CW", "DW"}}, {"DVB", {"I", "AW", "A", "IW", "CW", "DW"}},
  {"2VP", {"L", "DE", "WA", "WD", "A", nullptr}}, {"2HP", {"L", "DE", "WA", "WD", "A", nullptr}},
  {"2VL", {"D", "LS", "R", "TR", "WF", "DI"}}, {"2HL", {"D", "LS", "R", "TR", "WF", "DI"}}};

// Data codes of the telephone system's data messages carried in an I frame: a
// layer-3 frame (u16 primitive, u16 channel, u16 length) whose primitive 6 carries a
// data message (big-endian u16 code, u16 length). The log-in carries the password,
// writes and restores carry configuration (users' passwords among it): their data
// never reaches the log.
const unsigned kL3HeaderLength = 6;
const unsigned kDataHeaderLength = 4;
const unsigned kInfoStart = 2;  // address and control come first
const unsigned kWithheldCodes[] = {0 /* log-in */, 14 /* write */, 30 /* restore */, 31 /* write */};

}  // namespace

DriverLog& TheLog() {
  static DriverLog log;
  return log;
}

DriverLog::DriverLog() : file_(INVALID_HANDLE_VALUE), dumpData_(false) {
  for (auto& m : masks_) m = 0xFFFF;
  InitializeCriticalSection(&lock_);
}

DriverLog::~DriverLog() {
  Close();
  DeleteCriticalSection(&lock_);
}

// A second call while a log is open changes nothing. A successful open sets dumpData_ afresh from
// the environment, so SetDumpData has to come after it to last.
void DriverLog::Open(const char* fileName, DWORD creationDisposition) {
  if (IsOpen() || !fileName) return;
  HANDLE h = CreateFileA(fileName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, creationDisposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  char setting[8] = {0};
  dumpData_ = GetEnvironmentVariableA(kDumpDataSetting, setting, sizeof setting) > 0 && setting[0] == '1';
  // The banner must follow this, because Write drops bytes as long as file_ is invalid.
  EnterCriticalSection(&lock_);
  file_ = h;
  LeaveCriticalSection(&lock_);
  std::string stars(57, '*');
  Write(stars + "\n");
  Write("***************** Starting LOG File *********************\n");
  Write(stars + "\n");
}

void DriverLog::Close() {
  EnterCriticalSection(&lock_);
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
  LeaveCriticalSection(&lock_);
}

void DriverLog::Write(const std::string& bytes) {
  EnterCriticalSection(&lock_);
  if (file_ != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file_, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
  }
  LeaveCriticalSection(&lock_);
}

// The tags rely on this: the DV error tag becomes DVe, two blanks, e, two blanks. The limit leaves
// 78 characters and does not count the time stamp, which WriteLine adds afterwards.
std::string DriverLog::ExpandText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c >= 1 && c <= 9) out.append((size_t)c, ' ');
    else out.push_back(c);
  }
  // The line buffer holds 80 characters with its line feed and terminator.
  if (out.size() > kLineBuffer - 2) out.resize(kLineBuffer - 2);
  return out;
}

void DriverLog::WriteLine(const char* text, bool addLineFeed) {
  if (!IsOpen()) return;
  SYSTEMTIME now;
  GetLocalTime(&now);
  char stamp[32];
  snprintf(stamp, sizeof stamp, "%02u:%02u:%02u.%03u  ", now.wHour, now.wMinute, now.wSecond,
           now.wMilliseconds);
  std::string line = stamp + ExpandText(text ? text : "");
  if (addLineFeed) line.push_back('\n');
  Write(line);
}

// Expects a single bit; a combination such as 3 falls to the default tag. Each tag except the
// empty one expands to eight columns, so the texts line up.
const char* DriverLog::MessageTag(uint16_t bit) {
  switch (bit) {
    case 1: return "";
    case 2: return "SHe\2e\2";
    case 4: return "APe\2e\2";
    case 8: return "DVe\2e\2";
    case 16: return "L2e\2e\2";
    case 32: return "TXe\2e\2";
    case 64: return "RXe\2e\2";
    case 128: return "SHw\2w\2";
    case 256: return "APw\2w\2";
    case 512: return "DVw\2w\2";
    case 1024: return "L2w\2w\2";
    case 2048: return "TXw\2w\2";
    case 4096: return "RXw\2w\2";
    case 8192: return "E14\2e\2";
    case 0x4000: return "E15\2e\2";
    case 0x8000: return "E16\2e\2";
    default: return "EW?\2e\2";
  }
}

const char* DriverLog::NamedValueTag(uint16_t bit) {
  switch (bit) {
    case 1: case 64: case 4096: return "2H\3";
    case 2: case 128: case 8192: return "2V\3";
    case 4: case 256: return "DVB\2";
    case 8: case 512: return "DVV\2";
    case 1024: return "AP\3";
    case 2048: return "SH\3";
    case 0x4000: return "D15\5";
    case 0x8000: return "D16\5";
    default: return "P???\1";
  }
}

const char* DriverLog::LineMessageTag(uint16_t bit) {
  switch (bit) {
    case 1: return "TXH\2";
    case 2: return "RXH\2";
    case 4: return "TXV\2";
    case 8: return "RXV\2";
    case 16: case 64: return "TXF";
    case 32: case 128: return "RXF";
    case 256: return "TXFP\3";
    case 512: return "RXFD\3";
    case 1024: return "TXDD\3";
    case 2048: return "RXDD\3";
    case 4096: return "TR13\1";
    case 8192: return "TR14\1";
    case 0x4000: return "TR15\1";
    case 0x8000: return "TR16\1";
    default: return "TR??\1";
  }
}

void DriverLog::Message(uint16_t bit, const char* text) {
  if (!(masks_[0] & bit)) return;
  // Every line of the file ends with a line feed, whether the text brings one or not.
  size_t n = strlen(text);
  bool hasLineFeed = n > 0 && text[n - 1] == '\n';
  WriteLine((std::string(MessageTag(bit)) + text).c_str(), !hasLineFeed);
}

void DriverLog::MessageWithValue(uint16_t bit, const char* text, unsigned value) {
  if (!(masks_[0] & bit)) return;
  char buf[32];
  snprintf(buf, sizeof buf, "%u", value);
  WriteLine((std::string(MessageTag(bit)) + text + buf).c_str(), true);
}

void DriverLog::NamedValue(uint16_t bit, const char* name, unsigned value) {
  if (!(masks_[1] & bit)) return;
  char buf[32];
  snprintf(buf, sizeof buf, " %u", value);
  WriteLine((std::string(NamedValueTag(bit)) + name + buf).c_str(), true);
}

// No line feed is added here: unless the text ends with one, the next line written continues on
// the same line of the file.
void DriverLog::LineMessage(uint16_t bit, const char* text) {
  if (!(masks_[2] & bit)) return;
  WriteLine((std::string(LineMessageTag(bit)) + text).c_str(), false);
}

void DriverLog::FrameHeader(uint16_t direction, const char* frameTag, const uint8_t octets[4]) {
  // Passes when any of the bits 16 to 128 is set, whichever direction was given: a low byte of
  // 0x0F is 15 and stops here, 0x10 is 16 and goes on.
  if ((masks_[2] & 0xFF) < 16) return;
  const char* dir = (direction == 16 || direction == 64) ? "TXF"
                    : (direction == 32 || direction == 128) ? "RXF" : "LAP";
  char buf[64];
  snprintf(buf, sizeof buf, "%s%s %02X %02X %02X %02X", dir, frameTag, octets[0], octets[1], octets[2],
           octets[3]);
  WriteLine(buf, true);
}

unsigned DriverLog::DumpableLength(const uint8_t* frame, unsigned length, bool withData) {
  const unsigned codeAt = kInfoStart + kL3HeaderLength;
  const unsigned header = codeAt + kDataHeaderLength;
  // codeAt is 8, so at least 10 octets are needed before the code can be read. The primitive is
  // stored low octet first, the code high octet first.
  bool dataMessage = length >= codeAt + 2 && frame[kInfoStart] == 6 && frame[kInfoStart + 1] == 0;
  // header is 12: a frame of another kind shows at most 12 octets even with withData set.
  if (!dataMessage) return length < header ? length : header;
  if (withData) {
    bool withheld = false;
    // Octets 8 and 9 of 00 0E give 14, a withheld code, so a 40-octet frame is cut to 12; with 00
    // 05 all 40 are returned.
    unsigned code = (unsigned)(frame[codeAt] << 8 | frame[codeAt + 1]);
    for (unsigned c : kWithheldCodes) withheld = withheld || c == code;
    if (!withheld) return length;
  }
  return length < header ? length : header;
}

void DriverLog::FrameDump(uint16_t kind, const uint8_t* octets, unsigned length) {
  // Any one of the four dump bits of M2 enables all four kinds.
  if (!(masks_[2] & 0xF00)) return;
  const char* tag = kind == 256 ? "TXFD\3" : kind == 512 ? "RXFD\3" : kind == 1024 ? "TXDD\3" : "RXDD\3";
  unsigned shown = DumpableLength(octets, length, dumpData_);
  char buf[16];
  snprintf(buf, sizeof buf, " %04X", length);
  std::string line = std::string(tag) + buf;
  for (unsigned i = 0; i < shown; ++i) {
    // Starts a new line after every 16 octets. The first line then has 7 columns of tag, 5 of
    // length and 48 of octets, 60 in all, which stays under ExpandText's limit of 78.
    if (i > 0 && i % 16 == 0) {
      WriteLine(line.c_str(), true);
      line = tag;
    }
    snprintf(buf, sizeof buf, " %02X", octets[i]);
    line += buf;
  }
  // The length in the first line is the frame's full one, so this line explains why fewer octets
  // follow it.
  if (shown < length) {
    WriteLine(line.c_str(), true);
    line = std::string(tag) + " (data withheld)";
  }
  WriteLine(line.c_str(), true);
}

std::string DriverLog::PrimitiveName(uint8_t primitive) {
  if (primitive < 65 && kPrimitiveNames[primitive]) return kPrimitiveNames[primitive];
  char buf[16];
  snprintf(buf, sizeof buf, "?%04X?", primitive);
  return buf;
}

const char* DriverLog::StateName(const char* machine, unsigned state) {
  for (const auto& t : kStateTables) {
    if (strcmp(t.machine, machine) == 0) return state < 6 && t.names[state] ? t.names[state] : "?";
  }
  return "?";
}

void DriverLog::StateEvent(const char* machine, unsigned state, uint8_t primitive) {
  // M1 bit 8 covers DVV and DVB; bit 2 covers the other machines, 2H and 2V alike.
  uint16_t bit = machine[0] == 'D' ? 8 : 2;
  if (!(masks_[1] & 0x3F & bit)) return;
  char buf[64];
  snprintf(buf, sizeof buf, "%s\2%s\2%s", machine, StateName(machine, state), PrimitiveName(primitive).c_str());
  WriteLine(buf, true);
}

void DriverLog::Primitive(const char* from, const char* to, uint8_t primitive) {
  uint16_t m1 = masks_[1];
  if (!(m1 & 0x0FC0)) return;
  auto allowed = [m1](const char* tag) {
    if (!strcmp(tag, "AP") || !strcmp(tag, "APL") || !strcmp(tag, "APC")) return (m1 & 0x400) != 0;
    if (!strcmp(tag, "2H")) return (m1 & 0x40) != 0;
    if (!strcmp(tag, "2V")) return (m1 & 0x80) != 0;
    if (!strcmp(tag, "DV")) return (m1 & 0x300) != 0;
    if (!strcmp(tag, "DVB")) return (m1 & 0x100) != 0;
    if (!strcmp(tag, "DVV")) return (m1 & 0x200) != 0;
    return false;
  };
  // Only the sender's tag is filtered. A message from "DV" needs 0x100 or 0x200, and a sender not
  // listed above is not traced.
  if (!allowed(from)) return;
  char buf[80];
  snprintf(buf, sizeof buf, "%-3s\2>\2%-18s>\1%s", from, PrimitiveName(primitive).c_str(), to);
  WriteLine(buf, true);
}
