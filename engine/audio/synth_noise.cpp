#include "engine/audio/synth_parts.h"

namespace tg::synth {
namespace {

void addShaped(const LayerSpec& l, const LayerSpan& w, const std::vector<double>& sig, Target& t) {
  const double length = static_cast<double>(w.count) / t.sampleRate;
  for (long i = 0; i < w.count; ++i) {
    double time = static_cast<double>(i) / t.sampleRate;
    t.add(w.first + i, sig[static_cast<size_t>(i)] * l.amp * shapeAt(l, time, length, w.wholeLoop));
  }
}

// Start times (in samples, within the window) of the clicks of a crackle layer.
std::vector<long> clickTimes(const LayerSpec& l, const LayerSpan& w, int sampleRate, Rng& rng) {
  std::vector<long> out;
  const double length = static_cast<double>(w.count) / sampleRate;
  if (l.regular) {
    // Evenly spaced ticks, half a gap in so none starts on the loop point; a whole loop
    // holds a whole number of them.
    long n = std::max(1L, std::lround(l.rate * length));
    double gap = static_cast<double>(w.count) / static_cast<double>(n);
    for (long k = 0; k < n; ++k) {
      double jitter = l.jitter * gap * 0.5 * rng.bipolar();
      out.push_back(std::lround((static_cast<double>(k) + 0.5) * gap + jitter));
    }
    return out;
  }
  double at = -std::log(1.0 - rng.uniform()) / l.rate;
  while (at < length) {
    out.push_back(std::lround(at * sampleRate));
    at += -std::log(1.0 - rng.uniform()) / l.rate;
  }
  return out;
}

}  // namespace

void renderNoise(const LayerSpec& l, Target& t, std::uint32_t seed) {
  LayerSpan w = layerSpan(l, t);
  Rng rng(seed);
  std::vector<double> sig(static_cast<size_t>(w.count));
  for (double& v : sig) v = rng.bipolar();
  filterSignal(sig, l.filter, l.q, l.cutoff, l.cutoffEnd, t.sampleRate, w.wholeLoop);
  addShaped(l, w, sig, t);
}

// Clicks, crackles and ticks: short decaying bursts of noise at random or even times.
void renderCrackle(const LayerSpec& l, Target& t, std::uint32_t seed) {
  LayerSpan w = layerSpan(l, t);
  if (w.count == 0) return;
  Rng rng(seed);
  std::vector<double> sig(static_cast<size_t>(w.count), 0.0);
  const long burst = std::max(1L, std::lround(l.click * t.sampleRate));
  const double tau = static_cast<double>(burst) / 4.0;
  for (long start : clickTimes(l, w, t.sampleRate, rng)) {
    double level = 0.4 + 0.6 * rng.uniform();
    for (long j = 0; j < burst; ++j) {
      long i = start + j;
      if (w.wholeLoop) i = ((i % w.count) + w.count) % w.count;
      else if (i < 0 || i >= w.count) continue;
      double decay = std::exp(-static_cast<double>(j) / tau);
      sig[static_cast<size_t>(i)] += level * rng.bipolar() * static_cast<double>(decay);
    }
  }
  filterSignal(sig, l.filter, l.q, l.cutoff, l.cutoffEnd, t.sampleRate, w.wholeLoop);
  addShaped(l, w, sig, t);
}

}  // namespace tg::synth
