#include <algorithm>

#include "engine/core/format.h"
#include "ride_test.h"

namespace tg {
namespace {

using testing::RideTest;
using testing::RidingValues;

// A ride as a player does it: thumb on the accelerator, then the phone tilted back.
TEST_F(RideTest, HoldingTheThrottleAndTiltingBackGivesAPaidWheelie) {
  ride({.speed = 100, .acc = 60, .wheelie = 40, .endo = 40, .grip = 100},
       [](SaveStore& s) { s.setInt("coins", 500); });
  BikeControl& b = bike();
  const float startX = mopo().position().x;
  hold("Accel");
  steps(250);  // about five seconds of throttle
  EXPECT_GE(b.drive.currentGear, 2) << "the automatic box shifted up";
  EXPECT_GT(b.drive.speed, 40.0f);
  EXPECT_EQ(b.balance.Wheelie, 0.0f);

  tilt(0.5f);
  float distance = 0, highest = 0;
  for (int i = 0; i < 600 && distance < 60; ++i) {
    steps(1);
    highest = std::max(highest, b.balance.Wheelie);
    distance = b.score.mytime;
  }
  tilt(0);  // long enough: let the front come down
  for (int i = 0; i < 100 && b.score.mytime > 0; ++i) {
    distance = b.score.mytime;
    steps(1);
  }
  EXPECT_GT(highest, 30.0f) << "the wheelie rose";
  EXPECT_LE(highest, b.bikeSetting.maxWheelie + 10);
  ASSERT_GE(distance, 50.0f);
  EXPECT_EQ(b.score.mytime, 0.0f) << "landed and paid";
  EXPECT_EQ(b.score.eturengasoliylhaal, 0);
  EXPECT_EQ(storedCoins(), 500 + rnd(distance * 3.9f));
  EXPECT_FLOAT_EQ(game->store().getFloat("myrecord"), distance);
  EXPECT_FLOAT_EQ(game->store().getFloat("totalwheelies"), distance * 0.001f);
  EXPECT_EQ(text("coins"), std::to_string(storedCoins()));
  EXPECT_GT(mopo().position().x - startX, 100.0f) << "rode along the road";
  EXPECT_FALSE(b.drive.crash);
}

}  // namespace
}  // namespace tg
