/*
 * Checks that a frustum cut from a projection-times-view matrix keeps spheres that reach into the
 * view and drops those wholly outside it. One test walks a table of spheres past the planes of a
 * perspective camera, the other tries a box-shaped view that looks straight down.
 */
#include <gtest/gtest.h>

#include "engine/render/frustum.h"

namespace tg {
namespace {

// A camera at the origin looking along +z, 60 degrees high, square, 1 to 100 m.
Frustum cameraFrustum() {
  Mat4 vp = Mat4::perspective(60, 1, 1, 100) * Mat4::view({0, 0, 0}, Quat{});
  return Frustum::of(vp);
}

TEST(Frustum, SpheresInsideTouchingAndOutsideEachPlane) {
  const Frustum f = cameraFrustum();
  struct Case {
    Vec3 centre;
    float radius;
    bool visible;
    const char* what;
  };
  // At z 10 the view is 10 * tan(30) = 5.77 wide to each side. The sphere at x 6.5 is 0.73 past
  // that, or 0.63 measured square to the slanted plane, which is less than its radius of 1.5.
  const Case cases[] = {
      {{0, 0, 10}, 0.5f, true, "straight ahead"},
      {{0, 0, -5}, 1.0f, false, "behind the camera"},
      {{0, 0, -0.5f}, 2.0f, true, "around the camera, reaching past the near plane"},
      {{0, 0, 0.5f}, 0.2f, false, "before the near plane"},
      {{0, 0, 105}, 2.0f, false, "beyond the far plane"},
      {{0, 0, 101}, 2.0f, true, "straddling the far plane"},
      {{20, 0, 10}, 1.0f, false, "far to the right"},
      {{-20, 0, 10}, 1.0f, false, "far to the left"},
      {{0, 20, 10}, 1.0f, false, "far above"},
      {{0, -20, 10}, 1.0f, false, "far below"},
      {{6.5f, 0, 10}, 1.5f, true, "just over the right edge, its rim inside"},
  };
  for (const Case& c : cases) EXPECT_EQ(f.sphereVisible(c.centre, c.radius), c.visible) << c.what;
}

TEST(Frustum, OrthographicBox) {
  // Looking down from y 10 with depths 0.1 to 50 covers heights from 9.9 down to -40, so a sphere
  // spanning 11 to 13 is out.
  const Frustum f = Frustum::of(Mat4::ortho(-5, 5, -5, 5, 0.1f, 50) * Mat4::view({0, 10, 0}, Quat::euler(90, 0, 0)));
  EXPECT_TRUE(f.sphereVisible({0, 0, 0}, 0.5f)) << "below a camera looking down";
  EXPECT_TRUE(f.sphereVisible({4.8f, 0, -4.8f}, 0.5f));
  EXPECT_FALSE(f.sphereVisible({7, 0, 0}, 1));
  EXPECT_FALSE(f.sphereVisible({0, 12, 0}, 1)) << "above the camera";
}

}  // namespace
}  // namespace tg
