/*
 * Drives single rigid bodies through known pushes, drops and settings, and compares their motion
 * with closed formulas or with bounds that allow for contact. Tests that need exact numbers hold
 * the body high above any floor, switch gravity off and often clear angular drag, so that just the
 * effect under test changes the velocity. Forces are added first and show in the velocity after
 * the next step, so a push is followed by a step before its result is read. The object's transform
 * and the body's own pose are separate readings, which matters once interpolation is on.
 */
#include <cmath>

#include "../../support/numbered.h"
#include "physics_fixture.h"

namespace tg::testing {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, BoxDroppedOnStaticMeshComesToRestOnIt) {
  meshFloor(0);
  // The slight tilt makes the box land on a corner, so it has to topple onto a face before the
  // checks at the end can pass.
  Rigidbody* box = dynamicBox("box", {0.3f, 3, -0.2f}, {1, 1, 1}, 2, Quat::euler(10, 20, 5));
  seconds(0.5f);
  EXPECT_LT(box->object().position().y, 2.5f) << "it falls";
  seconds(4);
  Vec3 p = box->object().position();
  EXPECT_NEAR(p.y, 0.5f, 0.03f) << "resting on its face, not sunk in or floating";
  EXPECT_LT(box->velocity().length(), 0.05f);
  EXPECT_LT(std::fabs(p.x - 0.3f), 0.5f);
  // The three terms are the vertical parts of the box's axes, whose squares add up to 1. Their
  // plain sum is 1 only when one axis is vertical; a box balanced on an edge at 45 degrees would
  // give 0.707 + 0.707 = 1.41. Taking absolute values lets any of the six faces be the lower one.
  EXPECT_NEAR(std::fabs(dot(box->object().up(), Vec3::up())) +
                  std::fabs(dot(box->object().right(), Vec3::up())) +
                  std::fabs(dot(box->object().forward(), Vec3::up())),
              1.0f, 0.02f)
      << "flat on one face";
}

TEST_F(RigidbodyTest, GravityMatchesFreeFallAndCanBeSwitchedOff) {
  Rigidbody* a = dynamicBox("a", {0, 100, 0}, {1, 1, 1}, 1);
  Rigidbody* b = dynamicBox("b", {5, 100, 0}, {1, 1, 1}, 1);
  b->setUseGravity(false);
  steps(50);
  // Semi-implicit Euler over 50 steps: v = g t, y drop = g dt^2 n(n+1)/2.
  EXPECT_NEAR(a->velocity().y, -9.81f, 1e-3f);
  // The drop comes to 9.81 * 0.0004 * 1275, about 5.003 m, where the continuous formula would give
  // 4.905; the tolerance is tight enough to tell the two apart.
  EXPECT_NEAR(a->object().position().y, 100 - 9.81f * 0.0004f * 50 * 51 / 2, 1e-3f);
  EXPECT_FLOAT_EQ(b->object().position().y, 100);
}

struct ForceCase {
  ForceMode mode;
  float mass;
  float expectedSpeed;  // after one step of a push of 10 along x
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDefined) {
  // Force and Acceleration are scaled by the 0.02 s step, Impulse and VelocityChange are not; only
  // Force and Impulse are divided by mass. For a push of 10 on 2 kg that gives 0.1, 5, 0.2 and 10
  // m/s, and the 8 kg rows show the division by mass again with 0.025 and 1.25.
  const ForceCase cases[] = {
      {ForceMode::Force, 2, 10 / 2.0f * 0.02f}, {ForceMode::Impulse, 2, 10 / 2.0f},
      {ForceMode::Acceleration, 2, 10 * 0.02f}, {ForceMode::VelocityChange, 2, 10},
      {ForceMode::Force, 8, 10 / 8.0f * 0.02f}, {ForceMode::Impulse, 8, 10 / 8.0f},
  };
  int i = 0;
  for (const ForceCase& c : cases) {
    // Earlier boxes keep drifting along x while later cases run. The spacing of 3 leaves gaps of 2
    // m, and the fastest box covers about 1 m before the loop ends, so none collide.
    Rigidbody* rb =
        dynamicBox(testing::numbered("b", i), {static_cast<float>(i) * 3, 50, 0}, {1, 1, 1}, c.mass);
    rb->setUseGravity(false);
    steps(1);
    rb->addForce({10, 0, 0}, c.mode);
    steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << "case " << i;
    ++i;
  }
}

