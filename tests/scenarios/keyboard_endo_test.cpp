// Level 2 (an endo of 20 m in all) on the keyboard, as a newcomer rides it: speed up on W, then
// hold S and D together and let go of D when the rear is well up. The forward key builds the
// tilt up over a second, so a hold of anything from half a second to 0.8 s lifts the rear far
// enough without going over; with the tilt at full within 0.3 s, holds from 0.6 s flipped the
// bike.
#include <gtest/gtest.h>

#include <string>

#include "campaign_ride.h"

namespace tg {
namespace {

using campaign::LevelRide;
using campaign::Ride;

// Three tries, each 9 s on the gas, then brake and forward key with D held for `holdD`
// seconds, the brake held on to a stop.
std::string threeEndos(double holdD) {
  std::string s;
  double t = 1.5;
  for (int i = 0; i < 3; ++i) {
    const double brake = t + 9;
    s += "at " + std::to_string(t) + " hold w\n";
    s += "at " + std::to_string(brake) + " unhold w\nat " + std::to_string(brake) + " hold s\n";
    s += "at " + std::to_string(brake) + " hold d\nat " + std::to_string(brake + holdD) + " unhold d\n";
    s += "at " + std::to_string(brake + 2) + " unhold s\n";
    t = brake + 2.5;
  }
  return s;
}

class KeyboardEndo : public ::testing::TestWithParam<double> {};

TEST_P(KeyboardEndo, LevelTwoIsWonWithinThreeTries) {
  Ride ride(campaign::levelStore(2, 0, 2));
  ride.play(threeEndos(GetParam()));
  ride.game().engine().loadNow({1, {}});
  const LevelRide r = ride.until(3 * 12);
  EXPECT_FALSE(r.crashed) << "went over the front";
  EXPECT_TRUE(r.won) << campaign::textOf(ride.game().scene(), "tracktarget");
  EXPECT_LT(r.wonAt, r.limit);
  RecordProperty("won", std::to_string(r.wonAt) + " s");
}

INSTANTIATE_TEST_SUITE_P(HoldD, KeyboardEndo, ::testing::Values(0.5, 0.65, 0.8), [](const auto& p) {
  return "Ms" + std::to_string(static_cast<int>(p.param * 1000 + 0.5));
});

}  // namespace
}  // namespace tg
