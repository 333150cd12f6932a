/*
 * Judges generated meshes by geometric properties instead of stored vertices. One parameterised
 * suite takes closed shapes through checks of bounds, normals, winding and holes, and another
 * follows road centre lines to their end. The case structs carry the inputs and expected values,
 * and their name field becomes the test name. The remaining tests walk the index ranges of
 * submeshes to see which surface lies where.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/geometry/mesh_data.h"

namespace tg {
namespace {

struct ShapeCase {
  const char* name;
  // A function rather than a finished mesh, so the generator runs inside the test and not while
  // the cases are being registered.
  std::function<MeshData()> make;
  Vec3 halfExtent;  // bounding box the mesh should fill
};

class ClosedShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(ClosedShapes, FillTheirBoundsWithOutwardFacingTriangles) {
  MeshData m = GetParam().make();
  Vec3 h = GetParam().halfExtent;
  ASSERT_GT(m.triangleCount(), 10u);
  // Asserted before the loop, which uses one index for positions and normals. The uvs are a flat
  // list with two numbers per vertex.
  ASSERT_EQ(m.positions.size(), m.normals.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size() * 2);
  // Starts inside out, so the first vertex sets both corners.
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (size_t i = 0; i < m.positions.size(); ++i) {
    Vec3 p = m.positions[i];
    lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
    hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
    EXPECT_NEAR(m.normals[i].length(), 1.0f, 1e-4f);
  }
  EXPECT_NEAR(hi.x, h.x, 1e-3f);
  EXPECT_NEAR(-lo.y, h.y, 1e-3f);
  EXPECT_NEAR(hi.y, h.y, 1e-3f);
  EXPECT_NEAR(-lo.z, h.z, 0.05f);  // a 16-sided ring just misses the far side
  // Convex and centred: each triangle, clockwise from outside, has its face normal
  // (b - a) x (c - a) pointing away from the centre.
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
         c = m.positions[m.indices[t + 2]];
    // The length is twice the triangle's area, so zero exposes a collapsed triangle, such as one
    // with two corners on the same pole. The centroid used below serves as the outward direction.
    Vec3 face = cross(b - a, c - a);
    ASSERT_GT(face.length(), 0.0f) << "degenerate triangle " << t / 3;
    ASSERT_GT(dot(face, (a + b + c) / 3.0f), 0.0f) << GetParam().name << " triangle " << t / 3;
  }
  // Sums of face areas times outward normal vanish for a closed surface.
  Vec3 sum;
  // The cross products carry double areas, which makes no difference to a sum of zero. A missing
  // triangle would leave its own vector as the remainder.
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
         c = m.positions[m.indices[t + 2]];
    sum += cross(b - a, c - a);
  }
  EXPECT_LT(sum.length(), 1e-3f) << "surface has a hole";
}

// Box sizes are full lengths, so 2, 4, 6 gives half extents 1, 2, 3, and a capsule's height
// includes its round ends. The short capsule asks for height 1 with radius 1; its expected half
// extent of 1 means the height does not fall below the diameter.
INSTANTIATE_TEST_SUITE_P(
    Generators, ClosedShapes,
    testing::Values(ShapeCase{"box", [] { return makeBox({2, 4, 6}); }, {1, 2, 3}},
                    ShapeCase{"cylinder", [] { return makeCylinder(0.5f, 3, 16); }, {0.5f, 1.5f, 0.5f}},
                    ShapeCase{"sphere", [] { return makeSphere(2, 24); }, {2, 2, 2}},
                    ShapeCase{"capsule", [] { return makeCapsule(0.5f, 3, 16); }, {0.5f, 1.5f, 0.5f}},
                    ShapeCase{"short capsule", [] { return makeCapsule(1, 1, 16); }, {1, 1, 1}}),
    [](const testing::TestParamInfo<ShapeCase>& c) {
      // Test names may hold letters, digits and underscores, so "short capsule" becomes
      // "short_capsule".
      std::string n = c.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(Cylinder, KeepsItsCapsInASecondSubmesh) {
  MeshData m = makeCylinder(1, 2, 12);
  ASSERT_EQ(m.submeshCount(), 2u);
  // Cap normals point straight up or down, and fabs accepts both; the side normals checked next
  // lie flat.
  for (size_t i = m.submeshBegin(1); i < m.submeshEnd(1); ++i)
    EXPECT_NEAR(std::fabs(m.normals[m.indices[i]].y), 1.0f, 1e-5f);
  for (size_t i = m.submeshBegin(0); i < m.submeshEnd(0); ++i)
    EXPECT_NEAR(m.normals[m.indices[i]].y, 0.0f, 1e-5f);
}

struct RoadCase {
  const char* name;
  RoadSpec params;
  Vec3 end;       // expected centre-line end point
  Vec3 endEuler;  // expected orientation there, degrees in [0, 360)
};

class RoadEnds : public testing::TestWithParam<RoadCase> {};

TEST_P(RoadEnds, EndWhereTheCentreLineLeads) {
  const RoadCase& c = GetParam();
  RoadFrame f = roadFrameAt(c.params, c.params.length);
  EXPECT_NEAR(f.position.x, c.end.x, 1e-3f);
  EXPECT_NEAR(f.position.y, c.end.y, 1e-3f);
  EXPECT_NEAR(f.position.z, c.end.z, 1e-3f);
  Vec3 e = f.rotation.eulerAngles();
  // The remainder folds a difference into -180 to 180, so 359.98 against an expected 0 counts as
  // -0.02 and not as nearly a full turn.
  for (float d : {e.x - c.endEuler.x, e.y - c.endEuler.y, e.z - c.endEuler.z})
    EXPECT_NEAR(std::remainder(d, 360.0f), 0.0f, 0.05f) << c.name;
  // The running direction at the end points where the road was heading.
  RoadFrame before = roadFrameAt(c.params, c.params.length - 0.01f);
  // Direction of the last centimetre of road. A dot product above 0.999 allows about 2.5 degrees
  // between it and the frame's forward.
  Vec3 step = (f.position - before.position).normalized();
  EXPECT_GT(dot(step, f.rotation.forward()), 0.999f);
}

// For the climb, 10 metres at 30 degrees rise 10 * 0.5 = 5 and advance 8.66; nose up is negative
// x, so -30 reads as 330. The left turn's -90 likewise reads as 270.
INSTANTIATE_TEST_SUITE_P(
    Generators, RoadEnds,
    testing::Values(
        RoadCase{"straight", {20, 6, 0, 0, 0, 0.2f}, {0, 0, 20}, {0, 0, 0}},
        // A quarter turn to the right over pi/2 * 10 metres: radius 10.
        RoadCase{"right_turn", {10 * kPi / 2, 6, 90, 0, 0, 0.2f}, {10, 0, 10}, {0, 90, 0}},
        RoadCase{"left_turn", {10 * kPi / 2, 6, -90, 0, 0, 0.2f}, {-10, 0, 10}, {0, 270, 0}},
        RoadCase{"climb", {10, 6, 0, 30, 0, 0.2f}, {0, 5, 10 * 0.8660254f}, {330, 0, 0}},
        RoadCase{"banked", {10, 6, 0, 0, 15, 0.2f}, {0, 0, 10}, {0, 0, 15}}),
    [](const testing::TestParamInfo<RoadCase>& c) { return std::string(c.param.name); });

TEST(Road, TopSurfaceSpansTheWidthAndFacesUp) {
  RoadSpec params{30, 8, 45, 0, 0, 0.3f};
  MeshData m = makeRoad(params);
  ASSERT_EQ(m.submeshCount(), 2u);
  float minLateral = 1e9f, maxLateral = -1e9f;
  for (size_t i = m.submeshBegin(0); i < m.submeshEnd(0); i += 3) {
    Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
         c = m.positions[m.indices[i + 2]];
    EXPECT_GT(cross(b - a, c - a).normalized().y, 0.99f);
    for (Vec3 p : {a, b, c}) {
      EXPECT_NEAR(p.y, 0, 1e-4f);
      // Lateral offset from the arc's centre at (R, 0, 0), R = 30 / (pi / 4).
      float r = 30 / (kPi / 4);
      // Positive towards the arc's centre. With r about 38.2, a point on the inner edge lies 34.2
      // from the centre and gives 4, one on the outer edge 42.2 and gives -4.
      float d = r - distance(p, Vec3{r, 0, 0});
      minLateral = std::fmin(minLateral, d);
      maxLateral = std::fmax(maxLateral, d);
    }
  }
  EXPECT_NEAR(minLateral, -4, 1e-2f);
  EXPECT_NEAR(maxLateral, 4, 1e-2f);
}

TEST(Road, WithoutThicknessIsOnlyItsSurface) {
  MeshData m = makeRoad({10, 4, 0, 0, 0, 0});
  // The second submesh still exists but its range is empty. A straight, level road needs a single
  // quad, hence two triangles.
  EXPECT_EQ(m.submeshBegin(1), m.submeshEnd(1));
  EXPECT_EQ(m.triangleCount(), 2u);
}

}  // namespace
}  // namespace tg