TEST_F(RigidbodyTest, RelativeForceAndTorqueUseTheBodysOwnAxes) {
  Rigidbody* rb = dynamicBox("b", {0, 50, 0}, {1, 1, 1}, 1, Quat::euler(0, 90, 0));
  rb->setUseGravity(false);
  // Angular drag would take a little off the spin within the step and spoil the exact value
  // expected below.
  rb->setAngularDrag(0);
  steps(1);
  rb->addRelativeForce({0, 0, 5}, ForceMode::VelocityChange);   // its forward is world +x
  rb->addRelativeTorque({2, 0, 0}, ForceMode::VelocityChange);  // its right is world -z
  steps(1);
  EXPECT_NEAR(rb->velocity().x, 5, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 0, 1e-4f);
  EXPECT_NEAR(rb->angularVelocity().z, -2, 1e-3f);
  EXPECT_NEAR(rb->angularVelocity().x, 0, 1e-3f);
}

TEST_F(RigidbodyTest, ForceAtAPointOffTheCentreAlsoTurns) {
  Rigidbody* rb = dynamicBox("b", {0, 50, 0}, {1, 1, 1}, 1);
  rb->setUseGravity(false);
  rb->setAngularDrag(0);
  steps(1);
  // The impulse acts 1 m to the side of the centre: the body gains the full 1 m/s along z, just as
  // from a central push, and the spin comes on top.
  rb->addForceAtPosition({0, 0, 1}, {1, 50, 0}, ForceMode::Impulse);
  steps(1);
  EXPECT_NEAR(rb->velocity().z, 1, 1e-4f);
  // Torque (1, 0, 0) x (0, 0, 1) = (0, -1, 0) over a 1 kg unit cube's inertia of 1/6.
  EXPECT_NEAR(rb->angularVelocity().y, -6, 1e-2f);
}

TEST_F(RigidbodyTest, DragSlowsLinearAndAngularMotion) {
  Rigidbody* a = dynamicBox("a", {0, 50, 0}, {1, 1, 1}, 1);
  Rigidbody* b = dynamicBox("b", {5, 50, 0}, {1, 1, 1}, 1);
  for (Rigidbody* rb : {a, b}) {
    rb->setUseGravity(false);
    rb->setVelocity({4, 0, 0});
    rb->setAngularVelocity({0, 2, 0});
  }
  // Each step divides the speed by 1 + drag * dt: 1.04 for a drag of 2, and 1.06 for an angular
  // drag of 3. After 25 steps 4 m/s has dropped to about 1.50 and 2 rad/s to about 0.47.
  b->setDrag(2);
  b->setAngularDrag(3);
  // Only the angular drag is cleared here; the check that a keeps its 4 m/s relies on linear drag
  // being zero by default.
  a->setAngularDrag(0);
  steps(25);
  EXPECT_NEAR(a->velocity().x, 4, 1e-4f);
  EXPECT_NEAR(a->angularVelocity().y, 2, 1e-4f);
  EXPECT_NEAR(b->velocity().x, 4 * std::pow(1 / 1.04f, 25), 1e-3f);
  EXPECT_NEAR(b->angularVelocity().y, 2 * std::pow(1 / 1.06f, 25), 1e-3f);
}

TEST_F(RigidbodyTest, AngularVelocityIsCappedAtTheMaximum) {
  Rigidbody* rb = dynamicBox("b", {0, 50, 0}, {1, 1, 1}, 1);
  rb->setUseGravity(false);
  steps(1);
  // Over an inertia of 1/6 this impulse would give 6 million rad/s, so the result shows the cap
  // alone: 7 by default, then the 50 set below.
  rb->addTorque({0, 1e6f, 0}, ForceMode::Impulse);
  steps(1);
  EXPECT_NEAR(rb->angularVelocity().length(), 7, 1e-3f);
  rb->setMaxAngularVelocity(50);
  rb->addTorque({0, 1e6f, 0}, ForceMode::Impulse);
  steps(1);
  EXPECT_NEAR(rb->angularVelocity().length(), 50, 1e-2f);
}

