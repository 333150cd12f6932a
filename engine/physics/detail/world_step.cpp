// One fixed step: forces in, wheels, Bullet, poses out, callbacks.
#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/physics/detail/wheel_solver.h"
#include "engine/physics/detail/world_impl.h"

namespace tg {

using namespace physics_detail;

namespace {

Vec3 mul(const btMatrix3x3& m, Vec3 v) {
  return fromBt(m * toBt(v));
}

int depthOf(const Object& o) {
  int d = 0;
  for (const Object* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

// What a fast body is swept against: things that do not move out of the way, static colliders
// and kinematic bodies. Sweeping against other moving bodies would drag jointed parts apart.
struct StaticSweep : btCollisionWorld::ClosestConvexResultCallback {
  const btCollisionObject* self;
  StaticSweep(const btVector3& from, const btVector3& to, const btCollisionObject* me)
      : ClosestConvexResultCallback(from, to), self(me) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (co == self || !co->hasContactResponse()) return false;
    if (co->getUserIndex() == kKindBody) {
      auto* b = static_cast<const BodyState*>(co->getUserPointer());
      return b->rb->isKinematic() && !b->solids.empty();
    }
    return co->getUserIndex() == kKindCollider;
  }
};

ContactSide sideOf(const btCollisionObject* co, Collider* col) {
  ContactSide s;
  s.collider = col;
  s.id = col->state() ? col->state()->id : 0;
  const BodyState* b = nullptr;
  if (co->getUserIndex() == kKindBody)
    b = static_cast<const BodyState*>(co->getUserPointer());
  else if (col->state())
    b = col->state()->owner;
  if (b) {
    s.body = &b->rb->object();
    s.velocity = b->preStepVelocity;
  }
  return s;
}

}  // namespace

namespace physics_detail {

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  releasePredictiveContacts();
  // The contact Bullet makes for its own swept bodies: a point where a sphere inside the body
  // would first touch, so the solver stops the body there along with everything tied to it.
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    auto* b = static_cast<const BodyState*>(body->getUserPointer());
    if (!b || b->ccdThreshold <= 0 || !body->isActive() || body->isStaticOrKinematicObject())
      continue;
    btVector3 motion = body->getLinearVelocity() * timeStep;
    if (motion.length2() <= b->ccdThreshold * b->ccdThreshold) continue;
    btTransform predicted;
    body->predictIntegratedTransform(timeStep, predicted);
    const btTransform& now = body->getWorldTransform();
    motion = predicted.getOrigin() - now.getOrigin();
    StaticSweep sweep(now.getOrigin(), predicted.getOrigin(), body);
    btSphereShape probe(b->ccdRadius);
    convexSweepTest(&probe, now, btTransform(now.getBasis(), predicted.getOrigin()), sweep);
    if (!sweep.hasHit() || sweep.m_closestHitFraction >= 1) continue;
    btVector3 travel = motion * sweep.m_closestHitFraction;
    btScalar gap = travel.dot(-sweep.m_hitNormalWorld);
    btPersistentManifold* m = m_dispatcher1->getNewManifold(body, sweep.m_hitCollisionObject);
    m_predictiveManifolds.push_back(m);
    btVector3 pointB = now.getOrigin() + travel;
    btManifoldPoint pt(btVector3(0, 0, 0),
                       sweep.m_hitCollisionObject->getWorldTransform().inverse() * pointB,
                       sweep.m_hitNormalWorld, gap);
    btManifoldPoint& added = m->getContactPoint(m->addManifoldPoint(pt, true));
    added.m_combinedRestitution = 0;
    added.m_combinedFriction = body->getFriction() * sweep.m_hitCollisionObject->getFriction();
    added.m_positionWorldOnA = now.getOrigin();
    added.m_positionWorldOnB = pointB;
  }
}

}  // namespace physics_detail

void PhysicsWorld::Impl::integrate() {
  const float dt = kStep;
  for (auto& bp : bodies) {
    BodyState& b = *bp;
    Rigidbody& rb = *b.rb;
    Rigidbody::Pending p = rb.pending();
    rb.pending() = {};
    if (!b.inWorld) continue;
    btRigidBody& body = *b.body;
    b.preStepVelocity = fromBt(body.getLinearVelocity());
    b.preStepOrigin = fromBt(body.getWorldTransform().getOrigin());
    if (rb.isKinematic() || !body.isActive()) continue;
    Vec3 lf = fromBt(body.getLinearFactor());
    Vec3 af = fromBt(body.getAngularFactor());
    float invMass = 1.0f / rb.mass();
    Vec3 v = fromBt(body.getLinearVelocity());
    Vec3 w = fromBt(body.getAngularVelocity());
    Vec3 accel = p.acceleration + p.force * invMass;
    if (rb.useGravity()) accel += gravity;
    v += scale(lf, accel * dt + p.linearImpulse * invMass + p.velocityChange);
    const btMatrix3x3& invI = body.getInvInertiaTensorWorld();
    Vec3 angular = mul(invI, scale(af, p.torque * dt + p.angularImpulse));
    w += scale(af, angular + p.angularAcceleration * dt + p.angularVelocityChange);
    // Drag as a rate: v / (1 + dt drag) stays stable for any value.
    v = v * (1.0f / (1.0f + dt * rb.drag()));
    w = w * (1.0f / (1.0f + dt * rb.angularDrag()));
    body.setLinearVelocity(toBt(scale(lf, v)));
    body.setAngularVelocity(toBt(scale(af, w)));
  }
}

