/*
 * Puts a bike on a live scene and checks how its wheelie and endo angles move, what they do to the
 * body, wheel, bar and words on screen, and when they end the ride. Each test calls ride() first.
 * Some then write the bike's state and call update() for a single frame; the others set the
 * controls with tilt, hold and roll and run physics steps. A new tilt is picked up a step late, so
 * a step often passes before an angle is set by hand. The bike keeps its state between table rows,
 * so the rows set what they depend on again.
 */
#include "game/riding/bike_animation.h"
#include "ride_test.h"

namespace tg {
namespace {

using testing::RideTest;
using testing::RidingValues;

struct BalanceTest : RideTest {
  // One frame of the angle logic with the inputs the physics step would have left.
  struct Frame {
    float wheelie;
    float speed;
    float accelFwd;
    float accelBack;
    int suttaa;
  };
  // Writes the inputs straight into the records and runs update() alone, so no physics step can
  // change them first. The endo is zeroed because leaning back would level it before raising the
  // wheelie, and both shift flags are set so that the frame is treated as leaning back.
  void leanBackFrame(const Frame& f, float tiltValue = 0.5f) {
    BikeControl& b = bike();
    b.balance.Wheelie = f.wheelie;
    b.balance.Endo = 0;
    b.drive.speed = f.speed;
    b.drive.accelFwd = f.accelFwd;
    b.drive.accelBack = f.accelBack;
    b.drift.suttaa = f.suttaa;
    b.drive.kallistusarvo = tiltValue;
    b.drive.shifting = true;
    b.drive.shift = true;
    b.update();
  }
};

TEST_F(BalanceTest, LeaningBackMovesTheWheelieByTheRulesOfSpeedAndPedals) {
  struct Row {
    const char* what;
    Frame f;
    // The rising rows divide by speed / 50, which is 0.5 at speed 25 and 1 at 50. The first row is
    // thus 0.5 x 30 / 0.5 x 8.5 = 255 per second, the second 0.5 x 30 / 0.5 x 5 = 150.
    float change;  // per second of frame time, Rw = 30 and tilt 0.5
  };
  const Row rows[] = {
      {"rises 255/s at speed 25 below 50 degrees", {10, 25, 1, 0, 0}, 255},
      {"rises slower from 50 degrees", {60, 25, 1, 0, 0}, 0.5f * 30 / 0.5f * 5},
      {"rises slower at speed 50", {10, 50, 1, 0, 0}, 0.5f * 30 / 1 * 8.5f},
      {"falls below speed 10 on the throttle", {20, 4, 1, 0, 1}, -2 * 30 * 9.9f},
      {"falls near top speed", {20, 148, 1, 0, 0}, -2 * 30 * 9.9f},
      {"the brake keeps a high wheelie rising", {80, 25, 0, -1, 0}, 0.5f * 30 / 0.5f},
      {"falls slowly above 70 on full throttle", {80, 25, 1, 0, 1}, -30 * 0.3f},
      {"falls above 70 without throttle", {80, 25, 0, 0, 0}, -30 * 1.1f},
      {"falls up to 70 on full throttle", {40, 25, 1, 0, 1}, -2 * 30 * 0.9f},
      {"falls up to 70 without throttle", {40, 25, 0, 0, 0}, -2 * 30 * 2.9f},
  };
  // The limit of 150 is what makes 148 count as near top speed.
  ride({.speed = 150});
  // High enough that the rows starting at 80 degrees are not cut down by the cap.
  bike().bikeSetting.maxWheelie = 100;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    leanBackFrame(r.f);
    EXPECT_NEAR(bike().balance.Wheelie, r.f.wheelie + r.change * dt(), 1e-3f);
  }
  leanBackFrame({10, 4, 1, 0, 1});
  EXPECT_EQ(bike().drift.suttaa, 0) << "at speed 4 on the throttle any wheel-spin ends";
}

// The cap is applied before the frame's own change: 45 is first cut to 40 and then rises. The
// angle can therefore end a frame slightly above maxWheelie, and the next frame cuts it again.
TEST_F(BalanceTest, MaxWheelieCapsTheAngleEveryFrame) {
  ride();
  bike().bikeSetting.maxWheelie = 40;
  leanBackFrame({45, 25, 1, 0, 0});
  EXPECT_NEAR(bike().balance.Wheelie, 40 + 255 * dt(), 1e-3f) << "clamped, then the frame's rise";
}

TEST_F(BalanceTest, TheWheelieShowsOnTheMainBodyAndTheEndoOnTheSecond) {
  ride();
  leanBackFrame({20, 25, 1, 0, 0});
  Object* body1 = bike().bikeSetting.MainBody.get();
  // Euler angles read back in [0, 360), so a wheelie of 20 degrees, a turn of -20, appears as 340.
  EXPECT_NEAR(body1->localEulerAngles().x, 360 - bike().balance.Wheelie, 1e-2f) << "nose up is negative x";
  bike().drive.shifting = false;
  bike().balance.Endo = -20;
  bike().drive.speed = 30;
  bike().update();
  // The endo is stored as a negative angle, so the nose-down pitch is its negation. The current
  // value is compared, not -20, because the frame may already have moved it.
  EXPECT_NEAR(bike().bikeSetting.MainBody2->localEulerAngles().x, -bike().balance.Endo, 1e-2f);
}

TEST_F(BalanceTest, TiltingBackInAnEndoLevelsItBeforeAWheelieStarts) {
  struct Row {
    float endo;
    bool brakePedal;
    float f;
  };
  // The change per step is 0.5 x 2 x 30 x 0.02 = 0.6 times the factor f, so -50 without the brake
  // goes to -50 + 0.6 x 2.3 = -48.62. In these rows the shallower endo and the brake pedal each
  // add 2 to the factor.
  const Row rows[] = {{-50, false, 2.3f}, {-50, true, 4.3f}, {-20, false, 4.3f}, {-20, true, 6.3f}};
  ride();
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.endo << (r.brakePedal ? " braking" : ""));
    bike().drive.accelBack = r.brakePedal ? -1.0f : 0.0f;
    tilt(0.5f);
    steps(1);  // the reader takes the tilt
    roll(30);
    // Set only after the reader's step, which could otherwise move the angles before the step
    // being measured.
    bike().balance.Endo = r.endo;
    bike().balance.Wheelie = 0;
    steps(1);
    EXPECT_NEAR(bike().balance.Endo, r.endo + 0.5f * 2 * 30 * 0.02f * r.f, 1e-3f);
    EXPECT_FALSE(bike().drive.shift) << "no wheelie while the endo lasts";
    EXPECT_EQ(bike().balance.Wheelie, 0.0f);
    tilt(0);
  }
  bike().drive.accelBack = 0;
  hold("Accel");
  tilt(0.5f);
  roll(30);
  bike().balance.Endo = -30;
  int n = 0;
  // The count of 200 ends the loop even if the endo never levels.
  while (bike().balance.Endo < -1 && n < 200) {
    EXPECT_EQ(bike().balance.Wheelie, 0.0f);
    steps(1);
    ++n;
  }
  steps(3);
  EXPECT_TRUE(bike().drive.shift);
  EXPECT_GT(bike().balance.Wheelie, 0.0f) << "once the endo is level the wheelie starts";
}

