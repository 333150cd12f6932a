#pragma once
#include <string>

#include "engine/content/reflect_fwd.h"

namespace tg {

// Tuning of the procedural riding pose. Angles in degrees, about the character's axes.
struct RidingPoseSettings {
  std::string pelvisBone = " Pelvis";
  std::string spineBone = " Main2";
  std::string headBone = " Head";
  float maxLean = 10;         // torso pitch forward at fullLeanSpeed and above
  float fullLeanSpeed = 100;  // in the game's speed units
  float sideLean = 12;        // torso roll at "right" = +-1
  float airTuck = 25;         // thighs rise this much while not grounded; calves fold more
  float smoothing = 8;        // how fast the pose follows its parameters, per second; 0 snaps

  static void reflect(RecordBuilder<RidingPoseSettings>& b);
};

struct RidingPoseInputs {
  float speed = 0;
  float right = 0;
  bool grounded = false;
};

// The eased amounts the pose shows: lean and side in degrees, air 0 (grounded) .. 1 (tucked).
struct RidingPoseState {
  float lean = 0;
  float side = 0;
  float air = 0;
  bool primed = false;  // the first frame takes the targets at once

  void advance(const RidingPoseSettings& s, const RidingPoseInputs& in, float dt);
};

// Missing bones are skipped.
struct RidingPoseBones {
  Object* pelvis = nullptr;
  Object* spine = nullptr;
  Object* head = nullptr;
  Object* leftThigh = nullptr;
  Object* leftCalf = nullptr;
  Object* rightThigh = nullptr;
  Object* rightCalf = nullptr;
};

// Applies the offsets on top of whatever pose the bones hold (the rest pose, for the
// animator): speed leans pelvis and spine forward with the head held up against it, "right"
// rolls the spine to that side, and the air tuck lifts the knees.
void applyRidingPose(const RidingPoseState& state, const RidingPoseSettings& s,
                     const RidingPoseBones& bones, Quat characterRotation);

}  // namespace tg
