/*
 * Checks the bicycle's rules as plain functions on numbers and small state structs, without a
 * scene or physics. Many of them advance a state by one fixed step of 0.02 s, so the tests call
 * them in loops and turn step counts into seconds: 50 steps are one second. Several change their
 * arguments through references, so the order of calls within a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include "game/bicycle/bicycle_rules.h"

namespace tg {
namespace {

struct WheelieCase {
  const char* what;
  float wheelie, V, speed;
  int keuliinyt;
  float expected;  // the angle after one step of 0.02 s with wheeliearvo 30
};

// Each row is one step. Rising from 10 with pedal 0.9 adds 0.9 * (0.6 / 0.4) * 0.8 = 1.08 and
// gives 11.08. Falling from 120 without pedalling takes off 0.02 * 10.3 = 0.206. The fall is
// slower the higher the wheel is, and slower with some pedalling than with none.
TEST(BicycleWheelie, RisesOnlyWhenMovingOrUpAndFallsAtTheRatesOfItsBand) {
  const WheelieCase cases[] = {
      {"standstill, hard pedal, not up: no start", 0, 1, 0, 1, 0},
      {"hard pedal at 50 km/h rises by wheeliearvo x 0.8 per second", 0, 1, 50, 1, 0.02f * 30 * 0.8f},
      {"wheelie input off: no rise", 0, 1.2f, 20, 0, 0},
      {"up and pedalling 0.9 keeps rising at standstill speed 20", 10, 0.9f, 20, 1, 10 + 0.9f * (0.02f * 30 / 0.4f) * 0.8f},
      {"up with 0.5 is not above 0.5: falls at the pedalling rate", 50, 0.5f, 20, 1, 50 - 0.02f * 50.3f},
      {"no pedalling above 100", 120, 0, 20, 1, 120 - 0.02f * 10.3f},
      {"no pedalling at 70", 70, 0, 20, 1, 70 - 0.02f * 70.3f},
      {"no pedalling below 60", 30, 0, 20, 1, 30 - 0.02f * 90.3f},
      {"pedalling 0.2 above 100", 110, 0.2f, 20, 1, 110 - 0.02f * 15.3f},
      {"pedalling 0.2 above 80", 90, 0.2f, 20, 1, 90 - 0.02f * 20.3f},
      {"pedalling 0.2 above 60", 65, 0.2f, 20, 1, 65 - 0.02f * 30.3f},
      {"never below 0", 0.5f, 0, 20, 1, 0},
      {"clamped to 130 before it moves", 200, 0, 20, 1, 130 - 0.02f * 10.3f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(wheelieStep(c.wheelie, c.V, c.speed, c.keuliinyt, 30, 0.02f), c.expected, 1e-4f) << c.what;
}

// A straight line from 20 to 1 would lose 0.19 degrees per km/h. Less than 0.1 at either end and
// more than 0.5 over the two middle km/h can therefore be met by an eased curve but not by a line.
TEST(BicycleSteering, LimitEasesFromTwentyDegreesToOneWithFlatEnds) {
  EXPECT_FLOAT_EQ(steerLimit(0), 20);
  EXPECT_FLOAT_EQ(steerLimit(100), 1);
  EXPECT_FLOAT_EQ(steerLimit(180), 1);
  EXPECT_NEAR(steerLimit(50), 10.5f, 1e-4f);
  // Flat tangents: the first and last km/h change it far less than the middle ones.
  EXPECT_LT(20 - steerLimit(1), 0.1f);
  EXPECT_LT(steerLimit(99) - 1, 0.1f);
  EXPECT_GT(steerLimit(49) - steerLimit(51), 0.5f);
  for (float s = 0; s < 100; s += 1) EXPECT_GE(steerLimit(s), steerLimit(s + 1)) << s;
}

TEST(BicycleDriveRules, ReverseOnlyAtStandstillAndGripRecovers) {
  BicycleDrive d;
  bool request = true;
  d.bikeSpeed = 0.1f;
  // The request is passed by reference and cleared when it is honoured, so a refused one stays
  // pending and can succeed once the bike has stopped.
  EXPECT_FALSE(honourReverse(d, request));
  EXPECT_TRUE(request) << "kept for later";
  EXPECT_FALSE(d.isReverseOn);
  d.bikeSpeed = 0;
  EXPECT_TRUE(honourReverse(d, request));
  EXPECT_FALSE(request);
  EXPECT_TRUE(d.isReverseOn);
  d.crashed = true;
  request = true;
  EXPECT_FALSE(honourReverse(d, request));

  float gain = 0;
  for (int i = 0; i < 100; ++i) gain = rearGripStep(gain, true, 0);
  EXPECT_FLOAT_EQ(gain, 0.9f) << "capped at 0.9 - speed / 300";
  // At speed 30 a step adds 0.025 - 0.003, so 0.5 becomes 0.522, still under the cap of 0.9 - 30 /
  // 300 = 0.8.
  EXPECT_NEAR(rearGripStep(0.5f, true, 30), std::min(0.5f + 0.025f - 0.003f, 0.8f), 1e-6f);
  EXPECT_NEAR(rearGripStep(0.9f, false, 0), 0.85f, 1e-6f) << "recovers by 0.05 a step";
  EXPECT_FLOAT_EQ(rearGripStep(0.03f, false, 0), 0);

  // Metres per second become km/h, rounded to tenths: 5 * 3.6 = 18. A speed of 2.5 / 36 m/s is
  // 0.25 km/h, a tie between 0.2 and 0.3.
  EXPECT_FLOAT_EQ(bicycleSpeed(5.0f), 18.0f);
  EXPECT_NEAR(bicycleSpeed(0.4f / 36), 0.0f, 1e-6f) << "below half a tenth";
  EXPECT_NEAR(bicycleSpeed(2.5f / 36), 0.2f, 1e-6f) << "2.5 tenths round to the even 2";
}

TEST(BicycleDriveRules, FrontSpringDropsOnceAfterBrakingThenClimbs) {
  bool blocked = true;
  float spring = 22000;
  // The blocked flag makes the spring start again from the bottom and is cleared by the same call.
  // Later steps add 500 until the full 22000, which is not exceeded.
  spring = frontSpringStep(spring, 22000, blocked, 0);
  EXPECT_FLOAT_EQ(spring, 500);
  EXPECT_FALSE(blocked);
  spring = frontSpringStep(spring, 22000, blocked, 0);
  EXPECT_FLOAT_EQ(spring, 1000);
  EXPECT_FLOAT_EQ(frontSpringStep(22000, 22000, blocked, 0), 22000);
}

TEST(BicycleRun, TwentyKmhGainsATenthOfAMetreAStepAndTheFirstMilestoneAfterFiveSeconds) {
  BicycleRun r;
  int steps = 0;
  WheelieGain g;
  while (!(g = addWheelieDistance(r, 20)).milestone) ++steps;
  // The loop does not count the call that reaches the milestone, hence the + 1. At 0.1 m a step,
  // 250 steps make 25 m and the next one goes past it; float rounding may shift this by a step.
  EXPECT_NEAR(r.mytime, 0.1f * (steps + 1), 1e-3f);
  EXPECT_NEAR(steps + 1, 251, 1) << "once more than 25 m are counted, about 5 s";
  EXPECT_EQ(r.wheelietavoite, 50);
  EXPECT_EQ(r.extracoins, 1);
  EXPECT_EQ(g.boosts, 1);
  EXPECT_EQ(r.eturengasoliylhaal, 1);
}

TEST(BicycleRun, NinthAndLaterMilestonesThrowNineBoosts) {
  BicycleRun r;
  std::vector<int> boosts;
  for (int i = 0; i < 11; ++i) {
    // Just over the 25 m threshold, so each call reaches a milestone at once even at speed 0.
    r.wheelietimer = 25.5f;
    boosts.push_back(addWheelieDistance(r, 0).boosts);
  }
  EXPECT_EQ(boosts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}));
  EXPECT_EQ(milestoneCountText(r.extracoins), "/    10");
}

// A wheelie above 10 m closes: its metres and milestones go back to 0. One of 8 m does not end and
// its metres carry over. God mode ends the wheelie and can set the record, but keeps the metres
// and the milestones.
TEST(BicycleRun, WheelieEndClosesOverTenMetresAndKeepsShorterOnes) {
  struct Case {
    const char* what;
    float mytime, record;
    bool god;
    bool ended, closed, newRecord;
    float after;
  };
  const Case cases[] = {
      {"12 m closes and sets the record", 12, 0, false, true, true, true, 0},
      {"8 m carries over", 8, 0, false, false, false, false, 8},
      {"12 m under a 20 m record", 12, 20, false, true, true, false, 0},
      {"god mode keeps the metres", 12, 0, true, true, false, true, 12},
  };
  for (const auto& c : cases) {
    BicycleRun r;
    r.mytime = c.mytime;
    r.myrecord = c.record;
    // Marks a wheelie as being counted; without it endWheelie does nothing, as the last check
    // shows.
    r.eturengasoliylhaal = 1;
    r.extracoins = 2;
    const WheelieEnd e = endWheelie(r, c.god);
    EXPECT_EQ(e.ended, c.ended) << c.what;
    EXPECT_EQ(e.closed, c.closed) << c.what;
    EXPECT_EQ(e.record, c.newRecord) << c.what;
    EXPECT_FLOAT_EQ(r.mytime, c.after) << c.what;
    EXPECT_EQ(r.extracoins, c.closed ? 0 : 2) << c.what;
    EXPECT_FLOAT_EQ(r.myrecord, c.newRecord ? c.mytime : c.record) << c.what;
  }
  BicycleRun r;
  r.mytime = 12;
  EXPECT_FALSE(endWheelie(r, false).ended) << "no wheelie being counted";
}

TEST(BicycleRun, RecordKeyByWorldAndPowerClocks) {
  EXPECT_STREQ(recordKey(0), "myrecord");
  EXPECT_STREQ(recordKey(1), "myrecord1");
  // World numbers other than 0 and 1 share one key, negative ones included.
  EXPECT_STREQ(recordKey(5), "myrecord2");
  EXPECT_STREQ(recordKey(-1), "myrecord2");

  BicyclePower p;
  p.nitroison = 1;
  int steps = 0;
  while (p.nitroison == 1) {
    tickPower(p);
    ++steps;
  }
  EXPECT_EQ(steps, 51) << "one second of steps, ending once below 0";
  p.godmode = 1;
  steps = 0;
  bool ended = false;
  while (!ended) {
    // The return value reports the end of god mode, which this loop waits for; the nitro loop
    // above watches its own flag instead.
    ended = tickPower(p);
    ++steps;
  }
  EXPECT_NEAR(steps, 1001, 2) << "twenty seconds";
  EXPECT_EQ(p.godmode, 0);
}

TEST(BicycleControls, PedalBandsSteeringAndJumpCharge) {
  // A band begins just above its limit: exactly 1 still gives 0 and exactly 120 still gives 0.9.
  const std::pair<float, float> bands[] = {{0, 0}, {1, 0}, {1.5f, 0.1f}, {10.5f, 0.2f}, {50.5f, 0.5f},
                                           {90.5f, 0.9f}, {120, 0.9f}, {120.5f, 1.2f}};
  for (auto [speed, level] : bands) EXPECT_FLOAT_EQ(pedalLevel(speed), level) << speed;

  float h = 0;
  int steps = 0;
  // Direction 1 steers towards -2 by 0.1 a step. The small slack keeps rounding in the repeated
  // sums from costing an extra step.
  while (h > -2 + 1e-4f) {
    h = steerStep(h, 1);
    ++steps;
  }
  EXPECT_EQ(steps, 20) << "full lock in 0.4 s";
  EXPECT_NEAR(steerStep(h, 1), h, 1e-3f) << "held at the lock";
  EXPECT_FLOAT_EQ(steerStep(1.3f, 0), 0) << "released: straight at once";
  EXPECT_NEAR(steerStep(1.95f, 2), 2.05f, 1e-5f);

  float charge = 0;
  for (int i = 0; i < 40; ++i) charge = chargeStep(charge);
  EXPECT_FLOAT_EQ(charge, 50);
  EXPECT_FLOAT_EQ(jumpForce(charge), 60000);
}

TEST(BicycleStunts, CranksRunOnAndFlipsOwnTheStuntFlag) {
  float energy = 0;
  EXPECT_FLOAT_EQ(crankStep(energy, 0, 20), 0) << "standing cranks";
  EXPECT_FLOAT_EQ(crankStep(energy, 1, 20), 5);
  EXPECT_NEAR(energy, 0.01f, 1e-6f);
  // Pedalling stores 0.01 a step and coasting uses 0.1, so a full store of 10 lasts 100 coasting
  // steps. It is set by hand here to skip the thousand steps of filling.
  energy = 10;
  EXPECT_FLOAT_EQ(crankStep(energy, 0, 20), 5) << "full run-on turns as pedalling";
  EXPECT_NEAR(energy, 9.9f, 1e-5f);
  // Starts at 1 because the coasting step above already used some of the store.
  int steps = 1;
  while (energy > 0) {
    crankStep(energy, 0, 20);
    ++steps;
  }
  EXPECT_EQ(steps, 100) << "up to 100 steps of run-on";

  // Flips do not count how many are running, so the first end clears the flag for both. A hold
  // clears it at its end when no flip is under way, as in the last three calls.
  StuntFlags s;
  flipStarts(s);  // first back flip
  flipStarts(s);  // second, 0.5 s later
  flipEnds(s);    // the first one's end
  EXPECT_FALSE(s.stuntIsOn) << "the first end clears it though the second still pulses";
  flipStarts(s);
  holdStarts(s);
  holdEnds(s);
  EXPECT_TRUE(s.stuntIsOn) << "a hold ending inside a flip leaves it set";
  flipEnds(s);
  holdStarts(s);
  holdEnds(s);
  EXPECT_FALSE(s.stuntIsOn);
}

}  // namespace
}  // namespace tg
