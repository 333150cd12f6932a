#include "physics_fixture.h"
#include "engine/physics/rigidbody.h"

namespace tg::testing {
namespace {

using LongBoxTest = PhysicsTest;

// Road slabs are long, thin boxes; a wheel's ray must find their top exactly all along.
TEST_F(LongBoxTest, RaysFindTheTopOfALongSlabEverywhere) {
  for (Vec3 size : {Vec3{400, 1, 20}, Vec3{4000, 1, 8}, Vec3{130, 1, 800}}) {
    Scene& s = scene();
    Object* slab = staticBox("slab", {0, -0.5f, 0}, size);
    int misses = 0;
    float worst = 0;
    for (int i = 0; i < 200; ++i) {
      float x = -size.x * 0.45f + size.x * 0.9f * static_cast<float>(i) / 199.0f;
      float z = -size.z * 0.4f + size.z * 0.8f * static_cast<float>(i % 7) / 6.0f;
      RaycastHit hit;
      if (!world().raycast({x, 0.8f, z}, {0, -1, 0}, 1.3f, hit)) {
        ++misses;
        continue;
      }
      worst = std::max(worst, std::fabs(hit.point.y));
    }
    EXPECT_EQ(misses, 0) << size.x << " x " << size.z;
    EXPECT_LT(worst, 1e-3f) << size.x << " x " << size.z;
    s.destroy(slab);
    steps(1);
  }
}

// A body that faces +x and freezes its own yaw and roll can still pitch, as a bike on its
// road does; the same flags on a body facing +z behave the same about its own axes.
TEST_F(LongBoxTest, FrozenRotationAxesAreTheBodysOwn) {
  using RC = RigidbodyConstraints;
  for (float yaw : {90.0f, 0.0f}) {
    SCOPED_TRACE(yaw);
    Object* o = scene().create("bike");
    o->setPosition({0, 5, 0});
    o->setEulerAngles({0, yaw, 0});
    auto* rb = o->add<Rigidbody>();
    o->add<BoxCollider>();
    rb->setUseGravity(false);
    rb->setConstraints(RC::FreezeRotationY | RC::FreezeRotationZ);
    steps(1);
    Vec3 pitchAxis = o->right();  // the body's own x
    rb->setAngularVelocity(pitchAxis * 1.0f + o->up() * 1.0f + o->forward() * 1.0f);
    steps(10);
    Vec3 w = rb->angularVelocity();
    EXPECT_GT(dot(w, pitchAxis), 0.5f) << "pitch stays free";
    EXPECT_NEAR(dot(w, o->up()), 0.0f, 1e-4f) << "no yaw";
    EXPECT_NEAR(dot(w, o->forward()), 0.0f, 1e-4f) << "no roll";
    EXPECT_NEAR(o->eulerAngles().y, yaw, 1e-2f);
    scene().destroy(o);
    steps(1);
  }
}

}  // namespace
}  // namespace tg::testing
