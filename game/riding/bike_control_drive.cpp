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
#include "game/riding/sound_effects.h"

namespace tg {

namespace {
constexpr size_t kRear = 1;

// The drive's tuning, kept as the bike was first tuned.
constexpr float kCoastPushN = 15500;           // forward push while rolling off the throttle, N
constexpr float kBrakePushN = -8000;           // push against the travel while braking, N
constexpr float kRollingBrakeNm = 3000;        // brake torque with the throttle shut, N m
constexpr float kNoDriveBrakeNm = 2000;        // brake torque when the engine may not drive, N m
constexpr float kAirborneDownforceN = -50000;  // pull on a bike with no wheel down, N
constexpr float kRevLimitRpm = 5500;           // engine speed the full throttle asks for, rpm
constexpr float kLimiterCutRpm = 5200;         // where the limiter drops the engine to, rpm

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
  if (!levelOver) haastetimer -= 0.02f;
  if (rideEnded_) {
    lieStill();
    return;
  }
  throttlePush();
  trickEntryTimeout();
  pauseGrace();
  flameTimer();
  trickPose();
  driftCounters();
  tiltDecision(dt);
  brake = accelFwd == 1 && accelBack == -1;
  coastingPush();  // reads the throttle of the previous step
  measureSpeed();
  limits();
  if (rideEnded_) return;  // fallen in this step: the rest of it is for a live ride
  wheelieMeasurement();
  if (crash) releaseAfterCrash();
  accel = accelFwd != 0 ? accelFwd : accelBack;
  if (bikeSetting.automaticGear) automaticGearbox();
  wantedRPM = accel * kRevLimitRpm * 0.1f + wantedRPM * 0.9f;
  float sum = 0;
  int driven = 0;
  for (size_t i = 0; i < wheels.size(); ++i) wheelStep(i, sum, driven, dt);
  updateMotorRPM(driven > 1 ? sum / static_cast<float>(driven) : sum);
  driveTorque(efficiency());
  if (ready == 1) engineSound();
}

void BikeControl::throttlePush() {
  if (!body_) return;
  if (speed > 5 && speed < bikeSetting.LimitForwardSpeed - 20 && accelFwd == 1 && Endo > -1 && !brake)
    body_->addForce(object().forward() * (static_cast<float>(acc) * 100.0f));
}

void BikeControl::coastingPush() {
  if (!body_) return;
  if (speed > 5 && speed < bikeSetting.LimitForwardSpeed - 5 && accel != 1)
    body_->addForce(object().forward() * kCoastPushN);
}

void BikeControl::measureSpeed() {
  speed = body_ ? 3.0f * body_->velocity().length() : 0.0f;
  Object* bar = speedslider.get();
  if (!bar) return;
  if (auto* s = bar->get<Slider>()) s->setValueWithoutNotify(speed);
  Object* area = bar->child(1);
  if (Object* fill = area ? area->child(0) : nullptr)
    if (auto* img = fill->get<Image>())
      img->color = speed > static_cast<float>(maxspeed) - 20 ? Color::red() : Color::green();
}

void BikeControl::releaseAfterCrash() {
  if (!body_) return;
  if (body_->constraints() != RigidbodyConstraints::None) body_->setConstraints(RigidbodyConstraints::None);
  if (body_->autoCenterOfMass() || body_->centerOfMassSetting() != Vec3{}) body_->setCenterOfMass({0, 0, 0});
}

// After the fall the pedals do nothing: no push, torque or shift, and both wheels are braked so
// the bike stays where it lies once it is set upright. No wheel throws dust any more.
void BikeControl::lieStill() {
  measureSpeed();
  if (crash) releaseAfterCrash();
  for (size_t i = 0; i < wheels.size(); ++i) {
    if (Object* dust = wheelParticles[i].get()) stopEmitting(dust->getInChildren<ParticleEmitter>());
    WheelComponent& w = wheels[i];
    if (!w.collider) continue;
    swapWheelColliders(w);
    w.collider->motorTorque = 0;
    w.collider->brakeTorque = bikeSetting.brakePower;
  }
}

void BikeControl::endRide() {
  rideEnded_ = true;
  levelOver = true;
  // Whatever was running when the rider fell is lost, not paid.
  stunt = 0;
  suttaa = 0;
  suttas = 0;
  eturengasoliylhaal = 0;
  takaengasoliylhaal = 0;
  mytime = 0;
  mytime2 = 0;
  suttauslaskuri = 0;
  suttauslaskuri2 = 0;
  setText(currentwheelie, "");
  showTrickButtons(false);
}

void BikeControl::automaticGearbox() {
  const BikeSetting& s = bikeSetting;
  if (currentGear == 0 && accel > 0) {
    if (speed < 5) ShiftUp();
  } else if (currentGear == 1 && accel < 0) {
    if (speed < 1) ShiftDown();
  } else if (motorRPM > s.shiftUpRPM && accel > 0 && speed > 10 && !brake) {
    ShiftUp();
  } else if (motorRPM < s.shiftDownRPM && currentGear >= 2) {
    ShiftDown();
  }
}

// A gear outside the table (a manual box shifted below reverse) has no ratio and so no drive.
float BikeControl::gearRatio() const {
  const auto& g = bikeSetting.gears;
  return currentGear >= 0 && static_cast<size_t>(currentGear) < g.size() ? g[static_cast<size_t>(currentGear)] : 0.0f;
}

void BikeControl::ShiftUp() {
  const float t = static_cast<float>(ctx().time.time);
  if (rideEnded_ || t < shiftDelay || currentGear >= static_cast<int>(bikeSetting.gears.size()) - 1) return;
  if (AudioSource* s = bikeSounds.switchGear.get()) s->play();
  shiftDelay = t + 0.5f;
  currentGear += 1;
  shiftTime = 0.5f;
}

void BikeControl::ShiftDown() {
  const float t = static_cast<float>(ctx().time.time);
  if (rideEnded_ || t < shiftDelay || (currentGear <= 0 && !NeutralGear)) return;
  if (AudioSource* s = bikeSounds.switchGear.get()) s->play();
  currentGear -= 1;
  showFlame();
  if (Object* fx = sound1.get())
    if (auto* s = fx->get<tg::sound1>()) s->soitapauke();
  shiftTime = 1;
  shiftDelay = t + 0.1f;
}

float BikeControl::engineSideSpeed(const WheelCollider& c) const {
  if (NeutralGear) return bikeSetting.idleRPM * 2 * accel;
  if (brake && currentGear <= 1) return accel * bikeSetting.idleRPM;
  return c.rpm();
}

void BikeControl::wheelStep(size_t index, float& sum, int& driven, float dt) {
  WheelComponent& w = wheels[index];
  WheelCollider* c = w.collider;
  if (!c) return;
  const bool rear = index == kRear;
  if (w.drive) {
    sum += engineSideSpeed(*c);
    ++driven;
  }
  swapWheelColliders(w);
  brakesAndSlip(w, *c, rear);
  if (rear) rearStiffness(*c);
  torqueFactor();
  if (!brake) spinWheel(w, *c, dt);
  WheelHit hit;
  const bool counts = rear || Wheelie == 0;
  if (counts && c->isActiveAndEnabled() && c->getGroundHit(hit)) groundContact(index, hit, dt);
  else noGroundContact(index);
}

// A fallen bike lies on its wheel meshes' own colliders; a riding one rolls on the wheel colliders.
void BikeControl::swapWheelColliders(const WheelComponent& w) const {
  if (w.collider) w.collider->setEnabled(!crash);
  if (Object* mesh = w.wheel.get())
    if (auto* own = mesh->get<Collider>()) own->setEnabled(crash);
}

// Slip for a wheel that is coasting or on the brake pedal alone.
void BikeControl::applySlip() {
  if (speed > 200 && !suttaa) slip = 0.5f;
  else if (speed > 120 && !suttaa) slip = 1;
  else slip = lerpf(slip, 1, 0.02f);
}

void BikeControl::brakesAndSlip(WheelComponent& w, WheelCollider& c, bool rear) {
  if (accel < 0 || (brake && rear)) {
    if (brake && accel > 0) slip = lerpf(slip, 1, 0.002f);
    else applySlip();
    if (body_) body_->addForce(object().forward() * kBrakePushN);
    c.brakeTorque = bikeSetting.brakePower;
    wantedRPM = 0;
    w.rotation = w_rotate;
  } else if (brake) {
    // Both pedals: only the rear wheel brakes.
  } else {
    c.brakeTorque = accel == 0 ? kRollingBrakeNm : 0.0f;
    applySlip();
    w_rotate = w.rotation;
  }
}

void BikeControl::rearStiffness(WheelCollider& c) const {
  WheelFrictionCurve f = c.forwardFriction, s = c.sidewaysFriction;
  f.stiffness = bikeSetting.stiffness / slip;
  s.stiffness = bikeSetting.stiffness / slip;
  c.setFrictionCurves(f, s);
}

void BikeControl::torqueFactor() {
  if (shift && speed > 3) {
    shifting = true;
    curTorque = powerShift > 0 ? bikeSetting.shiftPower : bikeSetting.bikePower;
  } else {
    shifting = false;
    curTorque = bikeSetting.bikePower;
  }
}

void BikeControl::spinWheel(WheelComponent& w, const WheelCollider& c, float dt) {
  w.rotation = wrapDegrees(w.rotation + dt * c.rpm() * 360.0f / 60.0f);
  if (Object* mesh = w.wheel.get()) mesh->setLocalEulerAngles({w.rotation, 0, 0});
}

Object* BikeControl::dustFor(size_t index) {
  if (Object* o = wheelParticles[index].get()) return o;
  const TemplateRef& t = bikeParticles.brakeParticleTemplate;
  Object* mesh = wheels[index].wheel.get();
  if (t.empty() || !ctx().resources) return nullptr;
  Vec3 at = mesh ? mesh->position() : object().position();
  Object* dust = ctx().resources->instantiate(scene(), t.path, {at, Quat::identity(), nullptr, false});
  dust->setName("WheelParticle");
  dust->setParent(&object(), true);
  if (!dust->get<AudioSource>()) dust->add<AudioSource>();
  wheelParticles[index] = refTo(dust);
  return dust;
}

void BikeControl::groundContact(size_t index, const WheelHit& hit, float dt) {
  dustFor(index);
  driftState(index);
  const bool surface = surfaceKinds(index, hit);
  wheelEffects(index, surface, std::fabs(hit.sidewaysSlip), dt);
  visualSuspension(wheels[index], hit);
  if (body_) body_->setAngularDrag(crash ? 0.0f : 10.0f);
  grounded = true;
}

void BikeControl::noGroundContact(size_t index) {
  grounded = false;
  if (Object* dust = wheelParticles[index].get()) stopEmitting(dust->getInChildren<ParticleEmitter>());
  WheelComponent& w = wheels[index];
  if (Object* axle = w.axle.get()) {
    Vec3 p = axle->localPosition();
    axle->setLocalPosition({p.x, w.startPos.y - bikeWheels.setting.Distance, p.z});
  }
  const bool frontDown = wheels[0].collider && wheels[0].collider->isGrounded();
  const bool rearDown = wheels[kRear].collider && wheels[kRear].collider->isGrounded();
  if (!frontDown && !rearDown && body_) body_->addForce({0, kAirborneDownforceN, 0});
}

// Returns the surface flag of the last matching kind (false when none matches).
bool BikeControl::surfaceKinds(size_t index, const WheelHit& hit) {
  Object* dust = wheelParticles[index].get();
  AudioSource* src = dust ? dust->get<AudioSource>() : nullptr;
  ParticleEmitter* em = dust ? dust->getInChildren<ParticleEmitter>() : nullptr;
  const bool skidding = brake || std::fabs(hit.sidewaysSlip) > 0.5f;
  bool surface = false;
  for (const HitGround& h : bikeSetting.hitGround) {
    if (h.tag != hit.tag) continue;
    if (h.tag != "Street" && speed > 100 && !suttaa) slip = 1.5f;
    if (src) {
      if (skidding && speed > 1) {
        if (src->clip().name != h.brakeSound) src->setClip({h.brakeSound});
      } else if (src->clip().name != h.groundSound && !src->isPlaying()) {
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
  if (brake && rear) {
    if (Object* mesh = wheels[index].wheel.get()) mesh->rotate({-30, 0, 0});
    emit(em);
  }
  if (surface && speed > 5 && !brake) {
    if (!suttaa) emit(em);
    if (src) src->setVolume(0.5f);
    playIfSilent(src);
    return;
  }
  const float v = brake ? speed : (sidewaysSlip > 0.6f ? speed : 0.0f);
  const bool skid = accel < 0 || (rear && (brake || sidewaysSlip > 0.6f));
  if (v > 1 && skid) {
    playIfSilent(src);
    if (!suttaa) emit(em);
    if (src) src->setVolume(clampf(speed / 60.0f, 0, 1));
  }
  if (v <= 1 && accelFwd <= 0) {
    stopEmitting(em);
    if (src) src->setVolume(lerpf(src->volume(), 0, dt * 10));
  }
}

// The axle moves so that the wheel mesh sits one radius above the ground, within the travel.
void BikeControl::visualSuspension(WheelComponent& w, const WheelHit& hit) {
  Object* axle = w.axle.get();
  Object* mesh = w.wheel.get();
  if (!axle || !mesh || !w.collider) return;
  const float gap = dot(mesh->position() - hit.point, object().up()) - w.collider->radius;
  const float travel = bikeWheels.setting.Distance;
  Vec3 p = axle->localPosition();
  axle->setLocalPosition({p.x, clampf(p.y - gap, w.startPos.y - travel, w.startPos.y + travel), p.z});
}

// Runs once for each wheel whose contact counts, so twice per step with both wheels down.
void BikeControl::driftState(size_t index) {
  const float limit = bikeSetting.LimitForwardSpeed;
  if ((speed < 10 && suttaa) || speed > limit - 25) suttaa = 0;
  if (accelFwd > 0 && speed > 4 && speed < limit - 25 && suttaa) suttauslopetuslaskuri = 0;
  if (accelFwd < 0.1f && suttaa) {
    if (accelBack == 0) suttauslopetuslaskuri += 1;
    slip = 0.9f;
    if (suttauslopetuslaskuri > 40) {
      suttaa = 0;
      suttauslopetuslaskuri = 0;
    }
  }
  if (!suttaa) {
    if (suttas == 1) endDrift();
    return;
  }
  suttas = 1;
  if (Object* p = playerr.get())
    if (auto* rider = p->get<BikeAnimation>()) rider->driftaany();
  driftTurn();
  Object* dust = wheelParticles[index].get();
  if (AudioSource* src = dust ? dust->get<AudioSource>() : nullptr) {
    src->setVolume(0.5f);
    if (Endo > -1) playIfSilent(src);
  }
  if (index == kRear) {
    showDistance(suttauslaskuri2);
    if (Endo > -1) {
      emit(dust ? dust->getInChildren<ParticleEmitter>() : nullptr);
      slip = 2;
    }
  }
}

void BikeControl::driftTurn() {
  Object* body2 = bikeSetting.MainBody2.get();
  Object* steer = bikeSetting.bikeSteer.get();
  auto towards = [](Object* o, Vec3 euler) {
    if (o) o->setLocalRotation(slerp(o->localRotation(), Quat::euler(euler), 0.1f));
  };
  if (kallistusarvo2 > 0.7f) {
    towards(body2, {0, -10, 0});
    towards(steer, {keulakulma, 10, 0});
  } else if (kallistusarvo2 < -0.7f) {
    towards(body2, {0, 10, 0});
    towards(steer, {keulakulma, -10, 0});
  } else {
    if (body2) body2->setLocalRotation(Quat::identity());
    if (steer) steer->setLocalEulerAngles({keulakulma, 0, 0});
  }
}

void BikeControl::endDrift() {
  suttas = 0;
  payDrift();
  slip = 0.5f;
  accelBack = 0;
  if (Object* p = playerr.get())
    if (auto* rider = p->get<BikeAnimation>()) rider->eidriftaa();
  if (Endo > -2)
    if (Object* steer = bikeSetting.bikeSteer.get()) steer->setLocalEulerAngles({keulakulma, 0, 0});
}

void BikeControl::updateMotorRPM(float avg) {
  motorRPM = motorRPM * 0.95f + std::fabs(avg * gearRatio()) * 0.05f;
  if (motorRPM > kRevLimitRpm) motorRPM = kLimiterCutRpm;
}

float BikeControl::efficiency() const {
  if (efficiencyTable.empty() || efficiencyTableStep <= 0) return 0;
  const int last = std::min(21, static_cast<int>(efficiencyTable.size()) - 1);
  int index = static_cast<int>(motorRPM / efficiencyTableStep);
  index = index < 0 ? 0 : (index > last ? last : index);
  return efficiencyTable[static_cast<size_t>(index)];
}

void BikeControl::driveTorque(float eff) {
  const float ratio = gearRatio();
  const bool forward = speed < bikeSetting.LimitForwardSpeed && currentGear > 0;
  const bool reverse = speed < bikeSetting.LimitBackwardSpeed && currentGear == 0;
  for (WheelComponent& w : wheels) {
    if (!w.drive || !w.collider) continue;
    WheelCollider& c = *w.collider;
    if (std::fabs(c.rpm()) > std::fabs(wantedRPM)) {
      c.motorTorque = 0;
    } else if (!brake && accel != 0 && !NeutralGear && Endo > -1 && (forward || reverse)) {
      c.motorTorque = curTorque * ratio * eff + c.motorTorque * 0.9f;
    } else {
      c.motorTorque = 0;
      c.brakeTorque = kNoDriveBrakeNm;
    }
  }
}

// Frame logic: wheel-spin from low grip, or a drift started by leaning forward.
void BikeControl::driftStart() {
  if (accelFwd == 0) return;
  const bool spin = (grip <= 59 && speed < 20) || (grip <= 39 && speed < 40) || (grip <= 19 && speed < 80);
  if (!shift && Wheelie == 0 && Endo > -1 && spin) {
    suttaa = 1;
  } else if (shift2 && accelFwd == 1 && speed > 20 && speed < bikeSetting.LimitForwardSpeed - 15 && Endo > -1) {
    suttaa = 1;
    if (Wheelie > 10) Wheelie = 0;
  }
}

}  // namespace tg
