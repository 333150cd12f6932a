// The once-a-day counter over whole dates, and the ride-count refill.
#include <gtest/gtest.h>

#include "engine/store/save_store.h"
#include "game/progress/daily_bonus.h"
#include "progress_fixture.h"

namespace tg {
namespace {

TEST(DailyBonus, FirstStartStoresTheDayAndCountsNothing) {
  auto st = SaveStore::inMemory();
  EXPECT_FALSE(daily::countDay(*st, {2026, 3, 5}));
  EXPECT_EQ(st->getString("lastday"), "5");
  EXPECT_EQ(st->getInt("howmanyday"), 0);
  // getInt() gives 0 for a missing key too, so this check is what shows that no count was written.
  EXPECT_FALSE(st->hasKey("howmanyday"));
}

TEST(DailyBonus, DaysCountByTheWholeDate) {
  struct Case {
    CalendarDate first, second;
    bool counted;
  };
  const Case cases[] = {
      {{2026, 3, 5}, {2026, 3, 6}, true},
      {{2026, 3, 5}, {2026, 3, 5}, false},
      {{2026, 2, 5}, {2026, 3, 5}, true},  // same day number, next month
      {{2025, 3, 5}, {2026, 3, 5}, true},
      {{2026, 3, 6}, {2026, 3, 5}, true},  // a clock set back is another day too
  };
  for (const Case& c : cases) {
    auto st = SaveStore::inMemory();
    // The first call only sets the day to compare with; the record and the watched flag are seeded
    // after it, so a reset can only come from the second call.
    daily::countDay(*st, c.first);
    st->setFloat("dailyrecord", 42.0f);
    st->setInt("doublecoinswatched", 1);
    EXPECT_EQ(daily::countDay(*st, c.second), c.counted) << daily::dateText(c.second);
    EXPECT_EQ(st->getInt("howmanyday"), c.counted ? 1 : 0);
    // A counted day clears the record and the watched flag; otherwise the seeded 42 and 1 remain.
    EXPECT_EQ(st->getFloat("dailyrecord"), c.counted ? 0.0f : 42.0f);
    EXPECT_EQ(st->getInt("doublecoinswatched"), c.counted ? 0 : 1);
    EXPECT_EQ(st->getString("lastday"), std::to_string(c.second.day)) << "the day number stays readable";
  }
}

TEST(DailyBonus, ASaveWithOnlyTheDayNumberComparesItOnce) {
  auto st = SaveStore::inMemory();
  st->setString("lastday", "5");
  // The save has no full date yet, so day 5 is compared with day 5 and nothing counts. The second
  // store below holds the same day 5, meets day 6 and counts.
  EXPECT_FALSE(daily::countDay(*st, {2026, 3, 5}));
  EXPECT_TRUE(daily::countDay(*st, {2026, 3, 6}));
  EXPECT_EQ(st->getString("lastdate"), "2026-03-06");
  auto old = SaveStore::inMemory();
  old->setString("lastday", "5");
  EXPECT_TRUE(daily::countDay(*old, {2026, 3, 6}));
}

struct Refill : ::testing::Test, testing::ContentGame {
  void open(int coins) {
    content.scene("offer", R"({"objects": [{"name": "coinoffers", "components": [{"type": "coinoffer"}]}]})");
    start("offer", [coins](SaveStore& st) { st.setInt("coins", coins); });
  }
  coinoffer& offer() { return *find("coinoffers")->get<coinoffer>(); }
};

TEST_F(Refill, ExactlyThePriceLeavesNothingAndFiveRides) {
  // The price is 10000, and having exactly that much is enough; the test below starts one coin
  // short.
  open(10000);
  offer().buygas();
  EXPECT_EQ(store().getInt("coins"), 0);
  EXPECT_EQ(store().getInt("howmany"), 5);
}

TEST_F(Refill, TooFewCoinsDoNothing) {
  open(9999);
  offer().buygas();
  EXPECT_EQ(store().getInt("coins"), 9999);
  EXPECT_FALSE(store().hasKey("howmany"));
}

}  // namespace
}  // namespace tg
