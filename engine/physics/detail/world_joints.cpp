// Joints: built from the poses the bodies have the first time, rebuilt when a body or its
// centre of mass changes, broken when the solver pushes harder than their limits.
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/detail/world_impl.h"

namespace tg {

using namespace physics_detail;

namespace {

// Rotation whose x axis is `primary` and whose y axis is as close to `secondary` as possible.
Quat basisFrom(Vec3 primary, Vec3 secondary) {
  Vec3 x = primary.normalized();
  if (x.lengthSquared() == 0) x = Vec3::right();
  Vec3 y = secondary - x * dot(secondary, x);
  if (y.lengthSquared() < 1e-8f) {
    y = std::fabs(x.y) < 0.9f ? Vec3::up() : Vec3::forward();
    y = y - x * dot(y, x);
  }
  y = y.normalized();
  Vec3 z = cross(x, y);
  return Quat::lookRotation(z, y);
}

btTransform frameIn(const BodyState* b, Vec3 anchor, Quat basis) {
  if (!b) return toBt(anchor, basis);
  return toBt(anchor - b->com, basis);
}

btRigidBody& bodyOrWorld(BodyState* b) {
  return b ? *b->body : btTypedConstraint::getFixedBody();
}

}  // namespace

void PhysicsWorld::Impl::addJoint(Joint& j) {
  if (j.state()) return;
  auto js = std::make_unique<JointState>();
  js->joint = &j;
  js->id = nextId++;
  j.setState(js.get());
  joints.push_back(std::move(js));
  jointsDirty = true;
}

void PhysicsWorld::Impl::dropJointConstraint(JointState& js) {
  if (!js.constraint) return;
  world.removeConstraint(js.constraint.get());
  js.constraint.reset();
}

void PhysicsWorld::Impl::removeJoint(Joint& j) {
  JointState* js = j.state();
  if (!js) return;
  dropJointConstraint(*js);
  j.setState(nullptr);
  std::erase_if(joints, [&](const std::unique_ptr<JointState>& p) { return p.get() == js; });
}

void PhysicsWorld::Impl::updateJoints() {
  jointsDirty = false;
  for (auto& jp : joints) {
    JointState& js = *jp;
    Joint& j = *js.joint;
    if (j.broken()) continue;
    BodyState* a = findOwner(j.object());
    Rigidbody* other = j.connectedBody.get();
    BodyState* b = other ? other->state() : nullptr;
    bool usable = a && a->body && a->inWorld && (!other || (b && b->body && b->inWorld)) && a != b;
    if (!usable) {
      dropJointConstraint(js);
      js.a = js.b = nullptr;
      // Waits for the bodies to exist; checked again at the next change.
      continue;
    }
    bool comMoved = !(js.comA == a->com) || (b && !(js.comB == b->com));
    if (js.dirty || a != js.a || b != js.b || comMoved || !js.constraint) {
      if (a != js.a || b != js.b) js.framed = js.framed && js.a == a && js.b == b;
      js.a = a;
      js.b = b;
      buildJoint(js);
    }
  }
}

void PhysicsWorld::Impl::buildJoint(JointState& js) {
  dropJointConstraint(js);
  Joint& j = *js.joint;
  BodyState* a = js.a;
  BodyState* b = js.b;
  if (!js.framed) {
    // The joint's frame in the world now, kept in each object's axes from here on.
    Frame fa = a->objectFrame();
    Vec3 anchorWorld = fa.position + fa.rotation * scale(j.object().lossyScale(), j.anchor);
    Quat basisWorld;
    if (auto* cone = dynamic_cast<ConeTwistJoint*>(&j))
      basisWorld = fa.rotation * basisFrom(cone->axis, cone->swingAxis);
    else if (dynamic_cast<HingeJoint*>(&j))
      // Bullet hinges turn about the frame's z axis.
      basisWorld = fa.rotation * Quat::lookRotation(j.axis, Vec3::up());
    else
      basisWorld = fa.rotation;
    js.anchorA = fa.rotation.inverse() * (anchorWorld - fa.position);
    js.basisA = fa.rotation.inverse() * basisWorld;
    if (b) {
      Frame fb = b->objectFrame();
      js.anchorB = fb.rotation.inverse() * (anchorWorld - fb.position);
      js.basisB = fb.rotation.inverse() * basisWorld;
    } else {
      js.anchorB = anchorWorld;
      js.basisB = basisWorld;
    }
    js.framed = true;
  }
  btTransform frameA = frameIn(a, js.anchorA, js.basisA);
  btTransform frameB = frameIn(b, js.anchorB, js.basisB);
  btRigidBody& ra = *a->body;
  btRigidBody& rb = bodyOrWorld(b);
  if (auto* hinge = dynamic_cast<HingeJoint*>(&j)) {
    auto c = std::make_unique<btHingeConstraint>(ra, rb, frameA, frameB, false);
    if (hinge->useLimits) c->setLimit(hinge->limits.min * kDeg2Rad, hinge->limits.max * kDeg2Rad);
    if (hinge->useMotor)
      c->enableAngularMotor(true, hinge->motorVelocity * kDeg2Rad, hinge->motorForce * kStep);
    js.constraint = std::move(c);
  } else if (auto* cone = dynamic_cast<ConeTwistJoint*>(&j)) {
    auto c = std::make_unique<btConeTwistConstraint>(ra, rb, frameA, frameB);
    c->setLimit(std::max(cone->swing1, 0.0f) * kDeg2Rad, std::max(cone->swing2, 0.0f) * kDeg2Rad,
                std::max(cone->twist, 0.0f) * kDeg2Rad);
    js.constraint = std::move(c);
  } else {
    js.constraint = std::make_unique<btFixedConstraint>(ra, rb, frameA, frameB);
  }
  js.feedback = btJointFeedback();
  js.constraint->setJointFeedback(&js.feedback);
  js.constraint->enableFeedback(true);
  world.addConstraint(js.constraint.get(), !j.enableCollision);
  js.comA = a->com;
  js.comB = b ? b->com : Vec3{};
  js.dirty = false;
  ra.activate(true);
  if (b) b->body->activate(true);
}

void PhysicsWorld::Impl::checkJointBreaks() {
  for (auto& jp : joints) {
    JointState& js = *jp;
    if (!js.constraint) continue;
    Joint& j = *js.joint;
    Vec3 f = fromBt(js.feedback.m_appliedForceBodyA);
    Vec3 t = fromBt(js.feedback.m_appliedTorqueBodyA);
    j.setFeedback(f, t);
    if (f.length() <= j.breakForce && t.length() <= j.breakTorque) continue;
    js.a->body->activate(true);
    if (js.b) js.b->body->activate(true);
    dropJointConstraint(js);
    j.markBroken();
    // A broken joint is gone for good, as its component will be at the end of the frame.
    scene.destroy(&j);
  }
}

}  // namespace tg
