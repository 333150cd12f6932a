/*
 * Writes a small set of stub templates and one scene into a temporary content folder, starts the
 * game on it with chosen save values, and checks what the bikespawn component adds to the scene.
 * Each start seeds an in-memory store, loads scene 1 and runs one frame, so whatever is made at
 * start exists when a test looks for it. The popup test then calls the component's methods
 * directly and steps frames to measure how long the results live.
 */
#include <gtest/gtest.h>

#include "../../support/temp_content.h"
#include "app/runner/game_runtime.h"
#include "engine/ui/widgets.h"
#include "game/riding/bikespawn.h"

namespace tg {
namespace {

// Members are destroyed in reverse order, so game goes first and the content folder outlives the
// runtime that reads from it. Keep content declared above game.
struct BikespawnTest : ::testing::Test {
  testing::TempContent content;
  std::unique_ptr<GameRuntime> game;

  BikespawnTest() {
    content.templ("freestylemopot/mopo1duke125", R"({"name": "duke"})");
    content.templ("freestylemopot/mopo14monkey", R"({"name": "monkey"})");
    // The root is named after the template plus "piece", so "endless6" holds "endless6piece". No
    // root is called plain "endless", so finding that name later shows that the spawned piece was
    // renamed.
    for (const char* w : {"endless", "endless2", "endless3", "endless4", "endless5", "endless6"})
      content.templ(w, std::string(R"({"name": ")") + w + R"(piece"})");
    content.templ("ui/tutorial", R"({"name": "tutorialpanel"})");
    content.templ("ui/coinpopup", R"({"name": "popup", "components": [{"type": "coinprefab"}],
        "children": [{"name": "label", "components": [{"type": "Text"}]}]})");
    content.templ("ui/record", R"({"name": "recordpopup"})");
    content.templ("ui/loading", R"({"name": "loadingicon"})");
    content.scene("1", R"({"objects": [
      {"name": "Canvas", "position": [5, 5, 5], "children": [
        {"name": "loadingwindow"},
        {"name": "timetogold", "position": [10, 20, 0], "rotation": [0, 0, 15]},
        {"name": "timetogold2", "position": [-10, 20, 0]},
        {"name": "endpanel"}]},
      {"name": "spawnplace", "position": [3, 1, -2]},
      {"name": "tutopaikka", "position": [100, 0, 0]},
      {"name": "bikespawn", "components": [{"type": "bikespawn",
        "coinpopup": "ui/coinpopup", "recordpopup": "ui/record", "loadingicon": "ui/loading",
        "maatutorial1": "ui/tutorial", "maatutorial5": "ui/tutorial"}]}
    ]})");
  }
  // With setMopo false the key is left out of the store, which is not the same input as a stored
  // 0. Calling this again replaces the runtime, so object pointers taken before the call must not
  // be used after it.
  void start(int maa, int mopo, bool setMopo = true) {
    auto store = SaveStore::inMemory();
    store->setInt("maa", maa);
    if (setMopo) store->setInt("mopo", mopo);
    game = std::make_unique<GameRuntime>(content.dir(), std::move(store), Services::fake(), true);
    game->engine().loadNow({1, {}});
    game->frames(1);
  }
  Scene& scene() { return game->scene(); }
  bikespawn& spawner() { return *scene().find("bikespawn")->get<bikespawn>(); }
};

TEST_F(BikespawnTest, WorldPieceAndTutorialFollowTheWorldNumber) {
  struct Row {
    int maa;
    const char* piece;  // nullptr: none; "*": any of the six
    bool tutorial;
  };
  const Row rows[] = {{1, "endlesspiece", true},  {2, "endless6piece", false},
                      {3, "endless3piece", false}, {6, "endless3piece", false},
                      {5, "endless5piece", false}, {1000, nullptr, false},
                      {7, "*", false},             {9, "*", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.maa);
    start(r.maa, 0);
    Object* w = scene().find("endless");
    if (!r.piece) {
      EXPECT_EQ(w, nullptr);
    } else {
      ASSERT_NE(w, nullptr);
      EXPECT_NEAR(w->position().x, 391.18f, 1e-3f);
      EXPECT_NEAR(w->position().y, -26.1f, 1e-3f);
      EXPECT_NEAR(w->eulerAngles().y, 270.0f, 1e-3f);
    }
    Object* tut = scene().find("tutorialpanel");
    EXPECT_EQ(tut != nullptr, r.tutorial);
    if (tut) {
      // A zero local position under the marker puts the panel at the marker's own place, (100, 0,
      // 0).
      EXPECT_EQ(tut->parent(), scene().find("tutopaikka"));
      EXPECT_EQ(tut->localPosition(), Vec3(0, 0, 0));
    }
    EXPECT_NE(scene().find("mopo"), nullptr) << "the bike comes even without a world piece";
  }
}

