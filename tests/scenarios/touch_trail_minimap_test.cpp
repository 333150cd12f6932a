// The riding scene's screen aids: the touch trail follows a finger from where it first is, and
// the time challenge's minimap puts the rider's marker where the mapping says over the roads.
#include <gtest/gtest.h>

#include <memory>

#include "../support/bike_cards.h"
#include "app/runner/game_runtime.h"
#include "engine/render/effects.h"
#include "engine/render/render_components.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/road/minimap.h"
#include "game/road/survival_rules.h"

namespace tg {
namespace {

std::unique_ptr<GameRuntime> ride(int world, void (*beforeLoad)(GameRuntime&) = nullptr) {
  auto store = SaveStore::inMemory();
  store->setInt("maa", world);
  store->setInt("mopo", 0);
  testing::storeCard(*store, 0);
  auto game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
  game->ctx().log.setSink([](LogLevel, std::string_view) {});
  if (beforeLoad) beforeLoad(*game);
  game->engine().loadNow({1, {}});
  return game;
}

Vec3 underPointer(Scene& s, float x, float y) {
  Object* cam = s.find("Main Camera");
  return cam->get<Camera>()->screenToWorldPoint(x, y, 5, 1280, 720);
}

TEST(TouchTrail, StartsUnderTheFingerAndFollowsItsDrag) {
  auto game = ride(999, [](GameRuntime& g) { g.ctx().input->pointerDown(7, 200, 300); });
  game->frames(1);
  Scene& s = game->scene();
  Object* trailObject = s.find("Mouse Trail");
  ASSERT_NE(trailObject, nullptr);
  auto* trail = trailObject->get<TrailRenderer>();
  ASSERT_NE(trail, nullptr);
  ASSERT_FALSE(trail->points().empty());
  // The first point is where the finger was, not the world origin or the camera.
  EXPECT_LT(distance(trail->points().front().position, underPointer(s, 200, 300)), 0.05f);

  // Drag to the right over a few frames; the camera itself stands still while the bike waits.
  for (int i = 1; i <= 10; ++i) {
    game->ctx().input->pointerMove(7, 200.0f + 60.0f * static_cast<float>(i), 300);
    game->frames(1);
  }
  const Vec3 end = underPointer(s, 800, 300);
  EXPECT_LT(distance(trailObject->position(), end), 0.05f);
  EXPECT_LT(distance(trail->points().back().position, end), 0.05f);
  EXPECT_GT(trail->points().size(), 3u);
  // Every point lies on the drag's line at five metres in front of the camera.
  const Vec3 from = underPointer(s, 200, 300);
  for (const TrailPoint& p : trail->points()) {
    const Vec3 along = end - from;
    const float t = dot(p.position - from, along) / dot(along, along);
    EXPECT_LT(distance(p.position, from + along * t), 0.05f);
  }
  // Its points fade out after the trail's time.
  game->ctx().input->pointerUp(7, 800, 300);
  game->seconds(0.5);
  EXPECT_LE(trail->points().size(), 2u);
}

TEST(Minimap, TheRidersMarkerFollowsTheMappingOverTheDrawnRoads) {
  auto game = ride(kTimeChallengeFirst);
  Scene& s = game->scene();
  game->seconds(0.5);
  s.find("Accel")->get<Button>()->pointerDown();
  game->seconds(5);
  Object* map = s.find("minimapparent");
  ASSERT_NE(map, nullptr) << "the time challenge shows its map";
  const minimap& m = *map->get<minimap>();
  const MinimapScale scale{m.multiplier, m.plusminus, m.plusminus2};
  Object* bike = s.find("mopo");
  const Vec3 marker = s.find("mylocation")->localPosition();
  const Vec3 want = minimapPoint(bike->position(), scale);
  // The marker was placed after the frame's last physics step; the bike has not moved since.
  EXPECT_NEAR(marker.x, want.x, 1e-3);
  EXPECT_NEAR(marker.y, want.y, 1e-3);
  EXPECT_GT(marker.y, minimapPoint({400, 0, 41.8f}, scale).y) << "the rider has moved up the map";

  // A drawn road lies under the marker, and every drawn road stays inside the map.
  Object* roads = s.find("minimaproads");
  ASSERT_NE(roads, nullptr);
  EXPECT_GT(roads->childCount(), 5u) << s.findAllWithTag("Street").size();
  bool under = false;
  for (size_t i = 0; i < roads->childCount(); ++i) {
    Object* r = roads->child(i);
    const auto& size = r->get<UiRect>()->size;
    const Vec3 p = r->localPosition();
    EXPECT_LE(std::abs(p.y) - 0.01f, 100.0f);
    if (std::abs(p.x - marker.x) <= size[0] / 2 && std::abs(p.y - marker.y) <= size[1] / 2 + 0.5f) under = true;
  }
  EXPECT_TRUE(under) << "no road under the rider at " << marker.x << ", " << marker.y;
}

}  // namespace
}  // namespace tg
