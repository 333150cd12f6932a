/*
 * Turns speed, sideways input and ground contact into eased amounts and lays them on the bones as
 * rotations. advance moves the amounts towards their targets, and applyRidingPose then reads them
 * without changing them. The rotations add to whatever the bones hold, so the bones must be back
 * in a base pose before each call or the offsets pile up.
 */
#include "engine/anim/riding_pose.h"

#include <cmath>

#include "engine/anim/rig.h"
#include "engine/content/codec.h"

namespace tg {
namespace {

float ease(float current, float target, float k) { return current + (target - current) * k; }

void turn(Object* bone, Quat character, float pitch, float roll) {
  if (!bone || (pitch == 0 && roll == 0)) return;
  rotateInCharacterSpace(*bone, character, Quat::euler(pitch, 0, roll));
}

}  // namespace

void RidingPoseState::advance(const RidingPoseSettings& s, const RidingPoseInputs& in, float dt) {
  float leanTarget =
      s.fullLeanSpeed > 0 ? clamp01(in.speed / s.fullLeanSpeed) * s.maxLean : 0.0f;
  float sideTarget = clampf(in.right, -1, 1) * s.sideLean;
  float airTarget = in.grounded ? 0.0f : 1.0f;
  // The exponential keeps easing independent of frame rate: with smoothing 8 and dt 1/60, k is
  // about 0.125, and two half steps towards a fixed target land where one whole step does.
  float k = (!primed || s.smoothing <= 0) ? 1.0f : 1.0f - std::exp(-s.smoothing * dt);
  lean = ease(lean, leanTarget, k);
  side = ease(side, sideTarget, k);
  air = ease(air, airTarget, k);
  primed = true;
}

void applyRidingPose(const RidingPoseState& st, const RidingPoseSettings& s,
                     const RidingPoseBones& b, Quat character) {
  // Positive x pitches forward (down); negative z rolls the top of the body to the right.
  turn(b.pelvis, character, st.lean * 0.4f, 0);
  // Where the spine hangs below the pelvis the shares add up: lean 10 gives 4 + 6 degrees, and a
  // head below them takes 5 back.
  turn(b.spine, character, st.lean * 0.6f, -st.side);
  turn(b.head, character, -st.lean * 0.5f, st.side * 0.5f);
  float tuck = st.air * s.airTuck;
  turn(b.leftThigh, character, -tuck, 0);
  turn(b.rightThigh, character, -tuck, 0);
  // At full tuck with airTuck 25 the thigh turns by -25 and the calf by +37.5.
  turn(b.leftCalf, character, tuck * 1.5f, 0);
  turn(b.rightCalf, character, tuck * 1.5f, 0);
}

void RidingPoseSettings::reflect(RecordBuilder<RidingPoseSettings>& b) {
  b.field("pelvisBone", &RidingPoseSettings::pelvisBone)
      .field("spineBone", &RidingPoseSettings::spineBone)
      .field("headBone", &RidingPoseSettings::headBone)
      .field("maxLean", &RidingPoseSettings::maxLean)
      .field("fullLeanSpeed", &RidingPoseSettings::fullLeanSpeed)
      .field("sideLean", &RidingPoseSettings::sideLean)
      .field("airTuck", &RidingPoseSettings::airTuck)
      .field("smoothing", &RidingPoseSettings::smoothing);
}

}  // namespace tg
