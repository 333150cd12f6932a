// The tutorial pieces: the trick-list menu, the hint that clears itself, the animated hint
// pictures, and the two hints shown once ever ("tuto3cc" and the bicycle's "tuto1"), also
// across restarts of the game.
#include <gtest/gtest.h>

#include <memory>

#include "../../support/temp_content.h"
#include "app/runner/game_runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/widgets.h"
#include "game/riding/coinprefab.h"
#include "game/tracks/tutorial_hints.h"

namespace tg {
namespace {

using testing::TempContent;
using testing::TempDir;

// The start state matters here: "card" is inactive, so finding it active proves that the hint code
// switched it on. Only "one" of the three pictures and only "wheelies" of the two trick lists
// begin visible, and "trickmenu" starts far off at x 9999, the place it must return to when
// closed.
const char* kHintScene = R"({"objects": [
  {"name": "traininghint", "components": [{"type": "tutoanyt"}], "children": [
    {"name": "card", "active": false, "components": [{"type": "tutotimer"}]}]},
  {"name": "pictures", "components": [{"type": "tutpicanim", "kuva1": "pictures/one", "kuva2": "pictures/two",
                                        "kuva3": "pictures/three"}],
   "children": [{"name": "one"}, {"name": "two", "active": false}, {"name": "three", "active": false}]},
  {"name": "trickmenu", "position": [9999, -20, 0], "components": [{"type": "tutomenu"}], "children": [
    {"name": "tricklist", "children": [{"name": "tab1"}, {"name": "tab2"}, {"name": "wheelies"},
                                       {"name": "endos", "active": false}]}]}]})";

// The canvas is moved and turned on purpose. A hint placed by world position, or a bike that took
// over the canvas's 30 degree turn, would then show up as a wrong position or rotation.
const char* kBicycleScene = R"({"objects": [
  {"name": "Canvas", "position": [5, 6, 7], "rotation": [0, 30, 0], "components": [{"type": "Canvas"}]},
  {"name": "spawnplace", "position": [3, 1, -40]},
  {"name": "spawnaaja", "components": [{"type": "spawnaaja", "hintTemplate": "hint"}]}]})";

// A game that keeps its saved state in a file, so it can be stopped and started again.
struct Hints : ::testing::Test {
  TempContent content;
  TempDir saves{"tg-hints"};
  std::unique_ptr<GameRuntime> game;

  // Only indexes 0 and 2 get a bike template, each with a child named after its index ("look0",
  // "look2"), so a test can tell which template was used.
  Hints() {
    content.scene("hints", kHintScene);
    content.scene("bicycle", kBicycleScene);
    content.templ("hint", R"({"name": "hint", "components": [{"type": "coinprefab"}],
                              "children": [{"name": "label", "components": [{"type": "Text"}]}]})");
    for (int i : {0, 2})
      content.templ("mopo" + std::to_string(i),
                    R"({"name": "bicycle", "children": [{"name": "look)" + std::to_string(i) + R"("}]})");
  }
  // Starts the game (again) on `scene` with the saved state of the runs before.
  void run(const char* scene, int mopo = 0) {
    game.reset();  // the last run ends: its store writes its file
    auto store = SaveStore::open(saves / "save.db");
    // Written before the runtime is built, so the scene finds the index already stored when it
    // loads.
    store->setInt("mopo", mopo);
    game = std::make_unique<GameRuntime>(content.dir(), std::move(store), Services::fake(), true);
    game->ctx().log.setSink([](LogLevel, std::string_view) {});
    game->engine().loadNow({-1, scene});
    // A frame of zero length runs the scene once without adding time, so the step counts in the
    // tests start from zero.
    game->frames(1, 0.0);
  }
  Scene& scene() { return game->scene(); }
  // Inactive objects are found too, so null here means the object is gone and not merely hidden.
  Object* any(const char* name) { return scene().findIncludingInactive(name); }
  // One frame per 0.02 s step, so 50 steps make a second.
  void steps(long n) { game->frames(n, 0.02); }
};

TEST_F(Hints, TheOneTimeHintShowsOnTheFirstRunOnlyAcrossRestarts) {
  run("hints");
  ASSERT_TRUE(any("card")->activeSelf()) << "first run ever";
  EXPECT_EQ(game->store().getInt("tuto3cc"), 1);
  for (int again = 0; again < 2; ++again) {
    run("hints");
    EXPECT_FALSE(any("card")->activeSelf()) << "run " << again + 2;
    EXPECT_EQ(game->store().getInt("tuto3cc"), 1);
  }
}

