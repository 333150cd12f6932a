// Bodies: building them from their colliders, mass properties, flags, and poses that game
// code set.
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/detail/sync_helpers.h"
#include "engine/physics/detail/world_impl.h"

namespace tg {

using namespace physics_detail;

// Copies the component's settings onto the Bullet body. The body must already have its shape, as
// the sizes for the continuous sweep are measured from it.
void PhysicsWorld::Impl::applyFlags(BodyState& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb.isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  int c = rb.constraints();
  body.setLinearFactor(toBt(freeLinear(c)));
  body.setAngularFactor(toBt(freeAngular(c, rb.object().rotation())));
  // Gyroscopic terms bypass the angular factor, so bodies with frozen rotation go without.
  int rbFlags = body.getFlags() & ~BT_ENABLE_GYROPSCOPIC_FORCE;
  if (!(c & RigidbodyConstraints::FreezeRotation)) rbFlags |= BT_ENABLE_GYROPSCOPIC_FORCE;
  body.setFlags(rbFlags);
  body.setDamping(0, 0);
  // The threshold is kinetic energy per unit of mass, and v squared over 2 = e gives the speed:
  // 0.005 becomes 0.1.
  float threshold = std::sqrt(2.0f * rb.sleepThreshold());
  body.setSleepingThresholds(threshold, threshold);
  // A threshold of zero or less means the body never sleeps. The state is forced because Bullet's
  // plain setter refuses to leave DISABLE_DEACTIVATION.
  if (rb.sleepThreshold() <= 0 || rb.isKinematic()) {
    body.forceActivationState(rb.isKinematic() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
  } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
    body.forceActivationState(ACTIVE_TAG);
  }
  // Bullet's own sweep stays off; the limits for ours are kept in the body's state and are zero
  // unless it is continuous and has solids.
  body.setCcdMotionThreshold(0);
  b.ccdThreshold = b.ccdRadius = 0;
  if (rb.continuous() && !b.solids.empty()) {
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    // The thinnest side decides: extents of 1, 0.2 and 2 give a threshold of 0.1 and a radius of
    // 0.08.
    float smallest = std::max(std::min({e.x(), e.y(), e.z()}), 0.01f);
    b.ccdThreshold = smallest * 0.5f;
    b.ccdRadius = smallest * 0.4f;
  }
  b.flagsDirty = false;
}

// Updates mass, centre and inertia in place, so the body stays in the world. Only a body using its
// lone shape directly goes through rebuildBody, which does all of this itself and clears the same
// flags.
void PhysicsWorld::Impl::updateMass(BodyState& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  Vec3 oldCom = b.com;
  MassProps mp = massProps(b, rb.mass(), rb.explicitCenterOfMass(), rb.autoCenterOfMass());
  Vec3 com = rb.autoCenterOfMass() ? mp.autoCom : rb.explicitCenterOfMass();
  Vec3 inertia = rb.keepInertia() ? rb.explicitInertia() : mp.inertia;
  if (b.direct && (!(com == oldCom) || b.childPoseDirty)) {
    rebuildBody(b);  // the lone shape no longer sits on the centre: it needs a compound
    return;
  }
  // Read before b.com changes, while the stored centre and the body's transform still agree.
  Frame obj = b.objectFrame();
  if (!(com == oldCom) || b.childPoseDirty) {
    b.com = com;
    // Children are placed relative to the centre of mass, so they all shift with it. Passing false
    // puts off the bounds, which are then computed once for the lot.
    for (size_t i = 0; i < b.solids.size(); ++i)
      if (b.solids[i]->childIndex >= 0)
        b.compound->updateChildTransform(b.solids[i]->childIndex, childTransform(*b.solids[i], com),
                                         false);
    b.compound->recalculateLocalAabb();
    if (!(com == oldCom)) {
      // The body's origin is its centre of mass: move it, and give the new centre the
      // velocity that point already had, so nothing visibly jumps.
      Vec3 shift = obj.rotation * (com - oldCom);
      // A spin of 2 about z and a shift of 1 along x add 2 along y.
      btVector3 v = body.getLinearVelocity() + body.getAngularVelocity().cross(toBt(shift));
      body.setCenterOfMassTransform(toBt(obj.position + obj.rotation * com, obj.rotation));
      body.setLinearVelocity(v);
      // Joint frames are measured from the centre of mass, so updateJoints must build them anew.
      jointsDirty = true;
    }
    if (b.inWorld) world.updateSingleAabb(&body);
  }
  b.inertia = inertia;
  if (rb.isKinematic())
    body.setMassProps(0, btVector3(0, 0, 0));
  else
    body.setMassProps(rb.mass(), toBt(inertia));
  // setMassProps changes only the local inertia; the world tensor has to be refreshed from it.
  body.updateInertiaTensor();
  b.massDirty = false;
  b.childPoseDirty = false;
}

// Makes the body's shape anew from its solid colliders, taking it out of the world meanwhile. A
// live body keeps its simulated pose and velocity; a new one starts from the object's pose and the
// stored velocities.
void PhysicsWorld::Impl::rebuildBody(BodyState& b) {
  Rigidbody& rb = *b.rb;
  Object& obj = rb.object();
  bool existed = b.body && b.inWorld;
  Frame pose = existed ? b.objectFrame() : worldFrame(obj);
  btVector3 v = existed ? b.body->getLinearVelocity() : toBt(rb.storedVelocity());
  btVector3 w = existed ? b.body->getAngularVelocity() : toBt(rb.storedAngularVelocity());
  if (existed) {
    // Neighbours are woken first, because removal throws away the contact pairs that link them to
    // this body.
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
  // The bounds tree is used only above eight children.
  auto compound = std::make_unique<btCompoundShape>(solidCount > 8, solidCount);
  int index = 0;
  for (ColliderState* cs : b.solids) {
    // Indices count only colliders with a shape, to match the compound: shape, none, shape gives
    // 0, -1, 1.
    cs->childIndex = -1;
    if (!cs->shape) continue;
    compound->addChildShape(childTransform(*cs, b.com), cs->shape.get());
    cs->childIndex = index++;
  }
  // The body has one material for all its colliders: friction is averaged and bounce is the
  // highest. Frictions of 0.2 and 0.6 with bounces of 0 and 0.5 give 0.4 and 0.5.
  float friction = 0, bounce = 0;
  for (ColliderState* cs : b.solids) {
    friction += cs->col->friction();
    bounce = std::max(bounce, cs->col->bounciness());
  }
  friction = b.solids.empty() ? 0.6f : friction / static_cast<float>(b.solids.size());

  ColliderState* lone = nullptr;
  for (ColliderState* cs : b.solids)
    if (cs->childIndex >= 0) lone = cs;
  b.direct = false;
  // A single shape sitting exactly on the centre, unrotated, is used without the compound around
  // it. The origin test is on squared length, so it allows a millionth of a unit.
  if (solidCount == 1) {
    btTransform c = childTransform(*lone, b.com);
    b.direct = c.getOrigin().length2() < 1e-12f && c.getBasis() == btMatrix3x3::getIdentity();
  }
  btCollisionShape* shape = b.direct ? lone->shape.get() : compound.get();
  btTransform t = toBt(pose.position + pose.rotation * b.com, pose.rotation);
  // An existing btRigidBody is reused, so pointers to it stay valid.
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, shape, toBt(b.inertia));
    info.m_startWorldTransform = t;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kKindBody);
  } else {
    b.body->setCollisionShape(shape);
    b.body->setCenterOfMassTransform(t);
  }
  b.compound = std::move(compound);  // the old compound goes only now that nothing uses it
  b.body->setFriction(combinable(friction));
  b.body->setRestitution(combinable(bounce));
  b.body->setLinearVelocity(v);
  b.body->setAngularVelocity(w);
  b.builtKinematic = rb.isKinematic();
  applyFlags(b);
  if (rb.isKinematic())
    b.body->setMassProps(0, btVector3(0, 0, 0));
  else
    b.body->setMassProps(rb.mass(), toBt(b.inertia));
  b.body->updateInertiaTensor();

  // Bullet takes the group when the body is added, so it must match the kinematic state noted in
  // builtKinematic.
  int group = rb.isKinematic() ? kKinematic : kDynamic;
  // A body without colliders still moves, but touches nothing.
  world.addRigidBody(b.body.get(), solidCount ? group : 0, solidCount ? groupMask(group) : 0);
  b.inWorld = true;
  b.body->activate(true);
  // Both poses start equal, so there is nothing to blend from. For an existing body the old
  // version is kept, so a pose game code has set is still picked up by syncBodyPose.
  if (!existed) {
    b.poseVersion = obj.poseVersion();
    b.prevPos = b.curPos = pose.position;
    b.prevRot = b.curRot = pose.rotation;
  }
  b.shapeDirty = b.massDirty = b.childPoseDirty = false;
  for (ColliderState* cs : b.triggers) placeColliderObject(*cs);
  jointsDirty = true;
}

