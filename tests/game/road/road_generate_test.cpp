// The generator on the shipped tiles: chaining, banking correction, the height band, removal
// behind the rider.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/geometry/mesh_shape.h"
#include "game/road/road_destruction.h"
#include "game/road/road_generate.h"
#include "road_fixture.h"

namespace tg {
namespace {

using testing::generatorNode;
using testing::RoadGame;

float angleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360 - d);
}

float signedRoll(const Object& o) {
  float r = o.eulerAngles().z;
  return r > 180 ? r - 360 : r;
}

// Every tile starts exactly where the one before it ends, turned as it ends.
void expectChained(const std::vector<Object*>& tiles) {
  for (size_t i = 1; i < tiles.size(); ++i) {
    Object* end = tiles[i - 1]->findChild("roadEndCoords");
    ASSERT_NE(end, nullptr) << tiles[i - 1]->name();
    EXPECT_LT(distance(end->position(), tiles[i]->position()), 1e-3f) << "gap before tile " << i;
    Vec3 a = end->eulerAngles(), b = tiles[i]->eulerAngles();
    EXPECT_LT(angleGap(a.x, b.x) + angleGap(a.y, b.y) + angleGap(a.z, b.z), 0.01f) << "turned before tile " << i;
  }
}

TEST(RoadGenerate, BuildsAheadOfTheRiderOnlyWhileItIsNear) {
  RoadGame g;
  g.start(generatorNode(R"("roadHardess": 0, "hillsPercentage": 0, "lastRoadTilePosition": [0, 0, 0])"));
  g.game->seconds(0.9);
  EXPECT_TRUE(g.roots("road_").empty()) << "the generator waits a second";
  g.game->seconds(0.3);
  auto tiles = g.roots("road_");
  // Tiles are 50 m long: the third starts 100 m out, past the 80 m reach.
  ASSERT_EQ(tiles.size(), 3u);
  for (Object* t : tiles) EXPECT_EQ(t->name(), "road_straightsand");
  expectChained(tiles);
  g.game->frames(10);
  EXPECT_EQ(g.roots("road_").size(), 3u) << "nothing more while the rider stands";
  g.find("mopo")->setPosition({0, 0, 30});
  g.game->frames(5);
  EXPECT_EQ(g.roots("road_").size(), 4u) << "one tile once the rider is within 80 m of the last start";
}

TEST(RoadGenerate, ABankedTileIsFollowedByACorrectionPieceThatEndsLevel) {
  struct Case {
    float roll;
    const char* piece;
  } cases[] = {{8, "road_lean_r"}, {352, "road_lean_l"}, {30, "road_lean_r"}, {4, "road_straightsand"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    RoadGame g;
    g.start(generatorNode(R"("roadHardess": 0, "hillsPercentage": 0)"));
    g.game->seconds(1.1);
    auto tiles = g.roots("road_");
    ASSERT_EQ(tiles.size(), 3u);
    // Bank the last tile as a banked piece would be, and its end with it.
    Object* last = tiles.back();
    Vec3 e = last->eulerAngles();
    last->setEulerAngles({e.x, e.y, c.roll});
    auto* gen = g.find("generator")->get<roadGenerate>();
    Object* end = last->findChild("roadEndCoords");
    gen->lastRoadTilePosition = end->position();
    gen->lastRoadTileEndRotation = end->eulerAngles();
    g.find("mopo")->setPosition(last->position());
    g.game->frames(1);
    tiles = g.roots("road_");
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles[3]->name(), c.piece);
    expectChained({tiles[2], tiles[3]});
    Vec3 out = tiles[3]->findChild("roadEndCoords")->eulerAngles();
    if (c.roll > 5) {
      EXPECT_LT(angleGap(out.z, 0), 0.01f) << "the correction ends level";
    }
    if (c.roll < 5) continue;
    // The correction starts banked, so one more follows it, level from end to end; then the
    // road is drawn as usual again.
    g.find("mopo")->setPosition(tiles[3]->position());
    g.game->frames(1);
    Object* again = g.roots("road_").back();
    EXPECT_EQ(again->name(), c.piece);
    EXPECT_LT(angleGap(again->eulerAngles().z, 0) + angleGap(again->findChild("roadEndCoords")->eulerAngles().z, 0),
              0.01f);
    g.find("mopo")->setPosition(again->position());
    g.game->frames(1);
    EXPECT_EQ(g.roots("road_").back()->name(), "road_straightsand");
  }
}

TEST(RoadGenerate, HardestRoadPlacesOnlyExtremeCurves) {
  RoadGame g;
  g.start(generatorNode(R"("roadHardess": 100, "hillsPercentage": 0)"));
  g.game->seconds(1.1);
  g.layTiles(60);
  auto tiles = g.roots("road_");
  ASSERT_GT(tiles.size(), 8u);
  expectChained(tiles);
  // Extreme curves bank, so a correction piece follows every tile that starts banked.
  for (size_t i = 1; i < tiles.size(); ++i) {
    const std::string& n = tiles[i]->name();
    if (signedRoll(*tiles[i - 1]) > 5) EXPECT_EQ(n, "road_lean_r") << i;
    else if (signedRoll(*tiles[i - 1]) < -5) EXPECT_EQ(n, "road_lean_l") << i;
    else EXPECT_TRUE(n == "road_r_extreme" || n == "road_l_extreme") << n;
  }
}

// The road strip a tile starts with and the one it ends with (a hill tile is a row of pieces).
const MeshShape* strip(const Object& tile, bool last) {
  if (auto* s = tile.get<MeshShape>()) return s;
  const MeshShape* found = nullptr;
  for (Object* c : tile.children())
    if (auto* s = c->get<MeshShape>(); s && c->name().rfind("piece", 0) == 0) {
      if (!last) return s;
      found = s;
    }
  return found;
}

