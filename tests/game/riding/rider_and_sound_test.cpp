/*
 * Checks the rider and the sounds around the bike: falling and finishing, limb targets, engine and
 * turbo sound, the exhaust pop, the helmet choice and bike colours. A test seeds the save store,
 * starts the fixture scene, and then either runs frames or calls a component's method directly
 * after setting the drive values it reads. Direct calls keep the physics from changing those
 * values first. Results are read from scene objects, audio sources and the list of playing voices.
 * Timed checks rely on a physics step of 0.02 s.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "engine/store/keys.h"
#include "game/garage/savehelmet.h"
#include "game/riding/bike_animation.h"
#include "game/riding/bike_control.h"
#include "game/riding/bike_readers.h"
#include "game/riding/bikespawn.h"
#include "game/riding/sound_effects.h"
#include "riding_fixture.h"

namespace tg {
namespace {

// The accessors search the current scene on each call. A test that calls start() again gets a new
// game, so it must fetch the bike, rider and sources anew instead of keeping earlier references.
struct RiderTest : ::testing::Test, testing::RidingFixture {
  BikeControl& bike() { return *scene().find("mopo")->get<BikeControl>(); }
  BikeAnimation& rider() { return *find("Player")->get<BikeAnimation>(); }
  AudioSource& source(const char* name) { return *find(name)->get<AudioSource>(); }
  // Counts playing voices whose clip is one of the given names, which lets a test accept a
  // randomly or otherwise chosen clip from a group while still requiring exactly one.
  int voicesOf(std::initializer_list<const char*> clips) {
    auto v = game->audio().voices();
    return static_cast<int>(std::count_if(v.begin(), v.end(), [&](const VoiceInfo& i) {
      return std::find_if(clips.begin(), clips.end(), [&](const char* c) { return i.clip == c; }) != clips.end();
    }));
  }
  void ride() {
    start([](SaveStore& s) { s.setInt("maa", 5); });
    game->seconds(1.2);  // parts found, bike settled
  }
};

TEST_F(RiderTest, AFallDetachesTheRiderPushesItAlongTheViewAndOpensTheMenuOnce) {
  ride();
  bike().drive.speed = 100;
  Object* pelvis = find(" Pelvis");
  rider().kaatuunytt();
  EXPECT_EQ(find("Player")->parent(), nullptr) << "the rider leaves the bike";
  EXPECT_FALSE(pelvis->get<Rigidbody>()->isKinematic()) << "ragdoll on";
  EXPECT_FALSE(find("Player")->get<Animator>()->enabled());
  EXPECT_TRUE(bike().drive.crash);
  EXPECT_EQ(bike().ride.ready, 0);
  EXPECT_EQ(find("gamemenu")->localPosition(), Vec3(0, 0, 0));
  // Child 0 of the menu is "resume". It is moved off-screen although the menu itself opens,
  // because a crashed ride can't be resumed.
  EXPECT_EQ(find("gamemenu")->child(0)->localPosition().x, 9990.0f);
  EXPECT_EQ(source("Low").volume(), 0.0f);
  EXPECT_EQ(source("High").volume(), 0.0f);
  EXPECT_EQ(source("sound1").volume(), 0.0f) << "a crash silences the effects player";
  EXPECT_TRUE(source("CrashSound").isPlaying());
  // The push becomes velocity only in a physics step: 50000 x 0.02 / 100 = 10 m/s. It shows up in
  // z, the view direction, and not in x, the direction of the road.
  game->frames(1);
  // 50000 N on a 100 kg body for one 0.02 s step.
  Vec3 v = pelvis->get<Rigidbody>()->velocity();
  EXPECT_NEAR(v.z, 10.0f, 1.0f);
  EXPECT_NEAR(v.x, 0.0f, 0.5f);

  // Puts back by hand two things the first fall changed. If the second call ran the fall again,
  // the volume would drop to 0 and the menu would return to the origin.
  source("sound1").setVolume(1);
  find("gamemenu")->setLocalPosition({9990, 0, 0});
  rider().kaatuunytt();
  EXPECT_EQ(source("sound1").volume(), 1.0f) << "a second fall changes nothing more";
  EXPECT_EQ(find("gamemenu")->localPosition().x, 9990.0f);
}

// A finish opens the same menu as a fall but leaves the effects player audible, since the fanfare
// has to be heard. Just one of the four fanfares may play.
TEST_F(RiderTest, AFinishKeepsTheEffectsPlayerAndPlaysAFanfare) {
  ride();
  rider().maaliin1();
  EXPECT_EQ(rider().isgoal, 1);
  EXPECT_EQ(source("sound1").volume(), 1.0f);
  EXPECT_EQ(voicesOf({"fanfare", "fanfare2", "fanfare3", "fanfare4"}), 1);
  EXPECT_FALSE(source("CrashSound").isPlaying());
  EXPECT_EQ(find("gamemenu")->localPosition(), Vec3(0, 0, 0));
}

TEST_F(RiderTest, TheRagdollRestsThenTheRiderIsResetButStaysOff) {
  ride();
  rider().kaatuunytt();
  find("Player")->setPosition({50, 1, 50});  // thrown far from the bike's rest pose
  Vec3 lying = find("Player")->position();
  // The two waits bracket the rest time: at 4.9 s the pelvis is still simulated, at 5.1 s it is
  // kinematic again. The last second then shows that resetting the bike doesn't drag the detached
  // rider back to it.
  game->seconds(4.9);
  EXPECT_FALSE(find(" Pelvis")->get<Rigidbody>()->isKinematic());
  game->seconds(0.2);
  EXPECT_TRUE(find(" Pelvis")->get<Rigidbody>()->isKinematic()) << "after RestTime the ragdoll is off";
  EXPECT_FALSE(bike().drive.crash) << "the bike was set upright";
  EXPECT_EQ(find("Player")->parent(), nullptr);
  game->seconds(1.0);
  EXPECT_LT(distance(find("Player")->position(), lying), 3.0f) << "the fallen rider is not pulled away";
}

TEST_F(RiderTest, HandsFollowTheGripsAndTheLeftFootOnlyAboveThirty) {
  ride();
  Animator& a = *find("Player")->get<Animator>();
  // The speeds lie on either side of 30. Only the left foot's weight changes, from 0 at speed 10
  // to 1 at speed 40; the left hand and right foot stay at 1 in both rows.
  for (auto [speed, leftFoot] : {std::pair{10.0f, 0.0f}, std::pair{40.0f, 1.0f}}) {
    SCOPED_TRACE(speed);
    bike().drive.speed = speed;
    rider().onAnimatorIK(a);
    EXPECT_EQ(a.getIKPositionWeight(IkGoal::LeftHand), 1.0f);
    EXPECT_EQ(a.getIKPositionWeight(IkGoal::RightFoot), 1.0f);
    EXPECT_EQ(a.getIKPositionWeight(IkGoal::LeftFoot), leftFoot);
  }
  rider().ikActive = false;
  rider().onAnimatorIK(a);
  EXPECT_EQ(a.getIKPositionWeight(IkGoal::RightHand), 0.0f);
}

TEST_F(RiderTest, EnginePitchFollowsRevsAndTheBikesFactor) {
  start([](SaveStore& s) {
    s.setInt("maa", 5);
    s.setInt("mopo", 1);  // factor 1.6
  });
  BikeControl& b = bike();
  b.drive.motorRPM = 4000;
  auto* sound = b.object().get<BikeEngineSound>();
  ASSERT_NE(sound, nullptr) << "the controller adds its engine sound";
  sound->step(b);
  // Bike 1 multiplies by 1.6, so 4000 rpm amounts to 2.2 before the factor: 2.2 x 1.6 = 3.52.
  EXPECT_NEAR(b.drive.Pitch, 3.52f, 1e-4f);
  start([](SaveStore& s) { s.setInt("maa", 5); });  // bike 0, factor 1
  BikeControl& idle = bike();
  idle.drive.motorRPM = 0;  // standing still, below idle
  AudioSource& idleLayer = *idle.bikeSounds.IdleEngine;
  idleLayer.setVolume(0.2f);
  auto* idleSound = idle.object().get<BikeEngineSound>();
  ASSERT_NE(idleSound, nullptr);
  idleSound->step(idle);
  EXPECT_EQ(idle.drive.Pitch, 1.0f);
  // One step moves the volume a tenth of the way to its target, so 0.2 heads for 0.8 and lands on
  // 0.26 instead of jumping.
  EXPECT_NEAR(idleLayer.volume(), 0.2f + (0.8f - 0.2f) * 0.1f, 1e-5f) << "idle target 1.8 - 1";
}

TEST_F(RiderTest, TurboBlowsOffOnlyAfterTwoStepsOfBoost) {
  start([](SaveStore& s) {
    s.setInt("maa", 5);
    s.setInt("mopo", 12);
  });
  game->seconds(1.1);
  turbosound& turbo = *find("sound4")->get<turbosound>();
  ASSERT_EQ(turbo.ready, 1);
  // Boost needs revs and throttle together. The first lift comes after a single boosted frame and
  // must stay silent.
  BikeControl& b = bike();
  b.drive.motorRPM = 3000;
  b.drive.accelFwd = 1;
  game->frames(1);
  b.drive.accelFwd = 0;
  game->frames(1);
  EXPECT_EQ(voicesOf({"blowoff"}), 0) << "one step of boost";
  EXPECT_EQ(b.drive.paukkui, 0);
  b.drive.accelFwd = 1;
  game->frames(2);
  // The short lift didn't clear the count, so 1 + 2 boosted frames give 3 and a whistle pitch of
  // 0.515. The next lift fires the blow-off and sets the count to 0.
  EXPECT_EQ(turbo.laskuri, 3);
  EXPECT_NEAR(source("sound4").pitch(), 0.5f + 3 * 0.005f, 1e-5f);
  b.drive.accelFwd = 0;
  game->frames(1);
  EXPECT_EQ(voicesOf({"blowoff"}), 1);
  EXPECT_EQ(b.drive.paukkui, 1) << "the turbo flame shows";
  EXPECT_TRUE(find("flame")->activeSelf());
  EXPECT_EQ(turbo.laskuri, 0);

  start([](SaveStore& s) { s.setInt("maa", 5); });
  EXPECT_EQ(scene().find("sound4"), nullptr) << "no whistle on other bikes";
}

TEST_F(RiderTest, ScrapeSoundDoesNotRestartWhilePlayingAndFlameWaitsSixSeconds) {
  ride();
  sound1& fx = *find("sound1")->get<sound1>();
  fx.soitalicence2();
  game->frames(5);
  // The playback position after five frames is the reference: a restarted clip would be back at
  // the beginning and report a smaller time.
  double t = game->audio().voices().front().time;
  fx.soitalicence2();
  EXPECT_EQ(voicesOf({"plate_scrape2"}), 1);
  EXPECT_GE(game->audio().voices().front().time, t) << "not restarted";

  BikeControl& b = bike();
  b.drive.speed = 30;
  b.drive.motorRPM = 3500;
  b.paukkuu();
  EXPECT_EQ(b.drive.paukkui, 1);
  // 300 frames of 0.02 s are exactly 6 s and the flag still holds; two more frames take it past
  // the limit.
  game->frames(300);
  EXPECT_EQ(b.drive.paukkui, 1);
  game->frames(2);
  EXPECT_EQ(b.drive.paukkui, 0) << "a new pop at most every 6 seconds";
}

TEST_F(RiderTest, HelmetShapeAndMaterialsFollowTheStoredChoice) {
  struct Row {
    int helmet;
    int shape;  // active child of " Head"
  };
  // The stored number picks the materials directly, while the head shape covers a range of
  // numbers: helmet 5 uses materials 5 on shape 2. Shape 0 is the bare head and has no helmet
  // renderer to check.
  for (Row r : {Row{0, 0}, Row{2, 1}, Row{5, 2}, Row{8, 3}}) {
    SCOPED_TRACE(r.helmet);
    start([&](SaveStore& s) {
      s.setInt("maa", 5);
      s.setInt("helmet", r.helmet);
    });
    game->seconds(1.1);
    Object* head = find(" Head");
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(head->child(i)->activeSelf(), i == static_cast<size_t>(r.shape)) << i;
    savehelmet& h = *find("savehelmetbutton")->get<savehelmet>();
    EXPECT_EQ(h.selectedhelmet, h.helmets[static_cast<size_t>(r.helmet)]);
    EXPECT_EQ(h.selectedvisor, h.visors[static_cast<size_t>(r.helmet)]);
    if (r.shape > 0) {
      auto* renderer = head->child(static_cast<size_t>(r.shape))->child(0)->get<MeshRenderer>();
      ASSERT_EQ(renderer->materials.size(), 2u);
      EXPECT_EQ(renderer->materials[0], h.helmets[static_cast<size_t>(r.helmet)]);
    }
  }
}

TEST_F(RiderTest, ColorizePaintsSharedMaterialsInItsChannelOrder) {
  start([](SaveStore& s) {
    s.setInt("maa", 5);
    s.setInt("mopo", 1);
    s.setFloat(keys::bike(1, "chassiscolor", 1), 0.9f);
    s.setFloat(keys::bike(1, "chassiscolor", 2), 0.2f);
    s.setFloat(keys::bike(1, "chassiscolor", 3), 0.4f);
    s.setFloat(keys::bike(1, "rim2color", 3), 1.0f);
  });
  bikespawn& spawn = *find("bikespawn")->get<bikespawn>();
  // The fixture's spawner has no paint materials, so the test supplies fresh ones and calls
  // colorize() itself. Stored suffixes 1, 2, 3 of 0.9, 0.2, 0.4 become the colour (0.9, 0.4, 0.2).
  // For the rim only suffix 3 is stored, the other channels read 0, and the result is pure green.
  spawn.chassismaterial = std::make_shared<Material>();
  spawn.vanne2material = std::make_shared<Material>();
  spawn.colorize();
  EXPECT_EQ(spawn.chassismaterial->color, (Color{0.9f, 0.4f, 0.2f, 1})) << "suffix 3 is green, 2 blue";
  EXPECT_EQ(spawn.vanne2material->color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(spawn.storedchassis1, 0.9f);
  EXPECT_EQ(spawn.storedchassis3, 0.4f);
  EXPECT_EQ(spawn.storedchassis2, 0.2f);
}

}  // namespace
}  // namespace tg
