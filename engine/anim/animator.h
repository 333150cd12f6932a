#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_params.h"
#include "engine/anim/riding_pose.h"
#include "engine/anim/rig.h"
#include "engine/content/reflect_fwd.h"

namespace tg {

class Animator;
class RiderClipPlayer;

enum class IkGoal { LeftHand, RightHand, LeftFoot, RightFoot };
constexpr int kIkGoalCount = 4;

// Components on the animator's object that inherit this (next to Component) are asked for
// their IK goals every frame the animator runs, after the base pose and before solving.
class AnimatorIkListener {
 public:
  virtual ~AnimatorIkListener() = default;
  virtual void onAnimatorIK(Animator& animator) = 0;
};

// Three bones from a shoulder or hip to a hand or foot. The bend hint is a direction in the
// character's space (the animator's object) the elbow or knee points to.
struct LimbChain {
  std::string upper;
  std::string lower;
  std::string end;
  Vec3 bendHint;
  static void reflect(RecordBuilder<LimbChain>& b);
};

// Drives a rider rig: a procedural riding pose from float and bool parameters, an optional
// clip from a RiderClipPlayer on the same object, then two-bone IK for hands and feet. While
// disabled it touches no bone, so game code may pose the rig itself.
//
// Parameters read by the riding pose: float "speed", float "right" (-1..1), bool "grounded".
class Animator : public Component {
 public:
  using Goal = IkGoal;

  Animator();

  void setFloat(std::string_view name, float v) { floats_.set(name, v); }
  float getFloat(std::string_view name) const { return floats_.get(name, floatDefaults); }
  void setBool(std::string_view name, bool v) { bools_.set(name, v); }
  bool getBool(std::string_view name) const { return bools_.get(name, boolDefaults); }

  // Goals in world space. Weights are 0..1 and drop back to 0 after every solve, so a goal
  // holds only for the frames it is set in.
  void setIKPosition(Goal g, Vec3 worldPos) { goal(g).position = worldPos; }
  void setIKRotation(Goal g, Quat worldRot) { goal(g).rotation = worldRot; }
  void setIKPositionWeight(Goal g, float w) { goal(g).positionWeight = clamp01(w); }
  void setIKRotationWeight(Goal g, float w) { goal(g).rotationWeight = clamp01(w); }
  Vec3 getIKPosition(Goal g) const { return goal(g).position; }
  Quat getIKRotation(Goal g) const { return goal(g).rotation; }
  float getIKPositionWeight(Goal g) const { return goal(g).positionWeight; }
  float getIKRotationWeight(Goal g) const { return goal(g).rotationWeight; }

  // The rig, bound to this object on first use. Bones asked for here keep the rest pose the
  // animator resets to.
  Rig& rig();
  // Finds the bones again (after the model under the object was replaced); their current
  // pose becomes the rest pose.
  void rebind();
  // A bone of the rig by name, or null.
  Object* bone(std::string_view name);
  // Whether the animator resets this bone every frame.
  bool owns(const RigBone* b) const;

  void start() override;
  void lateUpdate() override;
  void onDisable() override;

  static void reflect(TypeBuilder<Animator>& t);

  // Bones the animator owns: reset to rest every frame before the pose is built.
  std::vector<std::string> bones;
  LimbChain leftArm, rightArm, leftLeg, rightLeg;
  RidingPoseSettings pose;
  std::vector<FloatParam> floatDefaults;
  std::vector<BoolParam> boolDefaults;

 private:
  struct GoalState {
    Vec3 position;
    Quat rotation;
    float positionWeight = 0;
    float rotationWeight = 0;
  };
  struct ChainBones {
    RigBone* upper = nullptr;
    RigBone* lower = nullptr;
    RigBone* end = nullptr;
  };

  GoalState& goal(Goal g) { return goals_[static_cast<size_t>(g)]; }
  const GoalState& goal(Goal g) const { return goals_[static_cast<size_t>(g)]; }
  const LimbChain& chain(Goal g) const;
  void bind();
  void resetPose();
  bool callListeners();  // false when a listener disabled the animator
  void solveGoals();
  void clearWeights();
  RidingPoseBones poseBones();

  Rig rig_;
  bool bound_ = false;
  std::vector<RigBone*> owned_;  // parents first
  std::array<ChainBones, kIkGoalCount> chains_{};
  std::array<GoalState, kIkGoalCount> goals_{};
  ParamTable<FloatParam> floats_;
  ParamTable<BoolParam> bools_;
  RidingPoseState poseState_;
};

}  // namespace tg
