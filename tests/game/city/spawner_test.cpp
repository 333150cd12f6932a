// The city spawner's cars join their route even when other cars named "normalcar" (placed, or
// spawned before) are already driving: the second car spawned used to keep the template's
// route a and first waypoint, since the settings went to the first car of that name.
#include <gtest/gtest.h>

#include <vector>

#include "city_fixture.h"
#include "game/road/navmesh.h"
#include "game/road/traffic.h"

namespace tg {
namespace {

using testing::CityGame;

TEST(Enemyspawner, EverySpawnedCarTakesTheSpawnersRouteAndWaypoint) {
  CityGame g;
  g.content.templ("t/car", R"({"name": "carmodel", "components": [{"type": "normalcar"}]})");
  g.start(R"({"name": "normalcar", "components": [{"type": "normalcar", "autoluku": 0, "monesko": 3}]},
    {"name": "spawner", "components": [{"type": "enemyspawner", "normalcar": "t/car", "normalcar2": "t/car",
      "moneskonumero": 6, "tiet2": 2}], "children": [{"name": "place", "position": [5, 0, 7]}]})");
  auto* spawner = g.find("spawner")->get<enemyspawner>();
  for (int k = 0; k < 2; ++k) {
    spawner->spawnFor(k);
    g.seconds(61);
  }
  std::vector<normalcar*> spawned;
  for (normalcar* c : g.scene().findComponents<normalcar>())
    if (c->object().position() != Vec3{}) spawned.push_back(c);
  ASSERT_EQ(spawned.size(), 2u);
  for (normalcar* c : spawned) {
    EXPECT_EQ(c->alkumonesko, 6);
    EXPECT_EQ(c->autoluku, 3) << "route c";
    EXPECT_EQ(c->object().name(), "normalcar");
  }
  auto* placed = g.find("normalcar")->get<normalcar>();
  EXPECT_EQ(placed->autoluku, 0) << "the car already there keeps its route";
  EXPECT_EQ(placed->alkumonesko, 3);
}

}  // namespace
}  // namespace tg
