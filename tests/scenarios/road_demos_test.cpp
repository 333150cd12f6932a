// The endless-road demonstrations on the shipped content: choosing a game type, the live
// generator sliders, and the countdown race won and lost.
#include <gtest/gtest.h>

#include <memory>

#include "app/runner/game_runtime.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/widgets.h"
#include "game/road/demo_scenes.h"
#include "game/road/road_destruction.h"
#include "game/road/road_generate.h"

namespace tg {
namespace {

// Every load() builds a fresh runtime on an empty in-memory store, so no case inherits progress
// from the one before. Object and component pointers taken earlier are dead after it.
class RoadDemos : public ::testing::Test {
 protected:
  void load(const std::string& scene) {
    game_ = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", SaveStore::inMemory(), Services::fake(), true);
    game_->ctx().log.setSink([](LogLevel, std::string_view) {});
    // Index -1 makes the name decide which scene is loaded; the frame after it lets the scene's
    // components run once before a test looks at them.
    game_->engine().loadNow({-1, scene});
    game_->frames(1);
  }
  Scene& scene() { return game_->scene(); }
  std::string sceneName() { return scene().id().name; }
  // Looks the timer up anew on each call, so it never holds on to an unloaded scene. It may be
  // called only while a scene with "gameScenario" is loaded.
  timerCountDown* timer() { return scene().find("gameScenario")->get<timerCountDown>(); }
  std::unique_ptr<GameRuntime> game_;
};

TEST_F(RoadDemos, ATapOnASelectorLoadsItsGameAfterASecond) {
  struct Case {
    float x, y;
    const char* scene;
  } cases[] = {{353, 435, "demo_curvatureControls"}, {920, 435, "demo_countDown"}};
  for (const Case& c : cases) {
    load("demo_Select");
    game_->ctx().input->pointerDown(1, c.x, c.y);
    // A frame between down and up lets the press be seen before the release.
    game_->frames(1);
    game_->ctx().input->pointerUp(1, c.x, c.y);
    // The two waits bracket the one-second delay: at 0.8 s the selector is still there and fading,
    // at 1.2 s the chosen scene has replaced it.
    game_->seconds(0.8);
    EXPECT_EQ(sceneName(), "demo_Select");
    EXPECT_NE(scene().findComponent<fadeIn>(), nullptr) << "the choice fades out";
    game_->seconds(0.4);
    EXPECT_EQ(sceneName(), c.scene);
  }
}

TEST_F(RoadDemos, SlidersWriteRoundedValuesToTheGenerator) {
  load("demo_curvatureControls");
  auto* sliders = scene().findComponent<onScreenConrols>();
  auto* gen = scene().findComponent<roadGenerate>();
  ASSERT_NE(sliders, nullptr);
  EXPECT_EQ(gen->roadHardess, 25);
  EXPECT_EQ(gen->sideProps, 80);
  // Halves go to the even neighbour: 24.5 becomes 24 and 25.5 becomes 26. Rounding halves up would
  // give 25 for the first, which is also the value the generator starts with. 99.6 and 0.4 reach
  // the ends of the range, 100 and 0.
  sliders->curvatureSliderValue = 24.5f;
  sliders->hillsSliderValue = 25.5f;
  sliders->trafficSliderValue = 99.6f;
  sliders->spoilersSliderValue = 0.4f;
  game_->frames(1);
  EXPECT_EQ(gen->roadHardess, 24);
  EXPECT_EQ(gen->hillsPercentage, 26);
  EXPECT_EQ(gen->traffic, 100);
  EXPECT_EQ(gen->spoilers, 0);
}

TEST_F(RoadDemos, CountdownLostThenAWinChangesNothing) {
  load("demo_countDown");
  game_->seconds(59.5);
  EXPECT_FALSE(timer()->endStatus);
  // With about half a second left the clock still reads one, so it rounds up and does not show
  // zero before the time is out.
  EXPECT_EQ(timer()->clockText(), "00:01");
  game_->seconds(1.0);
  EXPECT_TRUE(timer()->endStatus);
  EXPECT_EQ(timer()->lostStatus, "FAILED !");
  // The first decision stands: a win reported after the loss must leave the status as it was.
  timer()->decide("WIN !");
  EXPECT_EQ(timer()->lostStatus, "FAILED !");
  // The loss falls at about 60 s, so this looks at 64.7 s, when the fade is running but the scene
  // is still loaded. One second later the selector is back.
  game_->seconds(4.2);
  EXPECT_EQ(sceneName(), "demo_countDown");
  EXPECT_NE(scene().find("gameScenario")->get<fadeIn>(), nullptr);
  game_->seconds(1.0);
  EXPECT_EQ(sceneName(), "demo_Select");
}

TEST_F(RoadDemos, GatesOnceAt800MetresAndDrivingThroughWins) {
  load("demo_countDown");
  game_->seconds(2.0);
  auto* counter = scene().findComponent<distanceCounter>();
  auto* gen = scene().findComponent<roadGenerate>();
  counter->cumulatedDistance = 800.0f;  // 800 is not past 800
  // The car is stopped so that the next frame does not add distance and carry the counter over the
  // 800 it was just set to.
  scene().find("player_vehicle")->get<Rigidbody>()->setVelocity({});
  game_->frames(1);
  EXPECT_EQ(scene().find("finishgates"), nullptr);
  counter->cumulatedDistance = 801.0f;
  game_->frames(1);
  Object* gates = scene().find("finishgates");
  ASSERT_NE(gates, nullptr);
  EXPECT_LT(distance(gates->position(), gen->lastRoadTilePosition), 60.0f) << "at the end of the road built so far";
  counter->cumulatedDistance = 2000;
  game_->frames(3);
  int count = 0;
  // find() returns a single object and could not reveal a second gate, so the objects are counted
  // by name.
  scene().forEachObject([&](Object* o) { count += o->name() == "finishgates" ? 1 : 0; });
  EXPECT_EQ(count, 1);
  // The car driven into the gates.
  Object* car = scene().find("player_vehicle");
  // The car is set down at the gates, turned the way they face, and a few frames give the physics
  // time to report the contact.
  car->setPosition(gates->position() + Vec3{0, 0.2f, 0});
  car->setRotation(gates->rotation());
  game_->frames(3);
  EXPECT_EQ(timer()->lostStatus, "WIN !");
  // A generous wait for the return to the selector, not a measure of its delay.
  game_->seconds(60);
  EXPECT_EQ(sceneName(), "demo_Select");
}

TEST_F(RoadDemos, TheGarageSettingsPanelOpensTheDemos) {
  // This call serves to build the runtime; the garage the test works in is loaded by index on the
  // next line.
  load("0");
  game_->engine().loadNow({0, {}});
  game_->seconds(1.0);
  // The button is found and clicked even while its panel is closed, so the panel need not be
  // opened first.
  scene().findIncludingInactive("demobutton")->get<Button>()->click();
  game_->frames(2);
  EXPECT_EQ(sceneName(), "demo_Select");
}

}  // namespace
}  // namespace tg
