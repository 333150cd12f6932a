// The generator's draws and limits as tables, each on many seeded draws where it is random.
#include <gtest/gtest.h>

#include "game/road/road_rules.h"

namespace tg::road {
namespace {

// Share of draws that build a hill, over many draws of one seeded source.
double hillShare(int percent) {
  // A fixed seed gives the same draws on every run, so the shares below either hold each time or
  // fail each time.
  Random r(7);
  int hills = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) hills += drawHill(percent, r) ? 1 : 0;
  return static_cast<double>(hills) / n;
}

// The share built is not the percentage itself: 9 builds none and 100 still leaves one draw in ten
// flat. The random rows allow more than four standard deviations (at 50 %, about 0.0035 against
// 0.015); the rows at 0 and 9 must give no hill at all.
TEST(RoadRules, HillShareByPercentage) {
  struct Case {
    int percent;
    double share, tolerance;
  } cases[] = {{0, 0.0, 0.0}, {9, 0.0, 0.0}, {100, 0.9, 0.01}, {50, 0.4, 0.015}, {20, 1.0 / 16, 0.01}};
  for (const Case& c : cases) EXPECT_NEAR(hillShare(c.percent), c.share, c.tolerance) << c.percent << " %";
}

// Outside the band of 10 the height alone decides and b is ignored. Inside it b chooses, 1 for up
// and 0 for down. The lower limit still counts as inside: -10 with b 0 goes down.
TEST(RoadRules, HillGoesBackIntoTheHeightBand) {
  struct Case {
    float y;
    int b;
    Tile piece;
  } cases[] = {{12.5f, 1, Tile::Down}, {12.5f, 0, Tile::Down}, {-12.5f, 0, Tile::Up}, {-12.5f, 1, Tile::Up},
               {0, 1, Tile::Up},       {0, 0, Tile::Down},      {10, 0, Tile::Down},    {-10, 0, Tile::Down}};
  for (const Case& c : cases) EXPECT_EQ(hillDirection(c.y, 10, c.b), c.piece) << "y " << c.y << " b " << c.b;
}

// hi is exclusive unless it equals lo. Difficulty 60 draws 1 to 11, and 11 is the one draw that
// places nothing; difficulty 100 draws 9 to 19, where only 9 and 10 name a tile.
TEST(RoadRules, CurveDrawByDifficulty) {
  struct Case {
    int hardness, lo, hi;
  } cases[] = {{0, 0, 0}, {4, 0, 0}, {25, 0, 5}, {60, 1, 12}, {100, 9, 20}};
  for (const Case& c : cases) {
    DrawRange r = curveRange(c.hardness);
    EXPECT_EQ(r.lo, c.lo) << c.hardness;
    EXPECT_EQ(r.hi, c.hi) << c.hardness;
  }
  // Difficulty 0 only ever draws straights; 60 never does, and places nothing on one draw in 11.
  Random random(3);
  int nothing = 0;
  const int n = 11000;
  for (int i = 0; i < n; ++i) {
    DrawRange flat = curveRange(0);
    EXPECT_EQ(curveTile(random.range(flat.lo, flat.hi)), Tile::Straight);
    DrawRange hard = curveRange(60);
    Tile t = curveTile(random.range(hard.lo, hard.hi));
    EXPECT_NE(t, Tile::Straight);
    nothing += t == Tile::None ? 1 : 0;
  }
  // 11000 draws at one in 11 give 1000 expected; the standard deviation is about 30.
  EXPECT_NEAR(nothing, n / 11, 80);
}

// After the straight at 0, odd draws turn right and even ones left, each pair a step more severe:
// 7 is RightHard, 8 is LeftHard.
TEST(RoadRules, DrawNamesTheTile) {
  const Tile order[] = {Tile::Straight,    Tile::RightLight, Tile::LeftLight,   Tile::RightEasy,
                        Tile::LeftEasy,    Tile::RightMedium, Tile::LeftMedium, Tile::RightHard,
                        Tile::LeftHard,    Tile::RightExtreme, Tile::LeftExtreme};
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(curveTile(k), order[k]) << k;
  EXPECT_EQ(curveTile(11), Tile::None);
  EXPECT_EQ(curveTile(19), Tile::None);
}

// Roll arrives as 0 to 360 degrees, so 352 means 8 degrees the other way. Up to 5 degrees either
// side of level needs no correction, and exactly 180 belongs to neither side.
TEST(RoadRules, BankedTileIsFollowedByItsCorrection) {
  struct Case {
    float roll;
    Tile lean;
  } cases[] = {{0, Tile::None},     {5, Tile::None},      {5.5f, Tile::LeanR}, {90, Tile::LeanR},
               {179.9f, Tile::LeanR}, {180, Tile::None},  {181, Tile::LeanL},  {352, Tile::LeanL},
               {355, Tile::None},   {359.5f, Tile::None}};
  for (const Case& c : cases) EXPECT_EQ(leanFor(c.roll), c.lean) << c.roll;
}

// Steering is the angle clamped to maxSteer, and torque falls by 5 per whole degree of its size.
// The steering is floored before its sign is dropped, so the two sides differ: 19.5 becomes 19 and
// leaves 405, while -19.5 becomes -20 and leaves 400.
TEST(RoadRules, TurningCostsMotorTorque) {
  struct Case {
    float angle, maxSteer, steering;
    int motor;
  } cases[] = {{0, 30, 0, 500},      {20, 30, 20, 400},    {-20, 30, -20, 400}, {19.5f, 30, 19.5f, 405},
               {-19.5f, 30, -19.5f, 400}, {80, 30, 30, 350}, {-170, 30, -30, 350}, {100, 120, 100, 0}};
  for (const Case& c : cases) {
    float s = steeringFor(c.angle, c.maxSteer);
    EXPECT_FLOAT_EQ(s, c.steering) << c.angle;
    // Torque is worked out from the clamped steering, not the raw angle: -170 steers -30 and costs
    // 150, leaving 350.
    EXPECT_EQ(motorPowerFor(500, s), c.motor) << c.angle;
  }
}

TEST(RoadRules, PercentChance) {
  Random r(11);
  int zero = 0, full = 0, half = 0;
  for (int i = 0; i < 10000; ++i) {
    zero += chance(0, r);
    full += chance(100, r);
    half += chance(50, r);
  }
  EXPECT_EQ(zero, 0);
  EXPECT_EQ(full, 10000);
  // 5000 is expected with a standard deviation of 50, so 150 allows three of them.
  EXPECT_NEAR(half, 5000, 150);
}

TEST(RoadRules, RecordAndDistanceLines) {
  EXPECT_EQ(recordLine(0), "Distance record: 0m");
  EXPECT_EQ(recordLine(1234), "Distance record: 1234m");
  EXPECT_EQ(distanceLine(11), "Distance 11m");
}

}  // namespace
}  // namespace tg::road
