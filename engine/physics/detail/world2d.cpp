// The flat world: Box2D bodies in the x-y plane, kept in step with their objects.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/states.h"
#include "engine/physics/detail/states2d.h"

namespace tg {

using namespace physics_detail;

namespace {

float angleOf(Quat q) {
  Vec3 r = q * Vec3::right();
  return std::atan2(r.y, r.x);
}

// Turns a rotation about the world z axis so its x axis lies at `angle` in the plane.
Quat withAngle(Quat q, float angle) {
  return Quat::angleAxis((angle - angleOf(q)) * kRad2Deg, Vec3::forward()) * q;
}

int depthOf(const Object& o) {
  int d = 0;
  for (const Object* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

struct Physics2D::Impl {
  explicit Impl(Scene& s) : scene(s) {}
  ~Impl() {
    for (auto& j : joints) j->joint->setState(nullptr);
    for (auto& c : colliders) c->col->setState(nullptr);
    for (auto& b : bodies) b->rb->setState(nullptr);
  }

  Scene& scene;
  b2World world{b2Vec2(0, -9.81f)};
  uint64_t nextId = 1;
  std::vector<std::unique_ptr<Body2DState>> bodies;
  std::vector<std::unique_ptr<Collider2DState>> colliders;
  std::vector<std::unique_ptr<Joint2DState>> joints;
  bool topologyDirty = true;
  bool jointsDirty = true;
  b2Body* ground = nullptr;
  ContactTracker contacts;

  b2Body* groundBody() {
    if (!ground) {
      b2BodyDef def;
      def.type = b2_staticBody;
      ground = world.CreateBody(&def);
    }
    return ground;
  }

  Body2DState* findOwner(const Object& o) const {
    for (const Object* p = &o; p; p = p->parent())
      for (const auto& c : p->components())
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->state() && !rb->destroyPending())
          return rb->state();
    return nullptr;
  }

  void createBody(Body2DState& b) {
    Object& o = b.rb->object();
    b2BodyDef def;
    def.type = b.rb->isKinematic() ? b2_kinematicBody : b2_dynamicBody;
    Vec3 p = o.position();
    def.position.Set(p.x, p.y);
    def.angle = angleOf(o.rotation());
    Vec3 v = b.rb->storedVelocity();
    def.linearVelocity.Set(v.x, v.y);
    def.angularVelocity = b.rb->storedAngularVelocity() * kDeg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.body = world.CreateBody(&def);
    b.poseVersion = o.poseVersion();
  }

  void dropFixture(Collider2DState& cs) {
    if (cs.fixture) {
      b2Body* holder = cs.fixture->GetBody();
      holder->DestroyFixture(cs.fixture);
      cs.fixture = nullptr;
      if (cs.owner) cs.owner->massDirty = true;
    }
    if (cs.ownBody) {
      world.DestroyBody(cs.ownBody);
      cs.ownBody = nullptr;
    }
  }

  void dropJoint(Joint2DState& js) {
    if (js.handle) world.DestroyJoint(js.handle);
    js.handle = nullptr;
  }

  void makeFixture(Collider2DState& cs, b2Body* holder) {
    Shape2D d = cs.col->describe();
    b2FixtureDef fd;
    fd.density = 1;
    fd.friction = cs.col->friction();
    fd.restitution = cs.col->bounciness();
    fd.isSensor = cs.col->isTrigger();
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&cs);
    float ox = d.offset.x * cs.sx, oy = d.offset.y * cs.sy;
    float c = std::cos(cs.angle), s = std::sin(cs.angle);
    b2Vec2 centre(cs.x + c * ox - s * oy, cs.y + s * ox + c * oy);
    b2PolygonShape box;
    b2CircleShape circle;
    if (d.kind == Shape2D::Kind::Box) {
      box.SetAsBox(std::max(d.size.x * cs.sx * 0.5f, 0.005f), std::max(d.size.y * cs.sy * 0.5f, 0.005f),
                   centre, cs.angle);
      fd.shape = &box;
    } else {
      circle.m_radius = std::max(d.radius * std::max(cs.sx, cs.sy), 0.005f);
      circle.m_p = centre;
      fd.shape = &circle;
    }
    cs.fixture = holder->CreateFixture(&fd);
  }

  void updateCollider(Collider2DState& cs) {
    Object& o = cs.col->object();
    Body2DState* owner = findOwner(o);
    if (owner != cs.owner) {
      dropFixture(cs);
      if (cs.owner) cs.owner->massDirty = true;
      if (cs.owner) std::erase(cs.owner->colliders, &cs);
      cs.owner = owner;
      if (owner) owner->colliders.push_back(&cs);
      cs.dirty = true;
    }
    float x = 0, y = 0, angle = 0, sx, sy;
    if (owner) {
      Frame rel = relativeFrame(o, owner->rb->object());
      x = rel.position.x;
      y = rel.position.y;
      angle = angleOf(rel.rotation);
      sx = std::fabs(rel.scale.x);
      sy = std::fabs(rel.scale.y);
    } else {
      Vec3 s = o.lossyScale();
      sx = std::fabs(s.x);
      sy = std::fabs(s.y);
    }
    bool placed = x == cs.x && y == cs.y && angle == cs.angle && sx == cs.sx && sy == cs.sy;
    if (cs.dirty || !placed || !cs.fixture) {
      dropFixture(cs);
      cs.x = x;
      cs.y = y;
      cs.angle = angle;
      cs.sx = sx;
      cs.sy = sy;
      b2Body* holder = owner ? owner->body : nullptr;
      if (!owner) {
        b2BodyDef def;
        def.type = b2_staticBody;
        cs.ownBody = world.CreateBody(&def);
        holder = cs.ownBody;
      }
      makeFixture(cs, holder);
      if (owner) owner->massDirty = true;
    }
    if (!owner && cs.ownBody) {
      Vec3 p = o.position();
      cs.ownBody->SetTransform({p.x, p.y}, angleOf(o.rotation()));
    }
    cs.dirty = false;
    cs.poseVersion = o.poseVersion();
  }

  void applySettings(Body2DState& b) {
    Rigidbody2D& rb = *b.rb;
    b2BodyType type = rb.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
    if (b.body->GetType() != type) b.body->SetType(type);
    b.body->SetGravityScale(rb.gravityScale());
    b.body->SetLinearDamping(rb.linearDrag());
    b.body->SetAngularDamping(rb.angularDrag());
    if (b.body->IsFixedRotation() != rb.freezeRotation()) b.body->SetFixedRotation(rb.freezeRotation());
    b.settingsDirty = false;
    b.massDirty = true;
  }

  void applyMass(Body2DState& b) {
    b.massDirty = false;
    if (b.body->GetType() != b2_dynamicBody) return;
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    float m = b.rb->mass();
    float centreI = md.I - md.mass * b2Dot(md.center, md.center);
    float scaleI = md.mass > 0 ? m / md.mass : 1.0f;
    md.I = (md.mass > 0 ? centreI * scaleI : m * 0.1f) + m * b2Dot(md.center, md.center);
    md.mass = m;
    b.body->SetMassData(&md);
  }

  void buildJoint(Joint2DState& js) {
    dropJoint(js);
    Joint2D& j = *js.joint;
    Body2DState* a = findOwner(j.object());
    Rigidbody2D* other = j.connectedBody.get();
    Body2DState* b = other ? other->state() : nullptr;
    js.a = a;
    js.b = b;
    if (!a || !a->body || (other && (!b || !b->body)) || a == b) return;
    b2Body* ba = a->body;
    b2Body* bb = b ? b->body : groundBody();
    Vec3 wa = j.object().transformPoint(j.anchor);
    Vec3 wb = wa;
    if (!j.autoConfigureConnectedAnchor)
      wb = other ? other->object().transformPoint(j.connectedAnchor) : j.connectedAnchor;
    b2Vec2 pa(wa.x, wa.y), pb(wb.x, wb.y);
    if (auto* spring = dynamic_cast<SpringJoint2D*>(&j)) {
      b2DistanceJointDef d;
      d.Initialize(ba, bb, pa, pb);
      if (!spring->autoConfigureDistance) d.length = std::max(spring->distance, 0.005f);
      if (spring->frequency > 0) {
        d.minLength = 0;
        d.maxLength = 1e9f;
        b2LinearStiffness(d.stiffness, d.damping, spring->frequency, spring->dampingRatio, ba, bb);
      } else {
        d.minLength = d.maxLength = d.length;
      }
      d.collideConnected = j.enableCollision;
      js.handle = world.CreateJoint(&d);
    } else if (auto* hinge = dynamic_cast<HingeJoint2D*>(&j)) {
      b2RevoluteJointDef d;
      d.Initialize(ba, bb, pa);
      d.localAnchorB = bb->GetLocalPoint(pb);
      d.enableLimit = hinge->useLimits;
      d.lowerAngle = hinge->lowerAngle * kDeg2Rad;
      d.upperAngle = hinge->upperAngle * kDeg2Rad;
      d.enableMotor = hinge->useMotor;
      d.motorSpeed = hinge->motorSpeed * kDeg2Rad;
      d.maxMotorTorque = hinge->maxMotorTorque;
      d.collideConnected = j.enableCollision;
      js.handle = world.CreateJoint(&d);
    }
    js.dirty = false;
  }

  void sync() {
    if (topologyDirty) {
      topologyDirty = false;
      for (auto& c : colliders) c->poseVersion = ~0ul;
      jointsDirty = true;
    }
    for (auto& b : bodies)
      if (b->settingsDirty) applySettings(*b);
    for (auto& c : colliders)
      if (c->dirty || c->col->object().poseVersion() != c->poseVersion) updateCollider(*c);
    for (auto& b : bodies) {
      if (b->massDirty) {
        applyMass(*b);
        jointsDirty = true;
      }
      Object& o = b->rb->object();
      if (o.poseVersion() != b->poseVersion) {
        Vec3 p = o.position();
        b->body->SetTransform({p.x, p.y}, angleOf(o.rotation()));
        b->body->SetAwake(true);
        b->poseVersion = o.poseVersion();
      }
    }
    if (jointsDirty) {
      jointsDirty = false;
      for (auto& j : joints)
        if (j->dirty || !j->handle) buildJoint(*j);
    }
  }

  void writeBack() {
    std::vector<Body2DState*> order;
    for (auto& b : bodies) {
      b->depth = depthOf(b->rb->object());
      order.push_back(b.get());
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Body2DState* x, const Body2DState* y) { return x->depth < y->depth; });
    for (Body2DState* b : order) {
      bool moving = b->body->IsAwake() || b->preStepVelocity.lengthSquared() > 0;
      if (!moving || b->body->GetType() == b2_staticBody) continue;
      Object& o = b->rb->object();
      Vec3 p = o.position();
      b2Vec2 bp = b->body->GetPosition();
      o.setPositionAndRotation({bp.x, bp.y, p.z}, withAngle(o.rotation(), b->body->GetAngle()));
    }
    for (Body2DState* b : order) {
      b->poseVersion = b->rb->object().poseVersion();
      for (Collider2DState* c : b->colliders) c->poseVersion = c->col->object().poseVersion();
    }
  }

