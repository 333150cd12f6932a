// Bringing Bullet up to date with the scene, in the order of a sync: which body each collider
// belongs to, its shape and where it sits; then bodies and joints (world_bodies.cpp,
// world_joints.cpp).
#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/physics/detail/shapes.h"
#include "engine/physics/detail/sync_helpers.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/wheel_collider.h"

namespace tg {

using namespace physics_detail;

namespace physics_detail {

// Which groups a group may meet. Bullet's default filter wants both sides to agree, so the table
// must stay symmetric: a bit added to one case has to be added to its partner too. Triggers do not
// see each other, and static triggers do not see static colliders.
int groupMask(int group) {
  switch (group) {
    case kDynamic:
      return kDynamic | kKinematic | kStatic | kBodyTrigger | kStaticTrigger;
    case kKinematic:
      return kDynamic | kBodyTrigger | kStaticTrigger;
    case kStatic:
      return kDynamic | kBodyTrigger;
    case kBodyTrigger:
      return kDynamic | kKinematic | kStatic;
    case kStaticTrigger:
      return kDynamic | kKinematic;
    default:
      return 0;
  }
}

// Bullet places a body at its centre of mass, the scene at the object's origin, so the rotated
// offset com is taken off. With com (0, 1, 0), no rotation and the body at y=5, the object sits at
// y=4.
Frame BodyState::objectFrame() const {
  const btTransform& t = body->getWorldTransform();
  Quat r = fromBt(t.getRotation());
  return {fromBt(t.getOrigin()) - r * com, r, Vec3::one()};
}

// Pose of o as seen from root, built by recursing up the parents. The chain starts with root's
// world scale, so the result carries the full scale while position and rotation are relative to
// root. If the top is reached without meeting root, world poses are used instead.
Frame relativeFrame(const Object& o, const Object& root) {
  if (&o == &root) return {{}, {}, root.lossyScale()};
  if (!o.parent()) {
    Quat inv = root.rotation().inverse();
    return {inv * (o.position() - root.position()), inv * o.rotation(), o.lossyScale()};
  }
  return relativeFrame(*o.parent(), root)
      .then({o.localPosition(), o.localRotation(), o.localScale()});
}

}  // namespace physics_detail

// Finds the nearest Rigidbody on the object itself or above it. One that is about to be destroyed
// is passed over, so its colliders go to the next body up or become static.
BodyState* PhysicsWorld::Impl::findOwner(const Object& o) const {
  for (const Object* p = &o; p; p = p->parent())
    for (const auto& c : p->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->state() && !rb->destroyPending())
        return rb->state();
  return nullptr;
}

// Wakes what shares a contact manifold with co. Call it before removing co from the world, since
// removal takes its manifolds along.
void PhysicsWorld::Impl::wakeTouching(btCollisionObject* co) {
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* other = nullptr;
    if (m->getBody0() == co)
      other = m->getBody1();
    else if (m->getBody1() == co)
      other = m->getBody0();
    if (other) const_cast<btCollisionObject*>(other)->activate(true);
  }
}

// Wheels find the ground by a cast and not through a contact manifold, so wakeTouching cannot tell
// which vehicles stood on a changed static collider. All of them are woken.
void PhysicsWorld::Impl::wakeWheeled() {
  for (auto& b : bodies)
    if (b->hasWheels && b->body) b->body->activate(true);
}

// The order matters. Colliders go first because they mark their bodies dirty; bodies are then
// rebuilt before the triggers that ride on them are placed. Joints come after the bodies they tie
// together.
void PhysicsWorld::Impl::sync() {
  if (topologyDirty) resolveTopology();
  for (auto& cs : colliders) {
    unsigned long v = cs->col->object().poseVersion();
    bool meshChanged = cs->meshCollider && cs->meshCollider->meshVersion() != cs->builtMeshVersion;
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
  // Solids on a body are part of that body's shape. Only triggers and static colliders get a
  // collision object of their own.
  for (auto& cs : colliders)
    if (!cs->objectInWorld && (cs->trigger() || !cs->owner)) placeColliderObject(*cs);
  for (auto& b : bodies)
    if (b->inWorld) syncBodyPose(*b);
  if (jointsDirty) updateJoints();
  // Only here, after the bodies were rebuilt, may the old shapes be freed; until then a body's
  // shape can still point at them.
  retiredShapes.clear();
  retiredMeshes.clear();
}

void PhysicsWorld::Impl::retireShape(ColliderState& cs) {
  if (cs.shape) retiredShapes.push_back(std::move(cs.shape));
  if (cs.mesh) retiredMeshes.push_back(std::move(cs.mesh));
}

// Decides anew which body each collider belongs to. Whether it was placed as a trigger is read
// from where it sits now, in its owner's trigger list or by its object's contact response, so a
// flipped trigger setting is noticed even when the owner stays the same.
void PhysicsWorld::Impl::resolveTopology() {
  topologyDirty = false;
  for (auto& cs : colliders) {
    BodyState* owner = findOwner(cs->col->object());
    bool placedAsTrigger = cs->owner
                               ? std::find(cs->owner->triggers.begin(), cs->owner->triggers.end(),
                                           cs.get()) != cs->owner->triggers.end()
                               : cs->objectInWorld && !cs->object->hasContactResponse();
    if (owner != cs->owner || placedAsTrigger != cs->trigger() || cs->shapeDirty) {
      detach(*cs);
      attach(*cs, owner);
    }
  }
  // Recounted from scratch, so a body that lost its last wheel is cleared as well.
  for (auto& b : bodies) b->hasWheels = false;
  for (WheelCollider* w : wheels)
    if (BodyState* b = findOwner(w->object())) b->hasWheels = true;
  jointsDirty = true;
}

// Takes the collider out of the world and away from its owner. Neighbours are woken while their
// manifolds still exist, and cs.owner is read before it is cleared.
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
    // Only losing a solid changes the body's shape; a trigger was never part of it.
    if (drop(b->solids)) b->shapeDirty = true;
    drop(b->triggers);
    cs.owner = nullptr;
  }
  cs.childIndex = -1;
}

