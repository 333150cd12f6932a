// The riding rules on their own: tables of record states, no scene.
#include <gtest/gtest.h>

#include "game/riding/bike_rules.h"
#include "game/riding/bike_settings.h"

namespace tg {
namespace {

// Sets accel only; accelFwd and accelBack keep their defaults, so a rule that reads the separate
// pedals needs them set by the test itself.
DriveState driving(int gear, float accel, float speed, float rpm, bool brake = false) {
  DriveState d;
  d.NeutralGear = false;
  d.currentGear = gear;
  d.accel = accel;
  d.speed = speed;
  d.motorRPM = rpm;
  d.brake = brake;
  return d;
}

// The gear index counts reverse as 0 and first as 1. Shifts between those two depend on speed and
// the sign of the throttle, with rpm at 0 in their rows; the shifts above first depend on rpm, and
// going up also needs speed, throttle and no brake.
TEST(BikeRules, AutomaticGearboxShiftsOnSpeedAndEngineSpeed) {
  struct Row {
    int gear;
    float accel, speed, rpm;
    bool brake;
    GearShift expected;
  } rows[] = {
      {0, 1, 3, 0, false, GearShift::Up},       // out of reverse when nearly stopped
      {0, 1, 6, 0, false, GearShift::None},     // not while still rolling back
      {1, -1, 0.5f, 0, false, GearShift::Down},  // into reverse when nearly stopped
      {1, -1, 2, 0, false, GearShift::None},
      {2, 1, 20, 4100, false, GearShift::Up},   // above shiftUpRPM
      {2, 1, 20, 4100, true, GearShift::None},  // never up on the brake
      {2, 1, 8, 4100, false, GearShift::None},  // nor below 10
      {2, 0, 20, 4100, false, GearShift::None},  // nor off the throttle
      {3, 0, 20, 1400, false, GearShift::Down},  // below shiftDownRPM
      {1, 0, 20, 1400, false, GearShift::None},  // first never drops into reverse on rpm
  };
  const BikeSetting s;
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "gear " << r.gear << " accel " << r.accel << " speed " << r.speed
                                      << " rpm " << r.rpm);
    EXPECT_EQ(automaticShift(driving(r.gear, r.accel, r.speed, r.rpm, r.brake), s), r.expected);
  }
}

TEST(BikeRules, EngineSpeedFollowsTheWheelsThroughTheGearUnderTheLimiter) {
  const std::vector<float> gears = BikeSetting{}.gears;
  // An index off either end of the gear list gives ratio 0 and must not read outside the vector.
  EXPECT_EQ(gearRatio(gears, -1), 0.0f) << "below reverse there is no gear";
  EXPECT_EQ(gearRatio(gears, 0), -10.0f);
  EXPECT_EQ(gearRatio(gears, 5), 2.5f);
  EXPECT_EQ(gearRatio(gears, 6), 0.0f);
  struct Row {
    float rpm, wheel, ratio, expected;
  } rows[] = {
      {1000, 2000, 2, 1150},   // 5 % of the way to wheel rpm x ratio
      {1000, -2000, 2, 1150},  // a wheel turning back drives the engine alike
      {1000, 300, -10, 1100},  // reverse's negative ratio too
      {5500, 6000, 1, 5200},   // over 5500 the limiter drops it to 5200
      {5400, 5600, 1, 5410},
  };
  // The new rpm is 95 % of the old plus 5 % of the size of wheel x ratio. For 300 and -10 that is
  // 950 + 150 = 1100. From 5500 with a wheel at 6000 it would be 5225 + 300 = 5525, which is over
  // the limiter and becomes 5200, while 5130 + 280 = 5410 stays.
  for (const Row& r : rows) EXPECT_FLOAT_EQ(nextMotorRpm(r.rpm, r.wheel, r.ratio), r.expected) << r.rpm;
  DriveState d;
  d.wantedRPM = 1000;
  d.accel = 1;
  // One call keeps nine tenths of the old wish and adds a tenth of the new: 0.9 x 1000 + 0.1 x
  // 5500 = 1450.
  EXPECT_FLOAT_EQ(wantedEngineSpeed(d), 550 + 900) << "full throttle asks for 5500 over ten steps";
}

