#include "engine/physics/detail/wheel_solver.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/wheel_access.h"
#include "engine/physics/wheel_collider.h"

namespace tg::physics_detail {

namespace {

constexpr float kBumpRecovery = 0.2f;  // share of a bottomed-out overlap pushed back per step
constexpr float kWarmFade = 0.8f;

// One direction of constraint on the body at a point: J = [dir, r x dir].
struct Row {
  Vec3 dir, angJ;  // velocity along dir = dir.v + angJ.w
  Vec3 dv, dw;     // velocity change per unit impulse
  float k = 0;     // inverse effective mass
};

struct BodyVel {
  Vec3 v, w;
  float along(const Row& r) const { return dot(r.dir, v) + dot(r.angJ, w); }
  void apply(const Row& r, float lam) {
    v += r.dv * lam;
    w += r.dw * lam;
  }
};

struct BodyInertia {
  float invMass;
  Vec3 lf, af;
  btMatrix3x3 invI;
  Row row(Vec3 dir, Vec3 r) const {
    Row out;
    out.dir = dir;
    out.angJ = cross(r, dir);
    out.dv = scale(lf, dir) * invMass;
    out.dw = scale(af, fromBt(invI * toBt(scale(af, out.angJ))));
    out.k = dot(dir, out.dv) + dot(out.angJ, out.dw);
    return out;
  }
};

struct Contact {
  WheelCollider* wc = nullptr;
  Vec3 point, normal, fwd, side;
  Row n, x, y;
  Vec3 groundVel;
  btRigidBody* groundBody = nullptr;
  const btCollisionObject* groundObject = nullptr;
  int groundChild = -1;
  float compression = 0, radius = 0, inertia = 1, spin = 0;
  bool spring = false;
  float gammaN = 0, biasN = 0;
  bool bump = false;
  float bumpTarget = 0;
  float slipX = 0, slipY = 0, denX = 1, denY = 1, hold = 0;
  float softX = 0, softY = 0, peakX = 0, peakY = 0;
  float lamN = 0, lamStop = 0, lamX = 0, lamY = 0, lamB = 0;
  bool held = false;  // the brake holds the wheel still
};

float wheelInertia(const WheelCollider& wc, float r) {
  return std::max(0.5f * std::max(wc.mass, 0.0f) * r * r, 1e-4f);
}

// Motor, spin damping and, off the ground, the brake: everything the wheel feels alone.
float driveSpin(const WheelCollider& wc, float spin, float inertia, float dt, bool grounded) {
  spin += wc.motorTorque * dt / inertia;
  spin /= 1.0f + dt * std::max(wc.wheelDampingRate, 0.0f) / inertia;
  if (!grounded && wc.brakeTorque > 0) {
    float stop = wc.brakeTorque * dt / inertia;
    spin = std::fabs(spin) <= stop ? 0.0f : spin - std::copysign(stop, spin);
  }
  return spin;
}

void advanceVisualSpin(WheelCollider& wc, float spin, float dt) {
  float a = sim(wc).spinAngle + spin * dt;
  a = std::fmod(a, 2 * kPi);
  if (a < 0) a += 2 * kPi;
  sim(wc).spinAngle = a;
}

void airborne(WheelCollider& wc, float dt) {
  float r = std::max(wc.radius, 0.001f);
  float spin = driveSpin(wc, wc.angularVelocity(), wheelInertia(wc, r), dt, false);
  WheelAccess::setSpin(wc, spin);
  advanceVisualSpin(wc, spin, dt);
  sim(wc).compression = 0;
  sim(wc).ground = nullptr;
  WheelAccess::setGround(wc, false, {});
}

// The soft constraint gamma for a tyre direction is the friction curve's secant turned into a
// damper, stiffened to a hard hold as the contact comes to rest: gamma = softness / load, with
// the softness worked out once per step (the load changes between iterations).
float tyreSoftness(const WheelFrictionCurve& c, float slip, float den, float hold, float dt) {
  float secant = c.secant(slip);
  if (secant <= 1e-9f) return 0.0f;
  return (1.0f - hold) * den / (secant * dt);
}

float gammaFor(float softness, float load) {
  return load > 1e-6f ? softness / load : 0.0f;
}

// Longitudinal tyre and brake together, exactly for this wheel: first as if the brake held the
// wheel still (a light wheel between a heavy body and its brake would otherwise take many
// iterations to settle, and a parked car would creep); if the brake cannot hold, it slips at
// its full torque and the tyre works against a free wheel. Returns the new tyre impulse; the
// brake impulse and the spin are updated in place.
float longitudinal(Contact& c, BodyVel& vel, float load, float dt) {
  const WheelCollider& wc = *c.wc;
  float capX = load * dt * c.peakX;
  float gX = gammaFor(c.softX, load);
  float vF = vel.along(c.x) - dot(c.groundVel, c.fwd);
  float capB = std::max(wc.brakeTorque, 0.0f) * dt;
  float spin = c.spin;
  float lamB = 0;
  c.held = false;
  if (capB > 0) {
    float lamX = std::clamp(c.lamX - (vF + gX * c.lamX) / (c.x.k + gX), -capX, capX);
    float held = c.lamB - c.inertia * spin + c.radius * (lamX - c.lamX);
    if (std::fabs(held) <= capB) {
      c.lamB = held;
      c.spin = 0;
      c.held = true;
      return lamX;
    }
    lamB = std::clamp(held, -capB, capB);
    spin += (lamB - c.lamB) / c.inertia;
    c.lamB = lamB;
  }
  float kX = c.x.k + c.radius * c.radius / c.inertia;
  float uX = vF - spin * c.radius;
  float lamX = std::clamp(c.lamX - (uX + gX * c.lamX) / (kX + gX), -capX, capX);
  c.spin = spin - (lamX - c.lamX) * c.radius / c.inertia;
  return lamX;
}

void solveRows(std::vector<Contact>& cs, BodyVel& vel, float dt) {
  for (int it = 0; it < kWheelIterations; ++it) {
    for (Contact& c : cs) {
      // Suspension: implicit spring-damper pushing along the normal, never pulling.
      if (c.spring) {
        float u = vel.along(c.n) - dot(c.groundVel, c.normal);
        float d = -(u + c.biasN + c.gammaN * c.lamN) / (c.n.k + c.gammaN);
        float lam = std::max(0.0f, c.lamN + d);
        vel.apply(c.n, lam - c.lamN);
        c.lamN = lam;
      }
      if (c.bump) {
        float u = vel.along(c.n) - dot(c.groundVel, c.normal);
        float d = -(u - c.bumpTarget) / c.n.k;
        float lam = std::max(0.0f, c.lamStop + d);
        vel.apply(c.n, lam - c.lamStop);
        c.lamStop = lam;
      }
      float load = (c.lamN + c.lamStop) / dt;
      float lamX = longitudinal(c, vel, load, dt);
      float unscaledX = lamX;
      float capX = load * dt * c.peakX;
      // Lateral.
      float capY = load * dt * c.peakY;
      float gY = gammaFor(c.softY, load);
      float uY = vel.along(c.y) - dot(c.groundVel, c.side);
      float lamY = c.y.k > 1e-9f
                       ? std::clamp(c.lamY - (uY + gY * c.lamY) / (c.y.k + gY), -capY, capY)
                       : 0.0f;
      // Friction ellipse: both directions share one grip budget.
      if (capX > 0 && capY > 0) {
        float e = (lamX / capX) * (lamX / capX) + (lamY / capY) * (lamY / capY);
        if (e > 1) {
          float s = 1.0f / std::sqrt(e);
          lamX *= s;
          lamY *= s;
        }
      }
      // The tyre's push on the body; longitudinal() already turned the wheel (or loaded the
      // brake) for the unscaled impulse, so only the ellipse's cut is handed back.
      vel.apply(c.x, lamX - c.lamX);
      if (c.held)
        c.lamB -= (unscaledX - lamX) * c.radius;
      else
        c.spin += (unscaledX - lamX) * c.radius / c.inertia;
      c.lamX = lamX;
      vel.apply(c.y, lamY - c.lamY);
      c.lamY = lamY;
    }
  }
}

void setSlips(Contact& c, const BodyVel& vel, float& forward, float& sideways, float& speed) {
  float vx = vel.along(c.x) - dot(c.groundVel, c.fwd);
  float vy = vel.along(c.y) - dot(c.groundVel, c.side);
  float ws = c.spin * c.radius;
  speed = std::max({std::fabs(vx), std::fabs(vy), std::fabs(ws)});
  forward = (vx - ws) / std::max({std::fabs(vx), std::fabs(ws), kSlipFloor});
  sideways = vy / std::max(std::fabs(vx), kSlipFloor);
}

// Solves the wheels of one body at a time; the contact list is reused from body to body.
class BodyWheels {
 public:
  BodyWheels(PhysicsWorld::Impl& w, float dt, std::vector<Contact>& contacts)
      : world_(w), dt_(dt), contacts_(contacts) {}

