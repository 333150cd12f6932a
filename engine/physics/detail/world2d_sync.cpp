// The flat world's sync: bodies, fixtures and joints brought in line with their components.
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/detail/world2d_impl.h"

namespace tg {

using namespace physics_detail;

// Made on first use and owned by the world. It has no fixtures and sits at the origin, as the
// second body of joints tied to the world.
b2Body* Physics2D::Impl::groundBody() {
  if (!ground) {
    b2BodyDef def;
    def.type = b2_staticBody;
    ground = world.CreateBody(&def);
  }
  return ground;
}

// The nearest body wins, starting with the object itself. One about to be destroyed is passed
// over, so its colliders go to a body further up, or to none.
Body2DState* Physics2D::Impl::findOwner(const Object& o) const {
  for (const Object* p = &o; p; p = p->parent())
    for (const auto& c : p->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
          rb && rb->state() && !rb->destroyPending())
        return rb->state();
  return nullptr;
}

// Position loses its z, and the stored spin goes from degrees to radians. Recording the pose
// version here keeps sync() from placing the new body a second time.
void Physics2D::Impl::createBody(Body2DState& b) {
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

// The fixture goes before the collider's own body, because destroying a body frees its fixtures
// too and would leave a dangling pointer.
void Physics2D::Impl::dropFixture(Collider2DState& cs) {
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

void Physics2D::Impl::dropJoint(Joint2DState& js) {
  if (js.handle) world.DestroyJoint(js.handle);
  js.handle = nullptr;
}

// Builds the shape in the holder's space: the offset is scaled, turned by the collider's angle,
// then shifted. With offset (1, 0), scale 2, a quarter turn and position (3, 0), the centre is (3,
// 2).
void Physics2D::Impl::makeFixture(Collider2DState& cs, b2Body* holder) {
  Shape2D d = cs.col->describe();
  b2FixtureDef fd;
  // Only shares out mass between fixtures by area; applyMass scales the total to the component's
  // mass.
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
    // Box2D takes half extents, hence the 0.5. The floor keeps a zero size or scale from giving a
    // degenerate polygon.
    box.SetAsBox(std::max(d.size.x * cs.sx * 0.5f, 0.005f),
                 std::max(d.size.y * cs.sy * 0.5f, 0.005f), centre, cs.angle);
    fd.shape = &box;
  } else {
    circle.m_radius = std::max(d.radius * std::max(cs.sx, cs.sy), 0.005f);
    circle.m_p = centre;
    fd.shape = &circle;
  }
  // Box2D clones the shape, so the local box and circle may go out of scope.
  cs.fixture = holder->CreateFixture(&fd);
}

void Physics2D::Impl::updateCollider(Collider2DState& cs) {
  Object& o = cs.col->object();
  Body2DState* owner = findOwner(o);
  // The old fixture must go while cs.owner still names the old body, which has to have its mass
  // worked out again. The owner lists hold raw pointers, so the collider leaves one before joining
  // the other.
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
  // A fixture's geometry is fixed once made, so a change of place, angle or scale relative to the
  // holder means a new one.
  bool placed = x == cs.x && y == cs.y && angle == cs.angle && sx == cs.sx && sy == cs.sy;
  if (cs.dirty || !placed || !cs.fixture) {
    dropFixture(cs);
    cs.x = x;
    cs.y = y;
    cs.angle = angle;
    cs.sx = sx;
    cs.sy = sy;
    b2Body* holder = owner ? owner->body : nullptr;
    // Without a rigidbody the collider gets a static body of its own. Its x, y and angle stay 0,
    // so the pose lives on that body and a move needs no new fixture.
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

void Physics2D::Impl::applySettings(Body2DState& b) {
  Rigidbody2D& rb = *b.rb;
  b2BodyType type = rb.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
  if (b.body->GetType() != type) b.body->SetType(type);
  b.body->SetGravityScale(rb.gravityScale());
  b.body->SetLinearDamping(rb.linearDrag());
  b.body->SetAngularDamping(rb.angularDrag());
  if (b.body->IsFixedRotation() != rb.freezeRotation())
    b.body->SetFixedRotation(rb.freezeRotation());
  b.settingsDirty = false;
  // Box2D recomputes mass from the fixtures when the type or fixed rotation changes, which would
  // undo the component's mass.
  b.massDirty = true;
}

// Box2D gives inertia about the body's origin, so it is moved to the centre of mass, scaled by the
// mass ratio and moved back. With mass 2, centre (1, 0) and inertia 3, the central part is 1; for
// a mass of 4 it becomes 2, plus 4 for the offset, so 6. Without fixture mass the central part is
// a tenth of the mass.
void Physics2D::Impl::applyMass(Body2DState& b) {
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

void Physics2D::Impl::buildJoint(Joint2DState& js) {
  dropJoint(js);
  Joint2D& j = *js.joint;
  Body2DState* a = findOwner(j.object());
  Rigidbody2D* other = j.connectedBody.get();
  Body2DState* b = other ? other->state() : nullptr;
  js.a = a;
  js.b = b;
  // Leaves the handle null when a body is missing or both ends are the same one, so sync() tries
  // again the next time joints are dirty.
  if (!a || !a->body || (other && (!b || !b->body)) || a == b) return;
  b2Body* ba = a->body;
  b2Body* bb = b ? b->body : groundBody();
  Vec3 wa = j.object().transformPoint(j.anchor);
  Vec3 wb = wa;
  // The connected anchor is local to the other object, or a world position when there is none.
  if (!j.autoConfigureConnectedAnchor)
    wb = other ? other->object().transformPoint(j.connectedAnchor) : j.connectedAnchor;
  b2Vec2 pa(wa.x, wa.y), pb(wb.x, wb.y);
  if (auto* spring = dynamic_cast<SpringJoint2D*>(&j)) {
    b2DistanceJointDef d;
    d.Initialize(ba, bb, pa, pb);
    if (!spring->autoConfigureDistance) d.length = std::max(spring->distance, 0.005f);
    // A positive frequency makes a spring free to shrink and stretch; otherwise equal minimum and
    // maximum lengths make a rigid rod.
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
    // Initialize puts both anchors at pa, so the second is replaced to honour a separate connected
    // anchor.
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

// The order matters: settings and fixtures mark mass dirty, and the masses must be in place before
// joints, as spring stiffness is derived from them.
void Physics2D::Impl::sync() {
  if (topologyDirty) {
    topologyDirty = false;
    // Forces each collider through updateCollider, since its owner may have changed without its
    // pose changing.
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
    // The version differs when the object was moved other than by the last recorded pose.
    // SetTransform does not wake a sleeping body, so that is done by hand.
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

}  // namespace tg
