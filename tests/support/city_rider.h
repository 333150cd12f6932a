#pragma once
// A player in the city: turns the phone like a steering wheel to follow the streets' shortest
// way (the city's navigation mesh) to a place, looking a few metres along it; holds the
// throttle, brakes before a corner, and when asked lifts the front wheel (tilts back) on the
// last straight metres.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/runner/game_runtime.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "game/road/navmesh.h"

namespace tg::testing {

// Length of a path of corners starting at `from`, across the ground.
inline float pathLength(Vec3 from, const std::vector<Vec3>& corners) {
  float total = 0;
  for (const Vec3& c : corners) {
    total += std::hypot(c.x - from.x, c.z - from.z);
    from = c;
  }
  return total;
}

class CityRider {
 public:
  explicit CityRider(GameRuntime& game) : game_(game) {}

  void towards(Vec3 to, bool wheelie = false) {
    to_ = to;
    aiming_ = true;
    wheelie_ = wheelie;
    steps_ = 0;
  }
  // The way's length from the bike, as last found.
  float left() const { return left_; }

  // Before each frame: finds the way again every tenth frame and steers every frame.
  void step() {
    Object* b = bike();
    if (!b || !aiming_) return;
    if (steps_++ % 10 == 0) look(*b);
    steer(*b);
    pace(*b);
  }

 private:
  Object* bike() {
    if (!bike_) bike_ = refTo(game_.scene().find("mopo"));
    return bike_.get();
  }
  void press(const char* key, bool down) {
    if (Input* in = game_.ctx().input) in->setKey(key, down);
  }
  void look(Object& b) {
    const NavMesh* mesh = NavWorld::of(game_.scene()).mesh();
    corners_ = mesh ? mesh->path(b.position(), to_) : std::vector<Vec3>{};
    if (corners_.empty()) corners_ = {to_};  // off the streets for a moment: straight at it
    left_ = pathLength(b.position(), corners_);
    turnIn_ = 1e9f;  // how far along the way the next corner of more than 30 degrees is
    Vec3 from = b.position();
    float along = 0;
    for (size_t k = 0; k + 1 < corners_.size(); ++k) {
      Vec3 in = corners_[k] - from;
      const Vec3 out = corners_[k + 1] - corners_[k];
      along += std::hypot(in.x, in.z);
      if (k == 0 && std::hypot(in.x, in.z) < 1) in = b.forward();  // the way starts under the bike
      const float turn = std::fabs(std::remainder(std::atan2(out.x, out.z) - std::atan2(in.x, in.z), 2 * kPi));
      if (turn > 30 * kDeg2Rad) {
        turnIn_ = along;
        break;
      }
      from = corners_[k];
    }
  }
  // Fast on the straights, slow enough at a corner for the tightest turn the street allows;
  // the front wheel up on the last straight metres when asked.
  void pace(Object& b) {
    const Rigidbody* body = b.get<Rigidbody>();
    const float speed = body ? body->velocity().length() : 0.0f;
    const float allowed = std::sqrt(kCornerSpeed * kCornerSpeed + 2 * kBraking * std::max(0.0f, turnIn_ - 8));
    const bool up = wheelie_ && left_ < kWheelieFor && turnIn_ > left_;
    press("w", up || speed < allowed);
    press("s", !up && speed > allowed + 1.5f);
    press("a", up);
  }
  // The point `kAhead` metres along the way (or its end).
  Vec3 aimPoint(Vec3 from) const {
    float left = kAhead;
    for (const Vec3& c : corners_) {
      const float d = std::hypot(c.x - from.x, c.z - from.z);
      if (d >= left) return from + (c - from) * (left / d);
      left -= d;
      from = c;
    }
    return corners_.back();
  }
  void steer(Object& b) {
    Input* in = game_.ctx().input;
    if (!in) return;
    const Vec3 local = b.inverseTransformPoint(aimPoint(b.position()));
    const float bearing = std::atan2(local.x, std::max(local.z, 0.5f)) * kRad2Deg;
    Vec3 a = in->acceleration();
    a.y = -std::clamp(bearing / 20.0f, -1.0f, 1.0f) * 0.45f;  // clockwise, to the right, pulls y negative
    in->setAcceleration(a);
  }

  static constexpr float kAhead = 14;  // about the tightest turn's radius
  static constexpr float kCornerSpeed = 9;   // m/s
  static constexpr float kBraking = 4;       // m/s each second
  static constexpr float kWheelieFor = 45;   // metres
  GameRuntime& game_;
  Ref<Object> bike_;
  Vec3 to_;
  std::vector<Vec3> corners_;
  float left_ = 1e9f, turnIn_ = 1e9f;
  bool aiming_ = false, wheelie_ = false;
  long steps_ = 0;
};

}  // namespace tg::testing
