#pragma once
#include <vector>

#include "engine/content/reflect_fwd.h"

namespace tg {

// One baked pose of a path, local to the object's parent. Rotation is Euler degrees in files.
struct PathKey {
  float time = 0;
  Vec3 position;
  Quat rotation;
  static void reflect(RecordBuilder<PathKey>& b);
};

// Moves its object along baked keys (traffic, props): positions lerp and rotations slerp
// between keys, the time running at `speed` times the scaled frame time.
class PathPlayer : public Component {
 public:
  // Runs on from the current time; a path that ran out (not looping) starts again.
  void play();
  // Stops and rewinds to the start.
  void stop();
  // Stops where it is.
  void pause();
  bool isPlaying() const { return playing_; }

  const std::vector<PathKey>& keys() const { return keys_; }
  // Keys are put in time order.
  void setKeys(std::vector<PathKey> k);
  // Time of the last key.
  float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }
  float time() const { return time_; }
  // Jumps there and poses the object at once.
  void setTime(float t);
  void setNormalizedTime(float f) { setTime(f * duration()); }
  float normalizedTime() const { return duration() > 0 ? time_ / duration() : 0.0f; }
  // The pose at path time t (no wrapping; the end keys hold outside the path).
  void sample(float t, Vec3& position, Quat& rotation) const;

  void start() override;
  void update() override;

  static void reflect(TypeBuilder<PathPlayer>& t);

  bool loop = true;
  float speed = 1;
  bool playOnStart = true;
  float startTime = 0;  // normalised 0..1, where play on start begins

 private:
  float wrap(float t) const;
  void applyPose();

  std::vector<PathKey> keys_;
  float time_ = 0;
  bool playing_ = false;
};

}  // namespace tg
