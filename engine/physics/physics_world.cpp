/*
 * Keeps the records that link physics components to Bullet objects, and routes scene events and
 * queries to the implementation. Adding, removing or changing a component mostly edits these
 * records and raises topologyDirty or jointsDirty; sync then brings the simulation up to date, and
 * raycast calls it first. Components hold raw pointers to records owned here, so a record's
 * pointer must be cleared before it is freed. Flat physics lives in a separate Physics2D, made on
 * first use.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/detail/wheel_access.h"
#include "engine/physics/wheel_collider.h"

namespace tg {

using namespace physics_detail;

PhysicsWorld::Impl::Impl(Scene& s) : scene(s) {
  // Gravity is applied with the other forces before each step (see integrate).
  world.setGravity(btVector3(0, 0, 0));
  // Static objects keep their bounds until they are moved by hand.
  world.setForceUpdateAllAabbs(false);
  // Clearing the random-order bit keeps the solver from shuffling its constraints, which helps
  // equal input give equal results.
  btContactSolverInfo& info = world.getSolverInfo();
  info.m_numIterations = 10;
  info.m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
}

// Order matters: constraints refer to bodies, so they go first, then collision objects and bodies
// leave the Bullet world. The components must still be alive here, because their state pointers
// are reset before the records are freed.
PhysicsWorld::Impl::~Impl() {
  for (auto& j : joints) dropJointConstraint(*j);
  for (auto& cs : colliders)
    if (cs->object && cs->objectInWorld) world.removeCollisionObject(cs->object.get());
  for (auto& b : bodies)
    if (b->body && b->inWorld) world.removeRigidBody(b->body.get());
  for (auto& j : joints) j->joint->setState(nullptr);
  for (auto& cs : colliders) cs->col->setState(nullptr);
  for (auto& b : bodies) b->rb->setState(nullptr);
  for (WheelCollider* w : wheels) physics_detail::sim(*w).active = false;
  joints.clear();
  bodies.clear();
  colliders.clear();
}

// Adding twice returns the existing record. Only the record is made here, not a Bullet body.
// Records are held by unique_ptr, so the raw pointer given to the component stays valid when the
// vector grows.
BodyState* PhysicsWorld::Impl::addBody(Rigidbody& rb) {
  if (rb.state()) return rb.state();
  auto b = std::make_unique<BodyState>();
  b->rb = &rb;
  b->id = nextId++;
  BodyState* raw = b.get();
  bodies.push_back(std::move(b));
  rb.setState(raw);
  topologyDirty = true;
  return raw;
}

// Everything that refers to the record is cut loose before it is erased: joints, trigger objects,
// the Bullet body and the colliders it held.
void PhysicsWorld::Impl::removeBody(Rigidbody& rb) {
  BodyState* b = rb.state();
  if (!b) return;
  for (auto& j : joints)
    if (j->a == b || j->b == b) {
      // The joint itself stays registered. It loses its constraint and both ends, and the dirty
      // flags have it looked at again later.
      dropJointConstraint(*j);
      j->a = j->b = nullptr;
      j->dirty = true;
      jointsDirty = true;
    }
  for (ColliderState* cs : b->triggers)
    if (cs->object && cs->objectInWorld) {
      world.removeCollisionObject(cs->object.get());
      cs->objectInWorld = false;
    }
  if (b->body && b->inWorld) {
    // Has to come before the removal, while the body is still in the world with its contacts.
    wakeTouching(b->body.get());
    world.removeRigidBody(b->body.get());
  }
  // Its colliders find a new holder (a body further up, or none) at the next sync; their
  // shapes outlive the compound that pointed at them.
  for (ColliderState* cs : b->solids) {
    cs->owner = nullptr;
    cs->childIndex = -1;
    cs->shapeDirty = true;
  }
  for (ColliderState* cs : b->triggers) {
    cs->owner = nullptr;
    cs->shapeDirty = true;
  }
  rb.setState(nullptr);
  // This frees the record, so b must not be used past this point.
  std::erase_if(bodies, [&](const std::unique_ptr<BodyState>& p) { return p.get() == b; });
  topologyDirty = true;
}

// The mesh cast is done once and kept; meshCollider is null for other shapes.
void PhysicsWorld::Impl::addCollider(Collider& c) {
  if (c.state()) return;
  auto cs = std::make_unique<ColliderState>();
  cs->col = &c;
  cs->meshCollider = dynamic_cast<MeshCollider*>(&c);
  cs->id = nextId++;
  c.setState(cs.get());
  colliders.push_back(std::move(cs));
  topologyDirty = true;
}

void PhysicsWorld::Impl::removeCollider(Collider& c) {
  ColliderState* cs = c.state();
  if (!cs) return;
  BodyState* owner = cs->owner;
  // Worked out before detach, so it sees the owner the collider had until now.
  bool solidOnBody = owner && !cs->trigger();
  detach(*cs);
  if (solidOnBody) retireShape(*cs);  // the body's compound points at it until rebuilt
  c.setState(nullptr);
  std::erase_if(colliders, [&](const std::unique_ptr<ColliderState>& p) { return p.get() == cs; });
  topologyDirty = true;
}

// Wheels are listed by plain pointer and not owned, so removal only clears the active mark and
// drops the pointer.
void PhysicsWorld::Impl::removeWheel(WheelCollider& w) {
  physics_detail::sim(w).active = false;
  std::erase(wheels, &w);
  topologyDirty = true;
}

// Starts the physics clock at the scene's current time, so a world created late does not begin at
// zero.
PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {
  impl_->physicsTime = scene.ctx().time.time;
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(Scene& scene) {
  if (PhysicsWorld* w = scene.system<PhysicsWorld>()) return *w;
  auto w = std::make_unique<PhysicsWorld>(scene);
  // Taken before the move, which leaves w empty.
  PhysicsWorld* raw = w.get();
  scene.addSystem(std::move(w));
  return *raw;
}

PhysicsWorld* PhysicsWorld::find(const Scene& scene) {
  return scene.system<PhysicsWorld>();
}

Vec3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}
// Sleeping bodies would go on resting under the old gravity, so each one that has a Bullet body is
// woken.
void PhysicsWorld::setGravity(Vec3 g) {
  impl_->gravity = g;
  for (auto& b : impl_->bodies)
    if (b->body) b->body->activate(true);
}

long PhysicsWorld::stepCount() const {
  return impl_->steps;
}
void PhysicsWorld::sync() {
  impl_->sync();
}
void PhysicsWorld::step() {
  impl_->step();
}

Physics2D& PhysicsWorld::world2d() {
  if (!impl_->world2d) impl_->world2d = std::make_unique<Physics2D>(impl_->scene);
  return *impl_->world2d;
}

void PhysicsWorld::fixedStep(Scene&) {
  impl_->step();
}
void PhysicsWorld::beforeUpdate(Scene&) {
  impl_->interpolate();
}

// The 3D components leave one by one, then the flat world gets the whole subtree in a single call.
void PhysicsWorld::objectRemoving(Object& root) {
  // Normally each component has left in its onDestroy; this catches any that did not.
  Scene::forEachComponentInSubtree(root, [this](Component& c) { componentRemoving(c); });
  if (impl_->world2d) impl_->world2d->objectRemoving(root);
}

// Sorts the component by type. One that matches no 3D type goes to the flat world only if that
// exists, so removing things never creates it.
void PhysicsWorld::componentRemoving(Component& c) {
  if (auto* rb = dynamic_cast<Rigidbody*>(&c))
    impl_->removeBody(*rb);
  else if (auto* col = dynamic_cast<Collider*>(&c))
    impl_->removeCollider(*col);
  else if (auto* w = dynamic_cast<WheelCollider*>(&c))
    impl_->removeWheel(*w);
  else if (auto* j = dynamic_cast<Joint*>(&c))
    impl_->removeJoint(*j);
  else if (impl_->world2d)
    impl_->world2d->componentRemoving(c);
}

void PhysicsWorld::addBody(Rigidbody& rb) {
  impl_->addBody(rb);
}
void PhysicsWorld::removeBody(Rigidbody& rb) {
  impl_->removeBody(rb);
}
void PhysicsWorld::addCollider(Collider& c) {
  impl_->addCollider(c);
}
void PhysicsWorld::removeCollider(Collider& c) {
  impl_->removeCollider(c);
}

void PhysicsWorld::colliderChanged(Collider& c) {
  if (ColliderState* cs = c.state()) {
    cs->shapeDirty = true;
    impl_->topologyDirty = true;
  }
}

// The active mark guards against listing a wheel twice. Ids come from the counter that bodies and
// colliders share, and a wheel added again gets a new one.
void PhysicsWorld::addWheel(WheelCollider& w) {
  if (physics_detail::sim(w).active) return;
  physics_detail::sim(w).active = true;
  physics_detail::sim(w).id = impl_->nextId++;
  impl_->wheels.push_back(&w);
  impl_->topologyDirty = true;
}

void PhysicsWorld::removeWheel(WheelCollider& w) {
  impl_->removeWheel(w);
}
void PhysicsWorld::addJoint(Joint& j) {
  impl_->addJoint(j);
}
void PhysicsWorld::removeJoint(Joint& j) {
  impl_->removeJoint(j);
}

// Clearing framed as well as setting dirty asks for the joint to be fitted to the present poses;
// removeBody sets dirty alone.
void PhysicsWorld::jointChanged(Joint& j) {
  if (JointState* js = j.state()) {
    js->dirty = true;
    js->framed = false;
    impl_->jointsDirty = true;
  }
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 dir, float maxDist, RaycastHit& hit,
                           const RaycastOptions& options) {
  // Applies pending changes first, so an object moved or added just before the call can be hit.
  impl_->sync();
  // A body that is not registered has no state, so nothing is ignored for it.
  const BodyState* ignore = options.ignoreBody ? options.ignoreBody->state() : nullptr;
  return impl_->raycast(origin, dir, maxDist, hit, ignore, options.ignoreTriggers);
}

}  // namespace tg
