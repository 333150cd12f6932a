#pragma once
// Spinning decorations. Their turns are per frame and do not follow the frame's length.
#include "engine/content/reflect_fwd.h"

namespace tg {

// Turns about its own axes by a mode: 11 fast about x, 0 slowly backwards about z, any other
// a little about y (22 also a degree per physics step).
class pyorii : public Component {
 public:
  int suunta = 0;
  static constexpr float kDegreesPerFrame = 0.02f;
  static Vec3 perFrame(int suunta);
  void update() override;
  void fixedUpdate() override;
  static void reflect(TypeBuilder<pyorii>& t);
};

// A tyre rolling in place.
class pyoriirengas : public Component {
 public:
  void update() override;
  static void reflect(TypeBuilder<pyoriirengas>&) {}
};

}  // namespace tg
