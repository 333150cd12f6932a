/*
 * Ties the 3D joint components to the scene's PhysicsWorld and describes their fields, with range
 * checks, for the type registry. Enabling hands an unbroken joint to the world; disabling and
 * destroying take it out. The settings are plain fields without setters, so rebuild is the call
 * that flags a live joint to be made again from changed values.
 */
#include "engine/physics/joints.h"

#include "engine/content/field_check.h"
#include "engine/content/registry.h"
#include "engine/physics/physics_world.h"

namespace tg {

namespace {

void checkJoint(const FieldCheck& f) { f.atLeast("breakForce", 0).atLeast("breakTorque", 0); }
void checkHinge(const FieldCheck& f) {
  checkJoint(f);
  f.atLeast("motorForce", 0);
}
void checkConeTwist(const FieldCheck& f) {
  checkJoint(f);
  f.atLeast("swing1", 0).atLeast("swing2", 0).atLeast("twist", 0);
}

}  // namespace

// Uses find rather than of, so no world is created just to report a change. A joint without state
// is ignored by jointChanged.
void Joint::rebuild() {
  if (PhysicsWorld* w = PhysicsWorld::find(scene())) w->jointChanged(*this);
}

// Nothing here clears broken_, so switching a broken joint off and on does not restore it.
void Joint::onEnable() {
  if (!broken_) PhysicsWorld::of(scene()).addJoint(*this);
}

void Joint::onDisable() {
  if (PhysicsWorld* w = PhysicsWorld::find(scene())) w->removeJoint(*this);
}

void Joint::onDestroy() {
  if (PhysicsWorld* w = PhysicsWorld::find(scene())) w->removeJoint(*this);
}

void HingeJoint::reflect(TypeBuilder<HingeJoint>& t) {
  reflectCommon(t);
  t.field("useLimits", &HingeJoint::useLimits)
      .field("limits", &HingeJoint::limits)
      .field("useMotor", &HingeJoint::useMotor)
      .field("motorVelocity", &HingeJoint::motorVelocity)
      .field("motorForce", &HingeJoint::motorForce)
      .validate(&checkHinge);
}

void ConeTwistJoint::reflect(TypeBuilder<ConeTwistJoint>& t) {
  reflectCommon(t);
  t.field("swingAxis", &ConeTwistJoint::swingAxis)
      .field("swing1", &ConeTwistJoint::swing1)
      .field("swing2", &ConeTwistJoint::swing2)
      .field("twist", &ConeTwistJoint::twist)
      .validate(&checkConeTwist);
}

void FixedJoint::reflect(TypeBuilder<FixedJoint>& t) { reflectCommon(t); }

void JointLimits::reflect(RecordBuilder<JointLimits>& b) {
  b.field("min", &JointLimits::min).field("max", &JointLimits::max);
}

}  // namespace tg
