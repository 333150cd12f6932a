/*
 * Works out the next gear, engine speed, tyre slip, drift, lean angles and payouts from the bike's
 * records. Some functions return a value for the caller to store, others change the records in
 * place. motorRPM is the shared engine value: shifting, torque, pitch and exhaust pops all depend
 * on it. The suttaa flag links drift to balance, since leanBack can end a drift. Counters advance
 * by one per call, so their timing depends on how often the caller steps them, while the balance
 * functions scale by dt.
 */
#include "game/riding/bike_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/math.h"
#include "game/riding/bike_settings.h"

namespace tg {

namespace {
constexpr float kRevLimitRpm = 5500;    // engine speed the full throttle asks for, rpm
constexpr float kLimiterCutRpm = 5200;  // where the limiter drops the engine to, rpm
constexpr float kPopMinSpeed = 20;     // speed-bar units
constexpr float kPopMinRpm = 3000;     // rpm
constexpr float kPopCooldownSteps = 300;
constexpr float kPauseGraceSteps = 200;
constexpr int kComboCoins = 5;  // per trick already in the combo

// Each row holds digits, trick number, needsLevel and coins. The digit strings all differ, so an
// entry fits one row at most.
constexpr TrickSequence kTricks[] = {
    {"1032", 0, false, 70}, {"32", 1, false, 40},  {"43012", 2, true, 90},
    {"3012", 3, false, 70}, {"412", 4, true, 70},  {"342", 5, true, 50},
    {"02", 6, true, 60},    {"12", 7, true, 60},   {"132", 8, true, 60},
};
}  // namespace

// The first rule that applies decides. Leaving reverse (gear 0) or first gear against the pedal
// waits until the bike is nearly stopped, and returns before the rpm rules can shift it.
GearShift automaticShift(const DriveState& d, const BikeSetting& s) {
  if (d.currentGear == 0 && d.accel > 0) return d.speed < 5 ? GearShift::Up : GearShift::None;
  if (d.currentGear == 1 && d.accel < 0) return d.speed < 1 ? GearShift::Down : GearShift::None;
  if (d.motorRPM > s.shiftUpRPM && d.accel > 0 && d.speed > 10 && !d.brake) return GearShift::Up;
  // The gear test keeps low rpm from dropping the bike out of first into reverse.
  if (d.motorRPM < s.shiftDownRPM && d.currentGear >= 2) return GearShift::Down;
  return GearShift::None;
}

float gearRatio(const std::vector<float>& gears, int gear) {
  return gear >= 0 && static_cast<size_t>(gear) < gears.size() ? gears[static_cast<size_t>(gear)] : 0.0f;
}

// Full throttle from 0 gives 550, then 1045 once the caller has stored the first result in
// wantedRPM.
float wantedEngineSpeed(const DriveState& d) { return d.accel * kRevLimitRpm * 0.1f + d.wantedRPM * 0.9f; }

float engineSideSpeed(const DriveState& d, const BikeSetting& s, float wheelRpm) {
  if (d.NeutralGear) return s.idleRPM * 2 * d.accel;
  if (d.brake && d.currentGear <= 1) return d.accel * s.idleRPM;
  return wheelRpm;
}

// Moves 5% of the way per call; the absolute value keeps rpm positive when the wheels turn
// backwards. At 5500 with the wheels asking for 6000, 5225 + 300 = 5525 passes the limit and drops
// to 5200.
float nextMotorRpm(float motorRpm, float averageWheelRpm, float ratio) {
  const float next = motorRpm * 0.95f + std::fabs(averageWheelRpm * ratio) * 0.05f;
  return next > kRevLimitRpm ? kLimiterCutRpm : next;
}

float engineEfficiency(const DriveState& d) {
  const auto& table = d.efficiencyTable;
  if (table.empty() || d.efficiencyTableStep <= 0) return 0;
  // Index 21 is the last entry of the default table, and longer tables are not read past it. With
  // 250 rpm per entry, 1800 rpm reads index 7, which is 1.0.
  const int last = std::min(21, static_cast<int>(table.size()) - 1);
  int index = static_cast<int>(d.motorRPM / d.efficiencyTableStep);
  index = index < 0 ? 0 : (index > last ? last : index);
  return table[static_cast<size_t>(index)];
}

// Gives 1.2 at idle and 2.2 at the shift-up speed. The clamp comes before the factor, so a factor
// below 1 can take the result under 1. The two rpm settings must differ.
float enginePitch(float motorRpm, const BikeSetting& s, float pitchFactor) {
  return clampf((motorRpm - s.idleRPM) / (s.shiftUpRPM - s.idleRPM) + 1.2f, 1, 10) * pitchFactor;
}

bool exhaustMayPop(const DriveState& d) {
  return d.speed > kPopMinSpeed && d.motorRPM > kPopMinRpm && d.paukkui == 0;
}

// The flag clears on the 301st call, once the count exceeds 300.
void coolExhaust(DriveState& d) {
  if (d.paukkui != 1) return;
  d.paukkuitimer += 1;
  if (d.paukkuitimer > kPopCooldownSteps) {
    d.paukkui = 0;
    d.paukkuitimer = 0;
  }
}

// The higher threshold has to be tested first. At 120 or below, or in a drift, slip closes 2% of
// its gap to 1 per call: 0.5 becomes 0.51.
float coastingSlip(float slip, float speed, bool drifting) {
  if (speed > 200 && !drifting) return 0.5f;
  if (speed > 120 && !drifting) return 1;
  return lerpf(slip, 1, 0.02f);
}

float brakingSlip(const DriveState& d, bool drifting) {
  if (d.brake && d.accel > 0) return lerpf(d.slip, 1, 0.002f);
  return coastingSlip(d.slip, d.speed, drifting);
}

// The lower the grip, the higher the speed at which the wheel still spins: grip 30 spins at 35 but
// not at 45, and 60 or more does not spin.
bool wheelSpins(int grip, float speed) {
  return (grip <= 59 && speed < 20) || (grip <= 39 && speed < 40) || (grip <= 19 && speed < 80);
}

// The speed check comes first, so a drift it ends skips the rest. With a limit of 100, a drift
// ends above 75.
void driftContact(DriftState& dr, DriveState& d, float limitForwardSpeed) {
  const float limit = limitForwardSpeed;
  if ((d.speed < 10 && dr.suttaa) || d.speed > limit - 25) dr.suttaa = 0;
  if (d.accelFwd > 0 && d.speed > 4 && d.speed < limit - 25 && dr.suttaa) dr.suttauslopetuslaskuri = 0;
  if (d.accelFwd < 0.1f && dr.suttaa) {
    // Counts only with the brake released too; throttle within the speed range resets the count
    // above.
    if (d.accelBack == 0) dr.suttauslopetuslaskuri += 1;
    d.slip = 0.9f;
    if (dr.suttauslopetuslaskuri > 40) {
      dr.suttaa = 0;
      dr.suttauslopetuslaskuri = 0;
    }
  }
}

// At speed 100 each call adds 0.5 to suttauslaskuri2, while suttauslaskuri grows by a tenth of the
// multiplier whatever the speed.
void countDrift(DriftState& dr, float speed) {
  if (dr.suttaa != 1) return;
  dr.suttauslaskuri2 += speed * 0.005f;
  dr.suttauslaskuri += static_cast<float>(dr.driftauskerroin) * 0.1f;
}

void countPauseGrace(BalanceState& b) {
  if (b.olipaussil != 1) return;
  b.paussitimer += 1;
  if (b.paussitimer > kPauseGraceSteps) {
    b.olipaussil = 0;
    b.paussitimer = 0;
  }
}

// Endo is negative, so it rises towards 0 without passing it. Beyond -40 it recovers more slowly:
// factor 2.3 against 4.3, and full brake adds 2 to either.
float endoLeaningBack(const BalanceState& b, const DriveState& d, float endoRate, float dt) {
  const bool pedal = d.accelBack == -1;
  const float f = b.Endo < -40 ? (pedal ? 4.3f : 2.3f) : (pedal ? 6.3f : 4.3f);
  return moveTowards(b.Endo, 0, d.kallistusarvo * 2 * endoRate * dt * f);
}

float endoUpright(const BalanceState& b, const DriveState& d, float endoRate, float dt) {
  const bool pedal = d.accelBack == -1;
  const float re = endoRate;
  const float step = b.Endo < -40 ? (pedal ? re * dt * 3 : re * dt) : 2 * re * dt * (pedal ? 9.3f : 4.3f) * 0.1f;
  return moveTowards(b.Endo, 0, step);
}

// An endo deeper than -1 uses up the whole call, so the wheelie does not move until the endo is
// nearly level.
void leanBack(BalanceState& b, DriftState& dr, const DriveState& d, const BikeSetting& s, float dt) {
  const float rw = s.speedWheelie;
  const float limit = s.LimitForwardSpeed;
  const float speed = d.speed;
  if (b.Endo < -1) {
    b.Endo = moveTowards(b.Endo, 0, d.kallistusarvo * 2 * rw * dt * 2.3f);
    return;
  }
  // The lower speed bound also keeps the division by speed / 50 from blowing up; at speed 25 the
  // wheelie rises twice as fast as at 50.
  if (d.accelFwd != 0 && speed > 5 && speed < limit - 5 && !dr.suttaa) {
    // Rises faster at low speed and slows above 50 degrees.
    const float c = rw * dt / (speed / 50) * (b.Wheelie < 50 ? 8.5f : 5.0f);
    b.Wheelie += d.kallistusarvo * c;
  } else if ((d.accelFwd != 0 && speed < 10) || speed > limit - 5) {
    b.Wheelie = moveTowards(b.Wheelie, 0, 2 * rw * dt * 9.9f);
    dr.suttaa = 0;
  } else if (b.Wheelie > 70 && d.accelBack != 0) {
    b.Wheelie += d.kallistusarvo * rw * dt / (speed / 50);
  } else {
    const bool full = d.accelFwd == 1;
    // Past 70 degrees the wheelie sinks slowly, by 0.3 or 1.1 times the rate; below that by 1.8 or
    // 5.8. Full throttle picks the smaller of each pair.
    const float step = b.Wheelie > 70 ? rw * dt * (full ? 0.3f : 1.1f) : 2 * rw * dt * (full ? 0.9f : 2.9f);
    b.Wheelie = moveTowards(b.Wheelie, 0, step);
  }
}

// A negative kallistusarvo deepens the endo. The first branch lowers a wheelie above 1 degree and
// leaves the endo alone.
void leanForward(BalanceState& b, const DriveState& d, const BikeSetting& s, float dt) {
  const float rw = s.speedWheelie;
  const float re = s.speedWheelie2;
  const float speed = d.speed;
  if (b.Wheelie > 1) {
    b.Wheelie = moveTowards(b.Wheelie, 0, 2 * rw * dt * 11.3f);
  } else if (d.accelBack == -1) {
    b.Endo += d.kallistusarvo * re * dt / (speed / 50) * 9.5f;
  } else if (b.Endo < -30) {
    b.Endo += d.kallistusarvo * re * dt / (speed / 50) * 2;  // a deep endo holds without the brake
  } else {
    b.Endo = moveTowards(b.Endo, 0, 2 * re * dt * 2.3f);
  }
}

// Rounds to whole coins before multiplying, and widens first so the product is computed in 64
// bits.
std::int64_t wheeliePay(float distance, int coinMultiplier) {
  return std::int64_t{rnd(distance * kWheelieCoinsPerMetre)} * coinMultiplier;
}

std::int64_t endoPay(float distance, int coinMultiplier) {
  return std::int64_t{rnd(distance * kEndoCoinsPerMetre)} * coinMultiplier;
}

std::int64_t driftPay(float count, int coinMultiplier) { return std::int64_t{rnd(count)} * coinMultiplier; }

// The coin multiplier scales only the combo part: combo 3, multiplier 2 and trick 2 pay 3 * 2 * 5
// + 90 = 120.
std::int64_t trickPay(int combo, int coinMultiplier, int trick) {
  return std::int64_t{combo} * coinMultiplier * kComboCoins + trickCoins(trick);
}

int trickCoins(int trick) {
  const TrickSequence* t = trickSequence(trick);
  return t ? t->coins : 0;
}

const TrickSequence* trickSequence(int trick) {
  for (const TrickSequence& t : kTricks)
    if (t.trick == trick) return &t;
  return nullptr;
}

// Compares the whole entry, so "43012" does not also match "3012". Without level, rows that need
// it are passed over.
const TrickSequence* matchTrick(std::string_view entered, bool level) {
  const TrickSequence* match = nullptr;
  for (const TrickSequence& t : kTricks)
    if (t.digits == entered && (!t.needsLevel || level)) match = &t;
  return match;
}

}  // namespace tg
