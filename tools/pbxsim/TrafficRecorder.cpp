/*
 * Appends traffic to a text file, one line per record: the kind, a space and the octets in hex.
 * The file is opened on the first call of Instance(), so PBXSIM_RECORD must be set before that.
 */
#include "TrafficRecorder.h"
#include <cstdlib>

namespace pbxsim {

TrafficRecorder& TrafficRecorder::Instance() {
  static TrafficRecorder recorder;
  return recorder;
}

TrafficRecorder::TrafficRecorder() {
  const char* path = getenv("PBXSIM_RECORD");
  if (path != nullptr && *path != '\0') file_ = fopen(path, "a");
}

TrafficRecorder::~TrafficRecorder() {
  if (file_ != nullptr) fclose(file_);
}

void TrafficRecorder::Record(const char* kind, const Bytes& octets) {
  if (file_ == nullptr) return;
  fprintf(file_, "%s ", kind);
  for (uint8_t b : octets) fprintf(file_, "%02x", b);
  fputc('\n', file_);
  fflush(file_);  // the simulator may be ended by a signal
}

}  // namespace pbxsim