// The same lean is tried twice, and only the brake pedal differs. The angle bar shows the endo as
// a positive number and its range becomes 90, where Start sets 110.
TEST_F(BalanceTest, LeaningForwardStartsAnEndoOnlyWithTheBrakePedal) {
  ride();
  roll(60);
  tilt(-0.5f);
  steps(20);
  EXPECT_EQ(bike().balance.Endo, 0.0f) << "leaning forward without the brake";
  hold("Brake");
  roll(60);
  steps(10);
  EXPECT_LT(bike().balance.Endo, -5.0f);
  EXPECT_EQ(find("angleslider1")->get<Slider>()->maxValue, 90.0f);
  EXPECT_NEAR(find("angleslider1")->get<Slider>()->value(), -bike().balance.Endo, 3.0f) << "the bar shows the endo";
}

TEST_F(BalanceTest, AWheelieAbove105ForThirtyOneStepsEndsTheRide) {
  ride();
  BikeControl& b = bike();
  // Above 110, or the cap would pull the angle out of the scrape range.
  b.bikeSetting.maxWheelie = 120;
  b.balance.keulii = 1;  // the wheelie stays where it is
  b.balance.Wheelie = 110;
  steps(30);
  EXPECT_FALSE(b.drive.crash);
  EXPECT_EQ(b.balance.tailsoi, 1);
  steps(1);
  EXPECT_TRUE(b.drive.crash) << "31 steps of tail scrape";
  EXPECT_EQ(find("gamemenu")->localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(b.balance.Wheelie, 0.0f) << "a fall clears the angles";
}

// The grace is 200 steps, 4 s at 0.02 s each. Step 201 ends it and is already the first scrape
// step, so after 230 steps the timer reads 30 and the 231st brings the fall.
TEST_F(BalanceTest, NoTailScrapeFallInTheFourSecondsAfterAResume) {
  ride();
  BikeControl& b = bike();
  b.bikeSetting.maxWheelie = 120;
  b.balance.keulii = 1;
  b.balance.Wheelie = 110;
  b.balance.olipaussil = 1;
  steps(200);
  EXPECT_EQ(b.balance.tailsoi, 0) << "200 steps of grace";
  steps(30);  // the grace ends in the first of these and the scrape counts from there
  EXPECT_EQ(b.balance.olipaussil, 0);
  EXPECT_EQ(b.balance.mykillertimer, 30);
  EXPECT_FALSE(b.drive.crash);
  steps(1);
  EXPECT_TRUE(b.drive.crash);
}

TEST_F(BalanceTest, AnEndoPastMinusNinetyEndsTheRide) {
  struct Row {
    float endo;
    bool falls;
  };
  // The limit is strict: exactly -90 still rides on. Each row calls ride() again because a fall
  // ends the ride before it.
  for (Row r : {Row{-90.1f, true}, Row{-90, false}}) {
    SCOPED_TRACE(r.endo);
    ride();
    tilt(-0.5f);  // held forward, so the endo does not fall back first
    steps(1);
    bike().balance.Endo = r.endo;
    steps(1);
    EXPECT_EQ(bike().drive.crash, r.falls);
    EXPECT_EQ(find("Player")->get<BikeAnimation>()->kaatui == 1, r.falls);
  }
}

TEST_F(BalanceTest, TheRearWheelFollowsTheEndoBodyAndOtherwiseItsCollider) {
  ride();
  Object* wheel = find("WheelBack");
  Object* holder = find("WheelBackWheelCollider");
  steps(1);
  EXPECT_EQ(wheel->parent(), holder);
  EXPECT_LT(distance(wheel->position(), holder->position()), 1e-4f);
  tilt(-0.5f);
  steps(1);
  bike().balance.Endo = -20;
  steps(1);
  // The leading space belongs to the object's name.
  EXPECT_EQ(wheel->parent(), find(" Main2")) << "pitched with the endo";
  tilt(0);
  bike().balance.Endo = 0;
  steps(2);  // leaning forward keeps it there too; the reader sees the new tilt a frame late
  EXPECT_EQ(wheel->parent(), holder);
}

TEST_F(BalanceTest, BelowSpeedFiveTheEndoSettles) {
  ride();
  bike().balance.Endo = -20;
  bike().drive.speed = 2;
  bike().update();
  // Without any lean, a frame of 0.02 s would bring -20 up by 30 x 0.02 x 3 = 1.8 to -18.2.
  EXPECT_NEAR(bike().balance.Endo, -20 + 30 * dt() * 3, 1e-4f);
}

// The words stay only while they apply: leaning back too fast.
TEST_F(BalanceTest, TooMuchSpeedToWheelieGoesOnceTheSpeedFallsOrTheLeanEnds) {
  ride();
  Text& words = *find("current wheelie")->get<Text>();
  const float limit = bike().bikeSetting.LimitForwardSpeed;
  // Three steps give the reader time to take the new tilt, and the speed is set again before each
  // so that it cannot drift away from the value under test.
  auto rideAt = [&](float speed, float back) {
    tilt(back);
    for (int i = 0; i < 3; ++i) {
      roll(speed);
      steps(1);
    }
  };
  rideAt(limit, 0.5f);
  EXPECT_EQ(words.text, "Too much speed to wheelie");
  rideAt(limit - 30, 0.5f);
  EXPECT_EQ(words.text, "") << "the speed fell";
  // Brings the words back first, so that the last check shows them cleared by the lean ending and
  // not by the earlier drop in speed.
  rideAt(limit, 0.5f);
  ASSERT_EQ(words.text, "Too much speed to wheelie");
  rideAt(limit, 0);
  EXPECT_EQ(words.text, "") << "no longer leaning back";
}

}  // namespace
}  // namespace tg