// Triggers are collision objects of their own, outside the compound, so they are carried along by
// hand and given the body's activation state.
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
    if (cs->object->getActivationState() != activation)
      cs->object->forceActivationState(activation);
  }
}

// Places the body by its object's pose, adding the rotated centre of mass. With `move` false it is
// a teleport.
void PhysicsWorld::Impl::placeBody(BodyState& b, Vec3 pos, Quat rot, bool move) {
  btRigidBody& body = *b.body;
  btTransform t = toBt(pos + rot * b.com, rot);
  if (move) {
    // A kinematic move: Bullet works out the velocity from the step's travel. Jumps too big
    // for one step are teleports instead of a hammer blow to whatever is near.
    const btTransform& from = body.getInterpolationWorldTransform();
    float travel = (t.getOrigin() - from.getOrigin()).length();
    float turn = std::fabs(t.getRotation().angleShortestPath(from.getRotation()));
    // Both limits must hold: a step of 0.3 with a quarter turn is a teleport, since 90 degrees is
    // over 60.
    move = travel < 1.0f && turn < kPi / 3;
  }
  body.setWorldTransform(t);
  if (!move) {
    // With both transforms equal Bullet sees no travel and derives no velocity. A dynamic body
    // keeps the velocity it had.
    body.setInterpolationWorldTransform(t);
    if (b.rb->isKinematic()) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
    b.prevPos = b.curPos = pos;
    b.prevRot = b.curRot = rot;
  }
  // A body that touches nothing (a riding rider's bones) is seen by no ray and no pair; the
  // step's own bounds pass covers it, and skipping this spares the broadphase a re-sort.
  if (const btBroadphaseProxy* p = body.getBroadphaseHandle(); !p || p->m_collisionFilterGroup != 0)
    world.updateSingleAabb(&body);
  body.activate(true);
  followTriggers(b);
}

// A pose set on the object goes first, then any move target, which overrides it. A target for only
// position or only rotation takes the other from the body's current frame, and each request is
// used once.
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
      // Taken after the write, or the next sync would treat this as a new pose from game code.
      b.poseVersion = obj.poseVersion();
    }
  }
}

}  // namespace tg
