#include <gtest/gtest.h>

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
  b.speed = 87.9f;
  cam().update();
  EXPECT_EQ(speed->text, "87");
  Object* camObj = scene().find("Main Camera");
  Vec3 stay = camObj->position();
  b.crash = true;
  cam().update();
  EXPECT_EQ(camObj->position(), stay) << "the camera stops following";
  Vec3 toRider = (find("Player")->position() - stay).normalized();
  EXPECT_GT(dot(camObj->forward(), toRider), 0.999f) << "and looks at the rider";
}

}  // namespace
}  // namespace tg
