#include <gtest/gtest.h>

#include "engine/store/save_store.h"
#include "game/tracks/series_stage.h"
#include "game/tracks/stage_choice.h"

namespace tg {
namespace {

struct AdvanceCase {
  Series series;
  int level, storedMax;
  int newMax, nextMaa;
  const char* button;
};

// A won series level opens the next one when it was the highest open, never past the end,
// and the panel's button rides the next level until the series is done.
TEST(SeriesStage, WinningALevelOpensAndPreselectsTheNext) {
  const AdvanceCase cases[] = {
      {Series::Lava, 1, 1, 2, 102, "Next level"},
      {Series::Lava, 1, 0, 2, 102, "Next level"},     // a challenge start may have left 0
      {Series::Lava, 3, 9, -1, 104, "Next level"},    // an older level opens nothing
      {Series::Lava, 148, 148, 149, 249, "Next level"},
      {Series::Lava, 149, 149, -1, -1, "Restart"},    // the last: nothing past 149
      {Series::Drift, 1, 1, 2, 302, "Next level"},
      {Series::Drift, 34, 34, 35, 335, "Next level"},
      {Series::Drift, 35, 35, -1, -1, "Restart"},
  };
  for (const AdvanceCase& c : cases) {
    const SeriesAdvance a = seriesAdvance(c.series, c.level, c.storedMax);
    EXPECT_EQ(a.newMax, c.newMax) << "level " << c.level;
    EXPECT_EQ(a.nextMaa, c.nextMaa) << "level " << c.level;
    EXPECT_EQ(a.button, c.button) << "level " << c.level;
  }
  EXPECT_STREQ(seriesMaxKey(Series::Lava), "maxlavalevel");
  EXPECT_STREQ(seriesMaxKey(Series::Drift), "maxdriftlevel");
}

TEST(SeriesStage, LavaStopsOnlyAFrontWheelOnTheGround) {
  EXPECT_TRUE(lavaStops("lava", 0));
  EXPECT_TRUE(lavaStops("lava", 1.9f));
  EXPECT_FALSE(lavaStops("lava", 2));
  EXPECT_FALSE(lavaStops("Street", 0));
}

TEST(SeriesStage, EverySeriesWorldHasItsStageAndNothingElseDoes) {
  EXPECT_EQ(seriesStagePath(101), "series/lava101");
  EXPECT_EQ(seriesStagePath(249), "series/lava249");
  EXPECT_EQ(seriesStagePath(301), "series/drift301");
  EXPECT_EQ(seriesStagePath(335), "series/drift335");
  EXPECT_EQ(seriesStagePath(kLavaChallengeWorld), "series/blockchallenge");
  for (int maa : {0, 1, 66, 100, 250, 300, 336, 999, 1000}) EXPECT_EQ(seriesStagePath(maa), "") << maa;
}

TEST(SeriesStage, OnlyWorldSixtySixWithTheFlagIsAStuntTrack) {
  auto st = SaveStore::inMemory();
  st->setInt("maa", 66);
  EXPECT_FALSE(isStuntTrackRide(*st));
  st->setInt("stunttrack", 1);
  EXPECT_TRUE(isStuntTrackRide(*st));
  st->setInt("maa", 65);
  EXPECT_FALSE(isStuntTrackRide(*st));
}

}  // namespace
}  // namespace tg
