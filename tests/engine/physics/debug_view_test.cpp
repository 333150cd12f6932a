/*
 * Builds one scene with colliders of several kinds, steps it once and checks the drawing data that
 * the physics world gives back. Colliders come back as shapes and the wheel's suspension ray as a
 * line, so the two lists are checked apart. The step comes before the snapshot, and shapes are
 * looked up by their owning object, so the checks don't depend on list order.
 */
#include "engine/physics/physics2d.h"
#include "physics_fixture.h"

namespace tg::testing {
namespace {

using DebugViewTest = PhysicsTest;

TEST_F(DebugViewTest, ListsEveryColliderWithItsWorldPoseAndEveryWheelCast) {
  meshFloor(0);
  Object* zone = staticBox("zone", {0, 5, 0}, {2, 2, 2});
  zone->get<BoxCollider>()->setTrigger(true);
  Object* car = object("car", {3, 1, 0}, Quat::euler(0, 90, 0));
  car->add<BoxCollider>()->setSize({1, 0.5f, 2});
  // Without gravity the car is still at y = 1 when the wheel's cast is measured.
  car->add<Rigidbody>()->setUseGravity(false);
  Object* mirror = object("mirror", {3, 1.5f, 0.8f}, {}, car);
  auto* cap = mirror->add<CapsuleCollider>();
  cap->setDirection(0);
  cap->setRadius(0.1f);
  Object* w = scene().create("wheel", car);
  w->setLocalPosition({0, 0, 1});
  w->add<WheelCollider>()->radius = 0.4f;
  Object* flat = object("flat", {20, 3, 1});
  flat->add<CircleCollider2D>()->setRadius(0.25f);
  flat->add<Rigidbody2D>();
  steps(1);

  PhysicsDebugView view = world().debugView();
  // Floor mesh, zone, car box, mirror capsule and flat circle make five; the wheel adds no shape.
  ASSERT_EQ(view.shapes.size(), 5u);
  auto find = [&](const Object* o) -> const DebugShape* {
    for (const DebugShape& s : view.shapes)
      if (&s.collider->object() == o) return &s;
    return nullptr;
  };
  const DebugShape* z = find(zone);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->kind, DebugShape::Kind::Box);
  EXPECT_TRUE(z->trigger);
  EXPECT_FALSE(z->onBody);
  EXPECT_EQ(z->size, (Vec3{2, 2, 2}));
  const DebugShape* m = find(mirror);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->kind, DebugShape::Kind::Capsule);
  EXPECT_EQ(m->axis, 0);
  EXPECT_TRUE(m->onBody);
  EXPECT_NEAR(distance(m->position, mirror->position()), 0, 1e-4f);
  EXPECT_EQ(find(scene().find("floor"))->kind, DebugShape::Kind::Mesh);
  const DebugShape* f = find(flat);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->kind, DebugShape::Kind::Circle2D);
  // Flat physics has no depth of its own, so z has to come from the object.
  EXPECT_NEAR(f->position.z, 1, 1e-6f);

  ASSERT_EQ(view.lines.size(), 1u);
  const DebugLine& cast = view.lines[0];
  EXPECT_NEAR(distance(cast.from, w->position()), 0, 1e-4f);
  EXPECT_NEAR(distance(cast.from, cast.to), 0.3f + 0.4f, 1e-4f) << "suspension travel plus radius";
  EXPECT_LT(cast.to.y, cast.from.y);
  // The cast starts at y = 1 and is 0.7 long, so it ends at 0.3, short of the floor at 0.
  EXPECT_FALSE(cast.hit) << "the car floats a metre up";
}

}  // namespace
}  // namespace tg::testing