TEST_F(RigidbodyTest, FreezingKeepsAPushedBodyInItsVerticalPlaneAndClearingFreesIt) {
  meshFloor(0);
  Rigidbody* rb = dynamicBox("bike", {0, 1, 0}, {0.6f, 0.8f, 2}, 100);
  // What stays free is motion along x and y and rotation about x.
  rb->setConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationY |
                     RigidbodyConstraints::FreezeRotationZ);
  steps(10);
  // Shoves from every side, off centre, so unconstrained it would also yaw, roll and slide.
  for (int i = 0; i < 100; ++i) {
    // The point is taken from the current pose on every step, so the push stays at the same spot
    // on the body as it moves and pitches.
    rb->addForceAtPosition({600, 200, 400}, rb->object().transformPoint({0.3f, 0.4f, 0.9f}));
    rb->addTorque({2500, 80, -120});
    steps(1);
  }
  Vec3 p = rb->object().position();
  EXPECT_NEAR(p.z, 0, 1e-4f) << "no motion along the frozen axis";
  EXPECT_GT(std::fabs(p.x), 0.5f) << "free along x";
  // The right vector is the axis of the one free rotation, so it keeps pointing along x however
  // far the body pitches; yaw or roll would tilt it away.
  Vec3 right = rb->object().right();
  EXPECT_NEAR(right.x, 1, 1e-4f) << "it turned about x only";
  EXPECT_NEAR(rb->angularVelocity().y, 0, 1e-6f);
  EXPECT_NEAR(rb->angularVelocity().z, 0, 1e-6f);
  EXPECT_GT(angleBetween(rb->object().up(), Vec3::up()), 1.0f) << "it did pitch";

  rb->setConstraints(RigidbodyConstraints::None);
  for (int i = 0; i < 20; ++i) {
    rb->addForceAtPosition({0, 0, 800}, rb->object().transformPoint({0.3f, 0.4f, 0.9f}));
    steps(1);
  }
  EXPECT_GT(std::fabs(rb->object().position().z), 0.05f) << "moves along z again";
  EXPECT_LT(std::fabs(rb->object().right().x), 0.9999f) << "and turns about other axes";
}

TEST_F(RigidbodyTest, CentreOfMassCanMoveKeepingOrRecomputingInertia) {
  // A solid box has inertia m (b^2 + c^2) / 12 about each axis, from the two sides across it: here
  // 1 about x and 2.5 about y.
  Rigidbody* rb = dynamicBox("b", {0, 50, 0}, {2, 1, 1}, 6);
  rb->setUseGravity(false);
  steps(1);
  EXPECT_NEAR(rb->centerOfMass().length(), 0, 1e-6f) << "a lone box has its centre at its middle";
  Vec3 original = rb->inertiaTensor();
  EXPECT_NEAR(original.x, 6 * (1 + 1) / 12.0f, 1e-3f);
  EXPECT_NEAR(original.y, 6 * (4 + 1) / 12.0f, 1e-3f);
  Vec3 before = rb->object().position();

  // The flag keeps the inertia while the centre moves. The offset is in the body's own space, so
  // the world centre goes from y 50 to 49.5 while the object stays put.
  rb->setCenterOfMass({0, -0.5f, 0}, true);
  steps(1);
  EXPECT_EQ(rb->centerOfMass(), (Vec3{0, -0.5f, 0}));
  EXPECT_EQ(rb->inertiaTensor(), original) << "kept as it was";
  EXPECT_NEAR(distance(rb->object().position(), before), 0, 1e-4f) << "the object does not jump";
  EXPECT_NEAR(rb->worldCenterOfMass().y, 49.5f, 1e-4f);

  // The same centre without the flag has the inertia worked out again about the new point: x goes
  // from 1 to 2.5, while y is unchanged because the shift runs along that axis.
  rb->setCenterOfMass({0, -0.5f, 0});
  steps(1);
  // Parallel axes: 6 kg at 0.5 m adds 1.5 about x and z.
  EXPECT_NEAR(rb->inertiaTensor().x, original.x + 1.5f, 1e-3f);
  EXPECT_NEAR(rb->inertiaTensor().y, original.y, 1e-3f);

  // A push through the new centre moves it without spin.
  rb->addForceAtPosition({5, 0, 0}, rb->worldCenterOfMass(), ForceMode::Impulse);
  steps(1);
  EXPECT_NEAR(rb->angularVelocity().length(), 0, 1e-4f);
  rb->resetCenterOfMass();
  steps(1);
  EXPECT_NEAR(rb->centerOfMass().length(), 0, 1e-6f);
}

