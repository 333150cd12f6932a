// The bicycle race's texts and its best-time rule.
#include <gtest/gtest.h>

#include "game/bicycle/bicycle_race.h"

namespace tg {
namespace {

// 11, 12, 13 and 111 take "th" despite their last digit, while 21, 22 and 103 follow it. Place 0
// stands for a race that was not finished and replaces the whole text, times included.
TEST(BicycleRaceTexts, PlacesClockBannerAndRideOver) {
  struct Place {
    int n;
    const char* name;
  } places[] = {{1, "1st"},  {2, "2nd"},  {3, "3rd"},  {4, "4th"},    {11, "11th"},   {12, "12th"},
                {13, "13th"}, {21, "21st"}, {22, "22nd"}, {103, "103rd"}, {111, "111th"}, {10, "10th"}};
  for (const Place& p : places) EXPECT_EQ(placeName(p.n), p.name) << p.n;
  EXPECT_EQ(raceClockText(28.6204f), "28.62 s");
  EXPECT_EQ(raceClockText(0.5f), "0.50 s");
  EXPECT_EQ(finishBanner(1, 28.6204f), "You win!\n28.62 s");
  EXPECT_EQ(finishBanner(3, 31.0f), "3rd place\n31.00 s");
  EXPECT_EQ(rideOverText(1, 28.62f, 28.62f, true), "You won the race!\nTime 28.62 s   Best 28.62 s\nNew best time!");
  EXPECT_EQ(rideOverText(2, 30.1f, 28.62f, false), "2nd place\nTime 30.10 s   Best 28.62 s");
  EXPECT_EQ(rideOverText(0, 0, 28.62f, false), "The race was left before the finish.");
}

// The first argument is the new time and the second the stored best. An equal time is not a new
// best, so repeating 30 against 30 leaves the record alone.
TEST(BicycleRaceTexts, ABestOnlyWhenNoneYetOrStrictlyFaster) {
  EXPECT_TRUE(isNewBest(30, 0)) << "absent best reads 0: none yet";
  EXPECT_TRUE(isNewBest(29.99f, 30));
  EXPECT_FALSE(isNewBest(30, 30));
  EXPECT_FALSE(isNewBest(31, 30));
}

// Positive steer is to the right. The first argument is the offset to the lane and the second the
// heading; each is tested with the other at 0, so the signs are checked separately. An offset of
// 50 is cut to 1.
TEST(BicycleRaceRival, SteersBackToItsLaneAndAgainstItsHeading) {
  EXPECT_EQ(laneSteer(0, 0), 0);
  EXPECT_GT(laneSteer(0.5f, 0), 0) << "lane to the right: steer right";
  EXPECT_LT(laneSteer(-0.5f, 0), 0);
  EXPECT_LT(laneSteer(0, 3), 0) << "heading right: steer left";
  EXPECT_EQ(laneSteer(50, 0), 1) << "at most half lock";
  EXPECT_EQ(laneSteer(-50, 0), -1);
}

}  // namespace
}  // namespace tg