  void checkBreaks(float dt) {
    for (auto& jp : joints) {
      Joint2DState& js = *jp;
      if (!js.handle) continue;
      float force = js.handle->GetReactionForce(1.0f / dt).Length();
      float torque = std::fabs(js.handle->GetReactionTorque(1.0f / dt));
      if (force <= js.joint->breakForce && torque <= js.joint->breakTorque) continue;
      dropJoint(js);
      js.joint->markBroken();
      scene.destroy(js.joint);
    }
  }

  ContactSide sideOf(b2Fixture* f) const {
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

  void collectContacts() {
    contacts.begin();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
      if (!c->IsTouching() || !c->IsEnabled()) continue;
      b2Fixture* fa = c->GetFixtureA();
      b2Fixture* fb = c->GetFixtureB();
      ContactSide sa = sideOf(fa), sb = sideOf(fb);
      if (fa->IsSensor() || fb->IsSensor()) {
        b2Vec2 p = fa->GetBody()->GetPosition();
        contacts.add(sa, sb, true, {p.x, p.y, 0}, {}, -1.0f);
        continue;
      }
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      int n = c->GetManifold()->pointCount;
      Vec3 normal{-wm.normal.x, -wm.normal.y, 0};  // Box2D's points from A to B
      for (int i = 0; i < n; ++i)
        contacts.add(sa, sb, false, {wm.points[i].x, wm.points[i].y, 0}, normal, wm.separations[i]);
    }
  }
};

Physics2D::Physics2D(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
Physics2D::~Physics2D() = default;

Vec3 Physics2D::gravity() const {
  b2Vec2 g = impl_->world.GetGravity();
  return {g.x, g.y, 0};
}
void Physics2D::setGravity(Vec3 g) { impl_->world.SetGravity({g.x, g.y}); }

void Physics2D::sync() { impl_->sync(); }

void Physics2D::step(float dt) {
  for (auto& b : impl_->bodies) {
    b2Vec2 v = b->body->GetLinearVelocity();
    b->preStepVelocity = {v.x, v.y, 0};
  }
  impl_->world.Step(dt, 8, 3);
  impl_->checkBreaks(dt);
  impl_->writeBack();
  impl_->collectContacts();
}

void Physics2D::deliverContacts() { impl_->contacts.deliver(); }

void Physics2D::addBody(Rigidbody2D& rb) {
  if (rb.state()) return;
  auto b = std::make_unique<Body2DState>();
  b->rb = &rb;
  b->id = impl_->nextId++;
  rb.setState(b.get());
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
  std::erase_if(w.bodies, [&](const std::unique_ptr<Body2DState>& p) { return p.get() == b; });
  w.topologyDirty = true;
}

void Physics2D::bodyChanged(Rigidbody2D& rb) {
  if (rb.state()) rb.state()->settingsDirty = true;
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
  if (cs->owner) std::erase(cs->owner->colliders, cs);
  c.setState(nullptr);
  std::erase_if(w.colliders, [&](const std::unique_ptr<Collider2DState>& p) { return p.get() == cs; });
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
  std::erase_if(impl_->joints, [&](const std::unique_ptr<Joint2DState>& p) { return p.get() == js; });
}

void Physics2D::componentRemoving(Component& c) {
  if (auto* rb = dynamic_cast<Rigidbody2D*>(&c)) removeBody(*rb);
  else if (auto* col = dynamic_cast<Collider2D*>(&c)) removeCollider(*col);
  else if (auto* j = dynamic_cast<Joint2D*>(&c)) removeJoint(*j);
}

void Physics2D::objectRemoving(Object& root) {
  std::vector<Object*> stack{&root};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->components()) componentRemoving(*c);
    for (Object* ch : o->children()) stack.push_back(ch);
  }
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
      s.size = {c->m_radius, 0, 0};
    } else {
      auto* poly = static_cast<const b2PolygonShape*>(shape);
      b2Vec2 p = body->GetWorldPoint(poly->m_centroid);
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