TEST_F(RigidbodyTest, AutomaticCentreOfMassFollowsTheCompoundColliders) {
  Object* o = object("cart", {0, 20, 0});
  o->add<BoxCollider>()->setSize({1, 1, 1});
  Object* heavy = object("heavy", {0, 20, 2}, {}, o);
  heavy->add<BoxCollider>()->setSize({1, 1, 3});  // three times the volume
  Rigidbody* rb = o->add<Rigidbody>();
  rb->setUseGravity(false);
  steps(1);
  // Mass is shared out by volume: 1 part at z 0 and 3 parts at z 2 give (0 + 6) / 4 = 1.5.
  EXPECT_NEAR(rb->centerOfMass().z, 1.5f, 1e-4f);
  // Removing a part moves the centre back and the body keeps going.
  scene().destroy(heavy);
  steps(2);
  EXPECT_NEAR(rb->centerOfMass().z, 0, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsMovesAndPushesDynamicOnes) {
  meshFloor(0);
  Object* pusher = staticBox("pusher", {-3, 0.5f, 0}, {1, 1, 3});
  Rigidbody* kin = pusher->add<Rigidbody>();
  kin->setKinematic(true);
  Rigidbody* box = dynamicBox("box", {0, 0.5f, 0}, {1, 1, 1}, 1);
  steps(20);
  EXPECT_NEAR(kin->object().position().y, 0.5f, 1e-6f) << "kinematic bodies ignore gravity";
  for (int i = 0; i < 100; ++i) {
    // Each target builds on the pose reached in the step before, so 100 moves of 0.04 take the
    // pusher from x -3 to 1. Its front face then stands at 1.5, and the box has to be beyond that.
    kin->movePosition(kin->position() + Vec3{0.04f, 0, 0});
    steps(1);
  }
  EXPECT_NEAR(pusher->position().x, 1, 1e-3f) << "the object went where it was moved";
  EXPECT_GT(box->object().position().x, 1.5f) << "and shoved the box ahead of it";
  kin->moveRotation(Quat::euler(0, 30, 0));
  steps(1);
  EXPECT_NEAR(angleBetween(pusher->rotation(), Quat::euler(0, 30, 0)), 0, 0.01f);
}

TEST_F(RigidbodyTest, TogglingKinematicStopsAndResumesSimulation) {
  Rigidbody* rb = dynamicBox("b", {0, 50, 0}, {1, 1, 1}, 1);
  steps(10);
  // Kinematic mode holds the body in mid fall. Once it is released, 20 steps from rest drop it
  // 9.81 * 0.0004 * 210, about 0.82 m, which clears the 0.5 asked for even if its old speed is
  // lost.
  rb->setKinematic(true);
  steps(1);
  float y = rb->object().position().y;
  steps(20);
  EXPECT_FLOAT_EQ(rb->object().position().y, y);
  rb->setKinematic(false);
  steps(20);
  EXPECT_LT(rb->object().position().y, y - 0.5f);
}

TEST_F(RigidbodyTest, MovingTheObjectTeleportsTheBody) {
  Rigidbody* rb = dynamicBox("b", {0, 50, 0}, {1, 1, 1}, 1);
  steps(10);
  float vy = rb->velocity().y;
  rb->object().setPosition({10, 5, 3});
  steps(1);
  EXPECT_NEAR(rb->object().position().x, 10, 1e-4f);
  // Ten steps of falling give vy = -1.962. The step after the move adds gravity first, so the body
  // travels -2.158 * 0.02 from the new height and ends near 4.957, not at 5.
  EXPECT_NEAR(rb->object().position().y, 5 + (vy - 9.81f * 0.02f) * 0.02f, 1e-3f)
      << "velocity kept";
}

TEST_F(RigidbodyTest, RestingBodySleepsButAnyPushWakesIt) {
  meshFloor(0);
  // Off the floor's triangle corners, where resting contacts are calm.
  Rigidbody* rb = dynamicBox("b", {3, 0.5f, 4}, {1, 1, 1}, 1);
  seconds(4);
  EXPECT_TRUE(rb->isSleeping());
  // A push every step that is too small to beat friction on its own must still be felt.
  for (int i = 0; i < 100; ++i) {
    // The loop asserts on every step, because a body that dozed off between pushes could be awake
    // again by the end.
    rb->addForce({2, 0, 0});
    steps(1);
    ASSERT_FALSE(rb->isSleeping()) << "asleep while pushed, step " << i;
  }
  for (int i = 0; i < 10; ++i) {
    rb->addForce({20, 0, 0});
    steps(1);
  }
  EXPECT_GT(rb->object().position().x, 0.1f);
  seconds(4);
  EXPECT_TRUE(rb->isSleeping());
  // Setting a velocity has to wake a sleeping body too, not only adding a force.
  rb->setVelocity({0, 3, 0});
  steps(1);
  EXPECT_FALSE(rb->isSleeping());
  EXPECT_GT(rb->object().position().y, 0.5f);
}

TEST_F(RigidbodyTest, BodyOnARemovedFloorFallsEvenIfAsleep) {
  Object* floor = staticBox("floor", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody* rb = dynamicBox("b", {0, 0.5f, 0}, {1, 1, 1}, 1);
  seconds(4);
  // This has to hold first, or the fall below would say nothing about a sleeping body losing its
  // support.
  ASSERT_TRUE(rb->isSleeping());
  scene().destroy(floor);
  seconds(1);
  EXPECT_LT(rb->object().position().y, -1);
}

TEST_F(RigidbodyTest, InterpolatedBodyIsDrawnBetweenItsLastTwoSteps) {
  Rigidbody* rb = dynamicBox("b", {0, 50, 0}, {1, 1, 1}, 1);
  rb->setUseGravity(false);
  rb->setInterpolate(true);
  rb->setVelocity({1, 0, 0});
  steps(5);
  // The body's position is the simulated pose; the object's position, read below, is the drawn one
  // and trails it by up to a step.
  float x = rb->position().x;
  engine.frame(0.01);  // half a step: no step runs, the drawing moves half way
  EXPECT_NEAR(rb->object().position().x, x - 0.01f, 2e-3f);
  EXPECT_FLOAT_EQ(rb->position().x, x) << "the simulated pose is untouched";
  // The two half frames add up to a step, so the simulation moves to x + 0.02 while the drawing
  // has just reached the previous pose, x.
  engine.frame(0.01);
  EXPECT_NEAR(rb->object().position().x, x + 0.02f - 0.02f, 2e-3f);
  steps(1);
  EXPECT_NEAR(rb->position().x, x + 0.04f, 1e-4f)
      << "interpolation never feeds back into the motion";
}

TEST_F(RigidbodyTest, ContinuousBodyDoesNotTunnelThroughThinGround) {
  staticBox("plate", {0, 0, 0}, {20, 0.05f, 20});
  Rigidbody* fast = dynamicBox("fast", {0, 3, 0}, {0.1f, 0.1f, 0.1f}, 1);
  fast->setContinuous(true);
  // At 150 m/s the box covers 3 m in a step, sixty times the plate's thickness, so checking only
  // where each step ends could miss the plate.
  fast->setVelocity({0, -150, 0});
  steps(10);
  EXPECT_GT(fast->object().position().y, -0.1f);
}

}  // namespace
}  // namespace tg::testing
