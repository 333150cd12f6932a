#pragma once
// Internal to the physics module: the wheel colliders' step (equations in docs/physics.md).
#include "engine/physics/detail/world_impl.h"

namespace tg::physics_detail {

// Slip denominators never drop below this speed, so slip is defined at standstill.
constexpr float kSlipFloor = 1.0f;
// Below kHoldFull of contact speed the tyre holds like static friction (no creep when parked),
// fading to the plain slip curve at kHoldSpeed.
constexpr float kHoldFull = 0.05f;
constexpr float kHoldSpeed = 0.5f;
constexpr int kWheelIterations = 8;

// Casts every wheel, solves suspension and tyre impulses per body and writes them into the
// bodies' velocities for the coming Bullet step.
void runWheels(PhysicsWorld::Impl& world, float dt);

}  // namespace tg::physics_detail
