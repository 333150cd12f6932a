/*
 * Reads rider clips from JSON and samples their bone tracks. Loading goes from library to clip to
 * track to number, each level extending the location text so an error names the exact spot. A
 * fault throws ContentError, so no half-read library is returned. The checks also leave each
 * loaded track with finite key times in order, which sampling depends on.
 */
#include "engine/anim/rider_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/content/codec.h"
#include "engine/content/content_error.h"
#include "engine/content/resources.h"

namespace tg {
namespace {

[[noreturn]] void fail(const std::string& where, const std::string& msg) {
  throw ContentError(where + ": " + msg);
}

float finiteNumber(const Json& j, const std::string& where, const char* what) {
  if (!j.is_number()) fail(where, std::string(what) + " must be a number");
  float v = j.get<float>();
  // NaN would slip through the range and order checks in readTrack, since comparisons with it are
  // false.
  if (!std::isfinite(v)) fail(where, std::string(what) + " must be finite");
  return v;
}

BoneTrack readTrack(const std::string& bone, const Json& keys, float duration,
                    const std::string& where) {
  if (!keys.is_array() || keys.empty()) fail(where, "expected a list of [time, x, y, z] keys");
  BoneTrack track{bone, {}};
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string at = where + "[" + std::to_string(i) + "]";
    const Json& k = keys[i];
    if (!k.is_array() || k.size() != 4) fail(at, "expected [time, x, y, z]");
    float t = finiteNumber(k[0], at, "time");
    Vec3 e{finiteNumber(k[1], at, "x"), finiteNumber(k[2], at, "y"), finiteNumber(k[3], at, "z")};
    if (t < 0 || t > duration) fail(at, "time " + std::to_string(t) + " is outside the clip");
    // Equal times are allowed and make a step: with two keys at 0.5, sampling at 0.5 gives the
    // later one.
    if (!track.keys.empty() && t < track.keys.back().time) fail(at, "keys must be in time order");
    // Euler angles become quaternions once, at load, so sampling only has to slerp.
    track.keys.push_back({t, Quat::euler(e)});
  }
  return track;
}

RiderClip readClip(const std::string& name, const Json& j, const std::string& where) {
  if (!j.is_object()) fail(where, "expected an object");
  // Unknown keys are refused so that a misspelt "loop" is reported instead of silently leaving its
  // default.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "duration" && it.key() != "loop" && it.key() != "bones")
      fail(where, "unknown key \"" + it.key() + "\"");
  RiderClip clip;
  clip.name = name;
  if (!j.contains("duration")) fail(where, "\"duration\" is missing");
  clip.duration = finiteNumber(j["duration"], where, "duration");
  // The player divides by the duration and wraps time with it, so zero cannot be let in. It is
  // also read before the bones because their key times are checked against it.
  if (clip.duration <= 0) fail(where, "duration must be above 0");
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) fail(where, "\"loop\" must be true or false");
    clip.loop = j["loop"].get<bool>();
  }
  // A clip without bones is valid and simply has no tracks.
  const Json& bones = j.contains("bones") ? j["bones"] : Json::object();
  if (!bones.is_object()) fail(where, "\"bones\" must map bone names to keys");
  for (auto it = bones.begin(); it != bones.end(); ++it)
    clip.tracks.push_back(readTrack(it.key(), it.value(), clip.duration,
                                    where + ".bones[\"" + it.key() + "\"]"));
  return clip;
}

}  // namespace

Quat BoneTrack::sample(float t) const {
  if (keys.empty()) return Quat::identity();
  if (t <= keys.front().time) return keys.front().rotation;
  // The last key holds until the clip ends; a looping clip is not blended from its last key back
  // to its first.
  if (t >= keys.back().time) return keys.back().rotation;
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const RotationKey& k) { return v < k.time; });
  auto prev = next - 1;
  float span = next->time - prev->time;
  // With keys at 0 and 0.5, t = 0.125 gives f = 0.25.
  float f = span > 0 ? (t - prev->time) / span : 1.0f;
  return slerp(prev->rotation, next->rotation, f);
}

RiderClipLibrary RiderClipLibrary::fromJson(const Json& j, const std::string& where) {
  if (!j.is_object() || !j.contains("clips") || !j["clips"].is_object())
    fail(where, "expected {\"clips\": {name: clip}}");
  RiderClipLibrary lib;
  const Json& clips = j["clips"];
  for (auto it = clips.begin(); it != clips.end(); ++it)
    lib.add(readClip(it.key(), it.value(), where + ": clip \"" + it.key() + "\""));
  return lib;
}

RiderClipLibrary RiderClipLibrary::load(const std::filesystem::path& file) {
  return fromJson(readJsonFile(file), file.string());
}

void RiderClipLibrary::add(RiderClip clip) {
  // The name is copied out first because the clip is moved in the same statement that uses it as
  // the key. A clip with a name already present replaces the old one.
  std::string name = clip.name;
  clips_[std::move(name)] = std::move(clip);
}

// The pointer leads into the map, so it is good only while the library and that entry exist.
// Adding other clips does not move it.
const RiderClip* RiderClipLibrary::find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> RiderClipLibrary::names() const {
  std::vector<std::string> out;
  for (auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace tg