  void run(BodyState& b, const std::vector<WheelCollider*>& wheels) {
    b_ = &b;
    btRigidBody& body = *b.body;
    bool dynamic = !b_->rb->isKinematic();
    if (!body.isActive()) {
      // A parked body sleeps; only a driven wheel wakes it.
      bool driven = false;
      for (WheelCollider* wc : wheels) driven = driven || wc->motorTorque != 0;
      if (!driven || !dynamic) return;
      body.activate(true);
    }
    bodyFrame_ = b_->objectFrame();
    inertia_ = {1.0f / b_->rb->mass(), fromBt(body.getLinearFactor()),
                fromBt(body.getAngularFactor()), body.getInvInertiaTensorWorld()};
    com_ = fromBt(body.getWorldTransform().getOrigin());
    vel_ = {fromBt(body.getLinearVelocity()), fromBt(body.getAngularVelocity())};
    contacts_.clear();
    for (WheelCollider* wc : wheels) cast(*wc, dynamic);
    if (!dynamic || contacts_.empty()) return;
    solveRows(contacts_, vel_, dt_);
    body.setLinearVelocity(toBt(vel_.v));
    body.setAngularVelocity(toBt(vel_.w));
    for (Contact& c : contacts_) finish(c);
  }

 private:
  void cast(WheelCollider& wc, bool dynamic) {
    Frame rel = relativeFrame(wc.object(), b_->rb->object());
    Frame f = bodyFrame_.then(rel);
    Vec3 mount = f.position + f.rotation * scale(f.scale, wc.center);
    Vec3 up = f.rotation * Vec3::up();
    float d = std::max(wc.suspensionDistance, 0.0f);
    float r = std::max(wc.radius, 0.001f);
    Vec3 end = mount - up * (d + r);
    sim(wc).castFrom = mount;
    sim(wc).castTo = end;
    PhysicsWorld::Impl::RayResult hit;
    if (!world_.rayClosest(mount, end, b_, true, hit)) {
      airborne(wc, dt_);
      return;
    }
    Contact c;
    c.wc = &wc;
    c.radius = r;
    c.inertia = wheelInertia(wc, r);
    c.spin = wc.angularVelocity();
    c.point = hit.point;
    c.normal = hit.normal;
    c.groundObject = hit.object;
    c.groundChild = hit.child;
    c.compression = std::max(0.0f, d + r - hit.fraction * (d + r));
    // Tyre frame in the ground plane, from the steered wheel.
    Quat steered = f.rotation * Quat::angleAxis(wc.steerAngle, Vec3::up());
    Vec3 side = steered * Vec3::right();
    side = side - c.normal * dot(side, c.normal);
    if (side.lengthSquared() < 1e-8f) side = cross(c.normal, steered * Vec3::forward());
    c.side = side.normalized();
    c.fwd = cross(c.side, c.normal).normalized();
    if (const btRigidBody* gb = btRigidBody::upcast(hit.object)) {
      btVector3 rel2 = toBt(c.point) - gb->getWorldTransform().getOrigin();
      c.groundVel = fromBt(gb->getVelocityInLocalPoint(rel2));
      if (gb->getInvMass() > 0) c.groundBody = const_cast<btRigidBody*>(gb);
    }
    if (!dynamic) {
      report(c, 0.0f, 0.0f, 0.0f);
      return;
    }
    // Forces act at forceAppPointDistance above the base of the wheel at its rest point.
    float target = clamp01(wc.targetPosition);
    float restExtension = d * (1.0f - target);
    Vec3 app = mount - up * (restExtension + r) + up * wc.forceAppPointDistance;
    Vec3 arm = app - com_;
    c.n = inertia_.row(c.normal, arm);
    c.x = inertia_.row(c.fwd, arm);
    c.y = inertia_.row(c.side, arm);
    float k = std::max(wc.spring, 0.0f), damp = std::max(wc.damper, 0.0f);
    float soft = k * dt_ + damp;
    if (soft > 0 && c.n.k > 1e-9f) {
      c.spring = true;
      c.gammaN = 1.0f / (dt_ * soft);
      c.biasN = -k * (c.compression - target * d) / soft;
    }
    if (c.compression > d && c.n.k > 1e-9f) {
      c.bump = true;
      c.bumpTarget = kBumpRecovery * (c.compression - d) / dt_;
    }
    // Slip as the step starts, before the motor's push: the tyre answers that push within
    // the step instead of letting the wheel spin up unopposed first.
    float vx = vel_.along(c.x) - dot(c.groundVel, c.fwd);
    float vy = vel_.along(c.y) - dot(c.groundVel, c.side);
    float ws = c.spin * r;
    c.denX = std::max({std::fabs(vx), std::fabs(ws), kSlipFloor});
    c.denY = std::max(std::fabs(vx), kSlipFloor);
    c.slipX = (vx - ws) / c.denX;
    c.slipY = vy / c.denY;
    // Whether the contact is at rest is judged by how the last step ended: this step's
    // gravity has already nudged it, and that nudge is what the hold must cancel.
    float speed = std::max({std::fabs(vx), std::fabs(vy), std::fabs(ws)});
    if (sim(wc).ground == c.groundObject) speed = sim(wc).contactSpeed;
    c.hold = clamp01((kHoldSpeed - speed) / (kHoldSpeed - kHoldFull));
    c.softX = tyreSoftness(wc.forwardFriction, c.slipX, c.denX, c.hold, dt_);
    c.softY = tyreSoftness(wc.sidewaysFriction, c.slipY, c.denY, c.hold, dt_);
    c.peakX = wc.forwardFriction.peak();
    c.peakY = wc.sidewaysFriction.peak();
    c.spin = driveSpin(wc, c.spin, c.inertia, dt_, true);
    warmStart(c);
    contacts_.push_back(c);
  }

