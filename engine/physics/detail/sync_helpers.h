#pragma once
// Internal to the physics module: small pieces shared by the sync passes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/detail/shapes.h"

namespace tg::physics_detail {

inline Frame worldFrame(const Object& o) {
  return {o.position(), o.rotation(), o.lossyScale()};
}

inline bool sameFrame(const Frame& a, const Frame& b) {
  return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

inline Vec3 absVec(Vec3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

inline btTransform childTransform(const ColliderState& cs, Vec3 com) {
  Frame f = shapeFrame(cs.local, cs.col->center());
  return toBt(f.position - com, f.rotation);
}

inline Vec3 freeLinear(int c) {
  return {c & RigidbodyConstraints::FreezePositionX ? 0.0f : 1.0f,
          c & RigidbodyConstraints::FreezePositionY ? 0.0f : 1.0f,
          c & RigidbodyConstraints::FreezePositionZ ? 0.0f : 1.0f};
}

// Rotation is frozen about the body's own axes (a bike facing +x that freezes its y and z
// still pitches). Bullet locks world axes, so each world axis that a frozen body axis points
// along is locked; with yaw and roll frozen those axes keep pointing the same way.
inline Vec3 freeAngular(int c, Quat bodyRotation) {
  const int bits[3] = {RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                       RigidbodyConstraints::FreezeRotationZ};
  const Vec3 local[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
  const Vec3 world[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
  Vec3 out = Vec3::one();
  float* f[3] = {&out.x, &out.y, &out.z};
  for (int i = 0; i < 3; ++i) {
    if (!(c & bits[i])) continue;
    Vec3 axis = bodyRotation * local[i];
    for (int w = 0; w < 3; ++w)
      if (std::fabs(dot(axis, world[w])) > 0.7071f) *f[w] = 0.0f;
  }
  return out;
}

// Bullet multiplies the two sides' values; storing square roots makes the product their
// geometric mean, so two 0.6 surfaces grip with 0.6, not 0.36.
inline float combinable(float v) {
  return std::sqrt(std::max(v, 0.0f));
}

template <class T>
void insertById(std::vector<T*>& list, T* item) {
  auto at = std::lower_bound(list.begin(), list.end(), item,
                             [](const T* a, const T* b) { return a->id < b->id; });
  list.insert(at, item);
}

}  // namespace tg::physics_detail
