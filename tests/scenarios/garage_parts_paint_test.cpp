// The shipped garage's parts and paint panels, driven through their buttons and sliders: the
// availability of part choices, purchases at and below the price, slider and swatch paint, and
// what a restart and a ride show.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/runner/game_runtime.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/render_components.h"
#include "engine/ui/widgets.h"
#include "game/garage/paint_swatches.h"
#include "game/garage/parts.h"
#include "game/garage/rendertiedot.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

// Runs the whole game on the source tree's content with fake services and checks what the garage
// panels leave in the scene, the material library and the save store. A test first calls start(),
// or builds the runtime itself, because the helpers dereference game unchecked. It then opens a
// panel, tries a choice and saves it; for parts, the trial changes just the preview, and the save
// takes the coins. Calling start() again swaps in a new runtime, so cases in one test share
// nothing unless they open the same file.
struct GarageShop : ::testing::Test {
  std::unique_ptr<GameRuntime> game;

  // The store must be filled before the runtime is built, because it is moved in there and the
  // garage is then loaded on it. prepare runs after the coins are set, so it can overwrite them.
  void start(int coins, const std::function<void(SaveStore&)>& prepare = {}, std::unique_ptr<SaveStore> store = {}) {
    if (!store) store = SaveStore::inMemory();
    // Zero writes no key at all, so reopening a saved file with start(0, ...) keeps the balance it
    // holds.
    if (coins) store->setInt("coins", coins);
    if (prepare) prepare(*store);
    game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
    game->ctx().log.setSink([](LogLevel, std::string_view) {});
    game->engine().loadNow({0, {}});
    game->seconds(0.3);  // the garage's delayed part display has run
  }
  Scene& scene() { return game->scene(); }
  SaveStore& st() { return game->store(); }
  Object* any(const char* name) { return scene().findIncludingInactive(name); }
  void click(const char* name) { press(any(name), name); }
  // The fatal assert leaves just this function, so after a missing object the test body runs on.
  // The two frames let the click's effects settle before the caller looks.
  void press(Object* o, const char* name) {
    ASSERT_NE(o, nullptr) << name;
    o->get<Button>()->click();
    game->frames(2);
  }
  void closeParts() { press(any("partsmenu")->findChild("closebutton"), "the parts panel's close"); }
  bool available(int choice) {
    return any(("buyparts" + std::to_string(choice)).c_str())->get<Button>()->interactable;
  }
  Color tint(int choice) { return any(("buyparts" + std::to_string(choice)).c_str())->get<Image>()->color; }
  void openParts(int type1) {
    click("kustomtab");
    click("openpartsmenu");
    click(("parttype" + std::to_string(type1)).c_str());
  }
  // The first click puts the choice on trial, the second pays and stores it. After openParts(4),
  // buy(2) sets 0parts4, the choice in use on bike 0, to 2, and 0partspaid42, the paid mark for
  // type 4 and choice 2, to 1.
  void buy(int choice) {
    click(("buyparts" + std::to_string(choice)).c_str());
    click("savepartsbutton");
  }
  // The choice a holder shows: the one active child, or -1 for none or several.
  static int shown(Object& bike, const std::string& holder) {
    Object* h = bike.findDescendant(holder);
    if (!h) return -2;
    int on = -1, count = 0;
    for (size_t i = 0; i < h->childCount(); ++i)
      if (h->child(i)->activeSelf()) {
        // Children count from 0 and choices from 1: child 2 active alone gives 3.
        on = static_cast<int>(i) + 1;
        ++count;
      }
    return count == 1 ? on : -1;
  }
  void openPaint() {
    click("kustomtab");
    click("openpaintmenu");
  }
  // The second slider is blue and the third green: 0.2, 0.4, 0.6 mixes to red 0.2, green 0.6, blue
  // 0.4. Select a part first, as the values go to that part's material and keys.
  void sliders(float k1, float k2, float k3) {
    any("Slider1c")->get<Slider>()->setValue(k1);
    any("Slider2c")->get<Slider>()->setValue(k2);
    any("Slider3c")->get<Slider>()->setValue(k3);
    game->frames(1);
  }
  MaterialRef material(const char* name) { return MaterialLibrary::of(scene()).find(name); }
};

// Button tints: green marks the choice in use, yellow one that is open but not in use.
const Color kGreen{0.18f, 0.75f, 0.3f, 1};
const Color kYellow{1.0f, 0.86f, 0.12f, 1};

