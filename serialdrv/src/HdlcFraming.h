// Asynchronous HDLC framing of the line: flag 0x7E, control escape 0x7D with the
// fixed escape set {0x01, 0x03, 0x7D, 0x7E}, and an FCS-16 (reflected 0x8408,
// initial 0xFFFF) appended low octet first WITHOUT the ones-complement, so the FCS
// over a good frame plus its FCS is 0.
#pragma once
#include <stdint.h>

namespace hdlc {

enum : uint8_t { kFlag = 0x7E, kEscape = 0x7D, kEscapeXor = 0x20 };
enum : unsigned {
  kMaxEncoderInput = 260,   // longest frame the encoder takes
  kMaxEncoded = 522,        // worst case of a 258-octet frame, flags included
  kMaxStored = 260,         // octets the decoder stores per frame, FCS included
  kMaxLineFrame = 258       // address, control and 256 information octets
};

uint16_t FcsUpdate(uint16_t fcs, uint8_t octet);
uint16_t Fcs(const uint8_t* data, unsigned length, uint16_t initial = 0xFFFF);
bool NeedsEscape(uint8_t octet);

// Writes the encoded form into out (room for kMaxEncoded + 6 octets); returns its
// length, or 0 when the frame is longer than kMaxEncoderInput.
unsigned Encode(const uint8_t* frame, unsigned length, uint8_t* out);

// Receive status bits.
enum : uint16_t { kComplete = 1, kShortFrame = 4, kFcsError = 8, kOverrun = 0x10 };

// The per-line receive state of the decoder; octets are stored into `store`.
struct Decoder {
  uint16_t status = 0;
  uint16_t fcs = 0xFFFF;
  uint16_t count = 0;
  uint8_t escapePending = 0;
  uint16_t frameLength = 0;
  uint8_t* store = nullptr;    // where octet 0 of the frame goes
  uint8_t* writePos = nullptr;

  void Rearm(uint8_t* frameStart);
  // Runs over the octets; stops right after a closing flag that ended a frame with
  // any status, or at the end. Returns the octets consumed.
  unsigned Decode(const uint8_t* octets, unsigned count);
};

}  // namespace hdlc
