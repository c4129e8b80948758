// The driver's time-stamped trace, written to a log file only when that file could
// be opened at start, and filtered by four 16-bit masks.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <string>

class DriverLog {
public:
  enum { kLineBuffer = 80 };

  DriverLog();
  ~DriverLog();

  // Opens the log when none is open; writes the three banner lines on success.
  void Open(const char* fileName, DWORD creationDisposition);
  void Close();
  bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }

  // One line: "HH:MM:SS.mmm  text", control codes 1 to 9 expanded into blanks.
  void WriteLine(const char* text, bool addLineFeed);

  // Masks M0..M3; all bits set at load.
  uint16_t Mask(int index) const { return masks_[index]; }
  void SetMask(int index, uint16_t value) { masks_[index] = value; }

  void Message(uint16_t bit, const char* text);
  void MessageWithValue(uint16_t bit, const char* text, unsigned value);
  void NamedValue(uint16_t bit, const char* name, unsigned value);
  void LineMessage(uint16_t bit, const char* text);
  // direction 16/64 sent, 32/128 received.
  void FrameHeader(uint16_t direction, const char* frameTag, const uint8_t octets[4]);
  // kind 256 TXFD, 512 RXFD, 1024 TXDD, 2048 RXDD.
  void FrameDump(uint16_t kind, const uint8_t* octets, unsigned length);
  // machine tags "DVV", "2VP", "2VL".
  void StateEvent(const char* machine, unsigned state, uint8_t primitive);
  // Endpoints: "AP", "APL", "APC", "DV", "DVB", "DVV", "2H", "2V".
  void Primitive(const char* from, const char* to, uint8_t primitive);

  // The name a primitive number has in traces; "?00NN?" for unnamed ones.
  static std::string PrimitiveName(uint8_t primitive);
  static const char* MessageTag(uint16_t bit);
  static const char* NamedValueTag(uint16_t bit);
  static const char* LineMessageTag(uint16_t bit);
  static const char* StateName(const char* machine, unsigned state);
  // Expands control codes 1 to 9 into that many blanks and cuts at the line buffer.
  static std::string ExpandText(const std::string& text);
  // Number of octets of a frame that may be dumped: the frame's and its messages'
  // headers; their data only when asked for, and never that of a log-in, a write
  // or a restore (passwords and configuration).
  static unsigned DumpableLength(const uint8_t* frame, unsigned length, bool withData);

  // Frame dumps show data only when the environment variable SL_DRV_LOG_DATA is 1
  // when the log is opened (or this was set).
  static constexpr const char* kDumpDataSetting = "SL_DRV_LOG_DATA";
  void SetDumpData(bool dump) { dumpData_ = dump; }

private:
  void Write(const std::string& bytes);

  HANDLE file_;
  bool dumpData_;
  uint16_t masks_[4];
  CRITICAL_SECTION lock_;
};

// The driver's one log (process-wide, like the rest of the driver's state).
DriverLog& TheLog();
