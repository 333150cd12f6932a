/*
 * Drives the level menu through its components and checks what they write to the save, show on the
 * labels and ask to be loaded. The Menu tests use a small scene built from the text below: they
 * seed the save, open the menu, step or click a component and read the results. The chosen world
 * goes into "maa", where lava level n is stored as 100 + n and drift level n as 300 + n. The last
 * test opens the shipped garage instead and works through its real campaign list.
 */
#include <gtest/gtest.h>

#include "game/progress/level_select.h"
#include "engine/content/registry.h"
#include "progress_fixture.h"

namespace tg {
namespace {

using testing::ContentGame;

// A menu with both series selectors (arrows as children 0 and 1), a stunt-track button beside
// its text, a level button and the panels a level click touches.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "trackdriftleveltext", "components": [{"type": "Text"}]},
    {"name": "tracklavaleveltext", "components": [{"type": "Text"}]},
    {"name": "drift", "components": [{"type": "selectdriftlevel"}], "children": [{"name": "dprev"}, {"name": "dnext"}]},
    {"name": "lava", "components": [{"type": "selectlavalevel"}], "children": [{"name": "lprev"}, {"name": "lnext"}]},
    {"name": "stuntgroup", "children": [
      {"name": "stuntbutton", "components": [{"type": "Button"}, {"type": "selecttrack", "maanumero": 66, "stuntseries": 1}]},
      {"name": "stunttext", "components": [{"type": "Text"}]}]},
    {"name": "level7", "components": [{"type": "Button", "interactable": false}, {"type": "selecttrack", "maanumero": 7}]},
    {"name": "level66", "components": [{"type": "Button"}, {"type": "selecttrack", "maanumero": 66}]},
    {"name": "seriesbutton1"}, {"name": "seriesbutton2"}, {"name": "seriesbutton3"}, {"name": "seriesbutton4"},
    {"name": "bikeselection", "position": [9990, 0, 0]},
    {"name": "challenge0", "components": [{"type": "startchallenge", "challengenumber": 0, "islocked": 0}]},
    {"name": "challenge3", "components": [{"type": "startchallenge", "challengenumber": 3}]}]}]})";

class Menu : public ::testing::Test {
 protected:
  ContentGame g;
  Menu() { g.content.scene("menu", kMenu); }
  template <class F>
  void open(F&& seed) { g.start("menu", seed); }
  void open() { open([](SaveStore&) {}); }
  bool shown(const char* n) { return g.find(n)->activeSelf(); }
  template <class T>
  T& on(const char* n) { return *g.find(n)->get<T>(); }
};

TEST_F(Menu, FirstDriftOpeningRepairsItsMaximumAndRidesLevelOne) {
  open();
  // The key was missing and opening the menu writes 1; with a maximum of 1 there is no step either
  // way, so both arrows are hidden.
  EXPECT_EQ(g.store().getInt("maxdriftlevel"), 1);
  EXPECT_EQ(g.textOf("trackdriftleveltext"), "Level 1 /35");
  EXPECT_FALSE(shown("dprev"));
  EXPECT_FALSE(shown("dnext"));
  on<selectdriftlevel>("drift").click();
  EXPECT_EQ(g.store().getInt("maa"), 301);
  EXPECT_EQ(g.game->ctx().pendingLoad->index, 1) << "no rider on a bike here: the ride starts";
}

TEST_F(Menu, StoredDriftLevelPastTheMaximumIsPreselectedAndStepsDown) {
  open([](SaveStore& s) {
    // 305 is drift level 5, two past the maximum of 3. It is still taken as the choice, but the
    // next arrow is hidden and pluslevel() refuses to rise from 4.
    s.setInt("maa", 305);
    s.setInt("maxdriftlevel", 3);
  });
  auto& d = on<selectdriftlevel>("drift");
  EXPECT_EQ(d.selectedlevel, 5);
  EXPECT_EQ(g.textOf("trackdriftleveltext"), "Level 5 /35");
  EXPECT_FALSE(shown("dnext"));
  EXPECT_TRUE(shown("dprev"));
  d.minuslevel();
  EXPECT_EQ(d.selectedlevel, 4);
  EXPECT_EQ(g.textOf("trackdriftleveltext"), "Level 4 /35");
  d.pluslevel();
  EXPECT_EQ(d.selectedlevel, 4) << "the maximum stays 3";
}

