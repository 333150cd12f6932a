// The shipped garage, run for real: every object the garage's code and the menu look up is
// there, and a new player buys the second bike and rides level 1 on it, from the Play button,
// with that bike's riding values.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/runner/game_runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel_stack.h"
#include "engine/ui/widgets.h"
#include "game/garage/purchase.h"
#include "game/garage/rendercamera.h"
#include "game/garage/rendertiedot.h"
#include "game/riding/bike_control.h"
#include "tests/support/scene_buttons.h"

namespace tg {
namespace {

struct GarageFlow : ::testing::Test {
  std::unique_ptr<GameRuntime> game;

  void start(int coins, const std::function<void(SaveStore&)>& prepare = {}) {
    auto store = SaveStore::inMemory();
    if (coins) store->setInt("coins", coins);
    if (prepare) prepare(*store);
    game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
    game->ctx().log.setSink([](LogLevel, std::string_view) {});
    game->engine().loadNow({0, {}});
    game->frames(2);
  }
  Scene& scene() { return game->scene(); }
  Object* any(const char* name) { return scene().findIncludingInactive(name); }
  std::string text(const char* name) { return testing::textIn(scene(), name); }
  void click(const char* name) {
    Object* o = scene().find(name);
    ASSERT_NE(o, nullptr) << name;
    o->get<Button>()->click();
    game->frames(2);
  }
  static Color colorOf(const Object* o) {
    const Image* img = o ? o->get<Image>() : nullptr;
    return img ? img->color : Color{-1, -1, -1, -1};
  }
  bool interactable(const char* name) { return any(name)->get<Button>()->interactable; }
  rendertiedot* card() {
    Object* o = scene().find("mopo33");
    return o ? o->get<rendertiedot>() : nullptr;
  }
};

TEST_F(GarageFlow, EveryNamedObjectIsThere) {
  start(0);
  for (const char* name :
       {"renderplace", "rendercamera", "mopo33", "Canvas", "coins", "camerapivot", "Main Camera", "sound1",
        "bikespawn", "primarybackbutton", "primarybackbutton2", "menuparent", "menuparent3", "menuparent5",
        "menuparent5b", "mopoinfopaikka", "iapcamera", "iapcamera2", "coinefektiparent", "statspohja",
        "kustompohja", "partsmenu", "partsmenu2", "paintmenu", "drivermenu", "upgradeskehys", "mopoinfomenu",
        "sellmenu", "sellprizeinfo", "sellnowbutton", "myachwindow", "Viewportachi", "mystatswindow",
        "driftingrecord", "wheelie record", "endo record", "max wheeliespeed", "total wheelie", "time record4",
        "time record5", "time record3", "time record6", "rankingwindow", "dailyrankingmenu", "shopmenu",
        "namemenu", "InputFieldname", "nametext", "settingsmenu", "graphicstext", "Toggle", "globalname",
        "selectglobalmopo", "selectglobalmopotext", "selectglobalprize", "gototestdrive2", "openhelmetmenu",
        "openpaintmenu", "openupgradesmenu", "openpartsmenu", "dailyeventbutton", "ContentBikes", "scalespeed",
        "scaleacc", "scalewheelie", "scaleendo", "scalegrip", "scaleturning", "scalestability", "scalebraking",
        "wheelslider", "airslider", "musat", "Directional Light", "levelwindow", "levelwindow2", "levelmenu",
        "savepaintbutton", "savehelmetbutton"})
    EXPECT_NE(any(name), nullptr) << name;
  EXPECT_EQ(any("ContentBikes")->childCount(), 7u);
  EXPECT_NE(any("dailyrankingmenu")->child(0), nullptr);
  EXPECT_NE(any("Viewportachi")->child(0), nullptr);
  EXPECT_NE(any("Toggle")->get<Toggle>(), nullptr);
  EXPECT_EQ(scene().findAllWithTag("rendermopo").size(), 1u);
  // The preview carries no riding behaviour.
  Object* copy = scene().find("mopo33");
  EXPECT_EQ(copy->get<BikeControl>(), nullptr);
  EXPECT_EQ(copy->findDescendant("Player"), nullptr);
  EXPECT_TRUE(game->audio().voices().size() <= 1) << "only the music may play in the garage";
}

TEST_F(GarageFlow, NewPlayerBuysTheSecondBikeAndRidesIt) {
  start(12000);
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->mopo, 0);
  EXPECT_EQ(text("globalname"), card()->name);
  game->seconds(1.1);
  EXPECT_EQ(text("coins"), "12 000");

