// Bringing Bullet up to date with the scene: which colliders belong to which body, shapes,
// mass properties, flags and poses that game code changed.
#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/physics/detail/shapes.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/wheel_collider.h"

namespace tg {

using namespace physics_detail;

namespace physics_detail {

int groupMask(int group) {
  switch (group) {
    case kDynamic: return kDynamic | kKinematic | kStatic | kBodyTrigger | kStaticTrigger;
    case kKinematic: return kDynamic | kBodyTrigger | kStaticTrigger;
    case kStatic: return kDynamic | kBodyTrigger;
    case kBodyTrigger: return kDynamic | kKinematic | kStatic;
    case kStaticTrigger: return kDynamic | kKinematic;
    default: return 0;
  }
}

Frame BodyState::objectFrame() const {
  const btTransform& t = body->getWorldTransform();
  Quat r = fromBt(t.getRotation());
  return {fromBt(t.getOrigin()) - r * com, r, Vec3::one()};
}

Frame relativeFrame(const Object& o, const Object& root) {
  if (&o == &root) return {{}, {}, root.lossyScale()};
  if (!o.parent()) {
    Quat inv = root.rotation().inverse();
    return {inv * (o.position() - root.position()), inv * o.rotation(), o.lossyScale()};
  }
  return relativeFrame(*o.parent(), root).then({o.localPosition(), o.localRotation(), o.localScale()});
}

}  // namespace physics_detail

namespace {

Frame worldFrame(const Object& o) { return {o.position(), o.rotation(), o.lossyScale()}; }

bool sameFrame(const Frame& a, const Frame& b) {
  return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

Vec3 absVec(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

btTransform childTransform(const ColliderState& cs, Vec3 com) {
  Frame f = shapeFrame(cs.local, cs.col->center());
  return toBt(f.position - com, f.rotation);
}

Vec3 freeLinear(int c) {
  return {c & RigidbodyConstraints::FreezePositionX ? 0.0f : 1.0f,
          c & RigidbodyConstraints::FreezePositionY ? 0.0f : 1.0f,
          c & RigidbodyConstraints::FreezePositionZ ? 0.0f : 1.0f};
}

Vec3 freeAngular(int c) {
  return {c & RigidbodyConstraints::FreezeRotationX ? 0.0f : 1.0f,
          c & RigidbodyConstraints::FreezeRotationY ? 0.0f : 1.0f,
          c & RigidbodyConstraints::FreezeRotationZ ? 0.0f : 1.0f};
}

// Bullet multiplies the two sides' values; storing square roots makes the product their
// geometric mean, so two 0.6 surfaces grip with 0.6, not 0.36.
float combinable(float v) { return std::sqrt(std::max(v, 0.0f)); }

template <class T>
void insertById(std::vector<T*>& list, T* item) {
  auto at = std::lower_bound(list.begin(), list.end(), item,
                             [](const T* a, const T* b) { return a->id < b->id; });
  list.insert(at, item);
}

}  // namespace

BodyState* PhysicsWorld::Impl::findOwner(const Object& o) const {
  for (const Object* p = &o; p; p = p->parent())
    for (const auto& c : p->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->state() && !rb->destroyPending())
        return rb->state();
  return nullptr;
}

void PhysicsWorld::Impl::wakeTouching(btCollisionObject* co) {
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* other = nullptr;
    if (m->getBody0() == co) other = m->getBody1();
    else if (m->getBody1() == co) other = m->getBody0();
    if (other) const_cast<btCollisionObject*>(other)->activate(true);
  }
}

void PhysicsWorld::Impl::wakeWheeled() {
  for (auto& b : bodies)
    if (b->hasWheels && b->body) b->body->activate(true);
}

void PhysicsWorld::Impl::sync() {
  if (topologyDirty) resolveTopology();
  for (auto& cs : colliders) {
    unsigned long v = cs->col->object().poseVersion();
    bool meshChanged = false;
    if (auto* mc = dynamic_cast<MeshCollider*>(cs->col)) meshChanged = mc->meshVersion() != cs->builtMeshVersion;
    if (v != cs->poseVersion || cs->shapeDirty || meshChanged) updateCollider(*cs);
  }
  for (auto& b : bodies) {
    if (b->shapeDirty) {
      rebuildBody(*b);
      continue;
    }
    if (b->flagsDirty) applyFlags(*b);
    if (b->massDirty || b->childPoseDirty) updateMass(*b);
  }
  for (auto& cs : colliders)
    if (!cs->objectInWorld && (cs->trigger() || !cs->owner)) placeColliderObject(*cs);
  for (auto& b : bodies)
    if (b->inWorld) syncBodyPose(*b);
  if (jointsDirty) updateJoints();
  retiredShapes.clear();
  retiredMeshes.clear();
}

void PhysicsWorld::Impl::retireShape(ColliderState& cs) {
  if (cs.shape) retiredShapes.push_back(std::move(cs.shape));
  if (cs.mesh) retiredMeshes.push_back(std::move(cs.mesh));
}

void PhysicsWorld::Impl::resolveTopology() {
  topologyDirty = false;
  for (auto& cs : colliders) {
    BodyState* owner = findOwner(cs->col->object());
    bool placedAsTrigger = cs->owner ? std::find(cs->owner->triggers.begin(), cs->owner->triggers.end(),
                                                 cs.get()) != cs->owner->triggers.end()
                                     : cs->objectInWorld && !cs->object->hasContactResponse();
    if (owner != cs->owner || placedAsTrigger != cs->trigger() || cs->shapeDirty) {
      detach(*cs);
      attach(*cs, owner);
    }
  }
  for (auto& b : bodies) b->hasWheels = false;
  for (WheelCollider* w : wheels)
    if (BodyState* b = findOwner(w->object())) b->hasWheels = true;
  jointsDirty = true;
}

void PhysicsWorld::Impl::detach(ColliderState& cs) {
  if (cs.object && cs.objectInWorld) {
    wakeTouching(cs.object.get());
    world.removeCollisionObject(cs.object.get());
    cs.objectInWorld = false;
    if (!cs.owner) wakeWheeled();
  }
  if (BodyState* b = cs.owner) {
    auto drop = [&](std::vector<ColliderState*>& list) {
      auto it = std::find(list.begin(), list.end(), &cs);
      if (it == list.end()) return false;
      list.erase(it);
      return true;
    };
    if (drop(b->solids)) b->shapeDirty = true;
    drop(b->triggers);
    cs.owner = nullptr;
  }
  cs.childIndex = -1;
}

void PhysicsWorld::Impl::attach(ColliderState& cs, BodyState* owner) {
  cs.owner = owner;
  cs.shapeDirty = true;  // built for its new holder (a hull on a body, triangles when static)
  cs.poseVersion = ~0ul;
  if (!owner) return;
  if (cs.trigger()) {
    insertById(owner->triggers, &cs);
  } else {
    insertById(owner->solids, &cs);
    owner->shapeDirty = true;
  }
}

void PhysicsWorld::Impl::updateCollider(ColliderState& cs) {
  Object& o = cs.col->object();
  BodyState* owner = findOwner(o);
  if (owner != cs.owner) {
    detach(cs);
    attach(cs, owner);
  }
  Frame frame = owner ? relativeFrame(o, owner->rb->object()) : worldFrame(o);
  Vec3 scale = absVec(frame.scale);
  unsigned long meshVersion = ~0ul;
  if (auto* mc = dynamic_cast<MeshCollider*>(cs.col)) meshVersion = mc->meshVersion();
  bool rebuild = cs.shapeDirty || !(scale == cs.builtScale) || meshVersion != cs.builtMeshVersion;
  if (rebuild) {
    // Take the old shape out of whatever holds it before it is freed.
    if (cs.object && cs.objectInWorld) {
      world.removeCollisionObject(cs.object.get());
      cs.objectInWorld = false;
    }
    if (owner && !cs.trigger()) owner->shapeDirty = true;
    retireShape(cs);
    bool forceConvex = owner && !owner->rb->isKinematic();
    buildShape(cs, cs.col->describe(), scale, forceConvex);
    cs.builtScale = scale;
    cs.builtMeshVersion = meshVersion;
    if (!cs.shape && dynamic_cast<MeshCollider*>(cs.col))
      scene.ctx().log.warning("MeshCollider on \"" + o.path() + "\" has no triangles");
  }
  cs.shapeDirty = false;
  if (owner) {
    if (!sameFrame(frame, cs.local)) {
      cs.local = frame;
      if (!cs.trigger()) owner->childPoseDirty = true;
    }
  } else {
    cs.local = frame;
    if (cs.object && cs.objectInWorld) {
      Frame f = shapeFrame(frame, cs.col->center());
      cs.object->setWorldTransform(toBt(f.position, f.rotation));
      world.updateSingleAabb(cs.object.get());
      // Whatever rested on it must notice it moved.
      wakeTouching(cs.object.get());
      if (!cs.trigger()) wakeWheeled();
    }
  }
  cs.poseVersion = o.poseVersion();
}

void PhysicsWorld::Impl::placeColliderObject(ColliderState& cs) {
  if (!cs.shape) return;
  if (cs.owner && (!cs.owner->body || !cs.owner->inWorld)) return;
  if (!cs.object) {
    cs.object = std::make_unique<btCollisionObject>();
    cs.object->setUserPointer(&cs);
    cs.object->setUserIndex(kKindCollider);
  }
  btCollisionObject& co = *cs.object;
  co.setCollisionShape(cs.shape.get());
  co.setFriction(combinable(cs.col->friction()));
  co.setRestitution(combinable(cs.col->bounciness()));
  int flags = co.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  int group = kStatic;
  if (cs.owner) {
    // A trigger riding on a body: moved by hand after every step.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    group = kBodyTrigger;
    co.setIgnoreCollisionCheck(cs.owner->body.get(), true);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (cs.trigger()) {
      flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      group = kStaticTrigger;
    }
  }
  co.setCollisionFlags(flags);
  Frame holder = cs.owner ? cs.owner->objectFrame().then(cs.local) : cs.local;
  if (cs.owner) holder.scale = cs.local.scale;
  Frame f = shapeFrame(holder, cs.col->center());
  co.setWorldTransform(toBt(f.position, f.rotation));
  co.setInterpolationWorldTransform(co.getWorldTransform());
  world.addCollisionObject(&co, group, groupMask(group));
  // Static things never move on their own, so they never keep a sleeping body busy.
  if (!cs.owner) co.forceActivationState(ISLAND_SLEEPING);
  else co.forceActivationState(cs.owner->body->getActivationState());
  cs.objectInWorld = true;
}

void PhysicsWorld::Impl::applyFlags(BodyState& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb.isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  int c = rb.constraints();
  body.setLinearFactor(toBt(freeLinear(c)));
  body.setAngularFactor(toBt(freeAngular(c)));
  // Gyroscopic terms bypass the angular factor, so bodies with frozen rotation go without.
  int rbFlags = body.getFlags() & ~BT_ENABLE_GYROPSCOPIC_FORCE;
  if (!(c & RigidbodyConstraints::FreezeRotation)) rbFlags |= BT_ENABLE_GYROPSCOPIC_FORCE;
  body.setFlags(rbFlags);
  body.setDamping(0, 0);
  float threshold = std::sqrt(2.0f * rb.sleepThreshold());
  body.setSleepingThresholds(threshold, threshold);
  if (rb.sleepThreshold() <= 0 || rb.isKinematic()) {
    body.forceActivationState(rb.isKinematic() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
  } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
    body.forceActivationState(ACTIVE_TAG);
  }
  if (rb.continuous() && !b.solids.empty()) {
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    float smallest = std::max(std::min({e.x(), e.y(), e.z()}), 0.01f);
    body.setCcdMotionThreshold(smallest * 0.5f);
    body.setCcdSweptSphereRadius(smallest * 0.4f);
  } else {
    body.setCcdMotionThreshold(0);
  }
  b.flagsDirty = false;
}

void PhysicsWorld::Impl::updateMass(BodyState& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  Vec3 oldCom = b.com;
  MassProps mp = massProps(b, rb.mass(), rb.explicitCenterOfMass(), rb.autoCenterOfMass());
  Vec3 com = rb.autoCenterOfMass() ? mp.autoCom : rb.explicitCenterOfMass();
  Vec3 inertia = rb.keepInertia() ? rb.explicitInertia() : mp.inertia;
  Frame obj = b.objectFrame();
  if (!(com == oldCom) || b.childPoseDirty) {
    b.com = com;
    for (size_t i = 0; i < b.solids.size(); ++i)
      if (b.solids[i]->childIndex >= 0)
        b.compound->updateChildTransform(b.solids[i]->childIndex, childTransform(*b.solids[i], com), false);
    b.compound->recalculateLocalAabb();
    if (!(com == oldCom)) {
      // The body's origin is its centre of mass: move it, and give the new centre the
      // velocity that point already had, so nothing visibly jumps.
      Vec3 shift = obj.rotation * (com - oldCom);
      btVector3 v = body.getLinearVelocity() + body.getAngularVelocity().cross(toBt(shift));
      body.setCenterOfMassTransform(toBt(obj.position + obj.rotation * com, obj.rotation));
      body.setLinearVelocity(v);
      jointsDirty = true;
    }
    if (b.inWorld) world.updateSingleAabb(&body);
  }
  b.inertia = inertia;
  if (rb.isKinematic()) body.setMassProps(0, btVector3(0, 0, 0));
  else body.setMassProps(rb.mass(), toBt(inertia));
  body.updateInertiaTensor();
  b.massDirty = false;
  b.childPoseDirty = false;
}

void PhysicsWorld::Impl::rebuildBody(BodyState& b) {
  Rigidbody& rb = *b.rb;
  Object& obj = rb.object();
  bool existed = b.body && b.inWorld;
  Frame pose = existed ? b.objectFrame() : worldFrame(obj);
  btVector3 v = existed ? b.body->getLinearVelocity() : toBt(rb.storedVelocity());
  btVector3 w = existed ? b.body->getAngularVelocity() : toBt(rb.storedAngularVelocity());
  if (existed) {
    wakeTouching(b.body.get());
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  for (ColliderState* cs : b.triggers)
    if (cs->object && cs->objectInWorld) {
      world.removeCollisionObject(cs->object.get());
      cs->objectInWorld = false;
    }

  MassProps mp = massProps(b, rb.mass(), rb.explicitCenterOfMass(), rb.autoCenterOfMass());
  b.com = rb.autoCenterOfMass() ? mp.autoCom : rb.explicitCenterOfMass();
  b.inertia = rb.keepInertia() ? rb.explicitInertia() : mp.inertia;

  int solidCount = 0;
  for (ColliderState* cs : b.solids)
    if (cs->shape) ++solidCount;
  auto compound = std::make_unique<btCompoundShape>(solidCount > 8, solidCount);
  int index = 0;
  for (ColliderState* cs : b.solids) {
    cs->childIndex = -1;
    if (!cs->shape) continue;
    compound->addChildShape(childTransform(*cs, b.com), cs->shape.get());
    cs->childIndex = index++;
  }
  float friction = 0, bounce = 0;
  for (ColliderState* cs : b.solids) {
    friction += cs->col->friction();
    bounce = std::max(bounce, cs->col->bounciness());
  }
  friction = b.solids.empty() ? 0.6f : friction / static_cast<float>(b.solids.size());

  btTransform t = toBt(pose.position + pose.rotation * b.com, pose.rotation);
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, compound.get(), toBt(b.inertia));
    info.m_startWorldTransform = t;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kKindBody);
  } else {
    b.body->setCollisionShape(compound.get());
    b.body->setCenterOfMassTransform(t);
  }
  b.compound = std::move(compound);  // the old compound goes only now that nothing uses it
  b.body->setFriction(combinable(friction));
  b.body->setRestitution(combinable(bounce));
  b.body->setLinearVelocity(v);
  b.body->setAngularVelocity(w);
  b.builtKinematic = rb.isKinematic();
  applyFlags(b);
  if (rb.isKinematic()) b.body->setMassProps(0, btVector3(0, 0, 0));
  else b.body->setMassProps(rb.mass(), toBt(b.inertia));
  b.body->updateInertiaTensor();

