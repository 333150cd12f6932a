/*
 * Moves an object along keys sorted by time. Each update advances the path time by the scaled
 * frame time, wraps or clamps it to the path, samples the two keys around it and writes the local
 * pose. Starting and seeking use the same pose step, so they show at once. Sampling relies on the
 * order setKeys puts the keys in.
 */
#include "engine/anim/path_player.h"

#include <algorithm>
#include <cmath>

#include "engine/content/registry.h"
#include "engine/core/context.h"

namespace tg {

void PathPlayer::reflect(TypeBuilder<PathPlayer>& t) {
  // Keys load through the setter because sampling needs them sorted.
  t.property<std::vector<PathKey>>("keys", &PathPlayer::keys, &PathPlayer::setKeys)
      .field("loop", &PathPlayer::loop)
      .field("speed", &PathPlayer::speed)
      .field("playOnStart", &PathPlayer::playOnStart)
      .field("startTime", &PathPlayer::startTime)
      .op("play", &PathPlayer::play)
      .op("stop", &PathPlayer::stop)
      .op("pause", &PathPlayer::pause);
}

void PathPlayer::setKeys(std::vector<PathKey> k) {
  std::stable_sort(k.begin(), k.end(), [](const PathKey& a, const PathKey& b) { return a.time < b.time; });
  keys_ = std::move(k);
  // A shorter new path could leave the current time beyond its last key.
  time_ = std::clamp(time_, 0.0f, duration());
}

void PathPlayer::play() {
  if (keys_.empty()) return;
  // The end depends on direction: played backwards, a path at 0 has run out and restarts from its
  // last key.
  if (!loop && (speed >= 0 ? time_ >= duration() : time_ <= 0)) time_ = speed >= 0 ? 0.0f : duration();
  playing_ = true;
  applyPose();
}

void PathPlayer::stop() {
  playing_ = false;
  // Only the time is rewound; the object keeps its pose until the next play or setTime.
  time_ = 0;
}

void PathPlayer::pause() { playing_ = false; }

void PathPlayer::setTime(float t) {
  time_ = loop ? wrap(t) : std::clamp(t, 0.0f, duration());
  applyPose();
}

void PathPlayer::start() {
  if (!playOnStart || keys_.empty()) return;
  time_ = std::clamp(startTime, 0.0f, 1.0f) * duration();
  play();
}

void PathPlayer::update() {
  if (!playing_) return;
  float t = time_ + ctx().time.deltaTime * speed;
  if (loop) {
    time_ = wrap(t);
  } else {
    time_ = std::clamp(t, 0.0f, duration());
    // Tests the time before clamping. At speed 0 neither end counts, so the path stays playing in
    // place.
    bool ended = speed > 0 ? t >= duration() : speed < 0 && t <= 0;
    if (ended) playing_ = false;  // the end pose holds
  }
  applyPose();
}

float PathPlayer::wrap(float t) const {
  float d = duration();
  if (d <= 0) return 0;
  float r = std::fmod(t, d);
  // fmod keeps the sign of t, so -1 on a path of 4 gives -1 and is lifted to 3.
  return r < 0 ? r + d : r;
}

void PathPlayer::applyPose() {
  if (keys_.empty()) return;
  Vec3 p;
  Quat q;
  sample(time_, p, q);
  object().setLocalPosition(p);
  object().setLocalRotation(q);
}

void PathPlayer::sample(float t, Vec3& position, Quat& rotation) const {
  if (keys_.empty()) return;
  if (t <= keys_.front().time || keys_.size() == 1) {
    position = keys_.front().position;
    rotation = keys_.front().rotation;
    return;
  }
  if (t >= keys_.back().time) {
    position = keys_.back().position;
    rotation = keys_.back().rotation;
    return;
  }
  // The early returns guarantee a key on both sides here. With keys at 0, 2 and 6 and t = 3, next
  // is the key at 6, a the one at 2, and f is 0.25.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float v, const PathKey& k) { return v < k.time; });
  const PathKey& a = *(next - 1);
  const PathKey& b = *next;
  float span = b.time - a.time;
  float f = span > 0 ? (t - a.time) / span : 1.0f;
  position = lerp(a.position, b.position, f);
  rotation = slerp(a.rotation, b.rotation, f);
}

void PathKey::reflect(RecordBuilder<PathKey>& b) {
  b.field("time", &PathKey::time).field("position", &PathKey::position).field("rotation", &PathKey::rotation);
}

}  // namespace tg
