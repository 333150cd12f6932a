#pragma once
// The bicycle rider's hands on the grips and feet on the turning pedals.
#include "engine/anim/animator.h"
#include "engine/content/reflect_fwd.h"

namespace tg {

class pedalrider : public Component, public AnimatorIkListener {
 public:
  Ref<Object> leftHand, rightHand, leftFoot, rightFoot;
  void onAnimatorIK(Animator& a) override;
  static void reflect(TypeBuilder<pedalrider>& t);
};

}  // namespace tg
