// Seeded faults on the line's octets: corrupt, drop or delay single octets, and
// cut the line (both directions) for a while. The same seed and the same octet
// sequence give the same faults.
#pragma once
#include <cstdint>
#include <random>

namespace pbxsim {

struct FaultCounters {
  uint64_t corrupted = 0, dropped = 0, delayed = 0, lostInCut = 0;
};

enum class Direction { ToDriver, FromDriver };

class FaultInjector {
public:
  explicit FaultInjector(uint64_t seed = 1) : rng_(seed) {}
  void Seed(uint64_t seed) { rng_.seed(seed); }
  void SetCorrupt(double rate) { corrupt_ = rate; }
  void SetDrop(double rate) { drop_ = rate; }
  void SetDelay(double rate, int64_t us) { delayRate_ = rate; delayUs_ = us; }
  void SetDirections(bool toDriver, bool fromDriver) { toDriver_ = toDriver; fromDriver_ = fromDriver; }
  void Off() { corrupt_ = drop_ = delayRate_ = 0; }
  void CutUntil(int64_t us) { cutUntil_ = us; }
  bool Cut(int64_t nowUs) const { return nowUs < cutUntil_; }
  int64_t CutEnd() const { return cutUntil_; }

  // Decides the fate of one octet: false = it is lost; octet may be changed;
  // extraDelayUs is added before it when delayed.
  bool Apply(Direction d, int64_t nowUs, uint8_t& octet, int64_t& extraDelayUs);
  const FaultCounters& Counters() const { return counters_; }

private:
  bool Chance(double rate);
  std::mt19937_64 rng_;
  double corrupt_ = 0, drop_ = 0, delayRate_ = 0;
  int64_t delayUs_ = 0;
  bool toDriver_ = true, fromDriver_ = true;
  int64_t cutUntil_ = 0;
  FaultCounters counters_;
};

}  // namespace pbxsim
