// Ray casts and the debug view.
#include <algorithm>
#include <cmath>

#include "engine/physics/detail/shapes.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/detail/wheel_access.h"
#include "engine/physics/wheel_collider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace tg {

using namespace physics_detail;

namespace {

// Gathers the nearest hit along one ray. RayGather's own box test and Bullet's rayTestSingle both
// report here, so they share one m_closestHitFraction and a hit from either one shortens the
// search for the other. normal has no value until a hit arrives, so read it only after hasHit().
struct ClosestRay : btCollisionWorld::RayResultCallback {
  const BodyState* ignore = nullptr;
  bool ignoreTriggers = false;
  btVector3 normal;
  int child = -1;

  // Filters by object kind before any shape is tested. A body without solids has nothing to hit.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (co->getUserIndex() == kKindBody) {
      auto* b = static_cast<const BodyState*>(co->getUserPointer());
      return b != ignore && !b->solids.empty();
    }
    if (co->getUserIndex() == kKindCollider) {
      auto* cs = static_cast<const ColliderState*>(co->getUserPointer());
      if (ignoreTriggers && cs->trigger()) return false;
      // Static colliders have a null owner, so without the !ignore test a cast that ignores nobody
      // would compare null with null and miss all of them.
      return !ignore || cs->owner != ignore;
    }
    return false;
  }

  // Overwrites the stored hit without comparing, so callers must offer only hits nearer than
  // m_closestHitFraction.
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

// Ray against a box in its own frame by the slab method. Bullet's iterative convex ray tests
// drift by centimetres (or miss) on long thin boxes such as road slabs; this is exact.
bool rayBox(const btBoxShape& box, const btTransform& t, const btVector3& from,
            const btVector3& to, btScalar& fraction, btVector3& normal) {
  btTransform inv = t.inverse();
  btVector3 a = inv * from, b = inv * to, d = b - a;
  btVector3 h = box.getHalfExtentsWithMargin();
  // The part of the ray inside all slabs seen so far, as fractions of its length. With half extent
  // 1 on x and a ray from x=-5 to x=5, t1 = 4/10 and t2 = 6/10, so the hit is at 0.4 with normal
  // -x.
  btScalar tMin = 0, tMax = 1;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing would blow up, and the axis either rules the box
    // out or sets no limit.
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (a[i] < -h[i] || a[i] > h[i]) return false;
      continue;
    }
    btScalar t1 = (-h[i] - a[i]) / d[i], t2 = (h[i] - a[i]) / d[i];
    // Which face is entered: the lower one when the ray runs in the positive direction, the upper
    // one when t1 and t2 come out swapped.
    btScalar enterSign = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      enterSign = 1;
    }
    // Strictly greater, so a start exactly on a face (t1 = 0) sets no axis here and counts as
    // being inside.
    if (t1 > tMin) {
      tMin = t1;
      axis = i;
      sign = enterSign;
    }
    tMax = std::min(tMax, t2);
    // The slabs no longer overlap. As tMax starts at 1, this also drops boxes beyond the end of
    // the ray.
    if (tMin > tMax) return false;
  }
  if (axis < 0) return false;  // starts inside: rays from inside a collider do not hit it
  btVector3 n(0, 0, 0);
  n[axis] = sign;
  fraction = tMin;
  normal = t.getBasis() * n;
  return true;
}

// Receives the broadphase's candidates for one ray and runs the exact test on each. It holds a
// reference to the ClosestRay, which must outlive it. from and to must differ, because the
// direction is normalized.
struct RayGather : btBroadphaseRayCallback {
  ClosestRay& cb;
  btVector3 from, to;
  btTransform fromT, toT;

  RayGather(ClosestRay& c, const btVector3& f, const btVector3& t) : cb(c), from(f), to(t) {
    fromT.setIdentity();
    fromT.setOrigin(f);
    toT.setIdentity();
    toT.setOrigin(t);
    btVector3 dir = (t - f).normalized();
    for (int i = 0; i < 3; ++i) {
      // The broadphase tests bounding boxes with the inverse direction, so a zero component
      // becomes a huge number instead of a division by zero. m_signs tells it which corner of a
      // box is the near one on each axis.
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // dir has unit length, so this is the ray's length in world units.
    m_lambda_max = dir.dot(t - f);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // A hit at the very start cannot be beaten by any later candidate.
    if (cb.m_closestHitFraction == btScalar(0)) return false;
    auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!cb.needsCollision(co->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = co->getCollisionShape();
    // Applies only when the object's whole shape is a box; a box inside a compound goes through
    // Bullet below. No shape info is passed on, so child becomes -1 and colliderOf falls back to
    // the body's first built solid.
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      btScalar f = 0;
      btVector3 n;
      if (rayBox(*static_cast<const btBoxShape*>(shape), co->getWorldTransform(), from, to, f, n) &&
          f < cb.m_closestHitFraction) {
        btCollisionWorld::LocalRayResult r(co, nullptr, n, f);
        cb.addSingleResult(r, true);
      }
      return true;
    }
    btCollisionWorld::rayTestSingle(fromT, toT, co, shape, co->getWorldTransform(), cb);
    return true;
  }
};

}  // namespace

