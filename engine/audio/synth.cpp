/*
 * Renders clip parameters into 16-bit samples and builds the clip library from a folder of JSON
 * files. Rendering mixes the layers into one buffer of doubles, applies the clip envelope, takes
 * the mean out of a loop and last scales the peak to the clip's gain. Loading a folder renders
 * nothing: each clip gets a source that, when its samples are first asked for, reads them from the
 * cache or renders and stores them.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/clip_cache.h"
#include "engine/audio/synth_parts.h"
#include "engine/content/content_error.h"

namespace tg {
namespace {

// Kinds called without the seed render the same whatever its value.
void renderLayer(const LayerSpec& l, synth::Target& t, std::uint32_t seed) {
  using namespace synth;
  switch (l.kind) {
    case LayerKind::Tone: renderTone(l, t); break;
    case LayerKind::Fm: renderFm(l, t); break;
    case LayerKind::Engine: renderEngine(l, t, seed); break;
    case LayerKind::Noise: renderNoise(l, t, seed); break;
    case LayerKind::Crackle: renderCrackle(l, t, seed); break;
    case LayerKind::Notes: renderNotes(l, t); break;
    case LayerKind::Drums: renderDrums(l, t, seed); break;
  }
}

void applyClipEnvelope(std::vector<double>& buf, const Envelope& e, int sampleRate) {
  if (e.isFlat()) return;
  const double length = static_cast<double>(buf.size()) / sampleRate;
  for (size_t i = 0; i < buf.size(); ++i)
    buf[i] *= synth::envelopeAt(e, static_cast<double>(i) / sampleRate, length);
}

// A loop carries no offset: a constant level would thump whenever it starts or stops.
void removeOffset(std::vector<double>& buf) {
  double sum = 0;
  for (double v : buf) sum += v;
  // The buffer has at least one sample, so the division is sound. This has to precede toPcm, since
  // shifting the samples moves the peak.
  double mean = static_cast<double>(sum / static_cast<double>(buf.size()));
  for (double& v : buf) v -= mean;
}

std::vector<std::int16_t> toPcm(const std::vector<double>& buf, double gain, const std::string& name) {
  double peak = 0;
  for (double v : buf) peak = std::max(peak, std::fabs(v));
  if (!(peak > 1e-6)) throw ContentError("audio clip \"" + name + "\" renders silent");
  // With a peak of 2 and gain 0.8 the scale is 13106.8, so the loudest sample becomes 26214. The
  // silence check above keeps the divisor away from zero.
  const double scale = gain * 32767.0 / peak;
  std::vector<std::int16_t> pcm(buf.size());
  for (size_t i = 0; i < buf.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(buf[i] * scale, -32767.0, 32767.0)));
  return pcm;
}

// Shared by the lazy source and the renderer, so the count promised up front matches what is made.
// For example, 0.001 s at 22050 Hz is 22.05, rounded to 22; the floor is one sample.
size_t sampleCountOf(const ClipSpec& params, int sampleRate) {
  return static_cast<size_t>(std::max(1L, std::lround(params.length * sampleRate)));
}

class SynthSource final : public PcmSource {
 public:
  // The count is computed from params_ and rate_, so those members must stay declared before it.
  SynthSource(ClipSpec params, int sampleRate, std::filesystem::path cacheDir)
      : params_(std::move(params)), rate_(sampleRate), count_(sampleCountOf(params_, rate_)),
        cacheDir_(std::move(cacheDir)) {}
  size_t sampleCount() const override { return count_; }
  const std::vector<std::int16_t>& pcm() override {
    if (made_) return pcm_;
    ClipCacheKey key = clipCacheKey(params_.name, params_.source, rate_, count_);
    if (auto cached = readCachedPcm(cacheDir_, key)) {
      pcm_ = std::move(*cached);
    } else {
      // If rendering throws, made_ stays false and the next request tries again. After success the
      // vector is not touched, so returned references hold for the source's life.
      pcm_ = std::move(synthesize(params_, rate_).samples);
      writeCachedPcm(cacheDir_, key, pcm_);
    }
    made_ = true;
    return pcm_;
  }

 private:
  ClipSpec params_;
  int rate_;
  size_t count_;
  std::filesystem::path cacheDir_;
  std::vector<std::int16_t> pcm_;
  bool made_ = false;
};

}  // namespace

AudioClip lazyClip(const ClipSpec& params, int sampleRate, const std::filesystem::path& cacheDir) {
  AudioClip clip;
  clip.name = params.name;
  clip.sampleRate = sampleRate;
  clip.loop = params.loop;
  clip.source = std::make_shared<SynthSource>(params, sampleRate, cacheDir);
  // Gives the clip its length without rendering it.
  clip.sourceSamples = clip.source->sampleCount();
  return clip;
}

AudioClip synthesize(const ClipSpec& params, int sampleRate) {
  std::vector<double> buf(sampleCountOf(params, sampleRate), 0.0);
  synth::Target target{buf, sampleRate, params.loop};
  for (size_t i = 0; i < params.layers.size(); ++i) {
    const LayerSpec& l = params.layers[i];
    // Adding the index separates layers that share a seed: with seed 0 the first two pass 0 and 1,
    // with seed 1 they pass 131 and 132.
    renderLayer(l, target, synth::nameSeed(params.name, l.seed * 131u + static_cast<std::uint32_t>(i)));
  }
  applyClipEnvelope(buf, params.envelope, sampleRate);
  if (params.loop) removeOffset(buf);
  AudioClip clip;
  clip.name = params.name;
  clip.sampleRate = sampleRate;
  clip.loop = params.loop;
  clip.samples = toPcm(buf, params.gain, params.name);
  return clip;
}

// Renders each clip at once and does not use the disk cache.
void synthesizeInto(ClipLibrary& lib, const ClipSet& set) {
  for (const ClipSpec& params : set.clips) {
    if (lib.find(params.name)) throw ContentError("audio clip \"" + params.name + "\" is defined twice");
    lib.add(synthesize(params, set.sampleRate));
  }
}

ClipLibrary loadClipLibrary(const std::filesystem::path& dir, const std::filesystem::path& cacheDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw ContentError("no audio content folder " + dir.string());
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // A folder that cannot be opened gives an empty loop with the error set, so the check comes
  // after it.
  if (ec) throw ContentError("cannot list audio content folder " + dir.string() + ": " + ec.message());
  // Directory order is unspecified; sorting makes the library's order, and which duplicate is
  // reported, repeatable.
  std::sort(files.begin(), files.end());
  ClipLibrary lib;
  for (const fs::path& f : files) {
    ClipSet set = loadClipSet(f);
    for (const ClipSpec& params : set.clips) {
      // Names must be unique across all files of the folder, not just within one.
      if (lib.find(params.name)) throw ContentError("audio clip \"" + params.name + "\" is defined twice");
      lib.add(lazyClip(params, set.sampleRate, cacheDir));
    }
  }
  return lib;
}

}  // namespace tg
