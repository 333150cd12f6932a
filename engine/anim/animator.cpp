/*
 * Poses a rider rig in layers on each late update: owned bones return to rest, the riding pose
 * goes on, an active clip player adds its clip, listeners set goals, and two-bone IK pulls the
 * limbs toward them. The first use binds the rig and caches its bones; rebind repeats that after a
 * model change. Goal weights are cleared after the solve, so listeners have to set them again each
 * frame.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/anim/rider_clip_player.h"
#include "engine/anim/two_bone_ik.h"
#include "engine/content/registry.h"
#include "engine/core/context.h"

namespace tg {

Animator::Animator()
    : bones{" Pelvis",   " Main2",     " Head",       " L UpperArm", " L ForeArm",
            " L Hand",   " R UpperArm", " R ForeArm", " R Hand",     " L Thigh",
            " L Calf",   " L Foot",    " R Thigh",    " R Calf",     " R Foot"},
      // Elbows point down, back and a little out; knees forward and a little out.
      leftArm{" L UpperArm", " L ForeArm", " L Hand", {-0.4f, -1, -0.6f}},
      rightArm{" R UpperArm", " R ForeArm", " R Hand", {0.4f, -1, -0.6f}},
      leftLeg{" L Thigh", " L Calf", " L Foot", {-0.2f, 0, 1}},
      rightLeg{" R Thigh", " R Calf", " R Foot", {0.2f, 0, 1}} {}

void Animator::reflect(TypeBuilder<Animator>& t) {
  t.field("bones", &Animator::bones)
      .field("leftArm", &Animator::leftArm)
      .field("rightArm", &Animator::rightArm)
      .field("leftLeg", &Animator::leftLeg)
      .field("rightLeg", &Animator::rightLeg)
      .field("pose", &Animator::pose)
      .field("floats", &Animator::floatDefaults)
      .field("bools", &Animator::boolDefaults)
      .op("rebind", &Animator::rebind);
}

const LimbChain& Animator::chain(Goal g) const {
  switch (g) {
    case Goal::LeftHand: return leftArm;
    case Goal::RightHand: return rightArm;
    case Goal::LeftFoot: return leftLeg;
    case Goal::RightFoot: break;
  }
  return rightLeg;
}

Rig& Animator::rig() {
  if (!bound_) bind();
  return rig_;
}

void Animator::rebind() {
  rig_.setRoot(nullptr);
  bound_ = false;
  bind();
}

bool Animator::owns(const RigBone* b) const {
  return std::find(owned_.begin(), owned_.end(), b) != owned_.end();
}

Object* Animator::bone(std::string_view name) {
  RigBone* b = rig().bone(name);
  return b ? b->get() : nullptr;
}

void Animator::bind() {
  bound_ = true;
  rig_.setRoot(&object());
  owned_.clear();
  // Limb and pose bones usually appear in the bones list as well, so repeats are dropped. A name
  // the rig does not find is kept out of owned_, but its null still goes into the chain, where
  // solveGoals checks for it.
  auto own = [&](const std::string& name) {
    RigBone* b = rig_.bone(name);
    if (b && std::find(owned_.begin(), owned_.end(), b) == owned_.end()) owned_.push_back(b);
    return b;
  };
  for (const std::string& n : bones) own(n);
  for (int g = 0; g < kIkGoalCount; ++g) {
    const LimbChain& c = chain(static_cast<Goal>(g));
    chains_[static_cast<size_t>(g)] = {own(c.upper), own(c.lower), own(c.end)};
  }
  own(pose.pelvisBone);
  own(pose.spineBone);
  own(pose.headBone);
  // Sorting by depth puts parents ahead of children for resetPose; bones of equal depth keep the
  // order they were listed in.
  std::stable_sort(owned_.begin(), owned_.end(),
                   [](const RigBone* a, const RigBone* b) { return a->depth < b->depth; });
  poseState_ = {};
}

void Animator::start() {
  if (!bound_) bind();
}

// Weights set before switching off must not pull the limbs when the animator is enabled again.
void Animator::onDisable() { clearWeights(); }

void Animator::lateUpdate() {
  if (!bound_) bind();
  resetPose();
  RidingPoseInputs in{getFloat("speed"), getFloat("right"), getBool("grounded")};
  poseState_.advance(pose, in, ctx().time.deltaTime);
  applyRidingPose(poseState_, pose, poseBones(), object().rotation());
  // The clip goes over the riding pose and before IK, so goals act on the combined result. The
  // player's own lateUpdate does nothing while this animator is active, so the clip is applied
  // once.
  if (auto* clips = object().get<RiderClipPlayer>(); clips && clips->isActiveAndEnabled())
    clips->applyPose();
  if (!callListeners()) return;
  solveGoals();
  clearWeights();
}

void Animator::resetPose() {
  for (RigBone* b : owned_) b->restore();
}

RidingPoseBones Animator::poseBones() {
  auto get = [&](const std::string& name) {
    RigBone* b = rig_.bone(name);
    return b ? b->get() : nullptr;
  };
  // The values fill the struct by position, so this order has to match its fields. Bones that were
  // not found are passed as null.
  return {get(pose.pelvisBone), get(pose.spineBone), get(pose.headBone), get(leftLeg.upper),
          get(leftLeg.lower),   get(rightLeg.upper),  get(rightLeg.lower)};
}

bool Animator::callListeners() {
  // By index: a listener may add components while we walk the list.
  const auto& list = object().components();
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i].get();
    if (c == this || c->destroyPending() || !c->isActiveAndEnabled()) continue;
    if (auto* l = dynamic_cast<AnimatorIkListener*>(c)) l->onAnimatorIK(*this);
    if (!isActiveAndEnabled()) return false;  // switched off: the bones are the caller's now
  }
  return true;
}

void Animator::solveGoals() {
  Quat character = object().rotation();
  for (int g = 0; g < kIkGoalCount; ++g) {
    const GoalState& s = goals_[static_cast<size_t>(g)];
    if (s.positionWeight <= 0 && s.rotationWeight <= 0) continue;
    const ChainBones& cb = chains_[static_cast<size_t>(g)];
    Object* upper = cb.upper ? cb.upper->get() : nullptr;
    Object* lower = cb.lower ? cb.lower->get() : nullptr;
    Object* end = cb.end ? cb.end->get() : nullptr;
    // A limb with a missing bone is skipped whole, including its rotation goal.
    if (!upper || !lower || !end) continue;
    if (s.positionWeight > 0) {
      // The weight moves the target rather than the joints: with the hand at x = 0, the goal at x
      // = 4 and a weight of 0.25, the solver reaches for x = 1. The bend hint is turned from
      // character space to world space.
      Vec3 target = lerp(end->position(), s.position, s.positionWeight);
      applyTwoBoneIk(*upper, *lower, *end, target, character * chain(static_cast<Goal>(g)).bendHint);
    }
    // Rotation comes after the position solve, because turning the upper and lower bones can carry
    // the end bone along and would spoil a rotation set earlier.
    if (s.rotationWeight > 0) end->setRotation(slerp(end->rotation(), s.rotation, s.rotationWeight));
  }
}

void Animator::clearWeights() {
  for (GoalState& s : goals_) s.positionWeight = s.rotationWeight = 0;
}

void LimbChain::reflect(RecordBuilder<LimbChain>& b) {
  b.field("upper", &LimbChain::upper).field("lower", &LimbChain::lower).field("end", &LimbChain::end)
      .field("bendHint", &LimbChain::bendHint);
}

}  // namespace tg