// The life is 600 steps x 0.02 s = 12 s. The card still exists after the 600th step and is gone
// after the next.
TEST_F(Hints, TheHintClearsItselfAfterTwelveSecondsOrAtOnce) {
  run("hints");
  steps(tutotimer::kLife);
  ASSERT_NE(any("card"), nullptr) << "600 steps";
  steps(1);
  EXPECT_EQ(any("card"), nullptr) << "gone after the 601st";

  // The first half stored "tuto3cc" as 1, which would keep the card hidden. The store is emptied
  // before run() closes it, so the next start counts as a first run again.
  game->store().deleteAll();
  run("hints");
  steps(10);
  any("card")->get<tutotimer>()->tuhoo();
  steps(1);
  EXPECT_EQ(any("card"), nullptr);
}

TEST_F(Hints, PicturesTakeTurnsOneSecondOneSecondTwoSeconds) {
  run("hints");
  // Joins the names of all active pictures, so two shown at once give "onetwo" and none gives an
  // empty string; both fail the comparison.
  auto shown = [&] {
    std::string s;
    for (const char* n : {"one", "two", "three"})
      if (any(n)->activeSelf()) s += n;
    return s;
  };
  // Steps run so far, and the one picture shown after them.
  const std::pair<long, const char*> cases[] = {{1, "one"},     {49, "one"},    {50, "two"},  {99, "two"},
                                                {100, "three"}, {199, "three"}, {200, "three"},  // back to 0
                                                {201, "one"},   {250, "two"}};
  long done = 0;
  for (auto [at, picture] : cases) {
    // The table holds totals since the start, so only the difference is run: from 1 to 49 that is
    // 48 steps.
    steps(at - done);
    done = at;
    EXPECT_EQ(shown(), picture) << "after " << at << " steps";
  }
  // The cycle is 200 steps long, so after 250 steps the counter stands at 250 - 200 = 50, the
  // count at which the second picture came up the first time.
  EXPECT_EQ(any("pictures")->get<tutpicanim>()->timeriaa, 50);
}

TEST_F(Hints, TheTrickListMenuOpensClosesAndSwitchesLists) {
  run("hints");
  tutomenu* menu = any("trickmenu")->get<tutomenu>();
  menu->avaamenu();
  EXPECT_EQ(any("trickmenu")->localPosition(), (Vec3{0, 0, 0}));
  menu->naytaendotemput();
  EXPECT_FALSE(any("wheelies")->activeSelf());
  EXPECT_TRUE(any("endos")->activeSelf());
  menu->naytawheelietemput();
  EXPECT_TRUE(any("wheelies")->activeSelf());
  EXPECT_FALSE(any("endos")->activeSelf());
  menu->suljemenu();
  EXPECT_EQ(any("trickmenu")->localPosition(), (Vec3{9999, -20, 0}));
}

// The hint has to hang under the canvas at local zero, although the canvas itself stands at (5, 6,
// 7). The 250 steps of its life are 5 s, and the 251st removes it. Later rides reopen the same
// save file, where "tuto1" is already 1, and so get no hint.
TEST_F(Hints, TheBicycleHintShowsInTheFirstBicycleRideEverForFiveSeconds) {
  run("bicycle", 2);
  Object* hint = any("hint");
  ASSERT_NE(hint, nullptr) << "first bicycle ride";
  EXPECT_EQ(hint->parent(), any("Canvas"));
  EXPECT_EQ(hint->localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(any("label")->get<Text>()->text, "Roll the pedal to accelerate\nand wheelie");
  EXPECT_EQ(hint->get<coinprefab>()->mytime, -200);
  EXPECT_EQ(game->store().getInt("tuto1"), 1);
  steps(250);
  EXPECT_NE(any("hint"), nullptr) << "lives 250 physics steps";
  steps(1);
  EXPECT_EQ(any("hint"), nullptr);

  for (int again = 0; again < 2; ++again) {
    run("bicycle", 2);
    EXPECT_EQ(any("hint"), nullptr) << "ride " << again + 2;
  }
}

// Index 9 has no template of its own in this content, and the ride must still get a bike, the one
// of index 0. The bike also has to be a root object, so its position is a world position.
TEST_F(Hints, TheBicycleOfTheStoredIndexStandsAtTheSpawnPlaceUnturned) {
  struct Case {
    int mopo;
    const char* look;
  };
  for (const Case& c : {Case{2, "look2"}, Case{0, "look0"}, Case{9, "look0"}}) {  // a motorbike index rides the first
    run("bicycle", c.mopo);
    Object* bike = scene().find("mopo");
    ASSERT_NE(bike, nullptr) << c.mopo;
    EXPECT_NE(bike->findChild(c.look), nullptr) << c.mopo;
    EXPECT_EQ(bike->position(), (Vec3{3, 1, -40}));
    EXPECT_EQ(bike->rotation(), Quat::identity()) << "no rotation, whatever the canvas's";
    EXPECT_EQ(bike->parent(), nullptr);
  }
}

}  // namespace
}  // namespace tg
