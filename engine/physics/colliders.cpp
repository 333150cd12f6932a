/*
 * Holds collider settings and turns them into shape descriptions for the physics world. Enabling a
 * collider registers it with its scene's world; disabling or destroying it takes it out again.
 * Setters first bring the value into range and then notify the world through one shared path,
 * which does nothing while the collider has no physics state. Each subclass fills in only the
 * fields of the description that its kind needs.
 */
#include "engine/physics/colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/content/field_check.h"
#include "engine/content/registry.h"
#include "engine/core/object.h"
#include "engine/geometry/mesh_shape.h"
#include "engine/physics/detail/states.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace tg {

namespace {

// Shapes are in the collider object's own metres; a negative size would be mirrored silently.
void checkSurface(const FieldCheck& f) { f.atLeast("friction", 0).within("bounciness", 0, 1); }
void checkBox(const FieldCheck& f) {
  checkSurface(f);
  f.atLeast("size", 0);
}
void checkSphere(const FieldCheck& f) {
  checkSurface(f);
  f.above("radius", 0);
}
void checkCapsule(const FieldCheck& f) {
  checkSurface(f);
  f.above("radius", 0).atLeast("height", 0).within("direction", 0, 2);
}

}  // namespace


void Collider::shapeChanged() {
  // No state means there is nothing to rebuild: the setting is just stored, and describe() returns
  // it whenever it is next called.
  if (!state_) return;
  if (PhysicsWorld* w = PhysicsWorld::find(scene())) w->colliderChanged(*this);
}

void Collider::setTrigger(bool on) {
  // Setting the same value again would otherwise notify the world for nothing.
  if (trigger_ == on) return;
  trigger_ = on;
  shapeChanged();
}

void Collider::setCenter(Vec3 c) {
  center_ = c;
  shapeChanged();
}

void Collider::setFriction(float f) {
  friction_ = std::max(f, 0.0f);
  shapeChanged();
}

void Collider::setBounciness(float b) {
  bounciness_ = clamp01(b);
  shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  // The world's own record of the owner wins. Without one, the nearest active body on this object
  // or its ancestors is taken, and a disabled body on the way up is passed over.
  if (state_ && state_->owner) return state_->owner->rb;
  for (const Object* o = &object(); o; o = o->parent())
    if (Rigidbody* rb = o->get<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::onEnable() {
  PhysicsWorld::of(scene()).addCollider(*this);
}

void Collider::onDisable() {
  // The world may be gone already, so it is looked up as a pointer and null is accepted.
  if (PhysicsWorld* w = PhysicsWorld::find(scene())) w->removeCollider(*this);
}

void Collider::onDestroy() {
  if (PhysicsWorld* w = PhysicsWorld::find(scene())) w->removeCollider(*this);
}

void BoxCollider::setSize(Vec3 s) {
  // A negative edge becomes its length: -2 is stored as 2.
  size_ = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  shapeChanged();
}

ShapeDesc BoxCollider::describe() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Box;
  d.center = center();
  d.size = size_;
  return d;
}

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
  reflectCommon(t);
  t.property<Vec3>("size", &BoxCollider::size, &BoxCollider::setSize).validate(&checkBox);
}

void SphereCollider::setRadius(float r) {
  radius_ = std::fabs(r);
  shapeChanged();
}

ShapeDesc SphereCollider::describe() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Sphere;
  d.center = center();
  d.radius = radius_;
  return d;
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
  reflectCommon(t);
  t.property<float>("radius", &SphereCollider::radius, &SphereCollider::setRadius).validate(&checkSphere);
}

void CapsuleCollider::setRadius(float r) {
  radius_ = std::fabs(r);
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  height_ = std::fabs(h);
  shapeChanged();
}

void CapsuleCollider::setDirection(int d) {
  // Values outside the three axes go to the nearest one, so 5 becomes 2 (z).
  direction_ = std::clamp(d, 0, 2);
  shapeChanged();
}

ShapeDesc CapsuleCollider::describe() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.center = center();
  d.radius = radius_;
  d.height = height_;
  d.axis = direction_;
  return d;
}

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
  reflectCommon(t);
  t.property<float>("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
      .property<float>("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
      .property<int>("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection)
      .validate(&checkCapsule);
}

void MeshCollider::setConvex(bool on) {
  convex_ = on;
  shapeChanged();
}

void MeshCollider::setMesh(std::shared_ptr<const MeshData> mesh) {
  own_ = std::move(mesh);
  // Counts null as well, so going from one own mesh to null and on to another never repeats an own
  // version: 3, then the MeshShape's number, then 7.
  ++ownVersion_;
  shapeChanged();
}

const MeshShape* MeshCollider::source() const {
  // The cached reference is used only while its component is alive and still on this object.
  // Otherwise it is looked up again, and a null result is retried on the next call, so a MeshShape
  // added later is found.
  if (MeshShape* s = source_.get(); s && !s->destroyPending() && &s->object() == &object())
    return s;
  MeshShape* s = object().get<MeshShape>();
  source_ = refTo(s);
  return s;
}

const MeshData* MeshCollider::mesh() const {
  if (own_) return own_.get();
  if (const MeshShape* s = source()) return &s->mesh();
  return nullptr;
}

unsigned long MeshCollider::meshVersion() const {
  // Own meshes and MeshShape meshes count separately so switching between them rebuilds.
  if (own_) return ownVersion_ * 2 + 1;
  // Own meshes give odd numbers and MeshShape meshes even ones: version 1 is 3 for an own mesh but
  // 2 for a MeshShape.
  if (const MeshShape* s = source()) return static_cast<unsigned long>(s->version()) * 2;
  // Also even, but at the very top of the range, far from where a counter starts.
  return ~0ul - 1;
}

ShapeDesc MeshCollider::describe() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Mesh;
  d.center = center();
  // A borrowed pointer: the mesh still belongs to own_ or to the MeshShape, so use it before
  // either changes. It is null when there is neither.
  d.mesh = mesh();
  d.convex = convex_;
  return d;
}

void MeshCollider::reflect(TypeBuilder<MeshCollider>& t) {
  reflectCommon(t);
  t.property<bool>("convex", &MeshCollider::convex, &MeshCollider::setConvex).validate(&checkSurface);
}

}  // namespace tg