// The table index is rpm / 250 rounded down, so 249 still reads the first entry and 250 the
// second. Negative rpm takes the first entry and rpm beyond the table the last.
TEST(BikeRules, EfficiencyIsLookedUpEvery250RpmAndHeldAtTheTableEnds) {
  struct Row {
    float rpm, expected;
  } rows[] = {{-100, 0.6f}, {0, 0.6f}, {249, 0.6f}, {250, 0.65f}, {1999, 1.0f},
              {2500, 0.8f}, {5250, 0.05f}, {100000, 0.05f}};
  for (const Row& r : rows) {
    DriveState d;
    d.motorRPM = r.rpm;
    EXPECT_FLOAT_EQ(engineEfficiency(d), r.expected) << r.rpm;
  }
  // An empty table has no end to hold at, and a step of 0 would mean dividing by zero. Both give
  // an efficiency of 0 instead.
  DriveState empty;
  empty.efficiencyTable.clear();
  EXPECT_EQ(engineEfficiency(empty), 0.0f);
  DriveState noStep;
  noStep.efficiencyTableStep = 0;
  EXPECT_EQ(engineEfficiency(noStep), 0.0f);
}

// The last argument is the wheel's side, 900 here against an idle of 700, so the result shows
// which of the two was picked. The brake selects idle in first gear but not in second.
TEST(BikeRules, TheEngineSeesIdleOutOfGearOrBrakingLowAndTheWheelOtherwise) {
  const BikeSetting s;  // idle 700
  DriveState neutral = driving(1, 0.5f, 0, 0);
  neutral.NeutralGear = true;
  EXPECT_FLOAT_EQ(engineSideSpeed(neutral, s, 900), 700);
  EXPECT_FLOAT_EQ(engineSideSpeed(driving(1, 1, 0, 0, true), s, 900), 700) << "braking in first";
  EXPECT_FLOAT_EQ(engineSideSpeed(driving(2, 1, 0, 0, true), s, 900), 900) << "braking higher up";
  EXPECT_FLOAT_EQ(engineSideSpeed(driving(2, 1, 0, 0), s, 900), 900);
  EXPECT_FLOAT_EQ(enginePitch(700, s, 1), 1.2f);
  EXPECT_FLOAT_EQ(enginePitch(4000, s, 0.5f), 1.1f) << "the bike's pitch factor scales it";
  EXPECT_FLOAT_EQ(enginePitch(0, s, 1), 1.0f) << "never below 1";
}

// Both limits are strict, speed above 20 and rpm above 3000, and a set paukkui blocks the pop
// whatever they are.
TEST(BikeRules, TheExhaustPopsFastAndHighRevvingThenCoolsFor300Steps) {
  struct Row {
    float speed, rpm;
    int popped;
    bool pops;
  } rows[] = {{21, 3001, 0, true}, {20, 3001, 0, false}, {21, 3000, 0, false}, {21, 3001, 1, false}};
  for (const Row& r : rows) {
    DriveState d = driving(3, 1, r.speed, r.rpm);
    d.paukkui = r.popped;
    EXPECT_EQ(exhaustMayPop(d), r.pops) << r.speed << " " << r.rpm << " " << r.popped;
  }
  DriveState d;
  d.paukkui = 1;
  for (int i = 0; i < 300; ++i) coolExhaust(d);
  EXPECT_EQ(d.paukkui, 1);
  coolExhaust(d);
  EXPECT_EQ(d.paukkui, 0) << "the 301st step lets it pop again";
  // The timer must go back to zero along with the flag, or the next cooling would be shorter than
  // 300 steps.
  EXPECT_EQ(d.paukkuitimer, 0.0f);
  // The grace after a pause is counted the same way: 200 calls leave the flag set and the 201st
  // clears it.
  BalanceState b;
  b.olipaussil = 1;
  for (int i = 0; i < 200; ++i) countPauseGrace(b);
  EXPECT_EQ(b.olipaussil, 1);
  countPauseGrace(b);
  EXPECT_EQ(b.olipaussil, 0) << "the tail scrape counts again after 200 steps";
}

// In the coasting rows a slip above its limit drops to it at once, from 2 to 1 or to 0.5 at speed
// 250, while one below climbs by 0.01 a call. With both pedals down the climb is only 0.001, so
// 0.5 becomes 0.501.
TEST(BikeRules, SlipDependsOnSpeedDriftAndPedals) {
  struct Row {
    float slip, speed;
    bool drifting;
    float expected;
  } rows[] = {
      {2, 250, false, 0.5f}, {2, 150, false, 1}, {0.5f, 150, true, 0.51f}, {0.5f, 50, false, 0.51f},
      {1, 50, false, 1},
  };
  for (const Row& r : rows) EXPECT_FLOAT_EQ(coastingSlip(r.slip, r.speed, r.drifting), r.expected) << r.speed;
  DriveState both = driving(1, 1, 250, 0, true);
  both.slip = 0.5f;
  EXPECT_FLOAT_EQ(brakingSlip(both, false), 0.501f) << "both pedals ease the slip slowly";
  DriveState back = driving(1, -1, 250, 0);
  back.slip = 2;
  EXPECT_FLOAT_EQ(brakingSlip(back, false), 0.5f) << "the brake alone as when coasting";
}

