// The bike card, buying with coins, selling, and the pedal-bike list.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/format.h"
#include "garage_fixture.h"
#include "game/garage/purchase.h"
#include "game/garage/rendertiedot.h"

namespace tg {
namespace {

struct PurchaseTest : ::testing::Test, testing::GarageFixture {
  // Writes no ownership key, so any bike except 0 comes up locked. Each call starts a new game on
  // a new store, which keeps the cases of a loop apart.
  void showBike(int mopo, int coins) {
    start([&](SaveStore& st) {
      st.setInt("mopo", mopo);
      st.setInt("coins", coins);
    });
  }
  // Calls the component directly, so the purchase rule itself is tested and not whether the button
  // can be pressed.
  void buy() { on<selectglobalmopo>("selectglobalmopo").click(); }
  // The price check must come first: it works out the value and decides whether the bike may be
  // sold, and sellbike() acts on that result.
  void sell() {
    auto& panel = on<sellmenu>("sellmenu");
    panel.checkprize();
    panel.sellbike();
  }
};

TEST_F(PurchaseTest, LockedCardShowsPriceAndDisablesTheBikeButtons) {
  showBike(3, 0);
  EXPECT_EQ(text("globalname"), "Thunder");
  EXPECT_EQ(text("selectglobalmopotext"), "Unlock");
  EXPECT_EQ(text("selectglobalprize"), "20 000");
  // The scene places this button at y -170, so finding it at zero shows that the locked card moved
  // it.
  EXPECT_EQ(find("selectglobalmopo")->localPosition(), (Vec3{0, 0, 0}));
  for (const char* b : {"gototestdrive2", "openhelmetmenu", "openpaintmenu", "openupgradesmenu",
                        "dailyeventbutton", "freeridebutton"})
    EXPECT_FALSE(interactable(b)) << b;
  // Showing a card stores its base stats as the riding values.
  EXPECT_EQ(store().getInt("arvospeed"), 150);
  EXPECT_EQ(store().getInt("arvoacc"), 50);
  EXPECT_EQ(store().getInt("arvowheelie"), 45);
  EXPECT_EQ(store().getInt("arvoendo"), 40);
  EXPECT_EQ(store().getInt("arvogrip"), 100);
  EXPECT_EQ(store().getInt("arvobraking"), 30);
}

TEST_F(PurchaseTest, OwnedCardHidesThePurchaseButton) {
  start([](SaveStore& st) {
    st.setInt("mopo", 3);
    // The card itself still says unlocked 0, so it is the stored key that makes the bike owned.
    st.setInt("unlocked3", 1);
  });
  EXPECT_EQ(find("selectglobalmopo")->position(), (Vec3{9990, 0, 0}));
  for (const char* b : {"gototestdrive2", "openhelmetmenu", "openpaintmenu", "openupgradesmenu",
                        "dailyeventbutton", "freeridebutton"})
    EXPECT_TRUE(interactable(b)) << b;
}

TEST_F(PurchaseTest, BuyingNeedsTheWholePrice) {
  struct Case {
    int coins;
    bool bought;
    int after;
  };
  // The cases sit on the edge of the 5000 price: one coin short buys nothing, the exact sum leaves
  // 0, and 12345 leaves 7345.
  for (Case c : {Case{4999, false, 4999}, Case{5000, true, 0}, Case{12345, true, 7345}}) {
    SCOPED_TRACE(c.coins);
    showBike(1, c.coins);
    buy();
    EXPECT_EQ(store().getInt("coins"), c.after);
    // A failed purchase opens the shop menu, so it is shown exactly when the bike was not bought.
    EXPECT_EQ(shopShown(), !c.bought);
    EXPECT_EQ(store().getInt("unlocked1"), c.bought ? 1 : 0);
    EXPECT_EQ(store().hasKey("paidmoped"), c.bought);
    EXPECT_EQ(store().getInt("mopo"), 1) << "the bike on show stays the stored one either way";
    EXPECT_EQ(interactable("gototestdrive2"), c.bought);
    EXPECT_EQ(interactable("freeridebutton"), c.bought) << "no ride on a bike not owned";
    if (c.bought) {
      EXPECT_EQ(find("selectglobalmopo")->position(), (Vec3{9990, 0, 0}));
      EXPECT_EQ(text("coins"), groupedNumber(c.after));
    }
  }
}

TEST_F(PurchaseTest, EveryPurchaseCountsAlsoAfterASale) {
  showBike(1, 20000);
  buy();
  sell();
  EXPECT_EQ(store().getInt("unlocked1"), 0);
  // The sale made bike 0 current, so bike 1 has to be chosen again before the restart, or the
  // second purchase would not concern it.
  store().setInt("mopo", 1);
  restart();
  buy();
  EXPECT_EQ(store().getInt("paidmoped"), 2);
  EXPECT_EQ(on<selectglobalmopo>("selectglobalmopo").paidpart, 2);
  // In numbers: 20000 - 5000 leaves 15000, the sale adds 2941 + 1000 to make 18941, and the second
  // purchase leaves 13941.
  EXPECT_EQ(store().getInt("coins"), 20000 - 5000 + rnd(5000 / 1.7f) + 1000 - 5000);
}

TEST_F(PurchaseTest, SaleValueFollowsPriceAndParts) {
  struct Case {
    int bike;
    int partType;  // 0: every part stock
    int choice;
    int worth;
  };
  // A stock bike is worth its price divided by 1.7, rounded, plus 1000: 20000 gives 11765 + 1000 =
  // 12765, and 34000 gives 21000. For bike 3 each choice above 1 adds 600, so choice 3 adds 1200
  // and choice 5 adds 2400.
  for (Case c : {Case{3, 0, 1, 12765}, Case{3, 2, 3, 13965}, Case{3, 18, 5, 12765 + 3 * 4 * 200}, Case{3, 19, 5, 12765}, Case{5, 0, 1, 21000}}) {
    SCOPED_TRACE(std::to_string(c.bike) + " part " + std::to_string(c.partType));
    start([&](SaveStore& st) {
      st.setInt("mopo", c.bike);
      st.setInt("unlocked" + std::to_string(c.bike), 1);
      st.setInt("coins", 100);
      // With part type 0 no key is written, so that case also covers parts missing from the store.
      if (c.partType) st.setInt(std::to_string(c.bike) + "parts" + std::to_string(c.partType), c.choice);
      st.setInt(std::to_string(c.bike) + "partspaid" + "23", 1);
    });
    auto& panel = on<sellmenu>("sellmenu");
    panel.checkprize();
    // Part types 1..18 count in the sale value, type 19 does not.
    int expected = c.worth;
    EXPECT_EQ(panel.mopedworth, expected);
    EXPECT_TRUE(interactable("sellnowbutton"));
    // The line break before "For" and the space after the number make the match cover the whole
    // value, not a piece of a longer one.
    EXPECT_NE(text("sellprizeinfo").find("\nFor " + std::to_string(expected) + " ?"), std::string::npos)
        << text("sellprizeinfo");
    panel.sellbike();
    std::string n = std::to_string(c.bike);
    EXPECT_EQ(store().getInt("coins"), 100 + expected);
    EXPECT_EQ(store().getInt("unlocked" + n), 0);
    EXPECT_EQ(store().getInt("mopo"), 0);
    EXPECT_EQ(store().getInt(n + "parts2"), 1) << "parts go back to stock";
    EXPECT_EQ(store().getInt(n + "partspaid23"), 0) << "paid parts are lost";
    // The panel started at y 0, so y 150 shows that the sale put it away and that it did not
    // simply stay where it was.
    EXPECT_EQ(find("sellmenu")->localPosition(), (Vec3{9990, 150, 0}));
  }
}

TEST_F(PurchaseTest, ASaleStopsTheBalanceAtTheIntLimit) {
  constexpr int kMax = std::numeric_limits<int>::max();
  start([](SaveStore& st) {
    st.setInt("mopo", 3);
    st.setInt("unlocked3", 1);
    // Bike 3 brings 12765, but there is room for only 1000 more. A plain addition would overflow
    // int, so the balance has to stop at the maximum.
    st.setInt("coins", kMax - 1000);
  });
  sell();
  EXPECT_EQ(store().getInt("coins"), kMax);
  EXPECT_EQ(text("coins"), groupedNumber(kMax));
}

TEST_F(PurchaseTest, SaleMakesBikeZeroCurrentEvenForAnotherBike) {
  start([](SaveStore& st) {
    st.setInt("mopo", 3);
    st.setInt("unlocked3", 1);
  });
  store().setInt("mopo", 2);  // chosen elsewhere since the garage started
  sell();
  EXPECT_EQ(store().getInt("mopo"), 0);
}

TEST_F(PurchaseTest, FirstBikeCannotBeSold) {
  // Bike 0 is owned through its card, so the refusal comes from its being the first bike and not
  // from missing ownership.
  showBike(0, 700);
  sell();
  EXPECT_EQ(text("sellprizeinfo"), "Cant sell\nfirst moped");
  EXPECT_FALSE(interactable("sellnowbutton"));
  EXPECT_EQ(store().getInt("coins"), 700) << "the disabled button pays nothing even when called";
}

TEST_F(PurchaseTest, OnlyAnOwnedBikeSellsAndOnlyOnce) {
  struct Case {
    const char* what;
    bool owned;
    int presses;  // sell presses after one price check
  };
  for (Case c : {Case{"never bought", false, 1}, Case{"owned, pressed three times", true, 3}}) {
    SCOPED_TRACE(c.what);
    start([&](SaveStore& st) {
      st.setInt("mopo", 4);
      st.setInt("coins", 100);
      if (c.owned) st.setInt("unlocked4", 1);
    });
    auto& panel = on<sellmenu>("sellmenu");
    panel.checkprize();
    EXPECT_EQ(interactable("sellnowbutton"), c.owned);
    if (!c.owned) {
      EXPECT_EQ(text("sellprizeinfo"), "Cant sell\nQuad\nnot owned");
    }
    // The empty last argument stands for stock parts: 26000 / 1.7 rounds to 15294, plus 1000 makes
    // 16294, so the owned case ends with 16394 coins.
    const int worth = sellmenu::worth(26000, 4, {});
    // The price is not checked again between presses, so the second and third press meet a value
    // worked out while the bike was still owned. They must pay nothing.
    for (int i = 0; i < c.presses; ++i) panel.sellbike();
    EXPECT_EQ(store().getInt("coins"), 100 + (c.owned ? worth : 0)) << "paid once at most";
    panel.checkprize();
    panel.sellbike();
    EXPECT_EQ(store().getInt("coins"), 100 + (c.owned ? worth : 0)) << "a sold bike is no longer owned";
    EXPECT_FALSE(interactable("sellnowbutton"));
    // The sold bike on show is a bike to unlock again, and not one to ride.
    EXPECT_EQ(text("selectglobalmopotext"), "Unlock");
    EXPECT_EQ(find("selectglobalmopo")->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(text("selectglobalprize"), "26 000");
    // The scene is not reloaded after the sale, so the sale itself has to bring back the locked
    // state for the bike still on show.
    for (const char* b : {"gototestdrive2", "openupgradesmenu", "dailyeventbutton", "freeridebutton"})
      EXPECT_FALSE(interactable(b)) << b;
  }
}

TEST_F(PurchaseTest, CoinEffectRunsAbout200Steps) {
  start([](SaveStore& st) {
    st.setInt("mopo", 3);
    st.setInt("unlocked3", 1);
  });
  sell();
  // Both effect objects start inactive in the scene, so a lookup limited to active ones could miss
  // them.
  Object* fx = scene().findIncludingInactive("coinfx");
  Object* cam = scene().findIncludingInactive("iapfx");
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_TRUE(cam->activeSelf());
  game->frames(200);
  EXPECT_TRUE(fx->activeSelf());
  // The effect is still on after 200 frames and off after 202, which leaves one frame of play in
  // when exactly it ends.
  game->frames(2);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_FALSE(cam->activeSelf());
}

// The pedal-bike list: seven entries, entry i for bike i; child 1 carries the logic, child 2 the price.
struct BikeListTest : ::testing::Test {
  testing::TempContent content;
  std::unique_ptr<GameRuntime> game;

  // Speed differs by entry, 20 for bike 0 up to 26 for bike 6, so a stored speed tells which entry
  // was chosen. The caption is there to fill child 0, since the logic and price are found by
  // position.
  BikeListTest() {
    std::string entries;
    for (int i = 0; i < 7; ++i)
      entries += std::string(i ? "," : "") + R"({"name": "entry)" + std::to_string(i) +
                 R"(", "components": [{"type": "Image"}], "children": [{"name": "caption"},
                   {"name": "select)" + std::to_string(i) + R"(", "components": [{"type": "selectbikee", "bikenumber": )" +
                 std::to_string(i) + R"(, "speed": )" + std::to_string(20 + i) + R"(, "wheelie": 33}]},
                   {"name": "price)" + std::to_string(i) + R"(", "components": [{"type": "Text", "text": "900"}]}]})";
    content.scene("0", R"({"objects": [{"name": "ContentBikes", "children": [)" + entries + "]}]}");
  }
  void start(std::unique_ptr<SaveStore> store) {
    game = std::make_unique<GameRuntime>(content.dir(), std::move(store), Services::fake(), true);
    game->engine().loadNow({0, {}});
    game->frames(1);
  }
  Color tint(int i) { return game->scene().find(("entry" + std::to_string(i)).c_str())->get<Image>()->color; }
};

TEST_F(BikeListTest, FirstStartWritesDefaultsOnceAndMarksTheCurrentBike) {
  start(SaveStore::inMemory());
  SaveStore& st = game->store();
  EXPECT_EQ(st.getInt("mopo"), 0);
  EXPECT_EQ(st.getInt("speed"), 20);
  // The entry for bike 0 says 33, so 30 shows that the first start writes its own default and does
  // not choose the entry.
  EXPECT_EQ(st.getInt("wheelie"), 30);
  EXPECT_EQ(st.getInt("starttia1"), 1);
  // The scene gives every price the text "900", so an empty text proves that the start cleared it.
  EXPECT_EQ(game->scene().find("price3")->get<Text>()->text, "");
  EXPECT_EQ(tint(0), (Color{0, 1, 0, 1}));
  EXPECT_EQ(tint(4), (Color{173, 173, 173, 0.7f}));

  game->scene().find("select4")->get<selectbikee>()->ostaa();
  EXPECT_EQ(st.getInt("mopo"), 4);
  EXPECT_EQ(st.getInt("speed"), 24);
  EXPECT_EQ(st.getInt("wheelie"), 33);
  EXPECT_EQ(tint(4), (Color{0, 1, 0, 1}));
  EXPECT_EQ(tint(0), (Color{173, 173, 173, 0.7f}));

  // No entry has speed 99, so it can survive the reload only if the start writes no speed at all.
  st.setInt("speed", 99);
  game->engine().loadNow({0, {}});
  game->frames(1);
  EXPECT_EQ(st.getInt("mopo"), 4) << "later starts leave the choice alone";
  EXPECT_EQ(st.getInt("speed"), 99);
  EXPECT_EQ(tint(4), (Color{0, 1, 0, 1}));
}

TEST_F(BikeListTest, StoredBikeOutsideTheListMarksNone) {
  auto store = SaveStore::inMemory();
  // Marks the first start as done. Otherwise the defaults would set the bike to 0 and the stored
  // 12, outside the entries 0 to 6, would never be tried.
  store->setInt("starttia1", 1);
  store->setInt("mopo", 12);
  start(std::move(store));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(tint(i), (Color{173, 173, 173, 0.7f})) << i;
}

}  // namespace
}  // namespace tg