TEST_F(Menu, LavaSelectorOpensAtItsMaximumOrItsLastLevel) {
  open([](SaveStore& s) {
    // 100 lies just below the lava numbers, which start at 101, so the selector takes the maximum,
    // 12.
    s.setInt("maa", 100);
    s.setInt("maxlavalevel", 12);
  });
  EXPECT_EQ(on<selectlavalevel>("lava").selectedlevel, 12) << "a campaign level is no lava level";
  EXPECT_EQ(g.textOf("tracklavaleveltext"), "Level 12 /149");
  EXPECT_TRUE(shown("lprev"));
  EXPECT_FALSE(shown("lnext"));

  open([](SaveStore& s) {
    // 280 would be lava level 180, and the stored maximum of 200 also lies past the series, so the
    // choice is cut to 149.
    s.setInt("maa", 280);
    s.setInt("maxlavalevel", 200);
  });
  auto& l = on<selectlavalevel>("lava");
  EXPECT_EQ(l.selectedlevel, 149);
  EXPECT_EQ(g.textOf("tracklavaleveltext"), "Level 149 /149");
  EXPECT_TRUE(shown("lnext")) << "the arrows keep what level 180 showed";
  l.minuslevel();
  l.pluslevel();
  EXPECT_EQ(l.selectedlevel, 149);
  EXPECT_FALSE(shown("lnext")) << "no step past the series end";
  l.click();
  EXPECT_EQ(g.store().getInt("maa"), 249);
}

TEST_F(Menu, LevelButtonUnlocksWhenMaxlevelReachesItsNumber) {
  // One short of the button's number, 7; the scene starts this button disabled.
  open([](SaveStore& s) { s.setInt("maxlevel", 6); });
  auto& b = on<Button>("level7");
  on<selecttrack>("level7").check();
  EXPECT_FALSE(b.interactable);
  g.store().setInt("maxlevel", 7);
  on<selecttrack>("level7").check();
  EXPECT_TRUE(b.interactable);
  g.store().setInt("maxlevel", 2);
  on<selecttrack>("level7").check();
  EXPECT_TRUE(b.interactable) << "the check never locks";
}

TEST_F(Menu, LevelClickStoresTheWorldAndOpensTheBikeChoice) {
  open();
  on<selecttrack>("level7").click();
  EXPECT_EQ(g.store().getInt("maa"), 7);
  EXPECT_FALSE(g.store().hasKey("haasterata"));
  // The panel starts at x = 9990 in the scene, and the click moves it to the origin.
  EXPECT_EQ(g.find("bikeselection")->localPosition(), Vec3{});
  EXPECT_FALSE(shown("seriesbutton1"));
  EXPECT_FALSE(shown("seriesbutton3"));
  EXPECT_TRUE(shown("seriesbutton4"));
}

TEST_F(Menu, StuntTrackButtonStepsWithinItsReachAndStoresTheTrack) {
  open([](SaveStore& s) {
    s.setInt("haasterata", 3);
    s.setInt("maxhaasterata", 4);
  });
  auto& st = on<selecttrack>("stuntbutton");
  // The label shows the stored number plus one, so 3 reads Level 4. With a maximum of 4, the
  // second of the two steps up does nothing.
  EXPECT_EQ(g.textOf("stunttext"), "Stunt track\nLevel 4");
  st.pluslevell();
  st.pluslevell();
  EXPECT_EQ(st.haasterata, 4);
  EXPECT_EQ(g.textOf("stunttext"), "Stunt track\nLevel 5");
  // Six steps down from 4 are two more than needed, and the level stops at 0.
  for (int i = 0; i < 6; ++i) st.minuslevell();
  EXPECT_EQ(st.haasterata, 0);
  st.pluslevell();
  st.click();
  EXPECT_EQ(g.store().getInt("maa"), 66);
  EXPECT_EQ(g.store().getInt("haasterata"), 1);
  // World 66 is also a campaign level, so this flag is what tells the two apart.
  EXPECT_EQ(g.store().getInt("stunttrack"), 1);
}

