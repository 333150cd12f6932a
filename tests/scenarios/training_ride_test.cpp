// The training ride on the shipped content, as a player goes through it: from the garage's
// world window to the bike choice and into the drill, its first-ride hint, one target hit with
// the trick buttons in a wheelie, one left to run out, and the drill's own end panel with the
// ways back into training and to the garage.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/runner/game_runtime.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_animation.h"
#include "game/riding/bike_control.h"
#include "game/riding/bike_rules.h"
#include "game/tracks/training_mode.h"
#include "game/tracks/training_rules.h"

namespace tg {
namespace {

constexpr double kDt = 0.02;

struct TrainingRide : ::testing::Test {
  std::unique_ptr<GameRuntime> game;

  void start() {
    auto store = SaveStore::inMemory();
    game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
    game->ctx().log.setSink([](LogLevel, std::string_view) {});
    game->engine().loadNow({0, {}});
    game->frames(2);
  }
  Scene& scene() { return game->scene(); }
  SaveStore& store() { return game->ctx().store(); }
  Button* button(const std::string& name) {
    Object* o = scene().find(name);
    return o ? o->get<Button>() : nullptr;
  }
  void click(const std::string& name) {
    Button* b = button(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
    game->frames(2);
  }
  // A finger on the button and off again.
  void tap(const std::string& name) {
    Button* b = button(name);
    ASSERT_NE(b, nullptr) << name;
    b->pointerDown();
    game->frames(1);
    b->pointerUp();
    game->frames(2);
  }
  std::string text(const char* name) {
    Object* o = scene().findIncludingInactive(name);
    return o && o->get<Text>() ? o->get<Text>()->text : "<no text " + std::string(name) + ">";
  }
  trainingmode* drill() {
    Object* o = scene().find("trainingmode");
    return o ? o->get<trainingmode>() : nullptr;
  }
  BikeControl* bike() {
    Object* o = scene().find("mopo");
    return o ? o->get<BikeControl>() : nullptr;
  }
  void tilt(float x) { game->input().setAcceleration({x, 0, 0}); }
  // Frames until `done` holds, at most `seconds`; false if it never did.
  template <class F>
  bool until(F done, double seconds) {
    for (long i = 0; i < static_cast<long>(seconds / kDt); ++i) {
      if (done()) return true;
      game->frames(1, kDt);
    }
    return done();
  }
  bool shownAtHome(const char* name) {
    Object* o = scene().find(name);
    return o && o->localPosition() == Vec3{0, 0, 0};
  }
};

TEST_F(TrainingRide, FromTheGarageOneHitOneTimeOutAndTheEndPanel) {
  start();
  click("gototestdrive2");  // PLAY: the world window
  if (button("closehint")) click("closehint");  // the first Play press's hint
  ASSERT_TRUE(shownAtHome("levelwindow"));
  click("moremodesbutton");  // the other modes' window
  ASSERT_TRUE(shownAtHome("modeswindow"));
  EXPECT_NE(text("trainingcardabout").find("15 seconds"), std::string::npos) << "the card says what it asks";
  click("trainingstart");
  EXPECT_EQ(store().getInt("maa"), training::kWorld);
  ASSERT_TRUE(shownAtHome("bikeselection"));
  click("ridebutton");
  game->frames(3);
  ASSERT_EQ(scene().id().index, 1);
  ASSERT_NE(drill(), nullptr) << "the training world keeps the drill";

  // The first training ride ever explains the drill; OK puts it away.
  Object* hint = scene().find("traininghintcard");
  ASSERT_NE(hint, nullptr);
  EXPECT_NE(text("body").find("15 seconds for each target"), std::string::npos);
  click("traininghintok");
  EXPECT_EQ(scene().findIncludingInactive("traininghintcard"), nullptr);

  // Into a wheelie and keep it there.
  game->frames(30);
  button("Accel")->pointerDown();
  tilt(-0.5f);
  game->seconds(1.0);
  tilt(-0.2f);
  ASSERT_TRUE(until([&] { return drill()->ready == 1; }, 6)) << "a target";
  ASSERT_NE(bike(), nullptr);
  const int target = drill()->targettricknumber;
  EXPECT_EQ(text("tracktarget"), training::targetText(target));
  game->frames(1);
  EXPECT_EQ(text("traininghowto"), "In a wheelie: " + training::buttonCaptions(target) + ", then hold it");
  ASSERT_GT(bike()->balance.Wheelie, 30) << "the trick buttons are up";
  for (char digit : trickSequence(target)->digits) tap(std::string("trick") + digit);
  ASSERT_EQ(bike()->trick.stunt, 1) << "the pose started";
  ASSERT_TRUE(until([&] { return drill()->tally.hits == 1; }, 3)) << "held to a hit";
  EXPECT_NE(std::string("Good! Nice! Yea! Cool! Wow!").find(text("tracktarget")), std::string::npos)
      << text("tracktarget");
  EXPECT_EQ(drill()->howmanytrick, 1);

  // Down again and let the next target run out.
  tilt(0);
  button("Accel")->pointerUp();
  ASSERT_TRUE(until([&] { return drill()->ready == 1; }, 3)) << "the next target two seconds after the hit";
  ASSERT_TRUE(until([&] { return drill()->tally.timeouts == 1; }, 15.2)) << "fifteen seconds";
  EXPECT_EQ(text("tracktarget2"), "Time is up!");
  EXPECT_EQ(text("tracktarget"), "");
  EXPECT_EQ(drill()->howmanytrick, 0);
  EXPECT_EQ(bike()->score.howmanytrick, 0);
  EXPECT_FALSE(bike()->drive.crash);

  click("trainingstop");
  ASSERT_TRUE(shownAtHome("trainingendpanel"));
  EXPECT_EQ(game->ctx().time.timeScale, 0) << "the ride holds still under the results";
  const std::string results = text("trainingresults");
  EXPECT_NE(results.find("Targets hit: 1\n"), std::string::npos) << results;
  EXPECT_NE(results.find("Time-outs: 1\n"), std::string::npos) << results;
  EXPECT_NE(results.find("Wrong tricks: 0\n"), std::string::npos) << results;

  // Again: the same training, without the hint this time; then back to the garage.
  click("trainingagain");
  game->frames(3);
  ASSERT_EQ(scene().id().index, 1);
  EXPECT_EQ(game->ctx().time.timeScale, 1);
  ASSERT_NE(drill(), nullptr);
  EXPECT_FALSE(scene().findIncludingInactive("traininghintcard")->activeSelf()) << "shown once ever";
  EXPECT_FALSE(shownAtHome("trainingendpanel"));
  click("trainingstop");
  click("traininggarage");
  game->frames(3);
  EXPECT_EQ(scene().id().index, 0);
  EXPECT_EQ(game->ctx().time.timeScale, 1);
}

// A fall ends the ride for good: two seconds later the drill's end panel tells how it went.
TEST_F(TrainingRide, AFallEndsTheTrainingOnItsEndPanel) {
  auto store = SaveStore::inMemory();
  store->setInt("maa", training::kWorld);
  store->setInt("tuto3cc", 1);
  game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
  game->ctx().log.setSink([](LogLevel, std::string_view) {});
  game->engine().loadNow({1, {}});
  ASSERT_TRUE(until([&] { return drill() && drill()->ready == 1; }, 6));
  scene().find("Player")->get<BikeAnimation>()->kaatuunytt();
  game->seconds(1.9);
  EXPECT_FALSE(shownAtHome("trainingendpanel")) << "the fall plays out first";
  game->seconds(0.2);
  ASSERT_TRUE(shownAtHome("trainingendpanel"));
  EXPECT_EQ(text("trainingendtitle"), "Crashed!");
  EXPECT_EQ(drill()->over, 1) << "no more targets";
  EXPECT_EQ(game->ctx().time.timeScale, 0);
}

}  // namespace
}  // namespace tg