void PhysicsWorld::Impl::afterStep() {
  for (auto& bp : bodies) {
    BodyState& b = *bp;
    if (!b.inWorld || b.rb->isKinematic()) continue;
    btRigidBody& body = *b.body;
    // Bullet's solver honours the factors; a frozen axis must not keep what integration left.
    btVector3 v = body.getLinearVelocity() * body.getLinearFactor();
    btVector3 w = body.getAngularVelocity() * body.getAngularFactor();
    float maxW = b.rb->maxAngularVelocity();
    if (maxW > 0 && w.length2() > maxW * maxW) w *= maxW / w.length();
    body.setLinearVelocity(v);
    body.setAngularVelocity(w);
  }
}

void PhysicsWorld::Impl::writeBack() {
  order.clear();
  written.clear();
  for (auto& b : bodies)
    if (b->inWorld) {
      b->depth = depthOf(b->rb->object());
      order.push_back(b.get());
    }
  // Parents before children: a child's world pose is only right once its parent is placed.
  // A stable insertion sort: std::stable_sort would take a buffer from the heap every step.
  for (size_t i = 1; i < order.size(); ++i)
    for (size_t j = i; j > 0 && order[j]->depth < order[j - 1]->depth; --j) std::swap(order[j], order[j - 1]);
  for (BodyState* b : order) {
    btRigidBody& body = *b->body;
    bool moved =
        !b->rb->isKinematic() && (body.isActive() || b->preStepVelocity.lengthSquared() > 0);
    if (!moved) {
      b->prevPos = b->curPos;
      b->prevRot = b->curRot;
      continue;
    }
    Frame f = b->objectFrame();
    b->rb->object().setPositionAndRotation(f.position, f.rotation);
    b->prevPos = b->curPos;
    b->prevRot = b->curRot;
    b->curPos = f.position;
    b->curRot = f.rotation;
    written.push_back(b);
  }
  // Only now are all versions final (a later parent write would change a child's). Bodies
  // not written keep their old version: if a parent carried them along, the next sync sees it.
  for (BodyState* b : written) {
    b->poseVersion = b->rb->object().poseVersion();
    for (ColliderState* cs : b->solids) cs->poseVersion = cs->col->object().poseVersion();
    for (ColliderState* cs : b->triggers) cs->poseVersion = cs->col->object().poseVersion();
    followTriggers(*b);
  }
}

void PhysicsWorld::Impl::interpolate() {
  const double now = scene.ctx().time.time;
  double ahead = now - physicsTime;
  // The frame loop runs at most a step's worth ahead of the simulation; more means it dropped
  // a backlog (or the world started mid-frame), so take its word for where time is.
  constexpr double step = kStep;
  if (ahead > step * 1.01 || ahead < -step) {
    physicsTime = now;
    ahead = 0;
  }
  float alpha = clamp01(static_cast<float>(ahead / step));
  for (auto& bp : bodies) {
    BodyState& b = *bp;
    if (!b.inWorld || !b.rb->interpolate() || b.rb->isKinematic()) continue;
    Object& o = b.rb->object();
    if (o.poseVersion() != b.poseVersion) continue;  // game code moved it; leave that alone
    Vec3 p = lerp(b.prevPos, b.curPos, alpha);
    Quat q = slerp(b.prevRot, b.curRot, alpha);
    o.setPositionAndRotation(p, q);
    b.poseVersion = o.poseVersion();
    for (ColliderState* cs : b.solids) cs->poseVersion = cs->col->object().poseVersion();
    for (ColliderState* cs : b.triggers) cs->poseVersion = cs->col->object().poseVersion();
  }
}

void PhysicsWorld::Impl::step() {
  sync();
  integrate();
  runWheels(*this, kStep);
  world.stepSimulation(kStep, 0, kStep);
  afterStep();
  checkJointBreaks();
  writeBack();
  ++steps;
  physicsTime += static_cast<double>(kStep);

  contacts.begin();
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int count = m->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    for (int k = 0; k < count; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      Collider* c0 = colliderOf(o0, pt.m_index0);
      Collider* c1 = colliderOf(o1, pt.m_index1);
      if (!c0 || !c1) continue;
      Vec3 at = (fromBt(pt.getPositionWorldOnA()) + fromBt(pt.getPositionWorldOnB())) * 0.5f;
      contacts.add(sideOf(o0, c0), sideOf(o1, c1), trigger, at, fromBt(pt.m_normalWorldOnB),
                   pt.getDistance());
    }
  }
  if (world2d) {
    world2d->sync();
    world2d->step(kStep);
  }
  contacts.deliver();
  if (world2d) world2d->deliverContacts();
}

}  // namespace tg
