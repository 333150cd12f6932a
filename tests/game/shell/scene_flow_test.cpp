/*
 * Checks the buttons that move the player between scenes, and the small panel, counter and
 * showcase components around them. One set of objects is put into the scenes, so the same buttons
 * can be pressed wherever a test starts. A test starts a scene with chosen save keys, calls an
 * operation by name, then runs a frame or some seconds before reading the scene index, because a
 * scene change does not happen inside the call. Many tests set the time scale to 0 first to see
 * whether the operation restores it.
 */
#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/content/registry.h"
#include "engine/core/object.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_catalogue.h"
#include "game/shell/scene_flow.h"
#include "game/shell/showmopot.h"
#include "shell_fixture.h"

namespace tg {
namespace {

// This is a bare list of objects without an enclosing array. The three "gamemenu" buttons differ
// only in their fields: gears 1, no fields, and isnewplayer 1. The menu starts parked and with a
// text, so both opening it and clearing it can be seen.
constexpr const char* kObjects = R"(
  {"name": "Canvas", "children": [
    {"name": "gasbutton", "position": [400, 300, 0]},
    {"name": "refillwindow"},
    {"name": "menu", "position": [9990, 0, 0], "children": [
      {"name": "menutext", "components": [{"type": "Text", "text": "Fell off"}]}]}]},
  {"name": "bikespawn", "components": [{"type": "bikespawn", "loadingicon": "ui/loading"}]},
  {"name": "restartbutton", "components": [{"type": "gamemenu", "gears": 1}]},
  {"name": "garagebutton", "components": [{"type": "gamemenu"}]},
  {"name": "testdrivebutton", "components": [{"type": "gamemenu", "isnewplayer": 1}]},
  {"name": "testdrive", "components": [{"type": "newplayertestdrive"}]},
  {"name": "restart", "components": [{"type": "restart", "gasposition": [505, -215, 0]}]},
  {"name": "camSwitcher"})";

struct SceneFlowTest : ::testing::Test, testing::ShellFixture {
  SceneFlowTest() {
    content.templ("ui/loading", R"({"name": "loadingicon"})");
    for (const char* w : {"endless", "endless2", "endless3", "endless4", "endless5", "endless6"})
      content.templ(w, R"({"name": "piece"})");
    // Each bike path gets a bare template, so any saved index can be used without the real models.
    const BikeCatalogue catalogue = BikeCatalogue::load(content.dir() / "config" / "bikes.json");
    for (const auto& bike : catalogue.bikes())
      content.templ(bike.path, R"({"name": "bike"})");
    sceneEverywhere(kObjects);
  }
  bool loadingShown() { return find("loadingicon") != nullptr; }
};

// World numbers up to 9, negative ones included, lead to scene 1, while 10, 11 and 12 lead to 2, 3
// and 4. The larger numbers tried load nothing.
TEST_F(SceneFlowTest, RestartLoadsTheRidingSceneOfTheWorldNumberOnly) {
  struct Row {
    int maa;
    int scene;  // -1: stays
  };
  const Row rows[] = {{-4, 1}, {0, 1}, {1, 1}, {9, 1}, {10, 2}, {11, 3}, {12, 4},
                      {13, -1}, {66, -1}, {101, -1}, {999, -1}, {3000, -1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.maa);
    // Starting in scene 5, which no row leads to, keeps staying put apart from every possible
    // load.
    start(5, [&](SaveStore& st) { st.setInt("maa", r.maa); });
    game->ctx().time.timeScale = 0;
    call("restartbutton", "gamemenu", "changegears");
    EXPECT_EQ(game->ctx().time.timeScale, 1.0f);
    EXPECT_EQ(store().getInt("gears"), 0) << "the button standing for gears 1 writes 0";
    // The value 0 alone would not prove a write, so the key itself is checked too.
    EXPECT_TRUE(store().hasKey("gears"));
    game->frames(1, 0.0);
    EXPECT_EQ(sceneIndex(), r.scene < 0 ? 5 : r.scene);
  }
}

TEST_F(SceneFlowTest, GearsKeyIsOneForEveryOtherGearsValue) {
  // World 999 loads no scene, so the test sees the key write alone.
  start(1, [](SaveStore& st) { st.setInt("maa", 999); });
  call("garagebutton", "gamemenu", "changegears");
  EXPECT_EQ(store().getInt("gears"), 1);
}

TEST_F(SceneFlowTest, GarageButtonShowsTheLoadingIconAndKeepsTheBike) {
  start(1, [](SaveStore& st) { st.setInt("mopo", 7); });
  game->ctx().time.timeScale = 0;
  call("garagebutton", "gamemenu", "togaragee");
  EXPECT_TRUE(loadingShown());
  EXPECT_EQ(game->ctx().time.timeScale, 1.0f);
  game->frames(1, 0.0);
  EXPECT_EQ(sceneIndex(), 0);
  EXPECT_EQ(store().getInt("mopo"), 7);
}

// Bike 14 is the one the first test drive saves. The button with isnewplayer 1 puts it back to 0,
// while the plain garage button keeps the saved bike.
TEST_F(SceneFlowTest, TestDrivePanelResetsTheBikeBeforeTheGarage) {
  start(1, [](SaveStore& st) { st.setInt("mopo", 14); });
  call("testdrivebutton", "gamemenu", "togaragee");
  EXPECT_EQ(store().getInt("mopo"), 0);
  EXPECT_TRUE(store().hasKey("mopo"));
  game->frames(1, 0.0);
  EXPECT_EQ(sceneIndex(), 0);
}

TEST_F(SceneFlowTest, RestartObjectReturnsToTheGarageAtOnceOutsideSceneSix) {
  for (int from : {1, 2, 4, 5}) {
    SCOPED_TRACE(from);
    start(from);
    game->ctx().time.timeScale = 0;
    call("restart", "restart", "togaragee");
    EXPECT_EQ(game->ctx().time.timeScale, 1.0f);
    game->frames(1, 0.0);
    EXPECT_EQ(sceneIndex(), 0);
  }
}

// Stands in for the camera switcher with the single field that the restart object clears. It
// starts at 1 so that the 0 is visible.
struct CamSwitcherStub : Component {
  int ready = 1;
  static void reflect(TypeBuilder<CamSwitcherStub>& t) { t.field("ready", &CamSwitcherStub::ready); }
};

TEST_F(SceneFlowTest, SceneSixLeadsToSceneFiveAfterFourSecondsAndNeverToTheGarage) {
  start(6);
  game->registry().replace<CamSwitcherStub>("camSwitcher");
  // The scene holds "camSwitcher" as a bare object, so the component is added by hand after the
  // start. The next test leaves it out on purpose.
  auto* cams = static_cast<CamSwitcherStub*>(game->registry().addTo(*find("camSwitcher"), "camSwitcher"));
  call("restart", "restart", "togaragee");
  EXPECT_EQ(cams->ready, 0);
  // 3.9 seconds are too short, and with 0.2 more the total of 4.1 is past the four-second wait.
  game->seconds(3.9);
  EXPECT_EQ(sceneIndex(), 6);
  game->seconds(0.2);
  EXPECT_EQ(sceneIndex(), 5);
  EXPECT_EQ(game->ctx().time.timeScale, 1.0f);
}

// With the time scale at 0 a wait on game time would never end, so reaching scene 5 shows which
// clock is used.
TEST_F(SceneFlowTest, SceneSixWaitsOutAFrozenFailurePanelToo) {
  start(6);  // no camera switcher here: that step is skipped
  game->ctx().time.timeScale = 0;
  call("restart", "restart", "togaragee");
  game->seconds(3.9);
  EXPECT_EQ(sceneIndex(), 6);
  game->seconds(0.2);
  EXPECT_EQ(sceneIndex(), 5) << "the wait runs on real time; a frozen panel does not strand the player";
  EXPECT_EQ(game->ctx().time.timeScale, 1.0f) << "scene 5 starts running";
}

// World 11 would lead to scene 3 through the other restart button. This operation goes to scene 1
// whatever the world, and leaves both keys as saved.
TEST_F(SceneFlowTest, RestartTwoReloadsTheRidingSceneWithTheSavedKeys) {
  start(3, [](SaveStore& st) {
    st.setInt("maa", 11);
    st.setInt("mopo", 4);
  });
  game->ctx().time.timeScale = 0;
  call("restart", "restart", "restart2");
  EXPECT_EQ(game->ctx().time.timeScale, 1.0f);
  game->frames(1, 0.0);
  EXPECT_EQ(sceneIndex(), 1);
  EXPECT_EQ(store().getInt("maa"), 11);
  EXPECT_EQ(store().getInt("mopo"), 4);
}

// The refill sets the count to a fixed amount and does not add to it: 10 by default and 5 once
// isold has set its flag, so a count of 2 becomes 5 and not 7.
TEST_F(SceneFlowTest, RefillRestoresTheCountOfTheBuildAndPutsTheGasButtonBack) {
  start(1);
  auto& r = component<restart>("restart");
  EXPECT_EQ(r.maxnumber, 10);
  call("restart", "restart", "fill5");
  EXPECT_EQ(r.howmany, 10);
  EXPECT_EQ(find("gasbutton")->localPosition(), Vec3(505, -215, 0));
  EXPECT_EQ(find("refillwindow")->localPosition(), Vec3(9999, -20, 0));

  call("restart", "restart", "isold");
  EXPECT_EQ(r.isoldnow, 1);
  // The count is lowered first, so the 5 below must come from the second refill.
  r.howmany = 2;
  call("restart", "restart", "fill5");
  EXPECT_EQ(r.howmany, 5) << "an old player refills to 5, not 10";
}

// minusone saves the count of 3 as it stands, while plusone raises it to 4 before saving.
TEST_F(SceneFlowTest, RideCountIsWrittenButOnlyPlusOneRaisesIt) {
  start(1);
  auto& r = component<restart>("restart");
  r.howmany = 3;
  call("restart", "restart", "minusone");
  EXPECT_EQ(store().getInt("howmany"), 3);
  call("restart", "restart", "plusone");
  EXPECT_EQ(r.howmany, 4);
  EXPECT_EQ(store().getInt("howmany"), 4);
}

TEST_F(SceneFlowTest, MenuOpensWithAnEmptyTextAndCloses) {
  start(1);
  call("restart", "restart", "showmenu");
  EXPECT_EQ(find("menu")->localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(find("menutext")->get<Text>()->text, "");
  call("restart", "restart", "closemenua");
  EXPECT_EQ(find("menu")->localPosition(), Vec3(9990, 0, 0));
}

TEST_F(SceneFlowTest, RemoveAllEmptiesTheStore) {
  start(1, [](SaveStore& st) {
    st.setInt("coins", 500);
    st.setString("myname", "Ann");
  });
  call("restart", "restart", "removeall");
  EXPECT_FALSE(store().hasKey("coins"));
  EXPECT_FALSE(store().hasKey("myname"));
}

// The odd time scale of 0.5 would expose a reset to 1, which the other starts do perform.
TEST_F(SceneFlowTest, FirstTestDriveWritesItsKeysAndLoadsTheRide) {
  start(0, [](SaveStore& st) { st.setInt("mopo", 3); });
  game->ctx().time.timeScale = 0.5f;
  call("testdrive", "newplayertestdrive", "starttestdrive");
  EXPECT_EQ(store().getInt("mopo"), 14);
  EXPECT_EQ(store().getInt("maa"), 3000);
  EXPECT_EQ(find("testdrive")->localPosition(), Vec3(9990, -200, 0));
  EXPECT_TRUE(loadingShown());
  EXPECT_EQ(game->ctx().time.timeScale, 0.5f) << "this start leaves the time scale alone";
  game->frames(1, 0.0);
  EXPECT_EQ(sceneIndex(), 1);
}

TEST_F(SceneFlowTest, ShowcaseShowsExactlyOneOfItsFirstTwoChildren) {
  content.scene("9", R"({"objects": [{"name": "showcase", "components": [{"type": "showmopot"}],
    "children": [{"name": "a", "active": false}, {"name": "b", "active": false},
                 {"name": "c", "active": false}]}]})");
  bool seen[2] = {false, false};
  for (int seed = 0; seed < 8; ++seed) {
    auto st = SaveStore::inMemory();
    // The runtime is built by hand, not through start, because the seed has to be set before the
    // showcase makes its draw. A new runtime for each seed also gives the children their inactive
    // state back.
    game = std::make_unique<GameRuntime>(content.dir(), std::move(st), Services::fake(), true);
    game->ctx().random.setSeed(static_cast<uint64_t>(seed));
    game->engine().loadNow({9, {}});
    game->frames(1, 0.0);
    Object* o = find("showcase");
    // The two flags add up as 0 or 1 each, so a sum of 1 means exactly one child is shown.
    int shown = o->child(0)->activeSelf() + o->child(1)->activeSelf();
    EXPECT_EQ(shown, 1) << seed;
    EXPECT_FALSE(o->child(2)->activeSelf());
    // The flags gather over all the seeds, so the final check fails if the draw favours the same
    // child every time.
    seen[0] |= o->child(0)->activeSelf();
    seen[1] |= o->child(1)->activeSelf();
  }
  EXPECT_TRUE(seen[0] && seen[1]) << "both children come up over eight seeds";
}

}  // namespace
}  // namespace tg
