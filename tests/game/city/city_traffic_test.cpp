// The city's traffic and zone switches in a small scene: the leapfrogging cars, the challenge
// lane car, the animated car near and far, the city block switched off beyond 1000 and the
// daily-event dressing.
#include <gtest/gtest.h>

#include "city_fixture.h"
#include "engine/anim/path_player.h"
#include "game/city/city_traffic.h"

namespace tg {
namespace {

using testing::CityGame;

TEST(Cityparent, ShowsOnDemandAndHidesBeyondAThousand) {
  CityGame g;
  g.start(R"({"name": "block", "components": [{"type": "cityparent"}], "children": [
      {"name": "buildings", "active": false}]})");
  Object* rider = g.find("mopo");
  Object* buildings = g.find("buildings");
  g.find("block")->get<cityparent>()->activenow();
  EXPECT_TRUE(buildings->activeSelf());
  rider->setPosition({1000, 0, 0});
  // 15.5 s reaches past the first check at 10 s, so the block had a chance to hide at exactly
  // 1000. The limit is exclusive, and it stays.
  g.seconds(15.5);
  EXPECT_TRUE(buildings->activeSelf()) << "1000 away is not beyond";
  rider->setPosition({0, 0, 1001});
  g.seconds(5);
  EXPECT_FALSE(buildings->activeSelf());
  // Coming back within range is not enough: the periodic check just hides, and activenow() is what
  // shows the block.
  rider->setPosition({0, 0, 0});
  g.seconds(5);
  EXPECT_FALSE(buildings->activeSelf()) << "the check never shows it again";
  g.find("block")->get<cityparent>()->activenow();
  EXPECT_TRUE(buildings->activeSelf());
}

TEST(Cityparent, NothingHappensBeforeTheFirstCheckOrWithoutARider) {
  CityGame g;
  g.start(R"({"name": "block", "components": [{"type": "cityparent"}], "children": [
      {"name": "buildings", "active": false}]})");
  g.find("block")->get<cityparent>()->activenow();
  g.find("mopo")->setPosition({5000, 0, 0});
  // At 5000 the rider is far outside the limit, so nothing but the initial 10 s delay keeps the
  // buildings shown here.
  g.seconds(9.9);
  EXPECT_TRUE(g.find("buildings")->activeSelf()) << "first check after 10 s";
  // Removing the rider just before the first check makes that check run without one. The total of
  // 15.9 s is well past it.
  g.scene().destroy(g.find("mopo"));
  g.seconds(6);
  EXPECT_TRUE(g.find("buildings")->activeSelf()) << "a missing rider is ignored";
}

TEST(Townmaster, ShowsItsDressingOnlyInTheDailyEventWorld) {
  // A fresh game per world is needed because the dressing is decided as the scene starts. World 0
  // shows it and 2100 does not.
  for (int maa : {0, 2100}) {
    CityGame g;
    g.start(R"({"name": "town", "components": [{"type": "townmaster"}], "children": [
        {"name": "stalls", "active": false}]})",
            maa);
    EXPECT_EQ(g.find("stalls")->activeSelf(), maa == 0) << maa;
  }
}

TEST(Animcar, PlaysItsPathOnlyNearTheRider) {
  CityGame g;
  g.start(R"({"name": "van", "components": [
      {"type": "PathPlayer", "playOnStart": false, "keys": [{"time": 0, "position": [0, 0, 0]},
                                                           {"time": 10, "position": [100, 0, 0]}]},
      {"type": "animcar", "animationstartposition": 0.5}],
      "children": [{"name": "body"}, {"name": "w1"}, {"name": "w2"}, {"name": "w3"}, {"name": "w4"}]})");
  Object* van = g.find("van");
  auto* path = van->get<PathPlayer>();
  EXPECT_FLOAT_EQ(path->normalizedTime(), 0.5f) << "starts where its start position says";
  // The path runs from x 0 to 100, so from here the van is at most about 112 away wherever it is,
  // inside the 150 limit.
  g.find("mopo")->setPosition({50, 0, 100});
  g.seconds(2.2);
  EXPECT_TRUE(path->isPlaying()) << "within 150";
  EXPECT_EQ(van->get<animcar>()->isgoing, 1);
  EXPECT_NE(g.find("w1")->localEulerAngles(), Vec3{}) << "wheels turn while it goes";
  g.find("mopo")->setPosition({2000, 0, 0});
  g.seconds(3);
  EXPECT_FALSE(path->isPlaying());
  // The van's place and wheel angle are taken once the path has stopped; exact equality a second
  // later shows that neither creeps on.
  const Vec3 stopped = van->position();
  const Vec3 wheel = g.find("w1")->localEulerAngles();
  g.seconds(1);
  EXPECT_EQ(van->position(), stopped);
  EXPECT_EQ(g.find("w1")->localEulerAngles(), wheel);
}

