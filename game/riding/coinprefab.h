#pragma once
#include "engine/content/reflect_fwd.h"

namespace tg {

// Floating text that removes itself after `maxtime` physics steps; a creator may start
// `mytime` below zero to make it live longer.
class coinprefab : public Component {
 public:
  float mytime = 0;
  float maxtime = 50;
  void fixedUpdate() override;
  static void reflect(TypeBuilder<coinprefab>& t);
};

// An effect that removes its object after 200 physics steps.
class explosion : public Component {
 public:
  float mytimer = 0;
  void fixedUpdate() override;
  static void reflect(TypeBuilder<explosion>& t);
};

}  // namespace tg
