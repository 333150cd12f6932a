/*
 * Gives the wheel's settings to content and turns the solver's results into values that game code
 * can use, such as turns per minute, ground contact and a drawable pose. The physics world writes
 * the spin, contact and suspension state; the queries here only read it. Enabling registers the
 * wheel with the world of its scene, and disabling or destroying it removes it.
 */
#include "engine/physics/wheel_collider.h"

#include <string>

#include "engine/content/field_check.h"
#include "engine/content/registry.h"
#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace tg {

namespace {

void checkFriction(const FieldCheck& f, const char* curve) {
  // Builds dotted field paths, such as forwardFriction.extremumSlip. The temporary strings behind
  // c_str() live until the end of the whole chained statement, so the chain must stay one
  // expression.
  const std::string c = curve;
  f.above((c + ".extremumSlip").c_str(), 0)
      .above((c + ".asymptoteSlip").c_str(), 0)
      .atLeast((c + ".extremumValue").c_str(), 0)
      .atLeast((c + ".asymptoteValue").c_str(), 0)
      .atLeast((c + ".stiffness").c_str(), 0);
}

void checkWheel(const FieldCheck& f) {
  // motorTorque and steerAngle are left out because both may be negative.
  f.above("radius", 0)
      .above("mass", 0)
      .atLeast("suspensionDistance", 0)
      .atLeast("spring", 0)
      .atLeast("damper", 0)
      .within("targetPosition", 0, 1)
      .atLeast("wheelDampingRate", 0)
      .atLeast("brakeTorque", 0);
  checkFriction(f, "forwardFriction");
  checkFriction(f, "sidewaysFriction");
}

}  // namespace


void WheelCollider::setFrictionCurves(const WheelFrictionCurve& forward,
                                      const WheelFrictionCurve& sideways) {
  forwardFriction = forward;
  sidewaysFriction = sideways;
}

float WheelCollider::rpm() const {
  // One turn is 2 pi radians, so 10 rad/s gives about 95.5 turns per minute.
  return spin_ * 60.0f / (2.0f * kPi);
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  // hit_ is not cleared when the wheel is disabled, so grounded_ alone tells whether it is
  // current.
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
  const Object& o = object();
  Vec3 up = o.up();
  // With 0.3 m of travel and 0.1 m of compression the wheel sits 0.2 m below center; in the air it
  // hangs the full 0.3 m. The clamp below keeps it from rising above center when compression
  // exceeds the travel.
  float extension = grounded_ ? suspensionDistance - sim_.compression : suspensionDistance;
  if (extension < 0) extension = 0;
  position = o.transformPoint(center) - up * extension;
  // Read from right to left: spin about the axle, then steer, then turn with the object. Steering
  // before the spin would leave the wheel rolling about the wrong axis. steerAngle is already in
  // degrees, while spinAngle is in radians and needs converting.
  rotation = o.rotation() * Quat::angleAxis(steerAngle, Vec3::up()) *
             Quat::angleAxis(sim_.spinAngle * kRad2Deg, Vec3::right());
}

Rigidbody* WheelCollider::attachedRigidbody() const {
  // The search starts at the wheel's own object and climbs, passing over disabled bodies, so the
  // nearest active one wins.
  for (const Object* o = &object(); o; o = o->parent())
    if (Rigidbody* rb = o->get<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void WheelCollider::onEnable() {
  PhysicsWorld::of(scene()).addWheel(*this);
}

void WheelCollider::onDisable() {
  // Done even when there is no world, so that isGrounded, getGroundHit and sprungForce report no
  // contact at once.
  grounded_ = false;
  if (PhysicsWorld* w = PhysicsWorld::find(scene())) w->removeWheel(*this);
}

void WheelCollider::onDestroy() {
  if (PhysicsWorld* w = PhysicsWorld::find(scene())) w->removeWheel(*this);
}

void WheelCollider::reflect(TypeBuilder<WheelCollider>& t) {
  t.field("radius", &WheelCollider::radius)
      .field("mass", &WheelCollider::mass)
      .field("suspensionDistance", &WheelCollider::suspensionDistance)
      .field("spring", &WheelCollider::spring)
      .field("damper", &WheelCollider::damper)
      .field("targetPosition", &WheelCollider::targetPosition)
      .field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
      .field("wheelDampingRate", &WheelCollider::wheelDampingRate)
      .field("center", &WheelCollider::center)
      .field("forwardFriction", &WheelCollider::forwardFriction)
      .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
      .field("motorTorque", &WheelCollider::motorTorque)
      .field("brakeTorque", &WheelCollider::brakeTorque)
      .field("steerAngle", &WheelCollider::steerAngle)
      .validate(&checkWheel);
}

}  // namespace tg