  // The next-bike arrow shows bike 1, locked, with its price.
  any("nextbikebutton")->get<Button>()->click();
  game->frames(3);
  ASSERT_NE(card(), nullptr);
  ASSERT_EQ(card()->mopo, 1);
  const int price = card()->prize;
  const int speed = card()->speed;
  ASSERT_LE(price, 12000) << "the test gives enough coins for the second bike";
  EXPECT_EQ(text("selectglobalmopotext"), "Unlock");
  EXPECT_FALSE(any("gototestdrive2")->get<Button>()->interactable) << "a locked bike cannot be ridden";

  any("selectglobalmopo")->get<Button>()->click();
  SaveStore& st = game->store();
  EXPECT_EQ(st.getInt("coins"), 12000 - price);
  EXPECT_EQ(st.getInt("unlocked1"), 1);
  EXPECT_EQ(st.getInt("mopo"), 1);
  EXPECT_EQ(st.getInt("paidmoped"), 1);
  EXPECT_TRUE(any("gototestdrive2")->get<Button>()->interactable);
  EXPECT_EQ(st.getInt("arvospeed"), speed);
  EXPECT_EQ(st.getInt("arvoacc"), card()->acc);
  EXPECT_EQ(st.getInt("arvowheelie"), card()->wheelie);
  EXPECT_EQ(st.getInt("arvoendo"), card()->endo);
  EXPECT_EQ(st.getInt("arvogrip"), card()->grip);

