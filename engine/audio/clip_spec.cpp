/*
 * Turns the JSON of an audio content file into a ClipSet, filling in defaults and throwing
 * ContentError at the first value it refuses. Each object gets its own Fields reader, which
 * remembers the keys it was asked for, so done() must come after the last request. Control runs
 * from the set to each clip, to each layer and then to the fields of that layer's kind. Half the
 * sample rate travels down with it as the upper bound for frequencies. A clip's length and loop
 * flag are read before its layers, because each finished layer is checked against them.
 */
#include "engine/audio/clip_spec.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/content/codec.h"
#include "engine/content/content_error.h"
#include "engine/content/resources.h"

namespace tg {
namespace {

using Json = nlohmann::json;

// Reads one JSON object, checking ranges and refusing keys it was not asked about, so a
// misspelt parameter fails instead of silently taking a default.
class Fields {
 public:
  // Only a reference to the JSON is kept, so the object must outlive the reader.
  Fields(const Json& j, std::string where) : j_(j), where_(std::move(where)) {
    if (!j_.is_object()) fail("expected an object");
  }
  [[noreturn]] void fail(const std::string& msg) const { throw ContentError(where_ + ": " + msg); }

  // The range applies to a given value, not to the default. A caller can therefore pass a default
  // outside the range to recognise a missing key, as readClip does with 0 for "length", whose
  // minimum is 0.001.
  double number(const char* key, double def, double lo, double hi) {
    const Json* v = take(key);
    if (!v) return def;
    if (!v->is_number()) fail(std::string("\"") + key + "\" must be a number");
    double x = v->get<double>();
    if (x < lo || x > hi)
      fail(std::string("\"") + key + "\" = " + std::to_string(x) + " is outside " +
           std::to_string(lo) + " .. " + std::to_string(hi));
    return x;
  }
  int integer(const char* key, int def, int lo, int hi) {
    const Json* v = take(key);
    if (!v) return def;
    if (!v->is_number_integer()) fail(std::string("\"") + key + "\" must be a whole number");
    int x = v->get<int>();
    if (x < lo || x > hi) fail(std::string("\"") + key + "\" is out of range");
    return x;
  }
  bool flag(const char* key, bool def) {
    const Json* v = take(key);
    if (!v) return def;
    if (!v->is_boolean()) fail(std::string("\"") + key + "\" must be true or false");
    return v->get<bool>();
  }
  std::string text(const char* key, const std::string& def) {
    const Json* v = take(key);
    if (!v) return def;
    if (!v->is_string()) fail(std::string("\"") + key + "\" must be a string");
    return v->get<std::string>();
  }
  // Marks the key as known even when it is absent. Null means absent only: a JSON null comes back
  // as a pointer and then fails the caller's type check. The pointer refers into the JSON, not to
  // a copy.
  const Json* take(const char* key) {
    used_.insert(key);
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  std::string at(const char* key) const { return where_ + "." + key; }
  // Since a layer's reader asks only for keys of its own kind, this also refuses a key that
  // belongs to another kind, such as "ratio" on a tone.
  void done() const {
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!used_.count(it.key())) fail("unknown key \"" + it.key() + "\"");
  }