  int group = rb.isKinematic() ? kKinematic : kDynamic;
  // A body without colliders still moves, but touches nothing.
  world.addRigidBody(b.body.get(), solidCount ? group : 0, solidCount ? groupMask(group) : 0);
  b.inWorld = true;
  b.body->activate(true);
  if (!existed) {
    b.poseVersion = obj.poseVersion();
    b.prevPos = b.curPos = pose.position;
    b.prevRot = b.curRot = pose.rotation;
  }
  b.shapeDirty = b.massDirty = b.childPoseDirty = false;
  for (ColliderState* cs : b.triggers) placeColliderObject(*cs);
  jointsDirty = true;
}

void PhysicsWorld::Impl::followTriggers(BodyState& b) {
  if (b.triggers.empty()) return;
  Frame base = b.objectFrame();
  int activation = b.body->getActivationState();
  for (ColliderState* cs : b.triggers) {
    if (!cs->object || !cs->objectInWorld) continue;
    Frame holder = base.then(cs->local);
    holder.scale = cs->local.scale;
    Frame f = shapeFrame(holder, cs->col->center());
    cs->object->setWorldTransform(toBt(f.position, f.rotation));
    world.updateSingleAabb(cs->object.get());
    if (cs->object->getActivationState() != activation) cs->object->forceActivationState(activation);
  }
}

