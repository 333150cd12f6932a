/*
 * Rides the test bike in fixed physics steps and checks how the controller's drive, drift and
 * balance state changes and what it sends to the wheel colliders, the speed bar and the dust
 * emitters. A test starts with ride(), brings the bike to a speed with roll(), works the pedals
 * with hold() and letGo(), and advances with steps(). Several tests write controller fields
 * directly just before a step, so the expected numbers hold for that step alone. A step lasts 0.02
 * s, which turns the step counts into the delays they probe.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/effects.h"
#include "ride_test.h"

namespace tg {
namespace {

using testing::RideTest;
using testing::RidingValues;

// The wheel order is fixed: index 0 is the front wheel and 1 the rear, and the checks on tyres,
// torque and dust depend on it.
struct DriveTest : RideTest {
  WheelCollider& rear() { return *bike().wheels[1].collider; }
  WheelCollider& front() { return *bike().wheels[0].collider; }
  // The tag goes on the direct children of road, not on road itself, so the scene must already be
  // loaded when this runs.
  void tagRoad(const char* tag) {
    for (Object* tile : find("road")->children()) tile->setTag(tag);
  }
};

TEST_F(DriveTest, BrakeAtStandstillShiftsIntoReverseAndTheAcceleratorBackIntoFirst) {
  ride();
  EXPECT_EQ(bike().drive.currentGear, 0) << "the box starts in reverse";
  hold("Accel");
  steps(1);
  EXPECT_EQ(bike().drive.currentGear, 1) << "the accelerator below speed 5 shifts up";
  letGo("Accel");
  hold("Brake");
  // 20 steps are 0.4 s, still inside the half second after the up-shift. The next 10 bring it to
  // 0.6 s, and the held brake can then shift down.
  steps(20);
  EXPECT_EQ(bike().drive.currentGear, 1) << "one shift per half second after an up-shift";
  steps(10);
  EXPECT_EQ(bike().drive.currentGear, 0) << "the brake at standstill in first shifts into reverse";
  EXPECT_LT(bike().drive.speed, 1.0f);
  letGo("Brake");
  hold("Accel");
  steps(6);  // a down-shift holds the box for 0.1 s
  EXPECT_EQ(bike().drive.currentGear, 1);
  EXPECT_LT(bike().drive.speed, 5.0f);
}

TEST_F(DriveTest, RearSlipFollowsSpeedWhenCoastingOrBraking) {
  struct Row {
    float speed;
    bool brakePedal;
    float slip;
  };
  // Below 120 the slip eases towards 1, once for each wheel (0.5 -> 0.5198).
  const Row rows[] = {{210, false, 0.5f}, {210, true, 0.5f}, {150, false, 1},
                      {150, true, 1},     {60, false, 0.5198f}, {60, true, 0.5198f}};
  ride({.speed = 250});
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.speed << (r.brakePedal ? " braking" : " coasting"));
    if (r.brakePedal) hold("Brake");
    // Slip carries over from step to step, so it is put back to 0.5 for each row. The easing
    // closes 2 % of the gap to 1 per wheel: 0.5 becomes 0.51, then 0.5198.
    bike().drive.slip = 0.5f;
    roll(r.speed);
    steps(1);
    EXPECT_NEAR(bike().drive.slip, r.slip, 1e-4f);
    // Dividing by the slip makes a low slip grip harder: 0.5 gives a stiffness of 2.8, while a
    // slip of 1 gives the plain 1.4.
    EXPECT_NEAR(rear().forwardFriction.stiffness, 1.4f / bike().drive.slip, 1e-3f) << "rear tyre: stiffness / slip";
    EXPECT_NEAR(rear().sidewaysFriction.stiffness, 1.4f / bike().drive.slip, 1e-3f);
    EXPECT_EQ(front().forwardFriction.stiffness, 1.4f) << "the front tyre keeps its set-up";
    if (r.brakePedal) {
      EXPECT_EQ(rear().brakeTorque, 8000.0f);
      EXPECT_EQ(bike().drive.wantedRPM, 0.0f);
      letGo("Brake");
    }
  }
}

TEST_F(DriveTest, OffTheStreetTheBikeSlidesAboveSpeedHundred) {
  struct Row {
    const char* tag;
    float speed;
    bool slides;
  };
  // Both conditions are needed for a slide: a surface other than Street and a speed above 100.
  // Each of the last two rows breaks one of them.
  const Row rows[] = {{"Grass", 110, true}, {"Grass", 90, false}, {"Street", 110, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.tag << " " << r.speed);
    ride({.speed = 250}, {}, [&] { tagRoad(r.tag); });
    HitGround kind;
    kind.tag = r.tag;
    // The surface list is cut down to the row's own tag, so the ground under the wheels is a known
    // entry in each row.
    bike().bikeSetting.hitGround = {kind};
    bike().drive.slip = 1;
    roll(r.speed);
    steps(1);
    EXPECT_EQ(bike().drive.slip == 1.5f, r.slides) << bike().drive.slip;
  }
}

TEST_F(DriveTest, EngineSpeedIsCutBackBelowTheLimiter) {
  struct Row {
    float before;
    float after;
  };
  // In neutral the engine side turns at idle x 2 = 1400; x 9 in first, 5 % of it is 630.
  const Row rows[] = {{(5600 - 630) / 0.95f, 5200}, {(5400 - 630) / 0.95f, 5400}, {0, 630}};
  ride();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.before);
    BikeControl& b = bike();
    b.drive.NeutralGear = true;
    b.drive.currentGear = 1;
    b.drive.accelFwd = 1;
    // The start values are worked backwards from one step, which keeps 95 % of the old engine
    // speed and adds 630. The first row reaches 5600, which is over the limit and is cut to 5200.
    // The second reaches 5400 and is left alone.
    b.drive.motorRPM = r.before;
    steps(1);
    EXPECT_NEAR(b.drive.motorRPM, r.after, 0.5f);
    EXPECT_EQ(b.wheels[1].collider->motorTorque, 0.0f) << "neutral drives nothing";
  }
}

TEST_F(DriveTest, InTheAirTwoExtraDownwardForcesPullTheBike) {
  ride();
  const float m = body().mass();
  // Returns the change in vertical speed over a single step. Taking a difference removes the speed
  // already gained in the two settling steps.
  auto fallPerStep = [&](float height) {
    mopo().setPosition({0, height, 0});
    body().setVelocity({0, 0, 0});
    steps(2);  // the first step still sees last step's ground contact
    float v1 = body().velocity().y;
    steps(1);
    return body().velocity().y - v1;
  };
  const float gravity = -9.81f * 0.02f;
  // Each wheel in the air adds a downward force of 50000, so one step changes the speed by gravity
  // x 0.02 plus 2 x 50000 / mass x 0.02.
  EXPECT_NEAR(fallPerStep(20), gravity - 2 * 50000 / m * 0.02f, 0.01f) << "both wheels in the air";
  EXPECT_FALSE(bike().drive.grounded);
  for (const WheelComponent& w : bike().wheels)
    EXPECT_NEAR(w.axle->localPosition().y, w.startPos.y - 0.2f, 1e-5f) << "the wheels hang";
}

TEST_F(DriveTest, ADriftOnBothWheelsEndsTwentyOneStepsAfterTheThrottleIsReleased) {
  ride({.speed = 150});
  roll(60);
  hold("Accel");
  tilt(-0.5f);  // lean forward; the physics step reads the tilt of the frame before
  steps(2);
  ASSERT_EQ(bike().drift.suttaa, 1) << "leaning forward on the throttle starts a drift";
  letGo("Accel");
  tilt(0);
  int n = 0;
  // The bound on n keeps a drift that does not end from hanging the test. The counter grows by 2
  // per step, so it stands at 40 after 20 steps and the limit is passed during the next one.
  while (bike().drift.suttaa == 1 && n < 100) {
    steps(1);
    ++n;
    if (n == 1) {
      EXPECT_EQ(bike().drift.suttauslopetuslaskuri, 2.0f) << "counted once per wheel";
    }
  }
  EXPECT_EQ(n, 21);
  EXPECT_EQ(bike().drift.suttas, 0) << "the drift was paid";
  // Still being faster than 10 shows that the counter ended this drift and not the low-speed rule
  // tested below.
  EXPECT_GT(bike().drive.speed, 10.0f);
}

TEST_F(DriveTest, ADriftLastsWhileTheBrakeIsHeldUntilSpeedTen) {
  ride({.speed = 150});
  roll(40);
  hold("Accel");
  tilt(-0.5f);
  steps(2);
  ASSERT_EQ(bike().drift.suttaa, 1);
  letGo("Accel");
  tilt(0);
  hold("Brake");
  float lastSpeed = 0;
  int n = 0;
  while (bike().drift.suttaa == 1 && n < 1000) {
    // The speed is taken before each step, so after the loop it holds the last value at which the
    // drift was still running. That pins the end to the first step below 10.
    lastSpeed = bike().drive.speed;
    steps(1);
    ++n;
  }
  EXPECT_GT(n, 21) << "the counter does not grow on the brake";
  EXPECT_EQ(bike().drift.suttauslopetuslaskuri, 0.0f);
  EXPECT_GE(lastSpeed, 10.0f);
  EXPECT_LT(bike().drive.speed, 10.0f) << "the drift ends below speed 10";
  EXPECT_EQ(bike().drive.accelBack, 0.0f) << "the end of a drift releases the brake";
}

TEST_F(DriveTest, SpeedBarShowsTheSpeedAndTurnsRedNearTheTop) {
  struct Row {
    float speed;
    Color fill;
  };
  const Row rows[] = {{75, Color::green()}, {85, Color::red()}};
  ride({.speed = 100});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.speed);
    roll(r.speed);
    steps(1);
    // The bar is compared with the controller's own speed and not the row's, because the step
    // itself changes the speed a little.
    EXPECT_NEAR(find("speedslider")->get<Slider>()->value(), bike().drive.speed, 1e-3f);
    EXPECT_EQ(find("speedslider")->child(1)->child(0)->get<Image>()->color, r.fill) << bike().drive.speed;
  }
}

TEST_F(DriveTest, NoDriveTorqueInAnEndo) {
  ride();
  hold("Accel");
  steps(1);  // into first at standstill
  roll(30);
  steps(5);
  EXPECT_GT(rear().motorTorque, 0.0f);
  // The balance value is set by hand, as no real endo is ridden here. One step must then take away
  // the torque that was just shown to be positive, with the throttle still held.
  bike().balance.Endo = -10;
  steps(1);
  EXPECT_EQ(rear().motorTorque, 0.0f);
  EXPECT_EQ(rear().brakeTorque, 2000.0f);
}

TEST_F(DriveTest, WheelDustIsMadeOnFirstContactAndFollowsTheSurface) {
  // The template has no audio source and does not play on awake, so finding a source and a playing
  // emitter later proves that the controller added the one and started the other.
  content.templ("dust", R"({"name": "dust", "components": [{"type": "ParticleEmitter", "playOnAwake": false}]})");
  ride({.speed = 250});
  HitGround street;
  street.tag = "Street";
  street.grounded = true;
  street.brakeSound = "crash";
  street.groundSound = "gear";
  street.brakeColor = {0.5f, 0.4f, 0.3f, 1};
  // Surface list and dust template must be in place before the step below, since the dust object
  // is made on contact and takes its sound and colour from the matching surface.
  bike().bikeSetting.hitGround = {street};
  bike().bikeParticles.brakeParticleTemplate = {"dust"};
  roll(30);
  steps(1);
  Object* dust = bike().wheelParticles[1].get();
  ASSERT_NE(dust, nullptr);
  EXPECT_EQ(dust->name(), "WheelParticle");
  EXPECT_EQ(dust->parent(), &mopo());
  AudioSource* src = dust->get<AudioSource>();
  ASSERT_NE(src, nullptr) << "an audio source is added";
  EXPECT_EQ(src->clip().name, "gear");
  EXPECT_EQ(src->volume(), 0.5f);
  ParticleEmitter* e = dust->get<ParticleEmitter>();
  EXPECT_TRUE(e->isPlaying()) << "rolling on a ground surface raises dust";
  EXPECT_EQ(e->startColor, street.brakeColor);
  EXPECT_NE(bike().wheelParticles[0].get(), nullptr);
  EXPECT_EQ(bike().wheelParticles[2].get(), nullptr);

  hold("Accel");
  hold("Brake");  // both pedals: the rear brake skids
  steps(1);
  EXPECT_EQ(src->clip().name, "crash");
  // Skid volume is speed / 60, held between 0 and 1: about 0.5 at speed 30 and full from 60 up.
  EXPECT_NEAR(src->volume(), std::clamp(bike().drive.speed / 60, 0.0f, 1.0f), 1e-4f);
  EXPECT_TRUE(e->isPlaying());
}

}  // namespace
}  // namespace tg
