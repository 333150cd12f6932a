/*
 * Supplies the timing, phase, waveform and filter steps that the layer generators chain together.
 * layerSpan decides which samples a layer covers and whether it fills a looping clip; that
 * wholeLoop flag then makes phaseTrack, shapeAt and filterSignal bend rates, phase and filter
 * state so that the end joins the start. Filter is the one piece that keeps state between samples,
 * so its cutoff must be set before the first process call.
 */
#include "engine/audio/synth_parts.h"

#include <algorithm>

namespace tg::synth {

std::uint32_t nameSeed(const std::string& name, std::uint32_t extra) {
  std::uint32_t h = 2166136261u;  // FNV-1a: stable across compilers, unlike std::hash
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // An extra of 0 leaves the name's hash as it is; other values give one name several distinct
  // seeds.
  return h ^ (extra * 0x85ebca6bu);
}

LayerSpan layerSpan(const LayerSpec& l, const Target& t) {
  const double sr = t.sampleRate;
  LayerSpan w;
  w.first = std::lround(l.start * sr);
  long rest = t.size() - w.first;
  w.count = l.duration > 0 ? std::lround(l.duration * sr) : rest;
  // A looping clip may run past its end because Target::add wraps the index; otherwise the span is
  // cut at the end of the buffer.
  if (!t.loop) w.count = std::min(w.count, rest);
  // A start beyond the end makes the remainder negative, which becomes an empty span.
  w.count = std::max(w.count, 0L);
  w.wholeLoop = t.loop && w.first == 0 && w.count >= t.size();
  if (w.wholeLoop) w.count = t.size();
  return w;
}

double envelopeAt(const Envelope& e, double t, double length) {
  double v = e.sustain;
  // Attack climbs from 0 to 1, then decay falls to the sustain level. With attack 0.1, decay 0.2
  // and sustain 0.5, time 0.2 gives 1 - 0.5 * 0.1 / 0.2 = 0.75.
  if (e.attack > 0 && t < e.attack) v = t / e.attack;
  else if (e.decay > 0 && t < e.attack + e.decay) v = 1.0 + (e.sustain - 1.0) * (t - e.attack) / e.decay;
  // Release multiplies the level reached so far, so it also fades a note too short to finish its
  // attack or decay.
  if (e.release > 0 && t > length - e.release) v *= std::max(0.0, (length - t) / e.release);
  return static_cast<double>(v);
}

// A rate that repeats a whole number of times over `length` seconds.
static double wholeRate(double rate, double length) {
  // Rate 5.3 over 2 seconds is 10.6 repeats, rounded to 11, so 5.5 comes back. At least one repeat
  // is kept.
  return std::max(1.0, std::round(rate * length)) / length;
}

double shapeAt(const LayerSpec& l, double t, double length, bool quantiseRates) {
  double v = envelopeAt(l.env, t, length);
  if (l.expDecay > 0) v *= std::exp(-t / l.expDecay);
  if (l.tremolo.active()) {
    double rate = quantiseRates ? wholeRate(l.tremolo.rate, length) : l.tremolo.rate;
    v *= 1.0 - l.tremolo.depth * (0.5 - 0.5 * std::cos(kTau * rate * t));
  }
  return static_cast<double>(v);
}

std::vector<double> phaseTrack(const LayerSpec& l, double baseFreq, const LayerSpan& w, int sampleRate) {
  const double sr = sampleRate;
  const double length = static_cast<double>(w.count) / sr;
  const bool glide = l.freqEnd > 0 && length > 0;
  const double glideRatio = glide ? static_cast<double>(l.freqEnd) / baseFreq : 1.0;
  const double vibRate = w.wholeLoop ? wholeRate(l.vibrato.rate, length) : l.vibrato.rate;
  std::vector<double> phase(static_cast<size_t>(w.count) + 1, 0.0);
  double acc = 0, f = baseFreq;
  for (long i = 0; i < w.count; ++i) {
    // Glide and vibrato change slowly: a new frequency every kControlSamples is plenty.
    if (i % kControlSamples == 0) {
      double t = static_cast<double>(i) / sr;
      f = baseFreq;
      // The glide is exponential, so it covers equal musical intervals in equal times.
      if (glide) f *= std::pow(glideRatio, t / length);
      if (l.vibrato.active()) f *= std::exp2(l.vibrato.depth / 12.0 * std::sin(kTau * vibRate * t));
    }
    acc += f / sr;
    phase[static_cast<size_t>(i) + 1] = acc;
  }
  if (w.wholeLoop && acc > 0) {
    // Stretching all phases by one factor shifts the pitch slightly but leaves no jump at the end:
    // 439.6 cycles become 440.
    double scale = std::max(1.0, std::round(acc)) / acc;
    for (double& p : phase) p *= scale;
  }
  return phase;
}

// Correction for a jump at phase 0, zero except within one step dt of it. It runs from 0 up to 1
// just before the wrap and from -1 back to 0 just after, so a saw passes through 0 at the wrap
// instead of leaping from 1 to -1.
static double blep(double t, double dt) {
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0;
}

double waveAt(Wave wave, double phase, double inc, double duty) {
  double p = phase - std::floor(phase);
  double v = 0;
  switch (wave) {
    case Wave::Sine: v = std::sin(kTau * p); break;
    case Wave::Triangle: v = 1.0 - 4.0 * std::fabs(p - 0.5); break;
    case Wave::Saw: v = 2.0 * p - 1.0 - blep(p, inc); break;
    case Wave::Square:
      v = (p < 0.5 ? 1.0 : -1.0) + blep(p, inc) - blep(std::fmod(p + 0.5, 1.0), inc);
      break;
    case Wave::Pulse:
      // The second correction belongs to the falling edge: its argument wraps to 0 exactly where p
      // reaches duty.
      v = (p < duty ? 1.0 : -1.0) + blep(p, inc) - blep(std::fmod(p + 1.0 - duty, 1.0), inc);
      break;
  }
  return static_cast<double>(v);
}

void Filter::setCutoff(double hz, int sampleRate) {
  // The tangent below grows without bound at half the sample rate, so the cutoff stops just short:
  // 23520 Hz at 48000.
  double f = std::min(static_cast<double>(hz), 0.49 * sampleRate);
  double g = std::tan(kTau * 0.5 * f / sampleRate);
  a1_ = static_cast<double>(1.0 / (1.0 + g * (g + k_)));
  a2_ = static_cast<double>(g) * a1_;
  a3_ = static_cast<double>(g) * a2_;
}

// v1 is the band-pass and v2 the low-pass signal; the high-pass is what remains of the input. ic1_
// and ic2_ carry over to the next sample, so samples must arrive in order.
double Filter::process(double x) {
  double v3 = x - ic2_;
  double v1 = a1_ * ic1_ + a2_ * v3;
  double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  switch (kind_) {
    case FilterKind::Lowpass: return v2;
    case FilterKind::Highpass: return x - k_ * v1 - v2;
    case FilterKind::Bandpass: return k_ * v1;
    case FilterKind::None: break;
  }
  return x;
}

void filterSignal(std::vector<double>& x, FilterKind kind, double q, double cutoff, double cutoffEnd,
                  int sampleRate, bool cyclic) {
  if (kind == FilterKind::None || x.empty()) return;
  Filter f(kind, q);
  f.setCutoff(cutoff, sampleRate);
  if (cyclic) {
    // The output of this first pass is dropped. The cutoff stays fixed here and cutoffEnd is not
    // used, so the coefficients match at both ends of the loop.
    for (double v : x) f.process(v);  // settle into the loop's own steady state
    for (double& v : x) v = f.process(v);
    return;
  }
  const bool sweep = cutoffEnd > 0;
  const double n = static_cast<double>(x.size());
  for (size_t i = 0; i < x.size(); ++i) {
    // The sweep is exponential, with the cutoff refreshed every 16 samples: halfway from 400 to
    // 1600 Hz it stands at 800.
    if (sweep && i % 16 == 0)
      f.setCutoff(static_cast<double>(cutoff * std::pow(cutoffEnd / cutoff, static_cast<double>(i) / n)),
                  sampleRate);
    x[i] = f.process(x[i]);
  }
}

}  // namespace tg::synth
