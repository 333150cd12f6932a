/*
 * Keeps clips in a map ordered by name, whose entries stay put as others are added.
 */
#include "engine/audio/audio_clip.h"

#include <stdexcept>

namespace tg {

const AudioClip& ClipLibrary::add(AudioClip clip) {
  // Copied before the clip is moved from, since it serves as the key and in the error text.
  std::string name = clip.name;
  auto [it, fresh] = clips_.emplace(name, std::move(clip));
  if (!fresh) throw std::invalid_argument("audio clip \"" + name + "\" is defined twice");
  return it->second;
}

const AudioClip* ClipLibrary::find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  out.reserve(clips_.size());
  for (auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace tg
