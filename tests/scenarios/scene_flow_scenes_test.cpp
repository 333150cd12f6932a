// The shipped scenes 2..6: the riding variants restart into themselves, and the bicycle
// scenes lead back as the scene flow says.
#include <gtest/gtest.h>

#include <memory>

#include "app/runner/game_runtime.h"
#include "engine/ui/widgets.h"
#include "engine/render/render_components.h"
#include "game/riding/bike_control.h"
#include "game/riding/cam_switcher.h"

namespace tg {
namespace {

// The world and the bike are stored before the scene loads, so the ride is built from them. The
// store moves into the runtime, and tests reach it afterwards through game->store(). The default
// settling time lets the ride get built before it is inspected.
std::unique_ptr<GameRuntime> startIn(int scene, int maa, double settle = 1.5) {
  auto store = SaveStore::inMemory();
  store->setInt("maa", maa);
  store->setInt("mopo", 0);
  auto game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
  game->ctx().log.setSink([](LogLevel, std::string_view) {});
  game->engine().loadNow({scene, {}});
  game->seconds(settle, 1.0 / 60);
  return game;
}

// Calls the button directly, with no pointer or screen position involved. A failed ASSERT here
// leaves only this helper, and the calling test runs on.
void click(GameRuntime& g, const char* name) {
  Object* o = g.scene().find(name);
  ASSERT_NE(o, nullptr) << name;
  ASSERT_NE(o->get<Button>(), nullptr) << name;
  o->get<Button>()->click();
}

TEST(SceneFlowScenes, EachRidingVariantBuildsTheRideAndRestartsIntoItself) {
  for (int maa : {10, 11, 12}) {
    // Worlds 10, 11 and 12 map to scenes 2, 3 and 4. The restart has to come back to the same
    // scene and leave the stored world alone.
    const int scene = maa - 8;
    SCOPED_TRACE(scene);
    auto game = startIn(scene, maa);
    Object* bike = game->scene().find("mopo");
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(bike->get<BikeControl>()->ride.ready, 1);
    EXPECT_NE(game->scene().find("endless"), nullptr) << "a world piece";
    click(*game, "restartbutton");
    game->frames(1, 1.0 / 60);
    EXPECT_EQ(game->scene().id().index, scene);
    EXPECT_EQ(game->store().getInt("maa"), maa);
  }
}

TEST(SceneFlowScenes, TheEndlessRoadIsRiddenFromBehindWithAHelmetViewToSwitchTo) {
  auto game = startIn(4, 12);
  Scene& s = game->scene();
  auto* chase = s.find("camSwitcher")->get<camSwitcher>();
  ASSERT_EQ(chase->ready, 1);
  EXPECT_FALSE(s.find("Main Camera")->get<Camera>()->enabled()) << "the side view draws nothing here";
  Object* cam = s.find("chasecamera");
  Object* bike = s.find("mopo");
  // This vector runs from the camera to the bike. Its part along the bike's forward direction is
  // positive when the camera is behind, and has to exceed 2 m.
  const Vec3 behind = bike->position() - cam->position();
  EXPECT_GT(dot(behind, bike->forward()), 2.0f) << "the camera sits behind the bike, looking ahead";
  EXPECT_NEAR(cam->position().y - bike->position().y, 1.0f, 0.5f);

  click(*game, "viewbutton");
  // The camera gets a second to reach the helmet. Switching the view loads no scene, so the
  // pointers taken above still hold.
  game->seconds(1.0, 1.0 / 60);
  EXPECT_EQ(chase->cameramode, 1);
  EXPECT_EQ(game->store().getInt("cameramodee"), 1);
  EXPECT_LT((s.find("Head")->position() - cam->position()).length(), 0.5f) << "the view from the helmet";
}

TEST(SceneFlowScenes, RestartLandsInTheSceneOfTheStoredWorldWhateverItIs) {
  // After a won level "maa" has moved on, so the scene the restart loads may be another one.
  struct Row {
    int maa, scene;
  };
  // Besides the worlds with a scene of their own, 50 and 999 check that other values lead to scene
  // 1.
  for (const Row& r : {Row{1, 1}, Row{10, 2}, Row{12, 4}, Row{50, 1}, Row{999, 1}}) {
    SCOPED_TRACE(r.maa);
    auto game = startIn(1, 1, 0.1);
    // The store is changed only after scene 1 is running, so the restart has to read "maa" at the
    // click and cannot rely on the value the ride began with.
    game->store().setInt("maa", r.maa);
    click(*game, "restartbutton");
    game->frames(1, 1.0 / 60);
    EXPECT_EQ(game->scene().id().index, r.scene);
  }
}

TEST(SceneFlowScenes, TheBicycleSceneLeadsToItsFinishAndThatOneToTheGarage) {
  auto game = startIn(6, 0);
  click(*game, "garagebutton");
  // The two waits bracket a delay of four seconds: at 3.9 s scene 6 is still up, at 4.1 s scene 5
  // has taken over. The garage button in scene 5 has no such delay and needs one frame.
  game->seconds(3.9, 1.0 / 60);
  EXPECT_EQ(game->scene().id().index, 6);
  game->seconds(0.2, 1.0 / 60);
  ASSERT_EQ(game->scene().id().index, 5);
  click(*game, "garagebutton");
  game->frames(1, 1.0 / 60);
  EXPECT_EQ(game->scene().id().index, 0);
}

}  // namespace
}  // namespace tg
