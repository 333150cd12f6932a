// The ranking panels' own bests: set records show with their units, unset ones as a dash, and a
// line that only a mode fills waits until that mode has stored a record.
#include <gtest/gtest.h>

#include "engine/store/save_store.h"
#include "game/progress/own_bests.h"

namespace tg {
namespace {

using Lines = std::vector<std::string>;

TEST(OwnBests, SetRecordsShowWithUnitsAndUnsetOnesAsADash) {
  auto st = SaveStore::inMemory();
  EXPECT_EQ(ownBestLines(*st, false), (Lines{"Longest wheelie: -", "Longest endo: -", "Total wheelies: -",
                                             "Drifting: -", "Fastest wheelie: -"}))
      << "no line for a mode that has stored nothing";

  st->setFloat("myrecord", 5230.4f);
  st->setFloat("totalwheelies", 3.46f);
  st->setInt("fastest", 87);
  st->setInt("timeattack", 0);  // a stored zero is a result, unlike an absent key
  st->setInt("challengerecord", 12);
  const Lines set = ownBestLines(*st, false);
  ASSERT_EQ(set.size(), 7u);
  EXPECT_EQ(set[0], "Longest wheelie: 5230 m");
  EXPECT_EQ(set[2], "Total wheelies: 3.5 km");
  EXPECT_EQ(set[4], "Fastest wheelie: 87 km/h");
  EXPECT_EQ(set[5], "City challenge: 12");
  EXPECT_EQ(set[6], "Time attack: 0 s");
}

TEST(OwnBests, TheDailyPanelCountsTodayAndShowsTodaysBestOnlyOnceSet) {
  auto st = SaveStore::inMemory();
  EXPECT_EQ(ownBestLines(*st, true),
            (Lines{"Days you have played: 1", "Your wheelie record: -", "Your endo record: -"}))
      << "the first day is a day played; a best of 0 is no best";
  st->setFloat("dailyrecord", 0.0f);  // what each new day leaves
  EXPECT_EQ(ownBestLines(*st, true).size(), 3u);
  st->setFloat("dailyrecord", 61.6f);
  st->setInt("howmanyday", 4);
  const Lines daily = ownBestLines(*st, true);
  ASSERT_EQ(daily.size(), 4u);
  EXPECT_EQ(daily[0], "Today's best wheelie: 62 m");
  EXPECT_EQ(daily[1], "Days you have played: 5");
}

}  // namespace
}  // namespace tg
