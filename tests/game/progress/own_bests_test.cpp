// The ranking panels' own bests: set records show with their units, unset ones as a dash.
#include <gtest/gtest.h>

#include "engine/store/save_store.h"
#include "game/progress/own_bests.h"

namespace tg {
namespace {

TEST(OwnBests, SetRecordsShowWithUnitsAndUnsetOnesAsADash) {
  auto st = SaveStore::inMemory();
  const std::vector<std::string> empty = ownBestLines(*st, false);
  ASSERT_EQ(empty.size(), 8u);
  for (const std::string& line : empty) EXPECT_EQ(line.substr(line.size() - 3), ": -") << line;

  st->setFloat("myrecord", 5230.4f);
  st->setFloat("totalwheelies", 3.46f);
  st->setInt("fastest", 87);
  st->setInt("timeattack", 0);  // a stored zero is a result, unlike an absent key
  const std::vector<std::string> set = ownBestLines(*st, false);
  EXPECT_EQ(set[0], "Longest wheelie: 5230 m");
  EXPECT_EQ(set[2], "Total wheelies: 3.5 km");
  EXPECT_EQ(set[6], "Fastest wheelie: 87 km/h");
  EXPECT_EQ(set[7], "Time attack: 0 s");

  st->setFloat("dailyrecord", 61.6f);
  st->setInt("howmanyday", 4);
  const std::vector<std::string> daily = ownBestLines(*st, true);
  EXPECT_EQ(daily[0], "Today's best wheelie: 62 m");
  EXPECT_EQ(daily[1], "Days you have ridden: 4");
}

}  // namespace
}  // namespace tg
