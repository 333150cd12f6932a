// The timed modes' rules and the minimap's mapping, as tables.
#include <gtest/gtest.h>

#include <set>

#include "game/road/survival_rules.h"

namespace tg {
namespace {

// Worlds up to 415 keep the starting time, 416 to 430 lose 4 seconds and those from 431 lose 6.
// Numbers outside the challenge worlds fall into the nearest group: 0 loses nothing, 999 loses 6.
TEST(TimeChallenge, SecondsByWorldNumber) {
  struct Case {
    int maa, start, seconds;
  };
  const Case cases[] = {
      {401, 20, 20}, {415, 20, 20}, {416, 20, 16}, {430, 20, 16}, {431, 20, 14}, {0, 20, 20}, {999, 20, 14},
      {431, 30, 24},  // the rule takes off seconds from whatever the level starts with
  };
  for (const Case& c : cases) EXPECT_EQ(timeChallengeSeconds(c.maa, c.start), c.seconds) << "world " << c.maa;
}

TEST(TimeChallenge, EveryLevelIsAWorldOfItsOwnWithAFinishAhead) {
  std::set<int> worlds;
  for (int level = 1; level <= kTimeChallengeLevels; ++level) {
    // Levels count from 1, so level 1 is kTimeChallengeFirst itself and the last level is
    // kTimeChallengeFirst + kTimeChallengeLevels - 1. The checks after the loop test the numbers
    // just outside both ends.
    const int maa = kTimeChallengeFirst + level - 1;
    EXPECT_TRUE(isTimeChallengeWorld(maa));
    EXPECT_GT(timeChallengeDistance(maa), 100.0f) << "level " << level;
    worlds.insert(maa);
  }
  EXPECT_EQ(worlds.size(), static_cast<size_t>(kTimeChallengeLevels));
  EXPECT_FALSE(isTimeChallengeWorld(kTimeChallengeFirst - 1));
  EXPECT_FALSE(isTimeChallengeWorld(kTimeChallengeFirst + kTimeChallengeLevels));
  EXPECT_FALSE(isTimeChallengeWorld(kSurvivalWorld));
}

// The count steps up once more than 20, 50 and 100 cars have been sent, so each limit itself still
// belongs to the lower step. It stays at 4 from there on, however long the run.
TEST(Survival, EachWreckQueuesMoreCarsAsTheWavesGrow) {
  struct Case {
    int sent, queued;
  };
  const Case cases[] = {{0, 1}, {1, 1}, {20, 1}, {21, 2}, {50, 2}, {51, 3}, {100, 3}, {101, 4}, {5000, 4}};
  for (const Case& c : cases) EXPECT_EQ(carsQueuedByWreck(c.sent), c.queued) << c.sent << " cars sent";
}

// Feeding next back in as randomm walks 0, 1, 2, 3 and round to 0. The template is randomm + 1 and
// the place 4 - randomm, so a template keeps the same place on every round.
TEST(Survival, SlotsAndTemplatesTakeTurnsInAFixedRotation) {
  struct Case {
    int randomm, carTemplate, place, next;
  };
  const Case cases[] = {{0, 1, 4, 1}, {1, 2, 3, 2}, {2, 3, 2, 3}, {3, 4, 1, 0}};
  for (const Case& c : cases) {
    const SurvivalSlot s = survivalSlot(c.randomm);
    EXPECT_EQ(s.carTemplate, c.carTemplate) << c.randomm;
    EXPECT_EQ(s.place, c.place) << c.randomm;
    EXPECT_EQ(s.next, c.next) << c.randomm;
  }
}

// A record of 0 is beaten by any time above it, such as 0.02, but a run of 0 seconds saves
// nothing.
TEST(Survival, OnlyAStrictlyLongerTimeIsARecord) {
  struct Case {
    float time, record;
    bool beats;
  };
  const Case cases[] = {{12.5f, 12.5f, false}, {12.52f, 12.5f, true}, {12.48f, 12.5f, false},
                        {0.02f, 0.0f, true},   {0.0f, 0.0f, false}};
  for (const Case& c : cases) EXPECT_EQ(beatsRecord(c.time, c.record), c.beats) << c.time << " vs " << c.record;
}

// The daily clock shows at most one decimal and drops zeros that carry nothing: 30.0 becomes 30
// and 0.5 becomes .5. The survival clock rounds to whole seconds, 12.6 to 13. The time challenge
// clock takes whole seconds and does print its 0.
TEST(TimedModes, ClockTexts) {
  EXPECT_EQ(dailyEventClockText(12.34f), "12.3 S. time left");
  EXPECT_EQ(dailyEventClockText(30.0f), "30 S. time left");
  EXPECT_EQ(dailyEventClockText(0.5f), ".5 S. time left");
  EXPECT_EQ(survivalClockText(12.6f), "13 S.");
  EXPECT_EQ(survivalClockText(0.0f), " S.");  // the whole-number format prints nothing for 0
  EXPECT_EQ(timeChallengeClockText(14), "14 S.");
  EXPECT_EQ(timeChallengeClockText(0), "0 S.");
}

TEST(DailyEvent, FourSetUpsEachWithATaskThatCanBeDone) {
  const auto& setups = dailySetups();
  std::set<std::string> titles;
  for (const DailySetup& s : setups) titles.insert(s.title);
  EXPECT_EQ(titles.size(), static_cast<size_t>(kDailySetups));
  RunProgress idle;
  // Each value lies a little above a round number, enough to pass every setup that has a target;
  // the untouched idle run must pass none of them.
  RunProgress busy;
  busy.roundwheelie = 30.5f;
  busy.roundendo = 8.5f;
  busy.speed = 49.5f;
  busy.Wheelie = 31;
  for (const DailySetup& s : setups) {
    // A finish-line setup is done by distance, so its target is not tested, only that there are
    // metres to ride.
    if (s.finishLine) {
      EXPECT_GT(s.finishMetres, 0);
      continue;
    }
    EXPECT_FALSE(targetMet(s.target, idle)) << s.title;
    EXPECT_TRUE(targetMet(s.target, busy)) << s.title;
  }
  // Just at the number is not yet done: the targets are strict.
  RunProgress atThirty;
  atThirty.roundwheelie = 30;
  EXPECT_FALSE(targetMet(setups[0].target, atThirty));
}

// A target setup prints the run's value over the number needed and does not show the metres passed
// in. A finish setup prints those metres without decimals, 123.4 as 123.
TEST(DailyEvent, TaskLineShowsProgressOrMetresToGo) {
  const auto& setups = dailySetups();
  RunProgress run;
  run.roundwheelie = 12;
  EXPECT_EQ(dailyTaskText(setups[0], run, 0), "Target: Wheelie 30m    12/30");
  EXPECT_EQ(dailyTaskText(setups[2], run, 123.4f), "Target: the finish    123 m to go");
  // Past the line the count stops at nothing left, never a negative distance.
  EXPECT_EQ(dailyTaskText(setups[2], run, -5), "Target: the finish    0 m to go");
}

// The rows follow map x = -z / first - second and map y = x / first - third, where the defaults
// act as 10, 10, 10. For (100, 7, -50) that is 5 - 10 = -5 and 10 - 10 = 0. In the last row 41.8 /
// 2.2 = 19 cancels the -19, and 400 / 2.2 - 277.273 = -95.455.
TEST(Minimap, WorldToMapMapping) {
  struct Case {
    Vec3 world;
    MinimapScale scale;
    Vec3 map;
  };
  const MinimapScale defaults;
  const Case cases[] = {
      {{100, 7, -50}, defaults, {-5, 0, 0}},  // the height plays no part
      {{100, -30, -50}, defaults, {-5, 0, 0}},
      {{0, 0, 0}, defaults, {-10, -10, 0}},
      {{200, 0, 100}, defaults, {-20, 10, 0}},  // map x runs along the world's -z
      {{400, 0, 41.8f}, {2.2f, -19.0f, 277.273f}, {0, -95.455f, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 m = minimapPoint(c.world, c.scale);
    EXPECT_NEAR(m.x, c.map.x, 1e-3) << c.world.x << ", " << c.world.z;
    EXPECT_NEAR(m.y, c.map.y, 1e-3) << c.world.x << ", " << c.world.z;
    EXPECT_EQ(m.z, 0);
  }
}

// The heading is -90 minus the rider's yaw, so the marker turns the opposite way to the yaw angle.
// The result is not wrapped: 90 gives -180, not 180.
TEST(Minimap, MarkerPointsTheWayTheRiderFaces) {
  EXPECT_FLOAT_EQ(minimapHeading(0), -90);
  EXPECT_FLOAT_EQ(minimapHeading(90), -180);
  EXPECT_FLOAT_EQ(minimapHeading(-90), 0);
}

}  // namespace
}  // namespace tg
