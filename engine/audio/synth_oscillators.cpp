/*
 * Renders the pitched layers of a clip, each generator adding its samples into the target buffer.
 * The span from layerSpan fixes how many samples to make, phaseTrack turns frequency, glide and
 * vibrato into a running phase, and a waveform is read from that phase, scaled by amp and shapeAt.
 * In a whole loop the phase ends on a whole number of cycles, so the waveform meets its own start.
 * The engine generator also draws from a seeded Rng, so the order of its draws is part of the
 * sound.
 */
#include "engine/audio/synth_parts.h"

#include <complex>

namespace tg::synth {
namespace {

double windowLength(const LayerSpan& w, int sampleRate) {
  return static_cast<double>(w.count) / sampleRate;
}

}  // namespace

void renderTone(const LayerSpec& l, Target& t) {
  LayerSpan w = layerSpan(l, t);
  std::vector<double> ph = phaseTrack(l, l.freq, w, t.sampleRate);
  const double length = windowLength(w, t.sampleRate);
  for (long i = 0; i < w.count; ++i) {
    size_t k = static_cast<size_t>(i);
    double time = static_cast<double>(i) / t.sampleRate;
    // The phase step passed as inc sets the width of the edge smoothing; ph has one entry more
    // than there are samples, so k + 1 stays valid on the last one.
    double v = waveAt(l.wave, ph[k], ph[k + 1] - ph[k], l.duty);
    t.add(w.first + i, v * l.amp * shapeAt(l, time, length, w.wholeLoop));
  }
}

void renderFm(const LayerSpec& l, Target& t) {
  LayerSpan w = layerSpan(l, t);
  std::vector<double> carrier = phaseTrack(l, l.freq, w, t.sampleRate);
  LayerSpec modSpec = l;
  // Scaling the end frequency by the same ratio keeps the modulator in step through a glide: freq
  // 200 to 400 with ratio 2 gives 400 to 800. Zero still means no glide.
  modSpec.freqEnd = l.freqEnd > 0 ? l.freqEnd * l.ratio : 0;
  std::vector<double> mod = phaseTrack(modSpec, l.freq * l.ratio, w, t.sampleRate);
  const double length = windowLength(w, t.sampleRate);
  // A negative indexEnd means no sweep, so the index holds its starting value.
  const double indexEnd = l.indexEnd >= 0 ? l.indexEnd : l.index;
  for (long i = 0; i < w.count; ++i) {
    size_t k = static_cast<size_t>(i);
    double time = static_cast<double>(i) / t.sampleRate;
    double index = l.index + (indexEnd - l.index) * (length > 0 ? time / length : 0.0);
    double v = std::sin(kTau * carrier[k] + index * std::sin(kTau * mod[k]));
    t.add(w.first + i, static_cast<double>(v) * l.amp * shapeAt(l, time, length, w.wholeLoop));
  }
}

// A running engine: harmonics of the firing frequency, each firing a little uneven, with
// a breath of filtered noise pulsing on every firing.
void renderEngine(const LayerSpec& l, Target& t, std::uint32_t seed) {
  LayerSpan w = layerSpan(l, t);
  std::vector<double> ph = phaseTrack(l, l.freq, w, t.sampleRate);
  const double length = windowLength(w, t.sampleRate);
  Rng rng(seed);
  std::vector<std::complex<double>> offsets;
  for (size_t h = 0; h < l.harmonics.size(); ++h) offsets.push_back(std::polar(1.0, kTau * rng.uniform()));
  // One level per firing. The 1e-9 stops rounding error from adding a spare one: 12.0000000001
  // cycles gives 12 levels, not 13, and the wrap below then blends the last firing into the first.
  const long cycles = std::max(1L, static_cast<long>(std::ceil(ph.back() - 1e-9)));
  std::vector<double> level(static_cast<size_t>(cycles));
  for (double& a : level) a = 1.0 - l.jitter * rng.uniform();
  std::vector<double> breath(static_cast<size_t>(w.count));
  for (double& b : breath) b = rng.bipolar();
  filterSignal(breath, FilterKind::Lowpass, 0.7, l.noiseCutoff, 0, t.sampleRate, w.wholeLoop);
  for (long i = 0; i < w.count; ++i) {
    size_t k = static_cast<size_t>(i);
    double p = ph[k];
    long c = static_cast<long>(std::floor(p));
    double frac = p - static_cast<double>(c);
    // Neighbouring firings blend so the unevenness has no steps; the count wraps in a loop.
    double a0 = level[static_cast<size_t>(((c % cycles) + cycles) % cycles)];
    double a1 = level[static_cast<size_t>((((c + 1) % cycles) + cycles) % cycles)];
    double amp = a0 + (a1 - a0) * frac;
    // Harmonic h is the h-th power of the fundamental's phasor, turned by its offset.
    const std::complex<double> z = std::polar(1.0, kTau * p);
    std::complex<double> zh = 1.0;
    double v = 0;
    for (size_t h = 0; h < l.harmonics.size(); ++h) {
      zh *= z;
      v += l.harmonics[h] * (zh * offsets[h]).imag();
    }
    // Zero on each whole cycle and one halfway between; squaring it narrows the puff of noise.
    double pulse = 0.5 - 0.5 * std::cos(kTau * p);
    v += l.noise * breath[k] * pulse * pulse;
    double time = static_cast<double>(i) / t.sampleRate;
    t.add(w.first + i, static_cast<double>(v * amp) * l.amp * shapeAt(l, time, length, w.wholeLoop));
  }
}

}  // namespace tg::synth