// There are three steps: grip below 60 spins under speed 20, below 40 under speed 40, and below 20
// under speed 80. All comparisons are strict, so grip 40 at speed 39 belongs to the first step and
// holds.
TEST(BikeRules, LowGripSpinsTheWheelBelowItsSpeed) {
  struct Row {
    int grip;
    float speed;
    bool spins;
  } rows[] = {{59, 19, true},  {60, 10, false}, {59, 20, false}, {39, 39, true},
              {40, 39, false}, {19, 79, true},  {19, 80, false}, {0, 0, true}};
  for (const Row& r : rows) EXPECT_EQ(wheelSpins(r.grip, r.speed), r.spins) << r.grip << " at " << r.speed;
}

// With a limit of 220 the upper bound is 220 - 25 = 195, so 196 ends the drift. Coasting contacts
// add up inside the DriftState, which is why a row repeats the call on one record.
TEST(BikeRules, ADriftStopsTooSlowTooFastOrLetGoAndCountsWhileItRuns) {
  struct Row {
    float speed, accelFwd, accelBack;
    int contacts;
    bool stillDrifting;
  } rows[] = {
      {9, 1, 0, 1, false},     // too slow
      {196, 1, 0, 1, false},   // within 25 of the 220 limit
      {50, 1, 0, 100, true},   // throttle held keeps it going
      {50, 0, 0, 40, true},    // let go: 40 contacts still drift
      {50, 0, 0, 41, false},   // the 41st ends it
      {50, 0, -1, 100, true},  // on the brake pedal the count does not run
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.speed << " " << r.accelFwd << " " << r.contacts);
    DriftState dr;
    dr.suttaa = 1;
    DriveState d = driving(2, r.accelFwd, r.speed, 0);
    d.accelFwd = r.accelFwd;
    d.accelBack = r.accelBack;
    // Starts away from 0.9, so the later check shows that the contact itself set the slip.
    d.slip = 0.5f;
    for (int i = 0; i < r.contacts; ++i) driftContact(dr, d, 220);
    EXPECT_EQ(dr.suttaa == 1, r.stillDrifting);
    if (r.accelFwd == 0) {
      EXPECT_EQ(d.slip, 0.9f) << "the slip holds while the throttle is off";
    }
  }
  // A fresh record, since the counters may only move while suttaa is 1.
  DriftState dr;
  dr.driftauskerroin = 2;
  countDrift(dr, 100);
  EXPECT_EQ(dr.suttauslaskuri2, 0.0f) << "nothing counts without a drift";
  dr.suttaa = 1;
  countDrift(dr, 100);
  EXPECT_FLOAT_EQ(dr.suttauslaskuri2, 0.5f);
  EXPECT_FLOAT_EQ(dr.suttauslaskuri, 0.2f);
}

// The steps share one BalanceState and build on each other. With dt 0.02 the endo first goes from
// -20 to -18.62 and the wheelie stays 0. With the endo cleared, the wheelie gains 2.55 in one
// call; from 60 it gains only 1.5. At 216, close to the limit of 220, it loses 11.88, going from
// 61.5 to 49.62.
TEST(BikeRules, LeaningBackLevelsAnEndoFirstThenRaisesTheWheelie) {
  BikeSetting s;  // wheelie rate 30, limit 220
  const float dt = 0.02f;
  DriveState d = driving(2, 0, 50, 0);
  d.accelFwd = 1;
  d.kallistusarvo = 0.5f;
  BalanceState b;
  DriftState dr;
  b.Endo = -20;
  leanBack(b, dr, d, s, dt);
  EXPECT_FLOAT_EQ(b.Endo, -20 + 0.5f * 2 * 30 * dt * 2.3f);
  EXPECT_EQ(b.Wheelie, 0.0f);
  b.Endo = 0;
  leanBack(b, dr, d, s, dt);
  EXPECT_FLOAT_EQ(b.Wheelie, 0.5f * 30 * dt * 8.5f) << "at 50 the rise is the plain rate";
  b.Wheelie = 60;
  leanBack(b, dr, d, s, dt);
  EXPECT_FLOAT_EQ(b.Wheelie, 60 + 0.5f * 30 * dt * 5.0f) << "slower above 50 degrees";
  d.speed = 216;
  dr.suttaa = 1;
  const float high = b.Wheelie;
  leanBack(b, dr, d, s, dt);
  EXPECT_FLOAT_EQ(b.Wheelie, high - 2 * 30 * dt * 9.9f) << "too fast: it falls";
  EXPECT_EQ(dr.suttaa, 0) << "and the drift ends";
  // The braces fill BalanceState by position, and the second value is the Endo.
  EXPECT_FLOAT_EQ(endoLeaningBack(BalanceState{0, -50}, d, 30, dt), -50 + 0.5f * 2 * 30 * dt * 2.3f);
  d.accelBack = -1;
  EXPECT_FLOAT_EQ(endoUpright(BalanceState{0, -50}, d, 30, dt), -50 + 30 * dt * 3) << "deep, braking";
  // The full change would be 30 x 0.02 x 3 = 1.8, taking -0.5 to 1.3, so the result is held at 0.
  EXPECT_FLOAT_EQ(endoUpright(BalanceState{0, -0.5f}, d, 30, dt), 0.0f) << "never past level";
}

