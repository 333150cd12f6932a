// The shipped bicycle, ridden for real: from the garage's rider panel into the bicycle scene,
// a wheelie held past its first milestone by a finger on the pedal buttons, a loop-over that
// ends on the failure panel, and a back flip off a charged jump that lands.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/runner/game_runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/bicycle/bicycle_code.h"
#include "game/bicycle/keyboard_controls.h"
#include "game/bicycle/pedal_controls.h"
#include "tests/support/scene_buttons.h"
#include "tests/support/quiet_game.h"

namespace tg {
namespace {

// Plays the bicycle by holding and releasing its on-screen buttons frame by frame, then reads the
// outcome from the riding components, the labels and the store. Tests enter through the garage, by
// scene name or by scene number, with the store prepared before the game takes it over. The lookup
// of the rider doubles as the crash signal: it turns null once the ridden object is gone, so loops
// check it before using a kept pointer. Speed is built up first in each ride, because the wheelie,
// the loop-over and the jump all start from a rolling bicycle.
struct BicycleRide : ::testing::Test {
  std::unique_ptr<GameRuntime> game;

  void start(SceneId first) {
    auto store = SaveStore::inMemory();
    testing::firstBicycle(*store);
    game = testing::quietGame(std::move(store), first);
    game->frames(2);
  }
  Scene& scene() { return game->scene(); }
  SaveStore& store() { return game->ctx().store(); }
  Button* button(const char* name) { return testing::buttonIn(scene(), name); }
  void click(const char* name) {
    testing::clickIn(scene(), name);
    game->frames(2);
  }
  void hold(const char* name, bool down) { testing::holdIn(scene(), name, down); }
  // Null when there is no "mopo" in the scene or it has lost its controller, which is what a crash
  // looks like from here.
  bicycle_code* bike() {
    Object* o = scene().find("mopo");
    return o ? o->get<bicycle_code>() : nullptr;
  }
  std::string text(const char* name) { return testing::textIn(scene(), name); }
  void seconds(double s) { game->seconds(s); }
  // Up to the speed where the pedal lifts the front.
  void rollTo(float kmh) {
    hold("pedaleasy", true);
    // Gives up quietly after 600 frames, or at once if the rider is gone; the pedal is let go in
    // either case. The checks that follow in the test decide whether the speed was enough.
    for (int i = 0; i < 600; ++i) {
      const bicycle_code* b = bike();
      if (!b || b->drive.bikeSpeed >= kmh) break;
      game->frames(1);
    }
    hold("pedaleasy", false);
  }
};

TEST_F(BicycleRide, FromTheGarageAWheeliePastTwentyFiveMetresThrowsBoostsAndSetsTheRecord) {
  start({0, {}});
  click("openhelmetmenu");
  click("bicycle1");
  click("bicyclestart");
  game->frames(3);
  ASSERT_EQ(scene().id().name, "bicycle");
  EXPECT_EQ(store().getInt("mopo"), 1);
  game->frames(40);
  bicycle_code* b = bike();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->drive.speedarvo, 24 * 20) << "the list button's drive strength";
  EXPECT_EQ(b->drive.wheeliearvo, 33);
  EXPECT_EQ(store().getInt("tuto1"), 1) << "first-ride hint shown once";

  rollTo(18);
  // A finger balancing on the pedals: hard pedalling lifts, easy pedalling lets it sink.
  int frames = 0;
  while (b->run.extracoins == 0 && frames++ < 60 * 20) {
    // A simple two-way balance around 45: at 44 the hard pedal goes down and the easy one up, at
    // 46 the reverse. Exactly one of them is held in each frame.
    const bool lift = b->drive.Wheelie < 45;
    hold("Accel", lift);
    hold("pedaleasy", !lift);
    game->frames(1);
    // Ends the test before `b` is read again, should the rider have crashed and its component be
    // gone.
    ASSERT_EQ(bike(), b) << "the rider stayed up, frame " << frames;
  }
  ASSERT_EQ(b->run.extracoins, 1) << "first milestone";
  EXPECT_GT(b->run.mytime, 25);
  // With the first milestone passed, the labels already announce the next one, 50 metres for 2.
  EXPECT_EQ(text("coins2"), "50m");
  EXPECT_EQ(text("coins2a"), "/    2");
  game->frames(2);
  EXPECT_NE(scene().find("boost0liikkuva"), nullptr) << "one flying boost thrown ahead";