  // Play, the campaign's level list, level 1 and its ride button.
  for (const char* button : {"gototestdrive2", "seriesbutton1", "level1", "ridebutton"}) {
    SCOPED_TRACE(button);
    Object* o = scene().find(button);
    ASSERT_NE(o, nullptr);
    if (std::string(button) == "ridebutton") {
      EXPECT_EQ(text("bikeselectionhelp"), "Pick a bike in the garage, then ride.");
    }
    o->get<Button>()->click();
    game->frames(2);
  }
  EXPECT_EQ(scene().id().index, 1);
  EXPECT_EQ(st.getInt("maa"), 1);
  game->seconds(1.5);
  Object* bike = scene().find("mopo");
  ASSERT_NE(bike, nullptr);
  ASSERT_NE(bike->get<rendertiedot>(), nullptr);
  EXPECT_EQ(bike->get<rendertiedot>()->mopo, 1);
  EXPECT_FLOAT_EQ(bike->get<BikeControl>()->bikeSetting.LimitForwardSpeed, static_cast<float>(speed));
}

// The sale from the Garage tab: a bike never bought does not sell, an owned one sells once and
// its card turns back to "Unlock" at once, with PLAY locked.
TEST_F(GarageFlow, OnlyAnOwnedBikeSellsOnceFromTheGarageTab) {
  struct Case {
    int bike;
    bool owned;
  };
  for (Case c : {Case{13, false}, Case{3, true}}) {
    SCOPED_TRACE(c.bike);
    start(100, [&](SaveStore& st) {
      st.setInt("mopo", c.bike);
      if (c.owned) st.setInt("unlocked" + std::to_string(c.bike), 1);
    });
    ASSERT_EQ(card()->mopo, c.bike);
    const int worth = c.owned ? sellmenu::worth(card()->prize, c.bike, {}) : 0;
    click("kustomtab");
    for (int i = 0; i < 3; ++i) {
      click("opensellmenu");
      any("sellnowbutton")->get<Button>()->click();
      game->frames(2);
      if (c.owned && i == 0) {
        EXPECT_FALSE(isOnScreen(*any("sellmenu")));
        EXPECT_FALSE(isOnScreen(*any("mopoinfomenu"))) << "the sale closes the tuning panel it opened";
      }
    }
    EXPECT_EQ(game->store().getInt("coins"), 100 + worth);
    EXPECT_EQ(game->store().getInt("unlocked" + std::to_string(c.bike)), 0);
    EXPECT_EQ(text("selectglobalmopotext"), "Unlock");
    EXPECT_FALSE(interactable("gototestdrive2"));
    EXPECT_FALSE(interactable("freeridebutton"));
    click("gototestdrive2");
    EXPECT_EQ(game->store().getInt("unlocked" + std::to_string(c.bike)), 0);
    EXPECT_FALSE(isOnScreen(*any("levelwindow"))) << "PLAY stays shut on a bike not owned";
  }
}

// Panels stack in the order they open, and every way out of a panel takes its companions along.
TEST_F(GarageFlow, PanelsStackInTheOrderOpenedAndCloseCleanly) {
  start(100);
  auto level = [&](const char* name) { return any(name)->siblingIndex(); };
  // The bottom row stays in reach under the shop: a panel opened from there goes on top.
  click("openshopbutton");
  EXPECT_EQ(text("shopmenutitle"), "Get coins");
  EXPECT_EQ(text("shopnotice"), "") << "Get coins is no shortfall";
  click("openachibutton");
  EXPECT_TRUE(isOnScreen(*any("mopoinfomenu")));
  EXPECT_GT(level("myachwindow"), level("shopmenu"));
  EXPECT_GT(level("myachwindow"), level("mopoinfomenu")) << "the trophies cover the tuning opened with them";
  click("openshopbutton");
  EXPECT_GT(level("shopmenu"), level("myachwindow")) << "the shop again, on top again";
}

// A purchase that falls short opens the same shop, saying why; Get coins afterwards does not.
TEST_F(GarageFlow, AShortPurchaseOpensTheShopSayingWhy) {
  start(100, [](SaveStore& st) { st.setInt("mopo", 1); });
  click("selectglobalmopo");
  EXPECT_TRUE(isOnScreen(*any("shopmenu")));
  EXPECT_EQ(text("shopnotice"), "Not enough coins for that yet.");
  click("shopokbutton");
  click("openshopbutton");
  EXPECT_TRUE(isOnScreen(*any("shopmenu")));
  EXPECT_EQ(text("shopnotice"), "");
}

// Closing the sale, the upgrades or the trophies also closes the tuning panel they opened,
// which would otherwise lie over PLAY and Free ride.
TEST_F(GarageFlow, ClosingAPanelClosesTheTuningOpenedWithIt) {
  struct Case {
    std::vector<const char*> open;
    const char* panel;
    bool backKey;
  };
  std::vector<Case> cases;
  for (bool backKey : {false, true})
    for (Case c : {Case{{"kustomtab", "opensellmenu"}, "sellmenu", backKey},
                   Case{{"kustomtab", "openupgradesmenu"}, "upgradeskehys", backKey},
                   Case{{"openachibutton"}, "myachwindow", backKey}})
      cases.push_back(c);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + (c.backKey ? " by the back key" : " by its close button"));
    start(100, [](SaveStore& st) {
      st.setInt("unlocked3", 1);
      st.setInt("mopo", 3);
    });
    for (const char* b : c.open) click(b);
    ASSERT_TRUE(isOnScreen(*any("mopoinfomenu")));
    if (c.backKey) game->input().tapKey("escape");
    else any(c.panel)->findDescendant("closebutton")->get<Button>()->click();
    game->frames(2);
    EXPECT_FALSE(isOnScreen(*any(c.panel)));
    EXPECT_FALSE(isOnScreen(*any("mopoinfomenu")));
  }
}

