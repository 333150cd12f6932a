/*
 * Runs an Animator on a small rider rig and checks the pose it leaves in the bones. The fixture
 * turns the rider, twists two bone frames and saves the rest pose; tests then set parameters or IK
 * goals, step frames and compare. GoalSetter plays the part of rider code: the Animator calls it
 * during the frame, it sets goals and weights, the limbs are solved, and the weights fall back to
 * zero. A goal therefore holds only while a listener keeps setting it. The last cases cover
 * switching the Animator off and rigs that lack the bones.
 */
#include "engine/anim/animator.h"

#include "anim_fixture.h"

namespace tg {
namespace {

using test::near;
using test::PoseShot;
using Goal = Animator::Goal;

// Sets goals from a callback each frame, as rider code does.
struct GoalSetter : Component, AnimatorIkListener {
  // Counts every call, even with no callback set, so a test can tell a skipped IK pass from one
  // that set nothing.
  int calls = 0;
  std::function<void(Animator&)> onIk;
  void onAnimatorIK(Animator& a) override {
    ++calls;
    // Calling an empty std::function throws, and tests clear onIk to stop setting goals.
    if (onIk) onIk(a);
  }
};

struct AnimatorTest : test::AnimFixture {
  Object* rider = nullptr;
  Animator* anim = nullptr;
  PoseShot rest;
  AnimatorTest() {
    rider = test::buildRider(scene());
    // Away from the origin, so mixing up local and world positions would show.
    rider->setPosition({0, 0, 5});
    rider->setRotation(Quat::euler(0, 90, 0));  // the character faces +x: offsets must follow it
    test::twistBone(bone(" Pelvis"), Quat::euler(0, 90, 30));
    test::twistBone(bone(" Main2"), Quat::euler(20, 0, 0));
    // Must come after the twists, which change local values, and before the Animator exists, so
    // the shot holds the untouched rig.
    rest = PoseShot::of(*rider);
    anim = rider->add<Animator>();
    // An unset bool reads false, and a rider off the ground tucks its knees, so without this no
    // test would start from rest.
    anim->setBool("grounded", true);
  }
  Object* bone(const char* name) { return rider->findDescendant(name); }
  // Puts the rest pose in, reads the bone and puts the current pose back, so it can be called in
  // the middle of a test.
  Vec3 restWorld(const char* name) {
    // World position of a bone in the rest pose, whatever the rig holds now.
    PoseShot now = PoseShot::of(*rider);
    restore(rest);
    Vec3 p = bone(name)->position();
    restore(now);
    return p;
  }
  // Walks parent first, then children in order, exactly as PoseShot::add does, since index i is
  // all that ties a value to its bone. Adding an object under the rider after the shot would shift
  // the pairs and read past the end.
  void restore(const PoseShot& shot) {
    size_t i = 0;
    std::function<void(Object*)> walk = [&](Object* o) {
      o->setLocalPosition(shot.positions[i]);
      o->setLocalRotation(shot.rotations[i]);
      ++i;
      for (Object* c : o->children()) walk(c);
    };
    walk(rider);
  }
};

TEST_F(AnimatorTest, ParametersReadZeroOrFalseUntilSetAndTemplateDefaultsComeBetween) {
  EXPECT_EQ(anim->getFloat("speed"), 0.0f);
  EXPECT_FALSE(anim->getBool("jumping"));
  anim->boolDefaults = {{"jumping", true}};
  anim->floatDefaults = {{"speed", 7}};
  EXPECT_TRUE(anim->getBool("jumping"));
  EXPECT_EQ(anim->getFloat("speed"), 7.0f);
  anim->setFloat("speed", 42.5f);
  // A false set by code must beat a true default, so whether a value was set counts, not just what
  // it is.
  anim->setBool("jumping", false);
  EXPECT_EQ(anim->getFloat("speed"), 42.5f);
  EXPECT_FALSE(anim->getBool("jumping"));
  EXPECT_EQ(anim->getFloat("right"), 0.0f) << "names do not bleed into each other";
}

TEST_F(AnimatorTest, AtRestParametersTheRigKeepsItsRestPose) {
  frames(3);
  EXPECT_EQ(PoseShot::of(*rider), rest);
}

TEST_F(AnimatorTest, SpeedLeansTheTorsoForwardAndRightLeansItSideways) {
  Vec3 head0 = restWorld(" Head");
  anim->setFloat("speed", 200);  // beyond full lean
  frames(1);
  Vec3 fwd = rider->forward();
  Vec3 lean = bone(" Head")->position() - head0;
  EXPECT_GT(dot(lean, fwd), 0.05f) << "the head goes forward";
  EXPECT_LT(lean.y, 0.0f) << "and down";
  EXPECT_NEAR(dot(lean, rider->right()), 0, 1e-4f);

  // After the first frame, changes are eased in. With smoothing at 0 the old forward lean is gone
  // within one frame and cannot blur the sideways check.
  anim->pose.smoothing = 0;
  anim->setFloat("speed", 0);
  anim->setFloat("right", 1);
  frames(1);
  Vec3 side = bone(" Head")->position() - head0;
  EXPECT_GT(dot(side, rider->right()), 0.05f) << "right = 1 leans to the character's right";
  anim->setFloat("right", -1);
  frames(1);
  EXPECT_LT(dot(bone(" Head")->position() - head0, rider->right()), -0.05f);
}

TEST_F(AnimatorTest, InTheAirTheKneesComeUpAndLandingEasesThemBack) {
  Vec3 knee0 = restWorld(" L Calf");
  anim->setBool("grounded", false);
  frames(1);  // the first frame takes the pose at once
  Vec3 tucked = bone(" L Calf")->position();
  EXPECT_GT(dot(tucked - knee0, rider->forward()), 0.1f);
  EXPECT_GT(tucked.y, knee0.y);

  anim->setBool("grounded", true);
  frames(1);
  Vec3 easing = bone(" L Calf")->position();
  EXPECT_GT(dot(easing - knee0, rider->forward()), 0.01f) << "one frame only starts the way back";
  // Together with the line above, this puts the knee strictly between rest and full tuck after one
  // frame.
  EXPECT_LT(dot(easing - knee0, rider->forward()), dot(tucked - knee0, rider->forward()));
  // 100 frames of 0.02 s give the easing 2 s to settle; it only has to come within 1e-3.
  frames(100);
  EXPECT_TRUE(near(bone(" L Calf")->position(), knee0, 1e-3f));
}

TEST_F(AnimatorTest, HandGoalsPinTheHandsAndLapseWhenNotSetAgain) {
  auto* setter = rider->add<GoalSetter>();
  Vec3 shoulder = restWorld(" L UpperArm");
  // The grip is about 0.40 from the shoulder (0.35 forward, 0.2 down) and the arm is 0.3 + 0.25 =
  // 0.55 long, so the hand can reach it with a bent elbow.
  Vec3 grip = shoulder + rider->forward() * 0.35f + Vec3{0, -0.2f, 0};
  Quat gripRot = Quat::euler(10, 90, 20);
  setter->onIk = [&](Animator& a) {
    a.setIKPosition(Goal::LeftHand, grip);
    a.setIKPositionWeight(Goal::LeftHand, 1);
    a.setIKRotation(Goal::LeftHand, gripRot);
    a.setIKRotationWeight(Goal::LeftHand, 1);
  };
  frames(2);
  EXPECT_EQ(setter->calls, 2) << "called once per frame";
  EXPECT_TRUE(near(bone(" L Hand")->position(), grip, 1e-3f));
  EXPECT_LT(angleBetween(bone(" L Hand")->rotation(), gripRot), 0.05f);
  // Zero tolerance: the solve may turn the bones but not stretch them.
  EXPECT_TRUE(near(bone(" L ForeArm")->localPosition(), {0, -0.3f, 0}, 0));
  Vec3 elbow = bone(" L ForeArm")->position();
  EXPECT_LT(elbow.y, (shoulder.y + grip.y) / 2) << "the elbow bends down";
  EXPECT_EQ(anim->getIKPositionWeight(Goal::LeftHand), 0.0f) << "weights lapse after the solve";

  setter->onIk = nullptr;
  frames(1);
  EXPECT_EQ(PoseShot::of(*rider), rest) << "without goals set again the pose is the base pose";
}

TEST_F(AnimatorTest, WeightsBlendAndZeroWeightLeavesThePose) {
  auto* setter = rider->add<GoalSetter>();
  Vec3 hand0 = restWorld(" R Hand");
  // Relative to the shoulder the target is 0.3 forward and 0.35 down, about 0.46 away, and the
  // halfway point is about 0.47. Both are inside the 0.55 reach, so a miss cannot be blamed on arm
  // length.
  Vec3 target = hand0 + rider->forward() * 0.3f + Vec3{0, 0.2f, 0};
  float weight = 0;
  setter->onIk = [&](Animator& a) {
    a.setIKPosition(Goal::RightHand, target);
    a.setIKPositionWeight(Goal::RightHand, weight);
    a.setIKRotation(Goal::RightHand, Quat::euler(90, 0, 0));
    // The rotation goal is far from rest but has no weight, so it must not turn the hand.
    a.setIKRotationWeight(Goal::RightHand, 0);
  };
  frames(1);
  EXPECT_EQ(PoseShot::of(*rider), rest);

  // The callback captured weight by reference, so the next frame uses the new value.
  weight = 0.5f;
  frames(1);
  EXPECT_TRUE(near(bone(" R Hand")->position(), lerp(hand0, target, 0.5f), 1e-3f));
}

TEST_F(AnimatorTest, FeetGoalsUseTheLegChains) {
  auto* setter = rider->add<GoalSetter>();
  Vec3 hip = restWorld(" R Thigh");
  // About 0.67 from the hip, within the leg's 0.9, so the knee has to bend.
  Vec3 peg = hip + rider->forward() * 0.3f + Vec3{0, -0.6f, 0};
  setter->onIk = [&](Animator& a) {
    a.setIKPosition(Goal::RightFoot, peg);
    a.setIKPositionWeight(Goal::RightFoot, 1);
  };
  frames(1);
  EXPECT_TRUE(near(bone(" R Foot")->position(), peg, 1e-3f));
  // The middle of the line from hip to peg is only 0.15 forward. A knee bent forward lies about
  // 0.42 ahead and one bent backward about 0.12 behind, so 0.3 tells them apart.
  EXPECT_GT(dot(bone(" R Calf")->position() - hip, rider->forward()), 0.3f) << "knee forward";
  EXPECT_TRUE(near(bone(" L Foot")->position(), restWorld(" L Foot"), 1e-5f));
}

TEST_F(AnimatorTest, ADisabledAnimatorLeavesBonesExactlyAsCodeSetThem) {
  auto* setter = rider->add<GoalSetter>();
  setter->onIk = [&](Animator& a) {
    a.setIKPosition(Goal::LeftHand, {9, 9, 9});
    a.setIKPositionWeight(Goal::LeftHand, 1);
  };
  frames(1);
  anim->setEnabled(false);
  bone(" Pelvis")->setLocalPosition({0.29f, 0.04f, 0.19f});
  bone(" Pelvis")->setLocalEulerAngles({-86, 0, 70});
  bone(" L Thigh")->setLocalEulerAngles({-19, 172, 12});
  bone(" L Hand")->setLocalEulerAngles({100, 0, 0});
  // Taken after the edits, so the frames below are compared with what code set, not with the
  // Animator's pose.
  PoseShot posed = PoseShot::of(*rider);
  int callsBefore = setter->calls;
  // These would lean the torso and tuck the knees if the Animator still ran, and the setter still
  // has its goal to offer.
  anim->setFloat("speed", 150);
  anim->setBool("grounded", false);
  frames(5);
  EXPECT_EQ(PoseShot::of(*rider), posed);
  EXPECT_EQ(setter->calls, callsBefore) << "no IK pass while disabled";

  // Goal and parameters go back to rest first, so the pose expected after enabling is the saved
  // one.
  setter->onIk = nullptr;
  anim->setFloat("speed", 0);
  anim->setBool("grounded", true);
  anim->setEnabled(true);
  frames(20);
  EXPECT_EQ(PoseShot::of(*rider), rest) << "enabled again it takes the bones back, pelvis position too";
}

TEST_F(AnimatorTest, AListenerThatDisablesTheAnimatorKeepsItsOwnPose) {
  Quat upperRest = bone(" L UpperArm")->localRotation();
  auto* setter = rider->add<GoalSetter>();
  setter->onIk = [&](Animator& a) {
    // The goal is set after the switch-off on purpose: the Animator has to check that it is still
    // enabled once the listener returns, or it would drag the arm toward the far target.
    a.setEnabled(false);
    bone(" L Hand")->setLocalEulerAngles({0, 0, 45});
    a.setIKPosition(Goal::LeftHand, {9, 9, 9});
    a.setIKPositionWeight(Goal::LeftHand, 1);
  };
  frames(1);
  EXPECT_LT(angleBetween(bone(" L Hand")->localRotation(), Quat::euler(0, 0, 45)), 1e-3f);
  EXPECT_TRUE(near(bone(" L ForeArm")->localPosition(), {0, -0.3f, 0}, 0));
  EXPECT_EQ(bone(" L UpperArm")->localRotation(), upperRest) << "no solve after the switch-off";
}

TEST_F(AnimatorTest, ListenersOnOtherObjectsAreNotAsked) {
  Object* other = scene().create("bike");
  auto* elsewhere = other->add<GoalSetter>();
  auto* here = rider->add<GoalSetter>();
  frames(3);
  EXPECT_EQ(here->calls, 3);
  EXPECT_EQ(elsewhere->calls, 0);
}

TEST_F(AnimatorTest, ARigWithoutTheNamedBonesIsLeftAlone) {
  // Neither object has a bone name the Animator looks for.
  Object* bare = scene().create("bare");
  Object* arm = scene().create("arm", bare);
  arm->setLocalEulerAngles({0, 0, 30});
  auto* a = bare->add<Animator>();
  a->setFloat("speed", 100);
  auto* setter = bare->add<GoalSetter>();
  setter->onIk = [](Animator& an) {
    an.setIKPosition(Goal::LeftHand, {1, 1, 1});
    an.setIKPositionWeight(Goal::LeftHand, 1);
  };
  frames(2);
  // The listener is still asked each frame; the goals it sets just have no bone to move.
  EXPECT_EQ(setter->calls, 2);
  EXPECT_LT(angleBetween(arm->localRotation(), Quat::euler(0, 0, 30)), 1e-4f);
  EXPECT_EQ(a->bone(" L Hand"), nullptr);
}

}  // namespace
}  // namespace tg
