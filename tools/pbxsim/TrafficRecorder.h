// Records the telephone system's traffic for the mutation tests' corpus: every frame
// it puts on the serial line (as line octets, flags and FCS included) and every
// information field each way (the layer-3 frames of the serial line and of ISDN
// calls). On only when the environment variable PBXSIM_RECORD names a file; lines
// are appended, so several sessions make one recording:
//   line-to-driver HEX | info-to-driver HEX | info-from-driver HEX
#pragma once
#include "Framing.h"
#include <cstdio>

namespace pbxsim {

class TrafficRecorder {
public:
  // The recorder of this process; inactive when PBXSIM_RECORD is unset or empty.
  static TrafficRecorder& Instance();
  bool Active() const { return file_ != nullptr; }
  void Record(const char* kind, const Bytes& octets);

private:
  TrafficRecorder();
  ~TrafficRecorder();
  FILE* file_ = nullptr;
};

}  // namespace pbxsim
