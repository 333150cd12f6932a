/*
 * Checks the named marks a road-shaped MeshShape puts on its object as children, and the mesh and
 * key a MeshShape keeps. The road tests fill in the shape before the scene adopts the object, then
 * look the marks up by name; later edits to the fields reach the marks through another call to
 * placeRoadMarks. The mesh tests use bare shapes without an object, where an edited field shows
 * only after invalidate().
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/geometry/mesh_shape.h"

namespace tg {
namespace {

class RoadMarks : public testing::Test {
 protected:
  Context ctx;
  Scene scene{ctx, SceneId{0, {}}};

  // The fields are set before adopt() because the tests look for marks straight after this
  // returns, without calling placeRoadMarks first.
  MeshShape* road(float curve, int lanes, std::vector<std::string> names = {}) {
    Object* o = scene.create("road", nullptr, false);
    auto* s = o->add<MeshShape>();
    s->shape = "road";
    s->length = 20;
    s->width = 8;
    s->curve = curve;
    s->lanes = lanes;
    s->laneNames = std::move(names);
    scene.adopt(o);
    return s;
  }
  // findChild hands back a single object and so can't reveal duplicates; this adds 1 for every
  // direct child with the name.
  static int countNamed(const Object& o, const std::string& name) {
    int n = 0;
    for (Object* c : o.children()) n += c->name() == name;
    return n;
  }
};

TEST_F(RoadMarks, StandAtTheStartTheEndAndOnEachLane) {
  MeshShape* s = road(0, 2);
  Object& o = s->object();
  // Moving the road after its marks exist shows that they follow it as children.
  o.setPosition({5, 1, 0});
  Object* start = o.findChild("start");
  Object* end = o.findChild("end");
  ASSERT_TRUE(start && end);
  EXPECT_EQ(start->position(), (Vec3{5, 1, 0}));
  EXPECT_NEAR(end->position().z, 20, 1e-4f);
  Object* lane0 = o.findChild("lane0");
  Object* lane1 = o.findChild("lane1");
  ASSERT_TRUE(lane0 && lane1);
  // Two lanes share the width of 8, so each is 4 wide with its centre 2 from the middle; z 10 is
  // half the length of 20.
  EXPECT_NEAR(lane0->localPosition().x, -2, 1e-4f);
  EXPECT_NEAR(lane1->localPosition().x, 2, 1e-4f);
  EXPECT_NEAR(lane0->localPosition().z, 10, 1e-4f);
}

TEST_F(RoadMarks, FollowACurveAndFaceAlongIt) {
  MeshShape* s = road(90, 1);
  Object* end = s->object().findChild("end");
  ASSERT_TRUE(end);
  EXPECT_NEAR(end->localEulerAngles().y, 90, 1e-3f);
  Object* lane = s->object().findChild("lane0");
  // Halfway round a right turn the lane mark faces 45 degrees right.
  EXPECT_NEAR(lane->localEulerAngles().y, 45, 1e-3f);
}

TEST_F(RoadMarks, ShareNamesAndAreMovedRatherThanDuplicatedOnRebuild) {
  MeshShape* s = road(0, 2, {"laneL1", "laneR1"});
  s->laneMarks = 3;
  placeRoadMarks(*s);
  // The second call must find the marks of the first and reuse them, or each lane would count 6
  // instead of 3.
  placeRoadMarks(*s);
  Object& o = s->object();
  EXPECT_EQ(countNamed(o, "laneL1"), 3);
  EXPECT_EQ(countNamed(o, "laneR1"), 3);
  EXPECT_EQ(countNamed(o, "end"), 1);
  EXPECT_EQ(countNamed(o, "lane0"), 0);
  s->endMark = "roadEndCoords";
  s->length = 40;
  placeRoadMarks(*s);
  EXPECT_NEAR(o.findChild("roadEndCoords")->localPosition().z, 40, 1e-4f);
}

TEST(MeshShapeMeshes, FollowTheShapeNameAndRebuildOnInvalidate) {
  MeshShape s;
  for (const char* name : {"box", "cylinder", "sphere", "capsule", "road"}) {
    s.shape = name;
    s.invalidate();
    EXPECT_GT(s.mesh().triangleCount(), 0u) << name;
    EXPECT_TRUE(isKnownShape(name));
  }
  s.shape = "box";
  s.size = {1, 1, 1};
  s.invalidate();
  // A box has six faces of two triangles each.
  EXPECT_EQ(s.mesh().triangleCount(), 12u);
  s.shape = "teapot";
  s.invalidate();
  EXPECT_EQ(s.mesh().triangleCount(), 0u);
  EXPECT_FALSE(isKnownShape("teapot"));
}

TEST(MeshShapeMeshes, KeysDifferExactlyWhenTheMeshDoes) {
  MeshShape a, b;
  EXPECT_EQ(a.meshKey(), b.meshKey());
  b.radius = 3;  // a box ignores the radius
  b.invalidate();
  EXPECT_EQ(a.meshKey(), b.meshKey());
  b.size = {2, 1, 1};
  EXPECT_EQ(a.meshKey(), b.meshKey()) << "kept until invalidated, like the mesh";
  b.invalidate();
  EXPECT_NE(a.meshKey(), b.meshKey());
  a.shape = b.shape = "road";
  a.size = b.size;
  a.bank = 5;
  a.invalidate();
  b.invalidate();
  EXPECT_NE(a.meshKey(), b.meshKey());
}

}  // namespace
}  // namespace tg
