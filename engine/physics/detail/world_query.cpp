// Ray casts and the debug view.
#include <cmath>

#include "engine/physics/detail/shapes.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/wheel_collider.h"

namespace tg {

using namespace physics_detail;

namespace {

struct ClosestRay : btCollisionWorld::RayResultCallback {
  const BodyState* ignore = nullptr;
  bool ignoreTriggers = false;
  btVector3 normal;
  int child = -1;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (co->getUserIndex() == kKindBody) {
      auto* b = static_cast<const BodyState*>(co->getUserPointer());
      return b != ignore && !b->solids.empty();
    }
    if (co->getUserIndex() == kKindCollider) {
      auto* cs = static_cast<const ColliderState*>(co->getUserPointer());
      if (ignoreTriggers && cs->trigger()) return false;
      return !ignore || cs->owner != ignore;
    }
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // For a compound the shape info names the child the ray hit.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return r.m_hitFraction;
  }
};

}  // namespace

Collider* PhysicsWorld::Impl::colliderOf(const btCollisionObject* co, int childIndex) const {
  if (co->getUserIndex() == kKindCollider) {
    auto* cs = static_cast<const ColliderState*>(co->getUserPointer());
    return cs->col;
  }
  if (co->getUserIndex() == kKindBody) {
    auto* b = static_cast<const BodyState*>(co->getUserPointer());
    for (const ColliderState* cs : b->solids)
      if (cs->childIndex == childIndex && childIndex >= 0) return cs->col;
    for (const ColliderState* cs : b->solids)
      if (cs->childIndex >= 0) return cs->col;
  }
  return nullptr;
}

bool PhysicsWorld::Impl::rayClosest(Vec3 from, Vec3 to, const BodyState* ignore,
                                    bool ignoreTriggers, RayResult& out) {
  ClosestRay cb;
  cb.ignore = ignore;
  cb.ignoreTriggers = ignoreTriggers;
  world.rayTest(toBt(from), toBt(to), cb);
  if (!cb.hasHit()) return false;
  out.object = cb.m_collisionObject;
  out.child = cb.child;
  out.fraction = cb.m_closestHitFraction;
  out.point = lerp(from, to, out.fraction);
  out.normal = fromBt(cb.normal.length2() > 0 ? cb.normal.normalized() : cb.normal);
  return true;
}

void PhysicsWorld::Impl::fillHit(const btCollisionObject* co, int childIndex,
                                 RaycastHit& hit) const {
  Collider* col = colliderOf(co, childIndex);
  hit.collider = refTo(col);
  hit.object = col ? refTo(&col->object()) : Ref<Object>{};
  BodyState* owner = col && col->state() ? col->state()->owner : nullptr;
  hit.body = owner ? refTo(owner->rb) : Ref<Rigidbody>{};
  hit.tag = col ? col->object().tag() : std::string{};
}

bool PhysicsWorld::Impl::raycast(Vec3 origin, Vec3 dir, float maxDist, RaycastHit& hit,
                                 const BodyState* ignore, bool ignoreTriggers) {
  Vec3 d = dir.normalized();
  if (d.lengthSquared() == 0 || !(maxDist > 0)) return false;
  if (!std::isfinite(maxDist)) maxDist = 1e6f;  // "as far as it goes"
  RayResult r;
  if (!rayClosest(origin, origin + d * maxDist, ignore, ignoreTriggers, r)) return false;
  hit.point = r.point;
  hit.normal = r.normal;
  hit.distance = r.fraction * maxDist;
  fillHit(r.object, r.child, hit);
  return true;
}

PhysicsDebugView PhysicsWorld::debugView() const {
  PhysicsDebugView view;
  const Impl& w = *impl_;
  for (const auto& cs : w.colliders) {
    if (!cs->shape) continue;
    Frame holder;
    if (cs->owner) {
      if (!cs->owner->body) continue;
      holder = cs->owner->objectFrame().then(cs->local);
      holder.scale = cs->local.scale;
    } else {
      holder = cs->local;
    }
    Frame f = shapeFrame(holder, cs->col->center());
    ShapeDesc d = cs->col->describe();
    DebugShape s;
    s.position = f.position;
    s.rotation = f.rotation;
    s.trigger = cs->trigger();
    s.onBody = cs->owner != nullptr;
    s.sleeping = cs->owner && !cs->owner->body->isActive();
    s.collider = refTo(static_cast<Component*>(cs->col));
    Vec3 sc = cs->builtScale;
    switch (d.kind) {
      case ShapeDesc::Kind::Box:
        s.kind = DebugShape::Kind::Box;
        s.size = scale(d.size, sc);
        break;
      case ShapeDesc::Kind::Sphere:
        s.kind = DebugShape::Kind::Sphere;
        s.size = {d.radius * std::max({sc.x, sc.y, sc.z}), 0, 0};
        break;
      case ShapeDesc::Kind::Capsule: {
        s.kind = DebugShape::Kind::Capsule;
        s.axis = d.axis;
        float along = d.axis == 0 ? sc.x : (d.axis == 1 ? sc.y : sc.z);
        float across = d.axis == 0 ? std::max(sc.y, sc.z)
                                   : (d.axis == 1 ? std::max(sc.x, sc.z) : std::max(sc.x, sc.y));
        s.size = {d.radius * across, d.height * along, 0};
        break;
      }
      case ShapeDesc::Kind::Mesh:
        s.kind = DebugShape::Kind::Mesh;
        s.size = sc;
        break;
    }
    view.shapes.push_back(s);
  }
  for (const WheelCollider* wc : w.wheels)
    view.lines.push_back({wc->sim().castFrom, wc->sim().castTo, wc->isGrounded()});
  if (w.world2d) w.world2d->debugShapes(view.shapes);
  return view;
}

}  // namespace tg
