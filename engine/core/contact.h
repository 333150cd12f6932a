#pragma once
// What a component learns when its colliders touch something. The physics layer fills these;
// core only carries them so game components can override the callbacks.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tg {

class Object;
class Component;

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  // points from the other collider towards this one
  float separation = 0;
};

struct Collision {
  Ref<Object> other;           // the other collider's object
  Ref<Component> otherCollider;
  Ref<Object> otherBody;       // object of the other rigid body, if any
  std::string otherTag;
  std::vector<ContactPoint> contacts;
  Vec3 relativeVelocity;
};

struct TriggerHit {
  Ref<Object> other;
  Ref<Component> otherCollider;
  std::string otherTag;
};

}  // namespace tg