// The world points of a strip's two edges at distance s along it.
std::pair<Vec3, Vec3> edges(const MeshShape& road, float s) {
  RoadFrame f = roadFrameAt(road.roadSpec(), s);
  const Object& o = road.object();
  return {o.transformPoint(f.across(-road.width / 2)), o.transformPoint(f.across(road.width / 2))};
}

// Curves of every severity, their banks, corrections and hills, laid one after another: each
// tile's first cross-section lies on the last one's within a millimetre, the road never tilts
// its heading up or down outside a hill, and every correction ends level.
TEST(RoadGenerate, AWindingBankedRoadJoinsWithoutSeamsOrSteps) {
  RoadGame g;
  g.start(generatorNode(R"("roadHardess": 55, "hillsPercentage": 30, "maxRoadHeight": 20, "lastRoadTilePosition": [0, 0, 0])"));
  g.game->seconds(1.1);
  g.layTiles(100);
  auto tiles = g.roots("road_");
  ASSERT_GT(tiles.size(), 50u);
  expectChained(tiles);
  int banked = 0, corrections = 0;
  for (size_t i = 1; i < tiles.size(); ++i) {
    SCOPED_TRACE(tiles[i - 1]->name() + " then " + tiles[i]->name());
    const MeshShape* end = strip(*tiles[i - 1], true);
    const MeshShape* start = strip(*tiles[i], false);
    ASSERT_TRUE(end && start);
    auto [endL, endR] = edges(*end, end->length);
    auto [startL, startR] = edges(*start, 0);
    EXPECT_LT(distance(endL, startL), 1e-3f) << "step at the left edge before tile " << i;
    EXPECT_LT(distance(endR, startR), 1e-3f) << "step at the right edge before tile " << i;
    EXPECT_LT(angleGap(tiles[i]->eulerAngles().x, 0), 0.01f) << "the road's heading tilted";
    const float roll = std::fabs(signedRoll(*tiles[i]));
    EXPECT_LT(roll, 21) << "banks pile up";
    banked += roll > 5 ? 1 : 0;
    if (tiles[i]->name().rfind("road_lean_", 0) == 0) {
      ++corrections;
      EXPECT_LT(angleGap(tiles[i]->findChild("roadEndCoords")->eulerAngles().z, 0), 0.01f) << "ends banked";
    }
  }
  EXPECT_GT(banked, 5);
  EXPECT_GT(corrections, 5);
}

TEST(RoadGenerate, HillsKeepTheRoadInsideItsHeightBand) {
  struct Case {
    float startY;
    const char* firstHill;
  } cases[] = {{12.5f, "road_down"}, {-12.5f, "road_up"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startY);
    RoadGame g;
    g.start(generatorNode(R"("hillsPercentage": 100, "maxRoadHeight": 10, "lastRoadTilePosition": [0, )" +
                          std::to_string(c.startY) + ", 0]"));
    g.find("mopo")->setPosition({0, c.startY, 0});
    g.game->seconds(1.1);
    // The first tile is the start straight; the first hill heads back into the band.
    auto first = g.roots("road_");
    size_t hill = 1;
    while (hill < first.size() && first[hill]->name() == "road_straightsand") ++hill;
    ASSERT_LT(hill, first.size());
    EXPECT_EQ(first[hill]->name(), c.firstHill);
    g.layTiles(60);
    auto tiles = g.roots("road_");
    ASSERT_GT(tiles.size(), 8u);
    expectChained(tiles);
    for (Object* t : tiles) EXPECT_LT(std::fabs(t->position().y), 10 + 4.0f) << t->name();
  }
}

TEST(RoadGenerate, NoHillsAtZeroPercent) {
  RoadGame g;
  g.start(generatorNode(R"("hillsPercentage": 0, "roadHardess": 40)"));
  g.game->seconds(1.1);
  g.layTiles(60);
  auto tiles = g.roots("road_");
  ASSERT_GT(tiles.size(), 20u);
  for (Object* t : tiles) EXPECT_TRUE(t->name() != "road_up" && t->name() != "road_down") << t->name();
  expectChained(tiles);
}

TEST(RoadGenerate, TilesBehindAreRemovedWithTheirDressing) {
  RoadGame g;
  g.start(generatorNode(R"("sideProps": 100, "hillsCount": ["road/sidehill0"], "propsCount": ["road/prop0"])"));
  g.game->seconds(1.1);
  auto tiles = g.roots("road_");
  ASSERT_EQ(tiles.size(), 3u);
  Ref<Object> second = refTo(tiles[1]);
  ASSERT_NE(tiles[1]->findChild("sidehill0"), nullptr) << "a side hill on every dressed tile";
  ASSERT_NE(tiles[1]->findChild("tree"), nullptr) << "a prop at 100 %";
  Ref<Object> hill = refTo(tiles[1]->findChild("sidehill0"));
  g.game->seconds(1.1);  // each tile looks for the rider a second after it is made
  // 299 m from the second tile's start: it stays; past 300 it goes with its hill and prop.
  Vec3 at = tiles[1]->position();
  g.find("mopo")->setPosition({at.x, at.y, at.z - 299});
  g.game->frames(2);
  EXPECT_TRUE(second);
  g.find("mopo")->setPosition({at.x, at.y, at.z - 301});
  g.game->frames(2);
  EXPECT_FALSE(second);
  EXPECT_FALSE(hill);
}

}  // namespace
}  // namespace tg