// Backing out of the bike choice, by its button or the back key, brings the series buttons
// back that the level button hid.
TEST_F(GarageFlow, BackingOutOfTheBikeChoiceRestoresTheSeries) {
  for (bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "back key" : "back button");
    start(100, [](SaveStore& st) { st.setInt("firstpress", 1); });
    for (const char* b : {"gototestdrive2", "seriesbutton1", "level1"}) click(b);
    ASSERT_TRUE(isOnScreen(*any("bikeselection")));
    EXPECT_EQ(scene().find("seriesbutton2"), nullptr) << "hidden under the bike choice";
    if (backKey) game->input().tapKey("escape");
    else any("bikeselectionback")->get<Button>()->click();
    game->frames(2);
    EXPECT_FALSE(isOnScreen(*any("bikeselection")));
    for (const char* b : {"seriesbutton1", "seriesbutton2", "seriesbutton3"}) EXPECT_NE(scene().find(b), nullptr) << b;
    EXPECT_TRUE(isOnScreen(*any("levelwindow2"))) << "one step back: the level list";
  }
}

// Opening the rider panel marks the saved helmet.
TEST_F(GarageFlow, RiderPanelOpensOnTheSavedHelmet) {
  start(100, [](SaveStore& st) {
    st.setInt("varit", 1);  // past the first run, which would choose helmet 0
    st.setInt("helmet", 5);
  });
  click("kustomtab");
  click("openhelmetmenu");
  Object* menu = any("drivermenu");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(colorOf(menu->child(6)), (Color{1, 0.92f, 0.016f, 1})) << "helmet 5 is lit";
  EXPECT_EQ(colorOf(menu->child(1)), (Color{0.5f, 0.5f, 0.5f, 1}));
}

// The tab whose panel is on show is lit.
TEST_F(GarageFlow, TheActiveTabIsLit) {
  start(100);
  auto lit = [&](const char* tab) {
    Object* o = any(tab);
    const TabLight* l = o ? o->get<TabLight>() : nullptr;
    return l && colorOf(o) == l->lit;
  };
  EXPECT_TRUE(lit("statstab"));
  EXPECT_FALSE(lit("kustomtab"));
  click("kustomtab");
  EXPECT_FALSE(lit("statstab"));
  EXPECT_TRUE(lit("kustomtab"));
}

// The back key closes the panel on top, then the next; with none open it asks whether to quit.
TEST_F(GarageFlow, BackKeyClosesTheTopPanelThenAsksToQuit) {
  start(100);
  click("openachibutton");
  click("openshopbutton");
  auto escape = [&] {
    game->input().tapKey("escape");
    game->frames(2);
  };
  escape();
  EXPECT_FALSE(isOnScreen(*any("shopmenu")));
  EXPECT_TRUE(isOnScreen(*any("myachwindow")));
  escape();
  EXPECT_FALSE(isOnScreen(*any("myachwindow")));
  EXPECT_FALSE(isOnScreen(*any("mopoinfomenu")));
  EXPECT_FALSE(isOnScreen(*any("quitmenu")));
  escape();
  EXPECT_TRUE(isOnScreen(*any("quitmenu")));
  escape();
  EXPECT_FALSE(isOnScreen(*any("quitmenu"))) << "the back key again means stay";
  EXPECT_FALSE(game->ctx().quitRequested);
  escape();
  click("quityesbutton");
  EXPECT_TRUE(game->ctx().quitRequested);
}

// The other modes sit one window away from the world choice: it opens over it, the back key
// returns to the world choice, and a card's button starts its mode.
TEST_F(GarageFlow, MoreWaysToRideOpensFromTheWorldChoiceAndStartsAMode) {
  start(100, [](SaveStore& st) { st.setInt("firstpress", 1); });
  click("gototestdrive2");
  ASSERT_TRUE(isOnScreen(*any("levelwindow")));
  EXPECT_FALSE(isOnScreen(*any("modeswindow")));
  click("moremodesbutton");
  EXPECT_TRUE(isOnScreen(*any("modeswindow")));
  game->input().tapKey("escape");
  game->frames(2);
  EXPECT_FALSE(isOnScreen(*any("modeswindow")));
  EXPECT_TRUE(isOnScreen(*any("levelwindow"))) << "back to the world choice, not the garage";
  click("moremodesbutton");
  click("modesendless");
  EXPECT_EQ(scene().id().index, 2) << "the endless road card rides scene 2";
  EXPECT_EQ(game->store().getInt("maa"), 999);
}

}  // namespace
}  // namespace tg
