/*
 * Changes the scene while physics is running and checks that the simulation keeps up. Objects are
 * switched off and on, static parts get bodies, another scene is loaded, and joints, bodies and
 * colliders are destroyed one by one. Raycasts show what the world still contains, and a body
 * falling or holding still shows whether it is being simulated. Pointers to destroyed objects
 * aren't used again.
 */
#include "engine/physics/physics2d.h"
#include "physics_fixture.h"

namespace tg::testing {
namespace {

using PhysicsLifecycleTest = PhysicsTest;

TEST_F(PhysicsLifecycleTest, InactiveObjectsLeaveTheSimulationAndComeBack) {
  meshFloor(0);
  Rigidbody* box = dynamicBox("box", {0, 3, 0}, {1, 1, 1}, 1);
  Object* wall = staticBox("wall", {10, 1, 0}, {1, 2, 1});
  steps(5);
  RaycastHit hit;
  ASSERT_TRUE(world().raycast({10, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.object.get(), wall);
  wall->setActive(false);
  // No step runs between the change and the ray, so queries have to see the new state at once. The
  // ray reaches down to y = -5 and so meets the floor when the wall, whose top is at y = 2, is out
  // of the way.
  ASSERT_TRUE(world().raycast({10, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.object->name(), "floor") << "an inactive object's collider is gone";
  wall->setActive(true);
  ASSERT_TRUE(world().raycast({10, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.object.get(), wall);

  float y = box->object().position().y;
  box->object().setActive(false);
  steps(20);
  EXPECT_FLOAT_EQ(box->object().position().y, y) << "an inactive body does not move";
  box->object().setActive(true);
  steps(20);
  // Even from rest, 20 steps or 0.4 s of falling give about 0.78 m, well over the 0.3 asked for.
  EXPECT_LT(box->object().position().y, y - 0.3f);
}

TEST_F(PhysicsLifecycleTest, AddingABodyTurnsStaticCollidersIntoPartsOfIt) {
  meshFloor(0);
  // A rack of static planks; breaking it gives the planks and the rack bodies of their own.
  Object* rack = staticBox("rack", {0, 2, 0}, {3, 0.2f, 1});
  std::vector<Object*> planks;
  for (int i = 0; i < 3; ++i) {
    Object* p = object("plank", {static_cast<float>(i) - 1, 2.5f, 0}, {}, rack);
    p->add<BoxCollider>()->setSize({0.8f, 0.6f, 0.1f});
    planks.push_back(p);
  }
  steps(5);
  // Exact equality, because without a body nothing may move the planks at all.
  EXPECT_FLOAT_EQ(planks[0]->position().y, 2.5f);
  for (Object* p : planks) {
    // The body is added while the plank is still a child of the rack, so its collider has to
    // change from static to dynamic before the parent is removed.
    Rigidbody* rb = p->add<Rigidbody>();
    rb->addRelativeForce({0, 0, 50});
    p->setParent(nullptr, true);
  }
  rack->add<Rigidbody>()->setMass(10);
  seconds(3);
  for (Object* p : planks) EXPECT_LT(p->position().y, 0.6f) << "each plank fell on its own";
  EXPECT_LT(rack->position().y, 0.3f);
}

TEST_F(PhysicsLifecycleTest, LoadingAnotherSceneTearsTheWorldDownCleanly) {
  meshFloor(0);
  Rigidbody* a = dynamicBox("a", {0, 2, 0}, {1, 1, 1}, 1);
  Rigidbody* b = dynamicBox("b", {0, 4, 0}, {1, 1, 1}, 1);
  // A joint, a wheel and a 2D body with a hinge give the teardown links between objects as well as
  // plain bodies.
  b->object().add<FixedJoint>()->connectedBody = refTo(a);
  Object* wheel = scene().create("wheel", &a->object());
  wheel->add<WheelCollider>();
  Object* flat = object("flat", {5, 5, 0});
  flat->add<CircleCollider2D>();
  flat->add<Rigidbody2D>();
  flat->add<HingeJoint2D>();
  a->object().add<EventLog>();
  steps(30);
  engine.ctx().loadScene(1);
  // The new scene is in place after this step. From here on a, b, wheel and flat belong to the old
  // scene and must not be used.
  steps(1);
  EXPECT_EQ(engine.scene()->id().index, 1);
  EXPECT_EQ(PhysicsWorld::find(*engine.scene()), nullptr) << "a fresh scene starts without one";
  // Making a body in the new scene has to bring up a working world again.
  Rigidbody* c = dynamicBox("c", {0, 2, 0}, {1, 1, 1}, 1);
  steps(10);
  EXPECT_LT(c->object().position().y, 2);
}

TEST_F(PhysicsLifecycleTest, RemovingComponentsMidSceneLeavesTheRestWorking) {
  meshFloor(0);
  Rigidbody* a = dynamicBox("a", {0, 5, 0}, {1, 1, 1}, 1);
  a->setUseGravity(false);
  Rigidbody* b = dynamicBox("b", {3, 5, 0}, {1, 1, 1}, 1);
  auto* hinge = b->object().add<HingeJoint>();
  hinge->connectedBody = refTo(a);
  // Puts the anchor halfway between the bodies at x = 0 and x = 3, which is the point checked
  // after a is gone.
  hinge->anchor = {-1.5f, 0, 0};
  steps(5);
  scene().destroy(&a->object());
  steps(25);
  EXPECT_NEAR(distance(b->object().transformPoint(hinge->anchor), {1.5f, 5, 0}), 0, 0.05f)
      << "with its other end gone, the joint holds on to the world where it is";
  scene().destroy(hinge);
  steps(25);
  EXPECT_LT(b->object().position().y, 4.5f) << "without it, it falls";
  scene().destroy(b->object().get<BoxCollider>());
  steps(2);
  float y = b->object().position().y;
  steps(10);
  EXPECT_LT(b->object().position().y, y) << "a body without colliders still falls";
  RaycastHit hit;
  // The ray passes down through where b is, so hitting the floor shows that its removed box is out
  // of queries too.
  EXPECT_TRUE(world().raycast({3, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.object->name(), "floor") << "and touches nothing";
}

}  // namespace
}  // namespace tg::testing
