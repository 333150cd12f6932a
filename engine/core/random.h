#pragma once
#include <cstdint>

namespace tg {

// One seedable source for all game randomness, with its own distribution code so that the
// same seed gives the same run on every standard library.
class Random {
 public:
  // A seed nobody chose: the operating system's entropy mixed with the clock, so each run
  // (and each fresh install) draws differently.
  static uint64_t freshSeed();

  explicit Random(uint64_t seed = 12345) { setSeed(seed); }
  void setSeed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // Integer in [lo, hi); lo when hi <= lo.
  int range(int lo, int hi);
  // Float in [lo, hi].
  float range(float lo, float hi);
  // Float in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  uint64_t next();
  uint64_t seed_ = 0;
  uint64_t s_[4] = {};
};

}  // namespace tg
