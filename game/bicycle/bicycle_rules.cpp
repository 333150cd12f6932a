/*
 * Holds the bicycle's riding rules as functions that keep no state of their own: what lasts
 * between steps sits in the records or arguments the caller passes in. Many of the amounts are
 * fixed per call and not scaled by time, so those functions must be called once per physics step.
 * A wheelie passes through addWheelieDistance on each step it lasts and through endWheelie when it
 * is over, both working on the same BicycleRun.
 */
#include "game/bicycle/bicycle_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/content/codec.h"
#include "engine/core/format.h"

namespace tg {

void BicycleDrive::reflect(RecordBuilder<BicycleDrive>& b) {
  b.field("bikeSpeed", &BicycleDrive::bikeSpeed)
      .field("Wheelie", &BicycleDrive::Wheelie)
      .field("keuliinyt", &BicycleDrive::keuliinyt)
      .field("isReverseOn", &BicycleDrive::isReverseOn)
      .field("crashed", &BicycleDrive::crashed)
      .field("isFrontWheelInAir", &BicycleDrive::isFrontWheelInAir)
      .field("forgeBlocked", &BicycleDrive::forgeBlocked)
      .field("stiffPowerGain", &BicycleDrive::stiffPowerGain)
      .field("tmpMassShift", &BicycleDrive::tmpMassShift)
      .field("tempMaxWheelAngle", &BicycleDrive::tempMaxWheelAngle)
      .field("speedarvo", &BicycleDrive::speedarvo)
      .field("wheeliearvo", &BicycleDrive::wheeliearvo);
}

void BicycleRun::reflect(RecordBuilder<BicycleRun>& b) {
  b.field("mytime", &BicycleRun::mytime)
      .field("myrecord", &BicycleRun::myrecord)
      .field("sanoirecord", &BicycleRun::sanoirecord)
      .field("eturengasoliylhaal", &BicycleRun::eturengasoliylhaal)
      .field("wheelietimer", &BicycleRun::wheelietimer)
      .field("wheelietavoite", &BicycleRun::wheelietavoite)
      .field("extracoins", &BicycleRun::extracoins)
      .field("coins", &BicycleRun::coins)
      .field("ready", &BicycleRun::ready)
      .field("ismultiplayer", &BicycleRun::ismultiplayer);
}

void BicyclePower::reflect(RecordBuilder<BicyclePower>& b) {
  b.field("nitroison", &BicyclePower::nitroison)
      .field("nitrolaskuri", &BicyclePower::nitrolaskuri)
      .field("godmode", &BicyclePower::godmode)
      .field("godlaskuri", &BicyclePower::godlaskuri);
}

void StuntFlags::reflect(RecordBuilder<StuntFlags>& b) {
  b.field("stuntIsOn", &StuntFlags::stuntIsOn).field("inStunt", &StuntFlags::inStunt);
}

namespace {

// Degrees lost per second, lower the higher the wheelie stands, so a high one lingers and a low
// one drops quickly. The bounds are strict: exactly 80 belongs to the band above 60.
float fallRate(float wheelie, bool pedalling) {
  if (pedalling) {
    if (wheelie > 100) return 15.3f;
    if (wheelie > 80) return 20.3f;
    if (wheelie > 60) return 30.3f;
    return 50.3f;
  }
  if (wheelie > 100) return 10.3f;
  if (wheelie > 80) return 20.3f;
  if (wheelie > 60) return 70.3f;
  return 90.3f;
}

}  // namespace

// The angle rises while the wheelie input is on and the pedalling is strong enough, and otherwise
// falls towards 0. Dividing by the speed makes the rise slower when riding fast: with V 1,
// wheeliearvo 30 and dt 0.02, a step adds 0.96 degrees at speed 25 and 0.48 at 50. The clamp is
// applied on entry, so a result can pass 130 slightly until the next call.
float wheelieStep(float wheelie, float V, float bikeSpeed, int keuliinyt, float wheeliearvo, float dt) {
  wheelie = std::clamp(wheelie, 0.0f, 130.0f);
  const bool on = keuliinyt == 1;
  // The rise divides by the speed; it is only reached moving or already up, so never by 0.
  if (on && ((V > 0.8f && bikeSpeed > 10) || (wheelie > 1 && V > 0.8f)))
    return wheelie + V * (dt * wheeliearvo / (bikeSpeed / 50)) * 0.8f;
  // Pedalling above 0.5 but not above 0.8 can keep raising a wheelie that is already up, at a
  // lower factor, but cannot start one.
  if (on && wheelie > 1 && V > 0.5f) return wheelie + V * (dt * wheeliearvo / (bikeSpeed / 50)) * 0.3f;
  const bool pedalling = wheelie > 0 && V > 0.1f;
  return std::max(0.0f, wheelie - dt * fallRate(wheelie, pedalling));
}

float steerLimit(float bikeSpeed) {
  // Two keys, (0, 20) and (100, 1), with flat tangents: a smoothstep between them.
  const float t = std::clamp(bikeSpeed / 100.0f, 0.0f, 1.0f);
  // At 25 km/h t is 0.25 and s about 0.156, giving roughly 17 degrees; at 50 the limit is halfway,
  // 10.5.
  const float s = t * t * (3 - 2 * t);
  return 20.0f + (1.0f - 20.0f) * s;
}

// The factor 36 is 3.6 times ten, so rounding to a whole number keeps tenths of km/h: 5.02 m/s
// gives 180.72, then 181, then 18.1.
float bicycleSpeed(float metresPerSecond) { return static_cast<float>(rnd(metresPerSecond * 36.0f)) * 0.1f; }

bool honourReverse(BicycleDrive& d, bool& request) {
  // A refused request is not cleared, so one made while moving stays pending until the bicycle
  // stands still.
  if (d.crashed || !request || d.bikeSpeed > 0) return false;
  request = false;
  d.isReverseOn = !d.isReverseOn;
  return true;
}

float rearGripStep(float gain, bool rearBrake, float bikeSpeed) {
  // Both the growth and the cap shrink with speed. At 60 km/h the gain grows by 0.019 a step up to
  // 0.7.
  if (rearBrake) return std::min(gain + 0.025f - bikeSpeed / 10000.0f, 0.9f - bikeSpeed / 300.0f);
  return std::max(gain - 0.05f, 0.0f);
}

float frontSpringStep(float spring, float normal, bool& forgeBlocked, float weakness) {
  // The first step after braking starts from the weakened value and already adds 500. With
  // weakness 1000 and normal 2200 the spring goes 1500, 2000, 2500, so it can end up to 500 above
  // normal.
  if (forgeBlocked) {
    spring = weakness;
    forgeBlocked = false;
  }
  if (spring < normal) spring += 500;
  return spring;
}

// Starting from 1, nitro lasts about 50 steps and god mode about 1000. The counters are not
// refilled here, so whoever switches a power on must also set its counter.
bool tickPower(BicyclePower& p) {
  if (p.nitroison == 1) {
    p.nitrolaskuri -= 0.02f;
    if (p.nitrolaskuri < 0) p.nitroison = 0;
  }
  if (p.godmode == 1) {
    p.godlaskuri -= 0.001f;
    if (p.godlaskuri < 0) {
      p.godmode = 0;
      return true;
    }
  }
  return false;
}

WheelieGain addWheelieDistance(BicycleRun& r, float bikeSpeed) {
  WheelieGain g;
  // At 20 km/h one step adds 0.1 m.
  const float d = bikeSpeed * 0.005f;
  r.mytime += d;
  r.wheelietimer += d;
  if (r.wheelietimer > 25) {
    r.wheelietavoite += 25;
    // The metres beyond 25 are dropped, not carried over. At the cap of 9 milestones are still
    // reported, each with 9 boosts.
    r.wheelietimer = 0;
    r.extracoins = std::min(r.extracoins + 1, 9);
    g.milestone = true;
    g.boosts = r.extracoins;
  }
  r.eturengasoliylhaal = 1;
  return g;
}

WheelieEnd endWheelie(BicycleRun& r, bool godmode) {
  WheelieEnd e;
  // A wheelie of 10 m or less leaves the run untouched, so its metres carry into the next one: 6 m
  // and then 5 m end together as 11.
  if (r.eturengasoliylhaal != 1 || r.mytime <= 10) return e;
  e.ended = true;
  r.eturengasoliylhaal = 0;
  if (r.mytime > r.myrecord) {
    r.myrecord = r.mytime;
    e.record = true;
  }
  // In god mode the distance and milestones live on, and the next wheelie adds to them.
  if (!godmode) {
    r.wheelietavoite = 25;
    r.wheelietimer = 0;
    r.extracoins = 0;
    r.mytime = 0;
    e.closed = true;
  }
  return e;
}

const char* recordKey(int maa) {
  // All worlds other than 0 and 1 share one record.
  if (maa == 0) return "myrecord";
  if (maa == 1) return "myrecord1";
  return "myrecord2";
}

// Shows the number of the next milestone, so it reads 1 before the first is reached.
std::string milestoneCountText(int extracoins) { return "/    " + std::to_string(extracoins + 1); }

// Given to wheelieStep as V, only the two top levels can raise the angle, since 0.5 is not above
// its 0.5 bound.
float pedalLevel(float s) {
  if (s > 120) return 1.2f;
  if (s > 90) return 0.9f;
  if (s > 50) return 0.5f;
  if (s > 10) return 0.2f;
  if (s > 1) return 0.1f;
  return 0;
}

float steerStep(float h, int suunta) {
  // Steering builds up over about 20 steps to either side, but letting go returns it to 0 at once.
  if (suunta == 1) return h > -2 ? h - 0.1f : h;
  if (suunta == 2) return h < 2 ? h + 0.1f : h;
  return 0;
}

float chargeStep(float charge) { return charge < 50 ? charge + 2 : charge; }

// A charge of 50 gives 60000.
float jumpForce(float charge) { return 600.0f * (charge * 2); }

float crankStep(float& energy, float V, float bikeSpeed) {
  if (V > 0) {
    if (energy < 10) energy += 0.01f;
    return bikeSpeed * 0.25f;
  }
  if (energy > 0) {
    // The crank lags the speed more as the energy runs out: at 20 km/h, energy 10 turns it 5
    // degrees and energy 4 turns it 3.5. Energy is spent ten times faster than pedalling builds
    // it.
    const float turn = (bikeSpeed - (10 - energy)) * 0.25f;
    energy -= 0.1f;
    return turn;
  }
  return 0;
}

void flipStarts(StuntFlags& s) { s.stuntIsOn = s.inStunt = true; }
void flipEnds(StuntFlags& s) { s.stuntIsOn = s.inStunt = false; }
void holdStarts(StuntFlags& s) { s.stuntIsOn = true; }
void holdEnds(StuntFlags& s) {
  // A hold that ends during a flip must not clear the flag, because the flip is still running.
  if (!s.inStunt) s.stuntIsOn = false;
}

}  // namespace tg
