/*
 * Casts rays straight at scenes of known geometry and compares each hit with positions worked out
 * by hand. A test places its objects, steps the engine only where the case depends on it, then
 * casts and reads the result structure, which later casts in the same test overwrite. The cases
 * cover what a hit reports, which arguments yield none, how the filter options change the answer,
 * and how moves, removal and scale show up in it.
 */
#include "physics_fixture.h"

namespace tg::testing {
namespace {

using RaycastTest = PhysicsTest;

TEST_F(RaycastTest, ClosestHitGivesPointNormalDistanceColliderAndTag) {
  Object* ground = meshFloor(0);
  ground->setTag("Street");
  Object* crate = staticBox("crate", {2, 1, 0}, {2, 2, 2});
  crate->setTag("item");
  RaycastHit hit;
  ASSERT_TRUE(world().raycast({2, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_NEAR(hit.point.y, 2, 1e-3f) << "the crate's top, the nearer of the two";
  EXPECT_NEAR(hit.distance, 8, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  EXPECT_EQ(hit.collider.get(), crate->get<BoxCollider>());
  EXPECT_EQ(hit.object.get(), crate);
  EXPECT_EQ(hit.tag, "item");
  EXPECT_FALSE(hit.body);

  // The distance stays 10 although the direction has length 2: it is measured in world units, not
  // in multiples of the vector, which would give 5.
  ASSERT_TRUE(world().raycast({-5, 10, 0}, {0, -2, 0}, 20, hit)) << "direction need not be unit";
  EXPECT_EQ(hit.tag, "Street");
  EXPECT_NEAR(hit.distance, 10, 1e-3f);
  // Sideways into the crate: the normal faces back along the ray.
  ASSERT_TRUE(world().raycast({-5, 1, 0}, {1, 0, 0}, 20, hit));
  EXPECT_NEAR(hit.point.x, 1, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
}

TEST_F(RaycastTest, MissesAndBadArgumentsReportNoHit) {
  meshFloor(0);
  RaycastHit hit;
  // Starting at y 10, a length of 5 ends at y 5, well above the floor.
  EXPECT_FALSE(world().raycast({0, 10, 0}, {0, -1, 0}, 5, hit)) << "too short";
  EXPECT_FALSE(world().raycast({0, 10, 0}, {0, 1, 0}, 100, hit)) << "wrong way";
  EXPECT_FALSE(world().raycast({0, 10, 0}, {0, 0, 0}, 100, hit)) << "no direction";
  EXPECT_FALSE(world().raycast({0, 10, 0}, {0, -1, 0}, -1, hit)) << "negative length";
  // An unbounded ray is a valid request, unlike the zero direction and the negative length above.
  EXPECT_TRUE(world().raycast({0, 10, 0}, {0, -1, 0}, std::numeric_limits<float>::infinity(), hit));
}

TEST_F(RaycastTest, TriggersCanBeSkipped) {
  meshFloor(0);
  Object* zone = staticBox("zone", {0, 3, 0}, {4, 2, 4});
  zone->get<BoxCollider>()->setTrigger(true);
  RaycastHit hit;
  // By default triggers count as hits: the zone's top at y 4 comes before the floor.
  ASSERT_TRUE(world().raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.object.get(), zone);
  ASSERT_TRUE(world().raycast({0, 10, 0}, {0, -1, 0}, 20, hit, {.ignoreTriggers = true}));
  EXPECT_EQ(hit.object->name(), "floor");
}

TEST_F(RaycastTest, ABodyCanIgnoreItselfIncludingItsChildColliders) {
  meshFloor(0);
  Rigidbody* bike = dynamicBox("bike", {0, 0.5f, 0}, {0.5f, 1, 2}, 100);
  Object* fender = object("fender", {0, 0.2f, 1.2f}, {}, &bike->object());
  fender->add<BoxCollider>()->setSize({0.4f, 0.1f, 0.4f});
  steps(1);
  RaycastHit hit;
  // This starts 2 m above the bike's centre, clear of its box, whose half height is 0.5.
  Vec3 from = bike->object().position() + Vec3{0, 2, 0};
  ASSERT_TRUE(world().raycast(from, {0, -1, 0}, 5, hit));
  EXPECT_EQ(hit.body.get(), bike);
  ASSERT_TRUE(world().raycast(from, {0, -1, 0}, 5, hit, {.ignoreBody = bike}));
  EXPECT_EQ(hit.object->name(), "floor");
  // At z 1.2 the ray passes the bike's own box, which ends at z 1, and can meet only the fender,
  // which spans z 1.0 to 1.4.
  ASSERT_TRUE(world().raycast({0, 2, 1.2f}, {0, -1, 0}, 5, hit));
  EXPECT_EQ(hit.collider.get(), fender->get<BoxCollider>())
      << "the child collider, not just the body";
  ASSERT_TRUE(world().raycast({0, 2, 1.2f}, {0, -1, 0}, 5, hit, {.ignoreBody = bike}));
  EXPECT_EQ(hit.object->name(), "floor");
}

TEST_F(RaycastTest, SeesObjectsPlacedEarlierInTheSameFrame) {
  meshFloor(0);
  steps(1);
  // No step runs between placing or moving the box and the casts that follow, so the query itself
  // has to take in pending transforms.
  Object* box = staticBox("new", {0, 1, 0}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(world().raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.object.get(), box);
  box->setPosition({30, 1, 0});
  ASSERT_TRUE(world().raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.object->name(), "floor") << "the moved box is no longer in the way";
  ASSERT_TRUE(world().raycast({30, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.object.get(), box);
  scene().destroy(box);
  // Unlike the moves above, the removal is given a step before the next cast.
  steps(1);
  ASSERT_TRUE(world().raycast({30, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.object->name(), "floor");
}

TEST_F(RaycastTest, ScaledObjectsCollideAtTheirScaledSize) {
  Object* o = staticBox("big", {0, 0, 0}, {1, 1, 1});
  o->setLocalScale({4, 2, 4});
  Object* ball = object("ball", {10, 0, 0});
  ball->add<SphereCollider>()->setRadius(0.5f);
  ball->setLocalScale({3, 3, 3});
  RaycastHit hit;
  // An x of 1.9 misses the unscaled box, which reaches 0.5, but lies within the scaled half width
  // of 2. The top is at 0.5 * 2 = 1, and the ball's at 0.5 * 3 = 1.5.
  ASSERT_TRUE(world().raycast({1.9f, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_NEAR(hit.point.y, 1, 1e-3f);
  ASSERT_TRUE(world().raycast({10, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

}  // namespace
}  // namespace tg::testing
