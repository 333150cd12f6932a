/*
 * Checks that pausing freezes a running ride and that resuming restores it. The riding scene gets
 * one extra button whose menu component has number 11; its show operation pauses and its hide
 * operation resumes. The tests bring the bike into a known state, pause, let steps pass, resume,
 * and compare the bike's fields, its body, the sound volumes and the time scale.
 */
#include <gtest/gtest.h>

#include "../riding/ride_test.h"
#include "engine/audio/audio_source.h"
#include "engine/core/context.h"
#include "game/riding/sound_effects.h"
#include "game/shell/showoptions2.h"

namespace tg {
namespace {

struct RidePauseTest : testing::RideTest {
  RidePauseTest() {
    content.scene("1", testing::ridingScene(
                           R"(, {"name": "pausebutton", "components": [{"type": "showoptions2", "shownumber": 11}]})"));
  }
  void pause() { call("showopti"); }
  void resume() { call("hideoptions"); }
  // A failed ASSERT only leaves this helper, so the calling test goes on to its own checks.
  void call(const char* op) { ASSERT_TRUE(game->registry().call(*find("pausebutton")->get<showoptions2>(), op)); }
  float volume(const char* name) { return find(name)->get<AudioSource>()->volume(); }
  float timeScale() { return game->ctx().time.timeScale; }
  Vec3 pausedVelocity;
  // Throttle and a back tilt until the front wheel is well up.
  void liftFront() {
    // The loop is limited to 200 steps so that a bike that never lifts fails the ASSERT below
    // instead of hanging the test.
    hold("Accel");
    roll(40);
    tilt(0.6f);
    for (int i = 0; i < 200 && bike().balance.Wheelie < 20; ++i) steps(1);
    ASSERT_GT(bike().balance.Wheelie, 20.0f);
  }
};

TEST_F(RidePauseTest, PauseFreezesTheRideAndResumeGivesItBack) {
  ride({}, [](SaveStore& s) { s.setInt("mopo", 12); });  // the turbo bike keeps its whistle
  ASSERT_EQ(find("sound4")->get<turbosound>()->ready, 1);
  liftFront();
  BikeControl& b = bike();
  const float wheelie = b.balance.Wheelie;

  // The velocity has to be read before the pause, as the body is kinematic from then on.
  pausedVelocity = body().velocity();
  pause();
  EXPECT_EQ(find("gamemenu")->localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(volume("sound4"), 0.0f);
  EXPECT_EQ(find("sound4")->get<turbosound>()->ready, 0);
  // The pause keeps the wheelie angle in wheelieoli. That copy is what lets the resume undo the
  // zero written to Wheelie further down.
  EXPECT_EQ(b.balance.wheelieoli, wheelie);
  EXPECT_EQ(b.ride.ready, 0);
  EXPECT_EQ(b.balance.olipaussil, 1);
  EXPECT_EQ(b.drive.accelFwd, 0.0f);
  EXPECT_FALSE(mopo().child(0)->activeSelf());
  EXPECT_FALSE(b.enabled());
  EXPECT_TRUE(body().isKinematic());
  EXPECT_EQ(volume("sound1"), 0.0f);
  EXPECT_EQ(timeScale(), 0.0f);

  const Vec3 where = mopo().position();
  const Vec3 velocity = pausedVelocity;
  steps(150);  // three seconds of real time
  EXPECT_EQ(mopo().position(), where) << "the ride stays where it was";
  b.balance.Wheelie = 0;  // whatever happened to the angle meanwhile

  resume();
  EXPECT_EQ(find("gamemenu")->localPosition(), Vec3(9990, 0, 0));
  EXPECT_FLOAT_EQ(volume("sound4"), 0.2f);
  EXPECT_EQ(find("sound4")->get<turbosound>()->ready, 1);
  EXPECT_TRUE(b.enabled());
  EXPECT_FALSE(body().isKinematic());
  EXPECT_TRUE(mopo().child(0)->activeSelf());
  EXPECT_EQ(b.ride.ready, 1);
  EXPECT_EQ(b.balance.Wheelie, wheelie) << "the wheelie comes back as it was";
  EXPECT_EQ(volume("sound1"), 1.0f);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(body().velocity(), velocity) << "at the speed it was paused at";
  steps(5);
  EXPECT_NE(mopo().position(), where) << "the ride goes on";
}

// Without "sound4" in the scene, both operations must skip the whistle and still carry out the
// steps that follow.
TEST_F(RidePauseTest, PauseAndResumeRunWithoutTheTurboWhistle) {
  ride();  // any bike but the turbo one goes without the whistle
  ASSERT_EQ(find("sound4"), nullptr);
  pause();
  EXPECT_FALSE(bike().enabled());
  EXPECT_TRUE(body().isKinematic());
  EXPECT_EQ(volume("sound1"), 0.0f);
  EXPECT_EQ(timeScale(), 0.0f);
  resume();
  EXPECT_TRUE(bike().enabled());
  EXPECT_EQ(bike().ride.ready, 1);
  EXPECT_EQ(volume("sound1"), 1.0f);
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(RidePauseTest, TailScrapeWaitsFourSecondsAfterAResume) {
  ride();
  BikeControl& b = bike();
  // An angle of 110 stays under the maximum of 120, so the only thing left to end the ride is the
  // tail scrape.
  b.bikeSetting.maxWheelie = 120;
  b.balance.keulii = 1;  // the wheelie stays where it is
  b.balance.Wheelie = 110;
  pause();
  // 300 steps are six seconds, longer than the grace itself, so a grace counted during the pause
  // would already be over at the resume.
  steps(300);  // a long pause does not use up the grace
  resume();
  EXPECT_EQ(b.balance.Wheelie, 110.0f);
  steps(200);
  EXPECT_EQ(b.balance.tailsoi, 0) << "four seconds of grace after the resume";
  EXPECT_FALSE(b.drive.crash);
  // 200 steps bring the four seconds of grace to their end, and 32 more, or 0.64 seconds, leave
  // room for the scrape to register.
  steps(32);
  EXPECT_EQ(b.balance.olipaussil, 0);
  EXPECT_TRUE(b.drive.crash) << "then the tail scrape ends the ride as always";
}

// A ready of 0 before the pause means there is no ride to freeze. The bike is left alone while the
// time scale still goes to 0 and back.
TEST_F(RidePauseTest, AResumeDoesNotBringAFinishedRideBack) {
  ride();
  BikeControl& b = bike();
  b.ride.ready = 0;  // as a crash or a won level leaves it
  pause();
  EXPECT_TRUE(b.enabled()) << "nothing to freeze";
  EXPECT_EQ(b.balance.olipaussil, 0);
  EXPECT_EQ(timeScale(), 0.0f);
  resume();
  EXPECT_EQ(b.ride.ready, 0) << "the ride stays over";
  EXPECT_FALSE(body().isKinematic());
  EXPECT_EQ(timeScale(), 1.0f);
}

// The menu panel and the time scale must not depend on finding a bike.
TEST_F(RidePauseTest, PauseWithoutABikeStillFreezesTheScene) {
  start([](SaveStore& s) { s.setInt("mopo", 14); });  // the test drive's bike index spawns no motorbike
  pause();
  EXPECT_EQ(find("gamemenu")->localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(timeScale(), 0.0f);
  resume();
  EXPECT_EQ(timeScale(), 1.0f);
}

}  // namespace
}  // namespace tg
