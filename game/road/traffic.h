#pragma once
// World dressing of the riding worlds: a car that runs along z and is dropped once passed,
// the variant pickers that follow the graphics level, and the city traffic spawner.
#include "engine/content/reflect_fwd.h"
#include "engine/core/routine.h"

namespace tg {

class Rigidbody;

// A physics car (or motorbike) pushing along its forward axis up to a cap that depends on the
// player's bike; dropped once the rider is well past it or far behind it.
class endlesscar2 : public Component {
 public:
  Ref<Object> mopo;
  int ready = 0;
  int mopo1 = 0;
  float maxspeed = 14;
  float speed = 0;
  int isbike = 0;
  Ref<Rigidbody> mybody;

  static constexpr float kPush = 19000;
  static float capFor(int isbike, int bike) { return isbike == 1 ? 250.0f : bike < 10 ? 60.0f : 120.0f; }

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter(const Collision& c) override;
  Routine findparts();
  void Updateposition();
  static void reflect(TypeBuilder<endlesscar2>& t);

 private:
  void spin(int child);
};

// A car in a challenge world's lane, sliding along its own right axis each step (lane 0 the
// fastest; world 8 a little slower) and dropped once the rider is 10 m past it.
class challengecar : public Component {
 public:
  Ref<Object> mopo;
  int ready = 0;
  int kaista = 0;
  float minus = 0;
  int maa = 0;

  static float stepFor(int lane, float minus) { return minus + (lane == 0 ? -0.7f : lane == 1 ? -0.45f : -0.4f); }

  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(const Collision& c) override;
  Routine findparts(double after);
  static void reflect(TypeBuilder<challengecar>& t);
};

// Variant pickers: one of the first `count` children is switched on (`randomautot` and
// `randomjutut` only at graphics levels 1 and 3).
class randomautot : public Component {
 public:
  int random = 0;
  void start() override { checknow(); }
  void checknow();
  static void reflect(TypeBuilder<randomautot>& t);
};

class randomjutut : public Component {
 public:
  int random = 0;
  void start() override { checknow(); }
  void checknow();
  static void reflect(TypeBuilder<randomjutut>& t);
};

class randommotor : public Component {
 public:
  int random = 0;
  void start() override { checknow(); }
  void checknow();
  static void reflect(TypeBuilder<randommotor>& t);
};

// City traffic on demand, with a 3000-step cool-down after each car.
class enemyspawner : public Component {
 public:
  TemplateRef normalcar, normalcar2;
  int moneskonumero = 0;
  int tiet2 = 0;
  int mytimer = 0;
  bool cooling = false;

  static constexpr int kCoolDownSteps = 3000;

  void fixedUpdate() override;
  void spawnnow();
  // The car for a draw a in {0, 1, 2}; 2 spawns nothing.
  void spawnFor(int a);
  void enablenow() {}
  static void reflect(TypeBuilder<enemyspawner>& t);
};

}  // namespace tg
