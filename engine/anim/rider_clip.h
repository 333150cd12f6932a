#pragma once
// Procedural rider clips: per bone, rotation keys that are offsets from the bone's rest pose
// about the character's axes (Euler degrees, z then x then y; +x bends forward).
//
// File form (content/anim/*.json):
//   {"clips": {"pedal": {"duration": 1.0, "loop": true,
//                        "bones": {" R Thigh": [[0, -40, 0, 0], [0.5, -10, 0, 0], ...]}}}}
// Each key is [time, x, y, z]; times rise and lie within 0..duration.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/codec_fwd.h"
#include "engine/content/reflect_fwd.h"

namespace tg {

struct RotationKey {
  float time = 0;
  Quat rotation;
};

struct BoneTrack {
  std::string bone;
  std::vector<RotationKey> keys;  // at least one, in time order

  // Slerped between the keys around t; the first and last keys hold outside them.
  Quat sample(float t) const;
};

struct RiderClip {
  std::string name;
  float duration = 1;
  bool loop = false;
  std::vector<BoneTrack> tracks;
};

class RiderClipLibrary {
 public:
  // Throws ContentError naming `where` and the clip for anything malformed.
  static RiderClipLibrary fromJson(const Json& j, const std::string& where);
  static RiderClipLibrary load(const std::filesystem::path& file);

  void add(RiderClip clip);
  const RiderClip* find(std::string_view name) const;
  std::vector<std::string> names() const;
  size_t size() const { return clips_.size(); }

 private:
  std::map<std::string, RiderClip, std::less<>> clips_;
};

}  // namespace tg
