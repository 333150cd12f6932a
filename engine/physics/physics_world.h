#pragma once
#include <memory>

#include "engine/core/scene.h"
#include "engine/physics/physics_types.h"

namespace tg {

class Collider;
class Joint;
class Rigidbody;
class WheelCollider;
class Physics2D;

// The scene's simulation, created the first time a physics component wakes in the scene.
// Each fixed step: apply what game code changed (moved objects, new or removed components,
// settings), run the wheel colliders, step Bullet once by 0.02 s, write poses back, then
// deliver contact and trigger callbacks to the components of both objects.
class PhysicsWorld : public SceneSystem {
 public:
  static constexpr float kStep = 0.02f;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The scene's world, created on first use.
  static PhysicsWorld& of(Scene& scene);
  // The scene's world if it has one.
  static PhysicsWorld* find(const Scene& scene);

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // Closest hit from origin along dir within maxDist. Sees every change game code made so far.
  bool raycast(Vec3 origin, Vec3 dir, float maxDist, RaycastHit& hit,
               const RaycastOptions& options = {});

  // Collider shapes with world poses and wheel casts as segments, for a debug overlay.
  PhysicsDebugView debugView() const;

  long stepCount() const;
  // Brings the simulation up to date with the scene without stepping.
  void sync();
  // One step as the frame loop runs it (tests and tools drive it directly).
  void step();

  Physics2D& world2d();

  // SceneSystem.
  void fixedStep(Scene&) override;
  void beforeUpdate(Scene&) override;
  void objectRemoving(Object& root) override;
  void componentRemoving(Component& c) override;

  // Components register themselves while they are enabled.
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void colliderChanged(Collider& c);
  void addWheel(WheelCollider& w);
  void removeWheel(WheelCollider& w);
  void addJoint(Joint& j);
  void removeJoint(Joint& j);
  void jointChanged(Joint& j);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tg
