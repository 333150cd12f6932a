// The city's rules as tables: the leapfrogging cars, the animated car's and the city block's
// distances, the daily-event dressing, and the wheelie challenge's target draw, clock text and
// record.
#include <gtest/gtest.h>

#include "game/city/city_traffic.h"
#include "game/city/wheelie_challenge.h"

namespace tg {
namespace {

// The step depends on the bike's index in bands: up to 4, 5 to 14, and from 15.
TEST(CityTraffic, Car2StepFollowsThePlayersBike) {
  struct Case {
    int bike;
    float step;
  } cases[] = {{0, -0.3f}, {4, -0.3f}, {5, -0.6f}, {14, -0.6f}, {15, -0.8f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(citytraffic::car2Step(c.bike), c.step) << c.bike;
}

// The rules share one signature, so a table can drive them. car jumps once the rider is more than
// 20 ahead: 120.5 against 100 lands at 120.5 + 350 = 470.5. car2b needs more than 50 ahead, and
// car2 more than 50 behind, landing at 49 - 350 = -301. The landing place is checked just for
// cases that jump.
TEST(CityTraffic, LeapfrogRules) {
  struct Case {
    bool (*rule)(float, float, float&);
    const char* name;
    float rider, car;
    bool jumps;
    float to;
  } cases[] = {
      {citytraffic::carJumps, "car", 120, 100, false, 0},   {citytraffic::carJumps, "car", 120.5f, 100, true, 470.5f},
      {citytraffic::car2Jumps, "car2", 50, 100, false, 0},  {citytraffic::car2Jumps, "car2", 49, 100, true, -301},
      {citytraffic::car2bJumps, "car2b", 150, 100, false, 0}, {citytraffic::car2bJumps, "car2b", 151, 100, true, 501},
  };
  for (const Case& c : cases) {
    float to = 0;
    EXPECT_EQ(c.rule(c.rider, c.car, to), c.jumps) << c.name << " rider at " << c.rider;
    if (c.jumps) {
      EXPECT_FLOAT_EQ(to, c.to) << c.name;
    }
  }
}

// Both limits are exclusive: 150 no longer plays, and 1000 does not hide yet.
TEST(CityTraffic, DistanceSwitches) {
  EXPECT_TRUE(animcar::playsAt(149.9f));
  EXPECT_FALSE(animcar::playsAt(150));
  EXPECT_FALSE(cityparent::hides(1000));
  EXPECT_TRUE(cityparent::hides(1000.5f));
  struct Case {
    int maa;
    bool shows;
  } worlds[] = {{-1, true}, {0, true}, {1, false}, {999, false}, {2000, false}, {2100, false}};
  for (const Case& w : worlds) EXPECT_EQ(townmaster::shows(w.maa), w.shows) << w.maa;
}

// A draw equal to the previous target moves on by one and wraps, so 4 after 4 gives 0. Other draws
// are kept.
TEST(WheelieRules, NextTargetIsNeverTheSameTwice) {
  struct Case {
    int previous, draw, next;
  } cases[] = {{4, 4, 0}, {0, 0, 1}, {2, 2, 3}, {4, 2, 2}, {1, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(wheelierules::nextPoint(c.previous, c.draw), c.next) << c.previous << " drew " << c.draw;
}

// On the first leg the prompt stays until the clock falls to 57. Seconds are rounded, and a
// rounded 0 is left blank, hence the double space at 0.49.
TEST(WheelieRules, ClockText) {
  struct Case {
    int isgoal;
    float mytime;
    const char* text;
  } cases[] = {
      {1, 59.98f, "Wheelie to the next point."}, {1, 57.01f, "Wheelie to the next point."},
      {1, 57.0f, "Time left: 57 S."},            {2, 59.98f, "Time left: 60 S."},
      {3, 12.4f, "Time left: 12 S."},            {2, 0.5f, "Time left: 1 S."},
      {2, 0.49f, "Time left:  S."},              {1, 0.02f, "Time left:  S."},
  };
  for (const Case& c : cases) EXPECT_EQ(wheelierules::timerText(c.isgoal, c.mytime), c.text) << c.mytime;
}

TEST(WheelieRules, RecordCountsTheStartingPoint) {
  // Start point, then three targets: isgoal runs 1, 2, 3, 4.
  int record = 0;
  // The record takes isgoal itself, so three targets give 4.
  for (int isgoal = 2; isgoal <= 4; ++isgoal) record = wheelierules::recordAfter(record, isgoal);
  EXPECT_EQ(record, 4);
  EXPECT_EQ(wheelierules::recordAfter(7, 4), 7) << "a shorter run keeps the record";
}

}  // namespace
}  // namespace tg
