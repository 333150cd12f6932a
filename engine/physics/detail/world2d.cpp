// The flat world: Box2D bodies in the x-y plane, kept in step with their objects.
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/detail/world2d_impl.h"

namespace tg {

using namespace physics_detail;

void Physics2D::Impl::writeBack() {
  std::vector<Body2DState*> order;
  for (auto& b : bodies) {
    b->depth = depthOf(b->rb->object());
    order.push_back(b.get());
  }
  // Parents go first: setting a parent's pose carries its children along, so a child body's own
  // simulated pose has to be written after it. Equal depths keep registration order.
  std::stable_sort(order.begin(), order.end(),
                   [](const Body2DState* x, const Body2DState* y) { return x->depth < y->depth; });
  std::vector<Body2DState*> written;
  for (Body2DState* b : order) {
    // A body that Box2D put to sleep during this step is no longer awake, but a nonzero velocity
    // from before the step means its last movement still has to be written.
    bool moving = b->body->IsAwake() || b->preStepVelocity.lengthSquared() > 0;
    if (!moving || b->body->GetType() == b2_staticBody) continue;
    Object& o = b->rb->object();
    Vec3 p = o.position();
    b2Vec2 bp = b->body->GetPosition();
    // The simulation knows only x, y and one angle, so the object's own z is passed through
    // unchanged.
    o.setPositionAndRotation({bp.x, bp.y, p.z}, withAngle(o.rotation(), b->body->GetAngle()));
    written.push_back(b);
  }
  // Bodies left alone keep their old version, so a parent that carried them is noticed.
  for (Body2DState* b : written) {
    b->poseVersion = b->rb->object().poseVersion();
    for (Collider2DState* c : b->colliders) c->poseVersion = c->col->object().poseVersion();
  }
}

void Physics2D::Impl::checkBreaks(float dt) {
  for (auto& jp : joints) {
    Joint2DState& js = *jp;
    if (!js.handle) continue;
    // Box2D keeps impulses and turns them into forces with the inverse step: an impulse of 2 over
    // 0.02 s reads as 100. dt must not be zero. A load exactly at the limit holds.
    float force = js.handle->GetReactionForce(1.0f / dt).Length();
    float torque = std::fabs(js.handle->GetReactionTorque(1.0f / dt));
    if (force <= js.joint->breakForce && torque <= js.joint->breakTorque) continue;
    dropJoint(js);
    js.joint->markBroken();
    scene.destroy(js.joint);
  }
}

// Relies on the fixture's user data holding its Collider2DState. A collider without a Rigidbody2D
// leaves body and velocity at their defaults. The velocity is the one from before the step, since
// the solver has already changed the current one by the time contacts are read.
ContactSide Physics2D::Impl::sideOf(b2Fixture* f) const {
  auto* cs = reinterpret_cast<Collider2DState*>(f->GetUserData().pointer);
  ContactSide s;
  s.id = cs->id;
  s.collider = cs->col;
  if (cs->owner) {
    s.body = &cs->owner->rb->object();
    s.velocity = cs->owner->preStepVelocity;
  }
  return s;
}

void Physics2D::Impl::collectContacts() {
  contacts.begin();
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    // The list also holds pairs whose bounding boxes overlap without the shapes touching.
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    ContactSide sa = sideOf(fa), sb = sideOf(fb);
    if (fa->IsSensor() || fb->IsSensor()) {
      // Box2D computes no manifold for sensors, so the position of A's body stands in for a
      // contact point.
      b2Vec2 p = fa->GetBody()->GetPosition();
      contacts.add(sa, sb, true, {p.x, p.y, 0}, {}, -1.0f);
      continue;
    }
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    int n = c->GetManifold()->pointCount;
    // Flipped to point towards the first side: with A resting on B, Box2D gives (0, -1) and this
    // stores (0, 1).
    Vec3 normal{-wm.normal.x, -wm.normal.y, 0};  // Box2D's points from A to B
    for (int i = 0; i < n; ++i)
      contacts.add(sa, sb, false, {wm.points[i].x, wm.points[i].y, 0}, normal, wm.separations[i]);
  }
}

