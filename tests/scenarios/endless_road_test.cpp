// Ten minutes on the endless road of scene 2, steering along its curves and over its hills:
// the bike stays on the generated tiles, overtakes traffic, the scene keeps a bounded number
// of objects, and the garage button saves the distance record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "../support/bike_cards.h"
#include "../support/road_rider.h"
#include "app/runner/game_runtime.h"
#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_control.h"
#include "game/road/floating_origin.h"
#include "game/road/road_generate.h"
#include "game/road/road_destruction.h"
#include "game/road/vehicle_script.h"

namespace tg {
namespace {

constexpr int kMoped = 5;
constexpr int kFreeRide = 999;

// A free ride on the moped in one of the endless road's scenes, half a second in.
std::unique_ptr<GameRuntime> endlessRide(int sceneNumber) {
  auto store = SaveStore::inMemory();
  store->setInt("maa", kFreeRide);
  store->setInt("mopo", kMoped);
  store->setFloat("endlessrecord2a", 500);
  testing::storeCard(*store, kMoped);
  auto game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
  game->ctx().log.setSink([](LogLevel, std::string_view) {});
  game->engine().loadNow({sceneNumber, {}});
  game->seconds(0.5);
  return game;
}

class EndlessRoad : public ::testing::Test {
 protected:
  void SetUp() override { game_ = endlessRide(2); }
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
  // The tag of what the rear wheel stands on ("Street" asphalt, "Grass" beside it).
  static std::string grounded(Object* bike) {
    Object* wheel = bike->findDescendant("WheelBackWheelCollider");
    WheelHit hit;
    if (!wheel || !wheel->get<WheelCollider>()->getGroundHit(hit) || !hit.collider) return "";
    return hit.collider->object().tag();
  }
  std::unique_ptr<GameRuntime> game_;
};

TEST_F(EndlessRoad, TenMinutesSteeringAlongTheRoad) {
  Object* bike = scene().find("mopo");
  ASSERT_NE(bike, nullptr);
  auto* control = bike->get<BikeControl>();
  testing::RoadRider rider(*game_);
  rider.start();
  std::set<const Object*> ahead, passed;
  std::set<std::string> curves;
  size_t mostObjects = 0, objectsAtTwoMinutes = 0;
  int onTile = 0, onAsphalt = 0, banked = 0, fellAt = 0;
  float lowest = 1e9f, highest = -1e9f;
  rider.ride(600, [&](int second) {
    if (control->drive.crash && !fellAt) fellAt = second;
    // Cars going the rider's way that were ahead and are now behind have been overtaken.
    for (vehicleScript* car : scene().findComponents<vehicleScript>()) {
      const Object* o = &car->object();
      if (car->nameWP_GO != "laneR1") continue;
      const float along = bike->inverseTransformPoint(o->position()).z;
      if (along > 5) ahead.insert(o);
      else if (ahead.count(o) && along < -5) passed.insert(o);
    }
    if (Object* tile = tileUnder()) {
      onTile += second > 60 ? 1 : 0;
      onAsphalt += second > 60 && grounded(bike) == "Street" ? 1 : 0;
      curves.insert(tile->name());
      float roll = tile->eulerAngles().z;
      banked += std::fabs(roll > 180 ? roll - 360 : roll) > 5 ? 1 : 0;
    }
    lowest = std::min(lowest, bike->position().y);
    highest = std::max(highest, bike->position().y);
    if (second == 120) objectsAtTwoMinutes = liveObjects();
    if (second > 120) mostObjects = std::max(mostObjects, liveObjects());
  });
  EXPECT_EQ(fellAt, 0) << "fell after " << fellAt << " s";
  // A crest may lift the wheel for a moment; the rest of the time it rolls on a tile, and on
  // its asphalt rather than the grass beside it.
  EXPECT_GT(onTile, 530) << "off the generated road for some seconds";
  EXPECT_GT(onAsphalt, 500) << "rode the grass beside the road";
  for (const char* sev : {"light", "easy", "medium", "hard", "extreme"})
    for (const char* side : {"road_r_", "road_l_"})
      EXPECT_TRUE(curves.count(std::string(side) + sev)) << "never rode a " << side << sev;
  EXPECT_TRUE(curves.count("road_up") && curves.count("road_down")) << "no hills";
  EXPECT_GT(banked, 5) << "never rode a banked stretch";
  EXPECT_GT(highest - lowest, 5) << "the hills never lifted the road";
  EXPECT_GT(passed.size(), 5u) << "overtook too little traffic";
  EXPECT_LT(mostObjects, objectsAtTwoMinutes * 3 / 2) << "objects pile up: tiles behind are not removed";
  auto* counter = scene().findComponent<distanceCounter>();
  ASSERT_NE(counter, nullptr);
  EXPECT_GT(counter->passedDistance, 10000);
  scene().find("garagebutton")->get<Button>()->click();
  EXPECT_FLOAT_EQ(game_->store().getFloat("endlessrecord2a"), static_cast<float>(counter->passedDistance));
}

// Scenes 3 and 4 lay their own mix of the same road: a shorter ride along each.
TEST(EndlessRoadScenes, ThreeAndFourAreRiddenAlongTheirCurves) {
  for (int number : {3, 4}) {
    SCOPED_TRACE(number);
    auto game = endlessRide(number);
    Scene& s = game->scene();
    Object* bike = s.find("mopo");
    ASSERT_NE(bike, nullptr);
    auto* control = bike->get<BikeControl>();
    testing::RoadRider rider(*game);
    rider.start();
    std::set<std::string> tiles;
    int onTile = 0;
    bool fell = false;
    rider.ride(120, [&](int second) {
      fell = fell || control->drive.crash;
      Object* wheel = s.find("WheelBackWheelCollider");
      WheelHit hit;
      if (second <= 40 || !wheel->get<WheelCollider>()->getGroundHit(hit) || !hit.collider) return;
      for (Object* o = &hit.collider->object(); o; o = o->parent())
        if (o->get<roadDestruction>()) {
          ++onTile;
          tiles.insert(o->name());
        }
    });
    EXPECT_FALSE(fell);
    EXPECT_GT(onTile, 70) << "off the road too long";
    int curves = 0;
    for (const std::string& t : tiles) curves += t.rfind("road_r_", 0) == 0 || t.rfind("road_l_", 0) == 0 ? 1 : 0;
    EXPECT_GE(curves, 4) << "hardly any curves ridden";
    EXPECT_GT(s.findComponent<distanceCounter>()->passedDistance, 2000);
  }
}

// Q and E turn the bike about the vertical and let go it rides straight on; the bike never
// rolls, its bodywork and rider lean into the turn.
TEST_F(EndlessRoad, KeysTurnTheBikeWithoutRollingIt) {
  Object* bike = scene().find("mopo");
  Input& in = *game_->ctx().input;
  scene().find("Accel")->get<Button>()->pointerDown();
  game_->seconds(4);  // rolling along the world piece, which runs along +x
  auto heading = [&] { return bike->eulerAngles().y; };
  auto roll = [&] {
    float z = bike->eulerAngles().z;
    return std::fabs(z > 180 ? z - 360 : z);
  };
  const float straight = heading();
  EXPECT_NEAR(straight, 90, 1) << "rode off its line untouched";
  Object* bodywork = bike->findDescendant("MainBody");
  auto leanRight = [&] { return bike->inverseTransformDirection(bodywork->up()).x; };
  in.setKey("e", true);
  game_->seconds(0.5);
  EXPECT_GT(leanRight(), 0.1f) << "the rider does not lean into the right turn";
  in.setKey("e", false);
  const float right = heading();
  EXPECT_GT(right, straight + 5) << "E did not turn it right";
  EXPECT_LT(roll(), 1);
  game_->seconds(0.5);  // the key's turn dies away
  const float after = heading();
  game_->seconds(0.5);
  EXPECT_NEAR(heading(), after, 0.5f) << "kept turning with nothing held";
  EXPECT_NEAR(leanRight(), 0, 0.02f) << "still leaning on the straight";
  in.setKey("q", true);
  game_->seconds(1.0);
  EXPECT_LT(leanRight(), -0.1f) << "the rider does not lean into the left turn";
  in.setKey("q", false);
  EXPECT_LT(heading(), after - 5) << "Q did not turn it left";
  EXPECT_LT(roll(), 1);
  EXPECT_FALSE(bike->get<BikeControl>()->drive.crash);
}

struct Ride {
  int metres;
  float speed;
  bool crashed;
  Vec3 end;
  int shifts;
};

// 40 s along the road; optionally the whole world starts 300 km out and is brought back
// every 100 m.
Ride ride(GameRuntime& game, bool farOut) {
  Scene& s = game.scene();
  auto* origin = s.findComponent<floatingorigin>();
  if (farOut) {
    origin->shiftBeyond = 100;
    origin->shiftWorld({300000, 0, 0});
    game.frames(1);
  } else {
    origin->shiftBeyond = 1e9f;
  }
  Object* bike = s.find("mopo");
  auto* control = bike->get<BikeControl>();
  testing::RoadRider rider(game);
  rider.start();
  bool crashed = false;
  rider.ride(40, [&](int) { crashed = crashed || control->drive.crash; });
  return {s.findComponent<distanceCounter>()->passedDistance, control->drive.speed, crashed, bike->position(),
          origin->shifts};
}

TEST_F(EndlessRoad, ARideThreeHundredKilometresOutRidesLikeOneAtTheStart) {
  Ride near = ride(*game_, false);
  SetUp();
  Ride far = ride(*game_, true);
  EXPECT_FALSE(near.crashed);
  EXPECT_FALSE(far.crashed);
  EXPECT_GT(near.metres, 800);
  EXPECT_NEAR(far.metres, near.metres, near.metres * 0.02) << "the moves showed in the distance";
  EXPECT_GT(far.speed, 60) << "still riding at speed";
  EXPECT_GT(far.shifts, 8);
  EXPECT_EQ(near.shifts, 0);
  EXPECT_LT(std::hypot(far.end.x, far.end.z), 200) << "the world was not brought back to the origin";
  EXPECT_NEAR(far.end.y, near.end.y, 5) << "the road under the far ride differs in height";
}

// The end-of-ride restart of a free ride on the endless road rides the endless road again (the
// plain restart would land in scene 1) and keeps the record first.
TEST_F(EndlessRoad, RestartRidesThisSceneAgainAndKeepsTheRecord) {
  testing::RoadRider rider(*game_);
  rider.start();
  rider.ride(40);
  const int metres = scene().findComponent<distanceCounter>()->passedDistance;
  ASSERT_GT(metres, 500);
  scene().findIncludingInactive("restartbutton")->get<Button>()->click();
  game_->frames(2);
  EXPECT_EQ(scene().id().index, 2);
  EXPECT_FLOAT_EQ(game_->store().getFloat("endlessrecord2a"), static_cast<float>(metres));
}

// The garage's settings panel starts the endless road as a free ride on the bike on show.
TEST(EndlessRoadFromGarage, SettingsPanelButtonRidesSceneTwoWithoutAClock) {
  auto store = SaveStore::inMemory();
  store->setInt("maa", 7);
  GameRuntime game(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
  game.ctx().log.setSink([](LogLevel, std::string_view) {});
  game.engine().loadNow({0, {}});
  game.seconds(1.0);
  Object* button = game.scene().findIncludingInactive("endlessbutton");
  ASSERT_NE(button, nullptr);
  button->get<Button>()->click();
  game.frames(2);
  EXPECT_EQ(game.scene().id().index, 2);
  EXPECT_EQ(game.store().getInt("maa"), kFreeRide);
  game.seconds(3.0);
  Object* bike = game.scene().find("mopo");
  ASSERT_NE(bike, nullptr);
  EXPECT_EQ(bike->get<BikeControl>()->ride.levelOver, false);
}

}  // namespace
}  // namespace tg
