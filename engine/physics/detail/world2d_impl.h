/*
 * Keeps a Box2D world beside state records for the 2D bodies, colliders and joints, each pointing
 * at its component. The dirty flags and pose versions tell sync() what has changed since the last
 * pass, so untouched records cost little. Bodies come before fixtures and fixtures before joints,
 * since each is built on the one before.
 */
#pragma once
// Internal to the physics module: the flat world's state, behind Physics2D.
#include <memory>
#include <vector>

#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/states.h"
#include "engine/physics/detail/states2d.h"

namespace tg {

namespace physics_detail {

// In radians, from where the rotated x axis points in the xy plane; tilt out of the plane is lost.
inline float angleOf(Quat q) {
  Vec3 r = q * Vec3::right();
  return std::atan2(r.y, r.x);
}

// Turns a rotation about the world z axis so its x axis lies at `angle` in the plane.
inline Quat withAngle(Quat q, float angle) {
  // Multiplying on the left turns about the world's z axis: from 30 to 90 degrees it applies 60.
  return Quat::angleAxis((angle - angleOf(q)) * kRad2Deg, Vec3::forward()) * q;
}

inline int depthOf(const Object& o) {
  int d = 0;
  for (const Object* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace physics_detail

struct Physics2D::Impl {
  explicit Impl(Scene& s) : scene(s) {}
  // Components hold raw pointers to these records, so they are cleared before the vectors free
  // them.
  ~Impl() {
    for (auto& j : joints) j->joint->setState(nullptr);
    for (auto& c : colliders) c->col->setState(nullptr);
    for (auto& b : bodies) b->rb->setState(nullptr);
  }

  Scene& scene;
  b2World world{b2Vec2(0, -9.81f)};
  uint64_t nextId = 1;
  std::vector<std::unique_ptr<physics_detail::Body2DState>> bodies;
  std::vector<std::unique_ptr<physics_detail::Collider2DState>> colliders;
  std::vector<std::unique_ptr<physics_detail::Joint2DState>> joints;
  bool topologyDirty = true;
  bool jointsDirty = true;
  b2Body* ground = nullptr;
  physics_detail::ContactTracker contacts;

  b2Body* groundBody();
  physics_detail::Body2DState* findOwner(const Object& o) const;
  void createBody(physics_detail::Body2DState& b);
  void dropFixture(physics_detail::Collider2DState& cs);
  void dropJoint(physics_detail::Joint2DState& js);
  void makeFixture(physics_detail::Collider2DState& cs, b2Body* holder);
  void updateCollider(physics_detail::Collider2DState& cs);
  void applySettings(physics_detail::Body2DState& b);
  void applyMass(physics_detail::Body2DState& b);
  void buildJoint(physics_detail::Joint2DState& js);
  void sync();
  void writeBack();
  void checkBreaks(float dt);
  physics_detail::ContactSide sideOf(b2Fixture* f) const;
  void collectContacts();
};

}  // namespace tg