  // Starts from last step's impulses on the same ground: a resting load converges over a few
  // steps to the exact hold instead of creeping.
  void warmStart(Contact& c) {
    WheelSim& sim = WheelAccess::sim(*c.wc);
    if (sim.ground != c.groundObject) return;
    // The tyre impulses fade a little each step: four wheels can hold a body in many ways,
    // and stresses locked in by a hard landing would otherwise stay and eat the grip.
    c.lamN = sim.lamN;
    c.lamStop = sim.lamStop;
    c.lamX = sim.lamX * kWarmFade;
    c.lamY = c.y.k > 1e-9f ? sim.lamY * kWarmFade : 0.0f;
    c.lamB = c.wc->brakeTorque > 0 ? sim.lamB * kWarmFade : 0.0f;
    vel_.apply(c.n, c.lamN + c.lamStop);
    vel_.apply(c.x, c.lamX);
    vel_.apply(c.y, c.lamY);
    c.spin += (c.lamB - c.lamX * c.radius) / c.inertia;
  }

  void finish(Contact& c) {
    float lamNormal = c.lamN + c.lamStop;
    if (c.groundBody) {
      btVector3 j = toBt(c.normal * -lamNormal - c.fwd * c.lamX - c.side * c.lamY);
      c.groundBody->applyImpulse(j, toBt(c.point) - c.groundBody->getWorldTransform().getOrigin());
      c.groundBody->activate(true);
    }
    WheelSim& sim = WheelAccess::sim(*c.wc);
    sim.ground = c.groundObject;
    sim.lamN = c.lamN;
    sim.lamStop = c.lamStop;
    sim.lamX = c.lamX;
    sim.lamY = c.lamY;
    sim.lamB = c.lamB;
    float fs = 0, ss = 0;
    setSlips(c, vel_, fs, ss, sim.contactSpeed);
    report(c, lamNormal / dt_, fs, ss);
  }

