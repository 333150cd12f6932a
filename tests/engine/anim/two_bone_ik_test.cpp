/*
 * Checks two-bone IK first as plain geometry, then on real objects. solveTwoBone takes a root
 * point, two lengths, a target, a hint and a fallback bend, and returns joint and end positions
 * with a flag for whether the target was reached. applyTwoBoneIk does the same for a limb of three
 * objects, and its tests check that it turns bones without changing their offsets.
 */
#include "engine/anim/two_bone_ik.h"

#include "anim_fixture.h"

namespace tg {
namespace {

using test::near;

struct ReachCase {
  const char* what;
  Vec3 target;
};

// Shoulder at the origin, segments 0.3 and 0.25: reach 0.05 .. 0.55.
constexpr float kUpper = 0.3f, kLower = 0.25f;

TEST(SolveTwoBone, ReachableTargetsAreHitWithBothLengthsKeptAndTheJointOnTheHintSide) {
  // All distances lie inside the reach, two of them close to its limits: 0.06 against 0.05 and
  // 0.549 against 0.55. None of the targets is parallel to the hint, so the bend side is well
  // defined.
  const ReachCase cases[] = {
      {"ahead", {0, 0, 0.4f}},        {"below", {0, -0.5f, 0}},
      {"diagonal", {0.2f, -0.2f, 0.2f}}, {"almost folded", {0.06f, 0, 0}},
      {"almost straight", {0, 0, 0.549f}},
  };
  Vec3 hint{0, -1, -1};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TwoBonePose p = solveTwoBone({}, kUpper, kLower, c.target, hint, {});
    EXPECT_TRUE(p.reached);
    EXPECT_TRUE(near(p.end, c.target));
    EXPECT_NEAR(p.mid.length(), kUpper, 1e-4f);
    EXPECT_NEAR((p.end - p.mid).length(), kLower, 1e-4f);
    // The joint leaves the reach line towards the hint's side.
    Vec3 dir = c.target.normalized();
    // Taking away the part along the reach line leaves the sideways offset; a positive dot product
    // with the hint's own sideways part means the same side.
    Vec3 off = p.mid - dir * dot(p.mid, dir);
    Vec3 hintSide = hint - dir * dot(hint, dir);
    EXPECT_GT(dot(off, hintSide), 0.0f);
  }
}

TEST(SolveTwoBone, OutOfRangeTargetsStraightenOrFoldTowardsThem) {
  TwoBonePose far = solveTwoBone({}, kUpper, kLower, {0, 0, 2}, {0, -1, 0}, {});
  EXPECT_FALSE(far.reached);
  EXPECT_TRUE(near(far.end, {0, 0, 0.55f}));
  EXPECT_TRUE(near(far.mid, {0, 0, 0.3f})) << "a straight limb puts the joint on the line";

  // 0.01 is nearer than the lengths allow, 0.3 - 0.25 = 0.05, so the end stops at 0.05 in the
  // target's direction.
  TwoBonePose close = solveTwoBone({}, kUpper, kLower, {0.01f, 0, 0}, {0, -1, 0}, {});
  EXPECT_FALSE(close.reached);
  EXPECT_TRUE(near(close.end, {0.05f, 0, 0}));
  EXPECT_NEAR(close.mid.length(), kUpper, 1e-4f);
}

TEST(SolveTwoBone, AHintAlongTheReachLineFallsBackToTheGivenBend) {
  // The hint has no sideways part here, so the last argument picks the bend. With these lengths
  // the joint sits about 0.19 off the line, all of it along x.
  TwoBonePose p = solveTwoBone({}, kUpper, kLower, {0, 0, 0.4f}, {0, 0, 1}, {1, 0, 0});
  EXPECT_TRUE(near(p.end, {0, 0, 0.4f}));
  EXPECT_GT(p.mid.x, 0.05f);
  EXPECT_NEAR(p.mid.y, 0, 1e-5f);
}

struct LimbTest : test::AnimFixture {
  Object* upper = nullptr;
  Object* lower = nullptr;
  Object* end = nullptr;
  LimbTest() {
    Object* root = scene().create("root");
    // A moved and turned root makes world and local space differ, so mixing them up would miss the
    // targets.
    root->setPosition({1, 2, 3});
    root->setRotation(Quat::euler(0, 30, 0));
    upper = scene().create("upper", root);
    lower = scene().create("lower", upper);
    lower->setLocalPosition({0, -0.3f, 0});
    end = scene().create("end", lower);
    end->setLocalPosition({0, -0.25f, 0});
  }
};

TEST_F(LimbTest, PutsTheEndOnTheTargetByTurningBonesOnly) {
  Vec3 shoulder = upper->position();
  const Vec3 targets[] = {{0.2f, -0.1f, 0.35f}, {0, 0.4f, 0.1f}, {-0.3f, -0.2f, -0.1f}};
  // The limb is not reset between targets, so each solve starts from the previous pose.
  for (Vec3 offset : targets) {
    Vec3 target = shoulder + offset;
    ASSERT_TRUE(applyTwoBoneIk(*upper, *lower, *end, target, {0, -1, -1}));
    EXPECT_TRUE(near(end->position(), target, 1e-3f));
    EXPECT_TRUE(near(upper->position(), shoulder));
    // Zero tolerance: the local offsets must stay exactly as they were, as they are the bone
    // lengths.
    EXPECT_TRUE(near(lower->localPosition(), {0, -0.3f, 0}, 0));
    EXPECT_TRUE(near(end->localPosition(), {0, -0.25f, 0}, 0));
  }
}

TEST_F(LimbTest, OutOfReachPointsTheStraightLimbAtTheTarget) {
  Vec3 shoulder = upper->position();
  Vec3 target = shoulder + Vec3{3, 1, 2};
  applyTwoBoneIk(*upper, *lower, *end, target, {0, -1, 0});
  Vec3 dir = (target - shoulder).normalized();
  EXPECT_TRUE(near(end->position(), shoulder + dir * 0.55f, 1e-3f));
  EXPECT_TRUE(near(lower->position(), shoulder + dir * 0.3f, 1e-3f));
}

TEST_F(LimbTest, AZeroLengthSegmentIsRefusedUntouched) {
  // Puts the end on the lower joint, leaving a segment with no length or direction to solve for.
  end->setLocalPosition({});
  Quat before = upper->localRotation();
  EXPECT_FALSE(applyTwoBoneIk(*upper, *lower, *end, {5, 5, 5}, {0, -1, 0}));
  EXPECT_EQ(upper->localRotation(), before);
}

}  // namespace
}  // namespace tg