TEST(LeapfrogCars, JumpAheadOrBehindTheRider) {
  CityGame g;
  g.start(R"({"name": "c1", "position": [100, 0, 5], "components": [{"type": "car"}]},
    {"name": "c2", "position": [40, 0, 8], "components": [{"type": "car2"}], "children": [{"name": "model",
      "children": [{"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}, {"name": "e"}]}]},
    {"name": "c3", "position": [100, 0, 11], "components": [{"type": "car2b"}]})");
  Object* rider = g.find("mopo");
  g.seconds(0.5);
  // car runs 25 a second along its right axis; car2 slides -0.3 a step for bike 0.
  EXPECT_NEAR(g.find("c1")->position().x, 100 + 25 * 0.5, 0.6);
  // Half a second is 25 steps, so car2 slides from 40 to 40 - 7.5 = 32.5.
  EXPECT_NEAR(g.find("c2")->position().x, 40 - 0.3f * 25, 0.01);
  EXPECT_NE(g.find("b")->localEulerAngles(), Vec3{}) << "car2 spins the wheels of its first child";
  g.seconds(0.6);
  // A jump would have put car2 about 350 behind the rider, so a positive x proves that it just
  // kept sliding.
  EXPECT_GT(g.find("c2")->position().x, 0) << "within 50 ahead it stays";
  // car stands near 127 by now, more than 20 behind the rider, so the next frame moves it to 200 +
  // 350 = 550.
  rider->setPosition({200, 0, 0});
  g.game->frames(1);
  EXPECT_NEAR(g.find("c1")->position().x, 550, 0.01) << "car jumps to 350 ahead of the rider at once";
  EXPECT_EQ(g.find("c1")->position().z, 5) << "same lane";
  g.seconds(1.0);
  // car2b checks at intervals, unlike car, so a second is allowed. The tolerance of 15 covers 50
  // steps of 0.3 driven after the jump.
  EXPECT_NEAR(g.find("c3")->position().x, 550, 0.3f * 50) << "car2b jumps 350 ahead on its next check";
  EXPECT_GT(g.find("c3")->position().x, 500);
  // car2 is now far more than 50 ahead of the rider and goes to -200 - 350 = -550.
  rider->setPosition({-200, 0, 0});
  g.seconds(1.0);
  EXPECT_NEAR(g.find("c2")->position().x, -550, 0.3f * 50) << "car2 goes 350 behind the rider";
}

TEST(Challengecar2, SlidesWhileReadyAndIsDroppedTenPastTheRider) {
  CityGame g;
  g.start(R"({"name": "lane", "children": [{"name": "cc", "position": [0, 0, 50], "components": [
      {"type": "challengecar2"}], "children": [{"name": "model", "children": [{"name": "a"}, {"name": "b"}]}]}]})");
  Object* cc = g.find("cc");
  EXPECT_EQ(cc->parent(), nullptr) << "detached at start";
  // At 0.1 s the car is not ready: its wheels turn but its x has not changed.
  g.seconds(0.1);
  EXPECT_NE(g.find("b")->localEulerAngles(), Vec3{}) << "wheels spin before it is ready";
  EXPECT_EQ(cc->position().x, 0);
  g.seconds(1.2);
  // At least 45 steps of 0.3 must have been made in the 1.3 s so far, which leaves some time for
  // getting ready.
  EXPECT_LT(cc->position().x, -0.3f * 45);
  // The car is at z 50, so a rider at 60.5 is just over ten past it. It is looked up anew
  // afterwards because cc would dangle.
  g.find("mopo")->setPosition({0, 0, 60.5f});
  g.seconds(1.0);
  EXPECT_EQ(g.find("cc"), nullptr);
}

}  // namespace
}  // namespace tg
