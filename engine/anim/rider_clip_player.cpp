/*
 * Plays named clips on a rig and blends between them. Every change of clip goes through begin,
 * which collects the bones the new clip drives and records the pose on screen to fade from. update
 * moves the clip and fade clocks; applyPose then writes the bones, called by an active Animator on
 * the same object or else by lateUpdate here. The current clip and its tracks are pointers into
 * the library, which must therefore stay alive while they are used.
 */
#include "engine/anim/rider_clip_player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/content/content_error.h"
#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"

namespace tg {
namespace {

// Clip files live under the content folder; a path that climbs out of it is a content error.
std::filesystem::path contentFile(const Resources& res, const std::string& rel) {
  std::filesystem::path p(rel);
  // Any ".." part is refused, even in "a/../b", which would end up inside the folder.
  bool climbs = std::any_of(p.begin(), p.end(), [](const auto& part) { return part == ".."; });
  if (p.is_absolute() || climbs)
    throw ContentError("rider clip file \"" + rel + "\" must be a path inside the content folder");
  return res.root() / p;
}

}  // namespace

void RiderClipPlayer::reflect(TypeBuilder<RiderClipPlayer>& t) {
  t.field("clipFile", &RiderClipPlayer::clipFile)
      .field("defaultClip", &RiderClipPlayer::defaultClip)
      .field("speed", &RiderClipPlayer::speed)
      .field("fadeTime", &RiderClipPlayer::fadeTime)
      .op("play", &RiderClipPlayer::play)
      .op("stop", &RiderClipPlayer::stop);
}

const std::string& RiderClipPlayer::clipName() const {
  static const std::string kNone;
  return current_ ? current_->name : kNone;
}

float RiderClipPlayer::normalizedTime() const {
  return current_ ? time_ / current_->duration : 0.0f;
}

void RiderClipPlayer::setLibrary(std::shared_ptr<const RiderClipLibrary> lib) {
  // These point into the old library, so they are dropped before it is released.
  current_ = nullptr;
  driven_.clear();
  fading_.clear();
  library_ = std::move(lib);
  // An empty file name marks a library set by hand, which other players must not pick up as the
  // content of their file.
  libraryFile_.clear();
}

const RiderClipLibrary& RiderClipPlayer::library() {
  if (library_) return *library_;
  if (!ctx().hasResources() || clipFile.empty()) {
    library_ = std::make_shared<const RiderClipLibrary>();
    return *library_;
  }
  // Another player that already loaded the same file shares its library, which saves parsing it
  // again.
  for (RiderClipPlayer* other : scene().findComponents<RiderClipPlayer>(true)) {
    if (other != this && other->library_ && other->libraryFile_ == clipFile) {
      library_ = other->library_;
      libraryFile_ = clipFile;
      return *library_;
    }
  }
  library_ = std::make_shared<const RiderClipLibrary>(RiderClipLibrary::load(contentFile(ctx().resources(), clipFile)));
  libraryFile_ = clipFile;
  return *library_;
}

Rig& RiderClipPlayer::rig() {
  // Sharing the animator's rig keeps one rest pose for both.
  if (auto* a = object().get<Animator>()) return a->rig();
  ownRig_.setRoot(&object());
  return ownRig_;
}

const Animator* RiderClipPlayer::drivingAnimator() const {
  auto* a = object().get<Animator>();
  return a && a->isActiveAndEnabled() ? a : nullptr;
}

// An active animator resets and poses its own bones every frame; putting them to rest here would
// wipe out its riding pose.
bool RiderClipPlayer::returnsToRest(const RigBone* b, const Animator* driving) {
  return !driving || !driving->owns(b);
}

void RiderClipPlayer::play(const std::string& name) {
  const RiderClip* clip = library().find(name);
  if (!clip) {
    // Each missing name is logged once per player, and the clip already running carries on.
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
      reported_.push_back(name);
      ctx().log.debug("RiderClipPlayer on \"" + object().name() + "\": no clip named \"" + name + "\"");
    }
    return;
  }
  begin(clip);
}

void RiderClipPlayer::stop() {
  if (current_) begin(nullptr);
}

