#pragma once
// Parameters of a synthesised clip as content/audio/*.json writes them:
//   {"sampleRate": 22050, "clips": {"name": {"length": s, "loop": bool, "gain": peak,
//     "envelope": {...}, "layers": [{"kind": ..., ...}]}}}
// Layers are mixed, the clip envelope is applied, and the mix is scaled to its peak gain.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tg {

enum class LayerKind { Tone, Fm, Engine, Noise, Crackle, Notes, Drums };
enum class Wave { Sine, Triangle, Square, Saw, Pulse };
enum class FilterKind { None, Lowpass, Highpass, Bandpass };

// Linear attack and decay to the sustain level; the release ends at zero on the last sample.
struct Envelope {
  double attack = 0, decay = 0, sustain = 1, release = 0;
  bool isFlat() const { return attack <= 0 && decay <= 0 && sustain == 1 && release <= 0; }
};

struct Modulation {
  double rate = 0;   // Hz
  double depth = 0;  // vibrato: semitones; tremolo: 0..1 of the amplitude
  bool active() const { return rate > 0 && depth > 0; }
};

struct LayerSpec {
  LayerKind kind = LayerKind::Tone;
  double amp = 1;
  double start = 0;     // seconds into the clip
  double duration = 0;  // 0: to the end of the clip
  Envelope env;        // notes: per note
  double expDecay = 0;  // time constant in seconds of an exponential fade; 0 = none
  Modulation vibrato, tremolo;
  std::uint32_t seed = 0;

  // Oscillators (tone, fm, engine, notes).
  Wave wave = Wave::Sine;
  double duty = 0.25;   // pulse wave
  double freq = 440;
  double freqEnd = 0;    // glide target (exponential); 0 = none
  // fm
  double ratio = 1, index = 0, indexEnd = -1;
  // engine: harmonic amplitudes of the firing frequency, per-cycle unevenness, breath noise
  std::vector<double> harmonics;
  double jitter = 0, noise = 0, noiseCutoff = 800;
  // noise and crackle
  FilterKind filter = FilterKind::None;
  double cutoff = 1000, cutoffEnd = 0, q = 0.7;
  // crackle: clicks per second, each a short filtered burst
  double rate = 10, click = 0.01;
  bool regular = false;
  // notes (MIDI numbers, 0 rests, -1 holds the previous note) and drums ("k", "s", "h", ".")
  double step = 0.125, gate = 0.8;
  int transpose = 0;
  std::vector<int> notes;
  std::string pattern;
};

struct ClipSpec {
  std::string name;
  std::string source;  // the clip's parameters as read (compact JSON): what a cached PCM is keyed by
  double length = 1;
  bool loop = false;
  double gain = 0.8;  // peak of the finished clip, 0..1
  Envelope envelope;
  std::vector<LayerSpec> layers;
};

struct ClipSet {
  int sampleRate = 22050;
  std::vector<ClipSpec> clips;
};

// Throws ContentError naming the file, the clip and the key for anything it cannot use.
ClipSet parseClipSet(const nlohmann::json& j, const std::string& file);
ClipSet loadClipSet(const std::filesystem::path& file);

}  // namespace tg
