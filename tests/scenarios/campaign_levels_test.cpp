// The first campaign levels won on the first bike within their time limits, on the shipped
// content: the limits leave room for a rider who is learning.
#include <gtest/gtest.h>

#include "campaign_ride.h"

namespace tg {
namespace {

using campaign::LevelRide;
using campaign::Ride;

struct LevelCase {
  int level;
  int mopo;
  const char* script;
  const char* name;
};

// Tilt back before the throttle so the front lifts, then ease off to hold the wheelie.
constexpr const char* kLongWheelie = "at 1.4 tilt -0.5\nat 1.5 press Accel\nat 2.5 tilt -0.2\n";

// Speed up for 4.5 s, then brake with a short forward tilt: the rear lifts for about five metres
// and comes down again. Five times, one every seven seconds.
constexpr const char* kEndos =
    "at 1.5 press Accel\nat 6 release Accel\nat 6 press Brake\nat 6 tilt 0.3\nat 6.3 tilt 0\nat 8 release Brake\n"
    "at 8.5 press Accel\nat 13 release Accel\nat 13 press Brake\nat 13 tilt 0.3\nat 13.3 tilt 0\nat 15 release Brake\n"
    "at 15.5 press Accel\nat 20 release Accel\nat 20 press Brake\nat 20 tilt 0.3\nat 20.3 tilt 0\nat 22 release Brake\n"
    "at 22.5 press Accel\nat 27 release Accel\nat 27 press Brake\nat 27 tilt 0.3\nat 27.3 tilt 0\nat 29 release Brake\n"
    "at 29.5 press Accel\nat 34 release Accel\nat 34 press Brake\nat 34 tilt 0.3\nat 34.3 tilt 0\nat 36 release Brake\n";

class LevelWon : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelWon, WithinItsTimeLimit) {
  const LevelCase& c = GetParam();
  Ride ride(campaign::levelStore(c.level, c.mopo, c.level));
  ride.play(c.script);
  ride.game().engine().loadNow({1, {}});
  const LevelRide r = ride.until(200);
  ASSERT_GT(r.limit, 0);
  EXPECT_TRUE(r.won) << "top speed " << r.topSpeed << (r.crashed ? ", crashed" : "") << ", "
                     << campaign::textOf(ride.game().scene(), "tracktarget");
  EXPECT_LT(r.wonAt, r.limit - 1) << "won after the clock ran out";
  EXPECT_EQ(r.firstClock, "Time left: " + std::to_string(static_cast<int>(r.limit)));
  RecordProperty("used", std::to_string(r.wonAt) + " s of " + std::to_string(r.limit));
}

INSTANTIATE_TEST_SUITE_P(
    Campaign, LevelWon,
    ::testing::Values(
        LevelCase{1, 0, "at 1.4 tilt -0.5\nat 1.5 press Accel\nat 2.5 tilt -0.2\nat 9 tilt 0\n", "WheelieFifty"},
        LevelCase{2, 0, kEndos, "EndoTwenty"},
        LevelCase{3, 0, "at 1.5 press Accel\nat 5 tilt 0.3\nat 9 tilt 0\nat 9.5 release Accel\n", "DriftTwenty"},
        LevelCase{4, 0, "at 1.4 tilt -0.5\nat 1.5 press Accel\nat 2.5 tilt -0.2\nat 3 click trick3\n"
                        "at 3.1 click trick2\n", "SimpleTrick"},
        LevelCase{5, 0, "at 1.4 tilt -0.5\nat 1.5 press Accel\nat 2.5 tilt -0.2\nat 3 click trick3\n"
                        "at 3.1 click trick2\nat 5.3 click trick0\nat 5.4 click trick2\n", "ComboOfTwo"},
        // A wheelie held flat out from the start: the first bike, all a new player has by now,
        // passes 100 in under half a minute.
        LevelCase{8, 0, kLongWheelie, "WheelieOverHundred"},
        LevelCase{9, 0, "at 1.4 tilt -0.5\nat 1.5 press Accel\nat 2.5 tilt -0.2\nat 3 click trick1\n"
                        "at 3.1 click trick3\nat 3.2 click trick2\n", "Flamingo"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tg
