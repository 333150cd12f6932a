#pragma once
// A player in the city: turns the phone like a steering wheel to follow the streets' shortest
// way (the city's navigation mesh) to a place, looking a few metres along it; holds the
// throttle, brakes before a corner, and when asked lifts the front wheel (tilts back) on the
// last straight metres. The bike turns no tighter than a street is wide and cannot back up,
// so a way that starts behind it is ridden round a block instead (by a point ahead that
// leads on without turning back), and a bike that ran off the streets keeps to the way it
// last had rather than heading straight at the place through the buildings.
#include <algorithm>
#include <cmath>
#include <optional>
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
    via_.reset();
    corners_.clear();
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
    std::vector<Vec3> way = mesh ? mesh->path(b.position(), to_) : std::vector<Vec3>{};
    if (mesh && !way.empty() && startsBehind(b, way)) {
      if (!via_) via_ = turnRound(*mesh, b);
    } else if (!way.empty()) {
      via_.reset();
    }
    if (via_ && std::hypot(via_->x - b.position().x, via_->z - b.position().z) < 8) via_.reset();
    if (via_ && mesh) {
      way = mesh->path(b.position(), *via_);
      const std::vector<Vec3> on = mesh->path(*via_, to_);
      left_ = pathLength(b.position(), way) + pathLength(*via_, on);
      way.insert(way.end(), on.begin(), on.end());
    } else if (!way.empty()) {
      left_ = pathLength(b.position(), way);
    }
    if (!way.empty()) corners_ = std::move(way);
    else if (corners_.empty()) corners_ = {to_};  // never on the streets yet: straight at it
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
  // Whether a way's first leg points back past the bike's side.
  static bool startsBehind(Object& b, const std::vector<Vec3>& way) {
    for (const Vec3& c : way) {
      const Vec3 local = b.inverseTransformPoint(c);
      if (std::hypot(local.x, local.z) < 3) continue;
      return local.z < -0.3f * std::hypot(local.x, local.z);
    }
    return false;
  }
  // A point on the streets round about, reached by a way that starts ahead and left by one
  // that goes on to the place without turning back: the shortest such round.
  std::optional<Vec3> turnRound(const NavMesh& mesh, Object& b) const {
    std::optional<Vec3> best;
    float bestLength = 1e9f;
    for (float reach : {60.0f, 110.0f, 160.0f})
      for (int k = 0; k < 24; ++k) {
        const float a = static_cast<float>(k) * 2 * kPi / 24;
        const Vec3 v = b.position() + Vec3{std::sin(a) * reach, 0, std::cos(a) * reach};
        const std::vector<Vec3> there = mesh.path(b.position(), v);
        if (there.empty() || std::hypot(there.back().x - v.x, there.back().z - v.z) > 1 || startsBehind(b, there))
          continue;
        const std::vector<Vec3> on = mesh.path(v, to_);
        if (on.empty() || there.size() < 2) continue;
        const Vec3 in = v - there[there.size() - 2];
        const Vec3 out = on.front() - v;
        const Vec3 outFar = (std::hypot(out.x, out.z) < 3 && on.size() > 1) ? on[1] - v : out;
        if (in.x * outFar.x + in.z * outFar.z < 0) continue;  // turns back there
        const float length = pathLength(b.position(), there) + pathLength(v, on);
        if (length < bestLength) {
          bestLength = length;
          best = v;
        }
      }
    return best;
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
  std::optional<Vec3> via_;  // round a block, when the way starts behind the bike
  float left_ = 1e9f, turnIn_ = 1e9f;
  bool aiming_ = false, wheelie_ = false;
  long steps_ = 0;
};

}  // namespace tg::testing
