/*
 * Checks how the camera follows the bike, what it does once the rider has crashed, and how its
 * reset button behaves. The tests start a ride in a chosen world and let 1.2 seconds pass, then
 * change the camera's or bike's fields and run either whole frames or a single camera update.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "game/riding/bike_control.h"
#include "game/riding/controls.h"
#include "riding_fixture.h"

namespace tg {
namespace {

struct SideCameraTest : ::testing::Test, testing::RidingFixture {
  BikeCamera& cam() { return *scene().find("Main Camera")->get<BikeCamera>(); }
  Object* bike() { return scene().find("mopo"); }
};

TEST_F(SideCameraTest, RidesBesideTheBikeWithTheOffsetsOfItsWorld) {
  // The sideways offset is taken from the camera in both worlds, but height and distance follow
  // the values set below only in 1000; in 5 they come out as 1.7 and 2.7.
  for (int maa : {5, 1000}) {
    SCOPED_TRACE(maa);
    start([&](SaveStore& s) { s.setInt("maa", maa); });
    cam().xarvo = 0.5f;
    cam().yarvo = 3;
    cam().zarvo = 6;
    Quat before = scene().find("Main Camera")->rotation();
    game->seconds(1.2);
    Vec3 p = bike()->position(), c = scene().find("Main Camera")->position();
    EXPECT_NEAR(c.x, p.x - 0.5f, 1e-4f);
    EXPECT_NEAR(c.y, p.y + (maa == 1000 ? 3.0f : 1.7f), 1e-4f);
    EXPECT_NEAR(c.z, p.z - (maa == 1000 ? 6.0f : 2.7f), 1e-4f);
    EXPECT_LT(angleBetween(before, scene().find("Main Camera")->rotation()), 1e-3f) << "orientation kept";
  }
}

TEST_F(SideCameraTest, ShowsWholeSpeedAndWatchesTheRiderAfterACrash) {
  start([](SaveStore& s) { s.setInt("maa", 5); });
  game->seconds(1.2);
  Text* speed = scene().find("current wheelie")->get<Text>();
  cam().BikeUI.speedText = refTo(speed);
  BikeControl& b = *bike()->get<BikeControl>();
  // The fraction is cut off, not rounded: 87.9 shows as 87.
  b.drive.speed = 87.9f;
  cam().update();
  EXPECT_EQ(speed->text, "87");
  Object* camObj = scene().find("Main Camera");
  Vec3 stay = camObj->position();
  b.drive.crash = true;
  cam().update();
  EXPECT_EQ(camObj->position(), stay) << "the camera stops following";
  Vec3 toRider = (find("Player")->position() - stay).normalized();
  EXPECT_GT(dot(camObj->forward(), toRider), 0.999f) << "and looks at the rider";
}

TEST_F(SideCameraTest, ACrashShowsTheHelmet) {
  start([](SaveStore& s) { s.setInt("maa", 5); });
  game->seconds(1.2);
  Object* shape = find("shape2");
  shape->setActive(true);
  MeshRenderer* helmet = shape->child(0)->get<MeshRenderer>();
  // Switched off first, so that only the crash can have turned it on.
  helmet->setEnabled(false);
  bike()->get<BikeControl>()->drive.crash = true;
  cam().update();
  EXPECT_TRUE(helmet->enabled());
}

TEST_F(SideCameraTest, ResetShovesTheBikeUprightAtMostOnceInTwoSeconds) {
  start([](SaveStore& s) { s.setInt("maa", 5); });
  game->seconds(1.2);
  Rigidbody& body = *bike()->get<Rigidbody>();
  cam().RestBike();
  EXPECT_EQ(cam().restTime, 2.0f);
  game->frames(1);
  const float shoved = body.velocity().y;
  EXPECT_GT(shoved, 2.0f) << "500000 up for one step on a 3000 kg bike";
  // One frame and half a second have passed: 2 - 0.02 - 0.5 leaves 1.48.
  game->seconds(0.5);
  const float cooling = cam().restTime;
  EXPECT_NEAR(cooling, 1.48f, 0.03f);
  const float before = body.velocity().y;
  cam().RestBike();
  game->frames(1);
  EXPECT_NEAR(cam().restTime, cooling - 0.02f, 1e-4f) << "too soon: ignored";
  EXPECT_LT(body.velocity().y, before + 1.0f) << "no second shove";
  game->seconds(1.5);
  EXPECT_EQ(cam().restTime, 0.0f);
  cam().RestBike();
  EXPECT_EQ(cam().restTime, 2.0f) << "ready again after two seconds";
  game->frames(1);
  Vec3 e = bike()->eulerAngles();
  // Angles may come back as just under 360, so they are shifted to lie around zero: 359.9 becomes
  // -0.1.
  EXPECT_NEAR(std::fmod(e.x + 180, 360.0f) - 180, 0.0f, 0.5f) << "upright";
  EXPECT_NEAR(std::fmod(e.z + 180, 360.0f) - 180, 0.0f, 0.5f);
}

}  // namespace
}  // namespace tg
