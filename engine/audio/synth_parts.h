#pragma once
// Building blocks shared by the layer generators. Private to the audio module.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/clip_spec.h"

namespace tg::synth {

constexpr double kTau = 6.283185307179586;
constexpr long kControlSamples = 16;  // how often slow modulations are recomputed

// Small deterministic generator: the same content always gives the same samples.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
    if (state_ == 0) state_ = 1;
  }
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double uniform() { return static_cast<double>(next() >> 8) * (1.0 / 16777216.0); }  // [0, 1)
  double bipolar() { return uniform() * 2.0 - 1.0; }

 private:
  std::uint32_t state_;
};

std::uint32_t nameSeed(const std::string& name, std::uint32_t extra);

// Where a layer writes: a window of the clip. Looping clips wrap writes past the end to the
// start, so tails of late events lead into the loop seamlessly.
struct Target {
  std::vector<double>& buf;
  int sampleRate;
  bool loop;

  long size() const { return static_cast<long>(buf.size()); }
  void add(long i, double v) {
    long n = size();
    if (i >= 0 && i < n) buf[static_cast<size_t>(i)] += v;
    else if (loop) buf[static_cast<size_t>(((i % n) + n) % n)] += v;
  }
};

struct LayerSpan {
  long first = 0;  // first sample
  long count = 0;
  bool wholeLoop = false;  // covers a whole looping clip: must end where it starts
};
LayerSpan layerSpan(const LayerSpec& l, const Target& t);

// ADSR with the release ending at `length`, an optional exponential fade, and tremolo.
double envelopeAt(const Envelope& e, double t, double length);
double shapeAt(const LayerSpec& l, double t, double length, bool quantiseRates);

// Phase in cycles at each sample of the span (one entry more than samples). In a whole loop the track is stretched so it
// ends on a whole number of cycles.
std::vector<double> phaseTrack(const LayerSpec& l, double baseFreq, const LayerSpan& w, int sampleRate);

// Band-limited waveforms (polyBLEP on the edges); `inc` is the phase step of this sample.
double waveAt(Wave wave, double phase, double inc, double duty);

// Topology-preserving state-variable filter.
class Filter {
 public:
  Filter(FilterKind kind, double q) : kind_(kind), k_(1.0 / q) {}
  void setCutoff(double hz, int sampleRate);
  double process(double x);

 private:
  FilterKind kind_;
  double k_;
  double a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// Filters `x` in place. Cyclic runs the signal through twice so the filter's state at the
// start equals its state at the end (a seamless loop).
void filterSignal(std::vector<double>& x, FilterKind kind, double q, double cutoff, double cutoffEnd,
                  int sampleRate, bool cyclic);

// Frequency of a MIDI note.
inline double midiHz(int note) { return 440.0 * std::pow(2.0, static_cast<double>(note - 69) / 12.0); }

// Layer generators: each adds its layer into the target.
void renderTone(const LayerSpec& l, Target& t);
void renderFm(const LayerSpec& l, Target& t);
void renderEngine(const LayerSpec& l, Target& t, std::uint32_t seed);
void renderNoise(const LayerSpec& l, Target& t, std::uint32_t seed);
void renderCrackle(const LayerSpec& l, Target& t, std::uint32_t seed);
void renderNotes(const LayerSpec& l, Target& t);
void renderDrums(const LayerSpec& l, Target& t, std::uint32_t seed);

}  // namespace tg::synth