// Maps a Bullet object back to the collider behind it. A body's solids share one object, so
// childIndex picks among them. Solids not built into the body have childIndex -1, hence the >= 0
// test. If no child matches, the first built solid stands in for the body.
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

// Casts in world space and fills out only on a hit; on a miss it is left untouched.
bool PhysicsWorld::Impl::rayClosest(Vec3 from, Vec3 to, const BodyState* ignore,
                                    bool ignoreTriggers, RayResult& out) {
  ClosestRay cb;
  cb.ignore = ignore;
  cb.ignoreTriggers = ignoreTriggers;
  // Asks Bullet for its GJK cast on convex shapes instead of the default simplex one.
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  RayGather gather(cb, toBt(from), toBt(to));
  world.getBroadphase()->rayTest(toBt(from), toBt(to), gather);
  if (!cb.hasHit()) return false;
  out.object = cb.m_collisionObject;
  out.child = cb.child;
  out.fraction = cb.m_closestHitFraction;
  out.point = lerp(from, to, out.fraction);
  // Normalizing a zero vector would divide by zero, so such a normal is passed on as it is.
  out.normal = fromBt(cb.normal.length2() > 0 ? cb.normal.normalized() : cb.normal);
  return true;
}

// Turns the Bullet side of a hit into scene references. A static collider has no owner, so body
// stays empty; without a collider the object, body and tag are empty too.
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
  // Written as !(maxDist > 0) so that NaN is refused along with zero and negative distances.
  if (d.lengthSquared() == 0 || !(maxDist > 0)) return false;
  // An infinite distance times a zero component of d would give NaN in the end point.
  if (!std::isfinite(maxDist)) maxDist = 1e6f;  // "as far as it goes"
  RayResult r;
  if (!rayClosest(origin, origin + d * maxDist, ignore, ignoreTriggers, r)) return false;
  hit.point = r.point;
  hit.normal = r.normal;
  // d has unit length, so the fraction scales straight to world units: 0.25 of maxDist 10 is 2.5,
  // however long dir was.
  hit.distance = r.fraction * maxDist;
  fillHit(r.object, r.child, hit);
  return true;
}

// Rebuilds each collider's pose from the simulation state, not from the scene objects, so the view
// shows what Bullet collides with. Colliders without a built shape, or whose body does not exist
// yet, are left out.
PhysicsDebugView PhysicsWorld::debugView() const {
  PhysicsDebugView view;
  const Impl& w = *impl_;
  for (const auto& cs : w.colliders) {
    if (!cs->shape) continue;
    Frame holder;
    if (cs->owner) {
      if (!cs->owner->body) continue;
      holder = cs->owner->objectFrame().then(cs->local);
      // objectFrame has unit scale, and local.scale already includes the scale of the body's
      // object, so it is the whole scale.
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
    // The absolute scale the shape was built with, so mirrored objects do not give negative sizes.
    Vec3 sc = cs->builtScale;
    switch (d.kind) {
      case ShapeDesc::Kind::Box:
        s.kind = DebugShape::Kind::Box;
        s.size = scale(d.size, sc);
        break;
      case ShapeDesc::Kind::Sphere:
        s.kind = DebugShape::Kind::Sphere;
        // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
        // (1, 3, 2) gives 1.5.
        s.size = {d.radius * std::max({sc.x, sc.y, sc.z}), 0, 0};
        break;
      case ShapeDesc::Kind::Capsule: {
        s.kind = DebugShape::Kind::Capsule;
        s.axis = d.axis;
        // Height follows the scale along the capsule's axis, radius the larger of the other two.
        // On the y axis with scale (2, 3, 1), radius 0.5 and height 2 become 1 and 6.
        float along = d.axis == 0 ? sc.x : (d.axis == 1 ? sc.y : sc.z);
        float across = d.axis == 0 ? std::max(sc.y, sc.z)
                                   : (d.axis == 1 ? std::max(sc.x, sc.z) : std::max(sc.x, sc.y));
        s.size = {d.radius * across, d.height * along, 0};
        break;
      }
      case ShapeDesc::Kind::Mesh:
        s.kind = DebugShape::Kind::Mesh;
        // For a mesh, size carries the scale rather than any dimensions.
        s.size = sc;
        break;
    }
    view.shapes.push_back(s);
  }
  for (const WheelCollider* wc : w.wheels)
    view.lines.push_back({sim(*wc).castFrom, sim(*wc).castTo, wc->isGrounded()});
  if (w.world2d) w.world2d->debugShapes(view.shapes);
  return view;
}

}  // namespace tg
