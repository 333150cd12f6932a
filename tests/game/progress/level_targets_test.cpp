/*
 * Tests the campaign's level targets in two layers. The first tests read the shipped level table
 * and check the pure functions over it: the text, the win condition and the time limit of a level.
 * The later ones run a small stage, where start() writes the scene and the saved keys before the
 * game loads, the test then changes score fields on the bike and advances frames, and the result
 * is read back from the HUD texts, the panel and the store. The bike's ready flag links them: a
 * win needs it at 1, and a win or a fall puts it back to 0.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/progress/level_progress.h"
#include "game/riding/bike_animation.h"
#include "game/riding/bike_control.h"
#include "progress_fixture.h"

namespace tg {
namespace {

using testing::ContentGame;

// The campaign as the game reads it.
const LevelTable& campaign() {
  // Loaded once, on the first call, and shared by the tests that follow, so it must stay
  // read-only.
  static const LevelTable levels = LevelTable::load(TG_SOURCE_DIR "/content/config/levels.json");
  return levels;
}
const LevelTarget& levelTarget(int level) { return campaign().target(level); }

// --- The table and its texts ------------------------------------------------------------

struct TextCase {
  int level;
  RunProgress run;
  const char* text;
};

// Sets only the wheelie distance and leaves the other fields at their defaults.
RunProgress wheelie(float m) { return {.roundwheelie = m}; }

// Compares whole strings, so the run of blanks before the count matters too: four for distances,
// five for points. Distances are rounded to the nearest metre, 12.6 to 13 and 3.2 to 3, so 19.5 of
// 20 m already reads 20/20. The held tricks and the 100 km/h targets print no count at all.
TEST(LevelTargets, TextsOfEveryKindWithTheirBlanks) {
  const TextCase cases[] = {
      {1, wheelie(12.6f), "Target: Wheelie 50m    13/50"},
      {1, {}, "Target: Wheelie 50m    /50"},  // nothing done yet prints no digits
      {2, {.roundendo = 3.2f}, "Target: Endo 20m    3/20"},
      {3, {.rounddrifting = 19.5f}, "Target: Drift 20m    20/20"},
      {6, {.roundcoins = 120}, "Target: 500 points     120/500"},
      {5, {.howmanytrick = 1}, "Target: 2x combo    1/2"},
      {4, {.roundtrick = 0}, "Target: Simple trick    0/1"},
      {9, {}, "Target: Flamingo trick"},
      {20, {}, "Target: Superman trick"},
      {71, {}, "Target: Legs open trick"},
      {8, {}, "Target: Wheelie over 100kmh"},
      {16, {}, "Target: 100kmh 12 o'clock wheelie"},
      {26, {}, "Target: Endo over 100kmh"},
      {45, {}, "Target: 100kmh 12 o'clock endo"},
      {100, wheelie(99999.6f), "Target: Wheelie 100000m    100000/100000"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(targetText(levelTarget(c.level), c.run), c.text) << "level " << c.level;
}

struct WinCase {
  int level;
  RunProgress run;
  bool won;
};

// Most rows come in pairs on either side of a limit. Distances and points must exceed the target:
// 4500 loses and 4501 wins. Speed is the looser one, since 99.5 passes as 100 and 99.0 does not. A
// held trick needs the right trick number and a count above 90. Endo angles are negative, so a
// steeper endo is a smaller number: -61 wins where -60 fails.
TEST(LevelTargets, WinConditionsAreStrictWhereWritten) {
  const WinCase cases[] = {
      {35, {.roundcoins = 4500}, false},
      {35, {.roundcoins = 4501}, true},
      {8, {.speed = 99.5f, .Wheelie = 31}, true},
      {8, {.speed = 99.0f, .Wheelie = 31}, false},
      {8, {.speed = 120, .Wheelie = 30}, false},
      {1, wheelie(50), false},
      {1, wheelie(50.01f), true},
      {5, {.howmanytrick = 2}, true},  // a combo count reaching N is enough
      {5, {.howmanytrick = 1}, false},
      {4, {.roundtrick = 3, .howmanytrick = 0}, false},  // the simple trick reads the combo
      {4, {.howmanytrick = 1}, true},
      {9, {.randomstunt = 8, .mytime4 = 91}, true},
      {9, {.randomstunt = 8, .mytime4 = 90}, false},
      {9, {.randomstunt = 2, .mytime4 = 95}, false},
      {16, {.speed = 100, .Wheelie = 90}, false},
      {16, {.speed = 100, .Wheelie = 91}, true},
      {26, {.speed = 100, .Endo = -31}, true},
      {45, {.speed = 100, .Endo = -60}, false},
      {45, {.speed = 100, .Endo = -61}, true},
      {3, {.rounddrifting = 21}, true},
      {2, {.roundendo = 20}, false},
  };
  for (const WinCase& c : cases) EXPECT_EQ(targetMet(levelTarget(c.level), c.run), c.won) << "level " << c.level;
}

TEST(LevelTargets, TimeLimitsGrowWithTheTarget) {
  EXPECT_EQ(levelTarget(1).timeLimit, 65);       // 50 m wheelie
  EXPECT_EQ(levelTarget(2).timeLimit, 80);       // 20 m endo
  EXPECT_EQ(levelTarget(9).timeLimit, 70);       // one held trick
  EXPECT_EQ(levelTarget(100).timeLimit, 10060);  // 100 000 m wheelie
  // Guards the proportion as well as the exact values: 80 * 100 is 8000, below the 10060 of level
  // 100.
  EXPECT_GT(levelTarget(100).timeLimit, levelTarget(2).timeLimit * 100);
}

// The riding scene's spawner carries the limit of every world 1..999, the campaign's from the
// game's own table.
TEST(LevelTargets, TheRidingSceneHoldsTheLimitOfEveryWorld) {
  std::ifstream in(TG_SOURCE_DIR "/content/scenes/1.json");
  auto scene = nlohmann::json::parse(in);
  // Points into the parsed scene, which therefore has to outlive it.
  const nlohmann::json* limits = nullptr;
  for (const auto& o : scene["objects"])
    if (o["name"] == "bikespawn") limits = &o["components"][0]["haasterataajat"];
  ASSERT_NE(limits, nullptr);
  // Must stop the test when the size is wrong, because the loops below index the array without
  // checking.
  ASSERT_EQ(limits->size(), 999u);
  for (int level = 1; level <= kCampaignLevels; ++level)
    EXPECT_EQ((*limits)[static_cast<size_t>(level - 1)], levelTarget(level).timeLimit) << "level " << level;
  // The index starts at the first world past the campaign, since world n sits at index n - 1.
  // Those worlds have no entry in the table to compare with, so only a positive limit is asked
  // for.
  for (size_t i = kCampaignLevels; i < limits->size(); ++i) EXPECT_GT((*limits)[i].get<int>(), 0);
}

// --- The win and the clock on a stage ---------------------------------------------------

class LevelStage : public ::testing::Test {
 protected:
  ContentGame g;
  LevelStage() {
    g.content.templ("freestylemopot/mopo1duke125", testing::kBareBike);
    for (const char* w : {"endless", "endless2", "endless3", "endless4", "endless5", "endless6"})
      g.content.templ(w, R"({"name": "piece"})");
  }
  // Can be called again within a test: each call builds a new store and a new runtime, so
  // references taken from the previous one are dead. A zero for expkerroin or stunttrack leaves
  // that key absent instead of storing 0.
  void start(int maa, int maxlevel, int expkerroin = 1, const std::string& limits = "", int stunttrack = 0) {
    std::string list = limits;
    if (list.empty()) {
      // The default list gives world n a limit of 100 + n seconds, long enough that no short test
      // runs into it.
      list = "[";
      for (int i = 1; i <= 100; ++i) list += (i > 1 ? ", " : "") + std::to_string(100 + i);
      list += "]";
    }
    g.content.scene("stage", testing::stageScene(list));
    g.start("stage", [&](SaveStore& s) {
      s.setInt("maa", maa);
      s.setInt("maxlevel", maxlevel);
      s.setInt("exp", 40);
      if (expkerroin) s.setInt("expkerroin", expkerroin);
      if (stunttrack) s.setInt("stunttrack", stunttrack);
    });
  }
  // Valid only after start(), and only until the next one.
  BikeControl& bike() { return *g.find("mopo")->get<BikeControl>(); }
  // The fixture parks the panel at x = 9990, so being shown means having moved to the origin; its
  // active flag says nothing here.
  bool panelShown() { return g.find("gamemenu")->localPosition() == Vec3{}; }
};

struct WinProgressCase {
  int maa, maxlevel;
  int maxAfter, maaAfter;
  const char* button;
};

TEST_F(LevelStage, WinningStoresTheNextLevelOnlyWhereItShould) {
  const WinProgressCase cases[] = {
      {5, 9, 9, 6, "Next level"},          // an older level: "maxlevel" stays
      {5, 5, 6, 6, "Next level"},          // the newest level unlocks the next
      {100, 100, 100, 100, "Restart"},     // the last level: nothing but experience
      {100, 50, 50, 100, "Restart"},       // never unlocks past the last level
  };
  for (const WinProgressCase& c : cases) {
    start(c.maa, c.maxlevel);
    BikeControl& b = bike();
    // Set by hand because start() runs a single frame of zero length, and the controller needs a
    // second to ready itself.
    b.ride.ready = 1;
    b.score.roundcoins = 77;
    voittiradan(b);
    EXPECT_EQ(g.store().getInt("maxlevel"), c.maxAfter) << "maa " << c.maa;
    EXPECT_EQ(g.store().getInt("maa"), c.maaAfter) << "maa " << c.maa;
    // Three points per level number on top of the seeded 40, so level 5 gives 55. The last level
    // pays as well, though it unlocks nothing.
    EXPECT_EQ(g.store().getInt("exp"), 40 + c.maa * 3);
    EXPECT_EQ(g.textOf("menurestarttext"), c.button);
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(g.find("resumepart")->activeSelf());
    EXPECT_TRUE(g.find("levelcompletepart")->activeSelf());
    // The cleared flag is what keeps the same run from being won twice.
    EXPECT_EQ(b.ride.ready, 0);
  }
}

// Level 12 at three points each, times the multiplier of 2, makes the 72 in the text and in the
// store. The coins are shown without the multiplier.
TEST_F(LevelStage, PanelTextCountsExperienceWithItsMultiplierAndOnlyOnce) {
  start(12, 12, 2);
  BikeControl& b = bike();
  EXPECT_EQ(b.score.expkerroin, 2);
  b.ride.ready = 1;
  b.score.roundcoins = 1234;
  voittiradan(b);
  EXPECT_EQ(g.textOf("menuinfoa"), "Level complete!\n\n+72 exp\n+ 1234 coins");
  EXPECT_EQ(g.store().getInt("exp"), 40 + 72);
  voittiradan(b);  // a second hit once won pays nothing
  EXPECT_EQ(g.store().getInt("exp"), 40 + 72);
  EXPECT_EQ(g.store().getInt("maa"), 13);
}

TEST_F(LevelStage, NoWinBeforeTheBikeIsReady) {
  start(1, 1);
  BikeControl& b = bike();
  ASSERT_EQ(b.ride.ready, 0) << "the controller readies itself one second in";
  b.score.roundwheelie = 60;
  // A frame of zero length refreshes the text without bringing the bike closer to ready.
  g.game->frames(1, 0.0);
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(g.textOf("tracktarget"), "Target: Wheelie 50m    60/50");
  g.game->seconds(1.1);
  EXPECT_TRUE(panelShown()) << "the target still holds once the run can be won";
  EXPECT_EQ(g.store().getInt("maa"), 2);
  EXPECT_EQ(g.textOf("menuinfoa"), "Level complete!\n\n+3 exp\n+ 0 coins");
}

TEST_F(LevelStage, ThirtySecondLimitShowsItsTimeAndCrashesTheRiderWhenUnderOneSecond) {
  start(1, 1, 1, "[30]");
  EXPECT_EQ(g.textOf("tracktarget2"), "Time left: 30");
  auto* rider = g.find("Player")->get<BikeAnimation>();
  double crashedAt = -1;
  // Assumes the default step of 1/50 s. The cap of 31 seconds ends the loop even when no fall
  // comes, and crashedAt then stays at -1 and fails the check below.
  for (int step = 0; step < 31 * 50 && crashedAt < 0; ++step) {
    g.game->frames(1);
    if (rider->kaatui == 1) crashedAt = g.game->ctx().time.time;
  }
  EXPECT_NEAR(crashedAt, 29.0, 0.05);
  EXPECT_TRUE(panelShown()) << "the fall opens the end-of-ride panel";
  EXPECT_EQ(bike().ride.ready, 0);
  EXPECT_EQ(g.textOf("tracktarget2"), "Time left: 1");
  // Well past the 50 m target, so only the cleared ready flag can be holding the win back.
  bike().score.roundwheelie = 100;
  g.game->frames(5);
  EXPECT_EQ(g.store().getInt("maa"), 1) << "a crashed run cannot be won";
}

// World 150 needs a list of at least 150 limits, longer than the default. After two seconds its
// clock reads 300 - 2.
TEST_F(LevelStage, WorldsPastTheCampaignHaveAClockAndNoTarget) {
  std::string list = "[";
  for (int i = 1; i <= 150; ++i) list += (i > 1 ? ", " : "") + std::string("300");
  start(150, 1, 1, list + "]");
  g.game->seconds(2);
  EXPECT_EQ(g.textOf("tracktarget2"), "Time left: 298");
  EXPECT_EQ(g.textOf("tracktarget"), "");
  EXPECT_FALSE(panelShown());
}

// Once a run is over, won or fallen, its clock stands still: no "Time left: -8" under the
// panel, and no time-out fall after a win.
TEST_F(LevelStage, TheClockStopsWhenTheRunEnds) {
  start(1, 1, 1, "[30]");
  g.game->seconds(1.1);
  bike().score.roundwheelie = 60;
  g.game->frames(1);
  ASSERT_TRUE(panelShown());
  const std::string atWin = g.textOf("tracktarget2");
  EXPECT_EQ(atWin, "Time left: 29");
  // Longer than the whole limit of 30 seconds, so a clock still running would have timed out and
  // felled the rider.
  g.game->seconds(40);
  EXPECT_EQ(g.textOf("tracktarget2"), atWin);
  EXPECT_EQ(g.find("Player")->get<BikeAnimation>()->kaatui, 0) << "the clock running out fells no winner";

  start(1, 1, 1, "[30]");
  g.game->seconds(2);
  // Fells the rider directly, well before the limit, to show that the clock stops for a fall that
  // it did not cause.
  g.find("Player")->get<BikeAnimation>()->kaatuunytt();
  g.game->frames(1);
  const std::string atFall = g.textOf("tracktarget2");
  g.game->seconds(40);
  EXPECT_EQ(g.textOf("tracktarget2"), atFall);
}

// World 66 with the stunt-track flag is a stunt track, not campaign level 66 ("15x combo"):
// no target, no clock, no win; without the flag it is the campaign level.
TEST_F(LevelStage, TheStuntTrackFlagKeepsWorldSixtySixOutOfTheCampaign) {
  for (int flag : {1, 0}) {
    // The default list holds a limit of 166 seconds for world 66, so an empty clock comes from the
    // flag and not from a missing limit.
    start(66, 66, 1, "", flag);
    g.game->seconds(1.1);
    // Above the 15 that level 66 asks for, so the level is won whenever its target is in force.
    bike().score.howmanytrick = 20;
    g.game->frames(1);
    EXPECT_EQ(panelShown(), flag == 0) << "flag " << flag;
    EXPECT_EQ(g.textOf("tracktarget").empty(), flag == 1) << "flag " << flag;
    EXPECT_EQ(g.textOf("tracktarget2").empty(), flag == 1) << "flag " << flag;
  }
}

// Each world in the list gets 3 seconds and the ride lasts 6, so a countdown taken from any entry
// would have run out.
TEST_F(LevelStage, FreeRideHasNoCountdownAndNoTimeOut) {
  std::string list = "[";
  for (int i = 1; i <= 999; ++i) list += (i > 1 ? ", " : "") + std::string("3");
  start(kFreeRide, 1, 1, list + "]");
  g.game->seconds(6);
  EXPECT_EQ(g.textOf("tracktarget2"), "");
  EXPECT_EQ(g.textOf("tracktarget"), "");
  EXPECT_EQ(g.find("Player")->get<BikeAnimation>()->kaatui, 0);
  EXPECT_FALSE(panelShown());
}

}  // namespace
}  // namespace tg