  void report(Contact& c, float force, float forwardSlip, float sidewaysSlip) {
    WheelCollider& wc = *c.wc;
    WheelHit hit;
    hit.point = c.point;
    hit.normal = c.normal;
    hit.forwardDir = c.fwd;
    hit.sidewaysDir = c.side;
    hit.force = force;
    hit.forwardSlip = forwardSlip;
    hit.sidewaysSlip = sidewaysSlip;
    // Naming the ground costs references and a tag copy; reuse them while it stays the same.
    WheelHit last;
    if (sim(wc).named == c.groundObject && sim(wc).namedChild == c.groundChild &&
        wc.getGroundHit(last) && last.collider) {
      hit.collider = std::move(last.collider);
      hit.tag = std::move(last.tag);
    } else {
      RaycastHit rh;
      world_.fillHit(c.groundObject, c.groundChild, rh);
      hit.collider = rh.collider;
      hit.tag = std::move(rh.tag);
      sim(wc).named = c.groundObject;
      sim(wc).namedChild = c.groundChild;
    }
    WheelAccess::setGround(wc, true, std::move(hit));
    WheelAccess::setSpin(wc, c.spin);
    advanceVisualSpin(wc, c.spin, dt_);
    sim(wc).compression = std::min(c.compression, std::max(wc.suspensionDistance, 0.0f));
  }