void RiderClipPlayer::begin(const RiderClip* clip) {
  // The old bones are still needed below: those the new clip does not drive have to fade out too.
  std::vector<Driven> before = std::move(driven_);
  driven_.clear();
  current_ = clip;
  time_ = 0;
  if (clip) {
    Rig& r = rig();
    for (const BoneTrack& t : clip->tracks)
      if (RigBone* b = r.bone(t.bone)) driven_.push_back({&t, b});
    std::stable_sort(driven_.begin(), driven_.end(),
                     [](const Driven& a, const Driven& b) { return a.bone->depth < b.bone->depth; });
  }
  // Blend from the pose on screen now, for every bone either clip drives.
  fading_.clear();
  fadeElapsed_ = 0;
  auto isDriven = [&](RigBone* b) {
    return std::any_of(driven_.begin(), driven_.end(), [&](const Driven& d) { return d.bone == b; });
  };
  auto add = [&](RigBone* b) {
    Object* o = b->get();
    bool known = std::any_of(fading_.begin(), fading_.end(), [&](const Fading& f) { return f.bone == b; });
    // The rotation is taken as it stands, even midway through an earlier blend, so an interrupted
    // fade does not jump. A bone in both clips is recorded once, marked as driven.
    if (o && !known) fading_.push_back({b, o->localRotation(), isDriven(b)});
  };
  for (const Driven& d : before) add(d.bone);
  for (const Driven& d : driven_) add(d.bone);
  if (fadeTime <= 0) {
    // No blend: bones the new clip leaves go straight back to rest.
    const Animator* driving = drivingAnimator();
    for (const Fading& f : fading_)
      if (!f.driven && returnsToRest(f.bone, driving))
        if (Object* o = f.bone->get()) o->setLocalRotation(f.bone->restRotation);
    fading_.clear();
  }
}

void RiderClipPlayer::finish() {
  // With no default clip this begins nothing and the bones fade out. A default clip that does not
  // loop starts over from 0 each time it ends.
  const RiderClip* next = defaultClip.empty() ? nullptr : library().find(defaultClip);
  begin(next);
}

void RiderClipPlayer::start() {
  library();
  // A clip started before this runs is left playing.
  if (!defaultClip.empty() && !current_) play(defaultClip);
}

void RiderClipPlayer::update() {
  float dt = ctx().time.deltaTime;
  // The fade clock runs without a current clip as well, so stop can blend out.
  if (!fading_.empty()) fadeElapsed_ += dt;
  if (!current_) return;
  // A negative speed counts as 0 and holds the clip still.
  time_ += dt * std::max(0.0f, speed);
  if (time_ < current_->duration) return;
  // Keeps the overshoot: 1.25 in a clip of length 1 continues at 0.25.
  if (current_->loop) time_ = std::fmod(time_, current_->duration);
  else finish();
}

void RiderClipPlayer::lateUpdate() {
  if (!drivingAnimator()) applyPose();
}

void RiderClipPlayer::applyPose() {
  if (!current_ && fading_.empty()) return;
  Quat character = object().rotation();
  for (const Driven& d : driven_) {
    Object* o = d.bone->get();
    if (!o) continue;
    // Track rotations are offsets from rest. Without this reset they would pile up frame after
    // frame on a bone that nothing else resets.
    o->setLocalRotation(d.bone->restRotation);
    rotateInCharacterSpace(*o, character, d.track->sample(time_));
  }
  if (fading_.empty()) return;
  float f = fadeTime > 0 ? clamp01(fadeElapsed_ / fadeTime) : 1.0f;
  const Animator* driving = drivingAnimator();
  for (const Fading& fb : fading_) {
    Object* o = fb.bone->get();
    if (!o) continue;
    if (!fb.driven && returnsToRest(fb.bone, driving)) o->setLocalRotation(fb.bone->restRotation);
    // The bone now holds its goal: the clip, rest or the animator's pose. With a fade of 0.2 and
    // 0.05 elapsed, f is 0.25, a quarter of the way there from the recorded rotation.
    o->setLocalRotation(slerp(fb.from, o->localRotation(), f));
  }
  if (f >= 1) fading_.clear();
}

}  // namespace tg