Physics2D::Physics2D(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
Physics2D::~Physics2D() = default;

Vec3 Physics2D::gravity() const {
  b2Vec2 g = impl_->world.GetGravity();
  return {g.x, g.y, 0};
}
void Physics2D::setGravity(Vec3 g) {
  impl_->world.SetGravity({g.x, g.y});
}

void Physics2D::sync() {
  impl_->sync();
}

void Physics2D::step(float dt) {
  for (auto& b : impl_->bodies) {
    // Must be read before Step() overwrites it; writeBack() and sideOf() both depend on it.
    b2Vec2 v = b->body->GetLinearVelocity();
    b->preStepVelocity = {v.x, v.y, 0};
  }
  // 8 velocity and 3 position iterations.
  impl_->world.Step(dt, 8, 3);
  impl_->checkBreaks(dt);
  impl_->writeBack();
  impl_->collectContacts();
}

void Physics2D::deliverContacts() {
  impl_->contacts.deliver();
}

void Physics2D::addBody(Rigidbody2D& rb) {
  if (rb.state()) return;
  auto b = std::make_unique<Body2DState>();
  b->rb = &rb;
  b->id = impl_->nextId++;
  rb.setState(b.get());
  // Made at once rather than left to a later pass, because step() uses every registered body's
  // handle without a null check.
  impl_->createBody(*b);
  impl_->bodies.push_back(std::move(b));
  impl_->topologyDirty = true;
}

void Physics2D::removeBody(Rigidbody2D& rb) {
  Body2DState* b = rb.state();
  if (!b) return;
  Impl& w = *impl_;
  // Box2D frees a body's joints with it; drop ours first so no handle dangles.
  for (auto& j : w.joints)
    if (j->a == b || j->b == b) {
      // The joint stays registered without a handle and marked dirty; only its links to the body
      // are cut.
      w.dropJoint(*j);
      j->a = j->b = nullptr;
      j->dirty = true;
    }
  for (Collider2DState* c : b->colliders) {
    c->fixture = nullptr;  // freed with the body
    c->owner = nullptr;
    c->dirty = true;
  }
  w.world.DestroyBody(b->body);
  rb.setState(nullptr);
  // Frees the state b points to, so everything that referred to it has to be detached by now.
  std::erase_if(w.bodies, [&](const std::unique_ptr<Body2DState>& p) { return p.get() == b; });
  w.topologyDirty = true;
}

void Physics2D::addCollider(Collider2D& c) {
  if (c.state()) return;
  auto cs = std::make_unique<Collider2DState>();
  cs->col = &c;
  cs->id = impl_->nextId++;
  c.setState(cs.get());
  impl_->colliders.push_back(std::move(cs));
  impl_->topologyDirty = true;
}

void Physics2D::removeCollider(Collider2D& c) {
  Collider2DState* cs = c.state();
  if (!cs) return;
  Impl& w = *impl_;
  w.dropFixture(*cs);
  // The owner keeps raw pointers, so this entry must go before the state is freed below.
  if (cs->owner) std::erase(cs->owner->colliders, cs);
  c.setState(nullptr);
  std::erase_if(w.colliders,
                [&](const std::unique_ptr<Collider2DState>& p) { return p.get() == cs; });
  w.topologyDirty = true;
}

void Physics2D::colliderChanged(Collider2D& c) {
  if (c.state()) c.state()->dirty = true;
  impl_->topologyDirty = true;
}

void Physics2D::addJoint(Joint2D& j) {
  if (j.state()) return;
  auto js = std::make_unique<Joint2DState>();
  js->joint = &j;
  js->id = impl_->nextId++;
  j.setState(js.get());
  impl_->joints.push_back(std::move(js));
  impl_->jointsDirty = true;
}

void Physics2D::removeJoint(Joint2D& j) {
  Joint2DState* js = j.state();
  if (!js) return;
  impl_->dropJoint(*js);
  j.setState(nullptr);
  std::erase_if(impl_->joints,
                [&](const std::unique_ptr<Joint2DState>& p) { return p.get() == js; });
}

void Physics2D::componentRemoving(Component& c) {
  if (auto* rb = dynamic_cast<Rigidbody2D*>(&c))
    removeBody(*rb);
  else if (auto* col = dynamic_cast<Collider2D*>(&c))
    removeCollider(*col);
  else if (auto* j = dynamic_cast<Joint2D*>(&c))
    removeJoint(*j);
}

// A body and its colliders may come in either order: removeBody() clears the colliders' owner, and
// removeCollider() takes itself off the owner's list.
void Physics2D::objectRemoving(Object& root) {
  Scene::forEachComponentInSubtree(root, [this](Component& c) { componentRemoving(c); });
}

void Physics2D::debugShapes(std::vector<DebugShape>& out) const {
  for (const auto& cs : impl_->colliders) {
    if (!cs->fixture) continue;
    const b2Body* body = cs->fixture->GetBody();
    float z = cs->col->object().position().z;
    DebugShape s;
    s.trigger = cs->col->isTrigger();
    s.onBody = cs->owner != nullptr;
    s.sleeping = !body->IsAwake();
    s.collider = refTo(static_cast<Component*>(cs->col));
    const b2Shape* shape = cs->fixture->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
      auto* c = static_cast<const b2CircleShape*>(shape);
      b2Vec2 p = body->GetWorldPoint(c->m_p);
      s.kind = DebugShape::Kind::Circle2D;
      s.position = {p.x, p.y, z};
      // A circle's size is its radius, while a box below gives full edge lengths.
      s.size = {c->m_radius, 0, 0};
    } else {
      auto* poly = static_cast<const b2PolygonShape*>(shape);
      b2Vec2 p = body->GetWorldPoint(poly->m_centroid);
      // Takes any other shape for a rectangle and reads it from two adjacent edges, whichever
      // corner comes first. Edges (2, 0) and (0, 1) give 2 by 1 at 0 degrees; starting one corner
      // later, (0, 1) and (-2, 0) give 1 by 2 at 90 degrees, the same rectangle.
      b2Vec2 e = poly->m_vertices[1] - poly->m_vertices[0];
      b2Vec2 f = poly->m_vertices[2] - poly->m_vertices[1];
      float edgeAngle = std::atan2(e.y, e.x) + body->GetAngle();
      s.kind = DebugShape::Kind::Box2D;
      s.position = {p.x, p.y, z};
      s.rotation = Quat::angleAxis(edgeAngle * kRad2Deg, Vec3::forward());
      s.size = {e.Length(), f.Length(), 0};
    }
    out.push_back(s);
  }
}

}  // namespace tg
