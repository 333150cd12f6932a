#pragma once
#include "engine/content/reflect_fwd.h"

namespace tg {

// Long rides leave single-precision positions coarse (3 cm steps at 290 km). Once the rider is
// more than shiftBeyond metres from the origin across the ground, the whole world moves back
// by the rider's horizontal offset in one frame: objects (and with them their physics bodies),
// particles, trails and the road's own remembered points, so neither the player nor the
// distance counter can tell.
class floatingorigin : public Component {
 public:
  float shiftBeyond = 2000;
  Ref<Object> mopo;
  int shifts = 0;

  void lateUpdate() override;
  // Moves everything in the scene by d.
  void shiftWorld(Vec3 d);
  static void reflect(TypeBuilder<floatingorigin>& t);
};

}  // namespace tg