  PhysicsWorld::Impl& world_;
  BodyState* b_ = nullptr;
  float dt_;
  Frame bodyFrame_;
  BodyInertia inertia_{};
  Vec3 com_;
  BodyVel vel_;
  std::vector<Contact>& contacts_;
};

}  // namespace

// What runWheels keeps between steps so a step allocates nothing.
struct WheelScratch {
  std::vector<std::pair<BodyState*, WheelCollider*>> list;
  std::vector<WheelCollider*> group;
  std::vector<Contact> contacts;
};

void WheelScratchDeleter::operator()(WheelScratch* s) const { delete s; }

void runWheels(PhysicsWorld::Impl& world, float dt) {
  // Wheels grouped by body, bodies and wheels in registration order: runs repeat exactly.
  if (!world.wheelScratch) world.wheelScratch.reset(new WheelScratch);
  auto& list = world.wheelScratch->list;
  list.clear();
  for (WheelCollider* wc : world.wheels) {
    BodyState* b = world.findOwner(wc->object());
    if (!b || !b->inWorld || !b->body) {
      airborne(*wc, dt);
      continue;
    }
    list.push_back({b, wc});
  }
  // A stable insertion sort: a handful of wheels, and no buffer as std::stable_sort takes.
  for (size_t i = 1; i < list.size(); ++i)
    for (size_t j = i; j > 0 && list[j].first->id < list[j - 1].first->id; --j) std::swap(list[j], list[j - 1]);
  auto& group = world.wheelScratch->group;
  BodyWheels solver(world, dt, world.wheelScratch->contacts);
  for (size_t i = 0; i < list.size();) {
    BodyState* b = list[i].first;
    group.clear();
    while (i < list.size() && list[i].first == b) group.push_back(list[i++].second);
    solver.run(*b, group);
  }
}

}  // namespace tg::physics_detail
