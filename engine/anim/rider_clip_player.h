#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/rider_clip.h"
#include "engine/anim/rig.h"
#include "engine/content/reflect_fwd.h"

namespace tg {

class Animator;

// Plays named rider clips on the bones under its object. With an enabled Animator on the same
// object the animator applies the clip in place of its riding pose (IK still runs on top);
// otherwise the player poses the bones itself. Bones a clip stops driving fade back to their
// rest pose, unless an enabled Animator is there to pose them.
class RiderClipPlayer : public Component {
 public:
  // Starts a clip from its beginning, fading in from the current pose. An unknown name
  // changes nothing and writes one debug line (once per name).
  void play(const std::string& clipName);
  // Fades the clip's bones back to rest.
  void stop();
  bool isPlaying() const { return current_ != nullptr; }
  bool hasClip(std::string_view name) { return library().find(name) != nullptr; }
  // "" while nothing plays.
  const std::string& clipName() const;
  float time() const { return time_; }
  float normalizedTime() const;

  // Clips come from `clipFile` under the content folder, read on first use and shared with
  // the scene's other players of the same file; tests and tools may hand one in instead.
  void setLibrary(std::shared_ptr<const RiderClipLibrary> lib);
  const RiderClipLibrary& library();

  // Poses the bones for this frame: from lateUpdate, or by an enabled Animator after its
  // riding pose.
  void applyPose();

  void start() override;
  void update() override;
  void lateUpdate() override;

  static void reflect(TypeBuilder<RiderClipPlayer>& t);

  std::string clipFile = "anim/rider_clips.json";
  std::string defaultClip;  // plays at start and whenever a clip that does not loop ends
  float speed = 1;
  float fadeTime = 0.15f;   // seconds of blend between clips

 private:
  struct Driven {
    const BoneTrack* track;
    RigBone* bone;
  };
  struct Fading {
    RigBone* bone;
    Quat from;
    bool driven;  // still driven by the current clip
  };

  Rig& rig();
  const Animator* drivingAnimator() const;
  // Bones an enabled animator poses every frame need no reset from here.
  static bool returnsToRest(const RigBone* b, const Animator* driving);
  void begin(const RiderClip* clip);
  void finish();

  Rig ownRig_;
  std::shared_ptr<const RiderClipLibrary> library_;
  std::string libraryFile_;
  const RiderClip* current_ = nullptr;
  float time_ = 0;
  std::vector<Driven> driven_;  // parents first
  std::vector<Fading> fading_;
  float fadeElapsed_ = 0;
  std::vector<std::string> reported_;
};

}  // namespace tg
