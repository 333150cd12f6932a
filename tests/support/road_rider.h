#pragma once
// A player on the endless road: holds the throttle, looks at the road ahead as it is drawn
// (the lane marks on the tiles, the cones and barriers on them, the cars) and turns the phone
// like a steering wheel to keep to the right lane, moving over to pass what blocks it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/runner/game_runtime.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"
#include "game/road/vehicle_script.h"

namespace tg::testing {

class RoadRider {
 public:
  explicit RoadRider(GameRuntime& game) : game_(game) {}

  void start() { game_.scene().find("Accel")->get<Button>()->pointerDown(); }

  // Before each frame: looks again every fifth frame and steers every frame.
  void step() {
    if (steps_++ % 5 == 0) look();
    steer();
  }

  // Rides for `seconds` in physics-step frames.
  template <class Each>
  void ride(double seconds, Each&& eachSecond) {
    const int steps = static_cast<int>(seconds * 50 + 0.5);
    for (int i = 1; i <= steps; ++i) {
      step();
      game_.frames(1);
      if (i % 50 == 0) eachSecond(i / 50);
    }
  }
  void ride(double seconds) {
    ride(seconds, [](int) {});
  }

  // The point to ride at: the right lane's next mark some 10 m ahead, shifted across the road
  // to the first line that nothing blocks for the next 40 m.
  void look();
  // Turns the phone towards that point (none yet: held level).
  void steer();

 private:
  struct Hazard {
    Vec3 at;
    float halfWidth;
  };
  Scene& scene() { return game_.scene(); }
  Object* bike() {
    if (!bike_) bike_ = refTo(scene().find("mopo"));
    return bike_.get();
  }

  GameRuntime& game_;
  Ref<Object> bike_;
  Vec3 target_;
  bool aiming_ = false;
  long steps_ = 0;
};

inline void RoadRider::look() {
  Object* b = bike();
  if (!b) return;
  std::vector<Object*> marks;
  std::vector<Hazard> hazards;
  scene().forEachObject([&](Object* o) {
    const std::string& n = o->name();
    if (n == "laneR1") marks.push_back(o);
    else if (n == "cone") hazards.push_back({o->position(), 0.6f});
    else if (n == "barrier") hazards.push_back({o->position(), 1.2f});
    else if (o->get<vehicleScript>()) hazards.push_back({o->position(), 1.3f});
  });
  // The lane mark nearest the bike tells where the road is and which way it runs; the
  // point to ride at is the mark 9..25 m further along it.
  Object* here = nullptr;
  float nearest = 1e9f;
  for (Object* m : marks)
    if (float d = distance(m->position(), b->position()); d < nearest) {
      nearest = d;
      here = m;
    }
  Object* next = nullptr;
  float soonest = 1e9f;
  for (Object* m : here ? marks : std::vector<Object*>{}) {
    Vec3 d = m->position() - here->position();
    float ahead = dot(d, here->forward()) + dot(here->position() - b->position(), here->forward());
    if (ahead > 9 && ahead < soonest && d.length() < 30) {
      soonest = ahead;
      next = m;
    }
  }
  aiming_ = next != nullptr;
  if (!next) return;
  const Vec3 across = next->right();
  const Vec3 along = next->forward();
  for (float offset : {0.0f, 1.5f, -4.0f, -1.0f}) {
    bool clear = true;
    for (const Hazard& h : hazards) {
      Vec3 d = h.at - b->position();
      float ahead = dot(d, along);
      float side = dot(h.at - next->position(), across) - offset;
      if (ahead > -3 && ahead < 40 && std::fabs(side) < h.halfWidth + 0.9f) clear = false;
    }
    if (clear) {
      target_ = next->position() + across * offset;
      return;
    }
  }
  target_ = next->position();
}

inline void RoadRider::steer() {
  Object* b = bike();
  Input* in = game_.ctx().input;
  if (!b || !in) return;
  Vec3 a = in->acceleration();
  a.y = 0;
  if (!aiming_) {  // nothing drawn ahead yet (still on the world piece): ride straight on
    in->setAcceleration(a);
    return;
  }
  Vec3 local = b->inverseTransformPoint(target_);
  float bearing = std::atan2(local.x, std::max(local.z, 1.0f)) * kRad2Deg;
  a.y = -std::clamp(bearing / 15.0f, -1.0f, 1.0f) * 0.45f;  // clockwise, to the right, pulls y negative
  in->setAcceleration(a);
}

}  // namespace tg::testing
