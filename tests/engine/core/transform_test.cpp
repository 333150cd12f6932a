/*
 * Fixes the engine's rotation conventions and the behaviour of its object tree. The Euler tests
 * pin axis signs, rotation order and the range of returned angles; the fixture tests build small
 * hierarchies in an empty scene and read back world poses, pose versions and lookups. Reading a
 * pose version is part of the change tracking, so the order of reads and moves in that test
 * matters. The final test stands apart and covers seeded random sequences.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace tg {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, ConventionTable) {
  struct Row {
    Vec3 euler;
    Vec3 in, out;
    const char* why;
  };
  // In the last row z leaves forward alone, x tips it to (0, -1, 0) and y leaves that alone.
  // Turning in the reverse order would end at (0, 1, 0), so the row tells the orders apart.
  const Row rows[] = {
      {{-90, 0, 0}, {0, 0, 1}, {0, 1, 0}, "negative x pitches the nose up"},
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}, "positive x pitches the nose down"},
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}, "positive y turns forward to the right"},
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}, "positive z rolls right to up"},
      // z rolls right to up, x pitches up to forward, y turns forward to right.
      {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}, "z then x then y"},
      {{90, 90, 90}, {0, 0, 1}, {0, -1, 0}, "z then x then y, forward"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    expectNear(Quat::euler(r.euler) * r.in, r.out);
  }
}

TEST(Euler, AnglesComeBackInRange) {
  // Pitch stays short of 90 degrees either way, 350 counting as -10. At 90 yaw and roll turn about
  // the same axis and could not be recovered separately. Negative inputs return wrapped: -30 comes
  // back as 330.
  const Vec3 cases[] = {{10, 20, 30}, {-30, 0, 0}, {0, -45, 0}, {350, 359, 1}, {89, 10, 5}};
  for (Vec3 c : cases) {
    Vec3 back = Quat::euler(c).eulerAngles();
    for (float a : {back.x, back.y, back.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    EXPECT_LT(angleBetween(Quat::euler(back), Quat::euler(c)), 0.01f);
    expectNear(back, {wrapDegrees(c.x), wrapDegrees(c.y), wrapDegrees(c.z)}, 1e-2f);
  }
}

struct TransformTest : ::testing::Test {
  Engine engine{[](Context& ctx, const SceneId& id) { return std::make_unique<Scene>(ctx, id); }};
  TransformTest() { engine.loadNow({0, {}}); }
  Scene& scene() { return *engine.scene(); }
};

TEST_F(TransformTest, WorldPoseFollowsParentAndReparentingKeepsOrDropsIt) {
  Object* p = scene().create("p");
  p->setLocalPosition({10, 0, 0});
  p->setLocalEulerAngles({0, 90, 0});
  p->setLocalScale({2, 2, 2});
  Object* c = scene().create("c", p);
  c->setLocalPosition({0, 0, 1});
  // The parent's scale makes (0, 0, 1) into (0, 0, 2), its quarter turn makes that (2, 0, 0), and
  // its position adds 10.
  expectNear(c->position(), {12, 0, 0});
  expectNear(c->forward(), {1, 0, 0});

  // With true the world pose is kept, so the former parent's scale of 2 moves into the local
  // scale.
  c->setParent(nullptr, true);
  expectNear(c->position(), {12, 0, 0});
  expectNear(c->localScale(), {2, 2, 2});

  Object* q = scene().create("q");
  q->setLocalPosition({0, 5, 0});
  c->setParent(q, false);
  expectNear(c->localPosition(), {12, 0, 0});
  expectNear(c->position(), {12, 5, 0});  // dropping the world pose keeps the local values

  // Sets a world position: with the parent at y = 5, the local y has to become 1 - 5 = -4.
  c->setPosition({1, 1, 1});
  expectNear(c->localPosition(), {1, -4, 1});
  expectNear(c->inverseTransformPoint(c->transformPoint({3, 4, 5})), {3, 4, 5});
  unsigned long v = c->poseVersion();
  q->setLocalPosition({0, 6, 0});
  EXPECT_GT(c->poseVersion(), v) << "moving a parent moves the child";
}

// A change that finds an object already dirty stops there: every later read must still see
// every move of the object or of any parent since that reader's last look.
TEST_F(TransformTest, PoseVersionsSeeEveryMoveSinceTheLastRead) {
  Object* a = scene().create("a");
  Object* b = scene().create("b", a);
  Object* c = scene().create("c", b);
  Object* loose = scene().create("loose");
  // These first reads give the baselines and leave the chain clean, so that the next move has
  // something to mark.
  unsigned long vc = c->poseVersion();
  unsigned long vb = b->poseVersion();
  a->setLocalPosition({1, 0, 0});
  a->setLocalPosition({2, 0, 0});  // a is dirty already: the walk stops at once
  EXPECT_NE(c->poseVersion(), vc);
  EXPECT_NE(b->poseVersion(), vb);
  expectNear(c->position(), {2, 0, 0});

  vb = b->poseVersion();  // b and a read clean, c stays as it was
  vc = c->poseVersion();
  unsigned long vbAgain = b->poseVersion();
  EXPECT_EQ(vbAgain, vb) << "reading changes nothing";
  a->setLocalPosition({3, 0, 0});
  EXPECT_NE(b->poseVersion(), vb);
  // At this point a and b are clean again while c is still dirty from the move before. The walk
  // may stop at c, yet c's version must differ from its last read value.
  a->setLocalPosition({4, 0, 0});  // b was read since, c was not
  EXPECT_NE(c->poseVersion(), vc);
  vc = c->poseVersion();
  b->setLocalPosition({0, 1, 0});
  EXPECT_NE(c->poseVersion(), vc);
  expectNear(c->position(), {4, 1, 0});

  unsigned long vl = loose->poseVersion();
  a->setLocalPosition({5, 0, 0});
  // loose was read just before and is clean. Attaching it has to change its version by itself,
  // because the move of a happened before it belonged to the chain.
  loose->setParent(c, false);  // a clean object under a dirty one
  EXPECT_NE(loose->poseVersion(), vl);
  vl = loose->poseVersion();
  a->setLocalPosition({6, 0, 0});
  EXPECT_NE(loose->poseVersion(), vl);
  // The x comes from a and the 1 in y from b; loose and c add nothing.
  expectNear(loose->position(), {6, 1, 0});
}

TEST_F(TransformTest, LookupsByNameTagChildAndType) {
  struct Marker : Component {};
  // The two equally named siblings separate find, which takes the first, from findLast. The hidden
  // object shares the tag "item", so a count of 1 shows that tag lookups pass over inactive
  // objects.
  Object* canvas = scene().create("Canvas");
  Object* coins = scene().create("coins", canvas);
  Object* coins2 = scene().create("coins", canvas);
  coins2->setTag("item");
  coins->add<Marker>();
  Object* hidden = scene().create("hidden");
  hidden->setActive(false);
  hidden->setTag("item");

  EXPECT_EQ(scene().find("coins"), coins);
  EXPECT_EQ(scene().findLast("coins"), coins2);
  EXPECT_EQ(scene().find("hidden"), nullptr) << "name lookups see active objects only";
  EXPECT_EQ(scene().findIncludingInactive("hidden"), hidden);
  EXPECT_EQ(scene().findPath("Canvas/coins"), coins);
  EXPECT_EQ(scene().findWithTag("item"), coins2);
  EXPECT_EQ(scene().findAllWithTag("item").size(), 1u);
  EXPECT_EQ(canvas->child(1), coins2);
  EXPECT_EQ(canvas->child(7), nullptr);
  EXPECT_EQ(canvas->findChild("coins"), coins);
  EXPECT_EQ(canvas->getInChildren<Marker>(), coins->get<Marker>());
  EXPECT_EQ(scene().findComponent<Marker>(), coins->get<Marker>());
  EXPECT_EQ(scene().find("nothing"), nullptr);
}

TEST(RandomSource, SameSeedSameSequenceAndRangesHold) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    // The integer range leaves out its upper end, so 2 never comes up; the float range below is
    // allowed to reach both ends.
    int x = a.range(0, 2);
    EXPECT_EQ(x, b.range(0, 2));
    differs |= x != c.range(0, 2);
    EXPECT_TRUE(x == 0 || x == 1);
    float f = a.range(-1.0f, 1.0f);
    EXPECT_EQ(f, b.range(-1.0f, 1.0f));
    // The result is dropped on purpose: c must draw as often as a and b, so that the integers
    // compared stand at the same place in their sequences.
    c.range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.range(5, 5), 5) << "an empty range gives its low end";
}

}  // namespace
}  // namespace tg
