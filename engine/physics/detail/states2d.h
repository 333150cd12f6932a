#pragma once
// Internal to the physics module: the Box2D objects behind the 2D components.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/physics/physics2d.h"

namespace tg::physics_detail {

struct Collider2DState;

struct Body2DState {
  Rigidbody2D* rb = nullptr;
  uint64_t id = 0;
  b2Body* body = nullptr;
  std::vector<Collider2DState*> colliders;
  unsigned long poseVersion = ~0ul;
  bool settingsDirty = true;
  bool massDirty = true;
  Vec3 preStepVelocity;
  int depth = 0;
};

struct Collider2DState {
  Collider2D* col = nullptr;
  uint64_t id = 0;
  Body2DState* owner = nullptr;
  b2Body* ownBody = nullptr;  // a static body of its own when no Rigidbody2D holds it
  b2Fixture* fixture = nullptr;
  unsigned long poseVersion = ~0ul;
  bool dirty = true;
  // Where the fixture sits in its body: offset in metres and angle in radians.
  float x = 0, y = 0, angle = 0, sx = 1, sy = 1;
};

struct Joint2DState {
  Joint2D* joint = nullptr;
  uint64_t id = 0;
  b2Joint* handle = nullptr;
  Body2DState* a = nullptr;
  Body2DState* b = nullptr;
  bool dirty = true;
};

}  // namespace tg::physics_detail