  hold("Accel", false);
  hold("pedaleasy", false);
  // Read before the front comes down, because closing the wheelie sets the distance back to 0. The
  // ride may add some metres while sinking, hence the record is at least this much.
  const float metres = b->run.mytime;
  for (int i = 0; i < 240 && b->drive.Wheelie > 1; ++i) game->frames(1);
  game->frames(2);
  EXPECT_EQ(b->run.mytime, 0) << "the wheelie closed";
  EXPECT_GE(store().getFloat("myrecord"), metres) << "world 0 keeps its record under myrecord";
  // The label shows whole metres, rounded to the nearest: a record of 27.6 reads "Record: 28m".
  EXPECT_EQ(text("record"), "Record: " + std::to_string(static_cast<int>(std::lround(b->run.myrecord))) + "m");
  EXPECT_EQ(text("coins2"), "25m");
}

TEST_F(BicycleRide, ALoopOverCrashesOntoTheFailurePanelThatHoldsTimeAndLeadsToTheGarage) {
  start({-1, "bicycle"});
  game->frames(40);
  rollTo(15);
  hold("Accel", true);
  // Hard pedalling without any balancing carries the front over; the loop ends when the rider can
  // no longer be found.
  for (int i = 0; i < 600 && bike(); ++i) game->frames(1);
  ASSERT_EQ(bike(), nullptr) << "looped over";
  // The crashed bicycle is found under another name, which is why looking for "mopo" now gives
  // nothing.
  Object* wreck = scene().find("rigid_bike");
  ASSERT_NE(wreck, nullptr);
  EXPECT_EQ(text("menutext"), "Crashed!\n\nTry again!?");
  EXPECT_EQ(scene().find("gameScenario"), nullptr);
  EXPECT_EQ(scene().find("close"), nullptr) << "nothing to resume";
  seconds(2.2);
  EXPECT_EQ(scene().find("menu")->localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(game->ctx().time.timeScale, 0);
  EXPECT_EQ(wreck->get<bicycle_code>(), nullptr) << "the controller is gone";
  click("garagebutton");
  game->frames(3);
  EXPECT_EQ(scene().id().index, 0);
  // The panel had stopped time, so leaving through it has to start time again for the garage.
  EXPECT_EQ(game->ctx().time.timeScale, 1);
}

TEST_F(BicycleRide, ABackFlipOffAChargedJumpTurnsRoundAndLands) {
  start({-1, "bicycle"});
  game->frames(40);
  rollTo(16);
  hold("jumpbutton", true);
  seconds(0.5);
  EXPECT_FLOAT_EQ(scene().find("mobileControls")->get<keyboardControls>()->hyppyvoimaa, 50);
  // Letting go releases the charged jump, and the frame after it comes before the trick so that
  // the flip begins from the jump.
  hold("jumpbutton", false);
  game->frames(1);
  click("trick0");
  bicycle_code* b = bike();
  ASSERT_NE(b, nullptr);
  Object* pedals = scene().find("bicycle_pedals");
  ASSERT_NE(pedals, nullptr);
  const pedalControls* stunt = pedals->get<pedalControls>();
  ASSERT_NE(stunt, nullptr);
  EXPECT_TRUE(stunt->flags.stuntIsOn);
  // Count the turn about the bike's own x axis as it goes.
  float turned = 0;
  for (int i = 0; i < 180; ++i) {
    game->frames(1);
    // Turning speed times the 0.02 s frame gives radians. The sum ignores direction and axis, so
    // it measures how much the bicycle turned in total; a full turn is about 6.28. The 180 frames
    // last 3.6 s, well beyond the stunt itself.
    turned += b->body()->angularVelocity().length() * 0.02f;
  }
  EXPECT_FALSE(stunt->flags.stuntIsOn) << "ended after 1.7 s";
  EXPECT_GT(turned, 5.5f) << "most of a full turn (radians)";
  seconds(2);
  ASSERT_EQ(bike(), b) << "landed without a crash";
  const Vec3 e = b->object().eulerAngles();
  // Angles wrap at 360, so the distance from upright is taken the shorter way round: 350 counts as
  // 10 degrees, just as 10 does.
  EXPECT_LT(std::min(e.x, 360 - e.x), 15) << "back on both wheels";
  EXPECT_LT(std::min(e.z, 360 - e.z), 15);
}

TEST_F(BicycleRide, InTheMultiRiderSceneALoopOverStopsTheRidersAndTheGarageButtonLeadsToSceneFive) {
  start({6, {}});
  game->frames(40);
  // The scene is the bicycle race: its countdown lets the held bicycles go.
  click("racestartbutton");
  // Lets the countdown run out before riding, since the bicycles are held until then.
  game->seconds(6.6);
  std::vector<bicycle_code*> riders;
  for (const char* name : {"mopo", "rider2", "rider3"}) {
    Object* o = scene().find(name);
    ASSERT_NE(o, nullptr) << name;
    riders.push_back(o->get<bicycle_code>());
    EXPECT_EQ(riders.back()->run.ismultiplayer, 1) << name;
  }
  pedalControls* crank = scene().find("bicycle_pedals")->get<pedalControls>();
  EXPECT_EQ(crank->ismultiplayer, 1);
  const Quat crankAt = crank->object().localRotation();
  rollTo(15);
  EXPECT_NE(crank->object().localRotation(), crankAt) << "the crank turns with the followed rider";
  hold("Accel", true);
  bool stopped = false;
  for (int i = 0; i < 600 && !stopped; ++i) {
    game->frames(1);
    // An ordinary wheelie that closes resets its distance to 0. A front at 0 with distance still
    // on the counter, and almost no speed, therefore marks the loop-over that was stopped in
    // place.
    stopped = riders[0]->drive.Wheelie == 0 && riders[0]->run.mytime > 0 && riders[0]->drive.bikeSpeed < 1;
  }
  EXPECT_TRUE(stopped) << "looped over and held still";
  for (bicycle_code* r : riders) EXPECT_FALSE(r->drive.crashed);
  EXPECT_NE(scene().find("gameScenario"), nullptr) << "nobody crashed";
  hold("Accel", false);
  // Time is set running and the menu put in place by hand, so that the garage button can be used
  // and its delay can elapse.
  game->ctx().time.timeScale = 1;
  scene().find("menu")->setLocalPosition({0, 0, 0});
  click("garagebutton");
  // The two waits bracket the delay: nothing yet after 3.5 s, and the change is done by 4.5 s.
  game->seconds(3.5);
  EXPECT_EQ(scene().id().index, 6) << "still waiting";
  game->seconds(1);
  EXPECT_EQ(scene().id().index, 5);
}

}  // namespace
}  // namespace tg
