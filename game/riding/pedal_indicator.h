#pragma once
// The on-screen pedal: measures how far it was turned in the last 0.1 s and spins a wheel
// image by that much.
#include "engine/content/reflect_fwd.h"
#include "engine/core/math.h"

namespace tg {

class pedalgas : public Component {
 public:
  float speed = 0;  // distance moved during the last 0.1 s
  Vec3 lastPosition{0, 0, 0};
  Ref<Object> rotateympyraa;
  Ref<Object> sound1;

  void start() override;
  void polkeenyt();
  static void reflect(TypeBuilder<pedalgas>& t);
};

}  // namespace tg
