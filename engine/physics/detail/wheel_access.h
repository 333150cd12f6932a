#pragma once
// Internal to the physics module: the wheel colliders' solver state, which only the world writes.
#include "engine/physics/wheel_collider.h"

namespace tg::physics_detail {

struct WheelAccess {
  using Sim = WheelCollider::Sim;
  static Sim& sim(WheelCollider& w) { return w.sim_; }
  static const Sim& sim(const WheelCollider& w) { return w.sim_; }
  static void setSpin(WheelCollider& w, float radiansPerSecond) { w.spin_ = radiansPerSecond; }
  // The hit is kept from the last grounded step while the wheel is in the air.
  static void setGround(WheelCollider& w, bool grounded, WheelHit hit) {
    w.grounded_ = grounded;
    if (grounded) w.hit_ = std::move(hit);
  }
};

using WheelSim = WheelAccess::Sim;
inline WheelSim& sim(WheelCollider& w) { return WheelAccess::sim(w); }
inline const WheelSim& sim(const WheelCollider& w) { return WheelAccess::sim(w); }

}  // namespace tg::physics_detail
