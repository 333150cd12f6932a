// Upgrade rows and the stat totals of the bike card.
#include <gtest/gtest.h>

#include "garage_fixture.h"
#include "game/garage/buyupgrade.h"
#include "game/garage/rendertiedot.h"

namespace tg {
namespace {

struct UpgradeTest : ::testing::Test, testing::GarageFixture {
  buyupgrade& row() { return on<buyupgrade>("upgraderow"); }
  std::string price() { return text("price"); }
  std::string level() { return text("level"); }
  // The button may be hidden, so it is looked up among inactive objects too; activeSelf() reads
  // its own flag, whatever its parents do.
  bool minusShown() { return scene().findIncludingInactive("minus")->activeSelf(); }
};

TEST_F(UpgradeTest, LevelPricesRiseFromTheClassPrice) {
  // The prices fit base x (1.3 + 0.3 x level): 3000 x 1.6 = 4800 at level 1 and 3000 x 4.0 = 12000
  // at level 9.
  EXPECT_EQ(buyupgrade::levelPrice(3000, 1), 4800);
  EXPECT_EQ(buyupgrade::levelPrice(3000, 2), 5700);
  EXPECT_EQ(buyupgrade::levelPrice(3000, 3), 6600);
  EXPECT_EQ(buyupgrade::levelPrice(3000, 9), 12000);
  // The bikes sit on both sides of each class border: 4 and 5, 9 and 10, 19 and 20.
  for (auto [bike, base] : {std::pair{0, 3000}, {4, 3000}, {5, 6000}, {9, 6000}, {10, 10000}, {19, 10000},
                            {20, 30000}})
    EXPECT_EQ(buyupgrade::classPrice(bike), base) << bike;
}

TEST_F(UpgradeTest, BuyLowerAndRaiseAgainForFree) {
  start([](SaveStore& st) {
    st.setInt("mopo", 2);
    st.setInt("coins", 20000);
  });
  // Before `check` the row shows its editor price.
  EXPECT_EQ(price(), "3 200");
  // Bike 2 is in the 3000 class and has no stored motor level, which counts as level 1, so the
  // step to level 2 costs 4800.
  row().check();
  EXPECT_EQ(price(), "4 800");
  EXPECT_EQ(level(), "1 / 10");
  EXPECT_FALSE(minusShown());

  // Buying takes 4800 from 20000 and raises two keys: the level in use and the highest level paid
  // for. Only the first goes down when the player lowers the part.
  row().click();
  EXPECT_EQ(store().getInt("coins"), 15200);
  EXPECT_EQ(store().getInt("mopo2motor"), 2);
  EXPECT_EQ(store().getInt("mopo2motorpaid"), 2);
  EXPECT_EQ(store().getInt("paidpart"), 1);
  EXPECT_EQ(level(), "2 / 10");
  EXPECT_EQ(price(), "5 700");
  EXPECT_EQ(text("coins"), "15 200");
  EXPECT_TRUE(minusShown());

  on<minuslevel>("minus").click();
  EXPECT_EQ(level(), "1 / 10");
  // The next step leads to level 2, which is within the paid level, so the row shows 0.
  EXPECT_EQ(price(), "0");
  EXPECT_EQ(store().getInt("mopo2motor"), 1);
  EXPECT_EQ(store().getInt("mopo2motorpaid"), 2) << "the paid level stays";
  EXPECT_FALSE(minusShown());

  row().click();
  EXPECT_EQ(store().getInt("coins"), 15200) << "a lowered level comes back for free";
  EXPECT_EQ(level(), "2 / 10");
  EXPECT_EQ(price(), "5 700");
  // The counter moves with the paid purchase but not with the free raise.
  EXPECT_EQ(store().getInt("paidpart"), 1);

  // The levels survive a restart.
  restart();
  row().check();
  EXPECT_EQ(level(), "2 / 10");
  EXPECT_EQ(price(), "5 700");
}

TEST_F(UpgradeTest, ShortOfCoinsOpensTheShopAndWritesNothing) {
  start([](SaveStore& st) {
    st.setInt("mopo", 2);
    st.setInt("coins", 4799);
  });
  row().check();
  row().click();
  EXPECT_TRUE(shopShown());
  EXPECT_EQ(store().getInt("coins"), 4799);
  // hasKey() tells a key that was never written from a stored 0, which getInt() alone would not.
  EXPECT_FALSE(store().hasKey("mopo2motor"));
  EXPECT_FALSE(store().hasKey("paidpart"));
}

TEST_F(UpgradeTest, TenthLevelShowsMaxAndThenOnlyTheShop) {
  start([](SaveStore& st) {
    st.setInt("mopo", 2);
    // Exactly the price of the step from level 9 to 10, so equal coins are enough and the purchase
    // leaves 0.
    st.setInt("coins", 12000);
    st.setInt("mopo2motor", 9);
    st.setInt("mopo2motorpaid", 9);
  });
  row().check();
  EXPECT_EQ(price(), "12 000");
  row().click();
  EXPECT_EQ(price(), "MAX");
  EXPECT_EQ(level(), "10 / 10");
  EXPECT_EQ(store().getInt("coins"), 0);
  // With plenty of coins, the shop can only open because the level is at its top, not for lack of
  // money.
  store().setInt("coins", 99999);
  row().click();
  EXPECT_TRUE(shopShown());
  EXPECT_EQ(store().getInt("coins"), 99999);
  EXPECT_EQ(store().getInt("mopo2motor"), 10);
}

TEST_F(UpgradeTest, KindWordsNameTheKeys) {
  start();
  buyupgrade& r = row();
  // Kinds 0 to 3 have their own word; an unknown one such as 7 falls back to "rpm".
  for (auto [kind, word] : {std::pair{0, "motor"}, {1, "rpm"}, {2, "suspension"}, {3, "turbo"}, {7, "rpm"}}) {
    r.isrpm = kind;
    EXPECT_EQ(r.kindWord(), word);
  }
}

struct StatsTest : ::testing::Test, testing::GarageFixture {
  rendertiedot& card() { return on<rendertiedot>("mopo33"); }
};

TEST_F(StatsTest, StockPartsAndNeutralTuningGiveTheBaseStats) {
  start([](SaveStore& st) { st.setInt("mopo", 2); });
  rendertiedot& c = card();
  c.calculatepowers3();
  EXPECT_EQ(c.totalacc, 50);
  EXPECT_EQ(c.totalgrip, 100);
  EXPECT_EQ(c.totalwheelie, 45);
  EXPECT_EQ(c.totalspeed, 198) << "round(1 x 1.2 x 150 x 1.1)";
  EXPECT_EQ(bar("scaleacc"), 50);
  EXPECT_EQ(bar("scalespeed"), 150) << "speed, wheelie and endo bars show the base values";
  EXPECT_EQ(bar("scaleendo"), 40);
}

TEST_F(StatsTest, WheelTuningSlowsAcceleration) {
  start([](SaveStore& st) {
    st.setInt("varit", 1);  // past the first start, whose defaults would reset the tuning
    st.setInt("mopo", 2);
    // The key is the bike's number followed by the setting's name, here for bike 2; 1.0 is the
    // neutral amount.
    st.setFloat("2wheelamount", 2.0f);
  });
  rendertiedot& c = card();
  c.calculatepowers3();
  // 2.8 is the wheel amount 2.0 times 1.4, and 17.86 rounds to 18. The 1.4 does not apply at the
  // neutral 1.0, where the total is the plain 50.
  EXPECT_EQ(c.totalacc, 18) << "round(50 / 2.8)";
  EXPECT_EQ(c.totalspeed, 396) << "round(2 x 1.2 x 1.1 x 150)";
  EXPECT_EQ(bar("scaleacc"), 18);
  EXPECT_FLOAT_EQ(on<Slider>("wheelslider").value(), 2.0f);
}

TEST_F(StatsTest, PartChoicesAddTheirSteps) {
  start([](SaveStore& st) {
    st.setInt("mopo", 2);
    st.setInt("2parts4", 3);
    st.setInt("2parts7", 2);
    st.setInt("2parts13", 5);
  });
  rendertiedot& c = card();
  c.calculatepowers3();
  // The +50 comes from "2parts4" = 3, as the tyre test below shows by setting it alone.
  EXPECT_EQ(c.totalgrip, 100 + 50 - 15);
  EXPECT_EQ(c.totalacc, 50 + 15);
  EXPECT_EQ(c.totalbraking, 30 + 20);
  EXPECT_EQ(bar("scalegrip"), 135);
  // The array is read once per preview bike.
  store().setInt("2parts4", 1);
  c.calculatepowers3();
  EXPECT_EQ(c.totalgrip, 135);
}

TEST_F(StatsTest, GripBarWithBetterTyres) {
  start([](SaveStore& st) {
    st.setInt("mopo", 2);
    st.setInt("2parts4", 3);
  });
  card().calculatepowers3();
  EXPECT_EQ(bar("scalegrip"), 150);
}

TEST_F(StatsTest, SlidersStoreTheTuningAndResetPutsItBack) {
  start([](SaveStore& st) { st.setInt("mopo", 2); });
  on<Slider>("wheelslider").setValue(1.5f);  // the slider's handler stores both sliders
  on<tuneslider>("wheelslider").valuechangee();
  EXPECT_FLOAT_EQ(store().getFloat("2wheelamount"), 1.5f);
  EXPECT_FLOAT_EQ(store().getFloat("2airamount"), 1.0f);
  // The total follows the slider without a call to calculatepowers3() from the test; 50 / 2.1 is
  // 23.8, which rounds to 24.
  EXPECT_EQ(card().totalacc, 24) << "round(50 / (1.5 x 1.4))";
  card().resettunes();
  for (const char* k : {"2nitroamount", "2camshaftamount", "2wheelamount", "2airamount"})
    EXPECT_FLOAT_EQ(store().getFloat(k), 1.0f) << k;
  EXPECT_FLOAT_EQ(on<Slider>("wheelslider").value(), 1.0f);
  EXPECT_EQ(card().totalacc, 50);
}

}  // namespace
}  // namespace tg
