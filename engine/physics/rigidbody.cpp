/*
 * Holds a body's settings on the component and passes changes to the simulation lazily: most
 * setters store the value and mark a dirty flag on the shared BodyState, which the physics world
 * acts on later. Getters for motion, pose and mass properties prefer the live Bullet body and fall
 * back to stored values while there is none. Forces add up in pending_ until the world takes them.
 * onEnable hands the component to the world of its scene, and onDisable and onDestroy take it back
 * out.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/content/field_check.h"
#include "engine/content/registry.h"
#include "engine/core/object.h"
#include "engine/physics/detail/states.h"
#include "engine/physics/physics_world.h"

namespace tg {

namespace {

// The setters clamp what game code hands them; content says what it means or fails.
void checkBody(const FieldCheck& f) {
  f.above("mass", 0)
      .atLeast("drag", 0)
      .atLeast("angularDrag", 0)
      .atLeast("maxAngularVelocity", 0)
      .atLeast("sleepThreshold", 0);
}

}  // namespace


using namespace physics_detail;

namespace {
// Null both when the world has given no state and when the state has no Bullet body yet. Callers
// take null as the sign to use the stored values or do nothing.
btRigidBody* bodyOf(const BodyState* s) {
  return s ? s->body.get() : nullptr;
}
}  // namespace

void Rigidbody::touchMass() {
  // Without a state there is nothing to mark, and the new value simply waits in the component's
  // fields.
  if (state_) state_->massDirty = true;
}

void Rigidbody::touchFlags() {
  if (state_) state_->flagsDirty = true;
}

void Rigidbody::setMass(float m) {
  // The floor keeps the mass above 0: setMass(0) stores 1e-7.
  mass_ = std::max(m, 1e-7f);
  touchMass();
}

void Rigidbody::setUseGravity(bool on) {
  useGravity_ = on;
  // A sleeping body is not integrated, so without this it would hang in place after gravity comes
  // on. Turning gravity off wakes nothing.
  if (on) wakeUp();
}

void Rigidbody::setKinematic(bool on) {
  // Setting the same value again must not mark the shape dirty, which would take the body out of
  // the world for no change.
  if (kinematic_ == on) return;
  kinematic_ = on;
  // Bullet needs the body out of the world to change what kind it is.
  if (state_) state_->shapeDirty = true;
}

void Rigidbody::setConstraints(int bits) {
  // Bits outside FreezeAll are dropped, so constraints() may return less than was passed in.
  constraints_ = bits & RigidbodyConstraints::FreezeAll;
  touchFlags();
  wakeUp();
}

void Rigidbody::setSleepThreshold(float e) {
  sleepThreshold_ = std::max(e, 0.0f);
  touchFlags();
}

void Rigidbody::setContinuous(bool on) {
  continuous_ = on;
  touchFlags();
}

Vec3 Rigidbody::centerOfMass() const {
  // The live value wins over the setting, so an offset just set does not show here until the world
  // has refreshed the state.
  if (state_ && state_->body) return state_->com;
  return autoCom_ ? Vec3{} : com_;
}

void Rigidbody::setCenterOfMass(Vec3 local, bool keepInertia) {
  if (keepInertia) {
    // Read the tensor before the centre changes and pin it as explicit, so that moving the centre
    // does not bring a recomputed one. The other branch drops any explicit tensor, even one given
    // through setInertiaTensor.
    inertia_ = inertiaTensor();
    explicitInertia_ = true;
  } else {
    explicitInertia_ = false;
  }
  com_ = local;
  autoCom_ = false;
  touchMass();
}

void Rigidbody::setAutoCenterOfMass(bool on) {
  autoCom_ = on;
  touchMass();
}

void Rigidbody::setCenterOfMassSetting(Vec3 v) {
  // Unlike setCenterOfMass, this leaves autoCom_ and the inertia alone, so content can set
  // centerOfMass and autoCenterOfMass in either order.
  com_ = v;
  touchMass();
}

Vec3 Rigidbody::worldCenterOfMass() const {
  return position() + rotation() * centerOfMass();
}

Vec3 Rigidbody::inertiaTensor() const {
  if (state_ && state_->body) return state_->inertia;
  if (explicitInertia_) return inertia_;
  return Vec3::one() * (mass_ * 0.1f);
}

void Rigidbody::setInertiaTensor(Vec3 moments) {
  inertia_ = {std::max(moments.x, 1e-7f), std::max(moments.y, 1e-7f), std::max(moments.z, 1e-7f)};
  explicitInertia_ = true;
  touchMass();
}

void Rigidbody::resetInertiaTensor() {
  explicitInertia_ = false;
  touchMass();
}

Vec3 Rigidbody::velocity() const {
  if (btRigidBody* b = bodyOf(state_)) return fromBt(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
  velocity_ = v;
  if (btRigidBody* b = bodyOf(state_)) {
    b->setLinearVelocity(toBt(v));
    // Only a nonzero velocity wakes the body, so zeroing a sleeping one leaves it asleep.
    if (v.lengthSquared() > 0) b->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* b = bodyOf(state_)) return fromBt(b->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  if (btRigidBody* b = bodyOf(state_)) {
    b->setAngularVelocity(toBt(w));
    if (w.lengthSquared() > 0) b->activate(true);
  }
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
  // The spin adds w x r, with r measured from the centre of mass and not from the object's origin.
  // Spinning at 1 rad/s about y, a point 2 m along x gains (0, 0, -2) m/s.
  return velocity() + cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

// Every force and torque call comes through here. It raises the flag that says there is something
// to apply and wakes the body, even when the amount added is zero.
Rigidbody::Pending& Rigidbody::pend() {
  pending_.any = true;
  wakeUp();
  return pending_;
}

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
  Pending& p = pend();
  // Each mode has its own sum because the units differ and cannot be mixed. Calls within one mode
  // add up: 3 N and then 4 N along x leave 7 N.
  switch (mode) {
    case ForceMode::Force:
      p.force += f;
      break;
    case ForceMode::Impulse:
      p.linearImpulse += f;
      break;
    case ForceMode::Acceleration:
      p.acceleration += f;
      break;
    case ForceMode::VelocityChange:
      p.velocityChange += f;
      break;
  }
}

void Rigidbody::addRelativeForce(Vec3 f, ForceMode mode) {
  addForce(rotation() * f, mode);
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
  Pending& p = pend();
  switch (mode) {
    case ForceMode::Force:
      p.torque += t;
      break;
    case ForceMode::Impulse:
      p.angularImpulse += t;
      break;
    case ForceMode::Acceleration:
      p.angularAcceleration += t;
      break;
    case ForceMode::VelocityChange:
      p.angularVelocityChange += t;
      break;
  }
}

void Rigidbody::addRelativeTorque(Vec3 t, ForceMode mode) {
  addTorque(rotation() * t, mode);
}

void Rigidbody::addForceAtPosition(Vec3 f, Vec3 worldPoint, ForceMode mode) {
  addForce(f, mode);
  // The lever arm crossed with the force gives the turning part, in the same mode so that the
  // units match. A force of 10 along z, applied 2 m along x from the centre, adds a torque of -20
  // about y; one through the centre adds none.
  addTorque(cross(worldPoint - worldCenterOfMass(), f), mode);
}

Vec3 Rigidbody::position() const {
  if (state_ && state_->body) return state_->objectFrame().position;
  return object().position();
}

Quat Rigidbody::rotation() const {
  if (state_ && state_->body) return state_->objectFrame().rotation;
  return object().rotation();
}

void Rigidbody::movePosition(Vec3 p) {
  hasMovePosition = true;
  // A later call before the target is used replaces this one; targets do not add up as forces do.
  movePositionTarget = p;
  wakeUp();
}

void Rigidbody::moveRotation(Quat q) {
  hasMoveRotation = true;
  // Only a unit quaternion is a pure rotation, so a slightly drifted input is brought back to
  // length 1 here.
  moveRotationTarget = q.normalized();
  wakeUp();
}

bool Rigidbody::isSleeping() const {
  btRigidBody* b = bodyOf(state_);
  // A body that merely wants to deactivate still counts as awake, and so does a component with no
  // body.
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::sleep() {
  // Both velocities are zeroed first, so a later wake does not resume the old motion. Kinematic
  // bodies are left as they are.
  if (btRigidBody* b = bodyOf(state_); b && !kinematic_) {
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::wakeUp() {
  // Passing true forces activation for kinematic bodies too, which Bullet skips otherwise.
  if (btRigidBody* b = bodyOf(state_)) b->activate(true);
}

void Rigidbody::onEnable() {
  PhysicsWorld::of(scene()).addBody(*this);
}

void Rigidbody::onDisable() {
  // find may give null, and then there is no world to leave; onEnable uses of, whose result is
  // used directly.
  if (PhysicsWorld* w = PhysicsWorld::find(scene())) w->removeBody(*this);
  // Motion and unapplied forces are forgotten, so a body enabled again starts at rest.
  velocity_ = angularVelocity_ = {};
  pending_ = {};
}

void Rigidbody::onDestroy() {
  if (PhysicsWorld* w = PhysicsWorld::find(scene())) w->removeBody(*this);
}

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
  // Properties go through the setters, so values from content get the same clamping and dirty
  // marks as those from game code. centerOfMass is bound to the stored setting, not to the
  // computed centre that centerOfMass() may return.
  t.property<float>("mass", &Rigidbody::mass, &Rigidbody::setMass)
      .property<float>("drag", &Rigidbody::drag, &Rigidbody::setDrag)
      .property<float>("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
      .property<bool>("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
      .property<bool>("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic)
      .property<bool>("interpolate", &Rigidbody::interpolate, &Rigidbody::setInterpolate)
      .property<int>("constraints", &Rigidbody::constraints, &Rigidbody::setConstraints)
      .property<float>("maxAngularVelocity", &Rigidbody::maxAngularVelocity,
                       &Rigidbody::setMaxAngularVelocity)
      .property<float>("sleepThreshold", &Rigidbody::sleepThreshold, &Rigidbody::setSleepThreshold)
      .property<bool>("continuous", &Rigidbody::continuous, &Rigidbody::setContinuous)
      .property<bool>("autoCenterOfMass", &Rigidbody::autoCenterOfMass,
                      &Rigidbody::setAutoCenterOfMass)
      .property<Vec3>("centerOfMass", &Rigidbody::centerOfMassSetting,
                      &Rigidbody::setCenterOfMassSetting)
      .op("wakeUp", &Rigidbody::wakeUp)
      .op("sleep", &Rigidbody::sleep)
      .validate(&checkBody);
}

}  // namespace tg
