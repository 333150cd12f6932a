/*
 * Game-facing side of the flat physics components: setters keep values in range, store them in the
 * component and flag its state, leaving the Box2D objects to be updated by Physics2D. Velocities,
 * forces and waking are different and go straight to the b2Body when there is one. Each component
 * enters the flat world in onEnable and leaves in onDisable or onDestroy. The state pointer links
 * the two sides and may be null, so every use of it is guarded.
 */
#include "engine/physics/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/content/field_check.h"
#include "engine/content/registry.h"
#include "engine/core/object.h"
#include "engine/physics/detail/states2d.h"
#include "engine/physics/physics_world.h"

namespace tg {

namespace {

void checkBody2D(const FieldCheck& f) { f.above("mass", 0).atLeast("linearDrag", 0).atLeast("angularDrag", 0); }
void checkSurface2D(const FieldCheck& f) { f.atLeast("friction", 0).within("bounciness", 0, 1); }
void checkBox2D(const FieldCheck& f) {
  checkSurface2D(f);
  f.atLeast("size", 0);
}
void checkCircle2D(const FieldCheck& f) {
  checkSurface2D(f);
  f.above("radius", 0);
}
void checkJoint2D(const FieldCheck& f) { f.atLeast("breakForce", 0).atLeast("breakTorque", 0); }
void checkHinge2D(const FieldCheck& f) {
  checkJoint2D(f);
  f.atLeast("maxMotorTorque", 0);
}
void checkSpring2D(const FieldCheck& f) {
  checkJoint2D(f);
  f.atLeast("distance", 0).atLeast("frequency", 0).atLeast("dampingRatio", 0);
}

}  // namespace


using namespace physics_detail;

namespace {

// Null when the scene has no physics world, which lets removal run without creating one. When
// there is a world, world2d() does create the flat part if it was not there yet.
Physics2D* worldOf(const Component& c) {
  PhysicsWorld* w = PhysicsWorld::find(c.scene());
  return w ? &w->world2d() : nullptr;
}

// A state can exist before its Box2D body does, so both are tested. Callers treat null as not
// simulated yet and use stored values or do nothing.
b2Body* bodyOf(const Body2DState* s) {
  return s ? s->body : nullptr;
}

}  // namespace

// Only marks the settings. Without a state there is nothing to mark, and the new value simply
// waits in the component.
void Rigidbody2D::changed() {
  if (state_) state_->settingsDirty = true;
}

// The floor keeps mass above 0: setMass(-3) stores 0.000001.
void Rigidbody2D::setMass(float m) {
  mass_ = std::max(m, 1e-6f);
  changed();
}
// Box2D does not move sleeping bodies, so without the wake a resting body would ignore its new
// gravity.
void Rigidbody2D::setGravityScale(float g) {
  gravityScale_ = g;
  changed();
  wakeUp();
}
void Rigidbody2D::setLinearDrag(float d) {
  linearDrag_ = std::max(d, 0.0f);
  changed();
}
void Rigidbody2D::setAngularDrag(float d) {
  angularDrag_ = std::max(d, 0.0f);
  changed();
}
void Rigidbody2D::setKinematic(bool on) {
  kinematic_ = on;
  changed();
}
void Rigidbody2D::setFreezeRotation(bool on) {
  freezeRotation_ = on;
  changed();
}

// The live Box2D value wins over the stored one, which is not refreshed as the body moves.
Vec3 Rigidbody2D::velocity() const {
  if (b2Body* b = bodyOf(state_)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y, 0};
  return velocity_;
}

// Written to both places: the stored copy serves until a body exists, and the body takes the
// change at once. The z part is dropped.
void Rigidbody2D::setVelocity(Vec3 v) {
  velocity_ = {v.x, v.y, 0};
  if (b2Body* b = bodyOf(state_)) b->SetLinearVelocity({v.x, v.y});
}

// Box2D works in radians and this interface in degrees, so a body turning at pi radians per second
// reads as 180.
float Rigidbody2D::angularVelocity() const {
  if (b2Body* b = bodyOf(state_)) return b->GetAngularVelocity() * kRad2Deg;
  return angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degPerSecond) {
  angularVelocity_ = degPerSecond;
  if (b2Body* b = bodyOf(state_)) b->SetAngularVelocity(degPerSecond * kDeg2Rad);
}

// A force builds up until the next step and acts over its length, while an impulse changes the
// velocity immediately. Without a body the call is lost, not queued. The true argument wakes a
// sleeping body.
void Rigidbody2D::addForce(Vec3 f, ForceMode2D mode) {
  b2Body* b = bodyOf(state_);
  if (!b) return;
  if (mode == ForceMode2D::Force)
    b->ApplyForceToCenter({f.x, f.y}, true);
  else
    b->ApplyLinearImpulseToCenter({f.x, f.y}, true);
}

// The point p is in world space. A push whose line misses the centre of mass also turns the body.
void Rigidbody2D::addForceAtPosition(Vec3 f, Vec3 p, ForceMode2D mode) {
  b2Body* b = bodyOf(state_);
  if (!b) return;
  if (mode == ForceMode2D::Force)
    b->ApplyForce({f.x, f.y}, {p.x, p.y}, true);
  else
    b->ApplyLinearImpulse({f.x, f.y}, {p.x, p.y}, true);
}

void Rigidbody2D::addTorque(float t, ForceMode2D mode) {
  b2Body* b = bodyOf(state_);
  if (!b) return;
  if (mode == ForceMode2D::Force)
    b->ApplyTorque(t, true);
  else
    b->ApplyAngularImpulse(t, true);
}

// Box2D knows only x and y, so z always comes from the object.
Vec3 Rigidbody2D::position() const {
  Vec3 p = object().position();
  if (b2Body* b = bodyOf(state_)) return {b->GetPosition().x, b->GetPosition().y, p.z};
  return p;
}

// Before a body exists the angle is read from where the object's right axis points in the x-y
// plane: a right axis of (0, 1) gives atan2(1, 0), which is 90 degrees.
float Rigidbody2D::rotation() const {
  if (b2Body* b = bodyOf(state_)) return wrapDegrees(b->GetAngle() * kRad2Deg);
  Vec3 r = object().right();
  return wrapDegrees(std::atan2(r.y, r.x) * kRad2Deg);
}

bool Rigidbody2D::isSleeping() const {
  b2Body* b = bodyOf(state_);
  return b && !b->IsAwake();
}

void Rigidbody2D::wakeUp() {
  if (b2Body* b = bodyOf(state_)) b->SetAwake(true);
}

// Uses of, so the first flat body in a scene creates the world it needs.
void Rigidbody2D::onEnable() {
  PhysicsWorld::of(scene()).world2d().addBody(*this);
}
// Zeroing the stored velocities keeps a speed set earlier from lingering into the next enable.
void Rigidbody2D::onDisable() {
  if (Physics2D* w = worldOf(*this)) w->removeBody(*this);
  velocity_ = {};
  angularVelocity_ = 0;
}
void Rigidbody2D::onDestroy() {
  if (Physics2D* w = worldOf(*this)) w->removeBody(*this);
}

void Rigidbody2D::reflect(TypeBuilder<Rigidbody2D>& t) {
  t.property<float>("mass", &Rigidbody2D::mass, &Rigidbody2D::setMass)
      .property<float>("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale)
      .property<float>("linearDrag", &Rigidbody2D::linearDrag, &Rigidbody2D::setLinearDrag)
      .property<float>("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::setAngularDrag)
      .property<bool>("isKinematic", &Rigidbody2D::isKinematic, &Rigidbody2D::setKinematic)
      .property<bool>("freezeRotation", &Rigidbody2D::freezeRotation,
                      &Rigidbody2D::setFreezeRotation)
      .op("wakeUp", &Rigidbody2D::wakeUp)
      .validate(&checkBody2D);
}

// Sets the flag on the collider and also tells the world. An unregistered collider needs neither,
// since its fields already hold the new values.
void Collider2D::changed() {
  if (state_) {
    state_->dirty = true;
    if (Physics2D* w = worldOf(*this)) w->colliderChanged(*this);
  }
}

void Collider2D::setTrigger(bool on) {
  trigger_ = on;
  changed();
}
void Collider2D::setOffset(Vec3 o) {
  offset_ = o;
  changed();
}
void Collider2D::setFriction(float f) {
  friction_ = std::max(f, 0.0f);
  changed();
}
void Collider2D::setBounciness(float b) {
  bounciness_ = clamp01(b);
  changed();
}

// The owner recorded by the simulation is the quick answer. Otherwise the search climbs from this
// object to the root and takes the nearest active, enabled body: with a disabled body on the
// parent and an enabled one on the grandparent, the grandparent's is returned. Null means no body
// holds this collider.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (state_ && state_->owner) return state_->owner->rb;
  for (const Object* o = &object(); o; o = o->parent())
    if (Rigidbody2D* rb = o->get<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider2D::onEnable() {
  PhysicsWorld::of(scene()).world2d().addCollider(*this);
}
void Collider2D::onDisable() {
  if (Physics2D* w = worldOf(*this)) w->removeCollider(*this);
}
void Collider2D::onDestroy() {
  if (Physics2D* w = worldOf(*this)) w->removeCollider(*this);
}

// Mirrored sizes are accepted by dropping the sign, and z is cleared: (-2, 3, 5) becomes (2, 3,
// 0).
void BoxCollider2D::setSize(Vec3 s) {
  size_ = {std::fabs(s.x), std::fabs(s.y), 0};
  changed();
}

// Fills in only what a box uses; radius keeps its default and has no meaning for this kind.
Shape2D BoxCollider2D::describe() const {
  Shape2D s;
  s.kind = Shape2D::Kind::Box;
  s.offset = offset();
  s.size = size_;
  return s;
}

void BoxCollider2D::reflect(TypeBuilder<BoxCollider2D>& t) {
  reflectCommon(t);
  t.property<Vec3>("size", &BoxCollider2D::size, &BoxCollider2D::setSize).validate(&checkBox2D);
}

// The sign is dropped, so -0.5 gives a radius of 0.5.
void CircleCollider2D::setRadius(float r) {
  radius_ = std::fabs(r);
  changed();
}

Shape2D CircleCollider2D::describe() const {
  Shape2D s;
  s.kind = Shape2D::Kind::Circle;
  s.offset = offset();
  s.radius = radius_;
  return s;
}

void CircleCollider2D::reflect(TypeBuilder<CircleCollider2D>& t) {
  reflectCommon(t);
  t.property<float>("radius", &CircleCollider2D::radius, &CircleCollider2D::setRadius)
      .validate(&checkCircle2D);
}

// A broken joint stays out of the world however often it is enabled, because nothing in the class
// resets broken_.
void Joint2D::onEnable() {
  if (!broken_) PhysicsWorld::of(scene()).world2d().addJoint(*this);
}
void Joint2D::onDisable() {
  if (Physics2D* w = worldOf(*this)) w->removeJoint(*this);
}
void Joint2D::onDestroy() {
  if (Physics2D* w = worldOf(*this)) w->removeJoint(*this);
}

// Joint settings are bound as plain fields, unlike body and collider properties, so writing them
// runs no setter and flags no state.
void SpringJoint2D::reflect(TypeBuilder<SpringJoint2D>& t) {
  reflectCommon(t);
  t.field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance)
      .field("distance", &SpringJoint2D::distance)
      .field("frequency", &SpringJoint2D::frequency)
      .field("dampingRatio", &SpringJoint2D::dampingRatio)
      .validate(&checkSpring2D);
}

void HingeJoint2D::reflect(TypeBuilder<HingeJoint2D>& t) {
  reflectCommon(t);
  t.field("useLimits", &HingeJoint2D::useLimits)
      .field("lowerAngle", &HingeJoint2D::lowerAngle)
      .field("upperAngle", &HingeJoint2D::upperAngle)
      .field("useMotor", &HingeJoint2D::useMotor)
      .field("motorSpeed", &HingeJoint2D::motorSpeed)
      .field("maxMotorTorque", &HingeJoint2D::maxMotorTorque)
      .validate(&checkHinge2D);
}

}  // namespace tg
