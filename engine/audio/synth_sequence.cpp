/*
 * Plays step sequences: melodies from a list of note numbers and drum patterns from a string of
 * characters. Both place step i at the layer's start plus i steps and add sound sample by sample
 * through Target::add, which wraps tails in a looping clip and drops them past the end of any
 * other. Notes are first gathered with their final lengths and then rendered, while drum hits are
 * rendered as the pattern is read, sharing one Rng.
 */
#include "engine/audio/synth_parts.h"

namespace tg::synth {
namespace {

struct Note {
  long start;   // sample
  long length;  // samples
  double freq;
};

// Notes with their holds folded in: -1 lengthens the note before it, 0 rests.
std::vector<Note> collectNotes(const LayerSpec& l, long first, int sampleRate) {
  std::vector<Note> out;
  const double stepSamples = l.step * sampleRate;
  for (size_t i = 0; i < l.notes.size(); ++i) {
    int n = l.notes[i];
    // The check on out also ensures i is at least 1, so notes[i - 1] exists. A hold directly after
    // a rest falls through and is skipped like a rest.
    if (n == -1 && !out.empty() && l.notes[i - 1] != 0) {
      out.back().length += std::lround(stepSamples);
      continue;
    }
    if (n <= 0) continue;
    // The start is rounded from the exact position, so errors do not add up: with steps of 5512.5
    // samples, step 2 starts at 11025, where adding rounded steps would give 11026.
    out.push_back({first + std::lround(static_cast<double>(i) * stepSamples), std::lround(stepSamples),
                   midiHz(n + l.transpose)});
  }
  // Gate applies after holds are joined: a note with one hold at 1000 samples a step and gate 0.5
  // lasts 1000 samples, not 1500.
  for (Note& n : out) n.length = std::max(1L, std::lround(static_cast<double>(n.length) * l.gate));
  return out;
}

void renderNote(const LayerSpec& l, const Note& n, Target& t) {
  const double sr = t.sampleRate;
  const double length = static_cast<double>(n.length) / sr;
  double phase = 0, inc = n.freq / sr;
  for (long i = 0; i < n.length; ++i) {
    double time = static_cast<double>(i) / sr;
    if (l.vibrato.active() && i % kControlSamples == 0)
      inc = n.freq * std::exp2(l.vibrato.depth / 12.0 * std::sin(kTau * l.vibrato.rate * time)) / sr;
    double v = waveAt(l.wave, phase, inc, l.duty);
    // Adding up the phase keeps the wave continuous when vibrato changes inc.
    phase += inc;
    // Time counts from the note's own start, so the envelope, fade and tremolo begin afresh on
    // each note.
    t.add(n.start + i, v * l.amp * shapeAt(l, time, length, false));
  }
}

// One drum hit: a falling sine thump, a noisy snare or a short bright hat.
void renderHit(char kind, long start, Target& t, Rng& rng, double amp) {
  const double sr = t.sampleRate;
  // Characters other than 'k' and 's' are played as the hat.
  const long n = std::lround((kind == 'k' ? 0.25 : kind == 's' ? 0.2 : 0.06) * sr);
  Filter snare(FilterKind::Bandpass, 0.8), hat(FilterKind::Highpass, 0.7);
  snare.setCutoff(1800, t.sampleRate);
  hat.setCutoff(7000, t.sampleRate);
  double phase = 0;
  for (long i = 0; i < n; ++i) {
    double time = static_cast<double>(i) / sr;
    double v = 0;
    if (kind == 'k') {
      // The pitch drops from 150 Hz towards 45 Hz and is near 84 Hz after 0.03 seconds.
      double f = 45.0 + 105.0 * std::exp(-time / 0.03);
      phase += f / sr;
      v = std::sin(kTau * phase) * std::exp(-time / 0.08);
    } else if (kind == 's') {
      phase += 190.0 / sr;
      v = 0.7 * snare.process(rng.bipolar()) * std::exp(-time / 0.05) +
          0.4 * std::sin(kTau * phase) * std::exp(-time / 0.03);
    } else {
      v = 0.5 * hat.process(rng.bipolar()) * std::exp(-time / 0.015);
    }
    // A few samples of fade-in keep the hit from clicking.
    double in = std::min(1.0, static_cast<double>(i) / 8.0);
    t.add(start + i, static_cast<double>(v * in) * amp);
  }
}

}  // namespace

void renderNotes(const LayerSpec& l, Target& t) {
  long first = std::lround(l.start * t.sampleRate);
  for (const Note& n : collectNotes(l, first, t.sampleRate)) renderNote(l, n, t);
}

void renderDrums(const LayerSpec& l, Target& t, std::uint32_t seed) {
  // Snare and hat hits draw on from where the last one stopped, so repeats differ; adding or
  // removing one changes the noise of those after it.
  Rng rng(seed);
  const double stepSamples = l.step * t.sampleRate;
  long first = std::lround(l.start * t.sampleRate);
  for (size_t i = 0; i < l.pattern.size(); ++i) {
    char c = l.pattern[i];
    if (c == '.') continue;
    renderHit(c, first + std::lround(static_cast<double>(i) * stepSamples), t, rng, l.amp);
  }
}

}  // namespace tg::synth