void PhysicsWorld::Impl::placeBody(BodyState& b, Vec3 pos, Quat rot, bool move) {
  btRigidBody& body = *b.body;
  btTransform t = toBt(pos + rot * b.com, rot);
  if (move) {
    // A kinematic move: Bullet works out the velocity from the step's travel. Jumps too big
    // for one step are teleports instead of a hammer blow to whatever is near.
    const btTransform& from = body.getInterpolationWorldTransform();
    float travel = (t.getOrigin() - from.getOrigin()).length();
    float turn = std::fabs(t.getRotation().angleShortestPath(from.getRotation()));
    move = travel < 1.0f && turn < kPi / 3;
  }
  body.setWorldTransform(t);
  if (!move) {
    body.setInterpolationWorldTransform(t);
    if (b.rb->isKinematic()) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
    b.prevPos = b.curPos = pos;
    b.prevRot = b.curRot = rot;
  }
  world.updateSingleAabb(&body);
  body.activate(true);
  followTriggers(b);
}

void PhysicsWorld::Impl::syncBodyPose(BodyState& b) {
  Rigidbody& rb = *b.rb;
  Object& obj = rb.object();
  unsigned long v = obj.poseVersion();
  if (v != b.poseVersion) {
    placeBody(b, obj.position(), obj.rotation(), rb.isKinematic());
    b.poseVersion = v;
  }
  if (rb.hasMovePosition || rb.hasMoveRotation) {
    Frame cur = b.objectFrame();
    Vec3 p = rb.hasMovePosition ? rb.movePositionTarget : cur.position;
    Quat q = rb.hasMoveRotation ? rb.moveRotationTarget : cur.rotation;
    rb.hasMovePosition = rb.hasMoveRotation = false;
    placeBody(b, p, q, rb.isKinematic());
    if (rb.isKinematic()) {
      // The object follows at once; its children (and their bodies) follow through it.
      obj.setPositionAndRotation(p, q);
      b.poseVersion = obj.poseVersion();
    }
  }
}

}  // namespace tg