void PhysicsWorld::Impl::attach(ColliderState& cs, BodyState* owner) {
  cs.owner = owner;
  cs.shapeDirty = true;  // built for its new holder (a hull on a body, triangles when static)
  // Set to no real version, so that the next sync sees a mismatch and updates the collider.
  cs.poseVersion = ~0ul;
  if (!owner) return;
  if (cs.trigger()) {
    insertById(owner->triggers, &cs);
  } else {
    insertById(owner->solids, &cs);
    owner->shapeDirty = true;
  }
}

// Brings one collider's shape and pose up to date. An owned collider is kept relative to its body,
// a static one in world space.
void PhysicsWorld::Impl::updateCollider(ColliderState& cs) {
  Object& o = cs.col->object();
  BodyState* owner = findOwner(o);
  if (owner != cs.owner) {
    detach(cs);
    attach(cs, owner);
  }
  Frame frame = owner ? relativeFrame(o, owner->rb->object()) : worldFrame(o);
  Vec3 scale = absVec(frame.scale);
  unsigned long meshVersion = cs.meshCollider ? cs.meshCollider->meshVersion() : ~0ul;
  // The scale is compared by absolute value, so going from (1, 1, 1) to (-1, 1, 1) does not
  // rebuild the shape.
  bool rebuild = cs.shapeDirty || !(scale == cs.builtScale) || meshVersion != cs.builtMeshVersion;
  if (rebuild) {
    // Take the old shape out of whatever holds it before it is freed.
    if (cs.object && cs.objectInWorld) {
      world.removeCollisionObject(cs.object.get());
      // Also makes sync place the object again with its new shape.
      cs.objectInWorld = false;
    }
    if (owner && !cs.trigger()) owner->shapeDirty = true;
    // Retired rather than freed, since the owner's body shape may still use it until rebuildBody
    // has run.
    retireShape(cs);
    bool forceConvex = owner && !owner->rb->isKinematic();
    buildShape(cs, cs.col->describe(), scale, forceConvex);
    cs.builtScale = scale;
    cs.builtMeshVersion = meshVersion;
    if (!cs.shape && cs.meshCollider)
      scene.ctx().log.warning("MeshCollider on \"" + o.path() + "\" has no triangles");
  }
  cs.shapeDirty = false;
  if (owner) {
    // When a body moves with everything on it, the relative frame stays the same and its mass need
    // not be worked out again.
    if (!sameFrame(frame, cs.local)) {
      cs.local = frame;
      if (!cs.trigger()) owner->childPoseDirty = true;
    }
  } else {
    cs.local = frame;
    if (cs.object && cs.objectInWorld) {
      Frame f = shapeFrame(frame, cs.col->center());
      cs.object->setWorldTransform(toBt(f.position, f.rotation));
      // The broadphase goes by the stored bounding box, which would otherwise still cover the old
      // place.
      world.updateSingleAabb(cs.object.get());
      // Whatever rested on it must notice it moved.
      wakeTouching(cs.object.get());
      if (!cs.trigger()) wakeWheeled();
    }
  }
  cs.poseVersion = o.poseVersion();
}

// Creates the collision object on first use and puts it into the world. If the shape or the
// owner's body is not ready it returns early, and since objectInWorld stays false, the next sync
// tries again.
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
  // The object is reused when a collider turns from static to trigger or joins a body, so the old
  // role's flags are cleared first.
  int flags = co.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  int group = kStatic;
  if (cs.owner) {
    // A trigger riding on a body: moved by hand after every step.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    group = kBodyTrigger;
    // Otherwise a trigger would report the body it rides on.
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
  if (!cs.owner)
    co.forceActivationState(ISLAND_SLEEPING);
  else
    co.forceActivationState(cs.owner->body->getActivationState());
  cs.objectInWorld = true;
}

}  // namespace tg
