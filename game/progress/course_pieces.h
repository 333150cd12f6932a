#pragma once
// Small pieces that belong to the course rather than the rider.
#include "engine/content/reflect_fwd.h"

namespace tg {

// Road-piece leapfrog: once the bike is 200 m past it along x, its parent jumps 1199 m ahead, so
// a chain of pieces keeps reappearing in front of the rider.
class tarkastuspiste : public Component {
 public:
  Ref<Object> mopo;
  int ready = 0;

  static constexpr float kBehind = 200;
  static constexpr float kJump = 1199;

  void start() override;
  void update() override;
  static void reflect(TypeBuilder<tarkastuspiste>& t);
};

// Pinned marker: held at (0, 1, 0), upright, keeping its heading.
class tyontopiste : public Component {
 public:
  Ref<Object> mopo;  // the scene object "helmet"
  int ready = 0;

  void start() override;
  void update() override;
  static void reflect(TypeBuilder<tyontopiste>& t);
};

// Only marks an object in the scene.
class savepoint : public Component {
 public:
  static void reflect(TypeBuilder<savepoint>&) {}
};

}  // namespace tg
