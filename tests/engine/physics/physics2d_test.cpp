/*
 * Tests the flat physics, which works in x and y and turns about z, through the same objects and
 * event logs as the 3D tests. The fixture's helpers build ground, balls and planks, adding the
 * collider before the body. The tests then step the world and compare object poses, body values
 * and callbacks with simple mechanics, and also change mass, gravity, joints and positions while
 * it runs.
 */
#include "engine/physics/physics2d.h"
#include "physics_fixture.h"

namespace tg::testing {
namespace {

struct Physics2DTest : PhysicsTest {
  Object* ground(float y = 0) {
    // Centred half a metre below y because the box is 1 high, which puts its top at y.
    Object* o = object("Bottom", {0, y - 0.5f, 0});
    o->add<BoxCollider2D>()->setSize({60, 1, 0});
    return o;
  }
  Rigidbody2D* ball(const std::string& name, Vec3 at, float radius = 0.5f) {
    Object* o = object(name, at);
    o->add<CircleCollider2D>()->setRadius(radius);
    return o->add<Rigidbody2D>();
  }
  Rigidbody2D* plank(const std::string& name, Vec3 at, Vec3 size) {
    Object* o = object(name, at);
    o->add<BoxCollider2D>()->setSize(size);
    return o->add<Rigidbody2D>();
  }
};

TEST_F(Physics2DTest, BodiesFallRestAndReportFlatContacts) {
  Object* g = ground();
  g->setTag("Street");
  // Depth 4 while the ground is at 0: they still have to collide, because depth plays no part in
  // flat contacts.
  Rigidbody2D* b = ball("ball", {0, 3, 4});
  auto* log = b->object().add<EventLog>();
  auto* groundLog = g->add<EventLog>();
  seconds(2);
  EXPECT_NEAR(b->object().position().y, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(b->object().position().z, 4) << "the flat world keeps each object's depth";
  ASSERT_EQ(log->count("enter"), 1);
  EXPECT_EQ(log->collisions.front().otherTag, "Street");
  ASSERT_FALSE(log->collisions.front().contacts.empty());
  EXPECT_GT(log->collisions.front().contacts[0].normal.y, 0.99f);
  EXPECT_GT(log->collisions.front().relativeVelocity.y, 5) << "it hit at about 6 m/s";
  EXPECT_EQ(groundLog->count("enter"), 1);
  b->setVelocity({0, 8, 0});
  seconds(0.3f);
  EXPECT_EQ(log->count("exit"), 1);
}

TEST_F(Physics2DTest, RotationFollowsTheZAxisAndKeepsTheRestOfTheObjectsTurn) {
  ground();
  Rigidbody2D* p = plank("plank", {0, 3, 0}, {2, 0.2f, 0});
  p->object().setRotation(Quat::euler(0, 0, 30));
  p->setAngularVelocity(90);
  steps(1);
  // Angles and spin are in degrees: 90 degrees per second over one 0.02 s step adds 1.8, giving
  // 31.8.
  float expected = 30 + 90 * 0.02f;
  EXPECT_NEAR(p->object().eulerAngles().z, expected, 0.1f);
  EXPECT_NEAR(p->rotation(), expected, 0.1f);
  seconds(3);
  // Landed flat on its long side.
  float z = std::fmod(p->object().eulerAngles().z, 180.0f);
  // Lying flat may mean a turn near 0 or near 180, so the distance to the nearest multiple of 180
  // counts. For example 359 becomes 179, and 180 - 179 = 1.
  EXPECT_LT(std::min(z, 180 - z), 2.0f);
  EXPECT_NEAR(p->object().position().y, 0.1f, 0.02f);
}

TEST_F(Physics2DTest, TriggersReportEnterAndExit) {
  Object* zone = object("zone", {0, 2, 0});
  auto* box = zone->add<BoxCollider2D>();
  box->setSize({2, 2, 0});
  box->setTrigger(true);
  auto* log = zone->add<EventLog>();
  Rigidbody2D* b = ball("ball", {0, 6, 0}, 0.3f);
  seconds(2);
  // There is no ground here, so the ball falls right through the zone between y = 3 and y = 1 and
  // leaves it below.
  EXPECT_LT(b->object().position().y, -3);
  EXPECT_EQ(log->count("tenter"), 1);
  EXPECT_EQ(log->count("texit"), 1);
}

TEST_F(Physics2DTest, HingeAndSpringJointsHoldTheirBodiesAndCanBeRemoved) {
  Rigidbody2D* pendulum = ball("pendulum", {2, 5, 0}, 0.2f);
  auto* hinge = pendulum->object().add<HingeJoint2D>();
  hinge->anchor = {-2, 0, 0};  // the pivot at (0, 5), fixed to the world
  Rigidbody2D* carrier = plank("mopo", {10, 5, 0}, {1, 0.2f, 0});
  // Kinematic, so the rider's weight can't pull the carrier down and the rider's height shows the
  // stretch of the spring alone.
  carrier->setKinematic(true);
  Rigidbody2D* rider = ball("katumies2", {10, 4, 0}, 0.2f);
  auto* spring = carrier->object().add<SpringJoint2D>();
  spring->connectedBody = refTo(rider);
  spring->autoConfigureConnectedAnchor = false;  // hang from the rider's centre, a metre below
  spring->frequency = 3;
  spring->dampingRatio = 0.5f;
  float lowest = 10, worstArm = 0;
  // Three seconds. The pendulum starts level with its pivot on a 2 m arm and needs a little under
  // one second to reach the bottom at y = 3.
  for (int i = 0; i < 150; ++i) {
    steps(1);
    lowest = std::min(lowest, pendulum->object().position().y);
    worstArm =
        std::max(worstArm, std::fabs(distance(pendulum->object().position(), {0, 5, 0}) - 2));
  }
  EXPECT_LT(worstArm, 0.02f) << "swings on its pivot";
  EXPECT_LT(lowest, 3.05f) << "down through the bottom of its arc";
  float hang = rider->object().position().y;
  EXPECT_GT(hang, 3.0f) << "the spring carries the rider";
  // At 3 Hz a spring gives by about g / (2 pi f)^2 = 9.81 / 355, or 0.03 m, so the rider should
  // hang slightly below 4.
  EXPECT_LT(hang, 4.0f) << "stretched a little by its weight";
  // The passenger falls off: its joint goes, and it drops.
  scene().destroy(spring);
  seconds(1);
  // A second of free fall is about 4.9 m, so 3 leaves room to spare.
  EXPECT_LT(rider->object().position().y, hang - 3);
}

TEST_F(Physics2DTest, MassAndGravityScaleChangeAtRunTime) {
  Rigidbody2D* a = ball("a", {0, 50, 0});
  Rigidbody2D* b = ball("b", {5, 50, 0});
  b->setGravityScale(3);
  b->setMass(3);
  steps(25);
  EXPECT_NEAR(a->velocity().y, -9.81f * 0.5f, 0.05f);
  // Three times the gravity gives three times the speed after half a second; the mass of 3 makes
  // no difference to falling.
  EXPECT_NEAR(b->velocity().y, -9.81f * 1.5f, 0.1f);
  // The same impulse moves the heavier body a third as fast.
  a->setVelocity({});
  b->setVelocity({});
  a->setGravityScale(0);
  b->setGravityScale(0);
  a->addForce({6, 0, 0}, ForceMode2D::Impulse);
  b->addForce({6, 0, 0}, ForceMode2D::Impulse);
  // Read without a step in between, so an impulse has to change the velocity at once: 6 / 1 = 6
  // here and 6 / 3 = 2 for b.
  EXPECT_NEAR(a->velocity().x, 6, 1e-3f);
  EXPECT_NEAR(b->velocity().x, 2, 1e-3f);
}

TEST_F(Physics2DTest, MovingTheObjectMovesTheBody) {
  Rigidbody2D* b = ball("b", {0, 5, 0});
  b->setGravityScale(0);
  steps(2);
  b->object().setPosition({7, 1, 3});
  // The body picks up the object's new position during this step. Both are checked, so the step
  // must not write the old body position back over the move.
  steps(1);
  EXPECT_NEAR(b->position().x, 7, 1e-4f);
  EXPECT_NEAR(b->object().position().y, 1, 1e-4f);
}

}  // namespace
}  // namespace tg::testing
