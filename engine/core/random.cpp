/*
 * Produces repeatable pseudo-random numbers from four 64-bit state words. setSeed fills those
 * words from one seed, next advances them and returns 64 bits, and both range functions shape
 * those bits into an interval, so the order of calls decides what each caller gets.
 */
#include "engine/core/random.h"

#include <chrono>
#include <exception>
#include <random>

namespace tg {
namespace {
uint64_t splitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

uint64_t Random::freshSeed() {
  uint64_t seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    seed ^= (static_cast<uint64_t>(device()) << 32) ^ device();
  } catch (const std::exception&) {
    // No entropy source: the clock alone still differs from run to run.
  }
  return splitMix(seed);
}

void Random::setSeed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  // splitMix moves x on, so the four words differ even for seed 0; an all-zero state would make
  // next return 0 forever.
  for (auto& s : s_) s = splitMix(x);
}

uint64_t Random::next() {  // xoshiro256**
  uint64_t result = rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // For a span of 10 the limit is 18446744073709551610, a multiple of 10, so the top six values
  // are redrawn.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // rejection keeps it unbiased
  uint64_t r;
  do r = next(); while (r >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::range(float lo, float hi) {
  // 24 random bits over 2^24 - 1 steps reach both ends.
  float u = static_cast<float>(next() >> 40) / 16777215.0f;
  return lo + (hi - lo) * u;
}

}  // namespace tg
