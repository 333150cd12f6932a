/*
 * Reads the calling thread's CPU clock and picks percentiles from a sorted copy of the samples.
 */
#include "engine/render/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace tg {

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

Percentiles percentiles(std::vector<double> s) {
  if (s.empty()) return {};
  std::sort(s.begin(), s.end());
  auto rank = [&](double p) {
    // Ranks count from 1: for 10 samples, 0.95 gives ceil(9.5) = 10, the largest.
    auto i = static_cast<size_t>(std::ceil(p * static_cast<double>(s.size())));
    return s[std::clamp<size_t>(i, 1, s.size()) - 1];
  };
  return {rank(0.5), rank(0.95), rank(0.99)};
}

}  // namespace tg
