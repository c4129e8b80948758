#include "FaultInjector.h"

namespace pbxsim {

bool FaultInjector::Chance(double rate) {
  if (rate <= 0) return false;
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < rate;
}

bool FaultInjector::Apply(Direction d, int64_t nowUs, uint8_t& octet, int64_t& extraDelayUs) {
  extraDelayUs = 0;
  if (Cut(nowUs)) {
    ++counters_.lostInCut;
    return false;
  }
  if (d == Direction::ToDriver ? !toDriver_ : !fromDriver_) return true;
  // Draw every chance each time, so the faults depend only on the seed and the count of octets.
  bool drop = Chance(drop_);
  bool corrupt = Chance(corrupt_);
  bool delay = Chance(delayRate_);
  uint8_t flip = (uint8_t)std::uniform_int_distribution<int>(1, 255)(rng_);
  if (drop) {
    ++counters_.dropped;
    return false;
  }
  if (corrupt) {
    octet ^= flip;
    ++counters_.corrupted;
  }
  if (delay) {
    extraDelayUs = delayUs_;
    ++counters_.delayed;
  }
  return true;
}

}  // namespace pbxsim
