// The motorbike's physics step: pushes, automatic gearbox, the wheel loop with brakes, slip,
// surfaces, drift state, effects and visual suspension, then engine speed and drive torque.
#include <cmath>

#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/effects.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_animation.h"
#include "game/riding/bike_control.h"
#include "game/riding/bike_rules.h"
#include "game/riding/sound_effects.h"

namespace tg {

namespace {
// Index into wheels and wheelParticles. Slot 0 is the front wheel, so the wheel loop handles the
// front first and the rear last.
constexpr size_t kRear = 1;

// The drive's tuning, kept as the bike was first tuned.
constexpr float kCoastPushN = 15500;           // forward push while rolling off the throttle, N
// Added once for each braking wheel. The back pedal alone brakes both wheels, which makes -16000 N
// a step; both pedals brake only the rear, which makes -8000 N.
constexpr float kBrakePushN = -8000;           // push against the travel while braking, N
constexpr float kRollingBrakeNm = 3000;        // brake torque with the throttle shut, N m
constexpr float kNoDriveBrakeNm = 2000;        // brake torque when the engine may not drive, N m
constexpr float kAirborneDownforceN = -50000;  // pull on a bike with no wheel down, N

// These three helpers accept null and act only on a change of state, because the wheel code asks
// for the same effect on every step.
void emit(ParticleEmitter* e) {
  if (e && !e->isPlaying()) e->play();
}
void stopEmitting(ParticleEmitter* e) {
  if (e && e->isPlaying()) e->stop();
}
void playIfSilent(AudioSource* s) {
  if (s && !s->isPlaying()) s->play();
}
}  // namespace

void BikeControl::fixedUpdate() {
  const float dt = ctx().time.deltaTime;
  // A fixed amount per step, not scaled by dt: 50 steps take off 1. The countdown stops as soon as
  // endRide() sets levelOver.
  if (!ride.levelOver) ride.haastetimer -= 0.02f;
  if (rideEnded_) {
    lieStill();
    return;
  }
  throttlePush();
  trickEntryTimeout();
  countPauseGrace(balance);
  coolExhaust(drive);
  trickPose();
  countDrift(drift, drive.speed);
  tiltDecision(dt);
  // Braking in this sense means both pedals held fully. throttlePush() has already run by now, so
  // it worked with the value from before this line.
  drive.brake = drive.accelFwd == 1 && drive.accelBack == -1;
  coastingPush();  // reads the throttle of the previous step
  measureSpeed();
  limits();
  if (rideEnded_) return;  // fallen in this step: the rest of it is for a live ride
  wheelieMeasurement();
  if (drive.crash) releaseAfterCrash();
  // The forward pedal wins. With both held, accel is 1 and only drive.brake tells the wheel code
  // that the rider is braking.
  drive.accel = drive.accelFwd != 0 ? drive.accelFwd : drive.accelBack;
  if (bikeSetting.automaticGear) automaticGearbox();
  // Has to come before the wheel loop: brakesAndSlip() overwrites it with 0 for a braking wheel,
  // and driveTorque() compares wheel speeds with what is left.
  drive.wantedRPM = wantedEngineSpeed(drive);
  float sum = 0;
  int driven = 0;
  for (size_t i = 0; i < wheels.size(); ++i) wheelStep(i, sum, driven, dt);
  // With two driven wheels summing to 6000 the average is 3000. With one the sum is already the
  // average, and with none it is 0, so nothing is divided by zero.
  const float average = driven > 1 ? sum / static_cast<float>(driven) : sum;
  drive.motorRPM = nextMotorRpm(drive.motorRPM, average, gearRatio(bikeSetting.gears, drive.currentGear));
  driveTorque(engineEfficiency(drive));
}

void BikeControl::throttlePush() {
  if (!body_) return;
  const DriveState& d = drive;
  // Speeds here are in speed-bar units. The push ends 20 units short of the limit, and an endo,
  // even a slight one at -1, switches it off. With ride.acc at 150 the force is 15000 N.
  if (d.speed > 5 && d.speed < bikeSetting.LimitForwardSpeed - 20 && d.accelFwd == 1 && balance.Endo > -1 && !d.brake)
    body_->addForce(object().forward() * (static_cast<float>(ride.acc) * 100.0f));
}

void BikeControl::coastingPush() {
  if (!body_) return;
  if (drive.speed > 5 && drive.speed < bikeSetting.LimitForwardSpeed - 5 && drive.accel != 1)
    body_->addForce(object().forward() * kCoastPushN);
}

// Speed-bar units: three times metres per second. BikeHud shows it.
void BikeControl::measureSpeed() { drive.speed = body_ ? 3.0f * body_->velocity().length() : 0.0f; }

void BikeControl::releaseAfterCrash() {
  if (!body_) return;
  // This runs on every step after a crash, so both settings are compared first and written only
  // when they differ.
  if (body_->constraints() != RigidbodyConstraints::None) body_->setConstraints(RigidbodyConstraints::None);
  if (body_->autoCenterOfMass() || body_->centerOfMassSetting() != Vec3{}) body_->setCenterOfMass({0, 0, 0});
}

// After the fall the pedals do nothing: no push, torque or shift, and both wheels are braked so
// the bike stays where it lies once it is set upright. No wheel throws dust any more.
void BikeControl::lieStill() {
  // Still measured after the end, so that drive.speed follows the sliding bike down instead of
  // keeping its last riding value.
  measureSpeed();
  if (drive.crash) releaseAfterCrash();
  for (size_t i = 0; i < wheels.size(); ++i) {
    if (Object* dust = wheelParticles[i].get()) stopEmitting(dust->getInChildren<ParticleEmitter>());
    WheelComponent& w = wheels[i];
    if (!w.collider) continue;
    // The choice depends on drive.crash, not on the ride being over: a ride that ended without a
    // crash keeps its wheel colliders and is held by the brake torque below.
    swapWheelColliders(w);
    w.collider->motorTorque = 0;
    w.collider->brakeTorque = bikeSetting.brakePower;
  }
}

// Closes the ride for good as far as the physics step goes: rideEnded_ sends fixedUpdate() to
// lieStill() and makes both shift methods refuse. Nothing here calls a pay method.
void BikeControl::endRide() {
  rideEnded_ = true;
  ride.levelOver = true;
  // Whatever was running when the rider fell is lost, not paid.
  trick.stunt = 0;
  drift.suttaa = 0;
  drift.suttas = 0;
  // With these two flags at 0, wheelieMeasurement() and endoMeasurement() no longer see a finished
  // wheelie or endo waiting for its pay.
  score.eturengasoliylhaal = 0;
  score.takaengasoliylhaal = 0;
  score.mytime = 0;
  score.mytime2 = 0;
  drift.suttauslaskuri = 0;
  drift.suttauslaskuri2 = 0;
  setText(links.currentwheelie, "");
  showTrickButtons(false);
}

void BikeControl::automaticGearbox() {
  // The rule only names a direction. ShiftUp() and ShiftDown() still refuse when the last shift is
  // too recent or there is no gear left to go to.
  switch (automaticShift(drive, bikeSetting)) {
    case GearShift::Up: ShiftUp(); break;
    case GearShift::Down: ShiftDown(); break;
    case GearShift::None: break;
  }
}

void BikeControl::ShiftUp() {
  const float t = static_cast<float>(ctx().time.time);
  // The cast comes before the subtraction, so an empty gear list gives -1 instead of wrapping
  // round, and ShiftUp() then refuses from gear 0 upwards.
  const int top = static_cast<int>(bikeSetting.gears.size()) - 1;
  if (rideEnded_ || t < drive.shiftDelay || drive.currentGear >= top) return;
  if (AudioSource* s = bikeSounds.switchGear.get()) s->play();
  // One delay serves both directions. An upshift at 10.0 s blocks every shift until 10.5 s.
  drive.shiftDelay = t + 0.5f;
  drive.currentGear += 1;
  drive.shiftTime = 0.5f;
}

void BikeControl::ShiftDown() {
  const float t = static_cast<float>(ctx().time.time);
  if (rideEnded_ || t < drive.shiftDelay || (drive.currentGear <= 0 && !drive.NeutralGear)) return;
  if (AudioSource* s = bikeSounds.switchGear.get()) s->play();
  drive.currentGear -= 1;
  showFlame();
  if (Object* fx = links.sound1.get())
    if (auto* s = fx->get<tg::sound1>()) s->soitapauke();
  drive.shiftTime = 1;
  // Much shorter than after an upshift, so the gearbox can drop through several gears quickly: a
  // downshift at 10.0 s allows the next shift at 10.1 s.
  drive.shiftDelay = t + 0.1f;
}

void BikeControl::wheelStep(size_t index, float& sum, int& driven, float dt) {
  WheelComponent& w = wheels[index];
  WheelCollider* c = w.collider;
  // A wheel without a collider is left out altogether: it adds nothing to the average and gets
  // neither the contact nor the no-contact handling.
  if (!c) return;
  const bool rear = index == kRear;
  if (w.drive) {
    sum += engineSideSpeed(drive, bikeSetting, c->rpm());
    ++driven;
  }
  // Must precede the ground test below, which reads whether the collider is enabled.
  swapWheelColliders(w);
  // Sets drive.slip, which rearStiffness() divides by on the next line, so the two may not be
  // swapped.
  brakesAndSlip(w, *c, rear);
  if (rear) rearStiffness(*c);
  torqueFactor();
  // With both pedals held the rolling speed no longer turns the meshes; wheelEffects() turns the
  // rear one by itself.
  if (!drive.brake) spinWheel(w, *c, dt);
  WheelHit hit;
  // In a wheelie the front wheel is treated as off the ground, even if its collider still touches.
  const bool counts = rear || balance.Wheelie == 0;
  if (counts && c->isActiveAndEnabled() && c->getGroundHit(hit)) groundContact(index, hit, dt);
  else noGroundContact(index);
}

// A fallen bike lies on its wheel meshes' own colliders; a riding one rolls on the wheel colliders.
void BikeControl::swapWheelColliders(const WheelComponent& w) const {
  if (w.collider) w.collider->setEnabled(!drive.crash);
  if (Object* mesh = w.wheel.get())
    if (auto* own = mesh->get<Collider>()) own->setEnabled(drive.crash);
}

void BikeControl::brakesAndSlip(WheelComponent& w, WheelCollider& c, bool rear) {
  if (drive.accel < 0 || (drive.brake && rear)) {
    // Slip is one value for the whole bike. Both wheels write it, but only the rear wheel's
    // friction is made from it.
    drive.slip = brakingSlip(drive, drift.suttaa != 0);
    if (body_) body_->addForce(object().forward() * kBrakePushN);
    c.brakeTorque = bikeSetting.brakePower;
    // With a wanted speed of 0, driveTorque() finds each wheel that still turns too fast and gives
    // it no motor torque.
    drive.wantedRPM = 0;
    // Puts the wheel back to the angle saved while rolling, so the mesh looks locked. w_rotate is
    // shared by both wheels and holds the angle of the last one that rolled.
    w.rotation = drive.w_rotate;
  } else if (drive.brake) {
    // Both pedals: only the rear wheel brakes.
  } else {
    // Any forward throttle that gets here releases the brake completely; a shut throttle gives
    // engine braking.
    c.brakeTorque = drive.accel == 0 ? kRollingBrakeNm : 0.0f;
    drive.slip = coastingSlip(drive.slip, drive.speed, drift.suttaa != 0);
    drive.w_rotate = w.rotation;
  }
}

void BikeControl::rearStiffness(WheelCollider& c) const {
  WheelFrictionCurve f = c.forwardFriction, s = c.sidewaysFriction;
  // More slip means less grip: slip 2 halves the set stiffness, 1.5 leaves two thirds and 0.5
  // doubles it. As slip is the divisor, nothing may set it to 0.
  f.stiffness = bikeSetting.stiffness / drive.slip;
  s.stiffness = bikeSetting.stiffness / drive.slip;
  c.setFrictionCurves(f, s);
}

void BikeControl::torqueFactor() {
  // The stronger shiftPower needs all three: shift held, speed above 3 and some powerShift left.
  // drive.shifting is set even when powerShift has run out.
  if (drive.shift && drive.speed > 3) {
    drive.shifting = true;
    drive.curTorque = drive.powerShift > 0 ? bikeSetting.shiftPower : bikeSetting.bikePower;
  } else {
    drive.shifting = false;
    drive.curTorque = bikeSetting.bikePower;
  }
}

void BikeControl::spinWheel(WheelComponent& w, const WheelCollider& c, float dt) {
  // Turns per minute times 360 / 60 gives degrees per second. At 300 rpm that is 1800, so a step
  // of 0.02 s turns the wheel by 36 degrees.
  w.rotation = wrapDegrees(w.rotation + dt * c.rpm() * 360.0f / 60.0f);
  if (Object* mesh = w.wheel.get()) mesh->setLocalEulerAngles({w.rotation, 0, 0});
}

// Made at a wheel's first ground contact and kept in wheelParticles, which the other methods read
// directly. Without a template the slot stays empty and they skip dust and sound.
Object* BikeControl::dustFor(size_t index) {
  if (Object* o = wheelParticles[index].get()) return o;
  const TemplateRef& t = bikeParticles.brakeParticleTemplate;
  Object* mesh = wheels[index].wheel.get();
  if (t.empty()) return nullptr;
  Vec3 at = mesh ? mesh->position() : object().position();
  Object* dust = ctx().resources().instantiate(scene(), t.path, {at, Quat::identity(), nullptr, false});
  dust->setName("WheelParticle");
  dust->setParent(&object(), true);
  // The sound code looks for the source on the dust object itself, while emitters are looked up
  // among its children too, so a template without a source needs one here.
  if (!dust->get<AudioSource>()) dust->add<AudioSource>();
  wheelParticles[index] = refTo(dust);
  return dust;
}

void BikeControl::groundContact(size_t index, const WheelHit& hit, float dt) {
  // First, because every later call in this method reads the wheel's slot in wheelParticles.
  dustFor(index);
  // Before the surface and effects calls, since both behave differently once drift.suttaa is set
  // or cleared.
  driftState(index);
  const bool surface = surfaceKinds(index, hit);
  wheelEffects(index, surface, std::fabs(hit.sidewaysSlip), dt);
  visualSuspension(wheels[index], hit);
  if (body_) body_->setAngularDrag(drive.crash ? 0.0f : 10.0f);
  // Each wheel overwrites this flag, so after the loop it holds the rear wheel's result.
  drive.grounded = true;
}

void BikeControl::noGroundContact(size_t index) {
  drive.grounded = false;
  if (Object* dust = wheelParticles[index].get()) stopEmitting(dust->getInChildren<ParticleEmitter>());
  WheelComponent& w = wheels[index];
  if (Object* axle = w.axle.get()) {
    Vec3 p = axle->localPosition();
    // A wheel with nothing under it hangs at the bottom of its travel, below its starting height.
    axle->setLocalPosition({p.x, w.startPos.y - bikeWheels.setting.Distance, p.z});
  }
  const bool frontDown = wheels[0].collider && wheels[0].collider->isGrounded();
  const bool rearDown = wheels[kRear].collider && wheels[kRear].collider->isGrounded();
  // Only when both wheels are up, so a wheelie or endo is not pulled down. This method then runs
  // for each wheel, and the two pulls add up to -100000 N.
  if (!frontDown && !rearDown && body_) body_->addForce({0, kAirborneDownforceN, 0});
}

// Returns the surface flag of the last matching kind (false when none matches).
bool BikeControl::surfaceKinds(size_t index, const WheelHit& hit) {
  Object* dust = wheelParticles[index].get();
  AudioSource* src = dust ? dust->get<AudioSource>() : nullptr;
  ParticleEmitter* em = dust ? dust->getInChildren<ParticleEmitter>() : nullptr;
  const bool skidding = drive.brake || std::fabs(hit.sidewaysSlip) > 0.5f;
  bool surface = false;
  for (const HitGround& h : bikeSetting.hitGround) {
    if (h.tag != hit.tag) continue;
    // Fast riding off the street loosens the rear: slip 1.5 leaves two thirds of the stiffness. A
    // drift is exempt because it sets its own slip.
    if (h.tag != "Street" && drive.speed > 100 && !drift.suttaa) drive.slip = 1.5f;
    if (src) {
      if (skidding && drive.speed > 1) {
        // The clip is changed only when its name differs, so a lasting skid keeps its sound
        // instead of setting it anew on each step.
        if (src->clip().name != h.brakeSound) src->setClip({h.brakeSound});
      } else if (src->clip().name != h.groundSound && !src->isPlaying()) {
        // The rolling sound waits until the current clip has finished, while a skid replaces it at
        // once.
        src->setClip({h.groundSound});
      }
    }
    if (em) em->startColor = h.brakeColor;
    surface = h.grounded;
  }
  return surface;
}

void BikeControl::wheelEffects(size_t index, bool surface, float sidewaysSlip, float dt) {
  const bool rear = index == kRear;
  Object* dust = wheelParticles[index].get();
  AudioSource* src = dust ? dust->get<AudioSource>() : nullptr;
  ParticleEmitter* em = dust ? dust->getInChildren<ParticleEmitter>() : nullptr;
  if (drive.brake && rear) {
    if (Object* mesh = wheels[index].wheel.get()) mesh->rotate({-30, 0, 0});
    emit(em);
  }
  // On a flagged surface rolling alone raises dust and sound. The return keeps the skid and fade
  // rules below from changing them again.
  if (surface && drive.speed > 5 && !drive.brake) {
    if (!drift.suttaa) emit(em);
    if (src) src->setVolume(0.5f);
    playIfSilent(src);
    return;
  }
  // The speed that counts as skidding: the full speed with both pedals held or sideways slip above
  // 0.6, otherwise 0.
  const float v = drive.brake ? drive.speed : (sidewaysSlip > 0.6f ? drive.speed : 0.0f);
  const bool skid = drive.accel < 0 || (rear && (drive.brake || sidewaysSlip > 0.6f));
  if (v > 1 && skid) {
    playIfSilent(src);
    if (!drift.suttaa) emit(em);
    // Louder with speed: 30 gives half volume, and from 60 upwards it is full.
    if (src) src->setVolume(clampf(drive.speed / 60.0f, 0, 1));
  }
  // Nothing fades while the forward pedal is down; dust and sound then stay as they are until it
  // is released.
  if (v <= 1 && drive.accelFwd <= 0) {
    stopEmitting(em);
    // At a step of 0.02 s the volume loses a fifth of what is left each time, so the sound dies
    // away without a click.
    if (src) src->setVolume(lerpf(src->volume(), 0, dt * 10));
  }
}

// The axle moves so that the wheel mesh sits one radius above the ground, within the travel.
void BikeControl::visualSuspension(WheelComponent& w, const WheelHit& hit) {
  Object* axle = w.axle.get();
  Object* mesh = w.wheel.get();
  if (!axle || !mesh || !w.collider) return;
  // How far the wheel floats above the ground, measured along the bike's own up. With radius 0.30
  // and the centre 0.35 above the contact, the gap is 0.05 and the axle drops by that much.
  const float gap = dot(mesh->position() - hit.point, object().up()) - w.collider->radius;
  const float travel = bikeWheels.setting.Distance;
  Vec3 p = axle->localPosition();
  axle->setLocalPosition({p.x, clampf(p.y - gap, w.startPos.y - travel, w.startPos.y + travel), p.z});
}

// Runs once for each wheel whose contact counts, so twice per step with both wheels down.
void BikeControl::driftState(size_t index) {
  driftContact(drift, drive, bikeSetting.LimitForwardSpeed);
  if (!drift.suttaa) {
    // suttas remembers that a drift was running. endDrift() clears it, so when the second wheel
    // calls in the same step the drift is not paid again.
    if (drift.suttas == 1) endDrift();
    return;
  }
  drift.suttas = 1;
  if (Object* p = links.playerr.get())
    if (auto* rider = p->get<BikeAnimation>()) rider->driftaany();
  driftTurn();
  Object* dust = wheelParticles[index].get();
  if (AudioSource* src = dust ? dust->get<AudioSource>() : nullptr) {
    src->setVolume(0.5f);
    if (balance.Endo > -1) playIfSilent(src);
  }
  if (index == kRear) {
    // Only the rear wheel's call writes the text, which keeps it to once a step.
    showDistance(drift.suttauslaskuri2);
    if (balance.Endo > -1) {
      emit(dust ? dust->getInChildren<ParticleEmitter>() : nullptr);
      // Halves the rear stiffness from the next step on; this step's friction was already set
      // before the contact was handled.
      drive.slip = 2;
    }
  }
}

void BikeControl::driftTurn() {
  Object* body2 = bikeSetting.MainBody2.get();
  Object* steer = bikeSetting.bikeSteer.get();
  auto towards = [](Object* o, Vec3 euler) {
    // Each call covers a tenth of the remaining turn. With both wheels down there are two calls a
    // step, which leave 81% of it.
    if (o) o->setLocalRotation(slerp(o->localRotation(), Quat::euler(euler), 0.1f));
  };
  // Beyond 0.7 either way the body and the steering turn in opposite directions, 10 degrees each.
  // In between they snap straight instead of easing back.
  if (drive.kallistusarvo2 > 0.7f) {
    towards(body2, {0, -10, 0});
    towards(steer, {balance.keulakulma, 10, 0});
  } else if (drive.kallistusarvo2 < -0.7f) {
    towards(body2, {0, 10, 0});
    towards(steer, {balance.keulakulma, -10, 0});
  } else {
    if (body2) body2->setLocalRotation(Quat::identity());
    if (steer) steer->setLocalEulerAngles({balance.keulakulma, 0, 0});
  }
}

void BikeControl::endDrift() {
  drift.suttas = 0;
  // Pays from the drift counters and then clears them, so it has to run before anything else
  // resets them.
  payDrift();
  // Gives the rear double stiffness, so the tyre bites again after the drift's slip of 2.
  drive.slip = 0.5f;
  drive.accelBack = 0;
  if (Object* p = links.playerr.get())
    if (auto* rider = p->get<BikeAnimation>()) rider->eidriftaa();
  if (balance.Endo > -2)
    if (Object* steer = bikeSetting.bikeSteer.get()) steer->setLocalEulerAngles({balance.keulakulma, 0, 0});
}

void BikeControl::driveTorque(float eff) {
  const float ratio = gearRatio(bikeSetting.gears, drive.currentGear);
  const bool forward = drive.speed < bikeSetting.LimitForwardSpeed && drive.currentGear > 0;
  const bool reverse = drive.speed < bikeSetting.LimitBackwardSpeed && drive.currentGear == 0;
  for (WheelComponent& w : wheels) {
    if (!w.drive || !w.collider) continue;
    WheelCollider& c = *w.collider;
    // A wheel already turning faster than wanted gets no push. The signs are dropped, so this
    // holds in reverse as well.
    if (std::fabs(c.rpm()) > std::fabs(drive.wantedRPM)) {
      c.motorTorque = 0;
    } else if (!drive.brake && drive.accel != 0 && !drive.NeutralGear && balance.Endo > -1 && (forward || reverse)) {
      // Torque builds up instead of jumping: from rest a steady input T gives T, 1.9 T, 2.71 T and
      // so on towards 10 T. Any step that sets 0 starts the build-up again.
      c.motorTorque = drive.curTorque * ratio * eff + c.motorTorque * 0.9f;
    } else {
      c.motorTorque = 0;
      // Runs after the wheel loop, so it replaces the brake torque that brakesAndSlip() set for
      // this wheel in the same step.
      c.brakeTorque = kNoDriveBrakeNm;
    }
  }
}

// Frame logic: wheel-spin from low grip, or a drift started by leaning forward.
void BikeControl::driftStart() {
  if (drive.accelFwd == 0) return;
  const bool spin = wheelSpins(drift.grip, drive.speed);
  if (!drive.shift && balance.Wheelie == 0 && balance.Endo > -1 && spin) {
    drift.suttaa = 1;
  } else if (drive.shift2 && drive.accelFwd == 1 && drive.speed > 20 &&
             drive.speed < bikeSetting.LimitForwardSpeed - 15 && balance.Endo > -1) {
    drift.suttaa = 1;
    // Leaning into a drift ends a running wheelie. With the angle at 0, wheelieMeasurement() sees
    // it as finished and pays it, and the front wheel counts as a contact again.
    if (balance.Wheelie > 10) balance.Wheelie = 0;
  }
}

}  // namespace tg
