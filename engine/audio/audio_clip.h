#pragma once
// Sound data the game plays: 16-bit mono PCM, looked up by name.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tg {

// Where a clip's PCM comes from when it is first needed (synthesis, or a cached copy of it).
class PcmSource {
 public:
  virtual ~PcmSource() = default;
  virtual size_t sampleCount() const = 0;
  virtual const std::vector<std::int16_t>& pcm() = 0;
};

struct AudioClip {
  std::string name;
  int sampleRate = 22050;
  std::vector<std::int16_t> samples;  // the PCM of a clip made whole; empty for a lazy one
  bool loop = false;  // meant to loop: its end runs into its start without a click
  // Set for content clips: their PCM is made on the first pcm() call (synthesising every
  // clip was most of start-up, and a headless run never needs the sound itself).
  std::shared_ptr<PcmSource> source;
  size_t sourceSamples = 0;  // source->sampleCount(), kept here for the per-frame length checks

  size_t sampleCount() const { return source ? sourceSamples : samples.size(); }
  const std::vector<std::int16_t>& pcm() const { return source ? source->pcm() : samples; }
  double length() const {
    return sampleRate > 0 ? static_cast<double>(sampleCount()) / sampleRate : 0.0;
  }
};

// Clips by name. Addresses stay valid while the library lives; sources keep pointers.
class ClipLibrary {
 public:
  // Throws std::invalid_argument when the name is taken.
  const AudioClip& add(AudioClip clip);
  const AudioClip* find(std::string_view name) const;
  std::vector<std::string> names() const;
  size_t size() const { return clips_.size(); }
  template <class F>
  void forEach(F&& f) const {
    for (auto& [name, clip] : clips_) f(clip);
  }

 private:
  std::map<std::string, AudioClip, std::less<>> clips_;
};

}  // namespace tg
