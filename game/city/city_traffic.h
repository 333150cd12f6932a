#pragma once
// The city's and the side-on worlds' own traffic: cars that leapfrog the rider along x, a lane
// car of the challenge worlds, a car on a path animation, and the switches that show a city
// block near the rider and the daily-event dressing.
#include <vector>

#include "engine/content/binding.h"
#include "engine/content/reflect_fwd.h"
#include "engine/core/routine.h"

namespace tg {

class PathPlayer;

namespace citytraffic {
// Spins children `which` of `parent` about their own x axis (or z) by `degrees`.
void spinWheels(Object* parent, std::initializer_list<int> which, float degrees, bool aboutZ = false);
// car2's step along its right axis for the player's bike index.
float car2Step(int bike);
// Where a leapfrogging car goes, or nothing: `car` when the rider is 20 past it jumps 350 ahead,
// `car2` when the rider is 50 behind it jumps 350 behind the rider, `car2b` when the rider is
// 50 past it jumps 350 ahead of the rider.
bool carJumps(float riderX, float carX, float& to);
bool car2Jumps(float riderX, float carX, float& to);
bool car2bJumps(float riderX, float carX, float& to);
}  // namespace citytraffic

// Runs along its right axis at 25 a second and jumps 350 ahead once the rider is 20 past it.
class car : public Component {
 public:
  Ref<Object> mopo;
  int ready = 0;
  static constexpr float kSpeed = 25;
  void start() override;
  void update() override;
  static void reflect(TypeBuilder<car>& t);
};

// Slides along its right axis each step at a pace set by the player's bike, and is put back
// 350 behind the rider once it has run 50 ahead of it.
class car2 : public Component {
 public:
  Ref<Object> mopo;
  int ready = 0;
  int mopo1 = 0;
  void start() override;
  void fixedUpdate() override;
  virtual void recycle();
  static void reflect(TypeBuilder<car2>& t);
};

// car2 the other way round: put 350 ahead of the rider once it has fallen 50 behind.
class car2b : public car2 {
 public:
  void recycle() override;
  static void reflect(TypeBuilder<car2b>& t);
};

// A challenge lane car without the contact pause: 0.3 a step along its right axis.
class challengecar2 : public Component {
 public:
  Ref<Object> mopo;
  int ready = 0;
  static constexpr float kStep = -0.3f;
  void start() override;
  void fixedUpdate() override;
  Routine findparts();
  static void reflect(TypeBuilder<challengecar2>& t);
};

// A car on its path animation, playing only while the rider is within 150.
class animcar : public Component {
 public:
  int isgoing = 0;
  float distancee = 0;
  Ref<Object> mopo;
  float animationstartposition = 0;
  Ref<PathPlayer> animator;
  int ready2 = 1;
  static constexpr float kPlaysWithin = 150;
  static bool playsAt(float distance) { return distance < kPlaysWithin; }
  void start() override;
  void fixedUpdate() override;
  void check();
  static void reflect(TypeBuilder<animcar>& t);
};

// A city block: `activenow` shows its first child and from then on hides it once the rider
// is more than 1000 away.
class cityparent : public Component {
 public:
  int isactivated = 0;
  static constexpr float kHideBeyond = 1000;
  static bool hides(float distance) { return distance > kHideBeyond; }
  void activenow();
  void check();
  static void reflect(TypeBuilder<cityparent>& t);

 private:
  bool checking_ = false;
};

// Shows its first child in the daily-event world (world number 0 or below).
class townmaster : public Component {
 public:
  static bool shows(int maa) { return maa <= 0; }
  void start() override;
  static void reflect(TypeBuilder<townmaster>& t);
};

// A trigger volume that fires its bindings when the rider's bike enters it.
class citytrigger : public Component {
 public:
  std::vector<Binding> onEnter;
  void onTriggerEnter(const TriggerHit& hit) override;
  static void reflect(TypeBuilder<citytrigger>& t);
};

// True when `o` is the rider's bike "mopo" or one of its parts.
bool partOfRider(const Object* o);

}  // namespace tg