// Campaign level 66 carries the series' number too: it clears the stunt-track flag and leaves
// the stunt-track level alone.
TEST_F(Menu, CampaignLevelSixtySixIsNotTheStuntTrack) {
  open([](SaveStore& s) {
    s.setInt("haasterata", 12);
    s.setInt("stunttrack", 1);
  });
  // This button has the same maanumero as the stunt button but no stuntseries in the scene, which
  // makes it a campaign level.
  on<selecttrack>("level66").click();
  EXPECT_EQ(g.store().getInt("maa"), 66);
  EXPECT_EQ(g.store().getInt("stunttrack"), 0);
  EXPECT_EQ(g.store().getInt("haasterata"), 12);
}

TEST_F(Menu, LavaChallengeStartsFromTheFirstButtonAndLockedOnesDoNothing) {
  open([](SaveStore& s) { s.setInt("maxlavalevel", 7); });
  // The scene gives this one no islocked, so locked is the default; challenge0 sets it to 0.
  on<startchallenge>("challenge3").click();
  EXPECT_FALSE(g.store().hasKey("maa"));
  EXPECT_FALSE(g.game->ctx().pendingLoad.has_value());
  on<startchallenge>("challenge0").click();
  EXPECT_EQ(g.store().getInt("maa"), 101);
  // Starting the challenge sets the progress back from 7 to 0 and begins at lava level 1.
  EXPECT_EQ(g.store().getInt("maxlavalevel"), 0);
  EXPECT_EQ(g.store().getInt("mopo"), 0) << "no garage preview here";
  EXPECT_TRUE(g.store().hasKey("mopo"));
  EXPECT_EQ(g.game->ctx().pendingLoad->index, 1);
}

}  // namespace
}  // namespace tg

namespace tg {
namespace {

// The shipped garage's level windows: opening the campaign list
// numbers its buttons 2..100 and unlocks those "maxlevel" allows.
TEST(LevelWindowContent, OpeningTheListNumbersAndUnlocksItsButtons) {
  auto store = SaveStore::inMemory();
  store->setInt("maxlevel", 7);
  // The shipped content runs with fake services and a store in memory. TG_SOURCE_DIR has to be a
  // string literal, since it is joined to the path at compile time.
  GameRuntime game(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
  game.ctx().log.setSink([](LogLevel, std::string_view) {});
  game.engine().loadNow({0, {}});
  // One frame of zero length lets the scene begin without any game time passing.
  game.frames(1, 0.0);
  Scene& s = game.scene();
  Object* list = s.findIncludingInactive("contentlevels");
  // The ASSERT checks end the test here, since the code below would otherwise use a null list or a
  // missing child.
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->childCount(), 100u);
  EXPECT_EQ(list->child(0)->name(), "level1");
  auto button = [&](size_t i) { return list->child(i)->get<Button>(); };
  EXPECT_TRUE(button(0)->interactable) << "level 1 is always open";
  EXPECT_FALSE(button(1)->interactable) << "locked until the window opens";

  game.registry().call(*s.find("seriesbutton1")->get<Button>(), "click");
  EXPECT_EQ(s.find("levelwindow2")->localPosition(), Vec3{});
  // Child i holds level i + 1, so with a "maxlevel" of 7 children 1 to 6 are open and 7 to 99 are
  // locked. Child 0 was checked above.
  for (size_t i = 1; i < 100; ++i) {
    EXPECT_EQ(list->child(i)->get<selecttrack>()->maanumero, static_cast<int>(i) + 1);
    EXPECT_EQ(button(i)->interactable, i + 1 <= 7) << "level " << i + 1;
  }
  game.registry().call(*s.find("level7")->get<Button>(), "click");
  EXPECT_EQ(game.store().getInt("maa"), 7);
  // "maa" already holds 7 from the click before, so a press that got through would turn it into 8.
  game.registry().call(*s.find("level8")->get<Button>(), "click");
  EXPECT_EQ(game.store().getInt("maa"), 7) << "a locked button does nothing";
  EXPECT_EQ(s.find("bikeselection")->localPosition(), Vec3{});
}

}  // namespace
}  // namespace tg
