/*
 * Moves a car with a PathPlayer along three keys and checks its pose and clock after a known
 * number of frames. The fixture parents the car to an object at x = 100, so local and world
 * positions differ, and gives it a 4 s path: 20 units along z, then 10 along x. The tests change
 * settings on that path, step the engine with frames(count, seconds) and compare time, playing
 * state and position.
 */
#include "engine/anim/path_player.h"

#include "anim_fixture.h"

namespace tg {
namespace {

using test::near;

struct PathPlayerTest : test::AnimFixture {
  Object* parent = nullptr;
  Object* car = nullptr;
  PathPlayer* path = nullptr;
  PathPlayerTest() {
    parent = scene().create("route");
    parent->setPosition({100, 0, 0});
    car = scene().create("car", parent);
    path = car->add<PathPlayer>();
    // Out of order on purpose: keys are sorted when set.
    path->setKeys({{2, {0, 0, 20}, Quat::euler(0, 90, 0)},
                   {0, {0, 0, 0}, Quat::identity()},
                   {4, {10, 0, 20}, Quat::euler(0, 90, 0)}});
  }
};

TEST_F(PathPlayerTest, FollowsTheKeysInLocalSpaceAndLoops) {
  frames(1, 0.5);  // start poses at time 0, then the first update runs 0.5 s
  // A quarter of the way from the key at 0 to the key at 2 s gives 5 of 20 units and 22.5 of 90
  // degrees.
  EXPECT_TRUE(near(car->localPosition(), {0, 0, 5}));
  EXPECT_NEAR(angleBetween(car->localRotation(), Quat::euler(0, 22.5f, 0)), 0, 0.01f);
  EXPECT_TRUE(near(car->position(), {100, 0, 5})) << "keys are local to the parent";
  frames(3, 0.5);
  EXPECT_TRUE(near(car->localPosition(), {0, 0, 20}));
  frames(1, 0.5);
  EXPECT_TRUE(near(car->localPosition(), {2.5f, 0, 20}));
  frames(4, 0.5);  // 4.5 s wraps to 0.5
  EXPECT_TRUE(path->isPlaying());
  EXPECT_NEAR(path->time(), 0.5f, 1e-4f);
  EXPECT_TRUE(near(car->localPosition(), {0, 0, 5}));
}

TEST_F(PathPlayerTest, OnceHoldsTheLastKeyAndPlayStartsItAgain) {
  path->loop = false;
  engine.ctx().time.timeScale = 0;
  frames(2, 0.5);
  EXPECT_TRUE(path->isPlaying()) << "a paused game does not end the path";
  engine.ctx().time.timeScale = 1;
  frames(10, 0.5);
  EXPECT_FALSE(path->isPlaying());
  EXPECT_TRUE(near(car->localPosition(), {10, 0, 20}));
  path->play();
  EXPECT_TRUE(path->isPlaying());
  EXPECT_TRUE(near(car->localPosition(), {0, 0, 0}));
}

TEST_F(PathPlayerTest, SpeedStartTimePauseAndStop) {
  path->speed = 2;
  // A fraction of the path's length: 0.25 of 4 s is 1 s, and a 0.25 s frame at speed 2 adds 0.5 s.
  path->startTime = 0.25f;  // one second in
  frames(1, 0.25);
  EXPECT_NEAR(path->time(), 1.5f, 1e-4f);
  EXPECT_TRUE(near(car->localPosition(), {0, 0, 15}));

  path->pause();
  frames(3, 0.25);
  EXPECT_NEAR(path->time(), 1.5f, 1e-4f);
  // After pause(), play() goes on from 1.5 s; after the end or stop() it begins again at 0.
  path->play();
  frames(1, 0.25);
  EXPECT_NEAR(path->time(), 2.0f, 1e-4f);

  path->stop();
  EXPECT_FALSE(path->isPlaying());
  EXPECT_EQ(path->time(), 0.0f);
  frames(1, 0.25);
  EXPECT_TRUE(near(car->localPosition(), {0, 0, 20})) << "a stopped path leaves the object where it was";

  engine.ctx().time.timeScale = 0;
  path->play();
  frames(3, 0.25);
  EXPECT_EQ(path->time(), 0.0f) << "paths run on scaled time";
}

TEST_F(PathPlayerTest, SettingTheTimePosesAtOnceAndAPathWithoutKeysStaysPut) {
  // 0.75 of 4 s is 3 s, halfway along the second leg, and the pose changes without a frame being
  // run.
  path->setNormalizedTime(0.75f);
  EXPECT_TRUE(near(car->localPosition(), {5, 0, 20}));
  path->setKeys({});
  car->setLocalPosition({1, 2, 3});
  path->play();
  frames(2);
  EXPECT_FALSE(path->isPlaying());
  EXPECT_TRUE(near(car->localPosition(), {1, 2, 3}));
}

}  // namespace
}  // namespace tg
