// Ten minutes on the endless road of scene 2 with the throttle held: the bike stays on the
// generated tiles, overtakes traffic, the scene keeps a bounded number of objects, and the
// garage button saves the distance record.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "../support/bike_cards.h"
#include "app/runner/game_runtime.h"
#include "engine/physics/colliders.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_control.h"
#include "game/road/road_destruction.h"
#include "game/road/vehicle_script.h"

namespace tg {
namespace {

constexpr int kMoped = 5;
constexpr int kFreeRide = 999;

class EndlessRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    auto store = SaveStore::inMemory();
    store->setInt("maa", kFreeRide);
    store->setInt("mopo", kMoped);
    store->setFloat("endlessrecord2a", 500);
    testing::storeCard(*store, kMoped);
    game_ = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
    game_->ctx().log.setSink([](LogLevel, std::string_view) {});
    game_->engine().loadNow({2, {}});
    game_->seconds(0.5);
  }
  Scene& scene() { return game_->scene(); }
  size_t liveObjects() {
    size_t n = 0;
    scene().forEachObject([&](Object*) { ++n; });
    return n;
  }
  // The road tile the rear wheel stands on, or null (in the air, or on the world piece).
  Object* tileUnder() {
    Object* wheel = scene().find("WheelBackWheelCollider");
    WheelHit hit;
    if (!wheel || !wheel->get<WheelCollider>()->getGroundHit(hit) || !hit.collider) return nullptr;
    for (Object* o = &hit.collider->object(); o; o = o->parent())
      if (o->get<roadDestruction>()) return o;
    return nullptr;
  }
  std::unique_ptr<GameRuntime> game_;
};

TEST_F(EndlessRoad, TenMinutesWithTheThrottleHeld) {
  Object* bike = scene().find("mopo");
  ASSERT_NE(bike, nullptr);
  auto* control = bike->get<BikeControl>();
  scene().find("Accel")->get<Button>()->pointerDown();
  std::set<const Object*> ahead, passed;
  size_t mostObjects = 0, objectsAtTwoMinutes = 0;
  int onTile = 0;
  for (int second = 1; second <= 600; ++second) {
    game_->seconds(1.0);
    ASSERT_FALSE(control->crash) << "fell after " << second << " s at x " << bike->position().x;
    for (vehicleScript* car : scene().findComponents<vehicleScript>()) {
      const Object* o = &car->object();
      if (o->position().x > bike->position().x + 5) ahead.insert(o);
      else if (ahead.count(o) && o->position().x < bike->position().x - 5) passed.insert(o);
    }
    if (second > 60) onTile += tileUnder() ? 1 : 0;
    if (second == 120) objectsAtTwoMinutes = liveObjects();
    if (second > 120) mostObjects = std::max(mostObjects, liveObjects());
  }
  // A crest may lift the wheel for a moment; the rest of the time it rolls on a tile.
  EXPECT_GT(onTile, 530) << "off the generated road for some seconds";
  EXPECT_GT(passed.size(), 5u) << "overtook too little traffic";
  EXPECT_LT(mostObjects, objectsAtTwoMinutes * 3 / 2) << "objects pile up: tiles behind are not removed";
  auto* counter = scene().findComponent<distanceCounter>();
  ASSERT_NE(counter, nullptr);
  EXPECT_GT(counter->passedDistance, 10000);
  scene().find("garagebutton")->get<Button>()->click();
  EXPECT_FLOAT_EQ(game_->store().getFloat("endlessrecord2a"), static_cast<float>(counter->passedDistance));
}

}  // namespace
}  // namespace tg