 private:
  const Json& j_;
  std::string where_;
  std::set<std::string> used_;
};

constexpr double kMaxSeconds = 30;

// Keys left out give a flat envelope, so an empty object is valid and shapes nothing.
Envelope readEnvelope(const Json& j, const std::string& where) {
  Fields f(j, where);
  Envelope e;
  e.attack = f.number("attack", 0, 0, kMaxSeconds);
  e.decay = f.number("decay", 0, 0, kMaxSeconds);
  e.sustain = f.number("sustain", 1, 0, 1);
  e.release = f.number("release", 0, 0, kMaxSeconds);
  f.done();
  return e;
}

Modulation readModulation(const Json& j, const std::string& where, double maxDepth) {
  Fields f(j, where);
  Modulation m;
  m.rate = f.number("rate", 0, 0, 200);
  m.depth = f.number("depth", 0, 0, maxDepth);
  f.done();
  return m;
}

// The reader is passed in only for its error prefix. A missing "kind" arrives as an empty string
// and fails here like a misspelt one.
LayerKind kindOf(Fields& f, const std::string& k) {
  if (k == "tone") return LayerKind::Tone;
  if (k == "fm") return LayerKind::Fm;
  if (k == "engine") return LayerKind::Engine;
  if (k == "noise") return LayerKind::Noise;
  if (k == "crackle") return LayerKind::Crackle;
  if (k == "notes") return LayerKind::Notes;
  if (k == "drums") return LayerKind::Drums;
  f.fail("unknown layer kind \"" + k + "\" (tone, fm, engine, noise, crackle, notes, drums)");
}

Wave waveOf(Fields& f, const std::string& w) {
  if (w == "sine") return Wave::Sine;
  if (w == "triangle") return Wave::Triangle;
  if (w == "square") return Wave::Square;
  if (w == "saw") return Wave::Saw;
  if (w == "pulse") return Wave::Pulse;
  f.fail("unknown wave \"" + w + "\" (sine, triangle, square, saw, pulse)");
}

FilterKind filterOf(Fields& f, const std::string& w) {
  if (w == "none") return FilterKind::None;
  if (w == "lowpass") return FilterKind::Lowpass;
  if (w == "highpass") return FilterKind::Highpass;
  if (w == "bandpass") return FilterKind::Bandpass;
  f.fail("unknown filter \"" + w + "\" (none, lowpass, highpass, bandpass)");
}

// An absent key gives an empty list, while a list that is present but empty is an error, so an
// empty result tells the caller the key was not there.
std::vector<double> readFloats(Fields& f, const char* key) {
  std::vector<double> out;
  if (const Json* v = f.take(key)) {
    if (!v->is_array() || v->empty()) f.fail(std::string("\"") + key + "\" must be a list of numbers");
    for (auto& e : *v) {
      if (!e.is_number()) f.fail(std::string("\"") + key + "\" must hold numbers only");
      out.push_back(e.get<double>());
    }
  }
  return out;
}

std::vector<int> readNotes(Fields& f) {
  std::vector<int> out;
  if (const Json* v = f.take("notes")) {
    if (!v->is_array() || v->empty()) f.fail("\"notes\" must be a list of MIDI note numbers");
    for (auto& e : *v) {
      if (!e.is_number_integer() || e.get<int>() < -1 || e.get<int>() > 127)
        f.fail("a note must be -1 (hold), 0 (rest) or a MIDI number up to 127");
      out.push_back(e.get<int>());
    }
  }
  return out;
}

void readOscillator(Fields& f, LayerSpec& l, double nyquist) {
  l.wave = waveOf(f, f.text("wave", "sine"));
  l.duty = f.number("duty", 0.25, 0.01, 0.99);
  l.freq = f.number("freq", 440, 1, nyquist);
  // Zero is allowed below the 1 Hz minimum of "freq" because it stands for no glide.
  l.freqEnd = f.number("freqEnd", 0, 0, nyquist);
}

void readKindFields(Fields& f, LayerSpec& l, double nyquist) {
  switch (l.kind) {
    case LayerKind::Tone: readOscillator(f, l, nyquist); break;
    case LayerKind::Fm:
      readOscillator(f, l, nyquist);
      l.ratio = f.number("ratio", 1, 0.01, 32);
      l.index = f.number("index", 0, 0, 50);
      // Zero is a usable target for the index, so "none" is -1 here, unlike the other glide
      // targets where it is 0.
      l.indexEnd = f.number("indexEnd", -1, -1, 50);
      break;
    case LayerKind::Engine:
      l.freq = f.number("freq", 40, 1, nyquist);
      l.harmonics = readFloats(f, "harmonics");
      // Without a list the engine gets a single harmonic at full amplitude.
      if (l.harmonics.empty()) l.harmonics = {1.0};
      l.jitter = f.number("jitter", 0, 0, 1);
      l.noise = f.number("noise", 0, 0, 4);
      l.noiseCutoff = f.number("noiseCutoff", 800, 20, nyquist);
      break;
    case LayerKind::Noise:
    case LayerKind::Crackle:
      l.filter = filterOf(f, f.text("filter", "none"));
      l.cutoff = f.number("cutoff", 1000, 20, nyquist);
      l.cutoffEnd = f.number("cutoffEnd", 0, 0, nyquist);
      l.q = f.number("q", 0.7, 0.1, 30);
      // These keys are requested for crackle alone, so a plain noise layer that sets "rate" is
      // refused by done().
      if (l.kind == LayerKind::Crackle) {
        l.rate = f.number("rate", 10, 0.1, 2000);
        l.click = f.number("click", 0.01, 0.0005, 1);
        l.regular = f.flag("regular", false);
        l.jitter = f.number("jitter", 0, 0, 1);
      }
      break;
    case LayerKind::Notes:
      l.wave = waveOf(f, f.text("wave", "square"));
      l.duty = f.number("duty", 0.25, 0.01, 0.99);
      l.step = f.number("step", 0.125, 0.01, 4);
      l.gate = f.number("gate", 0.8, 0.05, 4);
      l.transpose = f.integer("transpose", 0, -48, 48);
      l.notes = readNotes(f);
      if (l.notes.empty()) f.fail("a notes layer needs \"notes\"");
      break;
    case LayerKind::Drums:
      l.step = f.number("step", 0.125, 0.01, 4);
      l.pattern = f.text("pattern", "");
      // "k.hs" passes; "k hs" fails, because a space is not a rest.
      if (l.pattern.empty() || l.pattern.find_first_not_of("ksh.") != std::string::npos)
        f.fail("\"pattern\" must be made of k (kick), s (snare), h (hat) and . (rest)");
      break;
  }
}

LayerSpec readLayer(const Json& j, const std::string& where, double nyquist) {
  Fields f(j, where);
  LayerSpec l;
  // The kind comes first: the default envelope and the set of accepted keys both depend on it.
  l.kind = kindOf(f, f.text("kind", ""));
  l.amp = f.number("amp", 1, 0, 16);
  l.start = f.number("start", 0, 0, kMaxSeconds);
  l.duration = f.number("duration", 0, 0, kMaxSeconds);
  l.expDecay = f.number("expDecay", 0, 0, kMaxSeconds);
  // The range check keeps the value at zero or above, so the cast to unsigned cannot wrap.
  l.seed = static_cast<std::uint32_t>(f.integer("seed", 0, 0, 1 << 30));
  if (const Json* e = f.take("envelope")) l.env = readEnvelope(*e, f.at("envelope"));
  else if (l.kind == LayerKind::Notes) l.env = {0.005, 0.05, 0.6, 0.03};
  if (const Json* m = f.take("vibrato")) l.vibrato = readModulation(*m, f.at("vibrato"), 12);
  if (const Json* m = f.take("tremolo")) l.tremolo = readModulation(*m, f.at("tremolo"), 1);
  readKindFields(f, l, nyquist);
  f.done();
  return l;
}

// A looping clip must end where it starts: whole-length layers may not glide.
void checkLoopable(const ClipSpec& c, const LayerSpec& l, const std::string& where) {
  // In a 2 s clip, a layer from 0 with duration 0, 2 or 3 is whole-length; one that starts at 0.5
  // or lasts 1 s is not, and may glide or fade inside the loop.
  bool wholeLength = l.start == 0 && (l.duration == 0 || l.duration >= c.length);
  bool glides = l.freqEnd > 0 || l.cutoffEnd > 0 || l.indexEnd >= 0 || l.expDecay > 0 ||
                !l.env.isFlat();
  // Notes are exempt because their envelope shapes single notes, so their non-flat default would
  // otherwise bar them from every loop.
  if (c.loop && wholeLength && glides && l.kind != LayerKind::Notes && l.kind != LayerKind::Drums)
    throw ContentError(where + ": a looping clip cannot glide, fade or shape a layer over its whole length");
}

ClipSpec readClip(const std::string& name, const Json& j, const std::string& where, double nyquist) {
  Fields f(j, where);
  ClipSpec c;
  c.name = name;
  c.length = f.number("length", 0, 0.001, kMaxSeconds);
  if (c.length <= 0) f.fail("\"length\" (seconds) is required");
  c.loop = f.flag("loop", false);
  c.gain = f.number("gain", 0.8, 0.01, 1);
  if (const Json* e = f.take("envelope")) c.envelope = readEnvelope(*e, f.at("envelope"));
  else if (!c.loop) c.envelope = {0.002, 0, 1, 0.01};  // no click at either end
  // An envelope written out on a looping clip is accepted as long as it is flat.
  if (c.loop && !c.envelope.isFlat()) f.fail("a looping clip cannot have a clip envelope");
  const Json* layers = f.take("layers");
  if (!layers || !layers->is_array() || layers->empty()) f.fail("\"layers\" must be a non-empty list");
  for (size_t i = 0; i < layers->size(); ++i) {
    // Builds the place shown in errors, such as clip "idle".layers[2], counting from 0.
    std::string w = f.at("layers") + "[" + std::to_string(i) + "]";
    c.layers.push_back(readLayer((*layers)[i], w, nyquist));
    checkLoopable(c, c.layers.back(), w);
  }
  f.done();
  return c;
}

}  // namespace

ClipSet parseClipSet(const Json& j, const std::string& file) {
  Fields f(j, file);
  ClipSet set;
  set.sampleRate = f.integer("sampleRate", 22050, 8000, 48000);
  // At the default 22050 Hz this is 11025, the highest frequency or cutoff a layer may name.
  double nyquist = static_cast<double>(set.sampleRate) * 0.5;
  const Json* clips = f.take("clips");
  if (!clips || !clips->is_object()) f.fail("\"clips\" must map clip names to parameters");
  for (auto it = clips->begin(); it != clips->end(); ++it) {
    set.clips.push_back(readClip(it.key(), it.value(), file + ": clip \"" + it.key() + "\"", nyquist));
    // The JSON type keeps object keys sorted and dump() drops whitespace, so reformatting or
    // reordering the file leaves this text, and the cache key made from it, unchanged. Writing out
    // a default value does change it.
    set.clips.back().source = it.value().dump();
  }
  f.done();
  return set;
}

ClipSet loadClipSet(const std::filesystem::path& file) {
  return parseClipSet(readJsonFile(file), file.string());
}

}  // namespace tg