TEST_F(GarageShop, ABikeWithoutPartKeysShowsStockEverywhereAndOffersOnlyTheFirstTwo) {
  start(0);
  Object* bike = scene().find("mopo33");
  ASSERT_NE(bike, nullptr);
  for (int t = 1; t <= 8; ++t) EXPECT_EQ(shown(*bike, "parts" + std::to_string(t)), 1) << "type " << t;
  openParts(4);
  EXPECT_EQ(tint(1), kGreen);
  EXPECT_EQ(tint(2), kYellow);
  EXPECT_TRUE(available(1));
  EXPECT_TRUE(available(2));
  for (int c = 3; c <= 5; ++c) EXPECT_FALSE(available(c)) << c;
  EXPECT_EQ(any("partsmenu2")->localPosition(), any("menuparent2")->localPosition());
}

// Choices unlock in a chain: 2 opens 3, 3 opens 4, and 4 opens 5. The 100000 coins cover the three
// prices, so no purchase here is refused for money.
TEST_F(GarageShop, BuyingAChoiceOpensTheNextAndTheFourthOpensAll) {
  start(100000);
  openParts(4);
  buy(2);
  EXPECT_EQ(st().getInt("0parts4"), 2);
  EXPECT_EQ(st().getInt("0partspaid42"), 1);
  EXPECT_TRUE(available(3));
  EXPECT_FALSE(available(4));
  buy(3);
  EXPECT_TRUE(available(4));
  EXPECT_FALSE(available(5));
  buy(4);
  for (int c = 1; c <= 5; ++c) EXPECT_TRUE(available(c)) << c;
  EXPECT_EQ(tint(4), kGreen) << "the bought choice is the one in use";
  EXPECT_EQ(st().getInt("coins"), 100000 - parts::price(0, 2) - parts::price(0, 3) - parts::price(0, 4));
  // The grip bar counts the rims: three steps of +25 over the base.
  EXPECT_EQ(scene().find("mopo33")->get<rendertiedot>()->totalgrip,
            scene().find("mopo33")->get<rendertiedot>()->grip + 75);
  // Choosing a bought choice again costs nothing.
  click("buyparts2");
  EXPECT_EQ(any("savepartsbutton")->get<saveparts>()->prize, 0);
}

