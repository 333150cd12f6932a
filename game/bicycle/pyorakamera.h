#pragma once
// The bicycle scene's camera: from the side and a little behind, where a wheelie and a flip
// read best. It keeps to the wreck after a crash.
#include "engine/content/reflect_fwd.h"
#include "engine/core/math.h"

namespace tg {

class pyorakamera : public Component {
 public:
  Vec3 offset{3.2f, 1.3f, -2.2f};  // from the bike, in scene axes
  float follow = 6;  // how fast it catches up, per second
  void lateUpdate() override;
  static void reflect(TypeBuilder<pyorakamera>& t);

 private:
  bool placed_ = false;
};

}  // namespace tg