// A standing wheelie is brought down first, from 20 to 6.44, with the endo untouched. Once it is 0
// the brake pedal tips the bike to -1.425. Without the brake the depth decides: -10 recovers to
// -7.24, while -40 sinks on to -40.3.
TEST(BikeRules, LeaningForwardBringsTheWheelieDownThenGrowsTheEndoOnTheBrake) {
  BikeSetting s;
  const float dt = 0.02f;
  DriveState d = driving(2, 0, 100, 0);
  d.kallistusarvo = -0.5f;
  BalanceState b;
  b.Wheelie = 20;
  leanForward(b, d, s, dt);
  EXPECT_FLOAT_EQ(b.Wheelie, 20 - 2 * 30 * dt * 11.3f);
  EXPECT_EQ(b.Endo, 0.0f);
  b.Wheelie = 0;
  d.accelBack = -1;
  leanForward(b, d, s, dt);
  EXPECT_FLOAT_EQ(b.Endo, -0.5f * 30 * dt / 2 * 9.5f) << "the brake pedal tips it forward";
  d.accelBack = 0;
  b.Endo = -10;
  leanForward(b, d, s, dt);
  EXPECT_FLOAT_EQ(b.Endo, -10 + 2 * 30 * dt * 2.3f) << "a shallow endo levels without the brake";
  b.Endo = -40;
  leanForward(b, d, s, dt);
  EXPECT_FLOAT_EQ(b.Endo, -40 - 0.5f * 30 * dt / 2 * 2) << "a deep one holds and deepens";
}

// Distance pay is rounded to a whole number before it is multiplied: 12.6 becomes 13 and pays 39
// at multiplier 3, where rounding last would give 38. A huge distance stops at the largest 32-bit
// value, and the product is then formed in 64 bits. A trick number outside the table pays 0.
TEST(BikeRules, PayoutsFollowDistanceMultiplierAndCombo) {
  EXPECT_EQ(wheeliePay(10, 1), 39);
  EXPECT_EQ(wheeliePay(10, 3), 117);
  EXPECT_EQ(wheeliePay(0.1f, 1), 0) << "rounded before the multiplier";
  EXPECT_EQ(endoPay(10, 2), 98);
  EXPECT_EQ(driftPay(12.6f, 3), 39);
  EXPECT_EQ(wheeliePay(1e9f, 1000), std::int64_t{2147483647} * 1000) << "no overflow in the product";
  struct Row {
    int combo, multiplier, trick;
    std::int64_t expected;
  } rows[] = {{0, 1, 0, 70}, {0, 1, 2, 90}, {3, 2, 1, 30 + 40}, {1, 1, 5, 55}, {0, 1, 99, 0}};
  for (const Row& r : rows) EXPECT_EQ(trickPay(r.combo, r.multiplier, r.trick), r.expected) << r.trick;
}

// The whole digit string has to match, not its start or end. "43012" in an endo gives nothing
// although it ends in "3012", which is trick 3, and "103" is not taken as the beginning of "1032".
TEST(BikeRules, TrickDigitsMatchTheirTrickAndLevelOnlyTricksWaitForTheEndoToEnd) {
  struct Row {
    const char* digits;
    bool level;
    int trick;  // -1: no match
  } rows[] = {{"1032", false, 0}, {"32", false, 1},    {"43012", true, 2}, {"43012", false, -1},
              {"3012", false, 3}, {"132", true, 8},     {"132", false, -1}, {"13", true, -1},
              {"", true, -1},     {"103", true, -1}};
  for (const Row& r : rows) {
    const TrickSequence* t = matchTrick(r.digits, r.level);
    // matchTrick returns null when nothing fits, so the pointer is tested before its trick is
    // read.
    EXPECT_EQ(t ? t->trick : -1, r.trick) << r.digits << (r.level ? " level" : " in an endo");
  }
}

}  // namespace
}  // namespace tg