TEST_F(GarageShop, ThePriceExactlyBuysAndOneCoinLessOpensTheShop) {
  const int price = parts::price(0, 2);
  struct Case {
    int coins;
    bool bought;
  } cases[] = {{price, true}, {price - 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    start(c.coins);
    openParts(1);
    buy(2);
    EXPECT_EQ(st().getInt("coins"), c.bought ? 0 : c.coins);
    EXPECT_EQ(st().hasKey("0parts1"), c.bought);
    EXPECT_EQ(st().hasKey("0partspaid12"), c.bought);
    // The shop is open when its menu sits at the local origin, so this must hold for the refused
    // purchase and fail for the paid one.
    EXPECT_EQ(any("shopmenu")->localPosition() == (Vec3{0, 0, 0}), !c.bought);
  }
}

// Choices count from 1, so a stored 0 names none and falls back to the first child, like a missing
// key.
TEST_F(GarageShop, StoredChoicesShowOnThePreviewAndAStoredZeroIsStock) {
  start(0, [](SaveStore& s) {
    s.setInt("0parts1", 0);
    s.setInt("0parts2", 3);
    s.setInt("0parts4", 5);
  });
  game->seconds(0.3);
  Object* bike = scene().find("mopo33");
  EXPECT_EQ(shown(*bike, "parts1"), 1);
  EXPECT_EQ(shown(*bike, "parts2"), 3);
  EXPECT_EQ(shown(*bike, "parts4"), 5);
}

TEST_F(GarageShop, PreviewedChoicesGoBackWhenThePanelCloses) {
  start(0);
  openParts(8);
  click("buyparts2");
  Object* bike = scene().find("mopo33");
  EXPECT_EQ(shown(*bike, "parts8"), 2) << "on trial";
  EXPECT_FALSE(st().hasKey("0parts8"));
  closeParts();
  game->seconds(0.3);
  EXPECT_EQ(shown(*bike, "parts8"), 1);
}

TEST_F(GarageShop, SlidersOnThePartsMixTheirMaterialAndStoreTheTriple) {
  start(0);
  openPaint();
  click("selectchassispaint");
  sliders(1.0f, 0.0f, 0.3683f);
  EXPECT_EQ(material("mopo0_chassis")->color, (Color{1.0f, 0.3683f, 0.0f, 1})) << "orange: green is suffix 3";
  // Checked with no save click before it: moving a slider stores the triple at once, in slider
  // order rather than colour order.
  EXPECT_FLOAT_EQ(st().getFloat("0chassiscolor1"), 1.0f);
  EXPECT_FLOAT_EQ(st().getFloat("0chassiscolor2"), 0.0f);
  EXPECT_FLOAT_EQ(st().getFloat("0chassiscolor3"), 0.3683f);
  click("selectcagepaint");
  sliders(0.2f, 0.4f, 0.6f);
  EXPECT_EQ(material("mopo0_cage")->color, (Color{0.2f, 0.6f, 0.4f, 1}));
  EXPECT_FLOAT_EQ(st().getFloat("0cagecolor2"), 0.4f);
}

TEST_F(GarageShop, SavingKeepsTheStoredColourOfAPartNotPaintedSinceTheGarageOpened) {
  start(0);
  st().setFloat("0chassiscolor1", 0.25f);  // written after the garage opened, as another save would
  openPaint();
  click("selectbodypaint");
  sliders(0.5f, 0.6f, 0.7f);
  click("savecolorbutton");
  // The garage opened without a chassis colour, so a save that wrote back values read at opening
  // would wipe the 0.25.
  EXPECT_FLOAT_EQ(st().getFloat("0chassiscolor1"), 0.25f);
  EXPECT_FLOAT_EQ(st().getFloat("0bodycolor3"), 0.7f);
  EXPECT_EQ(any("paintmenu")->localPosition(), (Vec3{9990, 150, 0}));
}

TEST_F(GarageShop, SwatchesArePricedByClassAndSwatchTwelveKeepsEverything) {
  start(0, [](SaveStore& s) { s.setInt("mopo", 7); });
  openPaint();
  click("bodyswatch9");
  click("rimswatch3");
  const auto price = [&] { return any("savepaintbutton")->child(1)->get<Text>()->text; };
  EXPECT_EQ(price(), "50000") << "40000 for body colour 9 and 10000 for rim colour 3 on bike 7";
  auto* body1 = scene().findWithTag("body1");
  ASSERT_NE(body1, nullptr);
  // Taken with swatch 9 already on trial, so the later check covers the trial colour and not the
  // stock paint.
  const MaterialRef was = body1->get<MeshRenderer>()->material();
  auto* keep = any("bodyswatch1")->get<selectpaint>();
  // Renumbers this button to 12, the number that changes neither colour nor total: 40000 + 10000
  // stays 50000.
  keep->colornumber = 12;
  click("bodyswatch1");
  EXPECT_EQ(body1->get<MeshRenderer>()->material(), was);
  EXPECT_EQ(price(), "50000");
}

// Body colour 3 on bike 0 costs 5000, so 4999 is refused and 5000 leaves exactly 0. 0bodycolor
// holds a swatch number and is separate from slider keys such as 0bodycolor3.
TEST_F(GarageShop, PayingSwatchesWithoutTheCoinsStoresNothing) {
  start(4999);
  openPaint();
  click("bodyswatch3");
  click("savepaintbutton");
  EXPECT_EQ(st().getInt("coins"), 4999);
  EXPECT_FALSE(st().hasKey("0bodycolor"));
  start(5000);
  openPaint();
  click("bodyswatch3");
  click("savepaintbutton");
  game->frames(2);
  EXPECT_EQ(st().getInt("coins"), 0);
  EXPECT_EQ(st().getInt("0bodycolor"), 3);
  // The paid job reloads the garage, whose preview wears the bought colour.
  game->seconds(0.5);
  ASSERT_EQ(scene().id().index, 0);
  Object* body1 = scene().findWithTag("body1");
  ASSERT_NE(body1, nullptr);
  EXPECT_EQ(body1->get<MeshRenderer>()->material(), material("swatch3"));
}

TEST_F(GarageShop, SpecialPaintsStayAcrossAGarageReloadAndStockPaintTakesThemOff) {
  start(0);
  openPaint();
  click("selectbodypaint");
  click("specialpaint6");
  // Stored by the click on the special paint itself, ahead of the save button.
  EXPECT_EQ(st().getInt("paintmopobody0"), 6);
  Object* body = scene().findWithTag("body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->get<MeshRenderer>()->material(), material("special6"));
  EXPECT_TRUE(material("special6")->special()) << "a real finish and pattern, not a tint";
  click("savecolorbutton");
  EXPECT_EQ(st().getInt("paintmopo0"), 6);

  game->engine().loadNow({0, {}});
  game->seconds(0.5);
  // The old pointer belonged to the scene that loadNow replaced, so the body must be looked up
  // again.
  body = scene().findWithTag("body");
  EXPECT_EQ(body->get<MeshRenderer>()->material(), material("special6"));
  openPaint();
  click("selectbodypaint");
  click("stockpaint");
  EXPECT_EQ(st().getInt("paintmopobody0"), 0);
  EXPECT_EQ(body->get<MeshRenderer>()->material(), material("mopo0_paint"));
}

// The turntable shows a stored rim swatch, but a swatch on trial is not painted over.
TEST_F(GarageShop, TheTurntableShowsTheStoredRimSwatchAndLeavesATrialAlone) {
  start(0, [](SaveStore& s) { s.setInt("0rimcolor", 3); });
  Object* rim = scene().findWithTag("rim");
  ASSERT_NE(rim, nullptr);
  EXPECT_EQ(rim->get<MeshRenderer>()->material(), material("swatch3"));
  openPaint();
  click("rimswatch5");
  // Frames beyond the click's own two give a per-frame repaint from the stored 3 the chance to
  // show up as swatch3.
  game->frames(3);
  EXPECT_EQ(rim->get<MeshRenderer>()->material(), material("swatch5"));
}

// The full round: buy an exhaust, paint the frame, quit, start again, and ride.
TEST_F(GarageShop, BoughtPartsAndPaintSurviveARestartAndGoOnTheRide) {
  const fs::path file = fs::temp_directory_path() / "tg_garage_shop_restart.db";
  // The file name is fixed, so a leftover from an aborted run must go first or its parts and coins
  // would carry over.
  fs::remove(file);
  start(5000, {}, SaveStore::open(file));
  openParts(1);
  buy(2);
  closeParts();
  openPaint();
  click("selectchassispaint");
  sliders(0.1f, 0.9f, 0.7f);
  click("savecolorbutton");
  game->frames(2);
  game.reset();  // the program ends; the store is on disk

  start(0, {}, SaveStore::open(file));
  game->seconds(0.5);
  const Color painted{0.1f, 0.7f, 0.9f, 1};
  Object* bike = scene().find("mopo33");
  ASSERT_NE(bike, nullptr);
  EXPECT_EQ(shown(*bike, "parts1"), 2);
  Object* frame = scene().findWithTag("chassis");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->get<MeshRenderer>()->material()->color, painted);

  click("freeridebutton");
  game->seconds(1.5);
  ASSERT_EQ(scene().id().index, 1);
  Object* ride = scene().find("mopo");
  ASSERT_NE(ride, nullptr);
  EXPECT_EQ(shown(*ride, "parts1"), 2);
  EXPECT_EQ(material("mopo0_chassis")->color, painted);
  // The runtime owns the open store, so it goes before the file is removed; some platforms refuse
  // to delete an open file.
  game.reset();
  fs::remove(file);
}

// The ride's developer switch on the pause panel opens the grip sliders; a slider changes both tyres.
TEST_F(GarageShop, TheRidesGripSlidersTuneBothTyres) {
  auto store = SaveStore::inMemory();
  store->setInt("maa", 999);
  game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
  game->ctx().log.setSink([](LogLevel, std::string_view) {});
  game->engine().loadNow({1, {}});
  game->seconds(1.5);
  Object* panel = any("debugsliders");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());
  click("pausebutton");
  any("gripdevtoggle")->get<Toggle>()->click();
  game->frames(1);
  EXPECT_TRUE(panel->activeSelf());
  // No frame runs between the slider and the check, so the change must reach both colliders within
  // setValue itself.
  any("gripasymvalue")->get<Slider>()->setValue(1.75f);
  for (const char* wheel : {"WheelFrontWheelCollider", "WheelBackWheelCollider"}) {
    Object* w = any(wheel);
    ASSERT_NE(w, nullptr) << wheel;
    EXPECT_FLOAT_EQ(w->get<WheelCollider>()->sidewaysFriction.asymptoteValue, 1.75f) << wheel;
  }
}

}  // namespace
}  // namespace tg
