// What the rider's steering asks for, by device, and how fast the bike turns for it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "game/road/bike_steer.h"

namespace tg {
namespace {

TEST(BikeSteer, AskByDevice) {
  struct Case {
    const char* what;
    bool q, e;
    float stick, tilt;
    float value;
    bool key;
  } cases[] = {
      {"nothing", false, false, 0, 0, 0, false},
      {"Q steers left", true, false, 0, 0, -1, true},
      {"E steers right", false, true, 0, 0, 1, true},
      {"both keys cancel", true, true, 0, 0, 0, true},
      {"a key wins over the phone", true, false, 0, -0.45f, -1, true},
      {"the stick in proportion", false, false, 0.5f, 0, 0.5f, false},
      {"a stick in its dead zone is not read", false, false, 0.15f, 0, 0, false},
      {"the phone turned halfway to the right", false, false, 0, -0.225f, 0.5f, false},
      {"the phone turned left past full lock", false, false, 0, 0.9f, -1, false},
      {"a phone held nearly level", false, false, 0, -0.04f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input in;
    in.setKey("q", c.q);
    in.setKey("e", c.e);
    in.setStick("leftx", c.stick);
    in.setAcceleration({0, c.tilt, -1});
    steer::Ask a = steer::askOf(in, 0.45f, 0.05f);
    EXPECT_NEAR(a.value, c.value, 1e-5f);
    EXPECT_EQ(a.key, c.key);
  }
}

TEST(BikeSteer, TurnRateBySpeed) {
  struct Case {
    float steer, speed, rate;
  } cases[] = {
      {1, 0, 30},                 // standing: paddled round
      {-1, 0.5f, -15},            // half walking pace: half the paddling
      {1, 1, 1 / 14.0f * 57.29578f},  // walking pace: the radius rules again
      {1, 7, 7 / 14.0f * 57.29578f},  // slow: no tighter than 14 m
      {-0.5f, 7, -0.5f * 7 / 14.0f * 57.29578f},
      {1, 30, 60},                // fast: no faster than 60 degrees a second
      {1, -7, -7 / 14.0f * 57.29578f},  // rolling back turns the other way
      {0, 30, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(steer::yawRate(c.steer, c.speed, 60, 14, 30), c.rate, 1e-3f) << c.steer << " at " << c.speed;
}

TEST(BikeSteer, LeanIntoTheTurn) {
  EXPECT_EQ(steer::leanFor(0, 30, 30), 0);
  EXPECT_NEAR(steer::leanFor(20, 10, 30), std::atan(10 * 20 * kDeg2Rad / 9.81f) * kRad2Deg, 1e-3f);  // about 19.6
  EXPECT_NEAR(steer::leanFor(-20, 10, 30), -steer::leanFor(20, 10, 30), 1e-5f);
  EXPECT_EQ(steer::leanFor(60, 30, 30), 30) << "no further than the most";
}

}  // namespace
}  // namespace tg