TEST_F(BikespawnTest, BikeIsNamedMopoAtTheSpawnPlaceFacingItsWay) {
  start(1, 0, false);  // "mopo" absent reads as bike 0
  Object* bike = scene().find("mopo");
  ASSERT_NE(bike, nullptr);
  EXPECT_EQ(bike->position(), Vec3(3, 1, -2));
  // Neither the marker nor the bike template in this content has a rotation, so the 90 degrees
  // have to come from the spawning.
  EXPECT_NEAR(bike->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(scene().find("duke"), nullptr) << "renamed";
  EXPECT_NE(scene().find("loadingwindow"), nullptr) << "the helmet loader lifts it once the bike is ready";

  // The content does hold a template named mopo14monkey, so the missing bike shows that the index
  // is refused, not that the asset is lacking.
  start(1, 14);
  EXPECT_EQ(scene().find("mopo"), nullptr) << "an index outside the catalogue makes no bike";
  EXPECT_NE(scene().find("endless"), nullptr);
  EXPECT_EQ(scene().find("loadingwindow"), nullptr) << "nothing is left to load behind the cover";
}

TEST_F(BikespawnTest, CoinPopupsShowRoundedAmountsAndExpire) {
  start(1, 0);
  // 12.6 rounds up to 13. 0.4 rounds to zero, which is shown as no digits at all, leaving just the
  // second line. 2.5 gives 3, so a half goes up and not to the even neighbour.
  const std::pair<float, const char*> amounts[] = {{12.6f, "13\nCoins"}, {0.4f, "\nCoins"}, {2.5f, "3\nCoins"}};
  for (auto [amount, text] : amounts) {
    spawner().coins = amount;
    spawner().spawncoins();
    Object* p = scene().findLast("popup");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getInChildren<Text>()->text, text);
    EXPECT_EQ(p->parent(), scene().find("Canvas"));
    EXPECT_EQ(p->position(), scene().findPath("Canvas/timetogold")->position());
    EXPECT_NEAR(p->localEulerAngles().z, 15.0f, 1e-3f);
    // Each popup is removed, with a frame for the removal to take effect, so that none is left
    // over to disturb the lifetime check after the loop.
    scene().destroy(p);
    game->frames(1);
  }
  spawner().spawncoins();
  game->frames(50);
  EXPECT_NE(scene().find("popup"), nullptr) << "lives 50 steps";
  game->frames(1);
  EXPECT_EQ(scene().find("popup"), nullptr);

  // The overheat message is found under the coin popup's root name, so the last coin popup must be
  // gone first or the lookup could return that one.
  spawner().createexplosion();
  Object* msg = scene().find("popup");
  ASSERT_NE(msg, nullptr);
  EXPECT_EQ(msg->getInChildren<Text>()->text, "Engine overheat!");
  EXPECT_EQ(msg->getInChildren<Text>()->color, Color::red());
  // 340 steps and then 20 more bracket the lifetime: still there at 340, gone by 360.
  game->frames(340);
  EXPECT_NE(scene().find("popup"), nullptr) << "the overheat message stays about 350 steps";
  game->frames(20);
  EXPECT_EQ(scene().find("popup"), nullptr);

  spawner().spawnennatysendo();
  Object* record = scene().find("recordpopup");
  EXPECT_EQ(record->position(), scene().findPath("Canvas/timetogold2")->position());
  // Part of the HUD: beside its anchor, under a panel that comes later on the canvas.
  EXPECT_EQ(record->siblingIndex(), scene().findPath("Canvas/timetogold2")->siblingIndex() + 1);
  EXPECT_LT(record->siblingIndex(), scene().findPath("Canvas/endpanel")->siblingIndex());
  spawner().makeloading();
  EXPECT_EQ(scene().find("loadingicon")->localPosition(), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace tg
