#pragma once
// Sound data the game plays: 16-bit mono PCM made at start-up, looked up by name.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tg {

struct AudioClip {
  std::string name;
  int sampleRate = 22050;
  std::vector<std::int16_t> samples;
  bool loop = false;  // meant to loop: its end runs into its start without a click

  double length() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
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
