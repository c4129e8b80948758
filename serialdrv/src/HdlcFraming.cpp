/*
 * Encodes frames for the line and takes received octets apart again, with one FCS routine for both
 * directions. Encode writes a whole frame between two flags. Decoder works octet by octet and
 * keeps its state between calls, so a frame may arrive in pieces. After Decode stops at the end of
 * a frame, Rearm must run before the next one, since count, fcs and status are left as they were.
 */
#include "HdlcFraming.h"

namespace hdlc {

namespace {
struct FcsTable {
  uint16_t v[256];
  FcsTable() {
    for (unsigned b = 0; b < 256; ++b) {
      uint16_t x = (uint16_t)b;
      for (int i = 0; i < 8; ++i) x = (x & 1) ? (uint16_t)((x >> 1) ^ 0x8408) : (uint16_t)(x >> 1);
      v[b] = x;
    }
  }
};
const FcsTable kTable;
}  // namespace

uint16_t FcsUpdate(uint16_t fcs, uint8_t octet) {
  return (uint16_t)((fcs >> 8) ^ kTable.v[(fcs ^ octet) & 0xFF]);
}

uint16_t Fcs(const uint8_t* data, unsigned length, uint16_t initial) {
  uint16_t fcs = initial;
  for (unsigned i = 0; i < length; ++i) fcs = FcsUpdate(fcs, data[i]);
  return fcs;
}

bool NeedsEscape(uint8_t b) { return b == 0x01 || b == 0x03 || b == kEscape || b == kFlag; }

namespace {
// An octet of 0x7E goes out as 0x7D 0x5E and takes two places.
unsigned Put(uint8_t* out, unsigned n, uint8_t b) {
  if (NeedsEscape(b)) {
    out[n++] = kEscape;
    out[n++] = (uint8_t)(b ^ kEscapeXor);
  } else {
    out[n++] = b;
  }
  return n;
}
}  // namespace

unsigned Encode(const uint8_t* frame, unsigned length, uint8_t* out) {
  if (length > kMaxEncoderInput) return 0;
  unsigned n = 0;
  out[n++] = kFlag;
  uint16_t fcs = 0xFFFF;
  for (unsigned i = 0; i < length; ++i) {
    fcs = FcsUpdate(fcs, frame[i]);
    n = Put(out, n, frame[i]);
  }
  n = Put(out, n, (uint8_t)(fcs & 0xFF));
  n = Put(out, n, (uint8_t)(fcs >> 8));
  out[n++] = kFlag;
  return n;
}

void Decoder::Rearm(uint8_t* frameStart) {
  status = 0;
  count = 0;
  escapePending = 0;
  frameLength = 0;
  fcs = 0xFFFF;
  store = frameStart;
  writePos = frameStart;
}

unsigned Decoder::Decode(const uint8_t* octets, unsigned n) {
  for (unsigned i = 0; i < n; ++i) {
    uint8_t c = octets[i];
    if (escapePending) {
      escapePending = 0;
      if (c == kFlag) {  // abort sequence: drop what was collected, silently
        fcs = 0xFFFF;
        count = 0;
        writePos = store;
        continue;
      }
      c ^= kEscapeXor;
    } else if (c == kFlag) {
      // The two FCS octets are not counted: 5 stored octets give 3.
      frameLength = (uint16_t)(count - 2);
      if (fcs == 0 && count != 0) {
        status |= kComplete;
        return i + 1;
      }
      // A count of 0 means flags back to back and is skipped; 1 to 3 octets make a short frame, 4
      // or more an FCS error.
      if (count != 0) {
        status |= count > 3 ? kFcsError : kShortFrame;
        return i + 1;
      }
      status = 0;
      fcs = 0xFFFF;
      writePos = store;
      continue;
    } else if (c == kEscape) {
      escapePending = 1;
      continue;
    }
    // Octet 261 is dropped and collection starts afresh, with kOverrun set in status.
    if (count >= kMaxStored) {
      status |= kOverrun;
      fcs = 0xFFFF;
      count = 0;
      writePos = store;
      continue;
    }
    *writePos++ = c;
    ++count;
    fcs = FcsUpdate(fcs, c);
  }
  return n;
}

}  // namespace hdlc
