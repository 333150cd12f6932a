/*
 * Checks what the bike has in place at three moments: on creation, after its start has read the
 * saved values, and about a second later when it has found its parts. Each start() takes a
 * function that fills the store the bike then reads. Tests with table rows start a new game for
 * each row, so the bike and other objects have to be looked up again after every start().
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_control.h"
#include "riding_fixture.h"

namespace tg {
namespace {

// Inside tg the plain name testing means tg::testing, so the gtest base needs the leading colons.
struct BikeSetupTest : ::testing::Test, testing::RidingFixture {
  // Looked up on each call because start() replaces the scene; a reference kept from before would
  // dangle.
  BikeControl& bike() { return *scene().find("mopo")->get<BikeControl>(); }
  // The five values all differ, so a key read into the wrong field shows up.
  static void ridingValues(SaveStore& s) {
    s.setInt("arvospeed", 150);
    s.setInt("arvoacc", 70);
    s.setInt("arvowheelie", 45);
    s.setInt("arvoendo", 35);
    s.setInt("arvogrip", 55);
  }
};

TEST_F(BikeSetupTest, WheelCollidersAreBuiltAndTunedOnCreation) {
  start([](SaveStore& s) { s.setInt("maa", 5); });
  Object* mopo = scene().find("mopo");
  ASSERT_NE(mopo, nullptr);
  for (const char* name : {"WheelFrontWheelCollider", "WheelBackWheelCollider"}) {
    SCOPED_TRACE(name);
    Object* holder = mopo->findChild(name);
    ASSERT_NE(holder, nullptr) << "a child of the bike";
    // Zero sideways offset keeps both wheels on the bike's centre line.
    EXPECT_EQ(holder->localPosition().x, 0.0f);
    auto* c = holder->get<WheelCollider>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->suspensionDistance, 0.5f);
    EXPECT_EQ(c->spring, 350000.0f);
    EXPECT_EQ(c->damper, 45000.0f);
    EXPECT_EQ(c->targetPosition, 0.9f);
    EXPECT_EQ(c->radius, 0.32f);
    EXPECT_EQ(c->mass, 1000.0f);
    // The last number of both curves is 1.4, the same as the bike's own stiffness checked below.
    EXPECT_EQ(c->forwardFriction, (WheelFrictionCurve{0.4f, 1.0f, 0.8f, 0.5f, 1.4f}));
    EXPECT_EQ(c->sidewaysFriction, (WheelFrictionCurve{0.2f, 1.0f, 0.5f, 0.75f, 1.4f}));
  }
  BikeControl& b = bike();
  EXPECT_FALSE(b.drive.NeutralGear) << "automatic gearbox leaves neutral";
  EXPECT_EQ(b.bikeSetting.stiffness, 1.4f) << "the template's own stiffness";
  // 336 is a pitch of -24 degrees written in [0, 360).
  EXPECT_NEAR(b.balance.keulakulma, 336.0f, 1e-3f) << "the steering head's rest pitch as an angle in [0, 360)";
  EXPECT_TRUE(b.wheels[1].drive);
  EXPECT_FALSE(b.wheels[0].drive);
  EXPECT_EQ(b.wheels[0].maxSteer, 35.0f);
}

TEST_F(BikeSetupTest, StartReadsRidingValuesMultipliersAndOrientation) {
  struct Row {
    int maa;
    bool trainingKept;
    int constraints;
    float timer;
  };
  using RC = RigidbodyConstraints;
  // Freezing the z position leaves the bike free to travel along x; the other set does the
  // reverse. Both leave only the rotation about x free. The rows 999 and 1000 mark where the
  // direction changes.
  const int alongX = RC::FreezePositionZ | RC::FreezeRotationY | RC::FreezeRotationZ;
  const int alongZ = RC::FreezePositionX | RC::FreezeRotationY | RC::FreezeRotationZ;
  const Row rows[] = {{0, true, alongX, 0}, {3, false, alongX, 63}, {999, false, alongX, 0},
                      {1000, true, alongZ, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.maa);
    start([&](SaveStore& s) {
      ridingValues(s);
      s.setInt("maa", r.maa);
      s.setInt("coins", 1234);
    });
    BikeControl& b = bike();
    EXPECT_EQ(b.score.coinskerroin, 1) << "an absent multiplier acts as 1";
    EXPECT_EQ(b.score.expkerroin, 1);
    EXPECT_EQ(b.bikeSetting.LimitForwardSpeed, 150.0f);
    EXPECT_EQ(b.ride.maxspeed, 150);
    EXPECT_EQ(b.bikeSetting.bikePower, 70.0f);
    EXPECT_EQ(b.bikeSetting.shiftPower, 70.0f);
    EXPECT_EQ(b.bikeSetting.speedWheelie, 45.0f);
    EXPECT_EQ(b.bikeSetting.speedWheelie2, 35.0f);
    EXPECT_EQ(b.drift.grip, 55);
    EXPECT_EQ(scene().find("speedslider")->get<Slider>()->maxValue, 150.0f);
    EXPECT_EQ(scene().find("angleslider1")->get<Slider>()->maxValue, 110.0f);
    EXPECT_EQ(scene().find("coins")->get<Text>()->text, "1234");
    EXPECT_EQ(game->store().getInt("playedthegame"), 1);
    EXPECT_EQ(b.body()->constraints(), r.constraints);
    EXPECT_EQ(b.ride.haastetimer, r.timer);
    // The lookup waits for one frame, so that a removal requested during start has been carried
    // out.
    game->frames(1);
    EXPECT_EQ(scene().find("trainingmode") != nullptr, r.trainingKept);
    if (r.maa == 1000) {
      EXPECT_NEAR(scene().find("mopo")->eulerAngles().y, 0.0f, 1e-3f) << "faces +z";
    }
  }
}

// Nothing is stored for speed or power here, and the missing keys must read as 0, not as some
// default that would let the bike drive.
TEST_F(BikeSetupTest, StoredMultipliersAreKeptAndMissingRidingValuesGiveNoPower) {
  start([](SaveStore& s) {
    s.setInt("coinskerroin", 3);
    s.setInt("expkerroin", 2);
  });
  EXPECT_EQ(bike().score.coinskerroin, 3);
  EXPECT_EQ(bike().score.expkerroin, 2);
  EXPECT_EQ(bike().bikeSetting.LimitForwardSpeed, 0.0f);
  EXPECT_EQ(bike().bikeSetting.bikePower, 0.0f);
}

TEST_F(BikeSetupTest, AZeroOrNegativeMultiplierCountsAsOne) {
  struct Row {
    int stored, read;
  };
  // The smallest int is included because it has no positive counterpart, so code that negated it
  // would overflow.
  for (Row r : {Row{0, 1}, Row{-3, 1}, Row{std::numeric_limits<int>::min(), 1}, Row{2, 2}}) {
    SCOPED_TRACE(r.stored);
    start([&](SaveStore& s) {
      s.setInt("coinskerroin", r.stored);
      s.setInt("expkerroin", r.stored);
    });
    EXPECT_EQ(bike().score.coinskerroin, r.read);
    EXPECT_EQ(bike().score.expkerroin, r.read);
  }
}

// The garage's bars end at speed 300, power, wheelie and endo 160, grip 200; a stored value
// past either end is taken at that end.
TEST_F(BikeSetupTest, RidingValuesOutsideTheGaragesRangeAreClamped) {
  struct Row {
    int stored;
    float speed, power, wheelie, endo;
    int grip;
  };
  // One number goes into all five keys. 100000 therefore ends at a different top for speed, power
  // and grip, -50 ends at 0 everywhere, and 150 lies inside every range and passes unchanged.
  const Row rows[] = {
      {100000, 300, 160, 160, 160, 200}, {-50, 0, 0, 0, 0, 0}, {150, 150, 150, 150, 150, 150}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stored);
    start([&](SaveStore& s) {
      for (const char* key : {"arvospeed", "arvoacc", "arvowheelie", "arvoendo", "arvogrip"})
        s.setInt(key, r.stored);
    });
    BikeControl& b = bike();
    EXPECT_EQ(b.bikeSetting.LimitForwardSpeed, r.speed);
    EXPECT_EQ(static_cast<float>(b.ride.maxspeed), r.speed);
    EXPECT_EQ(scene().find("speedslider")->get<Slider>()->maxValue, r.speed);
    // The one stored power feeds bikePower, shiftPower and ride.acc, so all three must carry the
    // clamped value.
    EXPECT_EQ(b.bikeSetting.bikePower, r.power);
    EXPECT_EQ(b.bikeSetting.shiftPower, r.power);
    EXPECT_EQ(static_cast<float>(b.ride.acc), r.power);
    EXPECT_EQ(b.bikeSetting.speedWheelie, r.wheelie);
    EXPECT_EQ(b.bikeSetting.speedWheelie2, r.endo);
    EXPECT_EQ(b.drift.grip, r.grip);
  }
}

// The two waits bracket the one-second mark: at 0.9 s ready is still 0, at 1.1 s it is 1. The
// links are checked only after that, because they are filled in when the parts are found.
TEST_F(BikeSetupTest, PartsAreFoundOneSecondAfterStart) {
  start([](SaveStore& s) { s.setInt("helmet", 0); });
  EXPECT_EQ(bike().ride.ready, 0);
  EXPECT_NE(scene().find("loadingwindow"), nullptr);
  game->seconds(0.9);
  EXPECT_EQ(bike().ride.ready, 0);
  game->seconds(0.2);
  BikeControl& b = bike();
  EXPECT_EQ(b.ride.ready, 1);
  // The space before Pelvis is part of the object's name, and a lookup without it would not match.
  EXPECT_EQ(b.bones.stuntosa8.get(), scene().find(" Pelvis"));
  EXPECT_EQ(b.bones.lefthandle.get(), scene().find("Lefthandle"));
  EXPECT_EQ(b.links.wheelbackkipaikka.get(), scene().find("WheelBackWheelCollider"));
  EXPECT_EQ(b.links.playerr.get(), scene().find("Player"));
  EXPECT_EQ(scene().find("loadingwindow"), nullptr) << "the helmet loader removes the cover";
  EXPECT_EQ(scene().find("LowCrashSound")->get<AudioSource>()->volume(), 1.0f);
}

}  // namespace
}  // namespace tg
