/*
 * Pins the rider's limbs to four target objects on each IK pass. Targets are read afresh every
 * time, so the feet follow moving pedals. A limb without a target gets weight 0 and keeps its
 * animated pose; only positions are set, not rotations.
 */
#include "game/bicycle/pedal_rider.h"

#include "engine/content/registry.h"
#include "engine/core/object.h"

namespace tg {

void pedalrider::onAnimatorIK(Animator& a) {
  using G = IkGoal;
  const std::pair<G, Object*> goals[] = {{G::LeftHand, leftHand.get()},
                                         {G::RightHand, rightHand.get()},
                                         {G::LeftFoot, leftFoot.get()},
                                         {G::RightFoot, rightFoot.get()}};
  for (auto [goal, target] : goals) {
    a.setIKPositionWeight(goal, target ? 1.0f : 0.0f);
    if (target) a.setIKPosition(goal, target->position());
  }
}

void pedalrider::reflect(TypeBuilder<pedalrider>& t) {
  t.field("leftHand", &pedalrider::leftHand)
      .field("rightHand", &pedalrider::rightHand)
      .field("leftFoot", &pedalrider::leftFoot)
      .field("rightFoot", &pedalrider::rightFoot);
}

}  // namespace tg
