// The city car on a navigation mesh baked from the scene's colliders: a lap of route b.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/road/navmesh.h"
#include "road_fixture.h"

namespace tg {
namespace {

using testing::RoadGame;

// A 120 m square of ground with a block in the middle, and route b's 17 waypoints around it.
std::string city() {
  // The ground strip starts at its position and runs along +z, so z -60 with length 120 centres it
  // on the origin. The block covers x and z from -15 to 15.
  std::string s = R"({"name": "ground", "position": [0, 0, -60], "components": [
      {"type": "MeshShape", "shape": "road", "length": 120, "width": 120, "thickness": 1, "marks": false},
      {"type": "MeshCollider"}]},
    {"name": "block", "position": [0, 5, 0], "components": [{"type": "MeshShape", "shape": "box", "size": [30, 10, 30]},
      {"type": "MeshCollider"}]})";
  // The waypoints stand 35 m from the centre, about 12.9 m apart. Names count from 1 while k
  // counts from 0: carpointb1 is at (0, 0, 35), where the car also starts.
  for (int k = 0; k < 17; ++k) {
    const float a = static_cast<float>(k) * 2 * kPi / 17;
    s += R"(, {"name": "carpointb)" + std::to_string(k + 1) + R"(", "position": [)" + std::to_string(35 * std::sin(a)) +
         ", 0, " + std::to_string(35 * std::cos(a)) + "]}";
  }
  return s + R"(, {"name": "citycar", "position": [0, 0, 35], "components": [
      {"type": "navagent", "speed": 15}, {"type": "normalcar", "autoluku": 2}]})";
}

TEST(Normalcar, DrivesALapOfRouteBOnTheBakedMeshAroundTheBlock) {
  RoadGame g;
  g.start(city());
  auto* car = g.find("citycar")->get<normalcar>();
  ASSERT_EQ(car->kohteet.size(), 17u);
  const NavMesh* mesh = NavWorld::of(g.scene()).mesh();
  ASSERT_NE(mesh, nullptr) << "nothing walkable baked";
  auto route = mesh->path({0, 0, 35}, {35, 0, 0});
  ASSERT_GE(route.size(), 2u);
  // Holds each change of monesko, not each frame. A full lap gives 0 to 16, then 0 and 1, which is
  // the 19 entries that end the loop early.
  std::vector<int> visited{car->monesko};
  float closest = 1e9f;
  for (int i = 0; i < 60 * 50 && visited.size() < 19; ++i) {
    g.game->frames(1);
    if (car->monesko != visited.back()) visited.push_back(car->monesko);
    Vec3 p = g.find("citycar")->position();
    // The larger of |x| and |z| is over 15 exactly when the point is outside the square block:
    // (16, 0, 3) gives 16. A round distance would misjudge the corners, which lie 21.2 m out.
    closest = std::min(closest, std::max(std::fabs(p.x), std::fabs(p.z)));
  }
  // Must stop the test here on a short list, because the checks below index up to visited[17].
  ASSERT_GE(visited.size(), 19u) << "did not get round";
  for (int k = 0; k < 17; ++k) EXPECT_EQ(visited[static_cast<size_t>(k)], k);
  EXPECT_EQ(visited[17], 0) << "after the 17th waypoint it starts again at the first";
  EXPECT_GT(closest, 15.0f) << "drove through the block";
}

TEST(Normalcar, NoWalkableSurfaceGivesNoPath) {
  EXPECT_EQ(NavMesh::bake({}, {}, {}), nullptr);
  RoadGame g;
  g.start(R"({"name": "citycar", "components": [{"type": "navagent"}]})");
  auto* agent = g.find("citycar")->get<navagent>();
  // The scene holds no ground at all, so the request must leave the agent without a path, not with
  // a straight line to the goal.
  agent->setDestination({10, 0, 10});
  EXPECT_FALSE(agent->hasPath());
}

}  // namespace
}  // namespace tg
