/*
 * Moves the bicycle one fixed physics step at a time. start() finds the hub, crank and mount,
 * remembers the resting values of the wheels and scales the power settings. fixedUpdate() then
 * reads the hub's Vertical (V) and Horizontal (H) and runs its steps in a set order: wheel poses,
 * wheelie, drag and speed, drive, brakes, steering, lean, restart. The steps share the drive
 * record and move one centre-of-mass marker, CoM, so a later step overrides an earlier one.
 */
#include "game/bicycle/bicycle_code.h"

#include <algorithm>
#include <cmath>

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/store/save_store.h"
#include "game/bicycle/control_hub.h"
#include "game/bicycle/pedal_controls.h"

namespace tg {

namespace {

Routine wheelieInputOn(bicycle_code* self) {
  // Until this sets keuliinyt to 1, fixedUpdate() puts the rear spring back to its resting value
  // on each step.
  co_await wait(0.5);
  self->drive.keuliinyt = 1;
}

}  // namespace

void bicycle_code::start() {
  // lavaStop() and crashMenu() halt the world by setting the time scale to 0, so a new run sets it
  // back.
  ctx().time.timeScale = 1;
  SaveStore& st = ctx().store();
  drive.wheeliearvo = st.getInt("wheelie");
  drive.speedarvo = st.getInt("speed");
  findHud();
  body_ = object().get<Rigidbody>();
  if (WheelCollider* f = coll_frontWheel.get()) {
    frontHome_ = f->object().localPosition();
    frontApd_ = f->forceAppPointDistance;
    // The cast drops the fraction, so a spring of 35.7 is restored towards 35.
    normalFrontSpring_ = static_cast<float>(static_cast<int>(f->spring));
  }
  if (WheelCollider* r = coll_rearWheel.get()) {
    normalRearSpring_ = static_cast<float>(static_cast<int>(r->spring));
    if (Object* mesh = meshRearWheel.get()) {
      Vec3 p = mesh->localPosition();
      // Lowers the mesh by a quarter of the suspension travel: 0.05 for a travel of 0.2.
      mesh->setLocalPosition({p.x, p.y + r->suspensionDistance * -0.25f, p.z});
    }
    Vec3 p = r->object().localPosition();
    // Moves the collider a twentieth of its height towards zero, for example from -0.4 to -0.38.
    r->object().setLocalPosition({p.x, p.y - p.y / 20, p.z});
  }
  // A rival of the race carries its own hub; the rider's bicycle reads the one the controls write.
  if (controlHub* own = object().get<controlHub>()) {
    hub_ = refTo(own);
    rival_ = true;
  } else if (Object* g = scene().find("gameScenario")) {
    hub_ = refTo(g->get<controlHub>());
  }
  // Each bicycle has its own crank and front-wheel mount; several ride in the multi-rider scene.
  Object* pedals = object().findDescendant("bicycle_pedals");
  if (!pedals) pedals = scene().find("bicycle_pedals");
  if (pedals) stunt_ = refTo(pedals->get<pedalControls>());
  mount_ = refTo(object().findDescendant("etupaikka"));
  if (!mount_) mount_ = refTo(scene().find("etupaikka"));
  if (body_) {
    if (Object* c = CoM.get()) body_->setCenterOfMass(c->localPosition(), true);
    body_->setInterpolate(true);
  }
  // The saved speed and two scene fields are scaled in place, so this must run once per object; a
  // second pass would multiply the brake and leg power again. The defaults 20 and 10 become 600
  // and 200.
  drive.speedarvo *= 20;
  frontBrakePower *= 30;
  LegsPower *= 20;
  startRoutine(wheelieInputOn(this));
}

void bicycle_code::applyCom() {
  // Moving the marker does not move the body's centre of mass; the new position counts only once
  // it is copied here.
  if (body_ && CoM) body_->setCenterOfMass(CoM->localPosition(), true);
}

void bicycle_code::placeWheel(WheelCollider* c, Object* mesh, bool front) {
  if (!c) return;
  // Set before the mesh checks, so brakes() and leaning() get a fresh value even when the wheel
  // has no mesh or its mesh hangs elsewhere.
  if (front) drive.isFrontWheelInAir = !c->isGrounded();
  // Only a mesh directly under its collider follows the collider's pose; one moved to another
  // parent is left alone.
  if (!mesh || mesh->parent() != &c->object()) return;
  Vec3 pos;
  Quat rot;
  c->getWorldPose(pos, rot);
  mesh->setPosition(pos);
  // The engine's pose already spins the wheel; the mesh takes its roll and the steering.
  mesh->setRotation(rot);
}

void bicycle_code::RearSuspensionRestoration() {
  if (WheelCollider* r = coll_rearWheel.get()) r->spring = normalRearSpring_;
}

void bicycle_code::FrontSuspensionRestoration(float sprWeakness) {
  if (WheelCollider* f = coll_frontWheel.get())
    f->spring = frontSpringStep(f->spring, normalFrontSpring_, drive.forgeBlocked, sprWeakness);
}

void bicycle_code::wheelieAndFrontWheel(float V) {
  drive.Wheelie = wheelieStep(drive.Wheelie, V, drive.bikeSpeed, drive.keuliinyt,
                              static_cast<float>(drive.wheeliearvo), ctx().time.fixedDeltaTime);
  if (Object* pivot = mainparenttii.get()) pivot->setLocalEulerAngles({-drive.Wheelie, 0, 0});
  if (Object* arm = rearPendulumn.get())
    if (Object* mesh = meshRearWheel.get()) {
      Vec3 e = arm->localEulerAngles();
      // The arm follows the rear wheel's height: a local y of 0.1 gives 0.1 * 100 - 8 = 2 degrees.
      arm->setLocalEulerAngles({mesh->localPosition().y * 100 - 8, e.y, e.z});
    }
  // Above 1 degree the step counts as wheelie distance and the fork and front wheel stay as they
  // are. At or below it, wheelieEnded() is called on every step and has to sort out whether a
  // wheelie was running.
  if (drive.Wheelie > 1) {
    wheelieMetres();
    return;
  }
  if (Object* fork = suspensionFront_down.get())
    if (Object* mesh = meshFrontWheel.get()) {
      Vec3 p = fork->localPosition();
      fork->setLocalPosition({p.x, mesh->localPosition().y - 0.15f, p.z});
    }
  if (Object* mesh = meshFrontWheel.get()) {
    // Once it hangs from the mount, the mesh is no longer posed by its collider, so the line below
    // rolls it by bikeSpeed degrees per physics step.
    if (Object* mount = mount_.get(); mount && mesh->parent() != mount) mesh->setParent(mount, true);
    if (drive.bikeSpeed > 0) mesh->setLocalRotation(mesh->localRotation() * Quat::euler(drive.bikeSpeed, 0, 0));
  }
  wheelieEnded();
}

void bicycle_code::driveStep(float V) {
  WheelCollider* f = coll_frontWheel.get();
  WheelCollider* r = coll_rearWheel.get();
  if (!f || !r) return;
  if (!drive.crashed && V > 0 && !drive.isReverseOn) {
    f->brakeTorque = 0;
    // A saved speed of 3 is 60 after start(), so V = 1 gives a torque of 60, or 600 under nitro.
    r->motorTorque = V * static_cast<float>(drive.speedarvo) * (power.nitroison == 1 ? 10.0f : 1.0f);
  } else if (!drive.crashed && drive.isReverseOn) {
    // The first term pushes against the pedalling as speed builds. With LegsPower at 200 and V =
    // 1, the torque is -100 at rest, -50 at speed 1 and 0 at speed 2.
    r->motorTorque = drive.bikeSpeed * 50 - V * LegsPower / 2;
  } else {
    // Coasting and braking leave the torque and the marker to brakes() and leaning().
    return;
  }
  if (Object* c = CoM.get()) c->setLocalPosition({c->localPosition().x, normalCoM, drive.tmpMassShift});
  applyCom();
}

void bicycle_code::brakes(float V) {
  WheelCollider* f = coll_frontWheel.get();
  WheelCollider* r = coll_rearWheel.get();
  Object* c = CoM.get();
  if (!f || !r || !c) return;
  const controlHub* hub = hub_.get();
  const bool rearBrake = hub && hub->rearBrakeOn;
  if (!drive.crashed && V < 0 && !drive.isFrontWheelInAir) {
    f->brakeTorque = -V * frontBrakePower;
    r->motorTorque = 0;
    Vec3 p = c->localPosition();
    if (drive.bikeSpeed > 1) {
      // Adds up over the steps of a braking hold. With a brake power of 600 and no mass shift, y
      // rises 0.003 a step, or 0.0005 with the rear brake on as well.
      p.y += frontBrakePower / 200000 + drive.tmpMassShift / 50 - (rearBrake ? 0.0025f : 0.0f);
      p.z += 0.0025f;
    } else {
      Vec3 e = object().localEulerAngles();
      // Angles run from 0 to 360, so a small tilt the other way reads as just under 360. The
      // height is reset only when the bicycle is nearly upright.
      if ((e.z < 45 || e.z > 315) && (e.x < 5 || e.x > 355)) p.y = normalCoM;
    }
    // Stops the per-step rise, keeping the centre of mass at least 0.2 below the origin.
    if (p.y >= -0.2f) p.y = -0.2f;
    const float cap = (body_ ? body_->mass() : 0) / 500 + 0.2f;
    if (p.z >= cap) p.y = cap;
    c->setLocalPosition(p);
    applyCom();
    drive.forgeBlocked = true;
  } else {
    FrontSuspensionRestoration(0);
  }
  if (!drive.crashed && rearBrake) {
    r->brakeTorque = frontBrakePower * 0.5f;
    Vec3 p = c->localPosition();
    const float pitch = object().localEulerAngles().x;
    if (pitch > 180 && pitch < 350) p.z = drive.tmpMassShift;
    f->forceAppPointDistance = 0.25f;
    drive.stiffPowerGain = rearGripStep(drive.stiffPowerGain, true, drive.bikeSpeed);
    p.z = std::min(p.z + 0.05f, 0.5f);
    // No applyCom() here: leaning() runs later in the same step and copies the marker to the body.
    c->setLocalPosition(p);
    // A larger gain means less sideways grip, so the rear wheel slides more: a gain of 0.3 leaves
    // 0.6 while braking and 0.7 once released.
    r->sidewaysFriction.stiffness = 0.9f - drive.stiffPowerGain;
  } else {
    r->brakeTorque = 0;
    drive.stiffPowerGain = rearGripStep(drive.stiffPowerGain, false, drive.bikeSpeed);
    r->sidewaysFriction.stiffness = 1 - drive.stiffPowerGain;
    f->sidewaysFriction.stiffness = 1 - drive.stiffPowerGain;
  }
}

void bicycle_code::steering(float H) {
  WheelCollider* f = coll_frontWheel.get();
  if (!f) return;
  drive.tempMaxWheelAngle = steerLimit(drive.bikeSpeed);
  Object* bar = steeringWheel.get();
  if (drive.crashed || H == 0) {
    f->steerAngle = 0;
    if (bar) bar->setLocalEulerAngles({bar->localEulerAngles().x, 0, 0});
    return;
  }
  f->steerAngle = drive.tempMaxWheelAngle * H;
  if (!bar) return;
  // The handlebar turns with the wheel on the ground; in a wheelie it stays straight.
  const float x = bar->localEulerAngles().x;
  bar->setLocalEulerAngles({x, drive.Wheelie > 0 ? 0 : f->steerAngle, 0});
}

void bicycle_code::leaning(float V) {
  Object* c = CoM.get();
  controlHub* hub = hub_.get();
  if (!c || !hub) return;
  const pedalControls* crank = stunt_.get();
  const bool stunt = crank && crank->flags.stuntIsOn;
  Vec3 p = c->localPosition();
  if (hub->VerticalMassShift != 0) {
    // A shift of 1 moves the weight 0.08 along z. The value stays in drive, where driveStep() and
    // brakes() read it on the next step.
    drive.tmpMassShift = hub->VerticalMassShift / 12.5f;
    p.z = drive.tmpMassShift;
  }
  if (hub->HorizontalMassShift != 0) p.x = hub->HorizontalMassShift / 40;
  WheelCollider* f = coll_frontWheel.get();
  WheelCollider* r = coll_rearWheel.get();
  // Covers coasting, and braking with the front wheel off the ground. Clearing the torques matters
  // because driveStep() returns early in both cases and the last pedalling torque would otherwise
  // keep acting.
  if ((!drive.crashed && V == 0 && !hub->rearBrakeOn && !stunt) || (V < 0 && drive.isFrontWheelInAir)) {
    p = {p.x, normalCoM, drive.tmpMassShift};
    for (WheelCollider* w : {f, r})
      if (w) w->motorTorque = w->brakeTorque = 0;
  }
  // Centres the weight again when the rider asks for no shift. Pedalling above 0.9 is left out, so
  // the last shift lasts through it.
  if (hub->VerticalMassShift == 0 && V >= 0 && V <= 0.9f && !hub->rearBrakeOn && !stunt) {
    p.z = 0;
    drive.tmpMassShift = 0;
  }
  if (hub->HorizontalMassShift == 0 && V <= 0 && !hub->rearBrakeOn) p.x = 0;
  c->setLocalPosition(p);
  applyCom();
}

void bicycle_code::restart() {
  controlHub* hub = hub_.get();
  if (!hub || !hub->restartBike || !body_) return;
  // Cleared first, so one request gives one restart.
  hub->restartBike = false;
  if (hub->fullRestartBike) {
    object().setPosition({0, 1, -11});
    object().setRotation(Quat::identity());
    hub->fullRestartBike = false;
  }
  drive.crashed = false;
  object().setPosition(object().position() + Vec3{0, 0.1f, 0});
  // Keeps the heading but removes pitch and roll, so a fallen bicycle stands up facing the same
  // way.
  object().setLocalEulerAngles({0, object().localEulerAngles().y, 0});
  body_->setVelocity({});
  body_->setAngularVelocity({});
  if (Object* c = CoM.get()) c->setLocalPosition({0, normalCoM, 0});
  for (WheelCollider* w : {coll_frontWheel.get(), coll_rearWheel.get()})
    if (w) w->motorTorque = w->brakeTorque = 0;
  applyCom();
}

void bicycle_code::fixedUpdate() {
  if (!body_) return;
  controlHub* hub = hub_.get();
  const float V = hub ? hub->Vertical : 0;
  const float H = hub ? hub->Horizontal : 0;
  // God mode has just run out: empty its icon and hide the child that touchItem() switched on.
  if (tickPower(power)) {
    showPowerFill("godmodeicon", 0);
    if (Object* g = scene().find("godparent"))
      if (Object* c = g->child(0)) c->setActive(false);
  }
  if (power.nitroison == 1) showPowerFill("nitroicon", power.nitrolaskuri);
  if (power.godmode == 1) showPowerFill("godmodeicon", power.godlaskuri);
  groundProbe();
  // Must come before brakes() and leaning(), which depend on the in-air flag it sets.
  placeWheel(coll_frontWheel.get(), meshFrontWheel.get(), true);
  placeWheel(coll_rearWheel.get(), meshRearWheel.get(), false);
  // Uses the bikeSpeed of the previous step, as the new one is worked out below.
  wheelieAndFrontWheel(V);
  const float v = body_->velocity().length();
  if (!drive.crashed) {
    // Drag grows with speed: at v = 7 and airRes 6 it is 7 / 210 * 6 = 0.2.
    body_->setDrag(v / 210 * airRes);
    body_->setAngularDrag(v / 20 + 7);
  }
  drive.bikeSpeed = bicycleSpeed(v);
  // Sinks from the resting value as speed rises, 0.05 becoming 0.02 at speed 30, with a floor of
  // 0.001. Doing it on each step also undoes the 0.25 that brakes() sets under the rear brake.
  if (WheelCollider* f = coll_frontWheel.get())
    f->forceAppPointDistance = std::max(frontApd_ - drive.bikeSpeed / 1000, 0.001f);
  driveStep(V);
  if (drive.keuliinyt != 1) RearSuspensionRestoration();
  brakes(V);
  if (hub) honourReverse(drive, hub->reverse);
  // Above 5 degrees of wheelie the front collider is held at z = 0.1; otherwise it returns to its
  // resting place.
  if (WheelCollider* f = coll_frontWheel.get())
    f->object().setLocalPosition(drive.Wheelie > 5 ? Vec3{frontHome_.x, frontHome_.y, 0.1f} : frontHome_);
  steering(H);
  leaning(V);
  restart();
  // driveStep() leaves the torque untouched after a crash, so without this the last value would go
  // on driving the wheel.
  if (drive.crashed)
    if (WheelCollider* r = coll_rearWheel.get()) r->motorTorque = 0;
}

void bicycle_code::alko1() {
  // Frees the body to move; startracee2() calls this when its countdown ends.
  if (body_) body_->setConstraints(0);
}

void bicycle_code::reflect(TypeBuilder<bicycle_code>& t) {
  t.field("coll_frontWheel", &bicycle_code::coll_frontWheel)
      .field("coll_rearWheel", &bicycle_code::coll_rearWheel)
      .field("meshFrontWheel", &bicycle_code::meshFrontWheel)
      .field("meshRearWheel", &bicycle_code::meshRearWheel)
      .field("CoM", &bicycle_code::CoM)
      .field("normalCoM", &bicycle_code::normalCoM)
      .field("rearPendulumn", &bicycle_code::rearPendulumn)
      .field("steeringWheel", &bicycle_code::steeringWheel)
      .field("suspensionFront_down", &bicycle_code::suspensionFront_down)
      .field("mainparenttii", &bicycle_code::mainparenttii)
      .field("frontBrakePower", &bicycle_code::frontBrakePower)
      .field("LegsPower", &bicycle_code::LegsPower)
      .field("airRes", &bicycle_code::airRes)
      .field("boostTemplate", &bicycle_code::boostTemplate)
      .field("popupTemplate", &bicycle_code::popupTemplate)
      .field("drive", &bicycle_code::drive)
      .field("run", &bicycle_code::run)
      .field("power", &bicycle_code::power)
      .op("alko1", &bicycle_code::alko1)
      .op("kuoleetassa", &bicycle_code::kuoleetassa)
      .op("startracee2", &bicycle_code::startracee2);
}

}  // namespace tg
