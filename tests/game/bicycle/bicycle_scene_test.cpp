// The bicycle's run events, controls and stunts on the shipped bicycle scene, driven by their
// operations rather than by riding.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/runner/game_runtime.h"
#include "engine/audio/audio_source.h"
#include "engine/content/resources.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/bicycle/bicycle_code.h"
#include "game/bicycle/control_hub.h"
#include "game/bicycle/keyboard_controls.h"
#include "game/bicycle/pedal_controls.h"
#include "tests/support/quiet_game.h"

namespace tg {
namespace {

// Tests call start first, then act on components directly and step the clock by frames or seconds
// before reading the result. The accessors look objects up by name on each call, so after a crash
// bike() gives null instead of a dangling pointer. controls() and menuShown() don't check for a
// missing object and need the bicycle scene loaded.
struct BicycleScene : ::testing::Test {
  std::unique_ptr<GameRuntime> game;

  // prepare runs after the default keys, so it can overwrite them, and before the game is built,
  // so the scene starts with its values. The store moves into the game; later reads go through
  // store(). Calling start again replaces the previous game, which lets a test loop over cases.
  void start(const std::function<void(SaveStore&)>& prepare = {}, SceneId id = {-1, "bicycle"}) {
    auto store = SaveStore::inMemory();
    testing::firstBicycle(*store);
    store->setInt("tuto1", 1);
    if (prepare) prepare(*store);
    game = testing::quietGame(std::move(store), id);
    game->frames(30);
  }
  Scene& scene() { return game->scene(); }
  SaveStore& store() { return game->ctx().store(); }
  bicycle_code* bike() {
    Object* o = scene().find("mopo");
    return o ? o->get<bicycle_code>() : nullptr;
  }
  keyboardControls* controls() { return scene().find("mobileControls")->get<keyboardControls>(); }
  // The hub's inputs, or NaN once it is gone.
  float hubValue(float controlHub::*field) {
    Object* o = scene().find("gameScenario");
    const controlHub* h = o ? o->get<controlHub>() : nullptr;
    return h ? h->*field : std::nanf("");
  }
  bool interactable(const char* name) {
    Object* o = scene().find(name);
    const Button* b = o ? o->get<Button>() : nullptr;
    return b && b->interactable;
  }
  // Inactive objects are searched too, and the placeholder keeps a missing label from passing as
  // an empty one.
  std::string text(const char* name) {
    Object* o = scene().findIncludingInactive(name);
    return o && o->get<Text>() ? o->get<Text>()->text : "<no text>";
  }
  // The menu counts as shown by where it stands, exactly at its local origin, and not by its
  // active state.
  bool menuShown() { return scene().find("menu")->localPosition() == Vec3{0, 0, 0}; }
  // A trigger volume of the given tag and name at the bicycle.
  Object* volume(const char* name, const char* tag) {
    Object* o = scene().create(name);
    o->setTag(tag);
    if (const bicycle_code* b = bike()) o->setPosition(b->object().position());
    return o;
  }
  // Hands the bicycle a hand-made hit, so no physics overlap is needed. The bicycle must still
  // exist, because bike() is dereferenced unchecked.
  void enter(Object* other) {
    TriggerHit hit;
    hit.other = refTo(other);
    hit.otherTag = other->tag();
    bike()->onTriggerEnter(hit);
  }
};

// World 0 reads myrecord, world 1 myrecord1 and world 5 myrecord2. Storing the value under just
// one key per case shows which key was read.
TEST_F(BicycleScene, RecordKeyFollowsTheStoredWorld) {
  const std::pair<int, const char*> worlds[] = {{0, "myrecord"}, {1, "myrecord1"}, {5, "myrecord2"}};
  for (auto [maa, key] : worlds) {
    start([&](SaveStore& s) {
      s.setInt("maa", maa);
      s.setFloat(key, 42.4f);
    });
    ASSERT_NE(bike(), nullptr);
    EXPECT_FLOAT_EQ(bike()->run.myrecord, 42.4f) << key;
    EXPECT_EQ(text("record"), "Record: 42m") << key;
    // A run of 50 beats the stored 42.4, and a Wheelie of 125 tips the bicycle over on the next
    // frame. The 0.1 tolerance leaves room for what that frame adds to mytime.
    bike()->run.mytime = 50;
    bike()->drive.Wheelie = 125;
    game->frames(1);
    EXPECT_NEAR(store().getFloat(key), 50, 0.1f) << "a loop-over stores a beaten record, " << key;
  }
}

TEST_F(BicycleScene, GodModeSurvivesALoopOverAndEndsAfterTwentySeconds) {
  start();
  bicycle_code* b = bike();
  b->power.godmode = 1;
  b->drive.Wheelie = 125;
  game->frames(1);
  // Comparing with the pointer taken before the loop-over proves that the same component lived on.
  // b stays usable until the second loop-over below.
  EXPECT_EQ(bike(), b) << "no crash";
  EXPECT_FLOAT_EQ(b->drive.Wheelie, 0);
  EXPECT_FALSE(menuShown());
  EXPECT_EQ(store().getInt("looprecord"), 1) << "the trophies count the loop-over";
  game->seconds(20.1);
  EXPECT_EQ(b->power.godmode, 0);
  b->drive.Wheelie = 125;
  game->frames(1);
  EXPECT_EQ(bike(), nullptr) << "without it the loop-over crashes";
  EXPECT_NE(scene().find("rigid_bike"), nullptr);
}

// The same collision is delivered twice and just the wheelie value differs: 5 passes over the
// lava, 1 ends the run. The exact threshold between them is not pinned here.
TEST_F(BicycleScene, LavaWithoutAWheelieStopsTheRunAndHoldsTime) {
  start();
  Collision c;
  c.otherTag = "lava";
  bike()->drive.Wheelie = 5;
  bike()->onCollisionStay(c);
  EXPECT_FALSE(menuShown()) << "over lava in a wheelie";
  bike()->drive.Wheelie = 1;
  bike()->onCollisionStay(c);
  EXPECT_TRUE(menuShown());
  EXPECT_EQ(text("menutext"), "Wheelie over lava!");
  EXPECT_EQ(game->ctx().time.timeScale, 0);
  EXPECT_EQ(bike()->run.ready, 0);
  // interactable() is also false for a missing object, so the button's presence is asserted first:
  // here it stays but is disabled.
  ASSERT_NE(scene().find("close"), nullptr);
  EXPECT_FALSE(interactable("close"));
}

TEST_F(BicycleScene, StuntTrackFinishAdvancesTheTrackOnce) {
  struct Case {
    int h, maxh, wantH, wantMax;
  };
  // On the furthest track both values advance (4, 4 to 5, 5). Replaying an earlier one moves just
  // the current track (2, 4 to 3, 4). At 99 the current track stays put while the maximum still
  // goes to 100.
  for (const Case c : {Case{4, 4, 5, 5}, Case{2, 4, 3, 4}, Case{99, 99, 99, 100}}) {
    start([&](SaveStore& s) {
      s.setInt("haasterata", c.h);
      s.setInt("maxhaasterata", c.maxh);
    });
    // The volume is Untagged, so the finish has to be recognised by its name.
    Object* goal = volume("haastemaali", "Untagged");
    enter(goal);
    enter(goal);  // a second touch of the same finish changes nothing
    EXPECT_EQ(store().getInt("haasterata"), c.wantH) << c.h;
    EXPECT_EQ(store().getInt("maxhaasterata"), c.wantMax) << c.h;
    EXPECT_EQ(text("menutext"), "Level Complete!");
    EXPECT_EQ(text("menurestarttext"), "Next level");
    EXPECT_TRUE(menuShown());
  }
}

TEST_F(BicycleScene, PlainFinishRemovesTheBicycleAndWritesNoProgress) {
  start();
  enter(volume("goal", "maali"));
  game->frames(1);
  EXPECT_TRUE(menuShown());
  EXPECT_EQ(scene().find("mopo"), nullptr);
  EXPECT_EQ(scene().find("close"), nullptr);
  EXPECT_EQ(scene().find("gameScenario"), nullptr);
  // hasKey tells a key that was never written from one holding 0.
  EXPECT_FALSE(store().hasKey("haasterata"));
}

TEST_F(BicycleScene, ACoinPickupPaysAndAnObstacleCrashes) {
  start([](SaveStore& s) { s.setInt("coins", 250); });
  enter(volume("coin", "item"));
  // A coin is worth 100, so 250 becomes 350. No frame runs before the checks, so the store and the
  // label must both be updated inside the trigger call.
  EXPECT_EQ(store().getInt("coins"), 350);
  EXPECT_EQ(text("coins"), "350");
  enter(volume("este", "este"));
  game->frames(1);
  EXPECT_EQ(bike(), nullptr) << "an obstacle crashes";
}

TEST_F(BicycleScene, ControlsBrakeOnlyWhenMovingJumpOnlyFromTheGroundSteerSnapsBack) {
  start();
  keyboardControls* k = controls();
  // The front spring comes back from the start's weakening within a second; then hold it still.
  game->seconds(1.5);
  // bikeSpeed is refreshed from the body by a frame, so the velocities are cleared first and one
  // frame is run before the brake is tried.
  bike()->body()->setVelocity({});
  bike()->body()->setAngularVelocity({});
  game->frames(1);
  ASSERT_FLOAT_EQ(bike()->drive.bikeSpeed, 0) << "standing";
  k->jarruu();
  EXPECT_EQ(k->jarruttaa, 0) << "standing still";
  k->leftii();
  game->frames(5);
  EXPECT_NEAR(hubValue(&controlHub::Horizontal), -0.5f, 1e-4f);
  // No frame follows this call, so the steering has to drop from -0.5 to 0 within it and not ease
  // back.
  k->eikaannyy();
  EXPECT_FLOAT_EQ(hubValue(&controlHub::Horizontal), 0);

  bicycle_code* b = bike();
  k->valmistautuuhyppyyn();
  game->frames(30);
  EXPECT_FLOAT_EQ(k->hyppyvoimaa, 50);
  // The bicycle is lifted clear after the jump has charged to 50. The frame lets the wheel notice
  // that it has lost contact, which the grounded assertion then confirms.
  b->object().setPosition(b->object().position() + Vec3{0, 3, 0});
  game->frames(1);
  const WheelCollider* rear = b->coll_rearWheel.get();
  ASSERT_NE(rear, nullptr);
  ASSERT_FALSE(rear->isGrounded());
  // Gravity can only lower this speed during the next frame, so a rise of 0.1 or more would mean
  // that the jump pushed in mid-air.
  const float vy = b->body()->velocity().y;
  k->hyppyvalmis();
  game->frames(1);
  EXPECT_FLOAT_EQ(k->hyppyvoimaa, 0);
  EXPECT_LT(b->body()->velocity().y, vy + 0.1f) << "released in the air: no push";

  // Two pedal buttons: letting one go while the other is held keeps pedalling.
  k->poljetaan(60);
  k->poljetaan(130);
  k->eipoljeta(60);
  game->seconds(0.25);  // the Stick measures its turning every 0.1 s
  EXPECT_FLOAT_EQ(hubValue(&controlHub::Vertical), 1.2f);
  k->eipoljeta(130);
  game->seconds(0.25);
  EXPECT_FLOAT_EQ(hubValue(&controlHub::Vertical), 0) << "the Stick stands";
}

// The flips start at 0 and 0.5 s. At 1.5 s the flag is still on; by 1.8 s the first has ended and
// cleared the flags both share, though the second runs on until some time after 2 s. At 2.4 s both
// have been counted.
TEST_F(BicycleScene, TwoBackFlipsOverlapAndTheFirstEndClearsTheFlag) {
  start();
  pedalControls* p = scene().find("bicycle_pedals")->get<pedalControls>();
  ASSERT_EQ(p->ready, 1);
  p->stuntnumero(0);
  game->seconds(0.5);
  p->stuntnumero(0);
  game->seconds(1.0);
  EXPECT_TRUE(p->flags.stuntIsOn);
  game->seconds(0.3);  // 1.8 s after the first
  EXPECT_FALSE(p->flags.stuntIsOn) << "the second flip is still running";
  EXPECT_FALSE(p->flags.inStunt);
  EXPECT_EQ(store().getInt("fliprecord"), 1) << "the trophies count a back flip once it ends";
  game->seconds(0.6);
  EXPECT_EQ(store().getInt("fliprecord"), 2);
}

TEST_F(BicycleScene, NoRiderNoDriveWithoutTheListsValues) {
  start([](SaveStore& s) {
    s.setInt("speed", 0);
    // Index 12 is outside the bicycles, yet the scene must still provide one to ride. The zero
    // speed then leaves pedalling without any effect.
    s.setInt("mopo", 12);
  });
  ASSERT_NE(bike(), nullptr) << "a motorbike index rides the first bicycle";
  controls()->poljetaan(130);
  game->seconds(1);
  EXPECT_FLOAT_EQ(bike()->drive.bikeSpeed, 0) << "no drive strength stored";
}

TEST_F(BicycleScene, InTheGarageTheCrankDoesNothing) {
  // The garage is loaded by scene index, with no extra store values. The bicycle shown there is
  // instantiated by hand, and after two frames its crank object remains but no longer carries
  // pedalControls.
  start({}, {0, {}});
  Object* shown = game->ctx().resources().instantiate(scene(), "mopo0", {});
  game->frames(2);
  EXPECT_EQ(shown->findDescendant("bicycle_pedals")->get<pedalControls>(), nullptr);
}

TEST_F(BicycleScene, PedallingAndFreewheelingSoundAndFallSilentAtAStandstill) {
  start();
  AudioSource* a = scene().find("sound1")->get<AudioSource>();
  controls()->poljetaan(60);
  game->seconds(1);
  EXPECT_EQ(a->clip().name, "cycle_pedal");
  EXPECT_TRUE(a->isPlaying());
  // The pedalling volume rises with speed from a base of 0.6: a bikeSpeed of 10 gives 0.7. The
  // tolerance of 0.02 allows the speed to be off by 2.
  EXPECT_NEAR(a->volume(), bike()->drive.bikeSpeed * 0.01f + 0.6f, 0.02f);
  controls()->eipoljeta(60);
  game->seconds(1);
  EXPECT_EQ(a->clip().name, "cycle_freewheel") << "coasting";
  // Stopping the body by hand avoids waiting for the bicycle to coast down.
  bike()->body()->setVelocity({});
  game->frames(2);
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(BicycleScene, StandingCranksStayStillWhileTheRiderFollowsTheSteering) {
  start();
  Object* crank = scene().find("bicycle_pedals");
  Object* rider = scene().find("char_anim");
  ASSERT_NE(crank, nullptr);
  ASSERT_NE(rider, nullptr);
  const Quat at = crank->localRotation();
  controls()->leftii();
  // Steering reached -0.5 after five frames in the controls test; at that rate the full lock of -2
  // takes 20, so 25 frames leave a margin. The rider's sway is then -2 / 10 = -0.2.
  game->frames(25);
  EXPECT_EQ(crank->localRotation(), at) << "no pedalling, no run-on";
  EXPECT_NEAR(rider->localPosition().x, -0.2f, 1e-4f) << "full lock left sways the rider by H / 10";
}

TEST_F(BicycleScene, BeatingAStoredRecordOverTenMetresSaysSoOnce) {
  start([](SaveStore& s) { s.setFloat("myrecord", 12); });
  bicycle_code* b = bike();
  // Distances of 11, 12.5 and 14 against a record of 12 stay below it, pass it, and pass it again.
  // The last step would add a second notice if sanoirecord did not hold it back.
  b->run.mytime = 11;
  game->frames(1);
  EXPECT_EQ(b->run.sanoirecord, 0) << "not beaten yet";
  b->run.mytime = 12.5f;
  game->frames(1);
  EXPECT_EQ(b->run.sanoirecord, 1);
  b->run.mytime = 14;
  game->frames(1);
  int shown = 0;
  scene().forEachObject([&](Object* o) {
    // The name alone is not enough, since the notice is told apart by its text.
    if (o->name() == "coinprefab")
      if (const Text* t = o->getInChildren<Text>(true); t && t->text == "New record!") ++shown;
  });
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace tg
